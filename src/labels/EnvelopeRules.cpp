/*
 * Reads one envelope setup row for a party and envelope type, and turns such a row, with font and
 * printing values, into the label report's property list for envelopes. The SELECT in envelopeRow
 * and its row reader must keep the same column order. envelopeReportProperties works on the row
 * that this reader fills.
 */
#include "labels/EnvelopeRules.h"

#include "paper/PageSetupRules.h"
#include "platform/DbValues.h"

#include <QSqlQuery>

namespace labels {

DbRow<EnvelopeRow> envelopeRow(const CDBConnection& db, qint64 partyId, qint64 envelopeTypeId)
{
    // This SELECT fixes the column order: ReturnAddress at 0, the piece format's columns from 1,
    // and the envelope page columns after them. The reader's indexes below depend on that order.
    return db.readRow(QStringLiteral("SELECT ReturnAddress, %1, %2 FROM EnvelopeSetup "
                                     "WHERE PartyID = :partyId AND EnvelopeTypeID = :typeId")
                          .arg(pieceFormatColumns(envelopeTables()), paper::envelopePageColumns()),
                      {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":typeId"), envelopeTypeId}},
                      [](const QSqlQuery& q) {
                          EnvelopeRow row;
                          row.returnAddress = db::toText(q.value(0));
                          row.format = pieceFormatOf(q, 1);
                          // The page columns begin just past the format's PieceFormatColumnCount
                          // columns, which themselves start at index 1.
                          paper::readEnvelopePage(q, 1 + PieceFormatColumnCount, row.page, row.positions);
                          return row;
                      });
}

ReportProperties envelopeReportProperties(const EnvelopeRow& row, const PieceFontValues& font,
                                          const QString& returnAddress, const QString& printerName,
                                          const QString& connectionString)
{
    const paper::EnvelopePositions& at = row.positions;
    // A justification of 0 gives alignment 0 and any other value gives 2, and a position of 0
    // turns automatic positioning on. The report gets the returnAddress argument, not
    // row.returnAddress. Lengths go as twips, and exactly one envelope goes across.
    ReportProperties properties{
        {QStringLiteral("Envelopes"), true},
        {QStringLiteral("TextAngle"), row.page.TextAngle},
        {QStringLiteral("Orientation"), row.page.Orientation},
        {QStringLiteral("PaperSetupID"), row.format.pieceId},
        {QStringLiteral("ConnectionString"), connectionString},
        {QStringLiteral("PrinterName"), row.page.PrinterName.isEmpty() ? printerName : row.page.PrinterName},
        {QStringLiteral("PaperSize"), row.page.PaperSize},
        {QStringLiteral("PaperWidth"), row.page.Width.toTwips()},
        {QStringLiteral("PaperHeight"), row.page.Height.toTwips()},
        {QStringLiteral("NumberAcross"), qint32(1)},
        {QStringLiteral("LAlignment"), qint32(row.format.justification == 0 ? 0 : 2)},
        {QStringLiteral("AutoPositionContent"), at.contentPosition == 0},
        {QStringLiteral("ContentTopPosition"), at.contentTopMargin.toTwips()},
        {QStringLiteral("ContentLeftPosition"), at.contentLeftMargin.toTwips()},
        {QStringLiteral("AutoPositionReturn"), at.returnAddressPosition == 0},
        {QStringLiteral("ReturnTopPosition"), at.returnTopMargin.toTwips()},
        {QStringLiteral("ReturnLeftPosition"), at.returnLeftMargin.toTwips()},
        {QStringLiteral("ReturnAddress"), returnAddress},
    };
    // The font properties are appended after the envelope ones, so they come last in the list.
    addFontProperties(properties, font);
    return properties;
}

} // namespace labels
