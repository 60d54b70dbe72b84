// The name rows of envelopes, labels and stationery, and the party names of a party's families.
#include "names/COrvFunctions.h"

#include "names/FamilySource.h"
#include "names/NameComposer.h"
#include "platform/Collation.h"
#include "platform/DbRawRows.h"

#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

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

// A piece's name row as stored.
struct StoredRow {
    qint64 rowId = 0;
    std::optional<qint64> partyGroupId;
    QString guestIds;
    QString lookup;
    QString label;
    qint64 print = 0;
    bool frozen = false;
};

struct StoredRows {
    DbResult result;
    std::vector<StoredRow> rows; // in the order they were written
};

StoredRows storedRows(const CDBConnection& db, const NameRowTable& table, qint64 paperId)
{
    StoredRows stored;
    stored.result = db::forEachRawRow(
        db,
        QStringLiteral("SELECT rowid, PartyGroupID, GuestID, Lookup, Label, Print, Freeze FROM %1 WHERE %2 = :id ORDER BY rowid")
            .arg(table.rows, table.key),
        {{QStringLiteral(":id"), paperId}}, [&](const db::RawRow& row) {
            stored.rows.push_back(StoredRow{row.int64(0), row.isNull(1) ? std::nullopt : std::optional<qint64>(row.int64(1)),
                                            row.text(2), row.text(3), row.text(4), row.int64(5), row.int64(6) != 0});
        });
    return stored;
}

// What a regeneration writes for one family.
struct FamilyNameRow {
    qint64 partyGroupId = 0;
    ComposedNames names;
};

bool sameValue(const QString& stored, const QString& written)
{
    return stored.isNull() == written.isNull() && stored == written;
}

bool asWritten(const StoredRow& row, const FamilyNameRow& wanted)
{
    return row.print == -1 && sameValue(row.guestIds, wanted.names.guestIds) && sameValue(row.lookup, wanted.names.lookup)
        && sameValue(row.label, wanted.names.name);
}

// The stored rows that differ from those a regeneration writes, where the two can be made alike
// in place: the unfrozen rows name the same families in the same order and all come after the
// frozen ones, as the rows of a regeneration do, so that the rows keep the order they would get
// anew. Nothing where the rows must be made anew.
std::optional<std::vector<std::pair<const StoredRow*, const FamilyNameRow*>>>
rowsToMend(const std::vector<StoredRow>& stored, const std::vector<FamilyNameRow>& written)
{
    std::vector<std::pair<const StoredRow*, const FamilyNameRow*>> mend;
    std::size_t next = 0;
    for (const StoredRow& row : stored) {
        if (row.frozen) {
            if (next > 0)
                return std::nullopt; // a frozen row after a regenerated one
            continue;
        }
        if (next == written.size() || row.partyGroupId != written[next].partyGroupId)
            return std::nullopt;
        const FamilyNameRow& wanted = written[next++];
        if (!asWritten(row, wanted))
            mend.emplace_back(&row, &wanted);
    }
    if (next != written.size())
        return std::nullopt;
    return mend;
}

DbResult mendRows(CDBConnection& db, const NameRowTable& table,
                  const std::vector<std::pair<const StoredRow*, const FamilyNameRow*>>& mend)
{
    if (mend.empty())
        return {};
    db::RawStatement update(db, QStringLiteral("UPDATE %1 SET GuestID = :guestIds, Lookup = :lookup, Label = :label, "
                                               "Print = -1 WHERE rowid = :rowId")
                                    .arg(table.rows));
    for (const auto& [row, wanted] : mend) {
        if (DbResult updated = update.run({{QStringLiteral(":guestIds"), wanted->names.guestIds},
                                           {QStringLiteral(":lookup"), wanted->names.lookup},
                                           {QStringLiteral(":label"), wanted->names.name},
                                           {QStringLiteral(":rowId"), row->rowId}});
            !updated)
            return updated;
    }
    return {};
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

    StoredRows stored;
    std::unordered_set<qint64> kept; // the families whose frozen row stays: they get no second row
    if (table) {
        stored = storedRows(db, *table, paperId);
        if (!stored.result)
            return stored.result;
        for (const StoredRow& row : stored.rows)
            if (row.frozen && row.partyGroupId)
                kept.insert(*row.partyGroupId);
    }

    const PartyFamiliesRead party = readPartyFamilies(db, partyId, config.options);
    if (!party.result)
        return party.result;

    const std::vector<PersonRecord> nobody;
    std::vector<FamilyNameRow> written;
    written.reserve(party.families.size());
    for (const PartyFamily& entry : party.families) {
        if (kept.count(entry.partyGroupId) != 0)
            continue;
        const auto persons = party.persons.find(entry.groupId);
        Composed composed = composeFamily(entry.family, persons == party.persons.end() ? nobody : persons->second, config,
                                          Composition::PartyNames);
        if (!composed.result)
            return composed.result;
        if (composed.names) // none: nobody of the family is left to name, no row, and the party names stay
            written.push_back(FamilyNameRow{entry.partyGroupId, std::move(*composed.names)});
    }

    QString storeSql;
    if (table) {
        // Opening a piece whose guests did not change finds its rows as they would be made again;
        // where a few families' names changed only their rows are written.
        if (const auto mend = rowsToMend(stored.rows, written)) {
            if (DbResult mended = mendRows(db, *table, *mend); !mended)
                return mended;
            return transaction.commit();
        }
        if (DbResult deleted = deleteUnfrozenRows(db, *table, paperId); !deleted)
            return deleted;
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
    for (const FamilyNameRow& row : written) {
        SqlParams values{{QStringLiteral(":partyGroupId"), row.partyGroupId}, {QStringLiteral(":label"), row.names.name}};
        if (table) {
            values.emplace_back(QStringLiteral(":id"), paperId);
            values.emplace_back(QStringLiteral(":lookup"), row.names.lookup);
            values.emplace_back(QStringLiteral(":guestIds"), row.names.guestIds);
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
            .arg(table->rows, table->key, platform::listedOrderBy(QStringLiteral("GuestNames"))),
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
