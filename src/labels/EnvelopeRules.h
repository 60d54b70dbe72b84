#pragma once
#include "labels/PieceRules.h"
#include "paper/CDocument.h"
#include "paper/PageSetupRules.h"

#include <QString>

// The envelope pieces' own rows: a piece with its page and return address, and what the label
// report is handed for envelopes. The window describes the envelope in its own form of
// paper::envelopeDescription, and in the page setup's after the page setup's OK.
namespace labels {

// An envelope piece's setup row as the window and the printing read it.
struct EnvelopeRow {
    PieceFormat format; // format.pieceId is the envelope's id
    CDocument page;     // printer, paper size and bin, unit, orientation, height, width, text angle
    paper::EnvelopePositions positions;
    QString returnAddress;
};
// The party's piece of type `envelopeTypeId`; no row when it is gone.
DbRow<EnvelopeRow> envelopeRow(const CDBConnection& db, qint64 partyId, qint64 envelopeTypeId);

// The label report's properties for envelopes in the order they are set; `printerName` is the
// row's printer, or the default printer's when the row names none.
ReportProperties envelopeReportProperties(const EnvelopeRow& row, const PieceFontValues& font,
                                          const QString& returnAddress, const QString& printerName,
                                          const QString& connectionString);

} // namespace labels
