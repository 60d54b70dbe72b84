/*
 * Lists a party's stationery pieces for a picker, sorted by their shown text, which is the type's
 * description followed by the template style or "Custom". It also finds an entry by a typed prefix
 * and checks whether a piece's template row still exists. It computes the page a preview shows,
 * which is either the piece's own page or its label inside the card's inner space. Finally, it
 * reads the names printed on a piece, switches their Print flag as one transaction, and deletes a
 * piece.
 */
#include "stationery/StationeryListRules.h"

#include "platform/CardSpace.h"
#include "platform/Collation.h"
#include "platform/DbValues.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <algorithm>

namespace stationery {

const labels::PieceTables& stationeryTables()
{
    // This is built once, on the first call, and every caller then shares the same tables object.
    static const labels::PieceTables tables{QStringLiteral("StationerySetup"), QStringLiteral("StationeryID"),
                                            QStringLiteral("StationeryText"), QStringLiteral("StationeryTypes"),
                                            QStringLiteral("StationeryTypeID"), 4};
    return tables;
}

QString PieceEntry::entryText() const
{
    // For example, the description "Place card" with no template style gives "Place card
    // (Custom)", with "Custom" translated.
    const QString shown = style ? *style : QCoreApplication::translate("frmStationery", "Custom");
    return QStringLiteral("%1 (%2)").arg(description, shown);
}

DbRows<PieceEntry> partyPieces(const CDBConnection& db, qint64 partyId)
{
    // A piece without a template is kept: the template is joined from the piece's side.
    DbRows<PieceEntry> read = db.readRows(
        QStringLiteral("SELECT StationerySetup.StationeryID, StationerySetup.StationeryTypeID, "
                       "StationerySetup.TemplateID, StationeryTypes.Description, StationeryTemplates.Style, "
                       "StationerySetup.Height, StationerySetup.Width, "
                       "StationerySetup.TopMargin, StationerySetup.BottomMargin, StationerySetup.LeftMargin, "
                       "StationerySetup.RightMargin, StationerySetup.MultiplePerPage, StationerySetup.LabelID, "
                       "StationeryTemplates.TemplateID "
                       "FROM StationerySetup INNER JOIN StationeryTypes "
                       "ON StationeryTypes.StationeryTypeID = StationerySetup.StationeryTypeID "
                       "LEFT JOIN StationeryTemplates ON StationeryTemplates.TemplateID = StationerySetup.TemplateID "
                       "WHERE StationerySetup.PartyID = :partyId"),
        {{QStringLiteral(":partyId"), partyId}}, [](const QSqlQuery& row) {
            PieceEntry piece;
            piece.stationeryId = row.value(0).toLongLong();
            piece.typeId = row.value(1).toLongLong();
            // The piece's own TemplateID stays set even when its template row is gone, which is
            // why the missing template is detected from column 13 instead.
            piece.templateId = row.value(2).toLongLong();
            piece.description = row.value(3).toString();
            // Style is Null exactly when the template row is missing.
            if (!row.value(13).isNull())
                piece.style = row.value(4).toString();
            const auto length = [&row](int column) { return Length::twips(row.value(column).toDouble()); };
            // PreviewPage receives, in this order, Width (6), Height (5), then the LeftMargin (9),
            // TopMargin (7), RightMargin (10) and BottomMargin (8) columns.
            piece.ownPage = PreviewPage{length(6), length(5), length(9), length(7), length(10), length(8)};
            piece.multiplePerPage = row.value(11).toInt() != 0;
            piece.labelId = row.value(12).toLongLong();
            return piece;
        });
    // The sort is stable, so entries whose texts collate as equal keep the order the query
    // returned them in.
    const platform::ListCollator collator = platform::listCollator();
    std::stable_sort(read.rows.begin(), read.rows.end(), [&](const PieceEntry& a, const PieceEntry& b) {
        return collator.compare(a.entryText(), b.entryText()) < 0;
    });
    return read;
}

int entryWithPrefix(const std::vector<PieceEntry>& pieces, const QString& name)
{
    // The first match in list order wins, and the comparison ignores case. The function returns -1
    // when no entry matches.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].entryText().startsWith(name, Qt::CaseInsensitive))
            return static_cast<int>(i);
    return -1;
}

DbRow<bool> hasTemplate(const CDBConnection& db, qint64 stationeryId)
{
    DbRow<bool> read;
    // Count(1) always yields one row, so the lambda runs once and sets true exactly when the
    // joined template row exists.
    read.result = db.forEachRow(QStringLiteral("SELECT Count(1) FROM StationerySetup INNER JOIN StationeryTemplates "
                                               "ON StationerySetup.TemplateID = StationeryTemplates.TemplateID "
                                               "WHERE StationerySetup.StationeryID = :id"),
                                {{QStringLiteral(":id"), stationeryId}},
                                [&](const QSqlQuery& row) { read.row = row.value(0).toLongLong() > 0; });
    return read;
}

DbRow<PreviewPage> previewPage(const CDBConnection& db, const PieceEntry& piece)
{
    DbRow<PreviewPage> read;
    // A piece printed one to a page previews its own page without a query.
    if (!piece.multiplePerPage) {
        read.row = piece.ownPage;
        return read;
    }
    read.result = db.forEachRow(
        QStringLiteral("SELECT LabelHeight, LabelWidth FROM LabelDefinitions WHERE LabelID = :labelId"),
        {{QStringLiteral(":labelId"), piece.labelId}}, [&](const QSqlQuery& row) {
            // The card is laid out within its inner space, as a page within its margins.
            const platform::CardSpace space = platform::cardInnerSpace();
            // LabelWidth (column 1) goes first and LabelHeight (column 0) second. When no label
            // row exists, the lambda never runs and read.row is not set by it.
            read.row = PreviewPage{Length::twips(row.value(1).toDouble()), Length::twips(row.value(0).toDouble()),
                                   space.sides, space.top, space.sides, space.foot};
        });
    return read;
}

DbRows<labels::NameRow> pieceNames(const CDBConnection& db, qint64 stationeryId, qint64 partyId, bool attendingOnly)
{
    // Attending means attending this party: an answer for another party of the event does not count.
    // The family's persons are read first (CROSS JOIN keeps that order), each then found among the
    // party's invitees by its key, rather than every invitee of the party for every family.
    const QString attending = attendingOnly ? QStringLiteral(
                                                  " AND EXISTS (SELECT 1 FROM GuestNames CROSS JOIN Invitees "
                                                  "ON Invitees.GuestID = GuestNames.GuestID "
                                                  "WHERE GuestNames.GroupID = PartyDetails.GroupID "
                                                  "AND Invitees.PartyID = PartyDetails.PartyID "
                                                  "AND Invitees.Attending = -1)")
                                            : QString();
    // The attending clause is put inside the subquery on PartyDetails, before its closing
    // parenthesis. The order clause from platform::nameRowOrder is appended after the WHERE.
    return db.readRows(
        QStringLiteral("SELECT rowid, StationeryID, Print, Lookup, Freeze, Label FROM StationeryText "
                       "WHERE StationeryID = :stationeryId AND PartyGroupID IN (SELECT PartyDetails.PartyGroupID "
                       "FROM PartyDetails WHERE PartyDetails.PartyID = :partyId%1)")
                .arg(attending)
            + platform::nameRowOrder(QStringLiteral("StationeryText")),
        {{QStringLiteral(":stationeryId"), stationeryId}, {QStringLiteral(":partyId"), partyId}},
        [](const QSqlQuery& row) {
            // Print and Freeze count as true when nonzero.
            return labels::NameRow{row.value(0).toLongLong(), row.value(1).toLongLong(), row.value(2).toInt() != 0,
                                   row.value(3).toString(),   row.value(4).toInt() != 0,  row.value(5).toString()};
        });
}

DbResult setPrintOf(CDBConnection& db, const std::vector<qint64>& rowIds, bool print)
{
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    // The statement is prepared once and run once for each rowid.
    DbStatement update = db.statement(QStringLiteral("UPDATE StationeryText SET Print = :print WHERE rowid = :rowId"));
    // The first failure returns without committing, so no rows change. An empty list commits
    // without changing anything.
    for (const qint64 rowId : rowIds)
        if (const DbResult result = update.run({{QStringLiteral(":print"), db::yesNo(print)},
                                                {QStringLiteral(":rowId"), rowId}});
            !result)
            return result;
    return transaction.commit();
}

DbResult deletePiece(const CDBConnection& db, qint64 stationeryId)
{
    // Only the StationerySetup row is deleted, and the number of rows it removed is not checked.
    return db.exec(QStringLiteral("DELETE FROM StationerySetup WHERE StationeryID = :id"),
                   {{QStringLiteral(":id"), stationeryId}});
}

} // namespace stationery
