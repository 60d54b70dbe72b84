#include "names/COrvFunctions.h"

#include "names/FamilySource.h"
#include "names/NameComposer.h"
#include "names/NameErrors.h"
#include "platform/Collation.h"
#include "platform/DbRawRows.h"

#include <unordered_set>
#include <vector>

namespace names {

DbResult COrvFunctions::CreateLabelForGroup(qint64 groupId, qint32 options, const QString& separator,
                                            const QString& showChildNamesAs, CDBConnection& cnnOrvelle) const
{
    const FamilyRead family = readFamily(cnnOrvelle, groupId);
    if (!family.result || !family.family)
        return family.result;
    const PersonsRead persons = readFamilyPersons(cnnOrvelle, groupId, options);
    if (!persons.result)
        return persons.result;
    const Composed composed = composeFamily(*family.family, persons.persons, {options, separator, showChildNamesAs},
                                            Composition::FamilyLabel);
    if (!composed.result || !composed.names)
        return composed.result;
    return cnnOrvelle.exec(QStringLiteral("UPDATE GroupIDs SET Label = :label WHERE GroupID = :groupId"),
                           {{QStringLiteral(":label"), composed.names->name}, {QStringLiteral(":groupId"), groupId}});
}

DbResult COrvFunctions::CreateLabelsForGroups(const std::vector<qint64>& groupIds, qint32 options,
                                              const QString& separator, const QString& showChildNamesAs,
                                              CDBConnection& cnnOrvelle) const
{
    const AllFamiliesRead all = readAllFamilies(cnnOrvelle, options);
    if (!all.result)
        return all.result;
    DbTransaction transaction(cnnOrvelle);
    if (!transaction.active())
        return transaction.result();
    db::RawStatement update(cnnOrvelle, QStringLiteral("UPDATE GroupIDs SET Label = :label WHERE GroupID = :groupId"));
    const NameConfig config{options, separator, showChildNamesAs};
    const std::vector<PersonRecord> nobody;
    for (const qint64 groupId : groupIds) {
        const auto family = all.families.find(groupId);
        if (family == all.families.end())
            continue;
        const auto persons = all.persons.find(groupId);
        const Composed composed = composeFamily(family->second, persons == all.persons.end() ? nobody : persons->second,
                                                config, Composition::FamilyLabel);
        if (!composed.result)
            return composed.result;
        if (!composed.names)
            continue;
        const DbResult stored =
            update.run({{QStringLiteral(":label"), composed.names->name}, {QStringLiteral(":groupId"), groupId}});
        if (!stored)
            return stored;
    }
    return transaction.commit();
}

DbResult COrvFunctions::UpdateFamilyNames(qint64 groupId, qint64 paperId, qint64 eventId, CDBConnection& db) const
{
    struct PartyEntry {
        qint64 partyId = 0;
        qint64 partyGroupId = 0;
    };
    const DbRows<PartyEntry> entries = db.readRows(
        QStringLiteral("SELECT Parties.PartyID, PartyDetails.PartyGroupID "
                       "FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
                       "WHERE PartyDetails.GroupID = :groupId AND Parties.EventID = :eventId "
                       "ORDER BY Parties.PartyID, PartyDetails.PartyGroupID"),
        {{QStringLiteral(":groupId"), groupId}, {QStringLiteral(":eventId"), eventId}},
        [](const QSqlQuery& row) { return PartyEntry{row.value(0).toLongLong(), row.value(1).toLongLong()}; });
    if (!entries.result || entries.rows.empty())
        return entries.result;

    const FamilyRead family = readFamily(db, groupId);
    if (!family.result || !family.family)
        return family.result;

    const QString update = paperId == FormalPaperId
        ? QStringLiteral("UPDATE PartyDetails SET FormalLabel = :label WHERE PartyGroupID = :partyGroupId")
        : QStringLiteral("UPDATE PartyDetails SET CasualLabel = :label WHERE PartyGroupID = :partyGroupId");

    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    for (const PartyEntry& entry : entries.rows) {
        const NameConfigRead config = readPartyConfig(db, entry.partyId, paperId);
        if (!config.result)
            return config.result;
        const PersonsRead persons = readInvitedPersons(db, groupId, entry.partyId, config.config.options);
        if (!persons.result)
            return persons.result;
        const Composed composed = composeFamily(*family.family, persons.persons, config.config, Composition::PartyNames);
        if (!composed.result)
            return composed.result;
        if (!composed.names)
            continue; // nobody of the family left to name at this party: its names stay as they are
        const DbResult stored = db.exec(update, {{QStringLiteral(":label"), composed.names->name},
                                                 {QStringLiteral(":partyGroupId"), entry.partyGroupId}});
        if (!stored)
            return stored;
    }
    return transaction.commit();
}

DbResult COrvFunctions::UpdateFamilyNamesForGroups(const std::vector<qint64>& groupIds, qint64 paperId,
                                                   qint64 eventId, CDBConnection& db) const
{
    const std::unordered_set<qint64> wanted(groupIds.begin(), groupIds.end());
    const DbRows<qint64> parties = db.readRows(
        QStringLiteral("SELECT PartyID FROM Parties WHERE EventID = :eventId ORDER BY PartyID"),
        {{QStringLiteral(":eventId"), eventId}}, [](const QSqlQuery& row) { return row.value(0).toLongLong(); });
    if (!parties.result)
        return parties.result;

    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    db::RawStatement update(
        db, paperId == FormalPaperId
            ? QStringLiteral("UPDATE PartyDetails SET FormalLabel = :label WHERE PartyGroupID = :partyGroupId")
            : QStringLiteral("UPDATE PartyDetails SET CasualLabel = :label WHERE PartyGroupID = :partyGroupId"));
    const std::vector<PersonRecord> nobody;
    for (const qint64 partyId : parties.rows) {
        const NameConfigRead config = readPartyConfig(db, partyId, paperId);
        if (!config.result)
            return config.result;
        const PartyFamiliesRead invited = readPartyFamilies(db, partyId, config.config.options);
        if (!invited.result)
            return invited.result;
        for (const PartyFamily& family : invited.families) {
            if (!wanted.contains(family.groupId))
                continue;
            const auto persons = invited.persons.find(family.groupId);
            const Composed composed = composeFamily(family.family, persons == invited.persons.end() ? nobody : persons->second,
                                                    config.config, Composition::PartyNames);
            if (!composed.result)
                return composed.result;
            if (!composed.names)
                continue; // nobody of the family left to name at this party: its names stay as they are
            const DbResult stored = update.run({{QStringLiteral(":label"), composed.names->name},
                                                {QStringLiteral(":partyGroupId"), family.partyGroupId}});
            if (!stored)
                return stored;
        }
    }
    return transaction.commit();
}

namespace {

// The couple part of the display name. Both invited adults are named: one without a last name by
// the first name alone.
QString couplePart(const QString& first0, const QString& last0, const QString& first1, const QString& last1)
{
    if (!last0.isEmpty() && last0 == last1)
        return first0 + QStringLiteral(" and ") + first1 + u' ' + last0;
    if (!last0.isEmpty() && !last1.isEmpty())
        return first0 + u' ' + last0 + QStringLiteral(" and ") + first1 + u' ' + last1;
    if (last1.isEmpty()) {
        const QString primary = first0 + u' ' + last0;
        if (first1.isEmpty())
            return primary;
        return first0.isEmpty() ? first1 : trimBlanks(primary) + QStringLiteral(" and ") + first1;
    }
    const QString partner = first1 + u' ' + last1;
    return first0.isEmpty() ? partner : trimBlanks(first0) + QStringLiteral(" and ") + partner;
}

} // namespace

QString GetPartyGroupNames(qint64 partyGroupId, const CDBConnection& db)
{
    QString first0;
    QString last0;
    QString first1;
    QString last1;
    QString others;
    bool any = false;
    // A statement that fails reads no row, and so names nobody, as an empty party does.
    db.forEachRow(
        QStringLiteral("SELECT GuestNames.GFName, GuestNames.GLName, GuestNames.\"Type\" "
                       "FROM PartyDetails "
                       "INNER JOIN GuestNames ON PartyDetails.GroupID = GuestNames.GroupID "
                       "INNER JOIN Invitees ON PartyDetails.PartyID = Invitees.PartyID "
                       "AND GuestNames.GuestID = Invitees.GuestID "
                       "WHERE trim(GuestNames.GFName) <> '' AND PartyDetails.PartyGroupID = :partyGroupId "
                       "ORDER BY GuestNames.\"Type\", ")
            + platform::nameOrderBy(QStringLiteral("GuestNames")) + QStringLiteral(", GuestNames.GuestID"),
        {{QStringLiteral(":partyGroupId"), partyGroupId}}, [&](const QSqlQuery& row) {
            any = true;
            const QString first = row.value(0).toString();
            const QString last = row.value(1).toString();
            const QVariant type = row.value(2);
            if (!type.isNull() && type.toInt() == 0) {
                first0 = first;
                last0 = last;
            } else if (!type.isNull() && type.toInt() == 1) {
                first1 = trimBlanks(first);
                last1 = trimBlanks(last);
            } else {
                others += trimBlanks(first) + QStringLiteral(", ");
            }
        });
    if (!any)
        return {};
    const QString couple = couplePart(first0, last0, first1, last1);
    if (others.isEmpty())
        return couple;
    others.chop(2);
    return trimBlanks(couple).isEmpty() ? others : couple + QStringLiteral(" and ") + others;
}

} // namespace names
