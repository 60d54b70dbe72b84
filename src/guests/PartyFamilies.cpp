#include "guests/PartyFamilies.h"

#include "guests/GuestRules.h"
#include "platform/DbRawRows.h"

#include <unordered_map>

namespace guests {

namespace {

// The party's invited family as its persons come: the adults the families list names it by
// (the first two of its primary person and significant other, as familyEntries takes them), and its
// primary invited member, which names it only where it has no such adult.
struct InvitedFamily {
    qint64 groupId = 0;
    qint64 partyGroupId = 0;
    std::optional<PersonNames> listed;
    std::optional<PersonNames> partner;
    bool listedTaken = false; // a second adult came: the families list names no other
    std::optional<PersonNames> primaryInvitee;
};

} // namespace

DbRows<PartyFamilyEntry> partyFamilyEntries(const CDBConnection& db, qint64 partyId, const QString& familyCondition,
                                            const SqlParams& params)
{
    SqlParams partyParams = params;
    partyParams.emplace_back(QStringLiteral(":partyId"), partyId);
    // One statement for the entries and the invitations: each family's persons are looked up once
    // through the party's families, never again by a second list of the same families. The
    // persons come family by family, each family's in the order of type, then id.
    static constexpr ListedColumns columns{.title = 5, .first = 4, .casual = 6, .last = 2, .suffix = 3};
    std::vector<InvitedFamily> families;
    std::unordered_map<qint64, std::size_t> byGroup;
    DbRows<PartyFamilyEntry> read;
    read.result = db::forEachRawRow(
        db,
        QStringLiteral("SELECT PartyDetails.GroupID, GuestNames.\"Type\", GuestNames.GLName, GuestNames.GSuffix, "
                       "GuestNames.GFName, GuestNames.GTitle, GuestNames.GCName, PartyDetails.PartyGroupID, "
                       "GuestNames.GuestOf, Invitees.\"Primary\" "
                       "FROM GroupIDs INNER JOIN PartyDetails ON GroupIDs.GroupID = PartyDetails.GroupID "
                       "INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                       "LEFT JOIN Invitees ON PartyDetails.PartyID = Invitees.PartyID "
                       "AND GuestNames.GuestID = Invitees.GuestID "
                       "WHERE PartyDetails.PartyID = :partyId ")
            + familyCondition
            + QStringLiteral(" ORDER BY PartyDetails.GroupID, GuestNames.\"Type\", GuestNames.GuestID"),
        partyParams, [&](const db::RawRow& row) {
            const qint64 groupId = row.int64(0);
            const auto [at, added] = byGroup.try_emplace(groupId, families.size());
            if (added)
                families.push_back({groupId, row.int64(7), {}, {}, false, {}});
            InvitedFamily& family = families[at->second];
            const int type = row.int32(1);
            if (!row.isNull(1) && type <= static_cast<int>(PersonType::Partner) && !row.isNull(8) && row.int64(8) == 0 && !family.listedTaken) {
                if (!family.listed)
                    family.listed = listedPerson(row, columns, ListedSuffix::Read);
                else {
                    // The families list names a significant other beside the first adult; a second
                    // primary person is an entry of its own there, not shown in this one.
                    if (type == static_cast<int>(PersonType::Partner))
                        family.partner = listedPerson(row, columns, ListedSuffix::Skipped);
                    family.listedTaken = true;
                }
            }
            if (!family.primaryInvitee && !row.isNull(9) && row.int64(9) != 0)
                family.primaryInvitee = formallyNamed({row.text(5), row.text(4), row.text(2), row.text(3)}, row.text(6));
        });
    if (!read.result)
        return read;
    std::vector<GuestListEntry> entries;
    entries.reserve(families.size());
    for (InvitedFamily& family : families) {
        // Only the families with a primary invited member are the party's.
        if (!family.primaryInvitee)
            continue;
        // A family without an adult the families list names is named by its primary invited member.
        entries.push_back(family.listed ? familyListEntry(family.partyGroupId, std::move(*family.listed), family.partner)
                                        : familyListEntry(family.partyGroupId, std::move(*family.primaryInvitee), std::nullopt));
    }
    sortGuestList(entries);
    read.rows.reserve(entries.size());
    for (GuestListEntry& entry : entries)
        read.rows.push_back({entry.groupId, std::move(entry.text)});
    return read;
}

} // namespace guests
