/*
 * Serves the checklists window's task grid. selectDates turns a filter (a count-down measured back
 * from the wedding date that weddingDate reads, a month, or a day) into an optional date range.
 * LoadChecklist adds that range and the done filter to one query and reads the rows in date, time,
 * SortOrder and ItemID order. writeTaskCell writes one cell through a fixed column table and reads
 * the stored value back, converting in both directions with toStored and fromStored.
 * currentAfterRemoval and indexOfTask choose which row becomes current after a delete or an add.
 */
#include "checklists/CheckListTasks.h"

#include "checklists/CheckListDates.h"
#include "checklists/CheckListText.h"
#include "platform/DbRawRows.h"
#include "platform/DbValues.h"

namespace checklists {

namespace {

// The column behind each editable cell; the names come from this table only, never from input.
QString columnName(TaskColumn column)
{
    // Date and Time are written quoted here, the same way every query in this file writes them.
    switch (column) {
    case TaskColumn::Done: return QStringLiteral("Done");
    case TaskColumn::Task: return QStringLiteral("Item");
    case TaskColumn::DueDate: return QStringLiteral("\"Date\"");
    case TaskColumn::Time: return QStringLiteral("\"Time\"");
    case TaskColumn::AssignedTo: return QStringLiteral("AssignedTo");
    }
    return {};
}

// A null value is turned into an invalid QDate or QTime before db::date or db::time sees it, so a
// null value and an invalid one take the same path; the header states that this path clears the
// field.
QVariant toStored(TaskColumn column, const QVariant& value)
{
    switch (column) {
    case TaskColumn::Done: return db::yesNo(value.toBool());
    case TaskColumn::DueDate: return db::date(value.isNull() ? QDate() : value.toDate());
    case TaskColumn::Time: return db::time(value.isNull() ? QTime() : value.toTime());
    case TaskColumn::Task:
    case TaskColumn::AssignedTo: return value.toString();
    }
    return {};
}

// This is the reverse of toStored. Done comes back as a bool, and a Null or unreadable date or
// time comes back as an invalid QVariant.
QVariant fromStored(TaskColumn column, const QVariant& value)
{
    switch (column) {
    case TaskColumn::Done: return db::toBool(value);
    case TaskColumn::DueDate: {
        const auto date = db::toDate(value);
        return date ? QVariant(*date) : QVariant();
    }
    case TaskColumn::Time: {
        const auto time = db::toTime(value);
        return time ? QVariant(*time) : QVariant();
    }
    case TaskColumn::Task:
    case TaskColumn::AssignedTo: return db::toText(value);
    }
    return {};
}

} // namespace

// Two optionals are unwrapped here. The outer one is empty when the event has no primary party,
// and the inner one is empty when that party's Date is Null. In both cases the result has no row
// but keeps the read's result, so "no date" and "read failed" stay distinguishable.
DbRow<QDate> weddingDate(const CDBConnection& db, qint64 eventId)
{
    DbRow<std::optional<QDate>> read =
        db.readRow(QStringLiteral("SELECT \"Date\" FROM Parties WHERE EventID = :eventId AND PrimaryFlag = 1"),
                   {{QStringLiteral(":eventId"), eventId}}, [](const QSqlQuery& row) { return db::toDate(row.value(0)); });
    DbRow<QDate> wedding;
    wedding.result = read.result;
    if (read.row && *read.row)
        wedding.row = **read.row;
    return wedding;
}

QString noWeddingDateText()
{
    return checklistText("You have not specified a date for your wedding.  This option cannot be used until a wedding date "
              "has been set.");
}

DbRows<ChecklistEntry> checklistsOf(const CDBConnection& db, qint64 eventId)
{
    // CheckListID breaks ties between names that the locale collation treats as equal, so the
    // order stays the same from one read to the next.
    return db.readRows(QStringLiteral("SELECT CheckListID, CheckListName FROM CheckLists WHERE EventID = :eventId "
                                      "ORDER BY CheckListName COLLATE LOCALE, CheckListID"),
                       {{QStringLiteral(":eventId"), eventId}}, [](const QSqlQuery& row) {
                           return ChecklistEntry{row.value(0).toLongLong(), db::toText(row.value(1))};
                       });
}

const QStringList& countDownEntries()
{
    static const QStringList entries{QStringLiteral("All"),    QStringLiteral("6 mos."), QStringLiteral("5 mos."),
                                     QStringLiteral("4 mos."), QStringLiteral("3 mos."), QStringLiteral("2 mos."),
                                     QStringLiteral("1 mo.")};
    return entries;
}

// Index 0 ("All") and -1 (text not in the list) both give none. "6 mos." is at index 1 and gives 7
// - 1 = 6, and "1 mo." is at index 6 and gives 1.
std::optional<int> countDownMonths(const QString& text)
{
    const int index = static_cast<int>(countDownEntries().indexOf(text));
    if (index < 1)
        return std::nullopt;
    return 7 - index;
}

DateSelection selectDates(const TaskFilter& filter, const std::optional<QDate>& wedding)
{
    DateSelection selection;
    switch (filter.frame) {
    case TimeFrame::CountDown:
        // An invalid wedding date counts as no date. The check runs before the count-down text is
        // looked at, so "All" is refused as well.
        if (!wedding || !wedding->isValid()) {
            selection.noWeddingDate = true;
            break;
        }
        // "All" leaves the range empty, so there is no date filter. Otherwise the range runs from
        // countBack(wedding, months, 0, 0) to the wedding day inclusive, which leaves out tasks
        // dated after the wedding.
        if (const auto months = countDownMonths(filter.countDown))
            selection.range = DateRange{countBack(*wedding, *months, 0, 0), *wedding};
        break;
    case TimeFrame::Monthly: {
        // Any day of filter.month selects its whole month: from the 1st up to the day before the
        // 1st of the next month, so 28 to 31 days.
        const QDate first(filter.month.year(), filter.month.month(), 1);
        selection.range = DateRange{first, first.addMonths(1).addDays(-1)};
        break;
    }
    case TimeFrame::Daily:
        selection.range = DateRange{filter.day, filter.day};
        break;
    }
    return selection;
}

TaskLoad LoadChecklist(const CDBConnection& db, qint64 checklistId, const TaskFilter& filter,
                       const std::optional<QDate>& wedding)
{
    TaskLoad load;
    const DateSelection dates = selectDates(filter, wedding);
    // Nothing is queried here, so tasks keeps its default result and no rows.
    if (dates.noWeddingDate) {
        load.noWeddingDate = true;
        return load;
    }
    QString sql = QStringLiteral("SELECT CheckListID, ItemID, Done, Item, \"Date\", \"Time\", AssignedTo "
                                 "FROM CheckListItems WHERE CheckListID = :checklistId");
    SqlParams params{{QStringLiteral(":checklistId"), checklistId}};
    if (dates.range) {
        // Full ISO dates on both ends: no year is ever written short and read back in another century.
        sql += QStringLiteral(" AND \"Date\" >= :first AND \"Date\" <= :last");
        params.emplace_back(QStringLiteral(":first"), db::date(dates.range->first));
        params.emplace_back(QStringLiteral(":last"), db::date(dates.range->last));
    }
    // Show::All adds no Done condition. Any other choice matches Done against yesNo(true) for
    // Completed and against yesNo(false) for the rest.
    if (filter.display != Show::All) {
        sql += QStringLiteral(" AND Done = :done");
        params.emplace_back(QStringLiteral(":done"), db::yesNo(filter.display == Show::Completed));
    }
    // ItemID is the final tiebreak, so tasks with the same date, time and SortOrder keep a fixed
    // order between loads.
    sql += QStringLiteral(" ORDER BY \"Date\", \"Time\", SortOrder, ItemID");
    // Ten thousand tasks make a QVariant per value cost as much as the query: read the columns
    // straight. The rows come in date order, so a date is mostly the one of the row before: read it once.
    QString lastDateText;
    std::optional<QDate> lastDate;
    load.tasks.result = db::forEachRawRow(db, sql, params, [&](const db::RawRow& row) {
        TaskRow& task = load.tasks.rows.emplace_back();
        task.checkListId = row.int64(0);
        task.itemId = row.int64(1);
        // A Null Done counts as not done. Any nonzero value counts as done.
        task.done = !row.isNull(2) && row.int64(2) != 0;
        task.item = row.text(3);
        if (!row.isNull(4)) {
            const QString dateText = row.text(4);
            // The date text is parsed only when it differs from the previous row's text. For
            // example, three consecutive tasks on one day parse their date once, and the second
            // and third reuse lastDate.
            if (dateText != lastDateText) {
                lastDate = db::toDate(row.value(4));
                lastDateText = dateText;
            }
            task.date = lastDate;
        } else {
            // Clearing the cache on a Null date means the next dated row always parses its own
            // text.
            lastDate.reset();
            lastDateText.clear();
        }
        // Times are parsed on every row. A Null time leaves task.time empty.
        if (!row.isNull(5))
            task.time = db::toTime(row.value(5));
        task.assignedTo = row.text(6);
    });
    return load;
}

// For example, removing index 1 of 5 gives 1 (the task that moved up), and removing index 4 of 5
// gives 3 (the new last task). A list of fewer than two tasks, or an index out of range, gives
// none.
std::optional<int> currentAfterRemoval(int removed, int count)
{
    if (count < 2 || removed < 0 || removed >= count)
        return std::nullopt;
    return removed == count - 1 ? count - 2 : removed;
}

// The comparison is exact and case-sensitive. The first match wins, and the scan is linear over
// the loaded rows.
std::optional<int> indexOfTask(const std::vector<TaskRow>& tasks, const QString& item)
{
    for (size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i].item == item)
            return static_cast<int>(i);
    return std::nullopt;
}

// The update runs first, then the column is read back whatever the update did, so `stored` holds
// the row's real value even after a refused write. Failures are kept in a fixed order: the
// update's own error, then the read-back's error, then a missing row. An UPDATE that matches no
// row does not fail, so the empty read-back is the check that detects a deleted task. The %1
// placeholders only ever receive a name from columnName.
CellWrite writeTaskCell(CDBConnection& db, qint64 itemId, TaskColumn column, const QVariant& value)
{
    CellWrite write;
    const QString name = columnName(column);
    const SqlParams id{{QStringLiteral(":itemId"), itemId}};
    write.result = db.exec(QStringLiteral("UPDATE CheckListItems SET %1 = :value WHERE ItemID = :itemId").arg(name),
                           {{QStringLiteral(":value"), toStored(column, value)}, {QStringLiteral(":itemId"), itemId}});
    const DbRow<QVariant> stored = db.readRow(
        QStringLiteral("SELECT %1 FROM CheckListItems WHERE ItemID = :itemId").arg(name), id,
        [](const QSqlQuery& row) { return row.value(0); });
    if (write.result && !stored.result)
        write.result = stored.result;
    if (write.result && !stored.row)
        write.result = DbResult::failure(checklistText("The task no longer exists; it may have been deleted."));
    // `stored` is filled whenever the row was read, including when `result` reports a failure.
    if (stored.row)
        write.stored = fromStored(column, *stored.row);
    return write;
}

} // namespace checklists
