/*
 * Reads the event's parties and fills the combo box with them. A failed read throws DbOpenError
 * with the database's message. The index fillPartyChoices returns is selected only when it is not
 * negative.
 */
#include "invitations/PartyList.h"

#include "invitations/InviteRows.h"
#include "platform/CDBConnection.h"
#include "platform/ComboHelpers.h"

#include <QComboBox>

namespace invitations {

void loadPartyList(QComboBox& list, const CDBConnection& db, qint64 eventId)
{
    const DbRows<PartyChoice> parties = partyChoices(db, eventId);
    if (!parties.result)
        throw DbOpenError(parties.result.message());
    if (const int chosen = platform::fillPartyChoices(list, parties.rows); chosen >= 0)
        list.setCurrentIndex(chosen);
}

} // namespace invitations
