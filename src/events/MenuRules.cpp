/*
 * Reads and changes a party's menu through CDBConnection with named parameters. Ordinary items
 * have DefaultSelection 0 and are the only ones the item functions touch, while finishMenu adds or
 * removes the placeholder rows with DefaultSelection -1 to match the requirement, inside one
 * transaction. The functions that take a DbResult pointer copy their result there when it is
 * given.
 */
#include "events/MenuRules.h"

#include "platform/DbValues.h"

namespace events {

bool menuSelectionRequired(const CDBConnection& db, qint64 partyId)
{
    return db::toBool(db.value(QStringLiteral("SELECT MenuSelectionRequired FROM Parties WHERE PartyID = :partyId"),
                               {{QStringLiteral(":partyId"), partyId}}));
}

// Only rows with DefaultSelection 0, ordered by key.
std::vector<MenuItemRow> loadMenuItems(const CDBConnection& db, qint64 partyId, DbResult* result)
{
    DbRows<MenuItemRow> items = db.readRows(
        QStringLiteral("SELECT MenuID, MenuItem FROM Menu "
                       "WHERE PartyID = :partyId AND DefaultSelection = 0 ORDER BY MenuID"),
        {{QStringLiteral(":partyId"), partyId}},
        [](const QSqlQuery& row) { return MenuItemRow{row.value(0).toLongLong(), db::toText(row.value(1))}; });
    if (result)
        *result = items.result;
    return std::move(items.rows);
}

// The new row has empty text and is ordinary; the key is read only when the insert succeeded, and
// 0 is returned otherwise.
qint64 addMenuItem(CDBConnection& db, qint64 partyId, DbResult* result)
{
    const DbResult inserted =
        db.exec(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem, DefaultSelection) VALUES (:partyId, '', 0)"),
                {{QStringLiteral(":partyId"), partyId}});
    if (result)
        *result = inserted;
    return inserted ? db.lastInsertId() : 0;
}

DbResult renameMenuItem(CDBConnection& db, qint64 menuId, const QString& item)
{
    return db.exec(QStringLiteral("UPDATE Menu SET MenuItem = :item WHERE MenuID = :menuId"),
                   {{QStringLiteral(":item"), item}, {QStringLiteral(":menuId"), menuId}});
}

DbResult deleteMenuItem(CDBConnection& db, qint64 menuId)
{
    return db.exec(QStringLiteral("DELETE FROM Menu WHERE MenuID = :menuId"), {{QStringLiteral(":menuId"), menuId}});
}

// Counts the invitees whose MenuID points at the item.
qint64 guestsChoosing(const CDBConnection& db, qint64 menuId)
{
    return db.value(QStringLiteral("SELECT COUNT(1) FROM Invitees WHERE MenuID = :menuId"),
                    {{QStringLiteral(":menuId"), menuId}})
        .toLongLong();
}

DbResult finishMenu(CDBConnection& db, qint64 partyId, bool required)
{
    DbTransaction transaction(db);
    // When the transaction cannot start, its result is returned and nothing is changed.
    if (!transaction.active())
        return transaction.result();
    const SqlParams party = {{QStringLiteral(":partyId"), partyId}};
    const qint64 placeholders =
        db.value(QStringLiteral("SELECT COUNT(1) FROM Menu WHERE PartyID = :partyId AND DefaultSelection = -1"), party)
            .toLongLong();
    DbResult result;
    // The placeholders are counted first, so they are inserted only when required and absent, and
    // deleted only when not required and present; the second insert runs only when the first
    // succeeded.
    if (required && placeholders == 0) {
        result = db.exec(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem, DefaultSelection) VALUES (:partyId, '', -1)"),
                         party);
        if (result)
            result = db.exec(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem, DefaultSelection) "
                                            "VALUES (:partyId, 'Undecided', -1)"),
                             party);
    } else if (!required && placeholders > 0) {
        result = db.exec(QStringLiteral("DELETE FROM Menu WHERE PartyID = :partyId AND DefaultSelection = -1"), party);
    }
    if (result)
        result = db.exec(QStringLiteral("UPDATE Invitees SET MenuID = NULL WHERE PartyID = :partyId AND MenuID NOT IN "
                                        "(SELECT MenuID FROM Menu WHERE PartyID = :menuParty)"),
                         {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":menuParty"), partyId}});
    if (result)
        result = db.exec(QStringLiteral("UPDATE Parties SET MenuSelectionRequired = :required WHERE PartyID = :partyId"),
                         {{QStringLiteral(":required"), db::yesNo(required)}, {QStringLiteral(":partyId"), partyId}});
    // The first failure returns before commit, so none of the steps is committed.
    if (!result)
        return result;
    return transaction.commit();
}

} // namespace events
