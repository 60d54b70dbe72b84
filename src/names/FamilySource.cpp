/*
 * Reads families from GroupIDs and persons from GuestNames into FamilyRecord and PersonRecord
 * values for the name composer. There are readers for one family and for its persons, for all or
 * only the invited ones. There are also batch readers for every family and for one party's
 * families, with persons keyed by GroupID. NULL columns become empty optionals. The options drop
 * children (Type 2) and guest-of persons through bound flags. Persons come ordered by Type, then
 * Age descending, then GuestID; invited readers put primary invitees first.
 */
#include "names/FamilySource.h"

#include "platform/DbRawRows.h"

namespace names {

namespace {

std::optional<QString> optionalText(const db::RawRow& row, int column)
{
    // NULL gives nullopt, so a missing value stays distinct from empty text.
    return row.isNull(column) ? std::nullopt : std::optional<QString>(row.text(column));
}

std::optional<bool> optionalFlag(const db::RawRow& row, int column)
{
    // Any non-zero value reads as true.
    return row.isNull(column) ? std::nullopt : std::optional<bool>(row.int64(column) != 0);
}

// Children and placeholders are filtered by bound flags, so the statement text never changes.
SqlParams filterParams(qint32 options)
{
    // With :withChildren 0, the clause "Type" <> 2 also drops rows whose Type is NULL. With
    // :withoutGuestOf 1, rows whose GuestOf is NULL are dropped too, because NULL = 0 is not true
    // in SQL.
    return {{QStringLiteral(":withChildren"), (options & option::IncludeChildren) ? 1 : 0},
            {QStringLiteral(":withoutGuestOf"), (options & option::ExcludeGuestOf) ? 1 : 0}};
}

// Column positions 0 to 7 must match the SELECT lists: GuestID, Type, GTitle, GFName, GCName,
// GLName, GSuffix, GuestOf. The batch readers add GroupID as column 8, which is read outside this
// function.
PersonRecord personOf(const db::RawRow& row)
{
    PersonRecord person;
    person.guestId = row.int64(0);
    // A NULL Type leaves the record's default type untouched.
    if (!row.isNull(1))
        person.type = row.int32(1);
    person.title = optionalText(row, 2);
    person.firstName = optionalText(row, 3);
    person.casualName = optionalText(row, 4);
    person.lastName = optionalText(row, 5);
    person.suffix = optionalText(row, 6);
    person.guestOf = optionalFlag(row, 7);
    return person;
}

PersonsRead readPersons(const CDBConnection& db, const QString& sql, const SqlParams& params)
{
    PersonsRead read;
    read.result = db::forEachRawRow(db, sql, params, [&](const db::RawRow& row) { read.persons.push_back(personOf(row)); });
    return read;
}

// The address fields and ChildFlag, from `first` on.
FamilyRecord familyOf(const db::RawRow& row, int first)
{
    // first is 0 for readFamily, 1 after GroupID in readAllFamilies, and 2 after PartyGroupID and
    // GroupID in readPartyFamilies.
    FamilyRecord family;
    family.address = optionalText(row, first);
    family.city = optionalText(row, first + 1);
    family.state = optionalText(row, first + 2);
    family.postalCode = optionalText(row, first + 3);
    family.country = optionalText(row, first + 4);
    family.childFlag = optionalFlag(row, first + 5);
    return family;
}

} // namespace

FamilyRead readFamily(const CDBConnection& db, qint64 groupId)
{
    FamilyRead read;
    read.result = db::forEachRawRow(
        db, QStringLiteral("SELECT Address, City, State, PostalCode, Country, ChildFlag FROM GroupIDs WHERE GroupID = :groupId"),
        {{QStringLiteral(":groupId"), groupId}}, [&](const db::RawRow& row) {
            // With no matching row, read.family stays empty, which the callers treat as a missing
            // family and write nothing.
            read.family = familyOf(row, 0);
            return false;
        });
    return read;
}

PersonsRead readFamilyPersons(const CDBConnection& db, qint64 groupId, qint32 options)
{
    SqlParams params = filterParams(options);
    // The group id is appended to the two filter flags, so one params list binds all three
    // placeholders.
    params.emplace_back(QStringLiteral(":groupId"), groupId);
    return readPersons(db,
                       QStringLiteral("SELECT GuestID, \"Type\", GTitle, GFName, GCName, GLName, GSuffix, GuestOf "
                                      "FROM GuestNames WHERE GroupID = :groupId "
                                      "AND (:withChildren <> 0 OR \"Type\" <> 2) "
                                      "AND (:withoutGuestOf = 0 OR GuestOf = 0) "
                                      "ORDER BY \"Type\", Age DESC, GuestID"),
                       params);
}

PersonsRead readInvitedPersons(const CDBConnection& db, qint64 groupId, qint64 partyId, qint32 options)
{
    SqlParams params = filterParams(options);
    params.emplace_back(QStringLiteral(":groupId"), groupId);
    params.emplace_back(QStringLiteral(":partyId"), partyId);
    // Unlike readFamilyPersons, this sorts primary invitees ahead of everyone else, before type
    // and age.
    return readPersons(
        db,
        QStringLiteral("SELECT GuestNames.GuestID, GuestNames.\"Type\", GuestNames.GTitle, GuestNames.GFName, "
                       "GuestNames.GCName, GuestNames.GLName, GuestNames.GSuffix, GuestNames.GuestOf "
                       "FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                       "WHERE GuestNames.GroupID = :groupId AND Invitees.PartyID = :partyId "
                       "AND (:withChildren <> 0 OR GuestNames.\"Type\" <> 2) "
                       "AND (:withoutGuestOf = 0 OR GuestNames.GuestOf = 0) "
                       "ORDER BY CASE WHEN Invitees.\"Primary\" <> 0 THEN 0 ELSE 1 END, GuestNames.\"Type\", "
                       "GuestNames.Age DESC, GuestNames.GuestID"),
        params);
}

AllFamiliesRead readAllFamilies(const CDBConnection& db, qint32 options)
{
    AllFamiliesRead read;
    read.result = db::forEachRawRow(
        db, QStringLiteral("SELECT GroupID, Address, City, State, PostalCode, Country, ChildFlag FROM GroupIDs"), {},
        [&](const db::RawRow& row) { read.families.emplace(row.int64(0), familyOf(row, 1)); });
    // If the family read fails, the persons are not read and the failed result is returned.
    if (!read.result)
        return read;
    read.result = db::forEachRawRow(db,
                                    QStringLiteral("SELECT GuestID, \"Type\", GTitle, GFName, GCName, GLName, GSuffix, "
                                                   "GuestOf, GroupID FROM GuestNames "
                                                   "WHERE (:withChildren <> 0 OR \"Type\" <> 2) "
                                                   "AND (:withoutGuestOf = 0 OR GuestOf = 0) "
                                                   "ORDER BY GroupID, \"Type\", Age DESC, GuestID"),
                                    filterParams(options), [&](const db::RawRow& row) {
                                        // operator[] creates a group's vector on its first person.
                                        // A family without persons therefore has no entry, and
                                        // callers fall back to an empty list.
                                        read.persons[row.int64(8)].push_back(personOf(row));
                                    });
    return read;
}

PartyFamiliesRead readPartyFamilies(const CDBConnection& db, qint64 partyId, qint32 options)
{
    PartyFamiliesRead read;
    read.result = db::forEachRawRow(
        db, QStringLiteral("SELECT PartyDetails.PartyGroupID, PartyDetails.GroupID, GroupIDs.Address, GroupIDs.City, "
                       "GroupIDs.State, GroupIDs.PostalCode, GroupIDs.Country, GroupIDs.ChildFlag "
                       "FROM GroupIDs INNER JOIN PartyDetails ON GroupIDs.GroupID = PartyDetails.GroupID "
                       "WHERE PartyDetails.PartyID = :partyId "
                       "ORDER BY GroupIDs.GroupID, PartyDetails.PartyGroupID"),
        {{QStringLiteral(":partyId"), partyId}}, [&](const db::RawRow& row) {
            // Stored in the PartyGroupID, GroupID, family order of the SELECT. A family appears
            // once for each of its party groups at this party.
            read.families.push_back({row.int64(0), row.int64(1), familyOf(row, 2)});
        });
    if (!read.result)
        return read;
    SqlParams params = filterParams(options);
    params.emplace_back(QStringLiteral(":partyId"), partyId);
    // Only persons invited to this party are read, keyed by GroupID so that each family finds its
    // own list.
    read.result = db::forEachRawRow(
        db, QStringLiteral("SELECT GuestNames.GuestID, GuestNames.\"Type\", GuestNames.GTitle, GuestNames.GFName, "
                       "GuestNames.GCName, GuestNames.GLName, GuestNames.GSuffix, GuestNames.GuestOf, GuestNames.GroupID "
                       "FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                       "WHERE Invitees.PartyID = :partyId "
                       "AND (:withChildren <> 0 OR GuestNames.\"Type\" <> 2) "
                       "AND (:withoutGuestOf = 0 OR GuestNames.GuestOf = 0) "
                       "ORDER BY GuestNames.GroupID, CASE WHEN Invitees.\"Primary\" <> 0 THEN 0 ELSE 1 END, "
                       "GuestNames.\"Type\", GuestNames.Age DESC, GuestNames.GuestID"),
        params, [&](const db::RawRow& row) { read.persons[row.int64(8)].push_back(personOf(row)); });
    return read;
}

} // namespace names
