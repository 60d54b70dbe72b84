#include "labels/LabelRules.h"

#include "paper/PaperLengths.h"
#include "platform/DbValues.h"
#include "platform/Length.h"

#include <QSqlQuery>

namespace labels {

DbRow<LabelPiece> labelPiece(const CDBConnection& db, qint64 partyId, qint64 labelTypeId)
{
    return db.readRow(
        QStringLiteral("SELECT s.LabelSetupID, s.LabelID, m.Manufacturer, s.ContentJustification, s.FontName, "
                       "s.FontSize, s.FontBold, s.FontItalic, s.FontColor, s.ApplySettingsToGrid, s.ViewOneLine "
                       "FROM LabelManufacturers m INNER JOIN (LabelDefinitions d INNER JOIN LabelSetup s "
                       "ON d.LabelID = s.LabelID) ON m.ManufacturerID = d.ManufacturerID "
                       "WHERE s.PartyID = :partyId AND s.LabelTypeID = :typeId"),
        {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":typeId"), labelTypeId}}, [](const QSqlQuery& q) {
            LabelPiece piece;
            piece.labelSetupId = q.value(0).toLongLong();
            piece.labelId = q.value(1).toLongLong();
            piece.manufacturer = db::toText(q.value(2));
            piece.justification = q.value(3).toInt();
            piece.font = {db::toText(q.value(4)), q.value(5).toDouble(), db::toBool(q.value(6)),
                          db::toBool(q.value(7)), q.value(8).toInt()};
            piece.applySettingsToGrid = db::toBool(q.value(9));
            piece.viewOneLine = db::toBool(q.value(10));
            return piece;
        });
}

DbRows<Choice> labelMakers(const CDBConnection& db)
{
    return db.readRows(QStringLiteral("SELECT ManufacturerID, Manufacturer FROM LabelManufacturers ORDER BY Manufacturer"), {},
                       [](const QSqlQuery& q) { return Choice{q.value(0).toLongLong(), db::toText(q.value(1))}; });
}

DbRows<Choice> labelSheets(const CDBConnection& db, qint64 manufacturerId)
{
    // An empty part gives an empty line: || yields Null, as joining with + did.
    return db.readRows(QStringLiteral("SELECT LabelID, nullif(PartNumber, '') || ' - ' || nullif(Description, '') "
                                      "FROM LabelDefinitions WHERE ManufacturerID = :makerId ORDER BY PartNumber"),
                       {{QStringLiteral(":makerId"), manufacturerId}},
                       [](const QSqlQuery& q) { return Choice{q.value(0).toLongLong(), db::toText(q.value(1))}; });
}

DbRow<SheetSize> sheetSize(const CDBConnection& db, qint64 labelId)
{
    return db.readRow(QStringLiteral("SELECT UnitsOfMeasure, LabelHeight, LabelWidth, Width, Height "
                                     "FROM LabelDefinitions WHERE LabelID = :labelId"),
                      {{QStringLiteral(":labelId"), labelId}}, [](const QSqlQuery& q) {
                          return SheetSize{q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble(),
                                           q.value(3).toDouble(), q.value(4).toDouble()};
                      });
}

SheetInfoText sheetInfoText(const SheetSize& sheet, const QLocale& locale)
{
    const paper::Unit unit = sheet.unitsOfMeasure == 0 ? paper::Unit::Inches : paper::Unit::Millimetres;
    const QString suffix = unit == paper::Unit::Inches ? QStringLiteral(" in.") : QStringLiteral(" mm");
    const auto text = [&](double twips) {
        return paper::lengthText(Length::twips(twips), unit, paper::Places::PaperSize, locale);
    };
    return {text(sheet.labelHeight) + suffix, text(sheet.labelWidth) + suffix,
            text(sheet.width) + QStringLiteral(" x ") + text(sheet.height) + suffix};
}

DbRow<LabelPrintRow> labelPrintRow(const CDBConnection& db, qint64 partyId, qint64 labelTypeId)
{
    return db.readRow(
        QStringLiteral("SELECT s.LabelSetupID, s.ContentJustification, d.LabelHeight, d.LabelWidth, d.NumberAcross, "
                       "d.TopMargin, d.LeftMargin, d.HPitch, d.VPitch, d.Width, d.Height "
                       "FROM LabelDefinitions d INNER JOIN LabelSetup s ON d.LabelID = s.LabelID "
                       "WHERE s.PartyID = :partyId AND s.LabelTypeID = :typeId"),
        {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":typeId"), labelTypeId}}, [](const QSqlQuery& q) {
            LabelPrintRow row;
            row.labelSetupId = q.value(0).toLongLong();
            row.justification = q.value(1).toInt();
            row.labelHeight = q.value(2).toDouble();
            row.labelWidth = q.value(3).toDouble();
            row.numberAcross = q.value(4).toInt();
            row.topMargin = q.value(5).toDouble();
            row.leftMargin = q.value(6).toDouble();
            row.hPitch = q.value(7).toDouble();
            row.vPitch = q.value(8).toDouble();
            row.width = q.value(9).toDouble();
            row.height = q.value(10).toDouble();
            return row;
        });
}

std::vector<std::pair<QString, QVariant>> labelReportProperties(const LabelPrintRow& row, const PieceFontValues& font,
                                                                const QString& connectionString)
{
    return {
        {QStringLiteral("Envelopes"), false},
        {QStringLiteral("PaperSetupID"), row.labelSetupId},
        {QStringLiteral("ConnectionString"), connectionString},
        {QStringLiteral("PaperWidth"), row.width},
        {QStringLiteral("PaperHeight"), row.height},
        {QStringLiteral("TMargin"), row.topMargin},
        {QStringLiteral("LMargin"), row.leftMargin},
        {QStringLiteral("NumberAcross"), row.numberAcross},
        {QStringLiteral("LabelWidth"), row.labelWidth},
        {QStringLiteral("LabelHeight"), row.labelHeight},
        {QStringLiteral("HPitch"), row.hPitch},
        {QStringLiteral("VPitch"), row.vPitch},
        {QStringLiteral("LAlignment"), qint32(row.justification == 0 ? 0 : 2)},
        {QStringLiteral("FontName"), font.name},
        {QStringLiteral("FontBold"), font.bold},
        {QStringLiteral("FontItalic"), font.italic},
        {QStringLiteral("FontSize"), font.size},
        {QStringLiteral("FontColor"), font.color},
    };
}

} // namespace labels
