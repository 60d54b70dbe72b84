/*
 * Counts how many attending guests of the party given through partyId() chose each of its menu
 * items, one row per item, in LOCALE order.
 */
#include "reportlib/layouts/srptMenuSelectionsSummary.h"

#include "platform/DbValues.h"

namespace reportlib {

srptMenuSelectionsSummary::srptMenuSelectionsSummary(QObject* parent)
    : PartySubReport(QStringLiteral("srptMenuSelectionsSummary"), Length::twips(270), parent)
{
    // One row per menu item, within the 270-twip detail: the item's name at 180 twips, 1980 wide,
    // and the count at 2340, 810 wide.
    addCount(QStringLiteral("txtMeal"), 180, 1980, QStringLiteral("MenuItem"), QStringLiteral("txtCount"), 2340, 810, QStringLiteral("CountOfMenu"));
}

void srptMenuSelectionsSummary::reportStart()
{
    // Only a choice that names a menu item of the party counts, as in the party's guest lines.
    setSource(QStringLiteral("SELECT Menu.MenuItem AS MenuItem, Count(Invitees.MenuID) AS CountOfMenu "
                             "FROM Invitees INNER JOIN Menu ON Invitees.PartyID = Menu.PartyID AND Invitees.MenuID = Menu.MenuID "
                             "WHERE Invitees.PartyID = :partyId AND Invitees.Attending = :attending "
                             "GROUP BY Menu.MenuItem ORDER BY Menu.MenuItem COLLATE LOCALE"),
              {{QStringLiteral(":partyId"), partyId()}, {QStringLiteral(":attending"), db::yesNo(true)}});
}

} // namespace reportlib

#include "moc_srptMenuSelectionsSummary.cpp"
