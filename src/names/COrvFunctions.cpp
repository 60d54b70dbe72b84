/*
 * Composes family names and stores them: the label in GroupIDs.Label, or the formal or casual
 * party names in PartyDetails, for one family or for many. Each function reads the family and its
 * persons through the FamilySource readers and passes them to composeFamily. It writes the
 * composed name only when composeFamily yields one. The multi-family and per-party writers read
 * first, then open a DbTransaction and return the first failure before commit is reached.
 * GetPartyGroupNames builds a short display name for one party's family, with couplePart joining
 * the two adults.
 */
#include "names/COrvFunctions.h"

#include "names/FamilySource.h"
#include "names/NameComposer.h"
#include "names/NameErrors.h"
#include "names/PersonName.h"
#include "platform/Collation.h"
#include "platform/DbRawRows.h"

#include <unordered_set>
#include <vector>

namespace names {

DbResult COrvFunctions::CreateLabelForGroup(qint64 groupId, qint32 options, const QString& separator,
                                            const QString& showChildNamesAs, CDBConnection& cnnOrvelle) const
{
    const FamilyRead family = readFamily(cnnOrvelle, groupId);
    // A family id with no GroupIDs row returns the read's own result, so nothing is written for
    // it.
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
    // Reads every family and every person, not just the given ids, and then looks each id up in
    // the maps. One pass serves any number of ids.
    const AllFamiliesRead all = readAllFamilies(cnnOrvelle, options);
    if (!all.result)
        return all.result;
    // Opened only after the reads, so the transaction covers the writes alone.
    DbTransaction transaction(cnnOrvelle);
    if (!transaction.active())
        return transaction.result();
    db::RawStatement update(cnnOrvelle, QStringLiteral("UPDATE GroupIDs SET Label = :label WHERE GroupID = :groupId"));
    const NameConfig config{options, separator, showChildNamesAs};
    // Stands in for a family that has no persons left after the filters, which gives it no entry
    // in all.persons.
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
        // No names composed: the family keeps its previous label, as CreateLabelForGroup does.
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
    // One entry per party group of this family at each party of the event, so a family with two
    // entries at one party gets both rewritten.
    const DbRows<PartyEntry> entries = db.readRows(
        QStringLiteral("SELECT Parties.PartyID, PartyDetails.PartyGroupID "
                       "FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
                       "WHERE PartyDetails.GroupID = :groupId AND Parties.EventID = :eventId "
                       "ORDER BY Parties.PartyID, PartyDetails.PartyGroupID"),
        {{QStringLiteral(":groupId"), groupId}, {QStringLiteral(":eventId"), eventId}},
        [](const QSqlQuery& row) { return PartyEntry{row.value(0).toLongLong(), row.value(1).toLongLong()}; });
    // A family invited to no party of the event returns at once, without reading the family.
    if (!entries.result || entries.rows.empty())
        return entries.result;

    const FamilyRead family = readFamily(db, groupId);
    if (!family.result || !family.family)
        return family.result;

    // Only FormalPaperId writes FormalLabel; any other paper id writes CasualLabel.
    const QString update = paperId == FormalPaperId
        ? QStringLiteral("UPDATE PartyDetails SET FormalLabel = :label WHERE PartyGroupID = :partyGroupId")
        : QStringLiteral("UPDATE PartyDetails SET CasualLabel = :label WHERE PartyGroupID = :partyGroupId");

    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    for (const PartyEntry& entry : entries.rows) {
        // Read per party, because each party has its own options, separator and children text.
        const NameConfigRead config = readPartyConfig(db, entry.partyId, paperId);
        if (!config.result)
            return config.result;
        // Only persons invited to this party are read, filtered by this party's options, so the
        // same family can get different names at different parties.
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
    // A set for lookup in the loop below; duplicate ids in groupIds have no effect.
    const std::unordered_set<qint64> wanted(groupIds.begin(), groupIds.end());
    // Every party of the event is visited, including those that invite none of the wanted
    // families.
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
        // All of the party's families and their invited persons are read in one pass; the wanted
        // set then narrows them.
        const PartyFamiliesRead invited = readPartyFamilies(db, partyId, config.config.options);
        if (!invited.result)
            return invited.result;
        for (const PartyFamily& family : invited.families) {
            // Families not asked for are read but never rewritten.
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

// An invited adult of the display name: what names them before the last name, and the last name.
struct ShownAdult {
    // The title or the first name, as givenName builds it for the part before the last name.
    QString given;
    QString last;
    // False when given holds only a title. couplePart then refuses "Mrs. and John Smith".
    bool hasFirstName = false;
};

// The couple part of the display name. Two adults sharing a last name and both named before it
// read "John and Mary Smith" (or "John and Mrs. Smith"); otherwise each is named in full by what
// is known of them, so no "and" stands beside nothing.
QString couplePart(const std::optional<ShownAdult>& primary, const std::optional<ShownAdult>& partner)
{
    // A title standing for the primary person's first name opens the shared form only beside
    // another title: "Mrs. and John Smith" would read as John's title.
    if (primary && partner && !primary->given.isEmpty() && !partner->given.isEmpty() && !primary->last.isEmpty()
        && primary->last == partner->last && (primary->hasFirstName || !partner->hasFirstName))
        return primary->given + QStringLiteral(" and ") + partner->given + u' ' + primary->last;
    // Fallback example: primary John Smith with partner Mary Jones gives "John Smith and Mary
    // Jones". An adult whose formal name is empty is dropped, so a single adult stands without
    // "and".
    QStringList named;
    for (const std::optional<ShownAdult>& adult : {primary, partner}) {
        if (adult) {
            const QString name = formalName(QString(), adult->given, adult->last, QString());
            if (!name.isEmpty())
                named << name;
        }
    }
    return named.join(QStringLiteral(" and "));
}

} // namespace

QString GetPartyGroupNames(qint64 partyGroupId, const CDBConnection& db)
{
    std::optional<ShownAdult> primary;
    std::optional<ShownAdult> partner;
    QStringList others;
    // A statement that fails reads no row, and so names nobody, as an empty party does. A child
    // is named by the first name only; an adult without one by the title or the last name.
    db.forEachRow(
        QStringLiteral("SELECT GuestNames.GTitle, GuestNames.GFName, GuestNames.GLName, GuestNames.\"Type\", GuestNames.GCName "
                       "FROM PartyDetails "
                       "INNER JOIN GuestNames ON PartyDetails.GroupID = GuestNames.GroupID "
                       "INNER JOIN Invitees ON PartyDetails.PartyID = Invitees.PartyID "
                       "AND GuestNames.GuestID = Invitees.GuestID "
                       "WHERE (GuestNames.\"Type\" IN (0, 1) OR trim(GuestNames.GFName) <> '') "
                       "AND PartyDetails.PartyGroupID = :partyGroupId "
                       "ORDER BY GuestNames.\"Type\", ")
            + platform::nameOrderBy(QStringLiteral("GuestNames")) + QStringLiteral(", GuestNames.GuestID"),
        {{QStringLiteral(":partyGroupId"), partyGroupId}}, [&](const QSqlQuery& row) {
            // Trimmed through singleBlanked, like every name part read here, so that the equality
            // test in couplePart compares the cleaned text.
            const QString title = text::singleBlanked(row.value(0).toString());
            const QString last = text::singleBlanked(row.value(2).toString());
            const QVariant type = row.value(3);
            // An adult known by a casual name alone is named by it, as in every formal text.
            const QString first = text::singleBlanked(formalFirstName(title, row.value(1).toString(), row.value(4).toString()));
            // hasFirstName is taken from the first name before givenName adds any title.
            const ShownAdult adult{givenName(title, first, QString(), false, true), last, !first.isEmpty()};
            // Type 0 is the primary adult and type 1 the partner. Since rows are ordered by type
            // and name, a later row of the same type replaces an earlier one. Any other or NULL
            // type is named by its first name alone.
            if (!type.isNull() && type.toInt() == 0)
                primary = adult;
            else if (!type.isNull() && type.toInt() == 1)
                partner = adult;
            else
                others << first;
        });
    const QString couple = couplePart(primary, partner);
    if (others.isEmpty())
        return couple;
    const QString children = others.join(QStringLiteral(", "));
    // Example: couple "John and Mary Smith" with others Amy and Ben gives "John and Mary Smith and
    // Amy, Ben". With no couple it gives just "Amy, Ben".
    return couple.isEmpty() ? children : couple + QStringLiteral(" and ") + children;
}

} // namespace names
