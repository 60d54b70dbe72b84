#pragma once
#include "labels/PieceRules.h"
#include "paper/CDocument.h"

#include <QLocale>
#include <QString>

// The label pieces' own rows: a piece with its sheet and format, the sheet makers and sheets, and
// what the label report is handed.
namespace labels {

// A label piece as loaded: its setup row with the sheet's maker.
struct LabelPiece {
    PieceFormat format; // format.pieceId is the setup row's id
    qint64 labelId = 0;
    QString manufacturer;
};
// The party's piece of type `labelTypeId`; no row when it, its sheet or the sheet's maker is gone.
DbRow<LabelPiece> labelPiece(const CDBConnection& db, qint64 partyId, qint64 labelTypeId);

DbRows<Choice> labelMakers(const CDBConnection& db);
// The maker's sheets as "part number - description" in part-number order; a sheet lacking either
// part shows an empty line.
DbRows<Choice> labelSheets(const CDBConnection& db, qint64 manufacturerId);

// Sheet `labelId`'s values; no row when it is gone.
DbRow<CDocument> labelSheet(const CDBConnection& db, qint64 labelId);

// The three read-only boxes of a sheet, in inches or millimetres (units other than 0), each length
// to the decimals it needs to read as stored (2.625 in.), the locale's decimal separator.
struct SheetInfoText {
    QString labelHeight;
    QString labelWidth;
    QString paperSize;
};
// How the sheet's paper is given: a driver's paper given in inches is shown in millimetres as it
// is named (Letter is 215.9 x 279.4 mm), not as its twips measure in millimetres.
enum class PaperGiven { AsStored, InInches };
SheetInfoText sheetInfoText(const CDocument& sheet, PaperGiven given = PaperGiven::AsStored,
                            const QLocale& locale = QLocale());

// What the label report needs of the piece and its sheet.
struct LabelPrintRow {
    qint64 labelSetupId = 0;
    qint32 justification = 0;
    CDocument sheet;
};
DbRow<LabelPrintRow> labelPrintRow(const CDBConnection& db, qint64 partyId, qint64 labelTypeId);

// The label report's properties in the order they are set, the font being the one shown (an empty
// name already "Arial", a size of 0 already 8).
ReportProperties labelReportProperties(const LabelPrintRow& row, const PieceFontValues& font,
                                       const QString& connectionString);

} // namespace labels
