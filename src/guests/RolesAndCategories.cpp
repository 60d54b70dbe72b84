/*
 * Stores a guest's role in an event, reads who holds the event's unique roles, and rebuilds the
 * event type's category pick list from those holders. saveRole either deletes the role row or,
 * inside one transaction, counts the existing row to choose between an update and an insert.
 * uniqueRoleHolders joins guest names to roles and to the event type's 'Role' pick list rows with
 * a nonzero ValueID. rebuildCategoryPicklist needs at least two such holders and takes the first
 * as the bride and the second as the groom. It then deletes and re-inserts the 'Category' rows in
 * one transaction.
 */
#include "guests/RolesAndCategories.h"

#include "guests/GuestRules.h"
#include "names/PersonName.h"
#include "platform/DbOutcome.h"
#include "platform/TextValues.h"

namespace guests {


DbResult saveRole(CDBConnection& db, qint64 eventId, qint64 guestId, const QString& role)
{
    const QString value = text::storedInput(role);
    const SqlParams person{{QStringLiteral(":eventId"), eventId}, {QStringLiteral(":guestId"), guestId}};
    // An empty value removes the row with a single statement, outside any transaction.
    if (value.isEmpty())
        return db.exec(QStringLiteral("DELETE FROM Roles WHERE EventID = :eventId AND GuestID = :guestId"), person);

    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    // The count is read inside the transaction, so the check and the write below commit together.
    const QVariant held = db.value(QStringLiteral("SELECT count(*) FROM Roles WHERE EventID = :eventId AND GuestID = :guestId"),
                                   person);
    // An invalid value means the count could not be read; the function returns before any commit.
    if (!held.isValid())
        return DbResult::failure(QObject::tr("The role of person %1 could not be read.").arg(guestId));
    const SqlParams row{{QStringLiteral(":eventId"), eventId}, {QStringLiteral(":guestId"), guestId},
                        {QStringLiteral(":role"), value}};
    // A count of 1 rewrites the existing row; a count of 0 inserts a new one.
    const DbResult written
        = held.toLongLong() > 0
              ? db.exec(QStringLiteral("UPDATE Roles SET Role = :role WHERE EventID = :eventId AND GuestID = :guestId"), row)
              : db.exec(QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) VALUES (:eventId, :guestId, :role)"), row);
    if (!written)
        return written;
    return transaction.commit();
}

QStringList guestCategoryNames(const CoupleMember& bride, const CoupleMember& groom)
{
    return names::guestCategoryNames(bride.firstName, bride.lastName, groom.firstName, groom.lastName);
}

RoleHolders uniqueRoleHolders(const CDBConnection& db, qint64 eventTypeId, qint64 eventId)
{
    RoleHolders read;
    // Rows with ValueID 0 are left out. Ordering by ValueID and then GuestID lists the holders in
    // role order, and a role held by several guests yields several entries.
    read.result = db.forEachRow(
        QStringLiteral("SELECT GuestNames.GFName, GuestNames.GLName FROM GuestNames "
                       "INNER JOIN Roles ON GuestNames.GuestID = Roles.GuestID "
                       "INNER JOIN Picklists ON Roles.Role = Picklists.\"Value\" "
                       "WHERE Roles.EventID = :eventId AND Picklists.ListType = 'Role' "
                       "AND Picklists.EventTypeID = :eventTypeId AND Picklists.ValueID <> 0 "
                       "ORDER BY Picklists.ValueID, GuestNames.GuestID"),
        {{QStringLiteral(":eventId"), eventId}, {QStringLiteral(":eventTypeId"), eventTypeId}},
        [&](const QSqlQuery& row) { read.holders.push_back({row.value(0).toString(), row.value(1).toString()}); });
    return read;
}

CategoryRebuild rebuildCategoryPicklist(CDBConnection& db, qint64 eventTypeId, qint64 eventId)
{
    const RoleHolders couple = uniqueRoleHolders(db, eventTypeId, eventId);
    // With fewer than two holders the list is left untouched, and the result carries the read's
    // own outcome.
    if (!couple.result || couple.holders.size() < 2)
        return platform::failedWith<CategoryRebuild>(couple.result);
    DbTransaction transaction(db);
    if (!transaction.active())
        return platform::failedWith<CategoryRebuild>(transaction.result());
    // Every category of the event type is deleted first; the inserts follow only while each step
    // succeeds.
    DbResult result = db.exec(QStringLiteral("DELETE FROM Picklists WHERE ListType = 'Category' AND EventTypeID = :eventTypeId"),
                              {{QStringLiteral(":eventTypeId"), eventTypeId}});
    // Only the first two holders are used, in role order; any further holders are ignored.
    for (const QString& category : guestCategoryNames(couple.holders[0], couple.holders[1])) {
        // Stops at the first failed statement so that result keeps that failure.
        if (!result)
            break;
        result = db.exec(QStringLiteral("INSERT INTO Picklists (EventTypeID, ListType, \"Value\") "
                                        "VALUES (:eventTypeId, 'Category', :value)"),
                         {{QStringLiteral(":eventTypeId"), eventTypeId}, {QStringLiteral(":value"), category}});
    }
    if (!result)
        return platform::failedWith<CategoryRebuild>(result);
    const DbResult committed = transaction.commit();
    // rebuilt is true only when the commit succeeded.
    return {committed, committed.ok()};
}

} // namespace guests
