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

// The party's answers as its families' rows tell them, counted in the pass that lists the families:
// a window showing both reads the party's rows once.
struct PartyAnswerCounts {
    qint32 families = 0;     // the party's rows of the families selected, with persons or not
    qint32 answered = 0;     // of those, the families whose answer is recorded
    qint32 invitees = 0;     // their persons invited to the party
    qint32 attending = 0;    // invitees of answered families who attend
    qint32 notAttending = 0; // invitees of answered families who do not
    qint32 unanswered = 0;   // invitees of unanswered families not marked as attending
};

// The party's families with a primary invited member, of those `familyCondition` selects (a
// fixed "AND ..." term on GroupIDs, its values bound by `params`; empty for every family), in the
// order of the families list; `counts`, where given, gets the answers of the families selected.
DbRows<PartyFamilyEntry> partyFamilyEntries(const CDBConnection& db, qint64 partyId, const QString& familyCondition = {},
                                            const SqlParams& params = {}, PartyAnswerCounts* counts = nullptr);

// The same entries as the rows of a window's own list type ({family id, entry text}), with the
// result they were read with; each rules module keeps its own row type for its callers.
template <typename Row>
DbRows<Row> asFamilyRows(DbRows<PartyFamilyEntry> listed)
{
    DbRows<Row> read;
    read.result = listed.result;
    read.rows.reserve(listed.rows.size());
    for (PartyFamilyEntry& family : listed.rows)
        read.rows.push_back({family.partyGroupId, std::move(family.text)});
    return read;
}

} // namespace guests
