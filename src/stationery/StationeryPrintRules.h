#pragma once
#include "paper/CDocument.h"
#include "platform/CDBConnection.h"
#include "stationery/StationeryListRules.h"

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

// A stationery piece printed several to a sheet: the sheet it prints on and what the sheet report
// is handed, in the order it is handed.
namespace stationery {

// A label sheet's geometry in twips; orientation 1 portrait, 2 landscape.
struct StationerySheet {
    double labelHeight = 0;
    double labelWidth = 0;
    qint32 numberAcross = 0;
    qint32 numberDown = 0;
    double topMargin = 0;
    double leftMargin = 0;
    double hPitch = 0;
    double vPitch = 0;
    qint32 orientation = 1;
    double width = 0;
    double height = 0;
    qint32 unitsOfMeasure = 0; // the unit the sheet is given in: 0 inches, 1 millimetres
};
// The sheet as the page setup keeps a label sheet's page (lengths from twips).
CDocument sheetPage(const StationerySheet& sheet);
// The sheet `labelId` names; no row when there is none.
DbRow<StationerySheet> stationerySheet(const CDBConnection& db, qint64 labelId);

// The sheet report's properties in the order they are set: the piece, the connection, the stored
// document `document` (the piece's, whole) as it is, the sheet's page and pitches, and the
// orientation last.
std::vector<std::pair<QString, QVariant>> sheetReportProperties(const PieceEntry& piece, const QString& document,
                                                                const StationerySheet& sheet,
                                                                const QString& connectionString);

} // namespace stationery
