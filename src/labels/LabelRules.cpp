/*
 * Loads label pieces, sheet makers and sheets from the database, and builds from them the sheet's
 * read-only texts and the label report's property list. Each reader's SELECT fixes the column
 * order its row reader relies on: fixed columns come first, then the column groups written into
 * the query through %1. labelPrintRow supplies the row that labelReportProperties turns into
 * properties, with lengths converted to twips.
 */
#include "labels/LabelRules.h"

#include "paper/PageSetupRules.h"
#include "paper/PaperLengths.h"
#include "platform/DbValues.h"

#include <QSqlQuery>

namespace labels {

DbRow<LabelPiece> labelPiece(const CDBConnection& db, qint64 partyId, qint64 labelTypeId)
{
    // Three tables are joined, so the format columns are qualified with the s alias. LabelID and
    // Manufacturer take columns 0 and 1, so the format is read from column 2.
    return db.readRow(
        QStringLiteral("SELECT s.LabelID, m.Manufacturer, %1 "
                       "FROM LabelManufacturers m INNER JOIN (LabelDefinitions d INNER JOIN LabelSetup s "
                       "ON d.LabelID = s.LabelID) ON m.ManufacturerID = d.ManufacturerID "
                       "WHERE s.PartyID = :partyId AND s.LabelTypeID = :typeId")
            .arg(pieceFormatColumns(labelTables(), QStringLiteral("s"))),
        {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":typeId"), labelTypeId}}, [](const QSqlQuery& q) {
            return LabelPiece{pieceFormatOf(q, 2), q.value(0).toLongLong(), db::toText(q.value(1))};
        });
}

DbRows<Choice> labelMakers(const CDBConnection& db)
{
    // Makers are listed by name under the LOCALE collation, each as an id and text pair.
    return db.readRows(QStringLiteral("SELECT ManufacturerID, Manufacturer FROM LabelManufacturers ORDER BY Manufacturer COLLATE LOCALE"), {},
                       [](const QSqlQuery& q) { return Choice{q.value(0).toLongLong(), db::toText(q.value(1))}; });
}

// Only the given maker's sheets are returned; an unknown maker id gives no rows.
DbRows<Choice> labelSheets(const CDBConnection& db, qint64 manufacturerId)
{
    // An empty part gives an empty line: || yields Null, as joining with + did.
    return db.readRows(QStringLiteral("SELECT LabelID, nullif(PartNumber, '') || ' - ' || nullif(Description, '') "
                                      "FROM LabelDefinitions WHERE ManufacturerID = :makerId ORDER BY PartNumber COLLATE LOCALE"),
                       {{QStringLiteral(":makerId"), manufacturerId}},
                       [](const QSqlQuery& q) { return Choice{q.value(0).toLongLong(), db::toText(q.value(1))}; });
}

// The sheet's columns are the only ones selected, so they are read from column 0.
DbRow<CDocument> labelSheet(const CDBConnection& db, qint64 labelId)
{
    return db.readRow(QStringLiteral("SELECT %1 FROM LabelDefinitions WHERE LabelID = :labelId").arg(paper::sheetColumns()),
                      {{QStringLiteral(":labelId"), labelId}}, [](const QSqlQuery& q) {
                          CDocument sheet;
                          paper::readSheet(q, 0, sheet);
                          return sheet;
                      });
}

SheetInfoText sheetInfoText(const CDocument& sheet, PaperGiven given, const QLocale& locale)
{
    const paper::Unit unit = paper::shownUnitOf(sheet.UnitsOfMeasure);
    // The suffix follows the shown unit, and anything not shown as inches gets " mm".
    const QString suffix = unit == paper::Unit::Inches ? QStringLiteral(" in.") : QStringLiteral(" mm");
    // Each length to the decimals it needs (2.625 in.), the paper as its unit names it.
    const auto text = [&](Length length) { return paper::typedText(length, unit, locale); };
    // Only the paper size is ever remeasured, and only when it is shown in millimetres but was
    // given in inches. The label height and width always go through text() as stored.
    const bool remeasured = unit == paper::Unit::Millimetres && given == PaperGiven::InInches;
    const auto paperText = [&](Length length) { return text(remeasured ? length.remeasuredInMillimetres() : length); };
    // The paper size reads width first, then height, joined by " x " with a single unit suffix at
    // the end.
    return {text(sheet.LabelHeight) + suffix, text(sheet.LabelWidth) + suffix,
            paperText(sheet.Width) + QStringLiteral(" x ") + paperText(sheet.Height) + suffix};
}

DbRow<LabelPrintRow> labelPrintRow(const CDBConnection& db, qint64 partyId, qint64 labelTypeId)
{
    // The sheet columns are qualified with d and follow LabelSetupID and ContentJustification, so
    // readSheet starts at column 2.
    return db.readRow(
        QStringLiteral("SELECT s.LabelSetupID, s.ContentJustification, %1 "
                       "FROM LabelDefinitions d INNER JOIN LabelSetup s ON d.LabelID = s.LabelID "
                       "WHERE s.PartyID = :partyId AND s.LabelTypeID = :typeId")
            .arg(paper::sheetColumns(QStringLiteral("d"))),
        {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":typeId"), labelTypeId}}, [](const QSqlQuery& q) {
            // The sheet starts default-constructed and readSheet fills it in place.
            LabelPrintRow row{q.value(0).toLongLong(), q.value(1).toInt(), {}};
            paper::readSheet(q, 2, row.sheet);
            return row;
        });
}

ReportProperties labelReportProperties(const LabelPrintRow& row, const PieceFontValues& font,
                                       const QString& connectionString)
{
    // The report takes its lengths in twips.
    const CDocument& sheet = row.sheet;
    // As for envelopes, justification 0 maps to alignment 0 and any other value to 2. NumberAcross
    // and NumberDown pass through as stored.
    ReportProperties properties{
        {QStringLiteral("Envelopes"), false},
        {QStringLiteral("PaperSetupID"), row.labelSetupId},
        {QStringLiteral("ConnectionString"), connectionString},
        {QStringLiteral("PaperWidth"), sheet.Width.toTwips()},
        {QStringLiteral("PaperHeight"), sheet.Height.toTwips()},
        {QStringLiteral("TMargin"), sheet.TopMargin.toTwips()},
        {QStringLiteral("LMargin"), sheet.LeftMargin.toTwips()},
        {QStringLiteral("NumberAcross"), sheet.NumberAcross},
        {QStringLiteral("NumberDown"), sheet.NumberDown},
        {QStringLiteral("LabelWidth"), sheet.LabelWidth.toTwips()},
        {QStringLiteral("LabelHeight"), sheet.LabelHeight.toTwips()},
        {QStringLiteral("HPitch"), sheet.HPitch.toTwips()},
        {QStringLiteral("VPitch"), sheet.VPitch.toTwips()},
        {QStringLiteral("LAlignment"), qint32(row.justification == 0 ? 0 : 2)},
    };
    // The font properties are appended after the sheet's, so they close the list.
    addFontProperties(properties, font);
    return properties;
}

} // namespace labels
