#pragma once
#include <QString>

namespace reportlib {

// A column counting the attending members of the row's family (PartyDetails) at the row's party
// (Parties), named NumAttending; the caller binds :attending to Yes. The family's members come
// first and each member's invitation is found by its key: left to choose, SQLite reads the party's
// whole list of invitees for every family.
inline QString attendingMembersColumn()
{
    return QStringLiteral("(SELECT Count(1) FROM GuestNames AS Members CROSS JOIN Invitees AS Invited "
                          "ON Invited.PartyID = Parties.PartyID AND Invited.GuestID = Members.GuestID "
                          "WHERE Members.GroupID = PartyDetails.GroupID AND Invited.Attending = :attending) AS NumAttending");
}

} // namespace reportlib
