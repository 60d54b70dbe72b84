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

    // Each invited person's row, composed here by the same rules as the family rows. A name or
    // address part used that holds no value leaves the row's Label (or Lookup) without one; a
    // country without a value counts as empty. A person whose row survived gets no second one.
    struct PersonRow {
        qint64 partyGroupId = 0;
        PersonRecord person;
        FamilyRecord family;
    };
    std::vector<PersonRow> persons;
    DbResult read = db::forEachRawRow(
        db,
        QStringLiteral("SELECT PartyDetails.PartyGroupID, GuestNames.GuestID, GuestNames.GTitle, GuestNames.GFName, "
                       "GuestNames.GCName, GuestNames.GLName, GuestNames.GSuffix, GroupIDs.Address, GroupIDs.City, "
                       "GroupIDs.State, GroupIDs.PostalCode, GroupIDs.Country "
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
         {QStringLiteral(":withChildren"), (options & option::IncludeChildren) ? 1 : 0}},
        [&](const db::RawRow& row) {
            const auto text = [&row](int column) {
                return row.isNull(column) ? std::nullopt : std::optional<QString>(row.text(column));
            };
            PersonRow person;
            person.partyGroupId = row.int64(0);
            person.person.guestId = row.int64(1);
            person.person.title = text(2);
            person.person.firstName = text(3);
            person.person.casualName = text(4);
            person.person.lastName = text(5);
            person.person.suffix = text(6);
            person.family.address = text(7);
            person.family.city = text(8);
            person.family.state = text(9);
            person.family.postalCode = text(10);
            person.family.country = text(11);
            persons.push_back(std::move(person));
        });
    if (!read)
        return read;

    db::RawStatement insert(db, QStringLiteral("INSERT INTO %1 (%2, PartyGroupID, GuestID, Lookup, Label) "
                                               "VALUES (:id, :partyGroupId, :guestId, :lookup, :label)")
                                    .arg(table->rows, table->key));
    for (const PersonRow& row : persons) {
        const PersonLine line = composePerson(row.family, row.person, options);
        const DbResult inserted = insert.run({{QStringLiteral(":id"), paperId},
                                              {QStringLiteral(":partyGroupId"), row.partyGroupId},
                                              {QStringLiteral(":guestId"), QString::number(row.person.guestId)},
                                              {QStringLiteral(":lookup"), line.lookup ? QVariant(*line.lookup) : QVariant()},
                                              {QStringLiteral(":label"), line.label ? QVariant(*line.label) : QVariant()}});
        if (!inserted)
            return inserted;
    }
    return transaction.commit();
}

} // namespace names
