#pragma once
#include "guests/GuestRules.h"
#include "platform/CDBConnection.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The children of a family, given either only by their number or by name (GroupIDs.ChildFlag).
// Each child is a Type 2 row of GuestNames; switching the mode never adds or removes one.
// The parts that need no widget are here, so that tests reach them without a window.
namespace guests {

enum class ChildrenMode { Number = 0, Names = 1 };

// Stores the family's mode in ChildFlag.
DbResult setChildrenMode(CDBConnection& db, qint64 groupId, ChildrenMode mode);

// The number n of a row the number box made ("Child n"); none for any other first name.
std::optional<int> generatedChildNumber(const QString& firstName);

// What bringing a family to a number of children does: which rows go and which numbers come.
struct ChildCountPlan {
    std::vector<qint64> removeIds; // GuestIDs, in the order they are removed
    std::vector<int> addNumbers;   // a new "Child n" row for each n, in this order
};

// `children` in the order the window holds them (age, then first name). Lowering removes the
// generated rows with the highest numbers first, and only then, if more must go, the other children
// from the end of that order; raising adds one row per missing child, numbered from the present count
// upwards, skipping every number a generated row already has.
ChildCountPlan planChildCount(const std::vector<ChildRecord>& children, int wanted);

// Carries out the plan in one transaction. New rows get an empty title, age 0 and `lastName` as the
// family's last-name box shows it (untrimmed).
DbResult applyChildCount(CDBConnection& db, qint64 groupId, const QString& lastName, const ChildCountPlan& plan);

// A child added by name: title "Mr.", the family's last name trimmed, and the age the grid shows.
inline constexpr int NewChildAge = 1;
struct AddedChild {
    DbResult result;
    qint64 guestId = 0;
};
AddedChild addChild(CDBConnection& db, qint64 groupId, const QString& lastName);

// Removes children of the family in one transaction; the database removes their roles and
// invitations with them, and the family's invitations are kept whole (keepInvitationRules).
DbResult deleteChildren(CDBConnection& db, qint64 groupId, const std::vector<qint64>& guestIds);

// The columns of the children grid, found by key, never by position.
enum class ChildColumn { GroupID, GuestID, Type, Title, FirstName, LastName, Suffix, Age, Role };

// What a cell edit of the children grid comes to, before anything is written.
struct ChildCellCheck {
    enum class Outcome {
        Accept, // write `stored`
        Refuse, // the rule's message; nothing written, the edit stays open
        Fail,   // the value cannot be stored; nothing written, the editor gets the old text back
    };
    Outcome outcome = Outcome::Accept;
    QString message;
    QString stored;  // the typed text trimmed
    int age = 0;     // the Age column's number when accepted
    // A refused role keeps the refused text in the editor; the other refusals put the old text back.
    bool keepTypedText = false;
};

// `otherName` is the row's cell of the other name column (last name for the first name and back).
ChildCellCheck checkChildCell(ChildColumn column, const QString& typed, const QString& otherName,
                              const QStringList& uniqueRoles);

// Writes an accepted cell: the person's column, or for the role the child's one Roles row of the
// event (added, rewritten, or removed when the text is empty). Columns without a field write nothing.
DbResult saveChildCell(CDBConnection& db, qint64 eventId, qint64 guestId, ChildColumn column,
                       const ChildCellCheck& check);

// Which grid row becomes current after the current row `row` of `rowCount` child rows is removed;
// -1 when none is left.
int rowAfterChildRemoved(int row, int rowCount);

} // namespace guests
