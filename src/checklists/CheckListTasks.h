#pragma once
#include "checklists/MonthlyCalendar.h"
#include "platform/CDBConnection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <optional>
#include <vector>

// The task list of the checklists window: the wedding date, the time frames and display choice
// that select the tasks, reading them in order, and writing one edited cell back.
namespace checklists {

// The wedding date: the date of the event's primary party, when it has one.
DbRow<QDate> weddingDate(const CDBConnection& db, qint64 eventId);

// "You have not specified a date for your wedding.  This option cannot be used until a wedding
// date has been set."
QString noWeddingDateText();

// The event's checklists in name order: {CheckListID, CheckListName}.
struct ChecklistEntry {
    qint64 id = 0;
    QString name;
};
DbRows<ChecklistEntry> checklistsOf(const CDBConnection& db, qint64 eventId);

enum class TimeFrame { CountDown = 0, Monthly = 1, Daily = 2 };

// "All", "6 mos." ... "1 mo.": the count-down's list.
const QStringList& countDownEntries();
// The months a count-down text goes back: 1 to 6, or none for "All" and any other text.
std::optional<int> countDownMonths(const QString& text);

struct TaskFilter {
    TimeFrame frame = TimeFrame::CountDown;
    QString countDown = QStringLiteral("All");
    QDate month; // any day of the month shown by the monthly frame
    QDate day;   // the day shown by the daily frame
    Show display = Show::All;
};

struct DateRange {
    QDate first;
    QDate last;
    bool operator==(const DateRange&) const = default;
};

// What a filter selects by date. `noWeddingDate` is set when the count-down is chosen but the
// wedding has no date (then nothing may be read, "All" included); an empty `range` means no date
// filter, so tasks without a date are shown too.
struct DateSelection {
    bool noWeddingDate = false;
    std::optional<DateRange> range;
};
DateSelection selectDates(const TaskFilter& filter, const std::optional<QDate>& wedding);

struct TaskRow {
    qint64 checkListId = 0;
    qint64 itemId = 0;
    bool done = false;
    QString item;
    std::optional<QDate> date;
    std::optional<QTime> time;
    QString assignedTo;
};

// The tasks of a checklist under a filter, ordered by date, time and SortOrder (tasks without a
// date first). When `noWeddingDate` is set nothing was read and the list shown should stay as it is.
struct TaskLoad {
    bool noWeddingDate = false;
    DbRows<TaskRow> tasks;
};
TaskLoad LoadChecklist(const CDBConnection& db, qint64 checklistId, const TaskFilter& filter,
                       const std::optional<QDate>& wedding);

// The task to make current after the one at `removed` (0-based) went from a list of `count`:
// the one that moved up into its place, the new last one when the last went, none when it was
// the only task.
std::optional<int> currentAfterRemoval(int removed, int count);

// The first task (in list order, so the earliest by date) whose text is `item`: the task just
// added, when two share a text. None when the filters leave it out.
std::optional<int> indexOfTask(const std::vector<TaskRow>& tasks, const QString& item);

// The editable columns of the task grid.
enum class TaskColumn { Done, Task, DueDate, Time, AssignedTo };

// Writes one cell of a task. `value` is a bool for Done, text for Task and AssignedTo (kept as
// typed), a QDate for DueDate and a QTime for Time (an invalid or null one clears the field).
// `stored` is what the row holds afterwards, in the same kinds (an invalid QVariant for a cleared
// date or time), so a refused write can show the stored value again; `result` says why it failed.
struct CellWrite {
    DbResult result;
    QVariant stored;
};
CellWrite writeTaskCell(CDBConnection& db, qint64 itemId, TaskColumn column, const QVariant& value);

} // namespace checklists
