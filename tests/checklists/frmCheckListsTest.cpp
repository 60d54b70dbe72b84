/*
 * Drives the frmCheckLists window end to end against a real test database. The fixture writes
 * lists and tasks, open() loads and shows the window for the Wedding event, and the tests then
 * work its time-frame radios, count-down box, month and day editors, task grid editors and Add and
 * Delete dialogs as a user would. Modal dialogs are answered by a zero-delay timer that runs once
 * the dialog's own event loop starts and finds the dialog as the active modal widget. Message
 * boxes go to the fixture's ScriptedDialogs and toolbar state to the RecordingHost, so each test
 * checks what was shown, what the grid lists and what the database holds.
 */
#include "checklists/ChecklistFixture.h"
#include "checklists/CreateCheckLists.h"
#include "checklists/frmCheckLists.h"
#include "platform/GridHelper.h"
#include "platform/NullableDateTimeEdit.h"
#include "platform/GridTestSupport.h"
#include "platform/WidgetTestSupport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <functional>

using checklisttest::control;
using Col = frmCheckLists::Column;

namespace {

class CheckListsWindowTest : public checklisttest::ChecklistFixture {
protected:
    ~CheckListsWindowTest() override
    {
        // The window is closed before the unique_ptr destroys it, and only when a test opened one.
        if (window)
            window->close();
    }

    void open()
    {
        window = std::make_unique<frmCheckLists>();
        // Event and formats are set on the window before Load fills it.
        window->setEventID(static_cast<qint32>(Wedding));
        window->setDateFormat(QStringLiteral("MM/dd/yyyy"));
        window->setTimeFormat(QStringLiteral("h:nn AP"));
        // The grid has a time format of its own, separate from the one used by the editors.
        window->setGridTimeFormat(QStringLiteral("h:mm AMPM"));
        window->resize(1024, 720);
        window->Load();
        // The window must be shown and active for the key clicks and focus checks in the tests.
        showActive(*window);
        grid = control<QTableView>(*window, QStringLiteral("vsfChecklist"));
    }

    QStringList shown() const
    {
        QStringList tasks;
        for (int row = 0; row < gridtest::rowCount(*grid); ++row)
            tasks << gridtest::cellText(*grid, row, Col::ColTask);
        return tasks;
    }
    QString currentTask() const
    {
        const int row = gridtest::currentRow(*grid);
        return row >= 0 ? gridtest::cellText(*grid, row, Col::ColTask) : QString();
    }
    QRadioButton* radio(const char* name, int i) const
    {
        // Option buttons are named as a control array, name(index), so "optTFrame" with 1 finds
        // optTFrame(1).
        return control<QRadioButton>(*window, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
    }
    void countDown(const QString& entry)
    {
        radio("optTFrame", 0)->click();
        auto* box = control<QComboBox>(*window, QStringLiteral("cboCountDown"));
        const int index = box->findText(entry);
        box->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // signal is emitted by hand to make the window refilter.
        emit box->activated(index);
    }
    void monthly(const QDate& month)
    {
        radio("optTFrame", 1)->click();
        control<QDateEdit>(*window, QStringLiteral("dtmMonth"))->setDate(month);
    }
    void daily(const QDate& day)
    {
        radio("optTFrame", 2)->click();
        control<QDateEdit>(*window, QStringLiteral("dtmDaily"))->setDate(day);
    }
    // Returns -1 when the task is not shown.
    int rowOf(const QString& task) const { return static_cast<int>(shown().indexOf(task)); }
    QPoint centre(int row, int column) const { return grid->visualRect(grid->model()->index(row, column)).center(); }
    // visualRect is in viewport coordinates, so the click goes to the viewport at the cell's
    // centre.
    void click(int row, int column) { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(row, column)); }
    // Opens the cell's editor as a double click does and hands it back.
    QLineEdit* edit(int row, int column)
    {
        gridtest::editCell(*grid, row, column);
        auto* editor = qobject_cast<QLineEdit*>(grid::openEditor(*grid));
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    void retype(QLineEdit* editor, const QString& text)
    {
        editor->selectAll();
        // An empty text is typed as Delete over the selection, because typing nothing would leave
        // the old text in place.
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, text);
    }

    // Deletes through the window, choosing option `choice` (0 the task, 1 the checklist) in its question.
    void deleteChoosing(int choice)
    {
        // The timer is posted before Delete because Delete does not return until the dialog
        // closes. The callback runs inside the dialog's event loop, when the dialog is the active
        // modal widget.
        QTimer::singleShot(0, [choice] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            control<QRadioButton>(*dialog, QStringLiteral("optCheckList(%1)").arg(choice))->click();
            // cmdButton(0) confirms the dialog; the tests use cmdButton(1) to cancel one.
            control<QPushButton>(*dialog, QStringLiteral("cmdButton(0)"))->click();
        });
        window->Delete();
    }

    std::unique_ptr<frmCheckLists> window;
    QTableView* grid = nullptr;
};

// Wedding on 18 June 2005, one checklist of dated, undated and done tasks.
class FilterTest : public CheckListsWindowTest {
protected:
    FilterTest()
    {
        setWedding(QDate(2005, 6, 18));
        list = addList(Wedding, QStringLiteral("Reception"));
        // For the 18 June wedding, three months back is 18 March. 17 March falls one day outside
        // that frame and 18 March is its first day, while 19 June lies past the wedding. The 2008
        // and 2031 tasks are there for the monthly and daily frames.
        addTask(list, QStringLiteral("17 Mar"), QDate(2005, 3, 17));
        addTask(list, QStringLiteral("18 Mar"), QDate(2005, 3, 18));
        addTask(list, QStringLiteral("1 Apr done"), QDate(2005, 4, 1), true);
        addTask(list, QStringLiteral("18 Jun"), QDate(2005, 6, 18));
        addTask(list, QStringLiteral("19 Jun"), QDate(2005, 6, 19));
        addTask(list, QStringLiteral("No date"));
        addTask(list, QStringLiteral("5 Mar"), QDate(2005, 3, 5));
        addTask(list, QStringLiteral("5 Mar 2031"), QDate(2031, 3, 5));
        addTask(list, QStringLiteral("31 Jan 2008"), QDate(2008, 1, 31));
        addTask(list, QStringLiteral("1 Feb 2008"), QDate(2008, 2, 1));
        addTask(list, QStringLiteral("29 Feb 2008"), QDate(2008, 2, 29));
        addTask(list, QStringLiteral("1 Mar 2008"), QDate(2008, 3, 1));
    }
    qint64 list = 0;
};

TEST_F(FilterTest, TimeFramesAndTheDisplayChoiceSelectTheirTasks)
{
    open();
    EXPECT_EQ(control<QComboBox>(*window, QStringLiteral("cboCountDown"))->currentText(), QStringLiteral("All"));
    EXPECT_EQ(control<QDateEdit>(*window, QStringLiteral("dtmMonth"))->text(), QStringLiteral("7/2004"));
    EXPECT_EQ(control<QDateEdit>(*window, QStringLiteral("dtmDaily"))->text(), QStringLiteral("6/26/2001"));
    EXPECT_EQ(shown().size(), 12);
    // Under the opening "All" frame the undated task comes first, and the marker column's ">"
    // shows the first row is current.
    EXPECT_EQ(shown().first(), QStringLiteral("No date"));
    EXPECT_EQ(gridtest::cellText(*grid, 0, grid::MarkerColumn), QStringLiteral(">"));

    struct Case {
        const char* what;
        std::function<void()> choose;
        QStringList expected;
    };
    // Each case builds on the frame and display left by the case before it: the display radios 1
    // and 2 choose to-do and completed and 0 all. A typed count-down text that is not in the list
    // is expected to show all twelve tasks.
    const std::vector<Case> cases = {
        {"3 mos., to do", [&] { radio("optChkLstDisplay", 1)->click(); countDown(QStringLiteral("3 mos.")); },
         {QStringLiteral("18 Mar"), QStringLiteral("18 Jun")}},
        {"3 mos., completed", [&] { radio("optChkLstDisplay", 2)->click(); },
         {QStringLiteral("1 Apr done")}},
        {"3 mos., all", [&] { radio("optChkLstDisplay", 0)->click(); },
         {QStringLiteral("18 Mar"), QStringLiteral("1 Apr done"), QStringLiteral("18 Jun")}},
        {"monthly February 2008", [&] { monthly(QDate(2008, 2, 1)); },
         {QStringLiteral("1 Feb 2008"), QStringLiteral("29 Feb 2008")}},
        {"daily 5 March 2005", [&] { daily(QDate(2005, 3, 5)); }, {QStringLiteral("5 Mar")}},
        {"daily 5 March 2031", [&] { daily(QDate(2031, 3, 5)); }, {QStringLiteral("5 Mar 2031")}},
        {"a typed count-down text is no filter", [&] {
             radio("optTFrame", 0)->click();
             control<QComboBox>(*window, QStringLiteral("cboCountDown"))->setEditText(QStringLiteral("soon"));
             control<QPushButton>(*window, QStringLiteral("cmdRefresh"))->click();
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.choose();
        // An empty expected list stands for "all twelve tasks still shown".
        if (c.expected.isEmpty())
            EXPECT_EQ(shown().size(), 12);
        else
            EXPECT_EQ(shown(), c.expected);
    }
    // With a wedding date set, none of these choices raises a message.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FilterTest, ACountDownFromTheLastDayOfMarchStartsAtTheEndOfFebruary)
{
    // One month back from 31 March 2005 lands on 28 February, since February has no 31st. 27
    // February is left out and 28 February is the first day shown.
    setWedding(QDate(2005, 3, 31));
    addTask(list, QStringLiteral("27 Feb"), QDate(2005, 2, 27));
    addTask(list, QStringLiteral("28 Feb"), QDate(2005, 2, 28));
    open();
    countDown(QStringLiteral("1 mo."));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("28 Feb"), QStringLiteral("5 Mar"), QStringLiteral("17 Mar"),
                                    QStringLiteral("18 Mar")}));
}

TEST_F(FilterTest, WithoutAWeddingDateTheCountDownSaysSoAndKeepsTheList)
{
    setWedding(std::nullopt);
    open();
    // Opening on the count-down frame without a wedding date shows this warning once and leaves
    // the grid empty.
    const QString text = QStringLiteral("You have not specified a date for your wedding.  This option cannot be used "
                                        "until a wedding date has been set.");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.lastText(), text);
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(gridtest::rowCount(*grid), 0);

    // The monthly and daily frames work without a wedding date.
    monthly(QDate(2008, 2, 1));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("1 Feb 2008"), QStringLiteral("29 Feb 2008")}));
    daily(QDate(2005, 3, 5));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("5 Mar")});
    countDown(QStringLiteral("2 mos."));
    EXPECT_EQ(dialogs.messages.size(), 3u); // the click on the frame and the pick
    // The count-down leaves the daily frame's list in place.
    EXPECT_EQ(shown(), QStringList{QStringLiteral("5 Mar")});
}

TEST_F(FilterTest, AddedTasksAreReadAndSelectedAndChecklistsJoinTheSortedList)
{
    open();
    countDown(QStringLiteral("3 mos."));
    // The helper fills the add dialog's item and date text fields and confirms.
    const auto addTaskThroughDialog = [&](const QString& text, const QString& date) {
        QTimer::singleShot(0, [text, date] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            control<QLineEdit>(*dialog, QStringLiteral("txtCheckListItem"))->setText(text);
            control<QLineEdit>(*dialog, QStringLiteral("dtmDate"))->setText(date);
            control<QPushButton>(*dialog, QStringLiteral("cmdButton(0)"))->click();
        });
        window->Add();
    };
    // 10 April lies inside the three-month frame. It takes its place by date between 1 April and
    // 18 June and becomes the current row.
    addTaskThroughDialog(QStringLiteral("Confirm the cake"), QStringLiteral("04/10/2005"));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("18 Mar"), QStringLiteral("1 Apr done"),
                                    QStringLiteral("Confirm the cake"), QStringLiteral("18 Jun")}));
    EXPECT_EQ(currentTask(), QStringLiteral("Confirm the cake"));
    EXPECT_EQ(gridtest::cellText(*grid, 2, grid::MarkerColumn), QStringLiteral(">"));

    // Outside the frame: read, not shown, the current row stays on the first.
    addTaskThroughDialog(QStringLiteral("Thank-you notes"), QStringLiteral("07/01/2005"));
    // 1 July is after the 18 June wedding, so it falls outside the three-month count-down.
    EXPECT_EQ(shown().size(), 4);
    EXPECT_EQ(gridtest::currentRow(*grid), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CheckListItems WHERE Item = 'Thank-you notes'")), 1);

    // optCheckList(1) turns the add dialog into one that makes a new checklist.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        control<QRadioButton>(*dialog, QStringLiteral("optCheckList(1)"))->click();
        control<QLineEdit>(*dialog, QStringLiteral("txtCheckListName"))->setText(QStringLiteral("After party"));
        control<QPushButton>(*dialog, QStringLiteral("cmdButton(0)"))->click();
    });
    window->Add();
    auto* lists = control<QComboBox>(*window, QStringLiteral("cboCheckLists"));
    // "After party" sorts before "Reception", so it becomes entry 0. The new list is current and
    // has no tasks yet.
    EXPECT_EQ(lists->itemText(0), QStringLiteral("After party"));
    EXPECT_EQ(lists->currentIndex(), 0);
    EXPECT_EQ(gridtest::rowCount(*grid), 0);
    EXPECT_NE(window->checklistId(), list);
}

TEST_F(FilterTest, DeletingTasksMovesTheCurrentRowAsTheUserExpects)
{
    open();
    monthly(QDate(2008, 2, 1));
    // These rows go straight into the database, so the refresh is needed before the grid shows
    // them.
    addTask(list, QStringLiteral("2 Feb 2008"), QDate(2008, 2, 2));
    addTask(list, QStringLiteral("3 Feb 2008"), QDate(2008, 2, 3));
    addTask(list, QStringLiteral("4 Feb 2008"), QDate(2008, 2, 4));
    control<QPushButton>(*window, QStringLiteral("cmdRefresh"))->click();
    ASSERT_EQ(shown().size(), 5);

    struct Case {
        const char* what;
        int row;
        QString current; // empty: no current row
    };
    // Deleting row 2 ("3 Feb") makes the next row, "4 Feb", current. That leaves 1, 2, 4 and 29
    // Feb, and deleting row 3 ("29 Feb"), the last, makes the row above, "4 Feb", current.
    const std::vector<Case> cases = {
        {"the middle", 2, QStringLiteral("4 Feb 2008")},
        {"the last", 3, QStringLiteral("4 Feb 2008")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString gone = shown().at(c.row);
        gridtest::setCurrentCell(*grid, c.row, Col::ColTask);
        deleteChoosing(0);
        EXPECT_FALSE(shown().contains(gone));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CheckListItems WHERE Item = :i"), {{QStringLiteral(":i"), gone}}), 0);
        EXPECT_EQ(currentTask(), c.current);
    }
    // The only task of a day.
    daily(QDate(2008, 2, 1));
    ASSERT_EQ(shown().size(), 1);
    deleteChoosing(0);
    EXPECT_EQ(gridtest::rowCount(*grid), 0);
    // With the grid empty there is no current row, which reads as -1.
    EXPECT_EQ(gridtest::currentRow(*grid), -1);

    // Without a shown task only the checklist can go; then the window is empty.
    host.tools.clear();
    deleteChoosing(1);
    auto* lists = control<QComboBox>(*window, QStringLiteral("cboCheckLists"));
    EXPECT_EQ(lists->count(), 0);
    EXPECT_EQ(gridtest::rowCount(*grid), 0);
    EXPECT_EQ(host.tools[QStringLiteral("btnDelete")], false);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CheckListItems")), 0);
    // With no checklist left, checklistId reads 0.
    EXPECT_EQ(window->checklistId(), 0);

    // The first new checklist brings the Delete tool back.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // Without a checklist, the option to add a task is disabled in the add dialog.
        EXPECT_FALSE(control<QRadioButton>(*dialog, QStringLiteral("optCheckList(0)"))->isEnabled());
        control<QLineEdit>(*dialog, QStringLiteral("txtCheckListName"))->setText(QStringLiteral("Honeymoon"));
        control<QPushButton>(*dialog, QStringLiteral("cmdButton(0)"))->click();
    });
    window->Add();
    EXPECT_EQ(lists->count(), 1);
    EXPECT_EQ(host.tools[QStringLiteral("btnDelete")], true);
    EXPECT_NE(window->checklistId(), 0);
}

TEST_F(FilterTest, ATaskOrChecklistWhoseDeleteFailsStaysListed)
{
    open();
    // The trigger blocks every delete from CheckListItems. The loop shows that both the task
    // choice and the checklist choice then fail, each with one message carrying the database text.
    db->exec(QStringLiteral("CREATE TRIGGER KeepTasks BEFORE DELETE ON CheckListItems "
                            "BEGIN SELECT RAISE(ABORT, 'kept for the test'); END"));
    for (int choice : {0, 1}) {
        SCOPED_TRACE(choice);
        dialogs.messages.clear();
        gridtest::setCurrentCell(*grid, 3, Col::ColTask);
        deleteChoosing(choice);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("kept for the test")));
        EXPECT_EQ(shown().size(), 12);
        // The failed delete leaves the list, the current row and the checklist picker as they
        // were.
        EXPECT_EQ(gridtest::currentRow(*grid), 3);
        EXPECT_EQ(control<QComboBox>(*window, QStringLiteral("cboCheckLists"))->count(), 1);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CheckLists")), 1);
}

TEST_F(CheckListsWindowTest, DeletingAChecklistLoadsTheFirstInNameOrder)
{
    setWedding(QDate(2027, 6, 12));
    // Lists are added as Zebra, Music, apples. Since lowercase "apples" is expected ahead of
    // "Zebra", the order is not plain code-point order.
    addTask(addList(Wedding, QStringLiteral("Zebra")), QStringLiteral("Z task"));
    const qint64 middle = addList(Wedding, QStringLiteral("Music"));
    addTask(addList(Wedding, QStringLiteral("apples")), QStringLiteral("A task"));
    open();
    EXPECT_EQ(host.tools[QStringLiteral("btnDelete")], true);
    auto* lists = control<QComboBox>(*window, QStringLiteral("cboCheckLists"));
    lists->setCurrentIndex(lists->findData(middle));
    // Music has no tasks, and its confirm button alone deletes the checklist without an option
    // being chosen.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        control<QPushButton>(*dialog, QStringLiteral("cmdButton(0)"))->click();
    });
    window->Delete();
    EXPECT_EQ(lists->count(), 2);
    EXPECT_EQ(lists->currentText(), QStringLiteral("apples"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("A task")});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CheckLists WHERE CheckListID = :i"), {{QStringLiteral(":i"), middle}}), 0);
}

// Wedding on 18 June 2005; a task due 15 March 2005 at 7:00 PM.
class GridEditTest : public CheckListsWindowTest {
protected:
    GridEditTest()
    {
        setWedding(QDate(2005, 6, 18));
        const qint64 list = addList(Wedding, QStringLiteral("Reception"));
        // The first task carries a time of 19:00 and the assignee "Ann", which the edit tests rely
        // on.
        task = addTask(list, QStringLiteral("Book the band"), QDate(2005, 3, 15), false, QTime(19, 0), QStringLiteral("Ann"));
        other = addTask(list, QStringLiteral("Order flowers"), QDate(2005, 5, 2));
        open();
    }
    qint64 task = 0;
    qint64 other = 0;
};

TEST_F(GridEditTest, DateEditorCommitsOnEnterKeepsOnEscapeAndClearsWhenEmptied)
{
    ASSERT_EQ(gridtest::cellText(*grid, 0, Col::ColDueDate), QStringLiteral("03/15/2005"));
    struct Case {
        const char* what;
        QString typed;
        Qt::Key key;
        QVariant stored;
    };
    // Escape keeps the stored date, Enter stores the typed one as ISO text, and emptying the
    // editor stores NULL.
    const std::vector<Case> cases = {
        {"Esc", QStringLiteral("04/01/2005"), Qt::Key_Escape, QStringLiteral("2005-03-15")},
        {"Enter", QStringLiteral("04/01/2005"), Qt::Key_Return, QStringLiteral("2005-04-01")},
        {"emptied", QString(), Qt::Key_Return, QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int row = rowOf(QStringLiteral("Book the band"));
        QLineEdit* editor = edit(row, Col::ColDueDate);
        ASSERT_NE(editor, nullptr);
        retype(editor, c.typed);
        QTest::keyClick(editor, c.key);
        QCoreApplication::processEvents();
        // Clicking another cell moves off the row and ends any edit still open.
        click(row, Col::ColTask);
        EXPECT_EQ(field(task, "Date").toString(), c.stored.toString());
        EXPECT_EQ(field(task, "Date").isNull(), c.stored.isNull());
        EXPECT_FALSE(grid::isEditing(*grid));
    }
    EXPECT_TRUE(dialogs.messages.empty());
    // Without a date the task shows only under the count-down's "All".
    radio("optTFrame", 0)->click();
    countDown(QStringLiteral("6 mos."));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Order flowers")});
}

TEST_F(GridEditTest, AfterEnterTheArrowKeysOpenNoEditorAndWriteNothing)
{
    QLineEdit* editor = edit(0, Col::ColDueDate);
    ASSERT_NE(editor, nullptr);
    retype(editor, QStringLiteral("04/01/2005"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits an Enter from its event loop
    // After the Enter has been committed, Down just moves the current row; no editor opens.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(gridtest::currentRow(*grid), 1);
    EXPECT_FALSE(grid::isEditing(*grid));
    QTest::keyClick(grid, Qt::Key_Up);
    // Moving Up and Down again writes nothing: both rows keep their dates, and the marker follows
    // the current row.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(field(task, "Date").toString(), QStringLiteral("2005-04-01"));
    EXPECT_EQ(field(other, "Date").toString(), QStringLiteral("2005-05-02"));
    EXPECT_EQ(gridtest::cellText(*grid, 1, grid::MarkerColumn), QStringLiteral(">"));
    EXPECT_TRUE(gridtest::cellText(*grid, 0, grid::MarkerColumn).isEmpty());
}

TEST_F(GridEditTest, ATextThatIsNoDateGivesBackTheOpeningText)
{
    QLineEdit* editor = edit(0, Col::ColDueDate);
    ASSERT_NE(editor, nullptr);
    // "next week" is no date. Leaving by Tab gives one message, keeps the editor open with the
    // opening text and stores nothing.
    retype(editor, QStringLiteral("next week"));
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    ASSERT_TRUE(grid::isEditing(*grid));
    EXPECT_EQ(editor->text(), QStringLiteral("03/15/2005"));
    EXPECT_EQ(field(task, "Date").toString(), QStringLiteral("2005-03-15"));
}

TEST_F(GridEditTest, ATimeIsWrittenAtEveryKeystrokeAndEscapePutsTheOpeningTimeBack)
{
    QLineEdit* editor = edit(0, Col::ColTime);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("7:00 PM"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("8:15"));
    // The time is written while typing: "8:15" alone reads as 08:15, and adding " pm" turns it
    // into 20:15.
    EXPECT_EQ(field(task, "Time").toString(), QStringLiteral("08:15:00"));
    QTest::keyClicks(editor, QStringLiteral(" pm"));
    EXPECT_EQ(field(task, "Time").toString(), QStringLiteral("20:15:00"));
    EXPECT_TRUE(grid::isEditing(*grid));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(grid::isEditing(*grid));
    // Escape writes the opening 19:00 back to the database as well as to the cell.
    EXPECT_EQ(field(task, "Time").toString(), QStringLiteral("19:00:00"));
    EXPECT_EQ(gridtest::cellText(*grid, 0, Col::ColTime), QStringLiteral("7:00 PM"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(GridEditTest, ABadTimeIsRefusedOnceWhicheverWayTheCellIsLeft)
{
    const QString message = QStringLiteral("You did not enter a valid time.  Please re-enter a valid time.");
    struct Case {
        const char* what;
        std::function<void(QLineEdit*)> leave;
    };
    // Tab, Enter and a click elsewhere are the three ways of leaving the cell. Each one must raise
    // the message exactly once.
    const std::vector<Case> cases = {
        {"Tab", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Tab); }},
        {"Enter", [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_Return);
             QCoreApplication::processEvents();
         }},
        {"a click on another cell", [this](QLineEdit*) { click(1, Col::ColTask); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        QLineEdit* editor = edit(0, Col::ColTime);
        ASSERT_NE(editor, nullptr);
        retype(editor, QStringLiteral("abc"));
        c.leave(editor);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.messageTexts(), QStringList{message});
        ASSERT_TRUE(grid::isEditing(*grid));
        EXPECT_EQ(editor->text(), QStringLiteral("abc"));
        EXPECT_EQ(gridtest::currentRow(*grid), 0);
        EXPECT_EQ(field(task, "Time").toString(), QStringLiteral("19:00:00"));
        // Escape abandons the bad text so that the next case starts from a closed editor.
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_FALSE(grid::isEditing(*grid));
    }
    QLineEdit* editor = edit(0, Col::ColTime);
    ASSERT_NE(editor, nullptr);
    retype(editor, QStringLiteral("7:45 pm"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits an Enter from its event loop
    EXPECT_FALSE(grid::isEditing(*grid));
    EXPECT_EQ(field(task, "Time").toString(), QStringLiteral("19:45:00"));
    EXPECT_EQ(gridtest::cellText(*grid, 0, Col::ColTime), QStringLiteral("7:45 PM"));
    // The single message is the one left over from the click case, which is not cleared; the valid
    // time added none.
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(GridEditTest, DoneTaskAndAssigneeAreWrittenAtOnceAndARefusedWriteShowsTheStoredValue)
{
    // Ticking Done writes -1 at once, with no editor to commit.
    gridtest::setCheckState(*grid, 0, Col::ColDone, Qt::Checked);
    EXPECT_EQ(field(task, "Done").toInt(), -1);

    QLineEdit* editor = edit(1, Col::ColTask);
    ASSERT_NE(editor, nullptr);
    retype(editor, QStringLiteral(" Order the flowers "));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits an Enter from its event loop
    // Leading and trailing spaces are stored as typed.
    EXPECT_EQ(field(other, "Item").toString(), QStringLiteral(" Order the flowers "));

    gridtest::editCell(*grid, 1, Col::ColAssignedTo);
    auto* who = qobject_cast<QComboBox*>(grid::openEditor(*grid));
    ASSERT_NE(who, nullptr);
    // Entry 0 is the empty choice, so the first name in use sits at index 1.
    EXPECT_EQ(who->findText(QStringLiteral("Ann")), 1) << "names in use are offered";
    who->setCurrentIndex(1);
    QTest::keyClick(who, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits an Enter from its event loop
    EXPECT_EQ(field(other, "AssignedTo").toString(), QStringLiteral("Ann"));

    // The database refusing the write: the cell shows what is stored.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TRIGGER refused BEFORE UPDATE OF Item ON CheckListItems "
                                        "WHEN NEW.Item = 'Refused' BEGIN SELECT RAISE(ABORT, 'no refusals'); END")));
    editor = edit(1, Col::ColTask);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Refused"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits an Enter from its event loop
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("The change could not be saved")));
    // After the refused write, the cell shows the stored text again rather than what was typed.
    EXPECT_EQ(gridtest::cellText(*grid, 1, Col::ColTask), QStringLiteral(" Order the flowers "));
    EXPECT_EQ(field(other, "Item").toString(), QStringLiteral(" Order the flowers "));
}

// "Assigned To" offers the role holders and the names typed on tasks as one list by last name,
// accented names where the user's alphabet puts them, in the grid's open list as in its editor.
TEST_F(CheckListsWindowTest, AssignedToListsRoleHoldersAndTypedNamesInOneOrder)
{
    setWedding(QDate(2005, 6, 18));
    db->exec(QStringLiteral("INSERT INTO GuestNames (GuestID, GFName, GLName, GSuffix) VALUES "
                            "(901, 'Zoe', 'Adams', ''), (902, 'Tom', 'Baker', 'Jr.'), (903, 'Tomasz', 'Wróbel', '')"));
    db->exec(QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) VALUES (1, 901, 'Bride'), (1, 902, 'Groom'), "
                            "(1, 903, 'Usher')"));
    const qint64 list = addList(Wedding, QStringLiteral("Reception"));
    // The expected order places Å with A and Ø with O: Åberg comes before Adams, and Øberg between
    // Demir and Wróbel. "Zoe Adams", both a role holder and a typed name, is listed once.
    const char* const typed[] = {"Eva Åberg", "Ana Zúñiga", "Ola Øberg", "Zoe Adams", "Çağla Demir"};
    for (const char* who : typed)
        addTask(list, QStringLiteral("Call %1").arg(QString::fromUtf8(who)), QDate(2005, 3, 1), false, {},
                QString::fromUtf8(who));
    open();
    ASSERT_EQ(gridtest::rowCount(*grid), 5);
    const QStringList expected{"",           "Eva Åberg",  "Zoe Adams", "Tom Baker Jr.", "Çağla Demir",
                               "Ola Øberg", "Tomasz Wróbel", "Ana Zúñiga"};
    // The grid's list and the open editor's entries must match entry for entry.
    EXPECT_EQ(grid::listFor(*grid, 0, Col::ColAssignedTo), expected);
    gridtest::editCell(*grid, 2, Col::ColAssignedTo);
    auto* who = qobject_cast<QComboBox*>(grid::openEditor(*grid));
    ASSERT_NE(who, nullptr);
    EXPECT_EQ(testsupport::comboEntries(*who), expected);
}

// A helper typed into a task's "Assigned To" cell (typing, then Return) is stored, and from then on
// both lists of helpers, the grid's and the add dialog's, offer the same names in the same order.
TEST_F(CheckListsWindowTest, AHelperTypedInTheGridIsStoredAndOfferedByBothLists)
{
    setWedding(QDate(2005, 6, 18));
    db->exec(QStringLiteral("INSERT INTO GuestNames (GuestID, GFName, GLName, GSuffix) VALUES "
                            "(901, 'Zoe', 'Adams', ''), (902, 'Tom', 'Baker', 'Jr.')"));
    db->exec(QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) VALUES (1, 901, 'Bride'), (1, 902, 'Groom')"));
    const qint64 list = addList(Wedding, QStringLiteral("Reception"));
    const qint64 cake = addTask(list, QStringLiteral("Order the cake"), QDate(2005, 3, 1));
    addTask(list, QStringLiteral("Book the band"), QDate(2005, 3, 2), false, {}, QStringLiteral("Ola Øberg"));
    // A helper of another checklist of the wedding is offered too; another wedding's is not.
    addTask(addList(Wedding, QStringLiteral("Shower")), QStringLiteral("Print the programme"), {}, false, {},
            QStringLiteral("Caterer"));
    // This helper belongs to another event's checklist and must not be offered.
    addTask(addList(OtherWedding, QStringLiteral("Theirs")), QStringLiteral("Elsewhere"), {}, false, {},
            QStringLiteral("Nobody Here"));
    open();
    ASSERT_EQ(gridtest::rowCount(*grid), 2);

    gridtest::setCurrentCell(*grid, 0, Col::ColAssignedTo);
    grid->setFocus();
    // Typing a letter on the current cell opens its editor with that letter in it, so the rest is
    // typed into whatever now has focus.
    QTest::keyClick(grid, 'P');
    QWidget* typing = QApplication::focusWidget();
    ASSERT_NE(typing, grid) << "typing opens the cell's editor";
    QTest::keyClicks(typing, QStringLiteral("at Ng"));
    QTest::keyClick(typing, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits an Enter from its event loop
    EXPECT_EQ(field(cake, "AssignedTo").toString(), QStringLiteral("Pat Ng"));
    EXPECT_EQ(gridtest::cellText(*grid, 0, Col::ColAssignedTo), QStringLiteral("Pat Ng"));

    // Helpers sort by last name, and a one-word name such as "Caterer" sorts by that word.
    const QStringList helpers{"Zoe Adams", "Tom Baker Jr.", "Caterer", "Pat Ng", "Ola Øberg"};
    EXPECT_EQ(grid::listFor(*grid, 0, Col::ColAssignedTo), QStringList{QString()} + helpers)
        << "an empty entry, then the helpers";
    QStringList offered;
    QTimer::singleShot(0, [&offered] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        offered = testsupport::comboEntries(*control<QComboBox>(*dialog, QStringLiteral("cboAssignedTo")));
        // cmdButton(1) cancels the add dialog once its list has been read.
        control<QPushButton>(*dialog, QStringLiteral("cmdButton(1)"))->click();
    });
    window->Add();
    // The add dialog's list has no leading empty entry, but otherwise matches the grid's list.
    EXPECT_EQ(offered, helpers);
}

// Tasks and helpers an earlier build stored with tabs, wide and zero-width spaces show single-
// blanked in the grid, its editors and lists and the delete question (a helper stored both so and
// plainly offered once); an edit left as it shows writes nothing, and the stored rows are as they
// were after the window closes.
TEST_F(CheckListsWindowTest, StoredNamesWithOddBlanksShowSingleBlankedAndStayAsStored)
{
    setWedding(QDate(2005, 6, 18));
    const qint64 list = addList(Wedding, QStringLiteral("Reception"));
    const struct {
        QString task, taskShown, who, whoShown;
    } cases[] = {
        {QStringLiteral("Book\tthe\u3000band"), QStringLiteral("Book the band"), QStringLiteral("Ann\u3000\u3000Lee"),
         QStringLiteral("Ann Lee")},
        {QStringLiteral("Order\u200Bflowers \t"), QStringLiteral("Order flowers"), QStringLiteral("Bo\t Berg"),
         QStringLiteral("Bo Berg")},
        {QStringLiteral("Pay the cook"), QStringLiteral("Pay the cook"), QStringLiteral("Ann Lee"), QStringLiteral("Ann Lee")},
    };
    std::vector<qint64> ids;
    for (const auto& c : cases)
        ids.push_back(addTask(list, c.task, QDate(2005, 3, 1 + static_cast<int>(ids.size())), false, {}, c.who));
    const QString plans = QStringLiteral("Wedding\tday\u3000\u3000plans");
    addList(Wedding, plans);
    open();
    // The checklist picker names a checklist as it reads.
    EXPECT_EQ(testsupport::comboEntries(*control<QComboBox>(*window, QStringLiteral("cboCheckLists"))),
              (QStringList{"Reception", "Wedding day plans"}));
    ASSERT_EQ(gridtest::rowCount(*grid), 3);
    // The three entries are the empty one, "Bo Berg" and "Ann Lee"; the two stored forms of Ann
    // Lee collapse into one.
    EXPECT_EQ(grid::listFor(*grid, 0, Col::ColAssignedTo).size(), 3) << "one entry for a helper stored two ways";
    for (int row = 0; row < 3; ++row) {
        const auto& c = cases[row];
        SCOPED_TRACE(c.taskShown.toStdString());
        EXPECT_EQ(grid::shownText(*grid, row, Col::ColTask), c.taskShown);
        EXPECT_EQ(grid::shownText(*grid, row, Col::ColAssignedTo), c.whoShown);
        QLineEdit* editor = edit(row, Col::ColTask);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), c.taskShown);
        // Confirming the shown text unchanged is expected to write nothing, which is checked after
        // the window closes.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits an Enter from its event loop
        gridtest::editCell(*grid, row, Col::ColAssignedTo);
        auto* who = qobject_cast<QComboBox*>(grid::openEditor(*grid));
        ASSERT_NE(who, nullptr);
        EXPECT_EQ(who->currentText(), c.whoShown);
        // "Bo Berg" comes before "Ann Lee" because Berg sorts before Lee.
        EXPECT_EQ(testsupport::comboEntries(*who), (QStringList{"", cases[1].whoShown, cases[0].whoShown}));
        QTest::keyClick(who, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The delete question shows the current task as the grid does; cancelled, nothing goes.
    gridtest::setCurrentCell(*grid, 0, Col::ColTask);
    QString task;
    QString who;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        task = control<QLineEdit>(*dialog, QStringLiteral("txtCheckListItem"))->text();
        who = control<QComboBox>(*dialog, QStringLiteral("cboAssignedTo"))->currentText();
        control<QPushButton>(*dialog, QStringLiteral("cmdButton(1)"))->click();
    });
    window->Delete();
    EXPECT_EQ(task, cases[0].taskShown);
    EXPECT_EQ(who, cases[0].whoShown);
    // Closing and dropping the window first means anything it writes on close is caught by the
    // checks below.
    window->close();
    window.reset();
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM CheckLists WHERE CheckListName = :n"), {{QStringLiteral(":n"), plans}}).toInt(), 1);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(field(ids[i], "Item").toString(), cases[i].task);
        EXPECT_EQ(field(ids[i], "AssignedTo").toString(), cases[i].who);
    }
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join(QLatin1Char('/')).toStdString();
}

// A task typed longer than its column stops at what the column holds and is stored so: no
// message of the database's, nothing typed before the limit lost.
TEST_F(GridEditTest, ATaskTypedPastItsColumnIsStoredUpToTheLimitWithoutAMessage)
{
    // 300 characters are typed; the editor keeps the first 255 and stores exactly those.
    const QString typed = QString(250, QLatin1Char('t')) + QString(50, QLatin1Char('u'));
    QLineEdit* editor = edit(0, Col::ColTask);
    ASSERT_NE(editor, nullptr);
    retype(editor, typed);
    EXPECT_EQ(editor->text(), typed.left(255));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(field(task, "Item").toString(), typed.left(255));
    EXPECT_EQ(gridtest::cellText(*grid, 0, Col::ColTask), typed.left(255));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join(QLatin1Char('/')).toStdString();
}

// Choosing the whole date and typing another one shows the date typed, its first key included,
// and lists its tasks; a separator typed after a part the box moved on from by itself is no skip.
TEST_F(FilterTest, ADayTypedOverTheWholeDailyDateKeepsItsFirstKey)
{
    open();
    radio("optTFrame", 2)->click();
    auto* day = control<QDateEdit>(*window, QStringLiteral("dtmDaily"));
    const struct {
        const char* typed;
        QDate date;
    } cases[] = {{"3/5/2031", QDate(2031, 3, 5)}, {"12/25/2030", QDate(2030, 12, 25)}, {"1/31/2008", QDate(2008, 1, 31)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        day->setDate(QDate(2005, 6, 18));
        day->setFocus();
        // Ctrl+A selects the whole date, so the first typed key replaces it instead of editing one
        // part.
        QTest::keyClick(day, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(day, QString::fromLatin1(c.typed));
        EXPECT_EQ(day->date(), c.date);
    }
    day->setFocus();
    QTest::keyClick(day, Qt::Key_A, Qt::ControlModifier);
    // The last entry is left standing, so both the box text and the grid's daily list can be
    // checked.
    QTest::keyClicks(day, QStringLiteral("3/5/2031"));
    EXPECT_EQ(day->text(), QStringLiteral("3/5/2031"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("5 Mar 2031")});
}

TEST_F(GridEditTest, ResizingAColumnClosesTheEditorKeepingItsDate)
{
    QLineEdit* editor = edit(0, Col::ColDueDate);
    ASSERT_NE(editor, nullptr);
    retype(editor, QStringLiteral("04/02/2005"));
    // Resizing a column while the editor is open closes it and stores the typed date.
    grid->horizontalHeader()->resizeSection(Col::ColTask, grid->columnWidth(Col::ColTask) + 30);
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid::isEditing(*grid));
    EXPECT_EQ(field(task, "Date").toString(), QStringLiteral("2005-04-02"));
}

} // namespace

namespace {

// A checklist made from the shipped templates, some tasks done, in the count-down frame. With
// ORV_SHOT_DIR set the window is saved there as checklists-1024x720.png.
TEST_F(CheckListsWindowTest, AGeneratedChecklistIsListedByDateInTheCountDown)
{
    // Fixed dates make the generated task dates, and so the count-down contents, the same on every
    // run.
    const QDate today(2026, 11, 2);
    const QDate wedding(2027, 6, 12);
    setWedding(wedding);
    // Makes sure event 1 exists for the generator, without replacing a row already there.
    db->exec(QStringLiteral("INSERT OR IGNORE INTO Events (EventID, EventTypeID, EventName) VALUES (1, 1, 'Smith - Jones')"));
    // These prompts answer Yes to any question and ignore the passed-date notice.
    const checklists::Prompts yes{[](checklists::Question) { return checklists::Answer::Yes; }, [] {}};
    const checklists::Outcome made = checklists::CreateCheckLists(wedding, Wedding, *db, yes, today);
    ASSERT_TRUE(made.error.ok()) << made.error.message().toStdString();
    // Every item whose id is a multiple of three is marked done.
    db->exec(QStringLiteral("UPDATE CheckListItems SET Done = -1 WHERE ItemID % 3 = 0"));
    open();
    countDown(QStringLiteral("6 mos."));
    ASSERT_GT(gridtest::rowCount(*grid), 3);
    const qint64 list = window->checklistId();
    // Six months before 12 June 2027 is 12 December 2026. The grid must show exactly the current
    // list's tasks from that day to the wedding, both ends included.
    EXPECT_EQ(gridtest::rowCount(*grid),
              count(QStringLiteral("SELECT count(*) FROM CheckListItems WHERE CheckListID = :l AND \"Date\" >= '2026-12-12' "
                                   "AND \"Date\" <= '2027-06-12'"),
                    {{QStringLiteral(":l"), list}}));
    // Dates show as MM/dd/yyyy, so each is rebuilt as year plus "MM/dd" to make string order
    // follow date order.
    for (int row = 1; row < gridtest::rowCount(*grid); ++row)
        EXPECT_LE(gridtest::cellText(*grid, row - 1, Col::ColDueDate).right(4) + gridtest::cellText(*grid, row - 1, Col::ColDueDate).left(5),
                  gridtest::cellText(*grid, row, Col::ColDueDate).right(4) + gridtest::cellText(*grid, row, Col::ColDueDate).left(5));
    // Nothing is clipped: the columns fit the grid without a horizontal scroll bar.
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    // The screenshot is taken only when the variable is set.
    if (const QString dir = qEnvironmentVariable("ORV_SHOT_DIR"); !dir.isEmpty())
        window->grab().save(dir + QStringLiteral("/checklists-1024x720.png"));
}

} // namespace
