#pragma once
#include <QString>

namespace reportlib {

// A column counting the attending members of the row's family (PartyDetails) at the row's party
// (Parties), named NumAttending; the caller binds :attending to Yes.
inline QString attendingMembersColumn()
{
    return QStringLiteral("(SELECT Count(1) FROM GuestNames AS Members INNER JOIN Invitees AS Invited ON Members.GuestID = Invited.GuestID "
                          "WHERE Members.GroupID = PartyDetails.GroupID AND Invited.PartyID = Parties.PartyID "
                          "AND Invited.Attending = :attending) AS NumAttending");
}

} // namespace reportlib
