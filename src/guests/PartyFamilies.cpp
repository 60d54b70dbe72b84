#include "guests/PartyFamilies.h"

#include "guests/GuestRules.h"
#include "platform/DbRawRows.h"

#include <unordered_map>

namespace guests {

namespace {

// The party's invited family: its PartyDetails row and the names of its primary invited member,
// which name it only where the family has no adult the families list names.
struct InvitedFamily {
    qint64 groupId = 0;
    qint64 partyGroupId = 0;
    PersonNames primary;
    bool listed = false;
};

} // namespace

DbRows<PartyFamilyEntry> partyFamilyEntries(const CDBConnection& db, qint64 partyId, const QString& familyCondition,
                                            const SqlParams& params)
{
    SqlParams partyParams = params;
    partyParams.emplace_back(QStringLiteral(":partyId"), partyId);
    std::vector<InvitedFamily> invited;
    std::unordered_map<qint64, std::size_t> byGroup;
    DbRows<PartyFamilyEntry> read;
    read.result = db::forEachRawRow(
        db,
        QStringLiteral("SELECT PartyDetails.GroupID, PartyDetails.PartyGroupID, GuestNames.GTitle, GuestNames.GFName, "
                       "GuestNames.GLName, GuestNames.GSuffix, GuestNames.GCName "
                       "FROM GroupIDs INNER JOIN PartyDetails ON GroupIDs.GroupID = PartyDetails.GroupID "
                       "INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                       "INNER JOIN Invitees ON PartyDetails.PartyID = Invitees.PartyID "
                       "AND GuestNames.GuestID = Invitees.GuestID "
                       "WHERE PartyDetails.PartyID = :partyId AND Invitees.\"Primary\" <> 0 ")
            + familyCondition + QStringLiteral(" ORDER BY PartyDetails.PartyGroupID"),
        partyParams, [&](const db::RawRow& row) {
            if (!byGroup.try_emplace(row.int64(0), invited.size()).second)
                return;
            invited.push_back({row.int64(0), row.int64(1),
                               formallyNamed({row.text(2), row.text(3), row.text(4), row.text(5)}, row.text(6)), false});
        });
    if (!read.result || invited.empty())
        return read;
    GuestList families = familyEntries(
        db, QStringLiteral("AND GroupIDs.GroupID IN (SELECT GroupID FROM PartyDetails WHERE PartyID = :partyId)"),
        {{QStringLiteral(":partyId"), partyId}});
    read.result = families.result;
    if (!read.result)
        return read;
    // Only the invited families, keyed by their row of the party.
    std::vector<GuestListEntry> entries;
    entries.reserve(invited.size());
    for (GuestListEntry& entry : families.entries) {
        const auto found = byGroup.find(entry.groupId);
        if (found == byGroup.end() || invited[found->second].listed)
            continue;
        InvitedFamily& family = invited[found->second];
        family.listed = true;
        entry.groupId = family.partyGroupId;
        entries.push_back(std::move(entry));
    }
    if (entries.size() < invited.size()) {
        // A family without an adult the families list names is named by its primary invited member.
        for (const InvitedFamily& family : invited)
            if (!family.listed)
                entries.push_back({family.partyGroupId, familyListEntry(family.primary, std::nullopt), listedName(family.primary)});
        sortGuestList(entries);
    }
    read.rows.reserve(entries.size());
    for (GuestListEntry& entry : entries)
        read.rows.push_back({entry.groupId, std::move(entry.text)});
    return read;
}

} // namespace guests
