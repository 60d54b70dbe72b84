/*
 * Builds the fixed frame shared by catalogue reports and sets how it behaves when a report runs.
 * The constructors set the page in twips and then call buildFrame. buildFrame adds a page header
 * of title, report-name and criteria labels, and a page footer holding a rule, the printed date,
 * page "n of m", a logo and a caption. The header accessors read and write those labels.
 * reportStart chooses between the logo and the caption from the connection string, then parses the
 * stored filter and sort before it starts the report.
 */
#include "reportlib/CatalogueReport.h"

#include <QDate>
#include <QPainter>

namespace reportlib {
namespace {

LengthRect twips(double left, double top, double width, double height)
{
    return {Length::twips(left), Length::twips(top), Length::twips(width), Length::twips(height)};
}

QFont frameFont(double points, bool bold, bool italic = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace

CatalogueReport::CatalogueReport(const QString& name, QObject* parent) : CatalogueReport(name, Frame(), parent) {}

CatalogueReport::CatalogueReport(const QString& name, const Frame& frame, QObject* parent) : ReportBase(parent)
{
    setObjectName(name);
    PageSettings& p = page();
    p.paperWidth = Length::twips(12240);
    p.paperHeight = Length::twips(15840);
    p.leftMargin = Length::twips(720);
    p.topMargin = Length::twips(720);
    p.rightMargin = Length::twips(720);
    p.bottomMargin = Length::twips(360);
    // The print width is the paper width less both side margins: 12240 - 720 - 720 = 10800.
    p.printWidth = Length::twips(10800);
    buildFrame(frame);
}

void CatalogueReport::buildFrame(const Frame& frame)
{
    // The m_ pointers refer to controls held by the sections. The accessors and reportStart use
    // them without a check, so the frame must be built before either is called.
    m_pageHeader = &addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), frame.pageHeaderHeight);
    m_title = &m_pageHeader->addLabel(QStringLiteral("lblTitle"), twips(90, 0, 10620, 450), QStringLiteral("Wedding name"));
    m_title->setFont(frameFont(16, true));
    m_reportName = &m_pageHeader->addLabel(QStringLiteral("lblReportName"), twips(90, 450, 10620, 270), QStringLiteral("Report Name"));
    m_reportName->setFont(frameFont(11, true));
    m_criteria = &m_pageHeader->addLabel(QStringLiteral("lblCriteria"), twips(90, 810, 10620, 270), QStringLiteral("Criteria"));
    m_criteria->setFont(frameFont(9, false, true));

    m_pageFooter = &addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), frame.pageFooterHeight);
    m_pageFooter->addLine(frame.ruleName, frame.ruleLeft, Length::twips(90), frame.ruleRight, Length::twips(90));
    Label& printed = m_pageFooter->addLabel(QStringLiteral("lblDatePrinted"), twips(180, 270, 2250, 270), QStringLiteral("Date Printed:"));
    printed.setFont(frameFont(8, false));
    const Length footerTop = Length::twips(270);
    const Length footerHeight = Length::twips(270);
    // The page number, "of" and the page count stand side by side from pageNumberLeft: the number
    // over 450 twips, "of" from +450 over 360, and the count from +810 (450 + 360).
    Field& number = m_pageFooter->addField(frame.pageNumberName, {frame.pageNumberLeft, footerTop, Length::twips(450), footerHeight});
    number.setSummary(Summary::PageNumber);
    number.setText(QStringLiteral("#"));
    number.setAlignment(HAlign::Right);
    number.setFont(frameFont(8, false));
    Label& of = m_pageFooter->addLabel(QStringLiteral("lblOf"), {frame.pageNumberLeft + Length::twips(450), footerTop, Length::twips(360), footerHeight},
                                       QStringLiteral("of"));
    of.setAlignment(HAlign::Center);
    of.setFont(frameFont(8, false));
    Field& total = m_pageFooter->addField(frame.pageCountName, {frame.pageNumberLeft + Length::twips(810), footerTop, Length::twips(450), footerHeight});
    total.setSummary(Summary::PageCount);
    total.setText(QStringLiteral("##"));
    total.setFont(frameFont(8, false));
    m_logo = &m_pageFooter->addImage(frame.logoName, {frame.logoLeft, Length::twips(180), Length::twips(3510), Length::twips(360)}, logo());
    m_caption = &m_pageFooter->addLabel(QStringLiteral("lblPalveros"), twips(7440, 240, 3200, 320), QStringLiteral("Palveros' Lumisca"));
    m_caption->setFont(frameFont(12, true, true));
    m_caption->setAlignment(HAlign::Right);

    if (frame.fillDatePrinted) {
        // Runs each time the page header formats and rewrites the footer's date label with today's
        // date, so each page shows the date at which it was formatted. It captures this.
        m_pageHeader->onFormat([this] {
            const QString today = formats::format(QDate::currentDate(), ValueKind::Date, QLatin1String(formats::GeneralDate));
            label(QStringLiteral("lblDatePrinted"))->setCaption(tr("Date Printed: %1").arg(today));
        });
    }
}

void CatalogueReport::setTimeFormat(const QString& format)
{
    m_timeFormat = format;
    // The replacement is case-sensitive: "h:mm AP" becomes "h:mm AMPM", and a lower-case "ap" is
    // kept.
    m_timeFormat.replace(QLatin1String("AP"), QLatin1String("AMPM"), Qt::CaseSensitive);
}

QString CatalogueReport::title() const { return m_title->caption(); }
void CatalogueReport::setTitle(const QString& title) { m_title->setCaption(title); }
QString CatalogueReport::reportName() const { return m_reportName->caption(); }
void CatalogueReport::setReportName(const QString& name) { m_reportName->setCaption(name); }
QString CatalogueReport::criteria() const { return m_criteria->caption(); }
void CatalogueReport::setCriteria(const QString& criteria) { m_criteria->setCaption(criteria); }

bool CatalogueReport::isPrivateLabelConnection(const QString& connectionString)
{
    // A case-sensitive search for a fixed marker anywhere in the connection string.
    return connectionString.contains(QLatin1String("Lumisca4DB"), Qt::CaseSensitive);
}

QImage CatalogueReport::logo()
{
    // Drawn once, on the first call, into a transparent 208 by 19 image; later calls return that
    // same image.
    static const QImage image = [] {
        QImage art(208, 19, QImage::Format_ARGB32_Premultiplied);
        art.fill(Qt::transparent);
        QPainter painter(&art);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QColor rose(150, 60, 90);
        painter.setPen(QPen(rose, 1));
        painter.drawLine(QPointF(2, 15.5), QPointF(206, 15.5));
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(13);
        font.setItalic(true);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRectF(0, 0, 208, 15), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Orvelle"));
        painter.setBrush(rose);
        painter.drawEllipse(QPointF(8, 8), 3, 3);
        painter.drawEllipse(QPointF(16, 8), 3, 3);
        return art;
    }();
    return image;
}

QStringList CatalogueReport::countsOf(const QString& sql, const SqlParams& params)
{
    // Throws ReportError with the database's message when the query fails.
    DbTable table = lookupConnection().readTable(sql, params);
    if (!table.result)
        throw ReportError(table.result.message());
    QStringList out;
    // Only the first row is read. With no rows, or with a null value, a column yields "0": columns
    // A and B with the row (3, null) give "3", "0".
    const QVariantList row = table.rows.empty() ? QVariantList() : table.rows.front();
    for (qsizetype i = 0; i < table.columns.size(); ++i)
        out << QString::number(row.value(i).toLongLong());
    return out;
}

QString CatalogueReport::cityLine() const
{
    // Each part is trimmed, so "Oakdale ", "CA" and "95361" give "Oakdale, CA 95361". Empty parts
    // still leave the comma and the space.
    return value(QStringLiteral("City")).toString().trimmed() + QStringLiteral(", ") + value(QStringLiteral("State")).toString().trimmed()
           + QLatin1Char(' ') + value(QStringLiteral("PostalCode")).toString().trimmed();
}

void CatalogueReport::usePartyFormats(Field& date, Field& time) const
{
    date.setKind(ValueKind::Date);
    date.setOutputFormat(m_dateFormat);
    time.setKind(ValueKind::Time);
    time.setOutputFormat(m_timeFormat);
}

void CatalogueReport::reportStart()
{
    // The private-label edition prints its caption in place of the logo.
    const bool privateLabel = isPrivateLabelConnection(connectionString());
    m_caption->setVisible(privateLabel);
    if (privateLabel)
        m_logo->setVisible(false);

    QString error;
    // The filter and the sort are both parsed before startReport, so a bad stored value throws and
    // the report never starts. error is empty again at the second parse, since a first error would
    // already have thrown.
    m_where = SqlCriteria::fromValue(m_sqlWhere, &error);
    if (!error.isEmpty())
        throw ReportError(error);
    m_sort = SqlSort::fromValue(m_sqlOrderBy, &error);
    if (!error.isEmpty())
        throw ReportError(error);
    startReport();
}

} // namespace reportlib
