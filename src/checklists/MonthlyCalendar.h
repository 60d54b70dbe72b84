#pragma once
#include "platform/CDBConnection.h"
#include "platform/Length.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// The month as a wall calendar: which week row and column each day falls in, the texts of the
// day cells, and the grid's row and column sizes. The calendar window only draws what these give.
namespace checklists {

// Which tasks a view shows, by their Done state; the values are the "Show:" list positions.
enum class Show { All = 0, ToDo = 1, Completed = 2 };

// The week row (1 to 6) of `date` in its month's calendar, weeks starting on Sunday.
int fWeekNum(const QDate& date);

// "SUN" to "SAT", the header captions, Sunday first.
const QStringList& dayCaptions();

struct CalendarTask {
    QString item;
    QDate date;
};

// One month: 4 to 6 week rows of seven day cells (Sunday first). A day's text is " " and its
// number, then for each task a line break, the task's text and a line break, so tasks are set
// apart by an empty line. Cells outside the month are empty.
class MonthGrid {
public:
    MonthGrid() = default;
    // The month of `anyDay`, with the tasks given added in their order; tasks of other months and
    // tasks without a valid date are left out.
    MonthGrid(const QDate& anyDay, const std::vector<CalendarTask>& tasks);

    QDate firstDay() const { return m_first; }
    int weekRows() const { return m_weekRows; }
    // `row` 1 to weekRows(), `column` 0 (Sunday) to 6.
    const QString& cell(int row, int column) const;
    // Where a day of this month lies: {row, column}.
    static std::pair<int, int> position(const QDate& day);

private:
    QDate m_first;
    int m_weekRows = 0;
    std::vector<QString> m_cells;
};

// The tasks of one checklist dated within the month of `anyDay`, filtered by their Done state.
DbRows<CalendarTask> readMonthTasks(const CDBConnection& db, qint64 checklistId, const QDate& anyDay, Show show);

// The calendar's sizes: each column is the grid's width in whole twips divided by 7, less a
// seventh of the header row's height; each week row is the grid's height divided by the number
// of week rows, less twice that share of the header's height. All divisions drop the remainder.
struct CalendarSizes {
    Length columnWidth;
    Length rowHeight;
};
CalendarSizes calendarSizes(Length gridWidth, Length gridHeight, Length headerHeight, int weekRows);

} // namespace checklists
