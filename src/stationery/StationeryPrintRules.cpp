#include "stationery/StationeryPrintRules.h"

#include <QSqlQuery>

namespace stationery {

DbRow<StationerySheet> stationerySheet(const CDBConnection& db, qint64 labelId)
{
    return db.readRow(QStringLiteral("SELECT LabelHeight, LabelWidth, NumberAcross, NumberDown, TopMargin, LeftMargin, HPitch, "
                                     "VPitch, Orientation, Width, Height FROM LabelDefinitions WHERE LabelID = :sheet"),
                      {{QStringLiteral(":sheet"), labelId}}, [](const QSqlQuery& row) {
                          StationerySheet sheet;
                          sheet.labelHeight = row.value(0).toDouble();
                          sheet.labelWidth = row.value(1).toDouble();
                          sheet.numberAcross = row.value(2).toInt();
                          sheet.numberDown = row.value(3).toInt();
                          sheet.topMargin = row.value(4).toDouble();
                          sheet.leftMargin = row.value(5).toDouble();
                          sheet.hPitch = row.value(6).toDouble();
                          sheet.vPitch = row.value(7).toDouble();
                          // A sheet without an orientation prints upright.
                          sheet.orientation = row.value(8).toInt() == 2 ? 2 : 1;
                          sheet.width = row.value(9).toDouble();
                          sheet.height = row.value(10).toDouble();
                          return sheet;
                      });
}

std::vector<std::pair<QString, QVariant>> sheetReportProperties(const PieceEntry& piece, const StationerySheet& sheet,
                                                                const QString& connectionString)
{
    return {
        {QStringLiteral("StationeryID"), piece.stationeryId},
        {QStringLiteral("ConnectionString"), connectionString},
        {QStringLiteral("Text"), piece.document},
        {QStringLiteral("MultiplePerPage"), piece.multiplePerPage},
        {QStringLiteral("PaperWidth"), sheet.width},
        {QStringLiteral("PaperHeight"), sheet.height},
        {QStringLiteral("TopMargin"), sheet.topMargin},
        {QStringLiteral("LeftMargin"), sheet.leftMargin},
        {QStringLiteral("NumberAcross"), sheet.numberAcross},
        {QStringLiteral("NumberDown"), sheet.numberDown},
        {QStringLiteral("LabelWidth"), sheet.labelWidth},
        {QStringLiteral("LabelHeight"), sheet.labelHeight},
        {QStringLiteral("HPitch"), sheet.hPitch},
        {QStringLiteral("VPitch"), sheet.vPitch},
        {QStringLiteral("Orientation"), sheet.orientation},
    };
}

} // namespace stationery
