#include "events/WeddingSeed.h"
#include "guests/GuestsWindowFixture.h"
#include "platform/Edition.h"
#include "support/SqliteShell.h"

#include <QClipboard>
#include <QGroupBox>
#include <functional>

namespace {

using guesttest::Person;

// A wedding as the setup wizard seeds it: the bride Miss Mary Smith and the groom Mr. John Jones,
// each the one person of a family, both invited to the combined ceremony and reception.
class NamesWindow : public guesttest::GuestsWindowBase {
protected:
    // Seeds with fixed dates so every run starts from the same wedding. Any checklist question is
    // answered Cancel, and a label failure fails the test instead of going unnoticed.
    void SetUp() override
    {
        events::WeddingSetup setup;
        setup.brideTitle = QStringLiteral("Miss");
        setup.brideFirstName = QStringLiteral("Mary");
        setup.brideLastName = QStringLiteral("Smith");
        setup.groomTitle = QStringLiteral("Mr.");
        setup.groomFirstName = QStringLiteral("John");
        setup.groomLastName = QStringLiteral("Jones");
        setup.weddingDate = QDate(2027, 6, 12);
        events::SeedHooks hooks;
        hooks.today = QDate(2027, 1, 10);
        hooks.prompts.ask = [](checklists::Question) { return checklists::Answer::Cancel; };
        hooks.labelFailed = [](const DbResult& failure) { ADD_FAILURE() << qPrintable(failure.message()); };
        // Fills wedding with the seeded family, guest and party ids the tests use.
        const DbResult seeded = events::seedWedding(*db, setup, hooks, &wedding);
        ASSERT_TRUE(seeded) << qPrintable(seeded.message());
        eventId = wedding.eventId;
        partyId = wedding.primaryPartyId;
        // Ties the window's host to the seeded event; the id is narrowed to qint32.
        host.eventId = static_cast<qint32>(eventId);
    }

    // Category picklist values of one event type in insertion order (rowid), so tests can compare
    // the exact sequence; a failed query yields an empty list.
    QStringList categories(int eventTypeId)
    {
        QStringList values;
        auto query = db->select(QStringLiteral("SELECT \"Value\" FROM Picklists WHERE ListType = 'Category' "
                                               "AND EventTypeID = :t ORDER BY rowid"),
                                {{QStringLiteral(":t"), eventTypeId}});
        while (query && query->next())
            values << query->value(0).toString();
        return values;
    }

    // The second person of the family, the partner slot, which holds a placeholder row while no
    // partner is named.
    QString placeholderOf(qint64 group) { return personRow(personOf(group, 1)); }

    // Stores Primary as -1 for true and 0 for false, the values invitationsOf prints after the
    // colon.
    void inviteOne(qint64 guestId, bool primary)
    {
        exec("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (:p, :g, :primary)",
             {{":p", partyId}, {":g", guestId}, {":primary", primary ? -1 : 0}});
    }

    // The family's invitations as "guest:primary" texts, and whether it has its party row.
    QStringList invitationsOf(qint64 group)
    {
        QStringList rows;
        auto query = db->select(QStringLiteral("SELECT Invitees.GuestID, Invitees.\"Primary\" FROM Invitees "
                                               "INNER JOIN GuestNames ON Invitees.GuestID = GuestNames.GuestID "
                                               "WHERE GuestNames.GroupID = :g ORDER BY Invitees.GuestID"),
                                {{QStringLiteral(":g"), group}});
        while (query && query->next())
            rows << QStringLiteral("%1:%2").arg(query->value(0).toLongLong()).arg(query->value(1).toInt());
        // Adds the count of PartyDetails rows as "details:N", so a single list compares both the
        // invitations and the party row.
        const qint64 details = db->value(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE GroupID = :g"),
                                         {{QStringLiteral(":g"), group}}).toLongLong();
        rows << QStringLiteral("details:%1").arg(details);
        return rows;
    }

    events::SeededWedding wedding;
};

TEST_F(NamesWindow, TheBridesLastNameRenamesHerFamilyTheWeddingAndTheCategories)
{
    const qint64 tim = addPerson(wedding.brideGroupId, 2, {"", "Tim", "Smith"});
    const qint64 bea = addPerson(wedding.brideGroupId, 2, {"", "Bea", "Brown"});
    const qint64 friends = addFamily("Smith family", {"Mr.", "Al", "Adams"});
    exec("INSERT INTO Picklists (EventTypeID, ListType, \"Value\") VALUES (2, 'Category', 'Office friend')");
    QString storedWhenAsked;
    // Captures the bride's stored row at the moment the host hears of the event-name change, to
    // show the new name is already stored by then.
    host.onChangeEventName = [&] { storedWhenAsked = personRow(wedding.brideGuestId); };

    auto window = open();
    selectFamily(*window, wedding.brideGroupId);
    ASSERT_EQ(selectedEntry(*window), QStringLiteral("Smith, Mary"));
    // Typed with blanks at both ends; it is stored trimmed as "Jones".
    typeAndLeave(*window, "txtGName(1)", QStringLiteral(" Jones "));

    // The bride's entry moves to its sorted place among the Jones entries, and her family stays
    // shown.
    EXPECT_EQ(listEntries(*window), (QStringList{"Adams, Al", "Jones, John", "Jones, Mary"}));
    EXPECT_EQ(selectedEntry(*window), QStringLiteral("Jones, Mary"));
    EXPECT_EQ(window->shownFamily(), wedding.brideGroupId);
    // The placeholder takes the new last name too.
    EXPECT_EQ(placeholderOf(wedding.brideGroupId), QStringLiteral("|Guest Of Miss Mary|Jones||Guest|-1"));
    // Tim carried the old last name "Smith", so it follows; Bea's "Brown" does not.
    EXPECT_EQ(personRow(tim), QStringLiteral("|Tim|Jones||Tim|0"));
    EXPECT_EQ(personRow(bea), QStringLiteral("|Bea|Brown||Bea|0"));
    // The main window reads the holders on its own connection: the new name is stored by then.
    EXPECT_EQ(host.eventNameChanges, 1);
    EXPECT_EQ(storedWhenAsked, QStringLiteral("Miss|Mary|Jones||Mary|0"));
    EXPECT_TRUE(column(wedding.brideGroupId, "Label").toString().contains(QStringLiteral("Jones")));

    // Both families are now named Jones, so each family category carries a first initial; in the
    // tab test below the last names differ and no initial appears.
    EXPECT_EQ(categories(1), (QStringList{"M. Jones family", "J. Jones family", "M. Jones family friend",
                                          "J. Jones family friend", "Mary's friend", "John's friend", "Mutual Friend"}));
    // A category of event type 2 is left alone.
    EXPECT_EQ(categories(2), QStringList{"Office friend"}) << "another event type's list is not ours";
    // The friends' family keeps its old category. The combo still offers "Smith family" because a
    // family uses it, while the unused "Smith family friend" is gone.
    EXPECT_EQ(column(friends, "Category").toString(), QStringLiteral("Smith family"));
    auto* category = control<QComboBox>(*window, "cboCategory");
    EXPECT_GE(category->findText(QStringLiteral("Smith family")), 0) << "still in use by a family";
    EXPECT_GE(category->findText(QStringLiteral("M. Jones family")), 0);
    EXPECT_LT(category->findText(QStringLiteral("Smith family friend")), 0);

    // Her casual name renews the categories too, but does not rename the wedding.
    exec("INSERT INTO Picklists (EventTypeID, ListType, \"Value\") VALUES (1, 'Category', 'Stale')");
    typeAndLeave(*window, "txtGName(2)", QStringLiteral("Molly"));
    EXPECT_EQ(personRow(wedding.brideGuestId), QStringLiteral("Miss|Mary|Jones||Molly|0"));
    EXPECT_FALSE(categories(1).contains(QStringLiteral("Stale")));
    EXPECT_EQ(categories(1).size(), 7);
    EXPECT_EQ(host.eventNameChanges, 1);
}

// A last name pasted with a tab after setup: the categories named from it are stored as the wizard
// writes them, one blank inside ("Category: Van" printed the word before the tab alone); her own
// name box keeps what was pasted.
TEST_F(NamesWindow, ATabPastedIntoTheBridesLastNameGivesSingleBlankedCategories)
{
    auto window = open();
    selectFamily(*window, wedding.brideGroupId);
    auto* lastName = control<QLineEdit>(*window, "txtGName(1)");
    // Pasted through the clipboard so the tab enters the text; a typed Tab key would move the
    // focus instead.
    editAndLeave(*window, *lastName, [&] {
        lastName->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("Van\tBishop"));
        lastName->paste();
    });
    // Her own row keeps the tab as pasted.
    EXPECT_EQ(personRow(wedding.brideGuestId), QStringLiteral("Miss|Mary|Van\tBishop||Mary|0"));
    EXPECT_EQ(host.eventNameChanges, 1);
    // Every category built from the name has a single blank where the tab was.
    EXPECT_EQ(categories(1), (QStringList{"Van Bishop family", "Jones family", "Van Bishop family friend",
                                          "Jones family friend", "Mary's friend", "John's friend", "Mutual Friend"}));
    EXPECT_GE(control<QComboBox>(*window, "cboCategory")->findText(QStringLiteral("Van Bishop family")), 0);
}

// The list goes by last name, then first name: "Smith" before "Smithers" before "Smith-Jones"
// (its hyphen passed over), though in the entries' text the comma would be passed over too; a
// renamed family's entry moves to its place by the same order.
TEST_F(NamesWindow, EntriesGoByLastNameThenFirstNameAlsoWhenRenamed)
{
    addFamily("Friends", {"Mr.", "Al", "Smithers"});
    addFamily("Friends", {"Mr.", "Al", "Smith-Jones"});
    auto window = open();
    // "Smith" is a prefix, so it sorts first. With the hyphen passed over, "SmithJones" is
    // compared against "Smithers": "e" comes before "j", so "Smithers" comes next.
    EXPECT_EQ(listEntries(*window), (QStringList{"Jones, John", "Smith, Mary", "Smithers, Al", "Smith-Jones, Al"}));

    selectFamily(*window, wedding.groomGroupId);
    // The groom renamed "Smith" sorts by first name within the same last name: "John" before
    // "Mary".
    typeAndLeave(*window, "txtGName(1)", QStringLiteral("Smith"));
    EXPECT_EQ(listEntries(*window), (QStringList{"Smith, John", "Smith, Mary", "Smithers, Al", "Smith-Jones, Al"}));
    EXPECT_EQ(selectedEntry(*window), QStringLiteral("Smith, John"));
}

// Text pasted from web pages and word processors brings no-break spaces, tabs and other blanks: a
// name box stores its name without any of them at its ends, so that "Quarry" typed with a no-break
// space lists as "Quarry, Jens", in its place before "Quarry, Niels", as it prints.
TEST_F(NamesWindow, ANameTypedWithAnyKindOfBlankAtItsEndsIsStoredWithoutIt)
{
    addFamily("Friends", {"Mr.", "Niels", "Quarry"});
    const qint64 jens = addFamily("Friends", {"Mr.", "Jens", "Jensen"});
    auto window = open();
    selectFamily(*window, jens);
    // Each non-ordinary blank alone, then a mix of space, no-break space and tab.
    for (const char* blank : {"\u00A0", "\t", "\u3000", "\u202F", "\u2009", "\u205F", " \u00A0\t"}) {
        SCOPED_TRACE(blank);
        const QString b = QString::fromUtf8(blank);
        typeAndLeave(*window, "txtGName(1)", QStringLiteral("Quarry") + b);
        typeAndLeave(*window, "txtGName(0)", b + QStringLiteral("Jens") + b);
        typeAndLeave(*window, "txtGName(2)", b + QStringLiteral("Jensy"));
        // Title and suffix are unchanged; only the three typed names are checked without their
        // blanks.
        EXPECT_EQ(personRow(personOf(jens, 0)), QStringLiteral("Mr.|Jens|Quarry||Jensy|0"));
        EXPECT_EQ(listEntries(*window), (QStringList{"Jones, John", "Quarry, Jens", "Quarry, Niels", "Smith, Mary"}));
        // Restores the old last name so the next blank starts from the same family.
        typeAndLeave(*window, "txtGName(1)", QStringLiteral("Jensen"));
    }
    // The significant other's boxes alike.
    const qint64 partner = personOf(jens, 1);
    typeAndLeave(*window, "txtAGName(0)", QString::fromUtf8("\u00A0Ann\t"));
    typeAndLeave(*window, "txtAGName(1)", QString::fromUtf8("Quarry\u3000"));
    typeAndLeave(*window, "txtAGName(2)", QString::fromUtf8("\u202FAnnie\u00A0"));
    EXPECT_EQ(personRow(partner), QStringLiteral("|Ann|Quarry||Annie|0"));
}

TEST_F(NamesWindow, EachPrimaryNameBoxRecomposesThePlaceholderAndTheListEntry)
{
    const qint64 group = addFamily("Mutual Friend", {"Mr.", "Paul", "Brown", "Jr."});
    auto window = open();
    selectFamily(*window, group);
    // A placeholder's first name is "Guest Of " plus the title and first name, and its last name
    // is the last name plus the suffix: "Mr.", "Paul", "Brown", "Jr." give "Guest Of Mr. Paul" and
    // "Brown Jr.".
    ASSERT_EQ(placeholderOf(group), QStringLiteral("|Guest Of Mr. Paul|Brown Jr.||Guest|-1"));
    struct Step {
        const char* box;
        const char* typed;
        const char* placeholder;
        const char* entry;
    };
    // Each step edits one box. An emptied title leaves two blanks after "Guest Of", a suffix of
    // only a blank counts as empty, and the casual name changes neither the placeholder nor the
    // entry.
    const Step steps[] = {
        {"cboSuffix(0)", "Sr.", "|Guest Of Mr. Paul|Brown Sr.||Guest|-1", "Brown Sr., Paul"},
        {"cboTitle(0)", "Dr.", "|Guest Of Dr. Paul|Brown Sr.||Guest|-1", "Brown Sr., Paul"},
        {"txtGName(0)", " Peter ", "|Guest Of Dr. Peter|Brown Sr.||Guest|-1", "Brown Sr., Peter"},
        {"txtGName(1)", "Green", "|Guest Of Dr. Peter|Green Sr.||Guest|-1", "Green Sr., Peter"},
        {"cboTitle(0)", "", "|Guest Of  Peter|Green Sr.||Guest|-1", "Green Sr., Peter"},
        {"cboSuffix(0)", " ", "|Guest Of  Peter|Green||Guest|-1", "Green, Peter"},
        {"txtGName(2)", "Pete", "|Guest Of  Peter|Green||Guest|-1", "Green, Peter"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.box);
        SCOPED_TRACE(step.typed);
        typeAndLeave(*window, step.box, QString::fromUtf8(step.typed));
        EXPECT_EQ(placeholderOf(group), QString::fromUtf8(step.placeholder));
        EXPECT_EQ(selectedEntry(*window), QString::fromUtf8(step.entry));
        EXPECT_EQ(window->shownFamily(), group);
    }
    EXPECT_EQ(personRow(personOf(group, 0)), QStringLiteral("|Peter|Green||Pete|0"));
    EXPECT_TRUE(control<QLineEdit>(*window, "txtAGName(0)")->text().isEmpty()) << "a placeholder is never shown";
    EXPECT_EQ(host.eventNameChanges, 0) << "not a holder of a unique role";
    // Renaming an ordinary guest leaves the category list at its seeded seven entries.
    EXPECT_EQ(categories(1).size(), 7);
}

TEST_F(NamesWindow, ATitlePickedWithTheMouseStillReachesTheFamilysPartyNames)
{
    const qint64 group = addFamily("Mutual Friend", {"Mr.", "Paul", "Brown"});
    invite(group);
    auto window = open();
    selectFamily(*window, group);
    ASSERT_FALSE(window->formalNamesChanged());
    auto* title = control<QComboBox>(*window, "cboTitle(0)");
    // The title is picked by index rather than typed; both names are still marked for
    // recomposition.
    editAndLeave(*window, *title, [&] { title->setCurrentIndex(title->findText(QStringLiteral("Dr."))); });
    EXPECT_EQ(personRow(personOf(group, 0)), QStringLiteral("Dr.|Paul|Brown||Paul|0"));
    EXPECT_TRUE(window->formalNamesChanged());
    EXPECT_TRUE(window->casualNamesChanged());

    // The FormalLabel is read only after moving to another family, and by then it is expected to
    // hold the new title.
    selectFamily(*window, wedding.groomGroupId);
    const QString formal = db->value(QStringLiteral("SELECT FormalLabel FROM PartyDetails WHERE GroupID = :g"),
                                     {{QStringLiteral(":g"), group}}).toString();
    EXPECT_TRUE(formal.contains(QStringLiteral("Dr. Paul Brown"))) << qPrintable(formal);
}

TEST_F(NamesWindow, EnteringANameBoxSelectsTheNameAndTypingMarksTheNamesForRecomposition)
{
    const qint64 group = addFamily("Mutual Friend", {"Mr.", "Paul", "Brown"});
    auto window = open();
    selectFamily(*window, group);
    auto* first = control<QLineEdit>(*window, "txtGName(0)");
    // Mouse focus, then processed events, so the focus-in handling has selected the whole name
    // before it is checked.
    first->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(first->selectedText(), QStringLiteral("Paul"));
    EXPECT_FALSE(window->formalNamesChanged());
    // Typing over the selection replaces "Paul" and marks both formal and casual names changed.
    QTest::keyClicks(first, QStringLiteral("Pete"));
    EXPECT_EQ(first->text(), QStringLiteral("Pete"));
    EXPECT_TRUE(window->formalNamesChanged());
    EXPECT_TRUE(window->casualNamesChanged());

    // A suffix typed, and a key released in a title box, do the same.
    for (const char* name : {"cboSuffix(0)", "cboTitle(0)"}) {
        SCOPED_TRACE(name);
        // Moving away and back clears the changed flags, as the ASSERT below requires before each
        // box is tried.
        selectFamily(*window, wedding.groomGroupId);
        selectFamily(*window, group);
        ASSERT_FALSE(window->formalNamesChanged());
        auto* box = control<QComboBox>(*window, name);
        box->setFocus(Qt::MouseFocusReason);
        // One key press in a combo box is enough to mark both names changed.
        QTest::keyClick(box, Qt::Key_J);
        EXPECT_TRUE(window->formalNamesChanged());
        EXPECT_TRUE(window->casualNamesChanged());
    }
}

TEST_F(NamesWindow, ANewLastNamePassesToThePartnerAndChildrenWhoCarriedTheOldOne)
{
    const qint64 group = addFamily("Mutual Friend", {"Mr.", "Paul", "Brown"}, Person{"Mrs.", "Ann", "Brown"});
    const qint64 ann = personOf(group, 1);
    const qint64 tim = addPerson(group, 2, {"", "Tim", "Brown"});
    const qint64 zoe = addPerson(group, 2, {"", "Zoe", "Green"});
    // Lowercase "brown" is not the old last name, so it keeps its value.
    const qint64 kim = addPerson(group, 2, {"", "Kim", "brown"});
    exec("UPDATE GroupIDs SET ChildFlag = 1 WHERE GroupID = :g", {{":g", group}});
    auto window = open();
    selectFamily(*window, group);
    ASSERT_EQ(selectedEntry(*window), QStringLiteral("Brown, Paul and Ann"));

    // The partner and Tim carried exactly "Brown", so they take "White"; Zoe had her own name.
    typeAndLeave(*window, "txtGName(1)", QStringLiteral("White"));
    EXPECT_EQ(personRow(ann), QStringLiteral("Mrs.|Ann|White||Ann|0"));
    EXPECT_EQ(personRow(tim), QStringLiteral("|Tim|White||Tim|0"));
    EXPECT_EQ(personRow(zoe), QStringLiteral("|Zoe|Green||Zoe|0"));
    EXPECT_EQ(personRow(kim), QStringLiteral("|Kim|brown||Kim|0")) << "the comparison counts letter case";
    EXPECT_EQ(selectedEntry(*window), QStringLiteral("White, Paul and Ann"));
    // The partner's last-name box is refreshed to the passed-on name.
    EXPECT_EQ(control<QLineEdit>(*window, "txtAGName(1)")->text(), QStringLiteral("White"));

    // The partner's own names: the casual name leaves the entry alone, a last name of her own shows.
    // An entry taken out and put back leaves no trace of the entry that was current.
    const QPersistentModelIndex before(familyList(*window)->currentIndex());
    typeAndLeave(*window, "txtAGName(2)", QStringLiteral("Annie"));
    EXPECT_EQ(personRow(ann), QStringLiteral("Mrs.|Ann|White||Annie|0"));
    EXPECT_TRUE(before.isValid() && before == familyList(*window)->currentIndex()) << "the entry is not replaced";
    // A partner's last name that differs from the family's is appended to the entry.
    typeAndLeave(*window, "txtAGName(1)", QStringLiteral("Gray"));
    EXPECT_EQ(selectedEntry(*window), QStringLiteral("White, Paul and Ann Gray"));
    // The partner's suffix is stored but is not shown in the entry.
    typeAndLeave(*window, "cboSuffix(1)", QStringLiteral("II"));
    EXPECT_EQ(personRow(ann), QStringLiteral("Mrs.|Ann|Gray|II|Annie|0"));
    EXPECT_EQ(selectedEntry(*window), QStringLiteral("White, Paul and Ann Gray"));
}

TEST_F(NamesWindow, APlaceholderBecomesThePartnerByAFirstNameAndTakesTheLastNameWithoutTheSuffix)
{
    const qint64 group = addFamily("Mutual Friend", {"Mr.", "Paul", "Brown", "Jr."});
    auto window = open();
    selectFamily(*window, group);
    const qint64 placeholder = personOf(group, 1);
    ASSERT_EQ(personRow(placeholder), QStringLiteral("|Guest Of Mr. Paul|Brown Jr.||Guest|-1"));

    // A casual name alone names nobody.
    typeAndLeave(*window, "txtAGName(2)", QStringLiteral("Annie"));
    EXPECT_EQ(personRow(placeholder), QStringLiteral("|Guest Of Mr. Paul|Brown Jr.||Guest|-1"));
    typeAndLeave(*window, "txtAGName(2)", QString());

    // A title stays on the placeholder.
    typeAndLeave(*window, "cboTitle(1)", QStringLiteral("Dr."));
    EXPECT_EQ(personRow(placeholder), QStringLiteral("Dr.|Guest Of Mr. Paul|Brown Jr.||Guest|-1"));
    EXPECT_EQ(selectedEntry(*window), QStringLiteral("Brown Jr., Paul"));
    EXPECT_FALSE(control<QComboBox>(*window, "cboRole(1)")->isEnabled());

    // A first name turns the placeholder into the partner: the title is kept, the last name
    // becomes "Brown" without "Jr.", the casual name defaults to "Ann" and the flag becomes 0.
    typeAndLeave(*window, "txtAGName(0)", QStringLiteral("Ann"));
    EXPECT_EQ(personRow(placeholder), QStringLiteral("Dr.|Ann|Brown||Ann|0"));
    EXPECT_EQ(selectedEntry(*window), QStringLiteral("Brown Jr., Paul and Ann"));
    EXPECT_EQ(control<QLineEdit>(*window, "txtAGName(1)")->text(), QStringLiteral("Brown"));
    EXPECT_EQ(control<QLineEdit>(*window, "txtAGName(2)")->text(), QStringLiteral("Ann"));
    EXPECT_TRUE(control<QComboBox>(*window, "cboRole(1)")->isEnabled());
}

TEST_F(NamesWindow, OnlyTheTitleMrsExactlyGivesAPartnerWithoutLastNameTheFamilysName)
{
    const qint64 group = addFamily("Mutual Friend", {"Mr.", "Paul", "Brown"}, Person{"", "Ann", ""});
    const qint64 ann = personOf(group, 1);
    struct Case {
        const char* title;
        const char* row;
    };
    // Only the exact "Mrs." fills the empty last name with the family's; "mrs." and "Mrs" leave it
    // empty.
    const Case cases[] = {
        {"Mrs.", "Mrs.|Ann|Brown||Ann|0"},
        {"mrs.", "mrs.|Ann|||Ann|0"},
        {"Mrs", "Mrs|Ann|||Ann|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case resets the stored title and last name and reopens the window, so every case
        // starts from the same empty partner.
        exec("UPDATE GuestNames SET GTitle = '', GLName = '' WHERE GuestID = :g", {{":g", ann}});
        auto window = open();
        selectFamily(*window, group);
        typeAndLeave(*window, "cboTitle(1)", QString::fromUtf8(c.title));
        EXPECT_EQ(personRow(ann), QString::fromUtf8(c.row));
        // The box shows the stored last name, the third "|" field of the row.
        EXPECT_EQ(control<QLineEdit>(*window, "txtAGName(1)")->text(), personRow(ann).section(u'|', 2, 2));
    }
}

TEST_F(NamesWindow, AUniqueRoleIsRefusedInAnyLetterCase)
{
    const qint64 group = addFamily("Mutual Friend", {"Mr.", "Paul", "Brown"}, Person{"Mrs.", "Ann", "Brown"});
    const qint64 paul = personOf(group, 0);
    const qint64 ann = personOf(group, 1);
    auto window = open();
    selectFamily(*window, group);
    const auto roleOf = [&](qint64 guestId) {
        return db->value(QStringLiteral("SELECT group_concat(Role, '/') FROM Roles WHERE GuestID = :g"),
                         {{QStringLiteral(":g"), guestId}}).toString();
    };

    struct Case {
        const char* box;
        const char* typed;
        const char* message;
    };
    // Bride and groom are held by the seeded wedding. The message repeats the role as typed,
    // trimmed, so " BRIDE " is quoted as "BRIDE".
    const Case refused[] = {
        {"cboRole(0)", "bride", "You can only have one bride per wedding!"},
        {"cboRole(0)", " BRIDE ", "You can only have one BRIDE per wedding!"},
        {"cboRole(1)", "Groom", "You can only have one Groom per wedding!"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.typed);
        auto* box = control<QComboBox>(*window, c.box);
        // Each refusal adds one message with no icon, titled with the product name; the focus
        // stays in the box and no Roles row is written.
        const size_t shown = dialogs.messages.size();
        typeAndLeave(*window, c.box, QString::fromUtf8(c.typed));
        ASSERT_EQ(dialogs.messages.size(), shown + 1);
        EXPECT_EQ(dialogs.messages.back().text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.messages.back().icon, platform::MsgIcon::None);
        EXPECT_EQ(dialogs.messages.back().title, edition::productName());
        EXPECT_TRUE(hasFocusIn(*box)) << "the focus stays in the box";
        EXPECT_EQ(roleOf(paul), QString());
        EXPECT_EQ(roleOf(ann), QString());
        // Empties the box so the next case starts without the refused text.
        typeAndLeave(*window, c.box, QString());
    }

    typeAndLeave(*window, "cboRole(1)", QStringLiteral("Bridesmaid"));
    // A role typed with blanks is stored trimmed.
    typeAndLeave(*window, "cboRole(0)", QStringLiteral(" Reader "));
    EXPECT_EQ(roleOf(ann), QStringLiteral("Bridesmaid"));
    EXPECT_EQ(roleOf(paul), QStringLiteral("Reader"));
    typeAndLeave(*window, "cboRole(0)", QStringLiteral("Usher"));
    // A second role replaces the first instead of adding a row.
    EXPECT_EQ(roleOf(paul), QStringLiteral("Usher")) << "one row per person, rewritten in place";
    // An emptied role removes the person's Roles row.
    typeAndLeave(*window, "cboRole(1)", QString());
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM Roles WHERE GuestID = :g"), {{QStringLiteral(":g"), ann}}).toInt(), 0);
    EXPECT_EQ(host.eventNameChanges, 0);
    EXPECT_EQ(categories(1).size(), 7);

    // A role typed as free text is offered from the next family load on.
    typeAndLeave(*window, "cboRole(0)", QStringLiteral("Reader"));
    EXPECT_LT(control<QComboBox>(*window, "cboRole(0)")->findText(QStringLiteral("Reader")), 0);
    selectFamily(*window, wedding.groomGroupId);
    selectFamily(*window, group);
    EXPECT_GE(control<QComboBox>(*window, "cboRole(0)")->findText(QStringLiteral("Reader")), 0);
}

TEST_F(NamesWindow, EmptyingBothNamesOfThePrimaryPersonIsRefused)
{
    const qint64 group = addFamily("Mutual Friend", {"Mr.", "Paul", "Brown"});
    const qint64 paul = personOf(group, 0);
    auto window = open();
    selectFamily(*window, group);
    // A first name of only blanks is stored as empty without a message, because the last name
    // remains.
    typeAndLeave(*window, "txtGName(0)", QStringLiteral("  "));
    EXPECT_EQ(personRow(paul), QStringLiteral("Mr.||Brown||Paul|0"));
    EXPECT_TRUE(dialogs.messages.empty());

    // With both names empty the edit is refused. An Information message appears, the focus stays
    // in the box and the stored row is unchanged.
    typeAndLeave(*window, "txtGName(1)", QString());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("A person must have at least a first name or a last name!"));
    EXPECT_EQ(dialogs.messages.back().icon, platform::MsgIcon::Information);
    EXPECT_EQ(dialogs.messages.back().title, edition::productName());
    EXPECT_TRUE(hasFocusIn(*control<QLineEdit>(*window, "txtGName(1)")));
    EXPECT_EQ(personRow(paul), QStringLiteral("Mr.||Brown||Paul|0"));
    // With no first name the entry shows the title in its place.
    EXPECT_EQ(selectedEntry(*window), QStringLiteral("Brown, Mr."));

    // Asked again on every attempt, until a name is there.
    typeAndLeave(*window, "txtGName(1)", QString());
    EXPECT_EQ(dialogs.messages.size(), 2u);
    typeAndLeave(*window, "txtGName(1)", QStringLiteral("Black"));
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(personRow(paul), QStringLiteral("Mr.||Black||Paul|0"));
    EXPECT_EQ(selectedEntry(*window), QStringLiteral("Black, Mr."));
}

TEST_F(NamesWindow, EmptyingAnInvitedPartnersNamesAsksAndKeepsEachPartyWithOnePrimaryInvitee)
{
    // Not: nobody invited. AsGuest: both invited, Paul as primary.
    // AsPrimaryBesideThePrimaryPerson: both invited, Ann as primary. Alone: only Ann, as primary.
    enum class Invited { Not, AsGuest, AsPrimaryBesideThePrimaryPerson, Alone };
    struct Case {
        const char* last;
        Invited invited;
        platform::MsgAnswer answer;
    };
    const Case cases[] = {
        {"Adams", Invited::AsGuest, platform::MsgAnswer::No},
        {"Baker", Invited::AsGuest, platform::MsgAnswer::Yes},
        {"Clark", Invited::AsPrimaryBesideThePrimaryPerson, platform::MsgAnswer::Yes},
        {"Davis", Invited::Alone, platform::MsgAnswer::Yes},
        {"Evans", Invited::Not, platform::MsgAnswer::Yes},
    };
    auto window = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        const QString last = QString::fromUtf8(c.last);
        const qint64 group = addFamily("Mutual Friend", {"Mr.", "Paul", last}, Person{"Mrs.", "Ann", last});
        const qint64 paul = personOf(group, 0);
        const qint64 ann = personOf(group, 1);
        if (c.invited == Invited::AsGuest) {
            inviteOne(paul, true);
            inviteOne(ann, false);
        } else if (c.invited == Invited::AsPrimaryBesideThePrimaryPerson) {
            inviteOne(paul, false);
            inviteOne(ann, true);
        } else if (c.invited == Invited::Alone) {
            inviteOne(ann, true);
        }
        // Only invited families get a PartyDetails row, so "details:0" for Not reflects that none
        // was made.
        if (c.invited != Invited::Not)
            exec("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (:p, :g)", {{":p", partyId}, {":g", group}});
        giveRole(ann, QStringLiteral("Reader"));
        // Reopened for each case so the family and rows added above are loaded.
        window->close();
        window = open();
        selectFamily(*window, group);
        ASSERT_EQ(selectedEntry(*window), QStringLiteral("%1, Paul and Ann").arg(last));

        // Emptying only the first name is allowed because the last name remains.
        typeAndLeave(*window, "txtAGName(0)", QString());
        EXPECT_EQ(personRow(ann), QStringLiteral("Mrs.||%1||Ann|0").arg(last));
        // Snapshot to compare against when the answer is No.
        const QStringList invitations = invitationsOf(group);
        dialogs.messages.clear();
        // Queues the answer for the one question expected.
        dialogs.answers = {c.answer};
        typeAndLeave(*window, "txtAGName(1)", QString());

        if (c.invited == Invited::Not) {
            EXPECT_TRUE(dialogs.messages.empty()) << "nobody to lose: no question";
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text,
                      QStringLiteral("A person requires at least a first name or a last name.  This person has been "
                                     "invited to some of your parties.  You will lose all RSVP and gift information "
                                     "about this person.  Do you want to continue?"));
            EXPECT_EQ(dialogs.messages[0].buttons, platform::MsgButtons::YesNo);
            EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Information);
        }
        // Answering No changes nothing and keeps the focus in the partner's last-name box.
        if (c.answer == platform::MsgAnswer::No) {
            EXPECT_EQ(personRow(ann), QStringLiteral("Mrs.||%1||Ann|0").arg(last));
            EXPECT_EQ(invitationsOf(group), invitations);
            EXPECT_TRUE(hasFocusIn(*control<QLineEdit>(*window, "txtAGName(1)")));
            continue;
        }
        // Answering Yes removes Ann's row and her role, a placeholder takes her slot, and the
        // entry shows Paul alone.
        EXPECT_EQ(personRow(ann), QStringLiteral("<none>"));
        EXPECT_EQ(placeholderOf(group), QStringLiteral("|Guest Of Mr. Paul|%1||Guest|-1").arg(last));
        EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM Roles WHERE GuestID = :g"), {{QStringLiteral(":g"), ann}}).toInt(), 0);
        EXPECT_EQ(selectedEntry(*window), QStringLiteral("%1, Paul").arg(last));
        const QString paulPrimary = QStringLiteral("%1:-1").arg(paul);
        // If Paul was invited he remains as the sole primary invitee, even when Ann had been the
        // primary. If only Ann was invited, her invitation and the party row go.
        switch (c.invited) {
        case Invited::AsGuest:
        case Invited::AsPrimaryBesideThePrimaryPerson:
            EXPECT_EQ(invitationsOf(group), (QStringList{paulPrimary, "details:1"}));
            break;
        case Invited::Alone:
        case Invited::Not:
            EXPECT_EQ(invitationsOf(group), QStringList{"details:0"});
            break;
        }
    }
}

// Another program writes (SQLite's own shell holds a write transaction): the first name typed over
// "Bob" cannot be stored. However the box is left (Tab, a click into another box, closing the
// window), it keeps "Bobby" and the focus, and the user reads the program's own sentence, with no
// code before it; once the other program is done, leaving the box stores "Bobby".
TEST_F(NamesWindow, AFirstNameTheBusyDatabaseRefusedStaysInItsBoxUntilStored)
{
    if (!SqliteShell::installed())
        GTEST_SKIP() << "needs the sqlite3 shell";
    const qint64 group = addFamily("Mutual Friend", {"Mr.", "Bob", "Brown"});
    const qint64 bob = personOf(group, 0);
    auto window = open();
    selectFamily(*window, group);
    auto* first = control<QLineEdit>(*window, "txtGName(0)");
    const auto stored = [&] {
        return db->value(QStringLiteral("SELECT GFName FROM GuestNames WHERE GuestID = :g"), {{QStringLiteral(":g"), bob}})
            .toString();
    };
    // Types over the selected "Bob" without leaving, so nothing has been stored yet.
    first->setFocus(Qt::MouseFocusReason);
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("Bobby"));

    // BEGIN IMMEDIATE makes the shell hold a write transaction, so every store attempt below
    // fails.
    SqliteShell other(folder.databasePath());
    ASSERT_TRUE(other.run(QStringLiteral("BEGIN IMMEDIATE;"))) << qPrintable(other.log());
    const std::pair<const char*, std::function<void()>> leaves[] = {
        {"Tab", [&] { QTest::keyClick(first, Qt::Key_Tab); }},
        {"a click into the last name",
         [&] { QTest::mouseClick(control<QLineEdit>(*window, "txtGName(1)"), Qt::LeftButton); }},
        {"closing the window", [&] { EXPECT_FALSE(window->close()); }},
    };
    for (const auto& [how, leave] : leaves) {
        SCOPED_TRACE(how);
        const std::size_t before = dialogs.messages.size();
        leave();
        QCoreApplication::processEvents();
        EXPECT_TRUE(hasFocusIn(*first));
        EXPECT_EQ(first->text(), QStringLiteral("Bobby"));
        EXPECT_EQ(stored(), QStringLiteral("Bob"));
        ASSERT_EQ(dialogs.messages.size(), before + 1);
        // The message is a fixed sentence followed by databaseInUseText(), with nothing before it.
        EXPECT_EQ(dialogs.lastText(), QStringLiteral("The change could not be saved.  ") + databaseInUseText());
    }
    EXPECT_TRUE(window->isVisible());

    // After the commit the lock is gone. Tab stores "Bobby" and moves the focus, and the window
    // closes with no new message.
    ASSERT_TRUE(other.run(QStringLiteral("COMMIT;"))) << qPrintable(other.log());
    const std::size_t said = dialogs.messages.size();
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_FALSE(hasFocusIn(*first));
    EXPECT_EQ(stored(), QStringLiteral("Bobby"));
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dialogs.messages.size(), said);
}

} // namespace
