#include "checklists/CheckListDates.h"

#include <gtest/gtest.h>

// Dates print as ISO text in failure messages.
inline void PrintTo(const QDate& date, std::ostream* os) { *os << date.toString(Qt::ISODate).toStdString(); }

using checklists::Offset;
using checklists::TaskDater;

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

TEST(CheckListDates, MonthsLeftCountCalendarMonthsOnly)
{
    struct Case {
        QDate today, wedding;
        int months;
    } cases[] = {
        {d(2027, 1, 31), d(2027, 2, 1), 1},
        {d(2027, 1, 1), d(2027, 1, 31), 0},
        {d(2027, 6, 12), d(2027, 6, 12), 0},
        {d(2026, 12, 31), d(2027, 1, 1), 1},
        {d(2026, 6, 30), d(2027, 6, 1), 12},
        {d(2027, 3, 15), d(2029, 2, 15), 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.today.toString(Qt::ISODate) + " -> " + c.wedding.toString(Qt::ISODate)).toStdString());
        EXPECT_EQ(checklists::monthsLeft(c.today, c.wedding), c.months);
    }
}

TEST(CheckListDates, CountingBackClampsToTheEndOfShorterMonthsBeforeWeeksAndDays)
{
    struct Case {
        QDate wedding;
        int months, weeks, days;
        QDate due;
    } cases[] = {
        {d(2027, 3, 31), 1, 0, 0, d(2027, 2, 28)},
        {d(2028, 3, 31), 1, 0, 0, d(2028, 2, 29)},  // leap year
        {d(2028, 2, 29), 12, 0, 0, d(2027, 2, 28)}, // from a leap day to a common year
        {d(2027, 5, 31), 3, 0, 0, d(2027, 2, 28)},
        {d(2027, 7, 31), 1, 0, 0, d(2027, 6, 30)},
        {d(2027, 3, 31), 1, 0, 1, d(2027, 2, 27)}, // clamped first, then the day
        {d(2027, 3, 31), 1, 1, 0, d(2027, 2, 21)},
        {d(2027, 6, 12), 0, 2, 3, d(2027, 5, 26)},
        {d(2027, 1, 15), 1, 0, 0, d(2026, 12, 15)},
        {d(2027, 6, 12), 0, 0, 0, d(2027, 6, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.wedding.toString(Qt::ISODate) + QStringLiteral(" %1/%2/%3").arg(c.months).arg(c.weeks).arg(c.days)).toStdString());
        EXPECT_EQ(checklists::countBack(c.wedding, c.months, c.weeks, c.days), c.due);
    }
}

TEST(CheckListDates, OverdueTasksMoveOnADayWhenTheWeekChanges)
{
    struct Case {
        const char* name;
        std::vector<Offset> tasks;
        std::vector<int> offsets;
    } cases[] = {
        {"worked example", {{12, 0}, {9, 0}, {6, 2}, {6, 1}, {5, 1}, {5, 1}}, {0, 0, 1, 2, 2, 2}},
        {"none", {}, {}},
        {"one week throughout", {{9, 1}, {8, 1}, {7, 1}}, {0, 0, 0}},
        // A change of month keeps the remembered week, so a later task of the new month whose week
        // equals that old week stays on the same day.
        {"month change keeps the remembered week", {{6, 2}, {5, 1}, {5, 2}, {5, 0}}, {0, 1, 1, 2}},
        {"days alone never move", {{3, 0, 5}, {3, 0, 1}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checklists::spreadOverdue(c.tasks), c.offsets);
    }
}

TEST(CheckListDates, AWeddingTodayPutsOverdueTasksOnTodayOrTomorrow)
{
    const QDate today = d(2027, 6, 12);
    TaskDater dater(today, today);
    EXPECT_EQ(dater.monthsLeft(), 0);
    EXPECT_TRUE(dater.isOverdue({1, 0, 0}));
    EXPECT_FALSE(dater.isOverdue({0, 3, 0}));

    const auto dates = dater.dateOverdue({{3, 0}, {3, 0}, {2, 1}, {1, 0}});
    EXPECT_EQ(dates, (std::vector<QDate>{today, today, today.addDays(1), today.addDays(1)}));
    // Tasks counted back within the month land the day after the last overdue date.
    EXPECT_EQ(dater.dateOther({0, 1, 0}), today.addDays(2));
}

TEST(CheckListDates, AWeddingTomorrowNeverPushesOverdueTasksPastIt)
{
    const QDate today = d(2027, 6, 14);
    const QDate wedding = d(2027, 6, 15);
    TaskDater dater(today, wedding);
    const auto dates = dater.dateOverdue({{2, 0}, {1, 1}, {1, 0}});
    EXPECT_EQ(dates, (std::vector<QDate>{today, wedding, today.addDays(1)}));
}

TEST(CheckListDates, TasksBeforeTodayStayWhenNothingWasOverdue)
{
    // 31 January to 1 February is one month: a task one month ahead is not overdue and is due on
    // 1 January, already past.
    TaskDater dater(d(2027, 1, 31), d(2027, 2, 1));
    EXPECT_FALSE(dater.isOverdue({1, 0, 0}));
    EXPECT_FALSE(dater.lowerBound());
    EXPECT_EQ(dater.dateOther({1, 0, 0}), d(2027, 1, 1));
}

TEST(CheckListDates, TheLowerBoundCarriesOverToLaterTemplates)
{
    const QDate today = d(2027, 1, 10);
    const QDate wedding = d(2027, 3, 20); // two months left
    TaskDater dater(today, wedding);
    // The first template spreads its overdue tasks up to today + 3.
    dater.dateOverdue({{6, 3}, {5, 2}, {4, 1}, {3, 0}});
    ASSERT_EQ(dater.lowerBound(), today.addDays(3));

    // The second template has no overdue task; its tasks before today + 3 move to today + 4.
    EXPECT_EQ(dater.dateOther({2, 2, 0}), today.addDays(4)); // counted back: 6 January, already past
    EXPECT_EQ(dater.dateOther({2, 1, 1}), today.addDays(4)); // counted back: 12 January
    EXPECT_EQ(checklists::countBack(wedding, 2, 1, 0), today.addDays(3));
    EXPECT_EQ(dater.dateOther({2, 1, 0}), today.addDays(3)); // exactly on the bound stays
    EXPECT_EQ(dater.dateOther({2, 0, 0}), d(2027, 1, 20));
}

} // namespace
