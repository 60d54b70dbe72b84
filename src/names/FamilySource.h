#pragma once
#include "names/NameComposer.h"
#include "platform/CDBConnection.h"

#include <optional>
#include <unordered_map>
#include <vector>

// Reads what the family name composer works on: a family's address fields and its persons, all of
// them (the family label) or those invited to one party (the party names and name rows).
namespace names {

struct FamilyRead {
    DbResult result;
    std::optional<FamilyRecord> family; // none when there is no such family
};

struct PersonsRead {
    DbResult result;
    std::vector<PersonRecord> persons;
};

FamilyRead readFamily(const CDBConnection& db, qint64 groupId);

// Every person of the family as the options filter them (children only with IncludeChildren,
// placeholders left out with ExcludeGuestOf), by type, then age descending.
PersonsRead readFamilyPersons(const CDBConnection& db, qint64 groupId, qint32 options);

// The family's persons invited to the party, filtered the same way, the party's primary invitee
// first, then by type and age descending.
PersonsRead readInvitedPersons(const CDBConnection& db, qint64 groupId, qint64 partyId, qint32 options);

// Every family and its persons in two passes over the tables, for composing many labels at once.
struct AllFamiliesRead {
    DbResult result;
    std::unordered_map<qint64, FamilyRecord> families;
    std::unordered_map<qint64, std::vector<PersonRecord>> persons; // in the order of readFamilyPersons
};
AllFamiliesRead readAllFamilies(const CDBConnection& db, qint32 options);

// A family invited to a party: its entry there (PartyDetails) and its address fields.
struct PartyFamily {
    qint64 partyGroupId = 0;
    qint64 groupId = 0;
    FamilyRecord family;
};

// Every family invited to the party, by GroupID, and the persons of each invited to the party,
// in the order of readInvitedPersons, in two passes over the tables.
struct PartyFamiliesRead {
    DbResult result;
    std::vector<PartyFamily> families;
    std::unordered_map<qint64, std::vector<PersonRecord>> persons; // by GroupID
};
PartyFamiliesRead readPartyFamilies(const CDBConnection& db, qint64 partyId, qint32 options);

} // namespace names
