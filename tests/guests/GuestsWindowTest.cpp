/*
 * Each test seeds families into a fresh database, opens the families window, acts on its controls
 * as a user would, and then checks both the widgets and the stored GroupIDs, GuestNames and
 * PartyDetails rows. SetUp seeds the wedding event first, and families must be added before
 * open(), because the window reads its list and pick-lists when it loads. Edits are stored when a
 * box is left or when the family is left, so each test reads the database only after editAndLeave,
 * a selection change, a key move or close(). The host records the tool states and banners the
 * window sets, and the dialogs record every message it shows.
 */
#include "guests/GuestsWindowFixture.h"
#include "platform/OpenURL.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

namespace {

using guesttest::Person;

// A wedding event with the bride's and groom's roles, two categories and one party.
class GuestsWindow : public guesttest::GuestsWindowBase {
protected:
    // Runs before each test, so eventId and partyId are set before any addFamily, giveRole or
    // invite uses them.
    void SetUp() override
    {
        // Only Bride and Groom get a nonzero ValueID; the bride's test relies on this when it
        // expects exactly two entries in her role box. Mutual Friend is a pick-list category that
        // the filter test leaves unused by any family.
        seedWeddingEvent("(1, 'Role', 'Bride', 1), (1, 'Role', 'Groom', 2), (1, 'Role', 'Best Man', 0), (1, 'Role', 'Usher', 0), "
                         "(1, 'Category', 'Mutual Friend', 0), (1, 'Category', 'Smith family', 0)");
    }
};

TEST_F(GuestsWindow, OpensOnAllWithTheFamiliesInOrder)
{
    // Last names differ only in case ("smith", "adams" against "Adams") to show that the order
    // ignores case. The family with an empty category is still listed under All.
    addFamily("Smith family", {"Mr.", "Bob", "smith"});
    addFamily("Mutual Friend", {"Ms.", "Zoe", "Adams"}, Person{"Mr.", "Al", "Brown"});
    addFamily("", {"Dr.", "Amy", "adams"});
    addFamily("Jones \"the elder\" family", {"Mr.", "Carl", "Jones"}, Person{"Mrs.", "Dana", "Jones"});

    auto window = open();
    auto* filter = control<QComboBox>(*window, "cboShowCtgry");
    EXPECT_EQ(filter->currentText(), QStringLiteral("All"));
    QStringList filterEntries;
    for (int i = 0; i < filter->count(); ++i)
        filterEntries << filter->itemText(i);
    // Categories come both from the pick-list and from the families, sorted after the leading
    // entries, and the quoted category appears with its quotes intact.
    EXPECT_EQ(filterEntries, (QStringList{"", "All", "Jones \"the elder\" family", "Mutual Friend", "Smith family"}));

    // An entry reads "Last, First". A partner with the same last name adds " and First" (Carl and
    // Dana Jones gives "Jones, Carl and Dana"); a partner with another last name adds the full
    // name ("Adams, Zoe and Al Brown").
    EXPECT_EQ(listEntries(*window), (QStringList{"adams, Amy", "Adams, Zoe and Al Brown", "Jones, Carl and Dana", "smith, Bob"}));
    // The first entry is current on opening and its family is loaded, so the name boxes show Amy's
    // names.
    EXPECT_EQ(currentListRow(*window), 0);
    EXPECT_EQ(familyList(*window)->toolTip(), QStringLiteral("Family and Friends (Alt+Up/Down)"));
    EXPECT_EQ(control<QLineEdit>(*window, "txtGName(0)")->text(), QStringLiteral("Amy"));
    EXPECT_EQ(control<QComboBox>(*window, "cboTitle(0)")->currentText(), QStringLiteral("Dr."));
    EXPECT_TRUE(control<QComboBox>(*window, "cboCategory")->isEnabled());
    EXPECT_EQ(control<QTabWidget>(*window, "tabGuestInfo")->tabText(2), QStringLiteral("N&otes"));
    // Lets queued work from showing the window run, since the banner goes through the main window
    // only after the window is shown.
    QApplication::processEvents();
    EXPECT_EQ(host.banners, std::vector<int>{0}) << "the banner is set through the main window once shown";
}

TEST_F(GuestsWindow, FilterNarrowsTheListAndShowsTheEmptyState)
{
    addFamily("Smith family", {"Mr.", "Bob", "Smith"});
    addFamily("Smith family", {"Ms.", "Ann", "Smith"}, Person{"Mr.", "Ed", "Smith"});
    addFamily("Jones \"the elder\" family", {"Mr.", "Carl", "Jones"});
    addFamily("Cousins", {"Mr.", "Dan", "Lee"});
    // Gives every family an address so the e-mail tool can be on. It should go off only when the
    // list is empty.
    db->exec(QStringLiteral("UPDATE GroupIDs SET \"E-Mail\" = 'x@example.com'"));

    auto window = open();
    chooseFilter(*window, "Smith family");
    EXPECT_EQ(listEntries(*window), (QStringList{"Smith, Ann and Ed", "Smith, Bob"}));
    // A category change could move the family out of the filtered list, so the box is off while a
    // filter other than All is chosen.
    EXPECT_FALSE(control<QComboBox>(*window, "cboCategory")->isEnabled()) << "no category change while filtered";
    EXPECT_EQ(control<QLineEdit>(*window, "txtGName(0)")->text(), QStringLiteral("Ann"));

    // The category's quotes are data: they neither break the query nor widen it.
    chooseFilter(*window, "Jones \"the elder\" family");
    EXPECT_EQ(listEntries(*window), QStringList{"Jones, Carl"});
    EXPECT_TRUE(host.tools["btnEMail"]);
    EXPECT_TRUE(host.tools["btnDelete"]);

    // A pick-list category no family uses yet.
    chooseFilter(*window, "Mutual Friend");
    QListView* list = familyList(*window);
    // Choosing an unused category leaves the list empty. Then no family is shown (shownFamily is
    // 0), every box is cleared, the tabs and partner group are off, and so are the e-mail and
    // delete tools.
    EXPECT_EQ(listedCount(*window), 0);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(window->shownFamily(), 0);
    for (const char* name : {"txtGName(0)", "txtGName(1)", "txtGName(2)", "txtEMail", "txtPhone(0)", "txtAGName(0)"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(control<QLineEdit>(*window, name)->text().isEmpty());
    }
    EXPECT_FALSE(control<QLineEdit>(*window, "txtGName(1)")->isEnabled());
    EXPECT_FALSE(control<QTabWidget>(*window, "tabGuestInfo")->isEnabled());
    EXPECT_FALSE(control<QGroupBox>(*window, "szrSignificantOther")->isEnabled());
    EXPECT_FALSE(host.tools["btnEMail"]);
    EXPECT_FALSE(host.tools["btnDelete"]);

    // Going back to All restores all four families and switches the list and the category box on
    // again.
    chooseFilter(*window, "All");
    EXPECT_EQ(listedCount(*window), 4);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_TRUE(control<QComboBox>(*window, "cboCategory")->isEnabled());
}

// A category an earlier build stored with a wide space and a tab shows in the filter with one
// blank; chosen, it lists its families, read by the stored text, which stays as it was.
TEST_F(GuestsWindow, AFilterOfACategoryStoredWithOddBlanksShowsItSingleBlankedAndFindsItsFamilies)
{
    // The stored text holds an ideographic space (U+3000) and a tab, and the filter offers it as
    // "Bo Berg family".
    const QString stored = QStringLiteral("Bo\u3000Berg\tfamily");
    const qint64 berg = addFamily("Cousins", {"Mr.", "Bo", "Berg"});
    addFamily("Smith family", {"Mr.", "Bob", "Smith"});
    // Written directly so the odd blanks reach the row unchanged; addFamily is not used for this
    // value.
    db->exec(QStringLiteral("UPDATE GroupIDs SET Category = :c WHERE GroupID = :g"), {{QStringLiteral(":c"), stored}, {QStringLiteral(":g"), berg}});
    auto window = open();
    chooseFilter(*window, QStringLiteral("Bo Berg family"));
    // The filter finds the family by its stored text even though the entry shows single blanks.
    EXPECT_EQ(listEntries(*window), QStringList{"Berg, Bo"});
    EXPECT_EQ(column(berg, "Category").toString(), stored) << "stored as it was";
}

// A family's category an earlier build stored with a wide space and a tab shows single-blanked in
// its box and list. Left untouched, it stays as stored; picked for another family from the list, it
// is stored as the category picked (so the family joins its filter); typed, it is stored as typed.
TEST_F(GuestsWindow, TheCategoryBoxShowsAStoredCategorySingleBlankedAndWritesOnlyWhatIsChosen)
{
    const QString stored = QStringLiteral("Bo\u3000Berg\tfamily");
    const QString shown = QStringLiteral("Bo Berg family");
    const qint64 berg = addFamily("Cousins", {"Mr.", "Bo", "Berg"});
    const qint64 lee = addFamily("Smith family", {"Ms.", "Ann", "Lee"});
    const qint64 ng = addFamily("Smith family", {"Mr.", "Pat", "Ng"});
    db->exec(QStringLiteral("UPDATE GroupIDs SET Category = :c WHERE GroupID = :g"), {{QStringLiteral(":c"), stored}, {QStringLiteral(":g"), berg}});
    {
        auto window = open();
        auto* category = control<QComboBox>(*window, "cboCategory");
        EXPECT_GE(category->findText(shown, Qt::MatchFixedString | Qt::MatchCaseSensitive), 0);
        EXPECT_EQ(category->findText(stored), -1);
        // Three cases. Berg is left untouched and keeps its stored text. Lee picks the shown entry
        // and gets Berg's stored text, so it joins that filter. Ng types a new category with a
        // tab, which is stored exactly as typed.
        const struct {
            qint64 group;
            std::function<void()> edit; // what the couple does in the box, nothing for none
            QString storedAfter;
        } cases[] = {
            {berg, [] {}, stored},
            {lee, [&] { category->setCurrentIndex(category->findText(shown, Qt::MatchFixedString | Qt::MatchCaseSensitive)); }, stored},
            {ng, [&] { category->setCurrentText(QStringLiteral("Ng\tcousins")); }, QStringLiteral("Ng\tcousins")},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.group);
            selectFamily(*window, c.group);
            if (c.group == berg) {
                EXPECT_EQ(category->currentText(), shown);
            }
            // A case without an edit still moves the focus into the box and out again, so merely
            // entering the box must write nothing.
            editAndLeave(*window, *category, c.edit);
            // Leaving the family is what stores the edit, so the column is read only after this
            // selection.
            selectFamily(*window, berg); // the family is left, and saved
            EXPECT_EQ(column(c.group, "Category").toString(), c.storedAfter);
        }
        window->close();
    }
    // A new window reads everything from the database again, so the checks below see only what was
    // stored.
    auto window = open();
    selectFamily(*window, berg);
    EXPECT_EQ(control<QComboBox>(*window, "cboCategory")->currentText(), shown);
    chooseFilter(*window, shown);
    // Lee now shares Berg's stored category, so choosing the shown text lists both families.
    EXPECT_EQ(listEntries(*window), (QStringList{"Berg, Bo", "Lee, Ann"}));
    window->close();
    EXPECT_EQ(column(berg, "Category").toString(), stored) << "stored as it was";
}

TEST_F(GuestsWindow, LoadingAFamilyWithoutPartnerCreatesThePlaceholder)
{
    // No partner is given, so opening the window must create a Type 1 placeholder row for this
    // family.
    const qint64 group = addFamily("Smith family", {"Mr.", "John", "Smith", "Jr."});
    auto window = open();
    auto placeholder = db->select(QStringLiteral("SELECT GTitle, GFName, GLName, GSuffix, GCName, GuestOf FROM GuestNames "
                                                 "WHERE GroupID = :g AND \"Type\" = 1"),
                                  {{QStringLiteral(":g"), group}});
    ASSERT_TRUE(placeholder && placeholder->next());
    EXPECT_EQ(placeholder->value(0).toString(), QString(""));
    // The placeholder's first name is built from the primary's title and first name ("Mr." and
    // "John"), and its last name from the last name and suffix ("Smith Jr.").
    EXPECT_EQ(placeholder->value(1).toString(), QStringLiteral("Guest Of Mr. John"));
    EXPECT_EQ(placeholder->value(2).toString(), QStringLiteral("Smith Jr."));
    EXPECT_EQ(placeholder->value(3).toString(), QString(""));
    EXPECT_EQ(placeholder->value(4).toString(), QStringLiteral("Guest"));
    // GuestOf -1 marks the row as a placeholder. Its title and suffix are stored as empty text,
    // and its casual name is "Guest".
    EXPECT_EQ(placeholder->value(5).toInt(), -1);
    EXPECT_FALSE(placeholder->next()) << "one placeholder only";

    // Its names never show in the significant-other boxes, and it has no role.
    EXPECT_TRUE(control<QLineEdit>(*window, "txtAGName(0)")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(*window, "txtAGName(1)")->text().isEmpty());
    // A placeholder gets no role, so its role box stays off.
    EXPECT_FALSE(control<QComboBox>(*window, "cboRole(1)")->isEnabled());
    EXPECT_EQ(listEntries(*window), QStringList{"Smith Jr., John"});

    // Showing it again adds nothing.
    window->close();
    // Reopening finds the existing placeholder, and the count check shows that no second one is
    // added.
    window = open();
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM GuestNames WHERE GroupID = :g AND \"Type\" = 1"),
                        {{QStringLiteral(":g"), group}}).toInt(), 1);
}

TEST_F(GuestsWindow, SignificantOtherRoleBoxAfterAFilterChangeOnlyForARealPartner)
{
    addFamily("Smith family", {"Mr.", "Al", "Adams"});
    addFamily("Cousins", {"Mr.", "Bob", "Brown"}, Person{"Mrs.", "Cat", "Brown"});
    auto window = open();
    auto* role = control<QComboBox>(*window, "cboRole(1)");
    // The first family listed (Adams) has only its placeholder as a partner.
    EXPECT_FALSE(role->isEnabled()) << "first family has only a placeholder";

    chooseFilter(*window, "Smith family");
    // Reloading the family through a filter change must keep the placeholder's role box off.
    EXPECT_FALSE(role->isEnabled()) << "the filter must not switch a placeholder's role box on";

    chooseFilter(*window, "Cousins");
    // The Cousins family has a real partner, so her role box is on and her name shows.
    EXPECT_TRUE(role->isEnabled());
    EXPECT_EQ(control<QLineEdit>(*window, "txtAGName(0)")->text(), QStringLiteral("Cat"));
}

TEST_F(GuestsWindow, TheBridesFamilyKeepsItsRoleAndCannotBeDeleted)
{
    const qint64 group = addFamily("Smith family", {"Ms.", "Mary", "Smith"});
    // The role is stored in lower case, yet the box shows the pick-list's "Bride", so the two are
    // matched regardless of case.
    giveRole(db->value(QStringLiteral("SELECT GuestID FROM GuestNames WHERE GroupID = :g"), {{QStringLiteral(":g"), group}}).toLongLong(),
             QStringLiteral("bride"));
    addFamily("Cousins", {"Mr.", "Tom", "Young"});
    auto window = open();
    auto* role = control<QComboBox>(*window, "cboRole(0)");
    EXPECT_EQ(role->currentText(), QStringLiteral("Bride"));
    // The bride's role, her partner group and the delete tool are all locked.
    EXPECT_FALSE(role->isEnabled());
    EXPECT_EQ(role->count(), 2) << "only the unique roles";
    EXPECT_FALSE(control<QGroupBox>(*window, "szrSignificantOther")->isEnabled());
    EXPECT_FALSE(host.tools["btnDelete"]);

    // For another family, Bride is not offered because it is already held, while Best Man, whose
    // ValueID is 0, is still offered.
    setCurrentListRow(*window, 1);
    EXPECT_TRUE(role->isEnabled());
    EXPECT_EQ(role->findText(QStringLiteral("Bride")), -1);
    EXPECT_GE(role->findText(QStringLiteral("Best Man")), 0);
    EXPECT_TRUE(control<QGroupBox>(*window, "szrSignificantOther")->isEnabled());
    EXPECT_TRUE(host.tools["btnDelete"]);
}

TEST_F(GuestsWindow, EachContactFieldIsSavedWhenLeftAndShownAgainOnReopening)
{
    const qint64 group = addFamily("Smith family", {"Mr.", "Bob", "Smith"});
    struct Case {
        const char* box;
        const char* typed;
        const char* column;
        const char* stored;
    };
    // Most boxes store the typed text with outer blanks trimmed; State and Notes are stored
    // exactly as typed. The cleared FPhone must be stored as empty text, not Null, as the isNull
    // check confirms.
    const Case cases[] = {
        {"cboCategory", "  Cousins ", "Category", "Cousins"},
        {"txtGAddress(0)", " 12 Oak Lane\nApt 3 ", "Address", "12 Oak Lane\nApt 3"},
        {"cboCity", "  Boston  ", "City", "Boston"},
        {"cboState", " MA ", "State", " MA "},
        {"txtGAddress(1)", " 02134 ", "PostalCode", "02134"},
        {"txtGAddress(2)", " Canada", "Country", "Canada"},
        {"txtPhone(0)", " 555-0100 ", "HPhone", "555-0100"},
        {"txtPhone(1)", "555-0101", "WPhone", "555-0101"},
        {"txtPhone(2)", "555-0102 ", "MPhone", "555-0102"},
        {"txtPhone(3)", "", "FPhone", ""},
        {"txtEMail", " bob@example.com ", "E-Mail", "bob@example.com"},
        {"txtGNotes", "  Likes jazz.\nBrings a cake.  ", "Notes", "  Likes jazz.\nBrings a cake.  "},
    };
    // Gives FPhone a value so that clearing it is a real change that must be written.
    db->exec(QStringLiteral("UPDATE GroupIDs SET FPhone = '555-0199'"));
    {
        auto window = open();
        auto* tabs = control<QTabWidget>(*window, "tabGuestInfo");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.box);
            QWidget* box = control<QWidget>(*window, c.box);
            // Notes sit on the third tab and the other boxes on the first, and a box must be on
            // the current tab to take the focus.
            tabs->setCurrentIndex(QString::fromLatin1(c.box) == QLatin1String("txtGNotes") ? 2 : 0);
            editAndLeave(*window, *box, [&] {
                const QString typed = QString::fromUtf8(c.typed);
                if (auto* combo = qobject_cast<QComboBox*>(box))
                    combo->setCurrentText(typed);
                else if (auto* edit = qobject_cast<QLineEdit*>(box))
                    edit->setText(typed);
                else
                    qobject_cast<QPlainTextEdit*>(box)->setPlainText(typed);
            });
            EXPECT_EQ(column(group, c.column).toString(), QString::fromUtf8(c.stored));
            EXPECT_FALSE(column(group, c.column).isNull());
        }
        // The lists gain the values as typed.
        EXPECT_GE(control<QComboBox>(*window, "cboCity")->findText(QStringLiteral("  Boston  ")), 0);
        EXPECT_GE(control<QComboBox>(*window, "cboShowCtgry")->findText(QStringLiteral("  Cousins ")), 0);
        window->close();
    }
    auto window = open();
    EXPECT_EQ(control<QComboBox>(*window, "cboCity")->currentText(), QStringLiteral("Boston"));
    EXPECT_EQ(control<QComboBox>(*window, "cboState")->currentText(), QStringLiteral(" MA "));
    EXPECT_EQ(control<QComboBox>(*window, "cboCategory")->currentText(), QStringLiteral("Cousins"));
    EXPECT_EQ(control<QPlainTextEdit>(*window, "txtGAddress(0)")->toPlainText(), QStringLiteral("12 Oak Lane\nApt 3"));
    EXPECT_EQ(control<QLineEdit>(*window, "txtPhone(0)")->text(), QStringLiteral("555-0100"));
    EXPECT_EQ(control<QLineEdit>(*window, "txtPhone(3)")->text(), QString());
    EXPECT_EQ(control<QLineEdit>(*window, "txtEMail")->text(), QStringLiteral("bob@example.com"));
    EXPECT_EQ(control<QPlainTextEdit>(*window, "txtGNotes")->toPlainText(), QStringLiteral("  Likes jazz.\nBrings a cake.  "));
    EXPECT_GE(control<QComboBox>(*window, "cboShowCtgry")->findText(QStringLiteral("Cousins")), 0);
}

TEST_F(GuestsWindow, AnAddressChangeReachesTheLabelAndThePartyNamesWhenTheFamilyIsLeft)
{
    const qint64 first = addFamily("Smith family", {"Mr.", "Al", "Adams"}, Person{"Mrs.", "Bea", "Adams"}, "Boston");
    addFamily("Smith family", {"Mr.", "Bob", "Brown"}, std::nullopt, "Springfield");
    // The invitation creates a PartyDetails row whose FormalLabel must follow the address.
    invite(first);

    auto window = open();
    auto* city = control<QComboBox>(*window, "cboCity");
    ASSERT_EQ(city->currentText(), QStringLiteral("Boston"));
    // Picked from the list with the mouse: no key is involved, and the names still follow.
    editAndLeave(*window, *city, [&] { city->setCurrentIndex(city->findText(QStringLiteral("Springfield"))); });
    auto* street = control<QPlainTextEdit>(*window, "txtGAddress(0)");
    editAndLeave(*window, *street, [&] { street->setPlainText(QStringLiteral("9 Pine Road")); });
    // While the family is still shown, the change is only flagged; its Label is not yet rebuilt.
    EXPECT_TRUE(window->formalNamesChanged());
    EXPECT_FALSE(column(first, "Label").toString().contains(QStringLiteral("Springfield")));

    // Leaving the family rebuilds its Label and the party's FormalLabel from the new street and
    // city, and then clears the flag.
    setCurrentListRow(*window, 1);
    const QString label = column(first, "Label").toString();
    EXPECT_TRUE(label.contains(QStringLiteral("9 Pine Road"))) << qPrintable(label);
    EXPECT_TRUE(label.contains(QStringLiteral("Springfield"))) << qPrintable(label);
    const QString formal = db->value(QStringLiteral("SELECT FormalLabel FROM PartyDetails WHERE GroupID = :g"),
                                     {{QStringLiteral(":g"), first}}).toString();
    EXPECT_TRUE(formal.contains(QStringLiteral("Adams"))) << qPrintable(formal);
    EXPECT_TRUE(formal.contains(QStringLiteral("Springfield"))) << qPrintable(formal);
    EXPECT_FALSE(window->formalNamesChanged());
}

// Once every family has what showing it needs (its placeholder, its children mode), opening the
// window again writes nothing: not a byte of the database or its log, and no write lock is taken,
// so another program writing meanwhile is no reason to wait or fail.
TEST_F(GuestsWindow, OpeningAgainWritesNothing)
{
    addFamily("Smith family", {"Mr.", "John", "Smith"});
    const qint64 named = addFamily("Mutual Friend", {"Ms.", "Ann", "Lee"}, Person{"Mr.", "Bo", "Lee"});
    // ChildFlag is set so that a family with children mode is also covered on the second open.
    exec("UPDATE GroupIDs SET ChildFlag = 1 WHERE GroupID = :g", {{":g", named}});
    // Hashes the database file and its -wal file. A file that does not exist adds nothing, so a
    // log created by the second open would change the result.
    const auto fileBytes = [this] {
        QByteArray bytes;
        for (const QString& path : {folder.databasePath(), folder.databasePath() + QStringLiteral("-wal")}) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                bytes += QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        }
        return bytes;
    };
    {
        // The first open writes whatever the families lack (Smith's placeholder, for one), so the
        // comparison starts only after it.
        auto window = open();
        window->close();
    }
    const QByteArray before = fileBytes();
    // A second connection keeps a transaction open while the window opens. Had the window needed a
    // write lock, it would have waited or shown a message, and the message count check would catch
    // that.
    const auto writer = folder.connect();
    DbTransaction writing(*writer);
    ASSERT_TRUE(writing.active());

    auto window = open();

    EXPECT_EQ(dialogs.messages.size(), 0u) << qPrintable(dialogs.lastText());
    EXPECT_EQ(listEntries(*window), (QStringList{"Lee, Ann and Bo", "Smith, John"}));
    // Rolls back the other connection before hashing, so its transaction leaves nothing in the
    // files.
    writing.rollback();
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(column(named, "ChildFlag").toInt(), 1);
}

TEST_F(GuestsWindow, ClosingComposesTheSelectedFamilysLabelEvenWithoutAChange)
{
    const qint64 group = addFamily("Smith family", {"Mr.", "Al", "Adams"});
    auto window = open();
    // Opening alone composes no label.
    EXPECT_TRUE(column(group, "Label").toString().isEmpty());
    // close() returns whether the window closed; a refusal would leave its message in the dialogs.
    EXPECT_TRUE(window->close()) << qPrintable(dialogs.lastText());
    EXPECT_TRUE(column(group, "Label").toString().contains(QStringLiteral("Adams")));
}

// Another program holding the database keeps no window open for a label that only refreshes what
// is stored; the user is told in the program's words alone, not the database's, and no code.
TEST_F(GuestsWindow, ClosingWhileAnotherHoldsTheDatabaseSaysSoAndCloses)
{
    addFamily("Smith family", {"Mr.", "Al", "Adams"});
    auto window = open();
    const auto writer = folder.connect();
    DbTransaction writing(*writer);
    ASSERT_TRUE(writing.active());
    // Actually writing makes the other connection hold the write lock, so composing the label on
    // close cannot be stored.
    ASSERT_TRUE(writer->exec(QStringLiteral("UPDATE GroupIDs SET Notes = 'held'")).ok());

    // The window still closes, and shows exactly one message in the program's own wording.
    EXPECT_TRUE(window->close());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.lastText(), databaseInUseText()) << "the program's sentence, no code before it";
}

TEST_F(GuestsWindow, EMailToolFollowsTheAddressAndHandsOverACheckedMailAddress)
{
    addFamily("Smith family", {"Mr.", "Al", "Adams"});
    auto window = open();
    EXPECT_FALSE(host.tools["btnEMail"]) << "no address stored";
    auto* mail = control<QLineEdit>(*window, "txtEMail");
    // Blanks alone count as no address, and the e-mail tool follows each text change without
    // waiting for the box to be left.
    mail->setText(QStringLiteral("   "));
    EXPECT_FALSE(host.tools["btnEMail"]);
    mail->setText(QStringLiteral(" al@example.com "));
    EXPECT_TRUE(host.tools["btnEMail"]);

    // Records the URLs the window hands over, so opener.opened shows what e-mail() produced.
    platform::RecordingUrlOpener opener;
    window->email();
    ASSERT_EQ(opener.opened.size(), 1u);
    // The address is trimmed before "mailto:" is put in front of it.
    EXPECT_EQ(opener.opened.front().toString(), QStringLiteral("mailto:al@example.com"));

    // An address carrying a second recipient or a query is refused, not handed on.
    mail->setText(QStringLiteral("al@example.com?attach=/etc/passwd"));
    // An address carrying a query is refused: nothing new is opened, and the user gets a message.
    window->email();
    EXPECT_EQ(opener.opened.size(), 1u);
    EXPECT_FALSE(dialogs.messages.empty());
}

TEST_F(GuestsWindow, AltDownSavesTheFieldAndKeepsTheFocusInIt)
{
    const qint64 first = addFamily("Smith family", {"Mr.", "Al", "Adams"});
    addFamily("Smith family", {"Mr.", "Bob", "Brown"});
    auto window = open();
    auto* phone = control<QLineEdit>(*window, "txtPhone(1)");
    phone->setFocus(Qt::MouseFocusReason);
    phone->setText(QStringLiteral("555-0142"));
    // Alt+Down stores the field being edited, moves to the next family and loads it, all while the
    // focus stays in the phone box.
    QTest::keyClick(phone, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(column(first, "WPhone").toString(), QStringLiteral("555-0142"));
    EXPECT_EQ(currentListRow(*window), 1);
    EXPECT_EQ(control<QLineEdit>(*window, "txtGName(0)")->text(), QStringLiteral("Bob"));
    EXPECT_TRUE(phone->hasFocus());
    // At the last entry Alt+Down does nothing, and Alt+Up moves back to the first.
    QTest::keyClick(phone, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(currentListRow(*window), 1) << "the last entry stays";
    QTest::keyClick(phone, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(currentListRow(*window), 0);
}

} // namespace

TEST_F(GuestsWindow, FamiliesAreListedInTheUsersAlphabeticalOrder)
{
    // Families with empty categories are still listed under All. The order ignores both case and
    // accents, so "Ångström" sorts among the A names and "Émile Zola" stays last.
    addFamily("", {"Mr.", "Bob", "Smith"});
    addFamily("", {"Mr.", "Anders", "Ångström"});
    addFamily("", {"Ms.", "Amy", "adams"});
    addFamily("", {"Mr.", "Émile", "Zola"});
    auto window = open();
    EXPECT_EQ(listEntries(*window),
              (QStringList{"adams, Amy", "Ångström, Anders", "Smith, Bob", "Zola, Émile"}));
}

TEST_F(GuestsWindow, TheChildrenGridShowsEveryColumnInTheRoomA1024PixelScreenLeaves)
{
    const qint64 family = addFamily("", {"Mr.", "Bob", "Smith"});
    // Children mode and one Type 2 child give the grid a single row.
    exec("UPDATE GroupIDs SET ChildFlag = 1 WHERE GroupID = :g", {{":g", family}});
    addPerson(family, 2, {"Miss", "Amy", "Smith"});
    auto window = open();
    // Beside the main window's page bar and below its bars, a 1024 by 720 screen leaves the child
    // window about this much.
    const QSize room(830, 540);
    // The window must be able to shrink to the room left to it, 830 by 540 pixels.
    EXPECT_LE(window->minimumSizeHint().width(), room.width());
    window->resize(room);
    control<QTabWidget>(*window, "tabGuestInfo")->setCurrentIndex(1);
    QApplication::processEvents();
    auto* grid = control<QTableWidget>(*window, "vsfChildren");
    ASSERT_EQ(grid->rowCount(), 1);
    // A scroll-bar maximum of 0 means every column fits the width. The last, role column must be
    // at least 60 pixels wide and end inside the viewport.
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    const int role = grid->columnCount() - 1;
    EXPECT_GE(grid->columnWidth(role), 60);
    EXPECT_LE(grid->columnViewportPosition(role) + grid->columnWidth(role), grid->viewport()->width());
}

// A category longer than the box used to show its end ("ith family friend"): the box reads from
// the start after the user types and leaves it, after the family is chosen again, and the
// categories the wizard makes fit whole at the size a 1024-pixel screen leaves the window.
TEST_F(GuestsWindow, TheCategoryBoxShowsItsTextFromTheStartAndFitsTheWizardsCategories)
{
    const qint64 smith = addFamily("Mutual Friend", {"Mr.", "Bob", "Smith"});
    const qint64 other = addFamily("Marchand family friend", {"Mrs.", "Ann", "Marchand"});
    auto window = open();
    window->resize(830, 540);
    QApplication::processEvents();
    auto* category = control<QComboBox>(*window, "cboCategory");
    QLineEdit* edit = category->lineEdit();
    // A text fits whole when its width, plus 4 pixels and the text margins, is no more than the
    // line edit's content width. For example, a 150-pixel text with no margins needs 154 pixels.
    const auto fitsWhole = [edit](const QString& text) {
        const QMargins margins = edit->textMargins();
        // QLineEdit's own inner margin is 2 pixels a side, besides the frame.
        return edit->fontMetrics().horizontalAdvance(text) + 4 + margins.left() + margins.right()
               <= edit->contentsRect().width();
    };

    selectFamily(*window, other);
    EXPECT_EQ(category->currentText(), QStringLiteral("Marchand family friend"));
    // A cursor at 0 means the box shows the text from its start and not its end.
    EXPECT_EQ(edit->cursorPosition(), 0) << "shown as the family was chosen";
    EXPECT_TRUE(fitsWhole(QStringLiteral("Marchand family friend"))) << edit->width();

    selectFamily(*window, smith);
    editAndLeave(*window, *category, [&] {
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Smith family friend"));
        // "Smith family friend" is 19 characters, so while typing the cursor sits at its end.
        // Leaving the box must move it back to 0.
        EXPECT_EQ(edit->cursorPosition(), 19);
    });
    EXPECT_EQ(column(smith, "Category").toString(), QStringLiteral("Smith family friend"));
    EXPECT_EQ(edit->cursorPosition(), 0) << "after typing and leaving";
    selectFamily(*window, other);
    selectFamily(*window, smith);
    // Choosing the family again reloads the stored text and again shows it from the start.
    EXPECT_EQ(category->currentText(), QStringLiteral("Smith family friend"));
    EXPECT_EQ(edit->cursorPosition(), 0) << "after choosing the family again";
    EXPECT_LE(window->minimumSizeHint().width(), 830);
}

// A category, city or state typed on a family joins its list at its place in the user's
// alphabetical order, not at the end; the category joins the filter's list the same way.
TEST_F(GuestsWindow, TypedValuesJoinTheSortedListsAtTheirPlace)
{
    const qint64 family = addFamily("Mutual Friend", {"Mr.", "Bob", "Smith"}, {}, QStringLiteral("Zürich"));
    addFamily("Smith family", {"Ms.", "Eva", "Åberg"}, {}, QStringLiteral("Åre"));
    addFamily("Smith family", {"Ms.", "Ana", "Zúñiga"}, {}, QStringLiteral("Échirolles"));
    auto window = open();
    selectFamily(*window, family);
    const auto entries = [&](const char* name) { return testsupport::comboEntries(*control<QComboBox>(*window, name)); };
    // The typed city joins the list in the user's order: "Albany" before "Åre", with "Zürich"
    // still last.
    typeAndLeave(*window, "cboCity", QStringLiteral("Albany"));
    EXPECT_EQ(entries("cboCity"), (QStringList{"Albany", "Åre", "Échirolles", "Zürich"}));
    typeAndLeave(*window, "cboCategory", QStringLiteral("Çelik cousins"));
    EXPECT_EQ(entries("cboCategory"), (QStringList{"Çelik cousins", "Mutual Friend", "Smith family"}));
    // The filter list gains the new category in its sorted place after "All", yet stays on "All"
    // rather than switching to it.
    EXPECT_EQ(entries("cboShowCtgry"), (QStringList{"All", "Çelik cousins", "Mutual Friend", "Smith family"}));
    EXPECT_EQ(control<QComboBox>(*window, "cboShowCtgry")->currentText(), QStringLiteral("All"));
    EXPECT_EQ(control<QComboBox>(*window, "cboCity")->currentText(), QStringLiteral("Albany"));
}

// For looking at the window on a real display (the pictures in docs/ were taken so): run with
// --gtest_also_run_disabled_tests; it stays up ORV_SHOW_SECONDS seconds (5 unless set).
TEST_F(GuestsWindow, DISABLED_ShowAt1024By720)
{
    // Two children and two accented names give the window content to show at 1024 by 720.
    const qint64 family = addFamily("Mutual Friend", {"Mr.", "John", "Smith"}, Person{"Mrs.", "Mary", "Smith"});
    exec("UPDATE GroupIDs SET ChildFlag = 1 WHERE GroupID = :g", {{":g", family}});
    addPerson(family, 2, {"Miss", "Amy", "Smith"});
    addPerson(family, 2, {"Mr.", "Ben", "Smith"});
    addFamily("", {"Mr.", "Anders", "Ångström"});
    addFamily("", {"Ms.", "Amy", "adams"});
    auto window = open();
    window->resize(1024, 720);
    selectFamily(*window, family);
    control<QTabWidget>(*window, "tabGuestInfo")->setCurrentIndex(1);
    // Stays up for the number of seconds in ORV_SHOW_SECONDS, or 5 when it is unset or not
    // positive.
    const int seconds = qEnvironmentVariableIntValue("ORV_SHOW_SECONDS");
    QTest::qWait(1000 * (seconds > 0 ? seconds : 5));
}
