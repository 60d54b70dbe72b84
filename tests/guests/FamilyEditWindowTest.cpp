/*
 * Drives the family editing window, frmGuests, through Add, Delete and its children controls, with
 * a wedding event the fixture seeds. Add opens frmAddGuest modally, so add() queues a zero-delay
 * timer that finds the dialog, fills it and presses OK, or cancels it, before window.Add()
 * returns. Delete asks through the fixture's dialogs seam, which answers from dialogs.answers and
 * records every message. After each action the tests check database rows, the list entries and
 * selection, the shown family, which controls are enabled and the host's tool states.
 */
#include "guests/ChildrenGrid.h"
#include "guests/FamilyWrites.h"
#include "guests/frmAddGuest.h"
#include "guests/GuestsWindowFixture.h"
#include "platform/Edition.h"
#include "support/QueryText.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace {

using guesttest::Person;

// A wedding with the bride's and groom's roles, one category no family uses yet and one party.
class FamilyEditWindow : public guesttest::GuestsWindowBase {
protected:
    void SetUp() override
    {
        seedWeddingEvent("(1, 'Role', 'Bride', 1), (1, 'Role', 'Groom', 2), (1, 'Role', 'Usher', 0), "
                         "(1, 'Category', 'Mutual Friend', 0)");
    }

    static void settle()
    {
        // Pumps the event loop three times, so work a click posts has run before the test reads
        // the grid; events handled in one pass may post more.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Runs the window's Add with `act` filling the dialog; the dialog is cancelled if `act` leaves it open.
    static void add(frmGuests& window, const std::function<void(frmAddGuest&)>& act)
    {
        // Stays false if no modal dialog opened, because then the timer only runs after Add has
        // returned and the check below has failed.
        bool acted = false;
        // Add blocks in the dialog's own event loop, so the work must be queued beforehand; the
        // zero timer then fires inside that loop while the dialog is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<frmAddGuest*>(QApplication::activeModalWidget());
            // ASSERT_NE returns only from the lambda, leaving acted false for the check after Add.
            ASSERT_NE(dialog, nullptr);
            acted = true;
            act(*dialog);
            // Rejects only if the dialog is still showing, so a dialog that OK already closed is
            // not cancelled as well.
            if (dialog->isVisible())
                dialog->reject();
        });
        window.Add();
        EXPECT_TRUE(acted);
    }
    static void typeInto(frmAddGuest& dialog, const char* name, const QString& text)
    {
        // Looks the field up by object name, first as a combo box and then as a line edit; a name
        // matching neither is recorded as a failure with that name.
        if (auto* combo = dialog.findChild<QComboBox*>(QLatin1String(name)))
            combo->setCurrentText(text);
        else if (auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(name)))
            edit->setText(text);
        else
            ADD_FAILURE() << name;
    }
    static void ok(frmAddGuest& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("cmdButton(0)"))->click(); }

    QStringList rows(const QString& sql, const SqlParams& params = {})
    {
        return testsupport::rowsText(*db, sql, params);
    }
    // Binds the group to :g and reads the query's single value as a number.
    qint64 count(const QString& sql, qint64 group)
    {
        return db->value(sql, {{QStringLiteral(":g"), group}}).toLongLong();
    }

    // Every row anywhere that belongs to the family or its persons.
    qint64 rowsOfFamily(qint64 group)
    {
        const char* const queries[] = {
            "SELECT count(*) FROM GroupIDs WHERE GroupID = :g",
            "SELECT count(*) FROM GuestNames WHERE GroupID = :g",
            "SELECT count(*) FROM PartyDetails WHERE GroupID = :g",
            "SELECT count(*) FROM Roles WHERE GuestID NOT IN (SELECT GuestID FROM GuestNames)",
            "SELECT count(*) FROM Invitees WHERE GuestID NOT IN (SELECT GuestID FROM GuestNames)",
        };
        qint64 total = 0;
        for (const char* sql : queries)
            total += count(QString::fromLatin1(sql), group);
        return total;
    }
};

// With Carter selected and the third tab showing, a last name alone must create a family with an
// empty category and two GuestNames rows. The first row is the main guest, titled Mr. The second
// is a Type 1 placeholder whose GuestOf is -1. The new entry sorts between the others and is
// selected, the first tab shows, both name flags are set and Delete is enabled.
TEST_F(FamilyEditWindow, AddingALastNameAloneWritesTheFamilyAndSelectsIt)
{
    addFamily("", {"Ms.", "Ann", "Adams"});
    const qint64 carter = addFamily("", {"Mr.", "Cy", "Carter"});
    auto window = open();
    selectFamily(*window, carter);
    control<QTabWidget>(*window, "tabGuestInfo")->setCurrentIndex(2);

    add(*window, [](frmAddGuest& dialog) {
        typeInto(dialog, "cboGLName", QStringLiteral("Baker"));
        ok(dialog);
    });

    EXPECT_EQ(listEntries(*window), (QStringList{"Adams, Ann", "Baker, Mr.", "Carter, Cy"}));
    EXPECT_EQ(selectedEntry(*window), QStringLiteral("Baker, Mr."));
    const qint64 baker = window->shownFamily();
    ASSERT_NE(baker, carter);
    EXPECT_EQ(rows(QStringLiteral("SELECT Category FROM GroupIDs WHERE GroupID = :g"), {{QStringLiteral(":g"), baker}}),
              QStringList{QString()});
    EXPECT_EQ(rows(QStringLiteral("SELECT \"Type\", GuestOf, GTitle, GFName, GLName, GSuffix, GCName FROM GuestNames "
                                  "WHERE GroupID = :g ORDER BY GuestID"),
                   {{QStringLiteral(":g"), baker}}),
              (QStringList{"0|0|Mr.||Baker||", "1|-1||Guest Of Mr.|Baker||Guest"}));
    EXPECT_EQ(control<QLineEdit>(*window, "txtGName(1)")->text(), QStringLiteral("Baker"));
    EXPECT_EQ(control<QTabWidget>(*window, "tabGuestInfo")->currentIndex(), 0);
    EXPECT_TRUE(window->formalNamesChanged());
    EXPECT_TRUE(window->casualNamesChanged());
    EXPECT_TRUE(host.tools["btnDelete"]);

    // Leaving the new family composes its label.
    EXPECT_TRUE(column(baker, "Label").toString().isEmpty());
    selectFamily(*window, carter);
    EXPECT_FALSE(column(baker, "Label").toString().isEmpty());
    EXPECT_FALSE(window->formalNamesChanged());
}

// The dialog is filled but left open, so add() cancels it. No GroupIDs row other than Adams's may
// exist afterwards, Adams stays shown and its title change is no longer pending.
TEST_F(FamilyEditWindow, CancellingAddsNothingAndKeepsTheFamilyShown)
{
    const qint64 adams = addFamily("", {"Ms.", "Ann", "Adams"});
    auto window = open();
    typeAndLeave(*window, "cboTitle(0)", QStringLiteral("Dr."));
    ASSERT_TRUE(window->formalNamesChanged());

    add(*window, [](frmAddGuest& dialog) { typeInto(dialog, "cboGLName", QStringLiteral("Baker")); });

    EXPECT_EQ(listEntries(*window), QStringList{"Adams, Ann"});
    EXPECT_EQ(window->shownFamily(), adams);
    // The <> comparison counts every family except Adams.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM GroupIDs WHERE GroupID <> :g"), adams), 0);
    // The family shown was finished before the dialog opened.
    EXPECT_FALSE(column(adams, "Label").toString().isEmpty());
    EXPECT_FALSE(window->formalNamesChanged());
}

// The filter names a category no family has, so the list starts empty. The dialog's category box
// is disabled, the new family gets the filter's category, and the window's boxes come back enabled
// except the category box and the second role.
TEST_F(FamilyEditWindow, AddingIntoAnEmptyListEnablesTheBoxesAsLoadingDoes)
{
    addFamily("", {"Ms.", "Ann", "Adams"});
    auto window = open();
    chooseFilter(*window, "Mutual Friend");
    ASSERT_EQ(listEntries(*window), QStringList{});

    add(*window, [](frmAddGuest& dialog) {
        EXPECT_FALSE(dialog.findChild<QComboBox*>(QStringLiteral("cboCategory"))->isEnabled());
        typeInto(dialog, "txtGFName", QStringLiteral("Dan"));
        typeInto(dialog, "cboGLName", QStringLiteral("Lee"));
        ok(dialog);
    });

    EXPECT_EQ(listEntries(*window), QStringList{"Lee, Dan"});
    EXPECT_EQ(column(window->shownFamily(), "Category").toString(), QStringLiteral("Mutual Friend"));
    for (const char* name : {"lstPGuests", "cboTitle(0)", "txtGName(0)", "txtGName(1)", "txtGName(2)", "cboSuffix(0)",
                             "cboRole(0)", "szrSignificantOther", "cboTitle(1)", "txtAGName(0)", "txtAGName(1)",
                             "txtAGName(2)", "szrPhoneNumbers", "fraTabGInfo(0)", "tabGuestInfo", "txtGAddress(0)"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(control<QWidget>(*window, name)->isEnabled());
    }
    EXPECT_FALSE(control<QComboBox>(*window, "cboCategory")->isEnabled()) << "the list is filtered by category";
    EXPECT_FALSE(control<QComboBox>(*window, "cboRole(1)")->isEnabled()) << "a placeholder has no role";
    EXPECT_EQ(control<QLineEdit>(*window, "txtGName(2)")->text(), QStringLiteral("Dan"));
    EXPECT_TRUE(host.tools["btnDelete"]);

    // The new family's boxes write their fields.
    QApplication::setActiveWindow(window.get());
    typeAndLeave(*window, "txtAGName(0)", QStringLiteral("Eve"));
    // The new family's second person stores the name typed into txtAGName(0).
    EXPECT_EQ(personRow(personOf(window->shownFamily(), 1)), QStringLiteral("|Eve|Lee||Eve|0"));
}

// Baker has a partner, a child, a role and an invitation, and Adams has a role and an invitation
// that must survive. The unsaved " Bobby" appears trimmed in the question. Afterwards every row of
// Baker's is gone, and Adams, the entry before, is selected and shown.
TEST_F(FamilyEditWindow, DeletingAsksThenRemovesEveryRowOfTheFamily)
{
    const qint64 adams = addFamily("", {"Ms.", "Ann", "Adams"});
    const qint64 baker = addFamily("", {"Mr.", "Bob", "Baker"}, Person{"Mrs.", "Bea", "Baker"});
    addFamily("", {"Mr.", "Cy", "Carter"});
    addPerson(baker, 2, {"", "Tim", "Baker"});
    giveRole(personOf(baker, 0), QStringLiteral("Usher"));
    giveRole(personOf(adams, 0), QStringLiteral("Usher"));
    invite(baker);
    invite(adams);
    auto window = open();
    selectFamily(*window, baker);
    control<QLineEdit>(*window, "txtGName(0)")->setText(QStringLiteral(" Bobby")); // shown, not saved

    // Queues Yes as the answer to the confirmation.
    dialogs.answers = {platform::MsgAnswer::Yes};
    window->Delete();

    ASSERT_EQ(dialogs.messages.size(), 1u);
    const platform::MessageRequest& asked = dialogs.messages.front();
    EXPECT_EQ(asked.text, QStringLiteral("Are you sure that you want to remove Bobby Baker from the list of Family and "
                                         "Friends?  All information about Bobby Baker will be removed including any "
                                         "significant other or children."));
    EXPECT_EQ(asked.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(asked.icon, platform::MsgIcon::Question);
    EXPECT_EQ(asked.title, edition::productName());

    EXPECT_EQ(rowsOfFamily(baker), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Roles WHERE GuestID = (SELECT GuestID FROM GuestNames "
                                   "WHERE GroupID = :g)"), adams), 1) << "another family's role stays";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE GroupID = :g"), adams), 1);
    EXPECT_EQ(listEntries(*window), (QStringList{"Adams, Ann", "Carter, Cy"}));
    EXPECT_EQ(selectedEntry(*window), QStringLiteral("Adams, Ann"));
    EXPECT_EQ(window->shownFamily(), adams);
    EXPECT_EQ(control<QLineEdit>(*window, "txtGName(0)")->text(), QStringLiteral("Ann"));
}

// The cases run in order on the same list. Deleting Carter (row 2) selects Baker, the entry before
// it. Deleting Adams (row 0) has no entry before it, so Baker, now first, is selected. Deleting
// Davis (row 1) selects Baker again. The shown family must match the current entry's Qt::UserRole
// data each time.
TEST_F(FamilyEditWindow, DeletingSelectsTheEntryBeforeOrTheNewFirst)
{
    for (const char* last : {"Adams", "Baker", "Carter", "Davis"})
        addFamily("", {"Mr.", "Al", QLatin1String(last)});
    auto window = open();
    const struct {
        int row;
        QString selectedAfter;
    } cases[] = {{2, "Baker, Al"}, {0, "Baker, Al"}, {1, "Baker, Al"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        setCurrentListRow(*window, c.row);
        dialogs.answers = {platform::MsgAnswer::Yes};
        window->Delete();
        EXPECT_EQ(selectedEntry(*window), c.selectedAfter);
        EXPECT_EQ(control<QLineEdit>(*window, "txtGName(1)")->text(), QStringLiteral("Baker"));
        EXPECT_EQ(window->shownFamily(), familyList(*window)->currentIndex().data(Qt::UserRole).toLongLong());
    }
    EXPECT_EQ(listEntries(*window), QStringList{"Baker, Al"});
}

// Answering No writes nothing; the title change stays pending, and the family keeps its main row
// and its placeholder row.
TEST_F(FamilyEditWindow, NoKeepsTheFamilyAndItsPendingNames)
{
    const qint64 adams = addFamily("", {"Ms.", "Ann", "Adams"});
    addFamily("", {"Mr.", "Bob", "Baker"});
    auto window = open();
    typeAndLeave(*window, "cboTitle(0)", QStringLiteral("Dr."));
    ASSERT_TRUE(window->formalNamesChanged());

    dialogs.answers = {platform::MsgAnswer::No};
    window->Delete();

    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(listEntries(*window), (QStringList{"Adams, Ann", "Baker, Bob"}));
    EXPECT_EQ(window->shownFamily(), adams);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM GuestNames WHERE GroupID = :g"), adams), 2);
    EXPECT_TRUE(window->formalNamesChanged());
    EXPECT_TRUE(window->casualNamesChanged());
}

// The question's default button is No: Enter (the seam's unscripted answer) keeps the family.
TEST_F(FamilyEditWindow, EnterOnTheDeleteQuestionKeepsTheFamily)
{
    const qint64 adams = addFamily("", {"Ms.", "Ann", "Adams"});
    auto window = open();
    const qint64 before = rowsOfFamily(adams);
    // No answer is queued, so the seam answers with the question's default button.
    window->Delete();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].defaultButton, platform::NoButton);
    EXPECT_EQ(platform::defaultAnswer(dialogs.messages[0].buttons, dialogs.messages[0].defaultButton),
              platform::MsgAnswer::No);
    EXPECT_EQ(rowsOfFamily(adams), before);
    EXPECT_EQ(listEntries(*window), QStringList{"Adams, Ann"});
}

// The trigger aborts any delete from GroupIDs. A second message then reports the database error,
// which contains "locked", with no icon. The list, the selection, the shown family and Adams's two
// GuestNames rows stay as they were.
TEST_F(FamilyEditWindow, AFailedDeleteKeepsTheEntryAndEveryRow)
{
    const qint64 adams = addFamily("", {"Ms.", "Ann", "Adams"});
    addFamily("", {"Mr.", "Bob", "Baker"});
    auto window = open();
    exec("CREATE TRIGGER refuseDelete BEFORE DELETE ON GroupIDs BEGIN SELECT RAISE(ABORT, 'locked'); END");

    dialogs.answers = {platform::MsgAnswer::Yes};
    window->Delete();

    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages.back().text.contains(QStringLiteral("locked"))) << qPrintable(dialogs.lastText());
    EXPECT_EQ(dialogs.messages.back().icon, platform::MsgIcon::None);
    EXPECT_EQ(listEntries(*window), (QStringList{"Adams, Ann", "Baker, Bob"}));
    EXPECT_EQ(selectedEntry(*window), QStringLiteral("Adams, Ann"));
    EXPECT_EQ(window->shownFamily(), adams);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM GuestNames WHERE GroupID = :g"), adams), 2);
}

TEST_F(FamilyEditWindow, DeletingTheOnlyFamilyLeavesTheEmptyStateAndAddingEndsIt)
{
    const qint64 adams = addFamily("", {"Ms.", "Ann", "Adams"}, Person{"Mr.", "Al", "Adams"});
    // Gives the family an e-mail address and notes, so the E-mail tool is on and the clearing of
    // both boxes can be seen.
    db->exec(QStringLiteral("UPDATE GroupIDs SET \"E-Mail\" = 'ann@example.com', Notes = 'likes tea'"));
    auto window = open();
    ASSERT_TRUE(host.tools["btnEMail"]);

    dialogs.answers = {platform::MsgAnswer::Yes};
    window->Delete();

    EXPECT_EQ(rowsOfFamily(adams), 0);
    EXPECT_EQ(listEntries(*window), QStringList{});
    EXPECT_EQ(window->shownFamily(), 0);
    for (const char* name : {"txtGName(0)", "txtGName(1)", "txtGName(2)", "txtEMail", "txtAGName(0)", "txtAGName(1)"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(control<QLineEdit>(*window, name)->text().isEmpty());
    }
    EXPECT_TRUE(control<QPlainTextEdit>(*window, "txtGNotes")->toPlainText().isEmpty());
    EXPECT_TRUE(control<QPlainTextEdit>(*window, "txtGAddress(0)")->toPlainText().isEmpty());
    for (const char* name : {"lstPGuests", "txtGName(0)", "txtGName(1)", "szrSignificantOther", "szrPhoneNumbers",
                             "tabGuestInfo"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(control<QWidget>(*window, name)->isEnabled());
    }
    EXPECT_FALSE(host.tools["btnDelete"]);
    EXPECT_FALSE(host.tools["btnEMail"]);
    EXPECT_FALSE(window->formalNamesChanged());

    // With no filter set, a first name alone is enough to add a family, and it brings back the
    // tabs, the partner boxes and the category box.
    add(*window, [](frmAddGuest& dialog) {
        typeInto(dialog, "txtGFName", QStringLiteral("Zoe"));
        ok(dialog);
    });
    EXPECT_EQ(listEntries(*window), QStringList{"Zoe"});
    EXPECT_TRUE(control<QWidget>(*window, "tabGuestInfo")->isEnabled());
    EXPECT_TRUE(control<QWidget>(*window, "txtAGName(1)")->isEnabled());
    EXPECT_TRUE(control<QComboBox>(*window, "cboCategory")->isEnabled()) << "the list shows every category";
    EXPECT_TRUE(host.tools["btnDelete"]);
}

// In number mode, leaving the spin box writes Child 1 and Child 2 with the family's last name and
// sets both name flags. In names mode the grid shows the same two, ChildFlag becomes 1, and
// cmdChild(0) adds a row with the last name and age shown. Another family brings back number mode
// with 0 and an empty grid, and returning to the first restores names mode and its three rows.
TEST_F(FamilyEditWindow, BothChildrenModesWorkInTheWindow)
{
    const qint64 adams = addFamily("", {"Ms.", "Ann", "Adams"});
    const qint64 baker = addFamily("", {"Mr.", "Bob", "Baker"});
    auto window = open();
    selectFamily(*window, adams);
    control<QTabWidget>(*window, "tabGuestInfo")->setCurrentIndex(1);
    auto* number = control<QSpinBox>(*window, "lngNumChildren");
    ASSERT_TRUE(control<QRadioButton>(*window, "optChildren(0)")->isChecked());

    // Number mode: the count written when the box is left; the family's names marked for recomposition.
    editAndLeave(*window, *number, [&] { number->setValue(2); });
    EXPECT_EQ(rows(QStringLiteral("SELECT GFName, GLName FROM GuestNames WHERE GroupID = :g AND \"Type\" = 2 "
                                  "ORDER BY GuestID"),
                   {{QStringLiteral(":g"), adams}}),
              (QStringList{"Child 1|Adams", "Child 2|Adams"}));
    EXPECT_TRUE(window->formalNamesChanged());
    EXPECT_TRUE(window->casualNamesChanged());

    // Names mode: the same children in the grid, and a new child takes the last name as shown.
    control<QRadioButton>(*window, "optChildren(1)")->click();
    settle();
    auto* grid = control<QTableWidget>(*window, "vsfChildren");
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(column(adams, "ChildFlag").toInt(), 1);
    control<QPushButton>(*window, "cmdChild(0)")->click();
    settle();
    ASSERT_EQ(grid->rowCount(), 3);
    // childGridColumn maps a ChildColumn to its grid column index, so the test needs no fixed
    // positions.
    const int age = guests::childGridColumn(guests::ChildColumn::Age);
    const int last = guests::childGridColumn(guests::ChildColumn::LastName);
    EXPECT_EQ(grid->item(2, last)->text(), QStringLiteral("Adams"));
    const QString shownAge = grid->item(2, age)->text();
    // IS NOT treats NULL as a value, so the new child is still selected if its first name is NULL.
    EXPECT_EQ(rows(QStringLiteral("SELECT Age FROM GuestNames WHERE GroupID = :g AND \"Type\" = 2 AND GFName IS NOT "
                                  "'Child 1' AND GFName IS NOT 'Child 2'"),
                   {{QStringLiteral(":g"), adams}}),
              QStringList{shownAge});

    // Leaving composes the label with the children; another family shows its own (none).
    selectFamily(*window, baker);
    EXPECT_FALSE(column(adams, "Label").toString().isEmpty());
    EXPECT_TRUE(control<QRadioButton>(*window, "optChildren(0)")->isChecked());
    EXPECT_EQ(number->value(), 0);
    EXPECT_EQ(grid->rowCount(), 0);
    selectFamily(*window, adams);
    EXPECT_TRUE(control<QRadioButton>(*window, "optChildren(1)")->isChecked());
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(2, age)->text(), shownAge) << "shown again as stored";
}

} // namespace
