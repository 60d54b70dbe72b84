/*
 * Maps each paper kind to the names of its type table, its type id column and its setup table, and
 * builds every SQL statement by substituting those names. Three operations use them: the length
 * limit on a type's Description, the list of type names a party has no setup row for, sorted in
 * the user's collation, and adding a name. Adding runs in one transaction: find the type by
 * description, insert it if missing, insert the party's setup row only if absent, then commit. Any
 * failing step returns its result without committing, and a kind with no tables gives an empty
 * limit, no rows or a failure.
 */
#include "paper/PaperNameRules.h"

#include "paper/PaperText.h"
#include "platform/Collation.h"
#include "platform/DbValues.h"

#include <QSqlQuery>
#include <algorithm>

namespace paper {
namespace {

// The tables of a kind. Written here only, never taken from input.
struct KindTables {
    // The type table, whose rows hold an id and a Description; typeId names the id column, which
    // the setup table shares to link a party to a type.
    QString types;
    QString typeId;
    QString setup;
};

// Every enumerator is listed in the switch; None falls through to no tables, which each caller
// below checks before building SQL.
std::optional<KindTables> tablesOf(PaperKind kind)
{
    switch (kind) {
    case PaperKind::Envelope:
        return KindTables{QStringLiteral("EnvelopeTypes"), QStringLiteral("EnvelopeTypeID"), QStringLiteral("EnvelopeSetup")};
    case PaperKind::LabelSheet:
        return KindTables{QStringLiteral("LabelTypes"), QStringLiteral("LabelTypeID"), QStringLiteral("LabelSetup")};
    case PaperKind::Stationery:
        return KindTables{QStringLiteral("StationeryTypes"), QStringLiteral("StationeryTypeID"),
                          QStringLiteral("StationerySetup")};
    case PaperKind::None:
        break;
    }
    return std::nullopt;
}

} // namespace

platform::TextLimit nameLimit(const CDBConnection& db, PaperKind kind)
{
    const auto tables = tablesOf(kind);
    // The limit comes from the Description column of the kind's type table; a kind without tables
    // gets a default-constructed TextLimit.
    return tables ? platform::textLimit(db, tables->types, QStringLiteral("Description"), paperText("name")) : platform::TextLimit{};
}

DbRows<PaperName> namesPartyLacks(const CDBConnection& db, qint64 partyId, PaperKind kind)
{
    const auto tables = tablesOf(kind);
    if (!tables)
        return {};
    // %1 is the type table, %2 the id column and %3 the setup table. The subquery gathers the type
    // ids the party already has, so only the other types are kept. Column 0 becomes the id and
    // column 1 the name.
    DbRows<PaperName> names = db.readRows(
        QStringLiteral("SELECT %2, Description FROM %1 WHERE %2 NOT IN (SELECT %2 FROM %3 WHERE PartyID = :party)")
            .arg(tables->types, tables->typeId, tables->setup),
        {{QStringLiteral(":party"), partyId}},
        [](const QSqlQuery& row) { return PaperName{row.value(0).toInt(), db::toText(row.value(1))}; });
    // Sorting here rather than in SQL orders by the user's collation. stable_sort keeps query
    // order among names the collator compares as equal.
    const platform::ListCollator collator = platform::listCollator();
    std::stable_sort(names.rows.begin(), names.rows.end(), [&](const PaperName& a, const PaperName& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return names;
}

PaperNameAdded addPaperName(CDBConnection& db, qint64 partyId, PaperKind kind, const QString& typed)
{
    PaperNameAdded added;
    // The trimmed text is searched for, stored and returned, so surrounding spaces never make a
    // separate type.
    const QString name = typed.trimmed();
    const auto tables = tablesOf(kind);
    if (!tables) {
        added.result = DbResult::failure(paperText("This is no kind of paper a piece can be named for."));
        return added;
    }
    DbTransaction transaction(db);
    // A transaction that failed to start returns its own result before any statement runs.
    if (!transaction.active()) {
        added.result = transaction.result();
        return added;
    }
    // The column compares without regard to case, so "place cards" is the type "Place Cards".
    const auto found = db.readRow(QStringLiteral("SELECT %2 FROM %1 WHERE Description = :name ORDER BY %2")
                                      .arg(tables->types, tables->typeId),
                                  {{QStringLiteral(":name"), name}},
                                  [](const QSqlQuery& row) { return static_cast<qint64>(row.value(0).toLongLong()); });
    // A failed lookup stops here; an empty result is not a failure and leads to the insert below.
    if (!found.result) {
        added.result = found.result;
        return added;
    }
    // Zero only stands in until the new row's id replaces it; a found type keeps its id.
    qint64 typeId = found.row.value_or(0);
    if (!found.row) {
        added.result = db.exec(QStringLiteral("INSERT INTO %1 (Description) VALUES (:name)").arg(tables->types),
                               {{QStringLiteral(":name"), name}});
        if (!added.result)
            return added;
        typeId = db.lastInsertId();
    }
    // The same party and type parameters serve both the existence check and the insert.
    const SqlParams piece{{QStringLiteral(":party"), partyId}, {QStringLiteral(":type"), typeId}};
    const auto has = db.readRow(QStringLiteral("SELECT 1 FROM %1 WHERE PartyID = :party AND %2 = :type")
                                    .arg(tables->setup, tables->typeId),
                                piece, [](const QSqlQuery&) { return true; });
    if (!has.result) {
        added.result = has.result;
        return added;
    }
    // Inserting only when no row exists lets a name the party already has succeed without writing
    // anything.
    if (!has.row) {
        added.result = db.exec(QStringLiteral("INSERT INTO %1 (PartyID, %2) VALUES (:party, :type)")
                                   .arg(tables->setup, tables->typeId),
                               piece);
        if (!added.result)
            return added;
    }
    // The name is set only when the commit succeeds, so a caller sees a name only when it was
    // stored.
    added.result = transaction.commit();
    if (added.result)
        added.name = name;
    return added;
}

} // namespace paper
