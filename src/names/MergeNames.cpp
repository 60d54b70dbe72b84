// The name rows of envelopes, labels and stationery, and the party names of a party's families.
#include "names/COrvFunctions.h"

#include "names/FamilySource.h"
#include "names/NameComposer.h"
#include "platform/Collation.h"
#include "platform/DbRawRows.h"

#include <optional>
#include <unordered_set>

namespace names {

namespace {

// The table of name rows of a kind of piece and the column naming the piece. Statements are put
// together only from these fixed names; every value is bound.
struct NameRowTable {
    QString rows;
    QString key;
};

std::optional<NameRowTable> nameRowTableOf(PaperKind kind)
{
    switch (kind) {
    case PaperKind::Envelope:
        return NameRowTable{QStringLiteral("EnvelopeText"), QStringLiteral("EnvelopeID")};
    case PaperKind::Label:
        return NameRowTable{QStringLiteral("LabelText"), QStringLiteral("LabelSetupID")};
    case PaperKind::Stationery:
        return NameRowTable{QStringLiteral("StationeryText"), QStringLiteral("StationeryID")};
    case PaperKind::Party:
        break;
    }
    return std::nullopt;
}

DbResult deleteUnfrozenRows(CDBConnection& db, const NameRowTable& table, qint64 paperId)
{
    return db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = :id AND Freeze = 0").arg(table.rows, table.key),
                   {{QStringLiteral(":id"), paperId}});
}

struct KeptFamilies {
    DbResult result;
    std::unordered_set<qint64> partyGroupIds;
};

// The families whose row of the piece survived: they get no second row.
KeptFamilies keptFamilies(const CDBConnection& db, const NameRowTable& table, qint64 paperId)
{
    KeptFamilies kept;
    kept.result = db.forEachRow(
        QStringLiteral("SELECT PartyGroupID FROM %1 WHERE %2 = :id AND PartyGroupID IS NOT NULL").arg(table.rows, table.key),
        {{QStringLiteral(":id"), paperId}}, [&](const QSqlQuery& row) { kept.partyGroupIds.insert(row.value(0).toLongLong()); });
    return kept;
}

} // namespace

DbResult COrvFunctions::GetMergeNames(qint64 partyId, qint64 paperId, qint32 paperType, CDBConnection& db) const
{
    const NameConfigRead read = readPieceConfig(db, paperType, paperId, partyId);
    if (!read.result)
        return read.result;
    const PaperKind kind = *paperKindOf(paperType);
    if (read.config.options & option::PerFamily)
        return BuildGroupMergeNames(partyId, paperId, read.config, kind, db);
    if (read.config.options & option::PerPerson)
        return BuildGuestMergeNames(partyId, paperId, read.config.options, kind, db);
    return {};
}

DbResult COrvFunctions::BuildGroupMergeNames(qint64 partyId, qint64 paperId, const NameConfig& config, PaperKind kind,
                                             CDBConnection& db) const
{
    const std::optional<NameRowTable> table = nameRowTableOf(kind);
    // Deleting the old rows and writing the new ones is one piece of work: a failure part-way
    // must not leave the piece without the rows it had.
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();

    std::unordered_set<qint64> kept;
    if (table) {
        if (DbResult deleted = deleteUnfrozenRows(db, *table, paperId); !deleted)
            return deleted;
        KeptFamilies frozen = keptFamilies(db, *table, paperId);
        if (!frozen.result)
            return frozen.result;
        kept = std::move(frozen.partyGroupIds);
    }

    const PartyFamiliesRead party = readPartyFamilies(db, partyId, config.options);
    if (!party.result)
        return party.result;

    QString storeSql;
    if (table) {
        storeSql = QStringLiteral("INSERT INTO %1 (%2, PartyGroupID, Lookup, Label, GuestID) "
                                  "VALUES (:id, :partyGroupId, :lookup, :label, :guestIds)")
                       .arg(table->rows, table->key);
    } else {
        storeSql = paperId == FormalPaperId
            ? QStringLiteral("UPDATE PartyDetails SET FormalLabel = :label WHERE PartyGroupID = :partyGroupId")
            : QStringLiteral("UPDATE PartyDetails SET CasualLabel = :label WHERE PartyGroupID = :partyGroupId");
    }
    // Through SQLite straight: a party of thousands of families is named in one go.
    db::RawStatement store(db, storeSql);

    const std::vector<PersonRecord> nobody;
    for (const PartyFamily& entry : party.families) {
        if (kept.count(entry.partyGroupId) != 0)
            continue;
        const auto persons = party.persons.find(entry.groupId);
        const Composed composed = composeFamily(entry.family, persons == party.persons.end() ? nobody : persons->second,
                                                config, Composition::PartyNames);
        if (!composed.result)
            return composed.result;
        if (!composed.names)
            continue; // nobody of the family is left to name: no row, and the party names stay
        SqlParams values{{QStringLiteral(":partyGroupId"), entry.partyGroupId},
                         {QStringLiteral(":label"), composed.names->name}};
        if (table) {
            values.emplace_back(QStringLiteral(":id"), paperId);
            values.emplace_back(QStringLiteral(":lookup"), composed.names->lookup);
            values.emplace_back(QStringLiteral(":guestIds"), composed.names->guestIds);
        }
        if (const DbResult stored = store.run(values); !stored)
            return stored;
    }
    return transaction.commit();
}

DbResult COrvFunctions::BuildGuestMergeNames(qint64 partyId, qint64 paperId, qint32 options, PaperKind kind,
                                             CDBConnection& db) const
{
    const std::optional<NameRowTable> table = nameRowTableOf(kind);
    if (!table)
        return {}; // the party names are composed per family only
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    if (DbResult deleted = deleteUnfrozenRows(db, *table, paperId); !deleted)
        return deleted;

    // The database composes each person's row. Concatenation with || gives no value when a name
    // or address part used holds none, so such a person's Label (or Lookup) holds none; a country
    // without a value counts as empty, as in the per-family rows. With no name part chosen the
    // last name stands alone. A blank casual name gives the first name, as in the per-family rows.
    // A person whose row survived gets no second one.
    const qint32 nameParts = option::Titles | option::FirstNames | option::LastNames | option::Suffixes;
    const bool withAddress = options & option::IncludeAddress;
    const DbResult inserted = db.exec(
        QStringLiteral(
            "INSERT INTO %1 (%2, PartyGroupID, GuestID, Lookup, Label) "
            "SELECT :id, PartyDetails.PartyGroupID, CAST(GuestNames.GuestID AS TEXT), "
            "trim(trim(GuestNames.GLName || ' ' || GuestNames.GSuffix) || ', ' || GuestNames.GFName), "
            "CASE WHEN :anyPart <> 0 THEN trim("
            "CASE WHEN :titles <> 0 THEN GuestNames.GTitle || ' ' ELSE '' END || "
            "CASE WHEN :firstNames <> 0 THEN "
            "CASE WHEN :formal <> 0 OR trim(GuestNames.GCName, ' ') = '' THEN GuestNames.GFName "
            "ELSE GuestNames.GCName END || ' ' ELSE '' END || "
            "CASE WHEN :lastNames <> 0 THEN GuestNames.GLName || ' ' ELSE '' END || "
            "CASE WHEN :suffixes <> 0 THEN GuestNames.GSuffix ELSE '' END) "
            "ELSE trim(GuestNames.GLName) END || "
            "CASE WHEN :address <> 0 THEN char(13, 10) || GroupIDs.Address || char(13, 10) || GroupIDs.City || ',  ' "
            "|| GroupIDs.State || '  ' || GroupIDs.PostalCode || "
            "CASE WHEN :country = 0 THEN '' WHEN coalesce(GroupIDs.Country, '') = '' THEN '' "
            "ELSE char(13, 10) || GroupIDs.Country END "
            "ELSE '' END "
            "FROM GuestNames "
            "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
            "INNER JOIN PartyDetails ON PartyDetails.PartyID = Invitees.PartyID "
            "AND PartyDetails.GroupID = GuestNames.GroupID "
            "INNER JOIN GroupIDs ON GroupIDs.GroupID = GuestNames.GroupID "
            "WHERE Invitees.PartyID = :partyId AND (:withChildren <> 0 OR GuestNames.\"Type\" <> 2) "
            "AND NOT EXISTS (SELECT 1 FROM %1 AS kept WHERE kept.%2 = :id "
            "AND kept.GuestID = CAST(GuestNames.GuestID AS TEXT)) "
            "ORDER BY %3, GuestNames.GuestID")
            .arg(table->rows, table->key, platform::nameOrderBy(QStringLiteral("GuestNames"))),
        {{QStringLiteral(":id"), paperId},
         {QStringLiteral(":partyId"), partyId},
         {QStringLiteral(":anyPart"), (options & nameParts) ? 1 : 0},
         {QStringLiteral(":titles"), (options & option::Titles) ? 1 : 0},
         {QStringLiteral(":firstNames"), (options & option::FirstNames) ? 1 : 0},
         {QStringLiteral(":formal"), (options & option::FormalNames) ? 1 : 0},
         {QStringLiteral(":lastNames"), (options & option::LastNames) ? 1 : 0},
         {QStringLiteral(":suffixes"), (options & option::Suffixes) ? 1 : 0},
         {QStringLiteral(":address"), withAddress ? 1 : 0},
         {QStringLiteral(":country"), (withAddress && (options & option::IncludeCountry)) ? 1 : 0},
         {QStringLiteral(":withChildren"), (options & option::IncludeChildren) ? 1 : 0}});
    if (!inserted)
        return inserted;
    return transaction.commit();
}

} // namespace names
