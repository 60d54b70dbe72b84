#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <QStringList>
#include <vector>

// The roles persons hold in the wedding, and the guest categories named after the couple: the
// holders of the unique roles (the bride and the groom).
namespace guests {

// Gives the person `role` (trimmed) in the event, rewriting the person's row in place; an empty
// role takes the person's role away. The caller has already refused the unique roles.
DbResult saveRole(CDBConnection& db, qint64 eventId, qint64 guestId, const QString& role);

struct CoupleMember {
    QString firstName;
    QString lastName;
};

// The seven guest categories named from the bride and the groom, in the order they are offered.
// When their last names are the same, each side is told apart by the first letter of the first
// name ("M. Smith"), or by "Bride's" and "Groom's" when there is no first name.
QStringList guestCategoryNames(const CoupleMember& bride, const CoupleMember& groom);

struct RoleHolders {
    DbResult result;
    std::vector<CoupleMember> holders; // the bride first, then the groom
};
// The persons holding the event's unique roles, in the order of the roles.
RoleHolders uniqueRoleHolders(const CDBConnection& db, qint64 eventTypeId, qint64 eventId);

struct CategoryRebuild {
    DbResult result;
    bool rebuilt = false; // false when the event has no bride and groom to name them from
};
// Replaces the event type's category pick list with the seven categories of its couple, in one
// transaction. Families keep the categories they were filed under. Other event types' lists are
// left alone, and so is the list when the event lacks a bride or a groom.
CategoryRebuild rebuildCategoryPicklist(CDBConnection& db, qint64 eventTypeId, qint64 eventId);

} // namespace guests
