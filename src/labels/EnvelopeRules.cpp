#include "labels/EnvelopeRules.h"

#include "paper/PaperLengths.h"
#include "platform/DbValues.h"
#include "platform/Length.h"

#include <QSqlQuery>
#include <QStringList>

namespace labels {

bool truthOf(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return db::toBool(value);
}

DbRow<EnvelopeRow> envelopeRow(const CDBConnection& db, qint64 partyId, qint64 envelopeTypeId)
{
    return db.readRow(
        QStringLiteral("SELECT EnvelopeID, UnitsOfMeasure, Height, Width, ContentPosition, ContentTopMargin, "
                       "ContentLeftMargin, ContentJustification, ReturnAddress, ReturnAddressPosition, ReturnTopMargin, "
                       "ReturnLeftMargin, Orientation, PrinterName, PaperSize, TextAngle, FontName, FontSize, FontBold, "
                       "FontItalic, FontColor, ApplySettingsToGrid, ViewOneLine "
                       "FROM EnvelopeSetup WHERE PartyID = :partyId AND EnvelopeTypeID = :typeId"),
        {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":typeId"), envelopeTypeId}}, [](const QSqlQuery& q) {
            EnvelopeRow row;
            row.envelopeId = q.value(0).toLongLong();
            row.unitsOfMeasure = q.value(1).toInt();
            row.height = q.value(2).toDouble();
            row.width = q.value(3).toDouble();
            row.contentPosition = q.value(4).toInt();
            row.contentTopMargin = q.value(5).toDouble();
            row.contentLeftMargin = q.value(6).toDouble();
            row.justification = q.value(7).toInt();
            row.returnAddress = db::toText(q.value(8));
            row.returnPosition = q.value(9).toInt();
            row.returnTopMargin = q.value(10).toDouble();
            row.returnLeftMargin = q.value(11).toDouble();
            row.orientation = q.value(12).toInt();
            row.printerName = db::toText(q.value(13));
            row.paperSize = q.value(14).toInt();
            row.textAngle = q.value(15).toInt();
            row.font = {db::toText(q.value(16)), q.value(17).toDouble(), truthOf(q.value(18)), truthOf(q.value(19)),
                        q.value(20).toInt()};
            row.applySettingsToGrid = truthOf(q.value(21));
            row.viewOneLine = truthOf(q.value(22));
            return row;
        });
}

QString envelopeDescription(const EnvelopeRow& row, const QLocale& locale)
{
    const paper::Unit unit = row.unitsOfMeasure == 0 ? paper::Unit::Inches : paper::Unit::Millimetres;
    const QString suffix = unit == paper::Unit::Inches ? QStringLiteral(" in.") : QStringLiteral(" mm");
    const auto length = [&](double twips) {
        return paper::lengthText(Length::twips(twips), unit, paper::Places::Length, locale) + suffix;
    };
    const QString crlf = QStringLiteral("\r\n");
    QStringList lines;
    lines << QStringLiteral("Envelope Dimensions:") << length(row.height) + QStringLiteral(" x ") + length(row.width)
          << QStringLiteral("Label Postion:");
    if (row.contentPosition == 0)
        lines << QStringLiteral("   Auto Position (Centered)");
    else
        lines << QStringLiteral("   Top Margin: ") + length(row.contentTopMargin)
              << QStringLiteral("   Left Margin: ") + length(row.contentLeftMargin);
    lines << QStringLiteral("Return Address Position:");
    if (row.returnPosition == 0)
        return lines.join(crlf) + crlf + QStringLiteral("   Auto Position (Top Left)");
    return lines.join(crlf) + crlf + QStringLiteral("   Top Margin: ") + length(row.returnTopMargin) + crlf
         + QStringLiteral("   Left Margin: ") + length(row.returnLeftMargin) + crlf;
}

std::vector<std::pair<QString, QVariant>> envelopeReportProperties(const EnvelopeRow& row, const PieceFontValues& font,
                                                                   const QString& returnAddress,
                                                                   const QString& printerName,
                                                                   const QString& connectionString)
{
    return {
        {QStringLiteral("Envelopes"), true},
        {QStringLiteral("TextAngle"), row.textAngle},
        {QStringLiteral("Orientation"), row.orientation},
        {QStringLiteral("PaperSetupID"), row.envelopeId},
        {QStringLiteral("ConnectionString"), connectionString},
        {QStringLiteral("PrinterName"), row.printerName.isEmpty() ? printerName : row.printerName},
        {QStringLiteral("PaperSize"), row.paperSize},
        {QStringLiteral("PaperWidth"), row.width},
        {QStringLiteral("PaperHeight"), row.height},
        {QStringLiteral("NumberAcross"), qint32(1)},
        {QStringLiteral("LAlignment"), qint32(row.justification == 0 ? 0 : 2)},
        {QStringLiteral("AutoPositionContent"), row.contentPosition == 0},
        {QStringLiteral("ContentTopPosition"), row.contentTopMargin},
        {QStringLiteral("ContentLeftPosition"), row.contentLeftMargin},
        {QStringLiteral("AutoPositionReturn"), row.returnPosition == 0},
        {QStringLiteral("ReturnTopPosition"), row.returnTopMargin},
        {QStringLiteral("ReturnLeftPosition"), row.returnLeftMargin},
        {QStringLiteral("ReturnAddress"), returnAddress},
        {QStringLiteral("FontName"), font.name},
        {QStringLiteral("FontBold"), font.bold},
        {QStringLiteral("FontItalic"), font.italic},
        {QStringLiteral("FontSize"), font.size},
        {QStringLiteral("FontColor"), font.color},
    };
}

} // namespace labels
