#include "guests/PartyFamilies.h"

#include "guests/GuestRules.h"
#include "platform/DbRawRows.h"

#include <unordered_map>

namespace guests {

namespace {

// The party's invited family as its persons come: the adults the families list names it by, and
// its primary invited member, which names it only where it has no such adult.
struct InvitedFamily {
    qint64 partyGroupId = 0;
    ListedAdults listed;
    bool invited = false; // it has a primary invited member
    std::optional<PersonNames> primaryInvitee;
};

} // namespace

DbRows<PartyFamilyEntry> partyFamilyEntries(const CDBConnection& db, qint64 partyId, const QString& familyCondition,
                                            const SqlParams& params, PartyAnswerCounts* counts)
{
    SqlParams partyParams = params;
    partyParams.emplace_back(QStringLiteral(":partyId"), partyId);
    // One statement for the entries and the invitations: each family's persons are looked up once
    // through the party's families, never again by a second list of the same families. The
    // persons come family by family.
    static constexpr ListedColumns columns{.title = 5, .first = 4, .casual = 6, .last = 2, .suffix = 3};
    std::vector<InvitedFamily> families;
    std::unordered_map<qint64, std::size_t> byGroup;
    qint64 lastGroup = 0;
    std::size_t lastFamily = 0;
    PartyAnswerCounts answers;
    bool answered = false; // the last family's answer
    DbRows<PartyFamilyEntry> read;
    read.result = db::forEachRawRow(
        db,
        QStringLiteral("SELECT PartyDetails.GroupID, GuestNames.\"Type\", GuestNames.GLName, GuestNames.GSuffix, "
                       "GuestNames.GFName, GuestNames.GTitle, GuestNames.GCName, PartyDetails.PartyGroupID, "
                       "GuestNames.GuestOf, Invitees.\"Primary\", GuestNames.GuestID, PartyDetails.RSVPd, Invitees.Attending "
                       "FROM PartyDetails ")
            // The families' own row only where the condition asks of it: a look-up a family saved.
            + (familyCondition.isEmpty() ? QString() : QStringLiteral("INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID "))
            // A family without persons still counts as invited.
            + QStringLiteral("LEFT JOIN GuestNames ON PartyDetails.GroupID = GuestNames.GroupID "
                             "LEFT JOIN Invitees ON PartyDetails.PartyID = Invitees.PartyID "
                             "AND GuestNames.GuestID = Invitees.GuestID "
                             "WHERE PartyDetails.PartyID = :partyId ")
            + familyCondition,
        partyParams, [&](const db::RawRow& row) {
            // A family's persons come one after another: the last family is looked up first.
            const qint64 groupId = row.int64(0);
            if (families.empty() || groupId != lastGroup) {
                const auto [at, added] = byGroup.try_emplace(groupId, families.size());
                if (added) {
                    families.push_back({row.int64(7), {}, false, {}});
                    ++answers.families;
                }
                lastGroup = groupId;
                lastFamily = at->second;
                answered = row.int64(11) != 0;
                if (added && answered)
                    ++answers.answered;
            }
            if (row.isNull(10))
                return;
            if (!row.isNull(12)) {
                ++answers.invitees;
                const bool attends = row.int64(12) != 0;
                if (answered)
                    ++(attends ? answers.attending : answers.notAttending);
                else if (!attends)
                    ++answers.unanswered;
            }
            InvitedFamily& family = families[lastFamily];
            const int type = row.int32(1);
            const bool listed = type <= static_cast<int>(PersonType::Partner) && row.int64(8) == 0;
            if (listed)
                family.listed.add(type, row.int64(10), [&] { return listedPerson(row, columns, ListedSuffix::Read); });
            if (family.invited || row.isNull(9) || row.int64(9) == 0)
                return;
            family.invited = true;
            // Its names are needed only where the family has no adult the families list names,
            // which it has where the primary invited member is one.
            if (!listed)
                family.primaryInvitee = formallyNamed({row.text(5), row.text(4), row.text(2), row.text(3)}, row.text(6));
        });
    if (!read.result)
        return read;
    if (counts)
        *counts = answers;
    std::vector<GuestListEntry> entries;
    entries.reserve(families.size());
    for (InvitedFamily& family : families) {
        // Only the families with a primary invited member are the party's.
        if (!family.invited)
            continue;
        // A family without an adult the families list names is named by its primary invited member.
        entries.push_back(!family.listed.empty() ? family.listed.entry(family.partyGroupId)
                                                 : familyListEntry(family.partyGroupId, family.primaryInvitee.value_or(PersonNames{}),
                                                                   std::nullopt));
    }
    sortGuestList(entries);
    read.rows.reserve(entries.size());
    for (GuestListEntry& entry : entries)
        read.rows.push_back({entry.groupId, std::move(entry.text)});
    return read;
}

} // namespace guests
