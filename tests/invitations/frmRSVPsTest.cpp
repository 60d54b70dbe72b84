/*
 * Tests the RSVP window by driving its widgets as a user would and checking both what they show
 * and what the database stores, for an event whose Reception invites two families and whose Shower
 * invites nobody. The fixture builds the window in open(), which reads the database in Load, so
 * each test sets up its rows before calling it. Helpers find controls by object name, find
 * families by the list's UserRole data and guests by the grid's ID column, and read stored values
 * back with SQL. The menu-tool tests queue a zero-delay timer before calling MenuSelections, so
 * the lambda runs inside the modal editor's event loop and can press its OK button.
 */
#include "events/frmMenu.h"
#include "invitations/InvitationsFixture.h"
#include "invitations/frmRSVPs.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "support/ActiveWindow.h"
#include "support/RecordingHost.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace invitationstest;

namespace {

// Grid columns the tests rely on: column 1 holds the guest ID as text (see rowOfGuest), column 2
// the name, 3 the attendance check, and 4 the meal, which stays hidden unless the party requires a
// menu selection.
constexpr int AttendingColumn = 3;
constexpr int MenuColumn = 4;

// The Reception with its two families; the Shower has nobody invited.
class RsvpWindowTest : public AnsweredAndOpenFamily {
protected:
    // A default member initializer runs after the base fixture is built, so eventId is already set
    // here; the party is only reached through its name in the party combo.
    qint64 shower = addParty(eventId, QStringLiteral("Shower"));

    // The constructor presets the current party to Reception, and the first test expects the party
    // combo to open on it; switching parties in the window updates this field, as the Shower test
    // checks.
    RecordingHost host;
    // Collects the messages the window raises, so a test can read them instead of a dialog
    // blocking it.
    platform::ScriptedDialogs dialogs;
    // Replaced on each open(), which destroys any earlier window; the last test depends on the
    // difference between destroying it and closing it first.
    std::unique_ptr<frmRSVPs> window;

    RsvpWindowTest()
    {
        host.currentParty = QStringLiteral("Reception");
    }

    // The event ID and time format are set before Load, which reads the party's data, and
    // showActive then shows and activates the window so that focus, clicks and key events reach
    // its widgets.
    void open()
    {
        window = std::make_unique<frmRSVPs>();
        window->setEventID(static_cast<qint32>(eventId));
        window->setTimeFormat(QStringLiteral("h:nn AP"));
        window->Load();
        testsupport::showActive(*window);
    }
    template <typename T>
    T* control(const QString& name)
    {
        return testsupport::control<T>(*window, name);
    }
    QListWidget* list() { return control<QListWidget>(QStringLiteral("lstInvitees")); }
    QTableWidget* grid() { return control<QTableWidget>(QStringLiteral("vsfRSVPDetail")); }
    QCheckBox* received() { return control<QCheckBox>(QStringLiteral("chkRSVP")); }
    // The seven summary counts, in label order and as text, so one comparison checks them all.
    QStringList values()
    {
        QStringList shown;
        for (int i = 0; i < 7; ++i)
            shown << control<QLabel>(QStringLiteral("lblValue(%1)").arg(i))->text();
        return shown;
    }
    QStringList listed()
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text();
        return texts;
    }
    // Setting the current row fires the same selection change a click would, so the window loads
    // that family's answer and grid; a family that isn't listed fails the test without stopping
    // it.
    void selectFamily(qint64 partyGroupId)
    {
        for (int i = 0; i < list()->count(); ++i)
            if (list()->item(i)->data(Qt::UserRole).toLongLong() == partyGroupId) {
                list()->setCurrentRow(i);
                return;
            }
        ADD_FAILURE() << "family " << partyGroupId << " is not listed";
    }
    // Matches the guest ID held as text in column 1; returns -1 after recording a failure when no
    // row matches.
    int rowOfGuest(qint64 guestId)
    {
        for (int r = 0; r < grid()->rowCount(); ++r)
            if (grid()->item(r, 1)->text().toLongLong() == guestId)
                return r;
        ADD_FAILURE() << "guest " << guestId << " is not in the grid";
        return -1;
    }
    // Opens the meal cell's editor of the guest's row as a click on the cell does.
    QComboBox* openMealEditor(qint64 guestId)
    {
        // Focus and the current cell are set first, so the editor opens as it does under a click;
        // the cast gives null when the cell's editor is not a combo box.
        const int row = rowOfGuest(guestId);
        grid()->setFocus();
        grid()->setCurrentCell(row, MenuColumn);
        grid()->editItem(grid()->item(row, MenuColumn));
        return qobject_cast<QComboBox*>(grid::openEditor(*grid()));
    }
    void clickCell(int row, int column)
    {
        // Clicks the cell's centre on the viewport, so the window's own click handling toggles the
        // value rather than the test writing it into the item.
        const QRect cell = grid()->visualRect(grid()->model()->index(row, column));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The Reception asks for a meal: the empty entry and "Undecided", both defaults, then `dishes`.
    void askForMeals(const QStringList& dishes)
    {
        // -1 stands for true, as with RSVPd and Attending elsewhere in these tests; the two
        // default rows go in before any dish, yet the editor still lists a dish such as Fish ahead
        // of Undecided.
        run(QStringLiteral("UPDATE Parties SET MenuSelectionRequired = -1 WHERE PartyID = :p"), {{QStringLiteral(":p"), party}});
        run(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem, DefaultSelection) VALUES (:p, '', -1), (:p, 'Undecided', -1)"),
            {{QStringLiteral(":p"), party}});
        for (const QString& dish : dishes)
            run(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem, DefaultSelection) VALUES (:p, :m, 0)"),
                {{QStringLiteral(":p"), party}, {QStringLiteral(":m"), dish}});
    }
    qint64 stored(const QString& sql, qint64 id) { return number(sql, {{QStringLiteral(":id"), id}}); }
    qint64 rsvpd(qint64 partyGroupId)
    {
        return stored(QStringLiteral("SELECT RSVPd FROM PartyDetails WHERE PartyGroupID = :id"), partyGroupId);
    }
    // Reads the guest's Attending value for the Reception only, not for any other party.
    qint64 attending(qint64 guestId)
    {
        return number(QStringLiteral("SELECT Attending FROM Invitees WHERE PartyID = :p AND GuestID = :g"),
                      {{QStringLiteral(":p"), party}, {QStringLiteral(":g"), guestId}});
    }
};

// Ticking a member of a family without an answer records the family's answer first, so that the
// Invitee Summary still adds up.
TEST_F(RsvpWindowTest, TickingAMemberOfAnUnansweredFamilyRecordsItsAnswer)
{
    open();
    EXPECT_EQ(control<QComboBox>(QStringLiteral("cboParties"))->currentText(), QStringLiteral("Reception"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblSummary(0)"))->text(), QStringLiteral("All"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblSummary(1)"))->text(), QStringLiteral("All"));
    // The starting counts with Able answered and Baker not; the next check compares against them
    // after one tick.
    EXPECT_EQ(values(), (QStringList{"2", "1", "1", "5", "2", "1", "2"}));
    EXPECT_EQ(listed(), (QStringList{"Able, Al and Ada", "Baker, Bo and Bea"}));
    EXPECT_TRUE(received()->isChecked());
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_TRUE(grid()->isColumnHidden(MenuColumn));

    selectFamily(bGroup);
    EXPECT_FALSE(received()->isChecked());
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblInvitees"))->text(), QStringLiteral("Bo and Bea Baker"));
    // Baker is unanswered and both members are unticked at this point, so this tick is the
    // family's first answer.
    clickCell(rowOfGuest(b1), AttendingColumn);

    // The family's RSVPd is stored as -1 together with the ticked member; Bea, left unticked, is
    // stored as not attending (0).
    EXPECT_EQ(rsvpd(bGroup), -1);
    EXPECT_EQ(attending(b1), -1);
    EXPECT_EQ(attending(b2), 0);
    EXPECT_TRUE(received()->isChecked());
    EXPECT_TRUE(grid::isChecked(*grid(), rowOfGuest(b1), AttendingColumn));
    // Against 2,1,1,5,2,1,2 the second count rises by one and the third falls by one as Baker
    // moves from unanswered to answered, and the last three become 3, 2 and 0.
    EXPECT_EQ(values(), (QStringList{"2", "2", "0", "5", "3", "2", "0"}));
    EXPECT_TRUE(dialogs.messages.empty());
    // The window asks for the small banner, which the main edition collapses for the list.
    QCoreApplication::processEvents();
    ASSERT_FALSE(host.banners.empty());
    EXPECT_EQ(host.banners.front(), 0);
}

TEST_F(RsvpWindowTest, ARefusedAttendanceShowsTheReasonAndWhatIsStored)
{
    // The trigger aborts every update of Attending, so the window's write fails with the
    // database's own message.
    run(QStringLiteral("CREATE TRIGGER refuseAttendance BEFORE UPDATE OF Attending ON Invitees "
                       "BEGIN SELECT RAISE(ABORT, 'attendance is closed'); END"));
    open();
    selectFamily(bGroup);
    clickCell(rowOfGuest(b1), AttendingColumn);

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("attendance is closed")))
        << dialogs.messages[0].text.toStdString();
    // Neither the tick, the received box nor the family's RSVPd is kept once the attendance write
    // fails, and the counts stay at their starting values.
    EXPECT_FALSE(grid::isChecked(*grid(), rowOfGuest(b1), AttendingColumn));
    EXPECT_FALSE(received()->isChecked());
    EXPECT_EQ(rsvpd(bGroup), 0) << "the answer goes with the refused attendance";
    EXPECT_EQ(values(), (QStringList{"2", "1", "1", "5", "2", "1", "2"}));
}

TEST_F(RsvpWindowTest, ClearingTheAnswerMarksEveryMemberNotAttending)
{
    open();
    ASSERT_EQ(list()->currentItem()->data(Qt::UserRole).toLongLong(), aGroup);
    // The click lands 6 pixels in from the left edge, on the check indicator, at mid-height.
    QTest::mouseClick(received(), Qt::LeftButton, {}, QPoint(6, received()->height() / 2));

    EXPECT_EQ(rsvpd(aGroup), 0);
    EXPECT_EQ(attending(a1), 0);
    EXPECT_EQ(attending(a2), 0);
    EXPECT_FALSE(grid::isChecked(*grid(), rowOfGuest(a1), AttendingColumn));
    // With Able cleared, no family is answered: the second count is 0, the third 2, and the last
    // three become 0, 0 and 5.
    EXPECT_EQ(values(), (QStringList{"2", "0", "2", "5", "0", "0", "5"}));

    // Ticking it again brings nobody back.
    QTest::mouseClick(received(), Qt::LeftButton, {}, QPoint(6, received()->height() / 2));
    // Ticking it again records the answer but leaves both members at 0, so the second count
    // returns to 1 and the sixth rises to 3 while the fifth stays 0.
    EXPECT_EQ(rsvpd(aGroup), -1);
    EXPECT_EQ(attending(a1), 0);
    EXPECT_EQ(values(), (QStringList{"2", "1", "1", "5", "0", "3", "2"}));
}

TEST_F(RsvpWindowTest, FamiliesAreListedByNameAndAltKeysStopAtTheEnds)
{
    // Each call adds a family of one John Smith with the given suffix and invites it, returning
    // the family's ID.
    const auto family = [&](const QString& suffix) {
        const qint64 g = addFamily();
        const qint64 person = addPerson(g, 0, QStringLiteral("John"), QStringLiteral("Smith"));
        run(QStringLiteral("UPDATE GuestNames SET GSuffix = :s WHERE GuestID = :g"),
            {{QStringLiteral(":s"), suffix}, {QStringLiteral(":g"), person}});
        return invite(g, {person});
    };
    // By last name, then first name, then suffix: the suffix only parts two John Smiths.
    const qint64 junior = family(QStringLiteral("Jr."));
    const qint64 first = family(QString());
    const qint64 second = family(QString());
    open();
    EXPECT_EQ(listed(), (QStringList{"Able, Al and Ada", "Baker, Bo and Bea", "Smith, John", "Smith, John", "Smith Jr., John"}));
    // The two Smiths without a suffix tie on every sort key; the one created first is listed
    // first.
    EXPECT_EQ(list()->item(2)->data(Qt::UserRole).toLongLong(), first);
    EXPECT_EQ(list()->item(3)->data(Qt::UserRole).toLongLong(), second);

    ASSERT_EQ(list()->currentRow(), 0);
    // The Alt key chords go to the grid; at the first row Alt+Up leaves the selection where it is.
    QTest::keyClick(grid(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(list()->currentRow(), 0);
    QTest::keyClick(grid(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(list()->currentRow(), 1);
    EXPECT_EQ(window->selectedFamily(), bGroup);
    // Row 4 is the last of the five families, so Alt+Down there must not move.
    list()->setCurrentRow(4);
    QTest::keyClick(grid(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(list()->currentRow(), 4);
    EXPECT_EQ(window->selectedFamily(), junior);
}

TEST_F(RsvpWindowTest, AMealIsPickedByItsEntryAndTheMenuToolRereadsTheChoices)
{
    askForMeals({QStringLiteral("Fish")});
    const qint64 undecided = number(QStringLiteral("SELECT MenuID FROM Menu WHERE MenuItem = 'Undecided'"));
    open();
    ASSERT_FALSE(grid()->isColumnHidden(MenuColumn));
    // Nobody has chosen a meal yet, so Al's meal cell shows the empty entry.
    EXPECT_EQ(grid()->item(rowOfGuest(a1), MenuColumn)->text(), QString());

    const int row = rowOfGuest(a2);
    grid()->setCurrentCell(row, MenuColumn);
    grid()->editItem(grid()->item(row, MenuColumn));
    auto* combo = qobject_cast<QComboBox*>(grid::openEditor(*grid()));
    ASSERT_NE(combo, nullptr);
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    EXPECT_EQ(entries, (QStringList{"", "Fish", "Undecided"}));
    // The combo can't be typed into, so only a listed entry can be stored.
    EXPECT_FALSE(combo->isEditable());
    combo->setCurrentIndex(combo->findText(QStringLiteral("Undecided")));
    ASSERT_TRUE(grid::finishEdit(*grid()));

    // The stored MenuID is the Undecided row's ID, not its text, which is why the ID was read
    // before open().
    EXPECT_EQ(number(QStringLiteral("SELECT MenuID FROM Invitees WHERE GuestID = :g AND PartyID = :p"),
                     {{QStringLiteral(":g"), a2}, {QStringLiteral(":p"), party}}),
              undecided);
    EXPECT_EQ(grid()->item(row, MenuColumn)->text(), QStringLiteral("Undecided"));
    EXPECT_EQ(values()[4], QStringLiteral("2")) << "a meal moves no count";

    // The editor drops the requirement: the next family shows no meal column.
    bool seen = false;
    // Queued before MenuSelections opens the modal editor; the zero-delay timer runs inside that
    // dialog's event loop, where the editor is the active modal widget.
    QTimer::singleShot(0, [&seen] {
        auto* editor = qobject_cast<frmMenu*>(QApplication::activeModalWidget());
        seen = editor != nullptr;
        if (!editor)
            return;
        editor->findChild<QCheckBox*>(QStringLiteral("chkSelectionRequired"))->setChecked(false);
        editor->findChild<QPushButton*>(QStringLiteral("cmdButtons2"))->click(); // OK
    });
    window->MenuSelections();
    EXPECT_TRUE(seen);
    selectFamily(bGroup);
    // Unticking the requirement in the editor hides the meal column for the next family chosen.
    EXPECT_TRUE(grid()->isColumnHidden(MenuColumn));
}

// The family on screen shows the meal column as soon as the menu editor asks guests to choose, with
// the editor's choices in its cells' list, and drops it as soon as the editor stops asking; it used
// to wait for another family to be chosen.
TEST_F(RsvpWindowTest, TheMenuToolShowsOrDropsTheMealColumnAtOnce)
{
    // One case turns the requirement on through the editor and the other turns it off; each starts
    // from the opposite setting.
    const struct {
        const char* name;
        bool requiredBefore;
    } cases[] = {{"ticked", false}, {"unticked", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every pass clears the menu and the requirement first, since the database is shared by
        // both passes.
        run(QStringLiteral("DELETE FROM Menu WHERE PartyID = :p"), {{QStringLiteral(":p"), party}});
        run(QStringLiteral("UPDATE Parties SET MenuSelectionRequired = 0 WHERE PartyID = :p"), {{QStringLiteral(":p"), party}});
        if (c.requiredBefore)
            askForMeals({QStringLiteral("Fish")});
        else
            run(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem, DefaultSelection) VALUES (:p, 'Fish', 0)"),
                {{QStringLiteral(":p"), party}});
        // A fresh window per pass, so the column state checked next comes from this pass's rows.
        open();
        selectFamily(bGroup);
        ASSERT_EQ(grid()->isColumnHidden(MenuColumn), !c.requiredBefore);
        bool seen = false;
        QTimer::singleShot(0, [&seen, &c] {
            auto* editor = qobject_cast<frmMenu*>(QApplication::activeModalWidget());
            seen = editor != nullptr;
            if (!editor)
                return;
            editor->findChild<QCheckBox*>(QStringLiteral("chkSelectionRequired"))->setChecked(!c.requiredBefore);
            editor->findChild<QPushButton*>(QStringLiteral("cmdButtons2"))->click(); // OK
        });
        window->MenuSelections();
        ASSERT_TRUE(seen);
        EXPECT_EQ(window->selectedFamily(), bGroup);
        // The column flips while Baker stays selected, without choosing another family.
        EXPECT_EQ(grid()->isColumnHidden(MenuColumn), c.requiredBefore);
        if (c.requiredBefore)
            continue;
        QComboBox* meals = openMealEditor(b1);
        ASSERT_NE(meals, nullptr);
        QStringList entries;
        for (int i = 0; i < meals->count(); ++i)
            entries << meals->itemText(i);
        // Only Fish was stored before this pass, yet the empty entry and Undecided appear
        // alongside it once the editor asked for choices.
        EXPECT_EQ(entries, (QStringList{"", "Fish", "Undecided"}));
        // The editor is closed without storing anything, so the next pass starts with no open
        // editor.
        grid::discardEdit(*grid());
    }
}

// Alt+Down on the meal cell opens its list, on the cell and in its open editor, and the family
// stays (it used to move to the next family); elsewhere in the window it still moves on.
TEST_F(RsvpWindowTest, AltDownOnTheMealCellOpensItsListAndKeepsTheFamily)
{
    askForMeals({QStringLiteral("Fish")});
    open();
    ASSERT_EQ(list()->currentRow(), 0);
    // Both cases edit Ada's meal cell while Able stays the selected family.
    const int row = rowOfGuest(a2);
    const struct {
        const char* where;
        bool editing;
        const char* meal;
    } cases[] = {{"on the cell", false, "Fish"}, {"in the open editor", true, "Undecided"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        grid()->setFocus();
        grid()->setCurrentCell(row, MenuColumn);
        if (c.editing)
            grid()->editItem(grid()->item(row, MenuColumn));
        // Alt+Down goes to the grid itself when no editor is open and to the open editor
        // otherwise.
        QWidget* focused = c.editing ? grid::openEditor(*grid()) : grid();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(list()->currentRow(), 0) << "the family was left";
        auto* combo = qobject_cast<QComboBox*>(grid::openEditor(*grid()));
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(combo->view()->isVisible()) << "the list is not open";
        // The user picks the meal from the open list with the keys.
        const QString meal = QString::fromLatin1(c.meal);
        // Sets the popup's current entry and presses Return on its view, as picking with the keys
        // does.
        combo->view()->setCurrentIndex(combo->model()->index(combo->findText(meal), 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
        // The meal counts as stored only once the edit is finished; the stored MenuID must match
        // the picked entry's row in Menu.
        ASSERT_TRUE(grid::finishEdit(*grid()));
        EXPECT_EQ(grid()->item(row, MenuColumn)->text(), meal);
        EXPECT_EQ(number(QStringLiteral("SELECT MenuID FROM Invitees WHERE GuestID = :g AND PartyID = :p"),
                         {{QStringLiteral(":g"), a2}, {QStringLiteral(":p"), party}}),
                  number(QStringLiteral("SELECT MenuID FROM Menu WHERE MenuItem = :m"), {{QStringLiteral(":m"), meal}}));
    }
    grid()->setFocus();
    // Column 2 is the name cell, where Alt+Down keeps its family-moving behaviour.
    grid()->setCurrentCell(row, 2);
    QTest::keyClick(grid(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(list()->currentRow(), 1) << "on the name cell Alt+Down moves to the next family";
}

// The meal cell's editor shows its drop-down arrow on screen, beside the whole meal, for a guest of
// a long name in the room the main window leaves at 1024x768 (the arrow was past the right edge).
TEST_F(RsvpWindowTest, TheMealEditorsArrowIsOnScreenBesideALongName)
{
    const QString meal = QString::fromUtf8("Filet Mignon with B\u00e9arnaise");
    askForMeals({meal});
    run(QStringLiteral("UPDATE GuestNames SET GFName = 'Maximiliana-Josefina', GLName = 'de la Torre' WHERE GuestID = :g"),
        {{QStringLiteral(":g"), a2}});
    open();
    // Beside the main window's page bar and below its bars at 1024x768.
    window->resize(830, 640);
    QApplication::processEvents();
    auto* combo = openMealEditor(a2);
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText(meal));
    QApplication::processEvents();
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // The arrow's rectangle from the style is relative to the combo, so it is mapped into viewport
    // coordinates before checking that it lies within the visible area.
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
    const QRect onScreen(combo->mapTo(grid()->viewport(), arrow.topLeft()), arrow.size());
    EXPECT_TRUE(grid()->viewport()->rect().contains(onScreen))
        << "arrow at " << onScreen.x() << ".." << onScreen.right() << ", grid shows 0.." << grid()->viewport()->width();
    const QRect text = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    // The edit field beside the arrow must be at least as wide as the meal's text in the combo's
    // font.
    EXPECT_GE(text.width(), combo->fontMetrics().horizontalAdvance(meal)) << "the meal is cut beside the arrow";
    EXPECT_GE(grid()->columnViewportPosition(2), 0) << "the name scrolled away";
    // The name column must still start inside the viewport, and the header's total width must fit
    // the viewport, so the grid needs no sideways scrolling.
    EXPECT_LE(grid()->horizontalHeader()->length(), grid()->viewport()->width()) << "the grid needs scrolling sideways";
    grid::discardEdit(*grid());
}

TEST_F(RsvpWindowTest, AFamilyWithoutCategoryIsListedAndCountedAlike)
{
    const qint64 c = addFamily(QString());
    // The family's Category is set to NULL, not to an empty string.
    run(QStringLiteral("UPDATE GroupIDs SET Category = NULL WHERE GroupID = :g"), {{QStringLiteral(":g"), c}});
    const qint64 c1 = addPerson(c, 0, QStringLiteral("Cy"), QStringLiteral("Cole"));
    invite(c, {c1});
    open();
    auto* categories = control<QComboBox>(QStringLiteral("cboShowCtgry"));
    QStringList entries;
    for (int i = 0; i < categories->count(); ++i)
        entries << categories->itemText(i);
    // The category combo lists the empty entry first; choosing it shows only the families whose
    // Category is NULL.
    EXPECT_EQ(entries, (QStringList{"", "All", "Friends", "Work"}));

    categories->setCurrentIndex(0);
    EXPECT_EQ(listed(), QStringList{"Cole, Cy"});
    // Only Cole is counted under the empty category: 1 family, 0 answered, 1 unanswered, and 0, 0,
    // 1 in the last three.
    EXPECT_EQ(values(), (QStringList{"1", "0", "1", "1", "0", "0", "1"}));

    categories->setCurrentIndex(categories->findText(QStringLiteral("All")));
    EXPECT_EQ(listed().size(), 3);
    EXPECT_EQ(values()[0], QStringLiteral("3"));
}

TEST_F(RsvpWindowTest, APartyWithoutFamiliesDisablesTheAnswersAndStoresNothing)
{
    open();
    ASSERT_TRUE(received()->isChecked());
    auto* parties = control<QComboBox>(QStringLiteral("cboParties"));
    // Switching to the Shower, which has nobody invited, leaves the window with no family to
    // answer for.
    parties->setCurrentIndex(parties->findText(QStringLiteral("Shower")));

    EXPECT_EQ(host.currentParty, QStringLiteral("Shower"));
    EXPECT_EQ(list()->count(), 0);
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_FALSE(received()->isChecked());
    EXPECT_FALSE(received()->isEnabled());
    auto* tabs = control<QTabWidget>(QStringLiteral("tabRSVPInfo"));
    EXPECT_FALSE(tabs->isEnabled());
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblInvitees"))->text(), QString());
    EXPECT_EQ(values(), (QStringList{"0", "0", "0", "0", "0", "0", "0"}));
    // Switching parties unchecks the received box but stores nothing: Able's answer and Al's
    // attendance keep their earlier values.
    EXPECT_EQ(rsvpd(aGroup), -1);
    EXPECT_EQ(attending(a1), -1);

    parties->setCurrentIndex(parties->findText(QStringLiteral("Reception")));
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_TRUE(received()->isEnabled());
    EXPECT_TRUE(tabs->isEnabled());
}

// However wide its names make the grid, a family's attendance starts at the left edge: the marker
// column and the names show.
TEST_F(RsvpWindowTest, TheAttendanceOfAFamilyChosenStartsAtTheLeftOfTheGrid)
{
    // Forty-character first names for Al and Bo make the grid wider than the 700-pixel window, so
    // it can scroll sideways.
    run(QStringLiteral("UPDATE GuestNames SET GFName = :long WHERE GuestID IN (:x, :y)"),
        {{QStringLiteral(":long"), QString(40, QLatin1Char('W'))}, {QStringLiteral(":x"), a1}, {QStringLiteral(":y"), b1}});
    open();
    window->resize(700, 500);
    QCoreApplication::processEvents();
    // Baker is chosen first and then Able, so both moving to another family and coming back start
    // at the left edge.
    for (const qint64 family : {bGroup, aGroup}) {
        selectFamily(family);
        QCoreApplication::processEvents();
        QScrollBar* across = grid()->horizontalScrollBar();
        ASSERT_GT(across->maximum(), 0) << "the names are wider than the grid";
        EXPECT_EQ(across->value(), across->minimum());
        EXPECT_EQ(grid()->columnViewportPosition(0), 0);
    }
}

// The menu column is as wide as the party's longest meal before any guest has picked it, and
// takes a longer meal added through the menu tool; the name column is as wide as its longest name.
TEST_F(RsvpWindowTest, TheMenuColumnTakesTheLongestMealBeforeAnyoneChoosesIt)
{
    askForMeals({QStringLiteral("Fish"), QString::fromUtf8("Filet Mignon with B\u00e9arnaise")});
    open();
    // Narrow, so that the last column's stretch gives it no more than it asks for.
    window->resize(window->minimumSizeHint());
    QCoreApplication::processEvents();
    selectFamily(bGroup);
    ASSERT_FALSE(grid()->isColumnHidden(MenuColumn));
    const auto needs = [this](const QString& text) {
        // The width a cell needs for its text: the text's advance plus the focus-frame margin and
        // one more pixel on each side; with a margin metric of 2 and text 100 pixels wide it needs
        // 100 + 2 * 3 = 106.
        const int margin = grid()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid()) + 1;
        return grid()->fontMetrics().horizontalAdvance(text) + 2 * margin;
    };
    for (int row = 0; row < grid()->rowCount(); ++row) {
        EXPECT_EQ(grid()->item(row, MenuColumn)->text(), QString()) << "nobody has chosen yet";
        EXPECT_GE(grid()->columnWidth(2), needs(grid()->item(row, 2)->text()));
    }
    // The meal cells are all empty, so this width can only come from the party's longest meal.
    EXPECT_GE(grid()->columnWidth(MenuColumn), needs(QString::fromUtf8("Filet Mignon with B\u00e9arnaise")));

    const QString longer = QStringLiteral("Roast Rack of Lamb with Rosemary Jus");
    // Added straight to the database, so the window learns of it only when the menu tool's OK
    // makes it reread the choices.
    run(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem, DefaultSelection) VALUES (:p, :m, 0)"),
        {{QStringLiteral(":p"), party}, {QStringLiteral(":m"), longer}});
    // The null check lets the test continue if no modal editor is up when the timer fires.
    QTimer::singleShot(0, [] {
        if (auto* editor = qobject_cast<frmMenu*>(QApplication::activeModalWidget()))
            editor->findChild<QPushButton*>(QStringLiteral("cmdButtons2"))->click(); // OK
    });
    window->MenuSelections();
    EXPECT_GE(grid()->columnWidth(MenuColumn), needs(longer));
}

// A meal chosen in the open editor is kept when the window closes, as a click elsewhere keeps it;
// a window destroyed without closing drops it and writes nothing after its connection is gone.
TEST_F(RsvpWindowTest, AMealLeftInItsOpenEditorIsStoredWhenTheWindowCloses)
{
    askForMeals({QStringLiteral("Fish"), QStringLiteral("Lamb")});
    // Joins the guest's stored MenuID back to the meal's name in Menu.
    const auto storedMeal = [this] {
        return db->value(QStringLiteral("SELECT m.MenuItem FROM Invitees i JOIN Menu m ON m.MenuID = i.MenuID "
                                   "WHERE i.GuestID = :g AND i.PartyID = :p"),
                         {{QStringLiteral(":g"), a2}, {QStringLiteral(":p"), party}})
            .toString();
    };
    const struct {
        const char* how;
        bool closed;
        const char* meal;
        const char* stored;
    } cases[] = {{"closed", true, "Fish", "Fish"}, {"destroyed", false, "Lamb", "Fish"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        open();
        auto* combo = openMealEditor(a2);
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(combo->findText(QString::fromLatin1(c.meal)));
        if (c.closed) {
            // close() returning true means the window accepted closing, which is when the meal
            // still in its editor is stored.
            EXPECT_TRUE(window->close());
        }
        // In the closed case this only frees the closed window; in the other case it destroys a
        // window that was never closed.
        window.reset();
        EXPECT_EQ(storedMeal(), QString::fromLatin1(c.stored));
    }
}

} // namespace
