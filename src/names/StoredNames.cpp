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

} // namespace

Recomposition recomposeStoredNamesOnce(CDBConnection& db, qint64 eventId, const RecomposeHook& hook)
{
    Recomposition out;
    DbTransaction transaction(db);
    if (!transaction.active()) {
        out.result = transaction.result();
        return out;
    }
    // Read inside the transaction: two programs opening the file at once recompose it once.
    const QVariant version = db.value(QStringLiteral("PRAGMA user_version"));
    if (!version.isValid()) {
        out.result = DbResult::failure(QObject::tr("The version of the wedding's names could not be read."));
        return out;
    }
    if (version.toInt() >= ComposedNamesVersion) {
        out.result = transaction.commit();
        return out;
    }
    const auto step = [&hook](RecomposeStep done) {
        if (hook)
            hook(done);
    };

    const DbRows<qint64> families = db.readRows(QStringLiteral("SELECT GroupID FROM GroupIDs ORDER BY GroupID"), {},
                                                [](const QSqlQuery& row) { return row.value(0).toLongLong(); });
    if (!families.result) {
        out.result = families.result;
        return out;
    }
    const COrvFunctions functions;
    if (eventId != 0) {
        const NameConfigRead config = readEventConfig(db, eventId);
        if (!config.result) {
            out.result = config.result;
            return out;
        }
        out.result = functions.CreateLabelsForGroups(families.rows, config.config.options, config.config.separator,
                                                     config.config.showChildNamesAs, db);
        if (!out.result)
            return out;
        step(RecomposeStep::FamilyLabels);
        for (const qint64 paperId : {FormalPaperId, CasualPaperId}) {
            out.result = functions.UpdateFamilyNamesForGroups(families.rows, paperId, eventId, db);
            if (!out.result)
                return out;
        }
        step(RecomposeStep::PartyNames);
    }

    const DbRows<PieceWithRows> pieces = piecesWithRows(db);
    if (!pieces.result) {
        out.result = pieces.result;
        return out;
    }
    for (const PieceWithRows& piece : pieces.rows) {
        out.result = functions.GetMergeNames(piece.partyId, piece.paperId, static_cast<qint32>(piece.kind), db);
        if (!out.result)
            return out;
    }
    step(RecomposeStep::NameRows);

    out.result = db.exec(QStringLiteral("PRAGMA user_version = %1").arg(ComposedNamesVersion));
    if (!out.result)
        return out;
    out.result = transaction.commit();
    out.ran = out.result.ok();
    return out;
}

} // namespace names
