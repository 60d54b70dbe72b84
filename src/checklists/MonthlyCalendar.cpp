/*
 * Lays out one month as a grid of week rows, numbered from 1, by weekday columns, Sunday first as
 * column 0. Each day's cell holds the day's number followed by the texts of that day's tasks.
 * readMonthTasks reads those tasks for one month in the checklist's order, and calendarSizes
 * divides the grid's area into cell sizes.
 */
#include "checklists/MonthlyCalendar.h"

#include "platform/DbValues.h"

#include <algorithm>

namespace checklists {

namespace {

// Sunday 0 to Saturday 6 (Qt counts Monday 1 to Sunday 7).
int column(const QDate& date) { return date.dayOfWeek() % 7; }

const QString& emptyText()
{
    static const QString empty;
    return empty;
}

} // namespace

// The day's position counted from the grid's first cell, divided into weeks of seven and rounded
// up. For example, in a month starting on a Saturday (column 6), the 1st gives p = 7, which is row
// 1, and the 2nd gives p = 8, which is row 2.
int fWeekNum(const QDate& date)
{
    const QDate first(date.year(), date.month(), 1);
    const int p = column(first) + 1 + date.day() - 1;
    return std::min(6, (p + 6) / 7);
}

const QStringList& dayCaptions()
{
    static const QStringList captions{QStringLiteral("SUN"), QStringLiteral("MON"), QStringLiteral("TUE"),
                                      QStringLiteral("WED"), QStringLiteral("THU"), QStringLiteral("FRI"),
                                      QStringLiteral("SAT")};
    return captions;
}

MonthGrid::MonthGrid(const QDate& anyDay, const std::vector<CalendarTask>& tasks)
    : m_first(anyDay.year(), anyDay.month(), 1)
{
    const QDate last = m_first.addMonths(1).addDays(-1);
    // The row of the last day decides how many rows the grid has. A 28-day February that starts on
    // a Sunday needs only 4 rows.
    m_weekRows = fWeekNum(last);
    m_cells.assign(static_cast<size_t>(m_weekRows) * 7, QString());
    for (int day = 1; day <= last.day(); ++day) {
        const auto [row, col] = position(QDate(m_first.year(), m_first.month(), day));
        m_cells[static_cast<size_t>((row - 1) * 7 + col)] = QStringLiteral(" %1").arg(day);
    }
    for (const CalendarTask& task : tasks) {
        // Tasks with an invalid date or a date outside the month are skipped. Each task adds "\n"
        // + item + "\n", so two tasks on the same day end up separated by a blank line.
        if (!task.date.isValid() || task.date < m_first || task.date > last)
            continue;
        const auto [row, col] = position(task.date);
        m_cells[static_cast<size_t>((row - 1) * 7 + col)].append(u'\n').append(task.item).append(u'\n');
    }
}

const QString& MonthGrid::cell(int row, int col) const
{
    // Positions outside the grid return a static empty string, so the returned reference always
    // stays valid.
    if (row < 1 || row > m_weekRows || col < 0 || col > 6)
        return emptyText();
    return m_cells[static_cast<size_t>((row - 1) * 7 + col)];
}

std::pair<int, int> MonthGrid::position(const QDate& day) { return {fWeekNum(day), column(day)}; }

DbRows<CalendarTask> readMonthTasks(const CDBConnection& db, qint64 checklistId, const QDate& anyDay, Show show)
{
    const QDate first(anyDay.year(), anyDay.month(), 1);
    QString sql = QStringLiteral("SELECT Item, \"Date\" FROM CheckListItems WHERE CheckListID = :checklistId "
                                 "AND \"Date\" >= :first AND \"Date\" <= :last");
    SqlParams params{{QStringLiteral(":checklistId"), checklistId},
                     {QStringLiteral(":first"), db::date(first)},
                     {QStringLiteral(":last"), db::date(first.addMonths(1).addDays(-1))}};
    if (show != Show::All) {
        sql += QStringLiteral(" AND Done = :done");
        params.emplace_back(QStringLiteral(":done"), db::yesNo(show == Show::Completed));
    }
    // A day's tasks in the order the checklist lists them.
    sql += QStringLiteral(" ORDER BY \"Date\", \"Time\", SortOrder, ItemID");
    return db.readRows(sql, params, [](const QSqlQuery& row) {
        return CalendarTask{row.value(0).toString(), db::toDate(row.value(1)).value_or(QDate())};
    });
}

// Everything is computed in whole twips with integer division, and weekRows below 1 counts as 1.
// For example, width 7000 with header 350 gives 1000 - 50 = 950. Height 3000 with 5 rows gives 600
// - 2 × 70 = 460.
CalendarSizes calendarSizes(Length gridWidth, Length gridHeight, Length headerHeight, int weekRows)
{
    const long long header = headerHeight.wholeTwips();
    const long long rows = std::max(1, weekRows);
    return {Length::twips(static_cast<double>(gridWidth.wholeTwips() / 7 - header / 7)),
            Length::twips(static_cast<double>(gridHeight.wholeTwips() / rows - 2 * (header / rows)))};
}

} // namespace checklists
