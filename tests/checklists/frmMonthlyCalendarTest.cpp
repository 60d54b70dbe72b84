/*
 * Drives the monthly calendar window through its own controls against the checklist fixture's
 * database, and reads back what its grid paints. The fixture opens the window for the Wedding
 * event. Helpers type a year into the spin box's line edit and pick list entries with their
 * activated signal, so the window's handlers do the repainting. `cell` and `daysWithTasks` then
 * read item texts, where a day is " N" followed by each of its tasks and a newline. Each test adds
 * its lists and tasks before calling `open`. The tests cover week rows and sizing, filtering by
 * checklist and status, a year typed digit by digit, the pop-up of a pressed day, a day with more
 * tasks than fit, and tasks entered through the checklist dialog.
 */
#include "checklists/CalendarDayCell.h"
#include "checklists/ChecklistFixture.h"
#include "checklists/frmEditCheckLists.h"
#include "checklists/frmMonthlyCalendar.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <memory>

using checklisttest::control;

namespace {

// Holds the window under test and its grid; both start empty, so every test calls open before
// touching them.
class CalendarWindowTest : public checklisttest::ChecklistFixture {
protected:
    void open()
    {
        // Assigning a new window destroys any earlier one, which lets the overflow test open a
        // fresh window for each size.
        window = std::make_unique<frmMonthlyCalendar>();
        // The event is set before Load so that Load paints that event's checklists.
        window->setEventID(static_cast<qint32>(Wedding));
        window->resize(1024, 720);
        window->Load();
        window->show();
        // A zero wait runs the pending show, layout and paint events, so the grid read next has
        // its final rows and sizes.
        QTest::qWait(0);
        grid = control<QTableWidget>(*window, QStringLiteral("vsfCalendar"));
    }

    // Picks from a list as the user does: the choice and its "activated".
    void pick(const char* name, int index)
    {
        auto* box = control<QComboBox>(*window, QString::fromLatin1(name));
        // setCurrentIndex raises currentIndexChanged but not activated, which Qt emits only for
        // user choices; emitting it by hand reaches handlers connected to activated.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    void typeYear(const QString& text)
    {
        auto* year = control<QSpinBox>(*window, QStringLiteral("lngYear"));
        // The text is replaced through the spin box's inner line edit one key at a time, so every
        // partial value, such as "2", "20" or "203", passes through the spin box the way it does
        // for a user.
        QLineEdit* edit = year->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    void showMonth(int year, int month)
    {
        // The year goes in first so that the month pick paints the intended year; months are
        // 1-based here and 0-based in the list, so month 2 is index 1.
        typeYear(QString::number(year));
        pick("cboMonth", month - 1);
    }

    QString cell(int weekRow, int column) const
    {
        // Week rows are 1-based and columns run from Sunday (0) to Saturday (6); a cell with no
        // item reads as empty, like the days before the 1st.
        const QTableWidgetItem* item = grid->item(weekRow - 1, column);
        return item ? item->text() : QString();
    }

    // The days that have anything after their number.
    int daysWithTasks() const
    {
        int days = 0;
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int column = 0; column < 7; ++column)
                days += grid->item(row, column) && grid->item(row, column)->text().contains(u'\n');
        return days;
    }

    std::unique_ptr<frmMonthlyCalendar> window;
    QTableWidget* grid = nullptr;
};

TEST_F(CalendarWindowTest, MonthsArePaintedWithTheirWeekRowsAndTasksInTheirDays)
{
    const qint64 list = addList(Wedding, QStringLiteral("Reception"));
    addTask(list, QStringLiteral("Final fitting"), QDate(2021, 5, 31));
    addTask(list, QStringLiteral("Pay the caterer"), QDate(2026, 2, 5));
    addTask(list, QStringLiteral("Confirm the band"), QDate(2026, 2, 5));
    open();
    // The week starts on Sunday, so column 0 is SUN and column 6 is SAT.
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("SUN"));
    EXPECT_EQ(grid->horizontalHeaderItem(6)->text(), QStringLiteral("SAT"));

    struct Case {
        int year;
        int month;
        int weekRows;
        int row;
        int column;
        QString text;
    };
    // May 2021 starts on a Saturday (column 6) and needs six week rows, so the 31st is on Monday
    // of row 6. February 2026 starts on a Sunday and fills exactly four rows. Tasks of one day
    // appear in the order they were added, with a blank line between them. March 2026 needs five
    // rows.
    const std::vector<Case> cases = {
        {2021, 5, 6, 1, 6, QStringLiteral(" 1")},
        {2021, 5, 6, 6, 1, QStringLiteral(" 31\nFinal fitting\n")},
        {2026, 2, 4, 1, 0, QStringLiteral(" 1")},
        {2026, 2, 4, 1, 4, QStringLiteral(" 5\nPay the caterer\n\nConfirm the band\n")},
        {2026, 2, 4, 4, 6, QStringLiteral(" 28")},
        {2026, 3, 5, 5, 2, QStringLiteral(" 31")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.year).arg(c.month).toStdString());
        showMonth(c.year, c.month);
        ASSERT_EQ(window->paintedMonth(), QDate(c.year, c.month, 1));
        EXPECT_EQ(grid->rowCount(), c.weekRows);
        EXPECT_EQ(cell(c.row, c.column), c.text);
        // QDate counts Sunday as day 7, so the first cell is empty exactly when the 1st is not a
        // Sunday.
        EXPECT_EQ(cell(1, 0).isEmpty(), QDate(c.year, c.month, 1).dayOfWeek() != 7);
        // The week rows share the grid's height, the days its width.
        const int rowsHeight = grid->rowHeight(0) * c.weekRows + grid->horizontalHeader()->height();
        EXPECT_LE(rowsHeight, grid->height());
        EXPECT_GT(rowsHeight, grid->height() - grid->horizontalHeader()->height() * 3);
    }

    // A resize lays the four rows of February out again.
    showMonth(2026, 2);
    const int before = grid->rowHeight(0);
    // Only the height shrinks, by 200 pixels, so the rows must get shorter, and the equal first
    // and last rows show the height is shared evenly.
    window->resize(1024, 520);
    QTest::qWait(0);
    EXPECT_LT(grid->rowHeight(3), before);
    EXPECT_EQ(grid->rowHeight(0), grid->rowHeight(3));
}

TEST_F(CalendarWindowTest, ShowAndChecklistChoicesFilterTheTasks)
{
    const qint64 reception = addList(Wedding, QStringLiteral("Reception \"main\""));
    const qint64 other = addList(Wedding, QStringLiteral("Ceremony"));
    addList(OtherWedding, QStringLiteral("Someone else's"));
    addTask(reception, QStringLiteral("To do 1"), QDate(2031, 4, 2));
    addTask(reception, QStringLiteral("Done 1"), QDate(2031, 4, 3), true);
    addTask(reception, QStringLiteral("Without a date"));
    addTask(other, QStringLiteral("Ceremony task"), QDate(2031, 4, 4));
    open();
    auto* lists = control<QComboBox>(*window, QStringLiteral("cboChecklistName"));
    // In name order, the first chosen.
    ASSERT_EQ(lists->count(), 2);
    EXPECT_EQ(lists->currentIndex(), 0);
    EXPECT_EQ(lists->itemData(0).toLongLong(), other);
    EXPECT_EQ(lists->itemData(1).toLongLong(), reception);
    EXPECT_EQ(control<QComboBox>(*window, QStringLiteral("cboShow"))->currentText(), QStringLiteral("All items"));
    // Without a pick, the window shows the current month.
    EXPECT_EQ(window->paintedMonth(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));

    showMonth(2031, 4);
    struct Case {
        const char* what;
        int list;
        int show;
        int days;
        QString expectedDay3;
    };
    // With the reception chosen, all items gives two task days, the 2nd and the 3rd; the undated
    // task appears nowhere. To do leaves only the 2nd, and completed leaves only the done task on
    // the 3rd. The other checklist has only the 4th, so the 3rd is bare.
    const std::vector<Case> cases = {
        {"all items", 1, 0, 2, QStringLiteral(" 3\nDone 1\n")},
        {"items to do", 1, 1, 1, QStringLiteral(" 3")},
        {"items completed", 1, 2, 1, QStringLiteral(" 3\nDone 1\n")},
        {"the other checklist", 0, 0, 1, QStringLiteral(" 3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pick("cboChecklistName", c.list);
        pick("cboShow", c.show);
        EXPECT_EQ(daysWithTasks(), c.days);
        EXPECT_EQ(cell(1, 4), c.expectedDay3); // 3 April 2031 is a Thursday
    }
}

TEST_F(CalendarWindowTest, TheYearRepaintsOnlyWhenComplete)
{
    const qint64 list = addList(Wedding, QStringLiteral("Reception"));
    addTask(list, QStringLiteral("Book the hall"), QDate(2031, 6, 10));
    addTask(list, QStringLiteral("Earlier"), QDate(2030, 6, 10));
    open();
    showMonth(2030, 6);
    ASSERT_EQ(daysWithTasks(), 1);

    // After selectAll, "20" replaces the year, and that partial year must neither repaint nor
    // leave a busy cursor set.
    typeYear(QStringLiteral("20"));
    EXPECT_EQ(window->paintedMonth(), QDate(2030, 6, 1));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A pick meanwhile paints the last complete year.
    pick("cboMonth", 6);
    EXPECT_EQ(window->paintedMonth(), QDate(2030, 7, 1));
    pick("cboMonth", 5);

    // Without a selectAll, "31" is appended to "20", making 2031, which repaints June 2031 with
    // its task on Tuesday the 10th in week row 2.
    QTest::keyClicks(control<QSpinBox>(*window, QStringLiteral("lngYear"))->findChild<QLineEdit*>(), QStringLiteral("31"));
    EXPECT_EQ(window->paintedMonth(), QDate(2031, 6, 1));
    EXPECT_EQ(cell(2, 2), QStringLiteral(" 10\nBook the hall\n"));
}

TEST_F(CalendarWindowTest, PressingADayWithTasksShowsItsWholeTextAndABareDayHidesIt)
{
    const qint64 list = addList(Wedding, QStringLiteral("Reception"));
    addTask(list, QStringLiteral("A task with a long text that does not fit into its day"), QDate(2031, 6, 10));
    open();
    showMonth(2031, 6);
    auto* tasks = control<QTextEdit>(*window, QStringLiteral("txtTasks"));

    // Maps a 1-based week row and a column to the cell's rectangle in viewport coordinates, then
    // clicks its centre.
    const auto press = [&](int weekRow, int column) {
        const QRect cell = grid->visualRect(grid->model()->index(weekRow - 1, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
    press(2, 2);
    ASSERT_TRUE(tasks->isVisible());
    EXPECT_TRUE(tasks->isReadOnly());
    // The read-only pop-up shows the day's whole text and lies exactly over the pressed cell,
    // model row 1 being week row 2.
    EXPECT_EQ(tasks->toPlainText(), cell(2, 2));
    EXPECT_EQ(tasks->geometry(), grid->visualRect(grid->model()->index(1, 2)));

    press(2, 3); // " 11"
    EXPECT_FALSE(tasks->isVisible());
    press(2, 2);
    ASSERT_TRUE(tasks->isVisible());
    // A cell before the 1st has no day, and pressing it hides the pop-up just as a bare day does.
    press(1, 0); // before the 1st: empty
    EXPECT_FALSE(tasks->isVisible());
    // Pressing days only shows text: the one task added is still the only row.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CheckListItems")), 1);
}

// A day with more tasks than its cell holds shows those that fit whole, in their order, and its
// day line says how many more there are (in the link colour); pressing the day shows all of them.
// The sizes are the window alone at 1024x768 and its room inside the main window on that screen.
// With ORV_SHOT_DIR set, each month is saved there as calendar-five-tasks-WxH.png.
TEST_F(CalendarWindowTest, ADayWithMoreTasksThanItsCellHoldsSaysHowManyMore)
{
    const qint64 list = addList(Wedding, QStringLiteral("Reception"));
    const QStringList five{QStringLiteral("Choose the flowers for the tables"), QStringLiteral("Book the band"),
                           QStringLiteral("Choose the menu with the caterer"), QStringLiteral("Send the invitations"),
                           QStringLiteral("Order the cake")};
    // Five tasks on 15 December 2026 are more than one cell can hold at the smaller size.
    const QDate day(2026, 12, 15);
    for (const QString& task : five)
        addTask(list, task, day);
    int mostHidden = 0;
    for (const QSize size : {QSize(1024, 768), QSize(1000, 560)}) {
        SCOPED_TRACE(qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        // Each size gets a new window, so the layout of the previous size cannot carry over.
        open();
        window->resize(size);
        // The resize is processed before the month is shown, so the rows are laid out for the new
        // size.
        QCoreApplication::processEvents();
        showMonth(day.year(), day.month());
        // position gives a 1-based week row, hence the minus one for the model row.
        const auto [weekRow, column] = checklists::MonthGrid::position(day);
        const QTableWidgetItem* item = grid->item(weekRow - 1, column);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(checklists::tasksOfDay(item->text()), five);

        const QRect rect = grid->visualItemRect(item);
        // The same layout function the grid paints with is asked about this cell's text, font and
        // size, so the checks below measure what was painted.
        const checklists::DayCellLayout layout =
            checklists::layOutDayCell(item->text(), grid->font(), rect.width(), rect.height());
        const int shown = static_cast<int>(layout.shownTasks.size());
        EXPECT_GE(shown, 1);
        EXPECT_EQ(shown + layout.hiddenTasks, 5) << "every task is shown whole or counted";
        for (const QRect& task : layout.shownTasks)
            EXPECT_TRUE(QRect(QPoint(), rect.size()).contains(task)) << "no task is cut by the cell";
        // For example, two tasks shown and three hidden gives "+3 more"; nothing hidden gives an
        // empty note.
        EXPECT_EQ(layout.moreText, layout.hiddenTasks > 0 ? QStringLiteral("+%1 more").arg(layout.hiddenTasks) : QString());
        mostHidden = std::max(mostHidden, layout.hiddenTasks);

        // Painted by the calendar: the note in the link colour at the right of the day line.
        QImage painted(grid->viewport()->size(), QImage::Format_RGB32);
        grid->viewport()->render(&painted);
        const QRect note = layout.dayLine.translated(rect.topLeft());
        const QColor link = grid->palette().color(QPalette::Link);
        int linkPixels = 0;
        // Scans the right half of the day line for clearly blue pixels, counted only when the link
        // colour itself is bluish; such pixels must appear exactly when some tasks are hidden.
        for (int y = note.top(); y <= note.bottom(); ++y)
            for (int x = note.center().x(); x <= note.right(); ++x) {
                const QColor pixel = painted.pixelColor(x, y);
                linkPixels += pixel.blue() - pixel.red() > 60 && link.blue() > link.red();
            }
        EXPECT_EQ(linkPixels > 0, layout.hiddenTasks > 0);
        if (const QString dir = qEnvironmentVariable("ORV_SHOT_DIR"); !dir.isEmpty())
            window->grab().save(dir + QStringLiteral("/calendar-five-tasks-%1x%2.png").arg(size.width()).arg(size.height()));

        // Pressing the overflowing day opens the pop-up, which must hold all five tasks, hidden
        // ones included.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
        auto* whole = control<QTextEdit>(*window, QStringLiteral("txtTasks"));
        ASSERT_TRUE(whole->isVisible());
        for (const QString& task : five)
            EXPECT_TRUE(whole->toPlainText().contains(task)) << qPrintable(task);
    }
    EXPECT_GT(mostHidden, 0) << "the smaller calendar has more tasks on the day than fit";
}

} // namespace

namespace {

// As a new user goes: a checklist and two dated tasks through the dialog, then their month. With
// ORV_SHOT_DIR set, the month is saved there as calendar-1024x720.png.
TEST_F(CalendarWindowTest, TasksAddedThroughTheDialogShowInTheirMonth)
{
    qint64 listId = 0;
    QString listName;
    QString item;
    // The timer is queued before the modal call, so it fires inside the dialog's own event loop,
    // when activeModalWidget is that dialog. An ASSERT inside the lambda only ends the lambda,
    // while the failure is still recorded.
    const auto whenShown = [](std::function<void(QWidget&)> script) {
        QTimer::singleShot(0, [script] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            script(*dialog);
        });
    };
    // Return in the name field accepts the dialog with the new checklist's name.
    whenShown([](QWidget& dialog) {
        control<QLineEdit>(dialog, QStringLiteral("txtCheckListName"))->setText(QStringLiteral("Reception"));
        QTest::keyClick(control<QLineEdit>(dialog, QStringLiteral("txtCheckListName")), Qt::Key_Return);
    });
    // listId, listName and item are passed by reference, so the same variables are handed to the
    // item calls below.
    ASSERT_EQ(frmEditCheckLists::Add(Wedding, listId, listName, item), 1);
    // The dates are typed month first: 9/12/2031 is 12 September 2031.
    const std::pair<const char*, const char*> tasks[] = {{"Taste the wedding cake", "9/12/2031"},
                                                         {"Book the string quartet", "9/23/2031"}};
    for (const auto& [text, date] : tasks) {
        whenShown([text, date](QWidget& dialog) {
            auto* item = control<QLineEdit>(dialog, QStringLiteral("txtCheckListItem"));
            QTest::keyClicks(item, QString::fromLatin1(text));
            QTest::keyClicks(control<QLineEdit>(dialog, QStringLiteral("dtmDate")), QString::fromLatin1(date));
            QTest::keyClick(control<QLineEdit>(dialog, QStringLiteral("dtmDate")), Qt::Key_Return);
        });
        ASSERT_EQ(frmEditCheckLists::Add(Wedding, listId, listName, item), 2);
        // item receives the text of the task that was just added.
        EXPECT_EQ(item, QString::fromLatin1(text));
    }
    open();
    showMonth(2031, 9);
    // 12 September 2031 falls on Friday of week row 2, and the 23rd on Tuesday of week row 4.
    EXPECT_EQ(cell(2, 5), QStringLiteral(" 12\nTaste the wedding cake\n"));
    EXPECT_EQ(cell(4, 2), QStringLiteral(" 23\nBook the string quartet\n"));
    // No message was raised while adding through the dialog.
    EXPECT_TRUE(dialogs.messages.empty());
    if (const QString dir = qEnvironmentVariable("ORV_SHOT_DIR"); !dir.isEmpty())
        window->grab().save(dir + QStringLiteral("/calendar-1024x720.png"));
}

} // namespace
