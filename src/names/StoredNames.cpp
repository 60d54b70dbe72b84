#include "names/StoredNames.h"

#include "names/COrvFunctions.h"
#include "names/NameConfig.h"

namespace names {

namespace {

struct PieceWithRows {
    qint64 partyId = 0;
    qint64 paperId = 0;
    PaperKind kind = PaperKind::Envelope;
};

// The pieces that have name rows: a piece never opened has none and gets none here.
DbRows<PieceWithRows> piecesWithRows(const CDBConnection& db)
{
    return db.readRows(
        QStringLiteral("SELECT PartyID, EnvelopeID, 1 FROM EnvelopeSetup "
                       "WHERE EXISTS (SELECT 1 FROM EnvelopeText WHERE EnvelopeText.EnvelopeID = EnvelopeSetup.EnvelopeID) "
                       "UNION ALL SELECT PartyID, LabelSetupID, 2 FROM LabelSetup "
                       "WHERE EXISTS (SELECT 1 FROM LabelText WHERE LabelText.LabelSetupID = LabelSetup.LabelSetupID) "
                       "UNION ALL SELECT PartyID, StationeryID, 4 FROM StationerySetup "
                       "WHERE EXISTS (SELECT 1 FROM StationeryText WHERE StationeryText.StationeryID = StationerySetup.StationeryID) "
                       "ORDER BY 3, 2"),
        {}, [](const QSqlQuery& row) {
            return PieceWithRows{row.value(0).toLongLong(), row.value(1).toLongLong(),
                                 static_cast<PaperKind>(row.value(2).toInt())};
        });
}

// Composes every stored name anew by today's rules, inside the caller's transaction.
DbResult recomposeAll(CDBConnection& db, qint64 eventId, const RecomposeHook& hook)
{
    const auto step = [&hook](RecomposeStep done) { return hook ? hook(done) : DbResult{}; };
    // Names typed or imported with a no-break space or a tab at an end: the program's trim()
    // takes every kind of blank, as the lists' keys do.
    if (DbResult trimmed = db.exec(QStringLiteral(
            "UPDATE GuestNames SET GTitle = trim(GTitle), GFName = trim(GFName), GLName = trim(GLName), "
            "GCName = trim(GCName), GSuffix = trim(GSuffix) "
            "WHERE GTitle <> trim(GTitle) OR GFName <> trim(GFName) OR GLName <> trim(GLName) "
            "OR GCName <> trim(GCName) OR GSuffix <> trim(GSuffix)"));
        !trimmed)
        return trimmed;
    if (DbResult done = step(RecomposeStep::TrimmedNames); !done)
        return done;
    const DbRows<qint64> families = db.readRows(QStringLiteral("SELECT GroupID FROM GroupIDs ORDER BY GroupID"), {},
                                                [](const QSqlQuery& row) { return row.value(0).toLongLong(); });
    if (!families.result)
        return families.result;
    const COrvFunctions functions;
    if (eventId != 0) {
        const NameConfigRead config = readEventConfig(db, eventId);
        if (!config.result)
            return config.result;
        if (DbResult labels = functions.CreateLabelsForGroups(families.rows, config.config.options, config.config.separator,
                                                              config.config.showChildNamesAs, db);
            !labels)
            return labels;
        if (DbResult done = step(RecomposeStep::FamilyLabels); !done)
            return done;
        for (const qint64 paperId : {FormalPaperId, CasualPaperId}) {
            if (DbResult party = functions.UpdateFamilyNamesForGroups(families.rows, paperId, eventId, db); !party)
                return party;
        }
        if (DbResult done = step(RecomposeStep::PartyNames); !done)
            return done;
    }
    const DbRows<PieceWithRows> pieces = piecesWithRows(db);
    if (!pieces.result)
        return pieces.result;
    for (const PieceWithRows& piece : pieces.rows) {
        if (DbResult rows = functions.GetMergeNames(piece.partyId, piece.paperId, static_cast<qint32>(piece.kind), db); !rows)
            return rows;
    }
    return step(RecomposeStep::NameRows);
}

} // namespace

Recomposition recomposeStoredNamesOnce(CDBConnection& db, qint64 eventId, const RecomposeHook& hook)
{
    DbTransaction transaction(db);
    if (!transaction.active())
        return {transaction.result(), false};
    // Read inside the transaction that writes the names and the mark together.
    const QVariant version = db.value(QStringLiteral("PRAGMA user_version"));
    if (!version.isValid())
        return {DbResult::failure(QObject::tr("The version of the wedding's names could not be read.")), false};
    if (version.toInt() >= ComposedNamesVersion)
        return {transaction.commit(), false};
    if (DbResult recomposed = recomposeAll(db, eventId, hook); !recomposed)
        return {recomposed, false};
    // The mark is written by the same transaction: the names and the mark are stored together or not at all.
    if (DbResult marked = db.exec(QStringLiteral("PRAGMA user_version = %1").arg(ComposedNamesVersion)); !marked)
        return {marked, false};
    const DbResult committed = transaction.commit();
    return {committed, committed.ok()};
}

} // namespace names
