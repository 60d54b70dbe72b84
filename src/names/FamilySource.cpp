#include "names/FamilySource.h"

#include "platform/DbValues.h"

namespace names {

namespace {

std::optional<QString> optionalText(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

// Children and placeholders are filtered by bound flags, so the statement text never changes.
SqlParams filterParams(qint32 options)
{
    return {{QStringLiteral(":withChildren"), (options & option::IncludeChildren) ? 1 : 0},
            {QStringLiteral(":withoutGuestOf"), (options & option::ExcludeGuestOf) ? 1 : 0}};
}

PersonRecord personOf(const QSqlQuery& query)
{
    PersonRecord person;
    person.guestId = query.value(0).toLongLong();
    if (!query.value(1).isNull())
        person.type = query.value(1).toInt();
    person.title = optionalText(query.value(2));
    person.firstName = optionalText(query.value(3));
    person.casualName = optionalText(query.value(4));
    person.lastName = optionalText(query.value(5));
    person.suffix = optionalText(query.value(6));
    if (!query.value(7).isNull())
        person.guestOf = db::toBool(query.value(7));
    return person;
}

PersonsRead readPersons(const CDBConnection& db, const QString& sql, const SqlParams& params)
{
    PersonsRead read;
    read.result = db.forEachRow(sql, params, [&](const QSqlQuery& row) { read.persons.push_back(personOf(row)); });
    return read;
}

// The address fields and ChildFlag, from `first` on.
FamilyRecord familyOf(const QSqlQuery& query, int first)
{
    FamilyRecord family;
    family.address = optionalText(query.value(first));
    family.city = optionalText(query.value(first + 1));
    family.state = optionalText(query.value(first + 2));
    family.postalCode = optionalText(query.value(first + 3));
    family.country = optionalText(query.value(first + 4));
    if (!query.value(first + 5).isNull())
        family.childFlag = db::toBool(query.value(first + 5));
    return family;
}

} // namespace

FamilyRead readFamily(const CDBConnection& db, qint64 groupId)
{
    FamilyRead read;
    read.result = db.forEachRow(
        QStringLiteral("SELECT Address, City, State, PostalCode, Country, ChildFlag FROM GroupIDs WHERE GroupID = :groupId"),
        {{QStringLiteral(":groupId"), groupId}}, [&](const QSqlQuery& row) {
            read.family = familyOf(row, 0);
            return false;
        });
    return read;
}

PersonsRead readFamilyPersons(const CDBConnection& db, qint64 groupId, qint32 options)
{
    SqlParams params = filterParams(options);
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
    read.result = db.forEachRow(
        QStringLiteral("SELECT GroupID, Address, City, State, PostalCode, Country, ChildFlag FROM GroupIDs"), {},
        [&](const QSqlQuery& row) { read.families.emplace(row.value(0).toLongLong(), familyOf(row, 1)); });
    if (!read.result)
        return read;
    read.result = db.forEachRow(QStringLiteral("SELECT GuestID, \"Type\", GTitle, GFName, GCName, GLName, GSuffix, "
                                               "GuestOf, GroupID FROM GuestNames "
                                               "WHERE (:withChildren <> 0 OR \"Type\" <> 2) "
                                               "AND (:withoutGuestOf = 0 OR GuestOf = 0) "
                                               "ORDER BY GroupID, \"Type\", Age DESC, GuestID"),
                                filterParams(options), [&](const QSqlQuery& row) {
                                    read.persons[row.value(8).toLongLong()].push_back(personOf(row));
                                });
    return read;
}

PartyFamiliesRead readPartyFamilies(const CDBConnection& db, qint64 partyId, qint32 options)
{
    PartyFamiliesRead read;
    read.result = db.forEachRow(
        QStringLiteral("SELECT PartyDetails.PartyGroupID, PartyDetails.GroupID, GroupIDs.Address, GroupIDs.City, "
                       "GroupIDs.State, GroupIDs.PostalCode, GroupIDs.Country, GroupIDs.ChildFlag "
                       "FROM GroupIDs INNER JOIN PartyDetails ON GroupIDs.GroupID = PartyDetails.GroupID "
                       "WHERE PartyDetails.PartyID = :partyId "
                       "ORDER BY GroupIDs.GroupID, PartyDetails.PartyGroupID"),
        {{QStringLiteral(":partyId"), partyId}}, [&](const QSqlQuery& row) {
            read.families.push_back({row.value(0).toLongLong(), row.value(1).toLongLong(), familyOf(row, 2)});
        });
    if (!read.result)
        return read;
    SqlParams params = filterParams(options);
    params.emplace_back(QStringLiteral(":partyId"), partyId);
    read.result = db.forEachRow(
        QStringLiteral("SELECT GuestNames.GuestID, GuestNames.\"Type\", GuestNames.GTitle, GuestNames.GFName, "
                       "GuestNames.GCName, GuestNames.GLName, GuestNames.GSuffix, GuestNames.GuestOf, GuestNames.GroupID "
                       "FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                       "WHERE Invitees.PartyID = :partyId "
                       "AND (:withChildren <> 0 OR GuestNames.\"Type\" <> 2) "
                       "AND (:withoutGuestOf = 0 OR GuestNames.GuestOf = 0) "
                       "ORDER BY GuestNames.GroupID, CASE WHEN Invitees.\"Primary\" <> 0 THEN 0 ELSE 1 END, "
                       "GuestNames.\"Type\", GuestNames.Age DESC, GuestNames.GuestID"),
        params, [&](const QSqlQuery& row) { read.persons[row.value(8).toLongLong()].push_back(personOf(row)); });
    return read;
}

} // namespace names
