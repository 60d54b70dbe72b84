/*
 * Keeps the database work for a family's children apart from any widget: storing the
 * number-or-names mode, turning a wanted count into a plan and carrying it out, adding one named
 * child, removing children, and checking and then writing one grid cell. The count takes two
 * steps: planChildCount decides from the rows as last read, and applyChildCount writes the whole
 * plan in one transaction. A cell edit also takes two steps: checkChildCell decides without
 * touching the database, and saveChildCell writes only a check that came out as Accept.
 */
#include "guests/ChildrenRules.h"

#include "guests/FamilyWrites.h"
#include "guests/StoredText.h"
#include "names/NameComposer.h"
#include "platform/TextValues.h"

#include <QObject>
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <set>

namespace guests {

namespace {

// applyChildCount names new rows with this prefix and a number, and the pattern in
// generatedChildNumber must match exactly that form, or generated rows would no longer be told
// apart from named children.
const QString GeneratedPrefix = QStringLiteral("Child ");

// The Age column holds what a 16-bit whole number holds, as the family's data always has.
constexpr int MinAge = std::numeric_limits<qint16>::min();
constexpr int MaxAge = std::numeric_limits<qint16>::max();

// Maps a column key to its GuestNames field; GroupID, GuestID, Type and Role give null, and
// saveChildCell then writes nothing for them (Role is handled before this is reached).
const char* personColumn(ChildColumn column)
{
    switch (column) {
    case ChildColumn::Title: return "GTitle";
    case ChildColumn::FirstName: return "GFName";
    case ChildColumn::LastName: return "GLName";
    case ChildColumn::Suffix: return "GSuffix";
    case ChildColumn::Age: return "Age";
    default: return nullptr;
    }
}

} // namespace

DbResult setChildrenMode(CDBConnection& db, qint64 groupId, ChildrenMode mode)
{
    // Showing a family sets its mode as stored; only a change is written, so that opening the
    // families window takes no write lock and commits nothing.
    const QVariant stored = db.value(QStringLiteral("SELECT ChildFlag FROM GroupIDs WHERE GroupID = :groupId"),
                                     {{QStringLiteral(":groupId"), groupId}});
    // No row, or a NULL ChildFlag, counts as a change and is written.
    if (stored.isValid() && !stored.isNull() && stored.toInt() == static_cast<int>(mode))
        return {};
    return db.exec(QStringLiteral("UPDATE GroupIDs SET ChildFlag = :flag WHERE GroupID = :groupId"),
                   {{QStringLiteral(":flag"), static_cast<int>(mode)}, {QStringLiteral(":groupId"), groupId}});
}

std::optional<int> generatedChildNumber(const QString& firstName)
{
    // Only a number from 1 to 999999999 with no leading zero counts, so "Child 0", "Child 07" and
    // "child 3" are named children; nine digits at most keep toInt within int.
    static const QRegularExpression pattern(QStringLiteral("^Child ([1-9][0-9]{0,8})$"));
    const QRegularExpressionMatch match = pattern.match(firstName);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

ChildCountPlan planChildCount(const std::vector<ChildRecord>& children, int wanted)
{
    ChildCountPlan plan;
    const int count = static_cast<int>(children.size());
    // A negative count is treated as 0, which removes every child.
    wanted = std::max(wanted, 0);
    if (wanted < count) {
        // Example: rows [Ann, Child 2, Child 5, Bob] with wanted 1 sort as Child 5, Child 2, Bob,
        // Ann, and the first three go, so Ann, the named child earliest in order, stays.
        struct Candidate {
            qint64 guestId;
            int number;   // 0 for a child the user named
            int position; // in the window's order
        };
        std::vector<Candidate> candidates;
        for (int i = 0; i < count; ++i)
            candidates.push_back({children[static_cast<size_t>(i)].guestId,
                                  generatedChildNumber(children[static_cast<size_t>(i)].names.firstName).value_or(0), i});
        // Generated rows go first, highest number first; named children only after them, from the end.
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            const bool aGenerated = a.number > 0;
            const bool bGenerated = b.number > 0;
            if (aGenerated != bGenerated)
                return aGenerated;
            if (aGenerated && a.number != b.number)
                return a.number > b.number;
            return a.position > b.position;
        });
        for (int i = 0; i < count - wanted; ++i)
            plan.removeIds.push_back(candidates[static_cast<size_t>(i)].guestId);
    } else if (wanted > count) {
        std::set<int> used;
        for (const ChildRecord& child : children)
            if (const std::optional<int> number = generatedChildNumber(child.names.firstName))
                used.insert(*number);
        // Example: rows [Child 3, Ann] with wanted 3 start at next = 3, skip 3 as used and add
        // only 4; the loop ends because the used set is finite.
        int next = count + 1;
        while (static_cast<int>(plan.addNumbers.size()) < wanted - count) {
            if (!used.count(next))
                plan.addNumbers.push_back(next);
            ++next;
        }
    }
    return plan;
}

DbResult applyChildCount(CDBConnection& db, qint64 groupId, const QString& lastName, const ChildCountPlan& plan)
{
    // Each early return below leaves the commit uncalled, so the removals and additions are
    // committed together or not at all.
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    if (!plan.removeIds.empty()) {
        const DbResult removed = deleteChildren(db, groupId, plan.removeIds);
        if (!removed)
            return removed;
    }
    for (const int number : plan.addNumbers) {
        const DbResult added = db.exec(
            QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GTitle, GFName, GLName, Age) "
                           "VALUES (:groupId, 2, '', :first, :last, 0)"),
            {{QStringLiteral(":groupId"), groupId},
             {QStringLiteral(":first"), GeneratedPrefix + QString::number(number)},
             {QStringLiteral(":last"), storedText(lastName)}});
        if (!added)
            return added;
    }
    return transaction.commit();
}

AddedChild addChild(CDBConnection& db, qint64 groupId, const QString& lastName)
{
    AddedChild added;
    // The age is stored as the grid shows it, so the row reads back the same after a reload.
    added.result = db.exec(QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GTitle, GLName, Age) "
                                          "VALUES (:groupId, 2, 'Mr.', :last, :age)"),
                           {{QStringLiteral(":groupId"), groupId},
                            {QStringLiteral(":last"), storedText(text::storedInput(lastName))},
                            {QStringLiteral(":age"), NewChildAge}});
    // guestId stays 0 when the insert fails.
    if (added.result)
        added.guestId = db.lastInsertId();
    return added;
}

DbResult deleteChildren(CDBConnection& db, qint64 groupId, const std::vector<qint64>& guestIds)
{
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    for (const qint64 guestId : guestIds) {
        // Matching GroupID and Type 2 as well means an id that is not a child of this family
        // removes nothing, and that is not reported as a failure.
        const DbResult removed = db.exec(
            QStringLiteral("DELETE FROM GuestNames WHERE GuestID = :guestId AND GroupID = :groupId AND \"Type\" = 2"),
            {{QStringLiteral(":guestId"), guestId}, {QStringLiteral(":groupId"), groupId}});
        if (!removed)
            return removed;
    }
    // Runs in the same transaction after the removals, so the invitation rules are kept against
    // the family as it is once the children are gone.
    const DbResult kept = keepInvitationRules(db, groupId);
    if (!kept)
        return kept;
    return transaction.commit();
}

ChildCellCheck checkChildCell(ChildColumn column, const QString& typed, const QString& otherName,
                              const QStringList& uniqueRoles)
{
    ChildCellCheck check;
    check.stored = text::storedInput(typed);
    switch (column) {
    case ChildColumn::FirstName:
    case ChildColumn::LastName:
        // Only both names being blank after trimming is refused, so one name can be cleared while
        // the other still has text.
        if (check.stored.isEmpty() && text::storedInput(otherName).isEmpty()) {
            check.outcome = ChildCellCheck::Outcome::Refuse;
            check.message = QStringLiteral("A child must have a first name or a last name.");
        }
        break;
    case ChildColumn::Role:
        if (isUniqueRole(uniqueRoles, check.stored)) {
            check.outcome = ChildCellCheck::Outcome::Refuse;
            check.message = QStringLiteral("You can only have one ") + check.stored + QStringLiteral(" per wedding!");
            check.keepTypedText = true;
        }
        break;
    case ChildColumn::Age: {
        bool isNumber = false;
        // Example: "40000" is over 32767 and fails, "" and "3.5" are not whole numbers and fail,
        // while "-5" is accepted.
        const int age = check.stored.toInt(&isNumber);
        if (!isNumber || age < MinAge || age > MaxAge) {
            check.outcome = ChildCellCheck::Outcome::Fail;
            check.message = QObject::tr("\"%1\" is not an age that can be stored. Type the age as a whole number "
                                        "from %2 to %3.")
                                .arg(check.stored, QString::number(MinAge), QString::number(MaxAge));
        } else {
            check.age = age;
        }
        break;
    }
    // Title, Suffix and the key columns have no rule and are accepted as trimmed.
    default:
        break;
    }
    return check;
}

DbResult saveChildCell(CDBConnection& db, qint64 eventId, qint64 guestId, ChildColumn column,
                       const ChildCellCheck& check)
{
    // A check that was refused or failed never reaches the database, whatever the caller does.
    if (check.outcome != ChildCellCheck::Outcome::Accept)
        return DbResult::failure(QObject::tr("The child's value was refused and has not been stored."));
    if (column == ChildColumn::Role) {
        // One Roles row per person and event: the old one goes, the new one (if any) comes.
        DbTransaction transaction(db);
        if (!transaction.active())
            return transaction.result();
        // Removing first and then inserting leaves a child at most one Roles row per event; an
        // empty role only removes it.
        const DbResult removed = db.exec(QStringLiteral("DELETE FROM Roles WHERE EventID = :eventId AND GuestID = :guestId"),
                                         {{QStringLiteral(":eventId"), eventId}, {QStringLiteral(":guestId"), guestId}});
        if (!removed)
            return removed;
        if (!check.stored.isEmpty()) {
            const DbResult added = db.exec(
                QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) VALUES (:eventId, :guestId, :role)"),
                {{QStringLiteral(":eventId"), eventId},
                 {QStringLiteral(":guestId"), guestId},
                 {QStringLiteral(":role"), check.stored}});
            if (!added)
                return added;
        }
        return transaction.commit();
    }
    const char* field = personColumn(column);
    // A column with no field (GroupID, GuestID, Type) reports success and writes nothing.
    if (!field)
        return {};
    // Age is written as the number the check parsed; every other field goes in as stored text.
    const QVariant value = column == ChildColumn::Age ? QVariant(check.age) : storedText(check.stored);
    // The column name comes from the fixed table above, never from outside.
    return db.exec(QStringLiteral("UPDATE GuestNames SET %1 = :value WHERE GuestID = :guestId").arg(QLatin1String(field)),
                   {{QStringLiteral(":value"), value}, {QStringLiteral(":guestId"), guestId}});
}

// The result indexes the rows left after the removal. Example: with 3 rows, removing row 0 gives 0
// (the old second row); removing the last row of 4 (row 3) gives 2; removing row 2 of 5 gives 1,
// the row above.
int rowAfterChildRemoved(int row, int rowCount)
{
    if (rowCount <= 1)
        return -1;
    if (row <= 0)
        return 0;
    if (row >= rowCount - 1)
        return rowCount - 2;
    return row - 1;
}

} // namespace guests
