#include "checklists/CheckListDates.h"

namespace checklists {

int monthsLeft(const QDate& today, const QDate& wedding)
{
    return (wedding.year() * 12 + wedding.month()) - (today.year() * 12 + today.month());
}

QDate countBack(const QDate& wedding, int months, int weeks, int days)
{
    // QDate::addMonths keeps to the last day of a shorter month.
    return wedding.addMonths(-months).addDays(-7 * static_cast<qint64>(weeks) - days);
}

std::vector<int> spreadOverdue(const std::vector<Offset>& overdue)
{
    std::vector<int> offsets;
    offsets.reserve(overdue.size());
    if (overdue.empty())
        return offsets;
    int offset = 0;
    int rememberedMonth = overdue.front().month;
    int rememberedWeek = overdue.front().week;
    for (const Offset& task : overdue) {
        // A new month does not reset the remembered week: the next task of that month that changes
        // week moves on a day again even when its week equals the one before the month changed.
        if (task.week != rememberedWeek) {
            ++offset;
            if (task.month != rememberedMonth)
                rememberedMonth = task.month;
            else
                rememberedWeek = task.week;
        }
        offsets.push_back(offset);
    }
    return offsets;
}

TaskDater::TaskDater(const QDate& today, const QDate& wedding)
    : m_today(today), m_wedding(wedding), m_monthsLeft(checklists::monthsLeft(today, wedding))
{
}

std::vector<QDate> TaskDater::dateOverdue(const std::vector<Offset>& overdue)
{
    std::vector<QDate> dates;
    dates.reserve(overdue.size());
    for (const int offset : spreadOverdue(overdue)) {
        QDate date = m_today.addDays(offset);
        if (date > m_wedding)
            date = m_today.addDays(1);
        dates.push_back(date);
        m_lowerBound = date;
    }
    return dates;
}

QDate TaskDater::dateOther(const Offset& offset) const
{
    const QDate date = countBack(m_wedding, offset.month, offset.week, offset.day);
    if (m_lowerBound && date < *m_lowerBound)
        return m_lowerBound->addDays(1);
    return date;
}

} // namespace checklists
