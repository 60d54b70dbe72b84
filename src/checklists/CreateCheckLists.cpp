/*
 * Generates an event's checklists from the template tables DefCheckLists and DefListItems.
 * CreateCheckLists picks one of three paths. With no date, clearedDate offers to delete the
 * event's lists. An invalid date fails at once. A valid date goes to givenDate, which refuses past
 * dates, asks before recalculating when any checklist exists, and then deletes and regenerates.
 * generate copies each template list, dates its overdue tasks and its other tasks through one
 * TaskDater, and can add a wedding-day task named after the event. Every question is asked before
 * any write, and the writes run inside asOneUnit so that a failure undoes them all.
 */
#include "checklists/CreateCheckLists.h"

#include "checklists/CheckListDates.h"
#include "checklists/CheckListText.h"
#include "platform/DbValues.h"
#include "platform/Edition.h"
#include "platform/TextValues.h"

namespace checklists {
namespace {

// One DefCheckLists row. addWedDate asks generate to add a task dated on the wedding day to this
// list.
struct Template {
    qint64 listId = 0;
    QString listName;
    bool addWedDate = false;
};

// offset holds the template's Month, Week and Day. sortOrder is kept as the raw column value and
// passed to the insert unchanged.
struct TemplateTask {
    QString item;
    Offset offset;
    QVariant sortOrder;
};

// Sets `any` on the first row and returns false from the callback. The callers pass queries with
// LIMIT 1, so at most one row comes back.
DbResult hasRows(const CDBConnection& db, const QString& sql, const SqlParams& params, bool& any)
{
    any = false;
    return db.forEachRow(sql, params, [&](const QSqlQuery&) {
        any = true;
        return false;
    });
}

DbResult readTemplates(const CDBConnection& db, std::vector<Template>& templates)
{
    return db.forEachRow(QStringLiteral("SELECT ListID, ListName, AddWedDate FROM DefCheckLists ORDER BY ListName"), {},
                         [&](const QSqlQuery& row) {
                             templates.push_back(
                                 {row.value(0).toLongLong(), db::toText(row.value(1)), db::toBool(row.value(2))});
                         });
}

enum class TaskSet { Overdue, Others };

// The overdue tasks (month beyond the months left) or the others, in the order they are dated.
DbResult readTasks(const CDBConnection& db, qint64 listId, int monthsLeft, TaskSet set, std::vector<TemplateTask>& tasks)
{
    // A task is overdue when its Month is greater than the months left. For example, with
    // monthsLeft 4, a Month-6 task is overdue while Month-4 and Month-2 tasks are others.
    const QString condition =
        set == TaskSet::Overdue ? QStringLiteral("Month > :monthsLeft") : QStringLiteral("Month <= :monthsLeft");
    // Ordering by Month, Week and Day descending lists the tasks furthest from the wedding first.
    // The %1 only ever receives one of the two fixed conditions above.
    return db.forEachRow(QStringLiteral("SELECT Item, Month, Week, Day, SortOrder FROM DefListItems "
                                        "WHERE ListID = :listId AND %1 "
                                        "ORDER BY Month DESC, Week DESC, Day DESC, SortOrder")
                             .arg(condition),
                         {{QStringLiteral(":listId"), listId}, {QStringLiteral(":monthsLeft"), monthsLeft}},
                         [&](const QSqlQuery& row) {
                             tasks.push_back({db::toText(row.value(0)),
                                              {row.value(1).toInt(), row.value(2).toInt(), row.value(3).toInt()},
                                              row.value(4)});
                         });
}

// checkListId is set only when the insert succeeded, from the connection's last inserted key.
DbResult addCheckList(CDBConnection& db, qint64 eventId, const QString& name, qint64& checkListId)
{
    const DbResult added = db.exec(QStringLiteral("INSERT INTO CheckLists (EventID, CheckListName) VALUES (:eventId, :name)"),
                                   {{QStringLiteral(":eventId"), eventId}, {QStringLiteral(":name"), name}});
    if (added)
        checkListId = db.lastInsertId();
    return added;
}

DbResult addTask(CDBConnection& db, qint64 checkListId, const TemplateTask& task, const QDate& date)
{
    // Time is always Null. sortOrder is the template's value, Null included.
    return db.exec(QStringLiteral("INSERT INTO CheckListItems (CheckListID, Item, Date, Time, SortOrder) "
                                  "VALUES (:checkListId, :item, :date, NULL, :sortOrder)"),
                   {{QStringLiteral(":checkListId"), checkListId},
                    {QStringLiteral(":item"), task.item},
                    {QStringLiteral(":date"), db::date(date)},
                    {QStringLiteral(":sortOrder"), task.sortOrder}});
}

// The wedding-day task leaves SortOrder to the column's default. It is named as the event name
// prints: an event name an earlier build stored with a tab makes no raw task.
DbResult addWeddingDayTask(CDBConnection& db, qint64 checkListId, const QString& eventName, const QDate& wedding)
{
    return db.exec(QStringLiteral("INSERT INTO CheckListItems (CheckListID, Item, Date, Time) "
                                  "VALUES (:checkListId, :item, :date, NULL)"),
                   {{QStringLiteral(":checkListId"), checkListId},
                    {QStringLiteral(":item"), text::singleBlanked(eventName)},
                    {QStringLiteral(":date"), db::date(wedding)}});
}

// A missing event row becomes a failure, so generate stops and asOneUnit undoes the lists already
// added.
DbResult readEventName(const CDBConnection& db, qint64 eventId, QString& eventName)
{
    const DbRow<QString> read = db.readRow(QStringLiteral("SELECT EventName FROM Events WHERE EventID = :eventId"),
                                           {{QStringLiteral(":eventId"), eventId}},
                                           [](const QSqlQuery& row) { return db::toText(row.value(0)); });
    if (!read.result)
        return read.result;
    if (!read.row)
        return DbResult::failure(checklistText("The wedding event %1 could not be found.").arg(eventId));
    eventName = *read.row;
    return {};
}

DbResult deleteCheckLists(CDBConnection& db, qint64 eventId)
{
    // The tasks go with their lists through the database's cascading delete.
    return db.exec(QStringLiteral("DELETE FROM CheckLists WHERE EventID = :eventId"),
                   {{QStringLiteral(":eventId"), eventId}});
}

// Each template produces one list, then its overdue tasks, its other tasks, and optionally the
// wedding-day task. The first failure returns at once without cleanup, because asOneUnit in the
// caller undoes everything.
DbResult generate(CDBConnection& db, qint64 eventId, const QDate& wedding, const QDate& today)
{
    std::vector<Template> templates;
    if (DbResult r = readTemplates(db, templates); !r)
        return r;

    // One dater serves every list, so all the lists share the same monthsLeft and the same
    // reference dates.
    TaskDater dater(today, wedding);
    std::optional<QString> eventName;
    for (const Template& list : templates) {
        qint64 checkListId = 0;
        if (DbResult r = addCheckList(db, eventId, list.listName, checkListId); !r)
            return r;

        std::vector<TemplateTask> overdue;
        if (DbResult r = readTasks(db, list.listId, dater.monthsLeft(), TaskSet::Overdue, overdue); !r)
            return r;
        std::vector<Offset> offsets;
        for (const TemplateTask& task : overdue)
            offsets.push_back(task.offset);
        // The overdue offsets are dated together in one call. The result is indexed by position,
        // so it must hold one date per offset, in the same order.
        const std::vector<QDate> overdueDates = dater.dateOverdue(offsets);
        for (size_t i = 0; i < overdue.size(); ++i) {
            if (DbResult r = addTask(db, checkListId, overdue[i], overdueDates[i]); !r)
                return r;
        }

        std::vector<TemplateTask> others;
        if (DbResult r = readTasks(db, list.listId, dater.monthsLeft(), TaskSet::Others, others); !r)
            return r;
        for (const TemplateTask& task : others) {
            if (DbResult r = addTask(db, checkListId, task, dater.dateOther(task.offset)); !r)
                return r;
        }

        if (list.addWedDate) {
            // The event name is read at most once, and only when some template asks for the
            // wedding-day task.
            if (!eventName) {
                QString name;
                if (DbResult r = readEventName(db, eventId, name); !r)
                    return r;
                eventName = name;
            }
            if (DbResult r = addWeddingDayTask(db, checkListId, *eventName, wedding); !r)
                return r;
        }
    }
    return {};
}

// Runs `work` as one unit: in the caller's transaction as a savepoint, else in a transaction of
// its own; nothing of it stays when it fails.
template <typename Work>
DbResult asOneUnit(CDBConnection& db, Work work)
{
    // When the transaction or savepoint cannot start, its own result is returned and `work` never
    // runs.
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    if (DbResult r = work(); !r)
        return r; // the transaction rolls back as it goes
    return transaction.commit();
}

// Without anyone to ask, nothing is changed.
Answer askOrCancel(const Prompts& prompts, Question question)
{
    // With no ask function the answer is Cancel, which Outcome::refused reports as a refusal.
    return prompts.ask ? prompts.ask(question) : Answer::Cancel;
}

// Possible results: when there are no lists, answer stays Unasked and nothing changes. Yes deletes
// the event's lists. No keeps them without being a refusal. Cancel keeps them and is a refusal.
Outcome clearedDate(qint64 eventId, CDBConnection& db, const Prompts& prompts)
{
    Outcome outcome;
    bool any = false;
    outcome.error = hasRows(db, QStringLiteral("SELECT 1 FROM CheckLists WHERE EventID = :eventId LIMIT 1"),
                            {{QStringLiteral(":eventId"), eventId}}, any);
    // Returns both when the check itself failed and when the event has no checklists.
    if (!outcome.error || !any)
        return outcome;
    outcome.answer = askOrCancel(prompts, Question::RemoveCheckLists);
    if (outcome.answer == Answer::Yes)
        outcome.error = asOneUnit(db, [&] { return deleteCheckLists(db, eventId); });
    return outcome;
}

Outcome givenDate(const QDate& wedding, qint64 eventId, CDBConnection& db, const Prompts& prompts, const QDate& today)
{
    Outcome outcome;
    // A wedding date of today is still accepted; only dates strictly before today are refused. The
    // refusal shows the notice and answers Cancel, so refused() is true.
    if (today > wedding) {
        if (prompts.tellDatePassed)
            prompts.tellDatePassed();
        outcome.answer = Answer::Cancel;
        return outcome;
    }
    // Any checklist at all counts: the database holds one wedding.
    bool any = false;
    outcome.error = hasRows(db, QStringLiteral("SELECT 1 FROM CheckLists LIMIT 1"), {}, any);
    if (!outcome.error)
        return outcome;
    // No or Cancel returns before anything is written. Only Cancel counts as a refusal.
    if (any) {
        outcome.answer = askOrCancel(prompts, Question::Recalculate);
        if (outcome.answer != Answer::Yes)
            return outcome;
    }
    // When no checklist exists, generation runs without a question and answer stays Unasked. The
    // delete covers only this event's lists.
    outcome.error = asOneUnit(db, [&] {
        if (any) {
            if (DbResult r = deleteCheckLists(db, eventId); !r)
                return r;
        }
        return generate(db, eventId, wedding, today);
    });
    return outcome;
}

} // namespace

// QString::arg fills every %1, so the product name appears twice in the recalculate question.
QString questionText(Question question)
{
    const QString product = edition::productName();
    switch (question) {
    case Question::RemoveCheckLists:
        return checklistText("You have cleared the wedding date!  %1 can remove your Checklist(s).  "
                  "Do you want to remove the Checklists?")
            .arg(product);
    case Question::Recalculate:
        return checklistText("You have changed the date of your wedding.  %1 can re-calculate the checklist dates.  "
                  "Any changes you have made to the checklists will be lost, and any checked off items will "
                  "no longer be checked.  Do you want %1 to re-calculate the checklist dates?")
            .arg(product);
    }
    return {};
}

QString datePassedText()
{
    return checklistText("%1 cannot create your checklists because the date you have indicated as your wedding date "
              "has already passed!")
        .arg(edition::productName());
}

Outcome CreateCheckLists(const std::optional<QDate>& weddingDate, qint64 eventId, CDBConnection& db,
                         const Prompts& prompts, const QDate& today)
{
    if (!weddingDate)
        return clearedDate(eventId, db, prompts);
    // An invalid date returns a failure with answer Unasked. refused() is false here because error
    // is not ok.
    if (!weddingDate->isValid()) {
        Outcome outcome;
        outcome.error = DbResult::failure(checklistText("The wedding date is not a valid date."));
        return outcome;
    }
    return givenDate(*weddingDate, eventId, db, prompts, today);
}

} // namespace checklists
