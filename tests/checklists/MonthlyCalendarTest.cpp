/*
 * Tests the monthly calendar of checklists. MonthGrid lays a month's days into week rows and
 * Sunday-first columns and writes each task under its day, and fWeekNum gives the row of a day.
 * calendarSizes shares a printable area among seven columns and the week rows, and readMonthTasks
 * reads one checklist's tasks of a month filtered by Show. The month table covers the longest and
 * shortest layouts and a leap February. The database fixture builds two checklists through
 * addChecklist and addTask, so the tests can check that only the chosen list's tasks of the month
 * come back.
 */
#include "checklists/CheckListEdits.h"
#include "checklists/MonthlyCalendar.h"
#include "platform/DbValues.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace checklists;

namespace {

// Rows are numbered from 1, and a day in the first week sits in row 1.
struct Place {
    int day;
    int row;
    int column; // 0 Sunday
};

struct MonthCase {
    QDate month;
    int weekRows;
    std::vector<Place> places;
};

// A function-local static builds the table once, on first use.
const std::vector<MonthCase>& months()
{
    static const std::vector<MonthCase> cases = {
        // Starts on a Saturday and runs to a Monday: the most week rows a month can have.
        {QDate(2021, 5, 1), 6, {{1, 1, 6}, {2, 2, 0}, {30, 6, 0}, {31, 6, 1}}},
        // Starts on a Sunday, 28 days: the fewest.
        {QDate(2026, 2, 1), 4, {{1, 1, 0}, {7, 1, 6}, {8, 2, 0}, {28, 4, 6}}},
        {QDate(2005, 3, 1), 5, {{1, 1, 2}, {5, 1, 6}, {6, 2, 0}, {31, 5, 4}}},
        {QDate(2008, 2, 1), 5, {{1, 1, 5}, {29, 5, 5}}},
        {QDate(2031, 12, 1), 5, {{1, 1, 1}, {31, 5, 3}}},
    };
    return cases;
}

TEST(MonthlyCalendar, WeekRowsAndDayCellsFollowTheCalendar)
{
    for (const MonthCase& m : months()) {
        SCOPED_TRACE(m.month.toString(Qt::ISODate).toStdString());
        // The grid is built from the 4th of the month, to show that any day picks the whole month
        // and firstDay is always the 1st.
        const MonthGrid grid(m.month.addDays(3), {});
        EXPECT_EQ(grid.firstDay(), m.month);
        EXPECT_EQ(grid.weekRows(), m.weekRows);
        for (const Place& p : m.places) {
            SCOPED_TRACE(p.day);
            const QDate day(m.month.year(), m.month.month(), p.day);
            EXPECT_EQ(fWeekNum(day), p.row);
            // With no tasks, a cell holds a space and the day number and nothing more.
            EXPECT_EQ(grid.cell(p.row, p.column), QStringLiteral(" %1").arg(p.day));
        }
        // Every day once, in the cell fWeekNum and the weekday give; every other cell empty.
        int filled = 0;
        for (int row = 1; row <= grid.weekRows(); ++row)
            for (int column = 0; column < 7; ++column)
                if (!grid.cell(row, column).isEmpty())
                    ++filled;
        EXPECT_EQ(filled, m.month.daysInMonth());
        for (int d = 1; d <= m.month.daysInMonth(); ++d) {
            const QDate day(m.month.year(), m.month.month(), d);
            // dayOfWeek runs from 1 for Monday to 7 for Sunday, so % 7 puts Sunday in column 0.
            // For example, 1 May 2021, a Saturday, lands in column 6, row 1.
            EXPECT_EQ(grid.cell(fWeekNum(day), day.dayOfWeek() % 7), QStringLiteral(" %1").arg(d));
        }
        // A row past weekRows reads as empty rather than failing.
        EXPECT_TRUE(grid.cell(grid.weekRows() + 1, 0).isEmpty());
    }
}

TEST(MonthlyCalendar, TasksAreSetApartByAnEmptyLine)
{
    // Tasks in another month or without a date are dropped. The two tasks on 31 May keep the order
    // they were given in.
    const MonthGrid grid(QDate(2021, 5, 1), {{QStringLiteral("Cake tasting"), QDate(2021, 5, 31)},
                                             {QStringLiteral("Book the band"), QDate(2021, 5, 31)},
                                             {QStringLiteral("Other month"), QDate(2021, 6, 1)},
                                             {QStringLiteral("No date"), QDate()},
                                             {QStringLiteral("First"), QDate(2021, 5, 1)}});
    // Index 1 is Monday, matching the cell columns.
    EXPECT_EQ(dayCaptions().at(1), QStringLiteral("MON"));
    // Each task is followed by a newline, and a further newline sets the next task apart, so two
    // tasks leave an empty line between them.
    EXPECT_EQ(grid.cell(6, 1), QStringLiteral(" 31\nCake tasting\n\nBook the band\n"));
    EXPECT_EQ(grid.cell(1, 6), QStringLiteral(" 1\nFirst\n"));
    EXPECT_EQ(grid.cell(2, 2), QStringLiteral(" 4"));
}

TEST(MonthlyCalendar, SizesShareTheGridAmongTheWeekRows)
{
    struct Case {
        double width, height, header;
        int weekRows;
        double column, row;
    };
    // In the last case there is no header, so the sizes divide evenly: 7000 twips over seven
    // columns is 1000 each, and 1000 over four rows is 250.
    for (const Case& c : std::vector<Case>{{10080.4, 5610, 300, 5, 1398, 1002},
                                           {10080, 5610, 300, 6, 1398, 835},
                                           {10080, 5610, 315, 4, 1395, 1246},
                                           {7000, 1000, 0, 4, 1000, 250}}) {
        SCOPED_TRACE(c.weekRows);
        const CalendarSizes sizes =
            calendarSizes(Length::twips(c.width), Length::twips(c.height), Length::twips(c.header), c.weekRows);
        EXPECT_EQ(sizes.columnWidth.toTwips(), c.column);
        EXPECT_EQ(sizes.rowHeight.toTwips(), c.row);
    }
}

// A checklist whose name holds both quote characters, next to another with the same tasks' month.
class MonthTasksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = folder.connect();
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM CheckLists")));
        // A name holding both quote characters would break any SQL that quotes it inline, yet its
        // tasks must still be found.
        list = addChecklist(*db, 1, QStringLiteral("Bride's \"last\" month")).id;
        other = addChecklist(*db, 1, QStringLiteral("Other")).id;
        // Tasks on the first and last day of a leap February sit inside the month. The 31 January
        // and 1 March tasks lie just outside, and the undated task and the other list's task must
        // also be left out.
        add(list, "Fitting", QDate(2008, 2, 1), false);
        add(list, "Leap day", QDate(2008, 2, 29), true);
        add(list, "Before", QDate(2008, 1, 31), false);
        add(list, "After", QDate(2008, 3, 1), false);
        add(list, "Undated", std::nullopt, false);
        add(other, "Not this list", QDate(2008, 2, 10), false);
    }

    void add(qint64 id, const char* item, std::optional<QDate> date, bool done)
    {
        const AddOutcome added = addTask(*db, 1, id, QStringLiteral("x"), {QString::fromUtf8(item), date, {}, {}});
        ASSERT_TRUE(added.added());
        // Done is set afterwards to -1, the value the stored tasks use for done.
        if (done) {
            ASSERT_TRUE(db->exec(QStringLiteral("UPDATE CheckListItems SET Done = -1 WHERE ItemID = :id"),
                                 {{QStringLiteral(":id"), added.id}}));
        }
    }

    QStringList read(Show show)
    {
        // The 14th stands for the whole month; any day of it selects the same tasks.
        const DbRows<CalendarTask> tasks = readMonthTasks(*db, list, QDate(2008, 2, 14), show);
        EXPECT_TRUE(tasks.result) << tasks.result.message().toStdString();
        QStringList items;
        for (const CalendarTask& t : tasks.rows)
            items << t.item;
        return items;
    }

    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db;
    qint64 list = 0;
    qint64 other = 0;
};

TEST_F(MonthTasksTest, TheChosenChecklistsTasksOfTheMonthByDoneState)
{
    EXPECT_EQ(read(Show::All), (QStringList{QStringLiteral("Fitting"), QStringLiteral("Leap day")}));
    EXPECT_EQ(read(Show::ToDo), QStringList{QStringLiteral("Fitting")});
    EXPECT_EQ(read(Show::Completed), QStringList{QStringLiteral("Leap day")});

    // 29 February 2008 is a Friday in the fifth week row, so its cell is row 5, column 5.
    const MonthGrid grid(QDate(2008, 2, 1), readMonthTasks(*db, list, QDate(2008, 2, 1), Show::All).rows);
    EXPECT_EQ(grid.cell(5, 5), QStringLiteral(" 29\nLeap day\n"));
}

} // namespace
