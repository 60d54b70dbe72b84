#pragma once
#include "platform/CDBConnection.h"

#include <QString>

// The families invited to a party as the windows of a party list them: each by the entry the
// families list gives it, so a family reads alike in every list and two families of one last name
// stay apart by what the families list tells of them.
namespace guests {

struct PartyFamilyEntry {
    qint64 partyGroupId = 0;
    QString text;
};

// The party's families with a primary invited member, of those `familyCondition` selects (a
// fixed "AND ..." term on GroupIDs, its values bound by `params`; empty for every family), in the
// order of the families list.
DbRows<PartyFamilyEntry> partyFamilyEntries(const CDBConnection& db, qint64 partyId, const QString& familyCondition = {},
                                            const SqlParams& params = {});

} // namespace guests
