#pragma once
#include <QDate>
#include <optional>
#include <vector>

// The date arithmetic of generated checklists, kept free of the database so it can be checked
// case by case. Every function takes "today" from its caller.
namespace checklists {

// Calendar months from today's month to the wedding's month; the days of the month play no part
// (31 January to 1 February is one month, 1 January to 31 January none).
int monthsLeft(const QDate& today, const QDate& wedding);

// The wedding date moved back by whole calendar months, then weeks, then days. A day the earlier
// month lacks becomes that month's last day (31 March back one month is the end of February).
QDate countBack(const QDate& wedding, int months, int weeks, int days);

// How long before the wedding a template task is due.
struct Offset {
    int month = 0;
    int week = 0;
    int day = 0;
};

// Tasks that should already have been done are spread over the days from today on, one day
// further each time the week changes. `overdue` is in the order the tasks are written (month,
// week and day descending); the result holds each task's day offset from today.
std::vector<int> spreadOverdue(const std::vector<Offset>& overdue);

// Dates the tasks of one template. Overdue tasks (month beyond the months left) fall on today
// plus their spread offset, or tomorrow when that would pass the wedding; the others are counted
// back from the wedding but never fall before the latest overdue date already handed out, which
// carries over from one template to the next for the whole run.
class TaskDater {
public:
    TaskDater(const QDate& today, const QDate& wedding);

    int monthsLeft() const { return m_monthsLeft; }
    bool isOverdue(const Offset& offset) const { return offset.month > m_monthsLeft; }

    // Dates for one template's overdue tasks, in order; moves the lower bound.
    std::vector<QDate> dateOverdue(const std::vector<Offset>& overdue);
    // The date of a task that is not overdue.
    QDate dateOther(const Offset& offset) const;

    std::optional<QDate> lowerBound() const { return m_lowerBound; }

private:
    QDate m_today;
    QDate m_wedding;
    int m_monthsLeft = 0;
    std::optional<QDate> m_lowerBound;
};

} // namespace checklists
