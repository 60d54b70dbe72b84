/*
 * Adds and deletes an event's checklists and their tasks, and gathers the names a task can be
 * assigned to. Each add first looks for an existing row with the same name and reports one of
 * three outcomes in AddOutcome. A failed lookup or insert is left in result, a taken name sets the
 * refusal text, and a successful insert sets the new row id. Deleting a checklist removes its
 * tasks and then the list itself inside one transaction. assigneeNames merges the event's role
 * holders with names already typed into tasks through assigneeChoices, which drops repeats and
 * sorts by name parts.
 */
#include "checklists/CheckListEdits.h"

#include "checklists/CheckListText.h"
#include "platform/Collation.h"
#include "platform/DbValues.h"
#include "platform/TextValues.h"

#include <QSet>
#include <algorithm>

namespace checklists {

namespace {

// True when the statement yields a row; a failure comes back in `result`.
bool hasRow(const CDBConnection& db, const QString& sql, const SqlParams& params, DbResult& result)
{
    // The row's value is thrown away, because only whether a row came back matters.
    const DbRow<int> found = db.readRow(sql, params, [](const QSqlQuery&) { return 1; });
    result = found.result;
    return found.row.has_value();
}

} // namespace

QString duplicateChecklistText() { return checklistText("A checklist already exists with the same name!"); }

QString duplicateTaskText(const QString& checklistName)
{
    return checklistText("An item already exists with the same name in the %1 checklist!").arg(checklistName);
}

AddOutcome addChecklist(CDBConnection& db, qint64 eventId, const QString& name)
{
    AddOutcome outcome;
    const bool taken = hasRow(db,
                              QStringLiteral("SELECT 1 FROM CheckLists WHERE EventID = :eventId "
                                             "AND CheckListName = :name LIMIT 1"),
                              {{QStringLiteral(":eventId"), eventId}, {QStringLiteral(":name"), name}}, outcome.result);
    // A failed lookup returns with neither a refusal nor an id, so callers can tell a database
    // failure from a duplicate name.
    if (!outcome.result)
        return outcome;
    if (taken) {
        outcome.refusal = duplicateChecklistText();
        return outcome;
    }
    outcome.result = db.exec(QStringLiteral("INSERT INTO CheckLists (EventID, CheckListName) VALUES (:eventId, :name)"),
                             {{QStringLiteral(":eventId"), eventId}, {QStringLiteral(":name"), name}});
    // The id is read only after a successful insert and otherwise stays at its default.
    if (outcome.result)
        outcome.id = db.lastInsertId();
    return outcome;
}

AddOutcome addTask(CDBConnection& db, qint64 eventId, qint64 checklistId, const QString& checklistName,
                   const NewTask& task)
{
    AddOutcome outcome;
    // The join also ties the checklist to the event, so only items of this checklist count as
    // duplicates; the same item in another checklist does not.
    const bool taken = hasRow(db,
                              QStringLiteral("SELECT 1 FROM CheckLists INNER JOIN CheckListItems "
                                             "ON CheckLists.CheckListID = CheckListItems.CheckListID "
                                             "WHERE CheckLists.EventID = :eventId AND CheckLists.CheckListID = :checklistId "
                                             "AND CheckListItems.Item = :item LIMIT 1"),
                              {{QStringLiteral(":eventId"), eventId},
                               {QStringLiteral(":checklistId"), checklistId},
                               {QStringLiteral(":item"), task.item}},
                              outcome.result);
    if (!outcome.result)
        return outcome;
    if (taken) {
        outcome.refusal = duplicateTaskText(checklistName);
        return outcome;
    }
    outcome.result = db.exec(QStringLiteral("INSERT INTO CheckListItems (CheckListID, Item, \"Date\", \"Time\", AssignedTo) "
                                            "VALUES (:checklistId, :item, :date, :time, :assignedTo)"),
                             {{QStringLiteral(":checklistId"), checklistId},
                              {QStringLiteral(":item"), task.item},
                              {QStringLiteral(":date"), db::date(task.date)},
                              {QStringLiteral(":time"), db::time(task.time)},
                              {QStringLiteral(":assignedTo"), task.assignedTo.isNull() ? QStringLiteral("") : task.assignedTo}});
    if (outcome.result)
        outcome.id = db.lastInsertId();
    return outcome;
}

DbResult deleteChecklist(CDBConnection& db, qint64 checklistId)
{
    DbTransaction transaction(db);
    // Each early return below happens before commit, so a failed delete is never committed.
    if (!transaction.active())
        return transaction.result();
    const SqlParams params{{QStringLiteral(":checklistId"), checklistId}};
    // The tasks go first by hand, so nothing is left behind even on a connection without the cascade.
    if (DbResult r = db.exec(QStringLiteral("DELETE FROM CheckListItems WHERE CheckListID = :checklistId"), params); !r)
        return r;
    if (DbResult r = db.exec(QStringLiteral("DELETE FROM CheckLists WHERE CheckListID = :checklistId"), params); !r)
        return r;
    return transaction.commit();
}

DbResult deleteTask(CDBConnection& db, qint64 itemId)
{
    return db.exec(QStringLiteral("DELETE FROM CheckListItems WHERE ItemID = :itemId"),
                   {{QStringLiteral(":itemId"), itemId}});
}

DbRows<Assignee> roleHolders(const CDBConnection& db, qint64 eventId)
{
    // ifnull keeps a missing name part from turning the whole concatenation into NULL, and trim
    // removes the blanks left around missing parts. GuestID as the last sort key gives rows with
    // equal names a fixed order.
    return db.readRows(QStringLiteral("SELECT trim(ifnull(GFName, '') || ' ' || ifnull(GLName, '') || ' ' || "
                                      "ifnull(GSuffix, '')) AS Name, GLName, GFName, GSuffix "
                                      "FROM GuestNames INNER JOIN Roles ON GuestNames.GuestID = Roles.GuestID "
                                      "WHERE Roles.EventID = :eventId ORDER BY ")
                           + platform::nameOrderBy(QStringLiteral("GuestNames")) + QStringLiteral(", GuestNames.GuestID"),
                       {{QStringLiteral(":eventId"), eventId}}, [](const QSqlQuery& row) {
                           // The parts are kept as last, first and suffix so that assigneeChoices
                           // can sort by them.
                           return Assignee{text::singleBlanked(row.value(0).toString()),
                                           {db::toText(row.value(1)), db::toText(row.value(2)), db::toText(row.value(3))}};
                       });
}

DbRows<QString> assigneeNames(const CDBConnection& db, qint64 eventId)
{
    const DbRows<Assignee> holders = roleHolders(db, eventId);
    const DbRows<QString> typed = db.readRows(
        QStringLiteral("SELECT DISTINCT CheckListItems.AssignedTo FROM CheckListItems INNER JOIN CheckLists "
                       "ON CheckLists.CheckListID = CheckListItems.CheckListID "
                       "WHERE CheckLists.EventID = :eventId AND CheckListItems.AssignedTo <> ''"),
        {{QStringLiteral(":eventId"), eventId}}, [](const QSqlQuery& row) { return db::toText(row.value(0)); });
    const QStringList choices = assigneeChoices(holders.rows, QStringList(typed.rows.begin(), typed.rows.end()));
    DbRows<QString> names;
    // A failure reading role holders wins over one from the typed names; the names are still built
    // from whatever rows did come back.
    names.result = holders.result ? typed.result : holders.result;
    names.rows.assign(choices.begin(), choices.end());
    return names;
}

QStringList assigneeChoices(const std::vector<Assignee>& holders, const QStringList& typed)
{
    std::vector<Assignee> entries;
    QSet<QString> seen;
    for (const Assignee& holder : holders)
        if (!holder.name.isEmpty() && !seen.contains(holder.name)) {
            seen.insert(holder.name);
            entries.push_back(holder);
        }
    for (const QString& name : typed) {
        // A name stored once with odd blanks and once without is one helper, shown once.
        const QString shown = text::singleBlanked(name);
        // Both holder names and typed names are compared in their single-blanked form.
        if (name.isEmpty() || seen.contains(shown))
            continue;
        seen.insert(shown);
        const QString words = name.simplified();
        const qsizetype blank = words.lastIndexOf(QLatin1Char(' '));
        // A typed name is split on its last blank into a last name and a first name. "Aunt  Mary
        // Lou" gives "Lou" and "Aunt Mary". A single word such as "Ann" (blank -1) becomes the
        // last name with an empty first name. The entry keeps the name exactly as typed.
        entries.push_back({name, {words.mid(blank + 1), blank < 0 ? QString() : words.left(blank), QString()}});
    }
    // The sort uses the name parts, so role holders and typed names interleave in one name order
    // rather than holders coming first.
    platform::sortRowsByName(entries, [](const Assignee& entry) -> const platform::PersonName& { return entry.parts; });
    QStringList choices;
    for (const Assignee& entry : entries)
        choices << entry.name;
    return choices;
}

} // namespace checklists
