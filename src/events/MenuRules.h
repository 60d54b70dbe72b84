#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <vector>

// The meal choices of a party. Guests pick from the ordinary items; while guests are required to
// choose, the party also has two placeholder items (an empty one and "Undecided") that the editor
// never shows.
namespace events {

struct MenuItemRow {
    qint64 menuId = 0;
    QString item;
};

// Whether the party's guests must choose a meal.
bool menuSelectionRequired(const CDBConnection& db, qint64 partyId);

// The party's ordinary items, in the order they were added.
std::vector<MenuItemRow> loadMenuItems(const CDBConnection& db, qint64 partyId, DbResult* result = nullptr);

// A new ordinary item with an empty text; its key, or 0 when the insert failed.
qint64 addMenuItem(CDBConnection& db, qint64 partyId, DbResult* result = nullptr);
DbResult renameMenuItem(CDBConnection& db, qint64 menuId, const QString& item);
DbResult deleteMenuItem(CDBConnection& db, qint64 menuId);

// How many guests chose the item.
qint64 guestsChoosing(const CDBConnection& db, qint64 menuId);

// What OK stores besides the items, in one transaction (a savepoint inside the editor's): the two
// placeholders added or removed to match `required`, every guest of the party whose choice is no
// longer an item of the party set back to no choice, and the requirement itself.
DbResult finishMenu(CDBConnection& db, qint64 partyId, bool required);

} // namespace events
