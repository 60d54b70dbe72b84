#pragma once
#include "labels/PieceRules.h"
#include "platform/CDBConnection.h"
#include "platform/Length.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>
#include <vector>

// What the stationery window reads and writes: a party's pieces with the page
// their preview shows, the name rows of a piece (all, or the attending families only), one edit of
// a name row, and deleting a piece.
namespace stationery {

// The stationery tables in the shape the name rows of every printed piece are written through.
const labels::PieceTables& stationeryTables();

// A page and its margins.
struct PreviewPage {
    Length width;
    Length height;
    Length left;
    Length top;
    Length right;
    Length bottom;
};

// One piece of a party as its list entry and preview need it.
struct PieceEntry {
    qint64 stationeryId = 0;
    qint64 typeId = 0;
    qint64 templateId = 0;
    QString description;
    std::optional<QString> style; // none for a piece made from scratch
    PreviewPage ownPage; // the piece's own page and margins
    bool multiplePerPage = false;
    qint64 labelId = 0;

    // "Type (Style)", or "Type (Custom)" without a template.
    QString entryText() const;
};
// The party's pieces in the order of their entries, compared without regard to case.
DbRows<PieceEntry> partyPieces(const CDBConnection& db, qint64 partyId);
// The index of the first entry that begins with `name` without regard to case; -1 when none does.
int entryWithPrefix(const std::vector<PieceEntry>& pieces, const QString& name);
// True when the piece names a template that exists.
DbRow<bool> hasTemplate(const CDBConnection& db, qint64 stationeryId);

// The page a piece is previewed on: one card of its sheet within the card's inner space as its
// margins, or its own page and margins. No page when the piece's sheet has no row.
DbRow<PreviewPage> previewPage(const CDBConnection& db, const PieceEntry& piece);

// The piece's name rows of families invited to the party, in name order; with `attendingOnly`
// only families of whom somebody attends that party.
DbRows<labels::NameRow> pieceNames(const CDBConnection& db, qint64 stationeryId, qint64 partyId, bool attendingOnly);
// Ticks or unticks the name rows `rowIds` (those shown) in one transaction.
DbResult setPrintOf(CDBConnection& db, const std::vector<qint64>& rowIds, bool print);

// Deletes the piece; its name rows go with it.
DbResult deletePiece(const CDBConnection& db, qint64 stationeryId);

} // namespace stationery
