#pragma once
#include "labels/PieceRules.h"

#include <QLocale>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

// The envelope pieces' own rows: a piece with its layout and return address, its description, and
// what the label report is handed for envelopes.
namespace labels {

// An envelope piece's setup row as the window and the printing read it.
struct EnvelopeRow {
    qint64 envelopeId = 0;
    qint32 unitsOfMeasure = 0;
    double height = 0;
    double width = 0;
    qint32 contentPosition = 0; // 0 automatic, otherwise the margins
    double contentTopMargin = 0;
    double contentLeftMargin = 0;
    qint32 justification = 0;
    QString returnAddress;
    qint32 returnPosition = 0;
    double returnTopMargin = 0;
    double returnLeftMargin = 0;
    qint32 orientation = 2;
    QString printerName;
    qint32 paperSize = 0;
    qint32 textAngle = 0;
    PieceFontValues font; // as stored
    bool applySettingsToGrid = false;
    bool viewOneLine = false;
};
// The party's piece of type `envelopeTypeId`; no row when it is gone.
DbRow<EnvelopeRow> envelopeRow(const CDBConnection& db, qint64 partyId, qint64 envelopeTypeId);

// A truth value of the file: -1/0, or the text "True"/"False" an older window stored.
bool truthOf(const QVariant& value);

// The description of the envelope: its size and where the address and the return address stand,
// lines joined by CR LF. Inches to 3 decimals, millimetres whole (units other than 0), halves to
// the even neighbour, shortest form, the locale's decimal separator.
QString envelopeDescription(const EnvelopeRow& row, const QLocale& locale = QLocale());

// The label report's properties for envelopes in the order they are set; `printerName` is the
// row's printer, or the default printer's when the row names none. The size keeps its fraction.
std::vector<std::pair<QString, QVariant>> envelopeReportProperties(const EnvelopeRow& row, const PieceFontValues& font,
                                                                   const QString& returnAddress,
                                                                   const QString& printerName,
                                                                   const QString& connectionString);

} // namespace labels
