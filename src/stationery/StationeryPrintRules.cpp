/*
 * Reads a label sheet's row and hands its numbers on in two shapes: a page setup and the ordered
 * properties of a sheet report. stationerySheet yields the StationerySheet that both sheetPage and
 * sheetReportProperties take. Its lengths stay in twips until sheetPage converts them, and the
 * report is given the twip numbers as they are.
 */
#include "stationery/StationeryPrintRules.h"

#include "platform/DbColumns.h"

#include <QSqlQuery>

namespace stationery {

// Each length goes through Length::twips, so a topMargin of 1440 becomes a TopMargin of 1440
// twips. The counts, the orientation and the unit code are copied unchanged.
CDocument sheetPage(const StationerySheet& sheet)
{
    CDocument page;
    page.UnitsOfMeasure = sheet.unitsOfMeasure;
    page.Orientation = sheet.orientation;
    page.TopMargin = Length::twips(sheet.topMargin);
    page.LeftMargin = Length::twips(sheet.leftMargin);
    page.Width = Length::twips(sheet.width);
    page.Height = Length::twips(sheet.height);
    page.LabelWidth = Length::twips(sheet.labelWidth);
    page.LabelHeight = Length::twips(sheet.labelHeight);
    page.HPitch = Length::twips(sheet.hPitch);
    page.VPitch = Length::twips(sheet.vPitch);
    page.NumberAcross = sheet.numberAcross;
    page.NumberDown = sheet.numberDown;
    return page;
}

DbRow<StationerySheet> stationerySheet(const CDBConnection& db, qint64 labelId)
{
    return db.readRow(QStringLiteral("SELECT LabelHeight, LabelWidth, NumberAcross, NumberDown, TopMargin, LeftMargin, HPitch, "
                                     "VPitch, Orientation, Width, Height, UnitsOfMeasure FROM LabelDefinitions WHERE LabelID = :sheet"),
                      {{QStringLiteral(":sheet"), labelId}}, [](const QSqlQuery& row) {
                          // Orientation is mapped below so that only a stored 2 gives landscape; a
                          // null, 0, 3 or any other number gives 1.
                          StationerySheet sheet;
                          // The first eight columns go into the fields by position in the SELECT's
                          // order, so reordering either the column list or these arguments puts
                          // values into the wrong fields.
                          db::readColumns(row, 0, sheet.labelHeight, sheet.labelWidth, sheet.numberAcross,
                                          sheet.numberDown, sheet.topMargin, sheet.leftMargin, sheet.hPitch,
                                          sheet.vPitch);
                          // A sheet without an orientation prints upright.
                          sheet.orientation = row.value(8).toInt() == 2 ? 2 : 1;
                          // Columns 9 and 10 are Width and Height. UnitsOfMeasure at 11 reads as 0
                          // when null, since toInt gives 0 for a null value.
                          db::readColumns(row, 9, sheet.width, sheet.height);
                          sheet.unitsOfMeasure = row.value(11).toInt();
                          return sheet;
                      });
}

// The report is given each length as a raw twip number, not a converted Length, and Text is the
// document string passed through unchanged.
std::vector<std::pair<QString, QVariant>> sheetReportProperties(const PieceEntry& piece, const QString& document,
                                                                const StationerySheet& sheet,
                                                                const QString& connectionString)
{
    return {
        {QStringLiteral("StationeryID"), piece.stationeryId},
        {QStringLiteral("ConnectionString"), connectionString},
        {QStringLiteral("Text"), document},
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
