#pragma once
#include "platform/CDBConnection.h"
#include "platform/Collation.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QStringList>
#include <optional>
#include <vector>

// Adding and deleting checklists and tasks: the writes behind the add-or-delete dialog, kept out of
// the dialog so each refusal and failure can be checked without a window.
namespace checklists {

// "A checklist already exists with the same name!"
QString duplicateChecklistText();
// "An item already exists with the same name in the <checklist> checklist!"
QString duplicateTaskText(const QString& checklistName);

// What an add did: a new row (its key in `id`), a refusal because the name or text is taken
// (`refusal` holds the text to show; nothing written), or a failed write (`result`).
struct AddOutcome {
    DbResult result;
    QString refusal;
    qint64 id = 0;

    bool added() const { return result.ok() && refusal.isEmpty(); }
    bool refused() const { return !refusal.isEmpty(); }
};

// A new task as the user typed it. Texts are kept as typed, blanks included; an empty date or
// time is stored as Null, an empty assignee as empty text.
struct NewTask {
    QString item;
    std::optional<QDate> date;
    std::optional<QTime> time;
    QString assignedTo;
};

// A checklist name is taken when the event has one equal to it, letter case ignored as the
// column compares it; another event's checklists do not count.
AddOutcome addChecklist(CDBConnection& db, qint64 eventId, const QString& name);

// A task text is taken when the checklist already has it (letter case ignored); the same text in
// another checklist does not count. The new task is not done and has SortOrder 0, so it comes
// first among tasks of the same date and time.
AddOutcome addTask(CDBConnection& db, qint64 eventId, qint64 checklistId, const QString& checklistName,
                   const NewTask& task);

// The checklist and all its tasks, together or not at all.
DbResult deleteChecklist(CDBConnection& db, qint64 checklistId);
DbResult deleteTask(CDBConnection& db, qint64 itemId);

// The one list of helpers offered for a task's assignee, in the task grid and in the add dialog
// alike: the people holding a role in the event ("First Last Suffix" trimmed) and every other name
// a task of the event holds, in the one order of names (assigneeChoices). Any other text is
// allowed too, and joins the list once a task holds it.
DbRows<QString> assigneeNames(const CDBConnection& db, qint64 eventId);

// A name offered for a task's assignee with the parts it sorts by.
struct Assignee {
    QString name;
    platform::PersonName parts;
};
// The role holders of assigneeNames, each with its parts, in the same order.
DbRows<Assignee> roleHolders(const CDBConnection& db, qint64 eventId);

// The role holders and the other names tasks hold (`typed`), each text once, in the one order of
// names (platform::compareNames). A typed name that is no role holder's sorts by its last word as
// its last name, the words before it as its first name.
QStringList assigneeChoices(const std::vector<Assignee>& holders, const QStringList& typed);

} // namespace checklists
