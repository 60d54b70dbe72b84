#include "reportlib/Formats.h"
#include "reportlib/PagePainter.h"
#include "reportlib/PdfText.h"
#include "reportlib/ReportBase.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>

using namespace reportlib;

namespace {

LengthRect inches(double left, double top, double width, double height)
{
    return {Length::inches(left), Length::inches(top), Length::inches(width), Length::inches(height)};
}

} // namespace

// The one paint routine draws into PDF where the page model says: one inch is 72 points.
TEST(ReportPainting, textLandsWhereThePageModelPlacesIt)
{
    ReportBase report;
    report.setNoDataControl();
    PageSettings& page = report.page();
    page.leftMargin = page.topMargin = Length::inches(0.5);
    Section& detail = report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(1));
    detail.addLabel(QStringLiteral("lblLeft"), inches(0.5, 0.5, 2, 0.3), QStringLiteral("Marker"));
    Label& right = detail.addLabel(QStringLiteral("lblRight"), inches(3.5, 0.5, 2, 0.3), QStringLiteral("Righty"));
    right.setAlignment(HAlign::Right);
    Label& up = detail.addLabel(QStringLiteral("lblUp"), inches(6, 0, 0.4, 1.5), QStringLiteral("Upward"));
    up.setAngle(900);
    ASSERT_EQ(report.Run(), QString());

    QTemporaryDir dir;
    const QString pdf = dir.filePath("paint.pdf");
    ASSERT_EQ(report.writePdf(pdf), QString());
    const auto words = pdftext::words(pdf);

    const pdftext::Word* marker = pdftext::find(words, "Marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(marker->left, 72, 1.5) << "half-inch margin plus half an inch";
    EXPECT_NEAR(marker->top, 72, 3);

    const pdftext::Word* righty = pdftext::find(words, "Righty");
    ASSERT_NE(righty, nullptr);
    EXPECT_NEAR(righty->right, (0.5 + 3.5 + 2) * 72, 1.5) << "right-aligned text ends at the control's right edge";

    const pdftext::Word* upward = pdftext::find(words, "Upward");
    ASSERT_NE(upward, nullptr);
    EXPECT_GT(upward->bottom - upward->top, upward->right - upward->left) << "turned text runs up the page";
    EXPECT_GE(upward->left, 6.5 * 72 - 1);
    EXPECT_LE(upward->right, 6.9 * 72 + 1);

    // Letter paper: 612 by 792 points.
    EXPECT_EQ(report.pageSizePoints(0), QSizeF(612, 792));
}

TEST(ReportPainting, onScreenTheSameRoutineScalesByZoom)
{
    ReportBase report;
    report.setNoDataControl();
    report.page().leftMargin = report.page().topMargin = Length();
    Section& detail = report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(1));
    detail.addLine(QStringLiteral("linRule"), Length::inches(1), Length::inches(0.5), Length::inches(2), Length::inches(0.5));
    ASSERT_EQ(report.Run(), QString());

    // 72 pixels per inch at zoom 1: the rule from one inch to two inches covers pixels 72 to 144.
    QImage image(300, 100, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(72 / 0.0254));
    image.setDotsPerMeterY(qRound(72 / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painting::scaleToPoints(painter);
    report.paintPage(&painter, 0);
    painter.end();
    EXPECT_NE(image.pixelColor(100, 36), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(60, 36), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(160, 36), QColor(Qt::white));
}

TEST(ReportFormats, namedFormatsPrintAsTheReportsExpect)
{
    struct Case {
        const char* what;
        QVariant value;
        ValueKind kind;
        QString format;
        QString text;
    };
    const Case cases[] = {
        {"currency from ten-thousandths", qint64(12345000), ValueKind::Money, "Currency", "$1,234.50"},
        {"negative currency", qint64(-1000000), ValueKind::Money, "Currency", "($100.00)"},
        {"percent", 0.08, ValueKind::Number, "Percent", "8.00%"},
        {"count without grouping", 12345, ValueKind::Number, "", "12345"},
        {"count pattern", 12345, ValueKind::Number, "#,##0", "12,345"},
        {"general date", "2027-06-12", ValueKind::Date, "General Date", "6/12/2027"},
        {"general date with time", "2027-06-12T14:30:00", ValueKind::DateTime, "General Date", "6/12/2027 2:30:00 PM"},
        {"time as stored", "14:30:00", ValueKind::Time, "", "2:30:00 PM"},
        {"medium time", "14:30:00", ValueKind::Time, "Medium Time", "02:30 PM"},
        {"caller's date format", "2027-06-02", ValueKind::Date, "mm/dd/yyyy", "06/02/2027"},
        {"caller's time format", "09:05:00", ValueKind::Time, "h:nn AMPM", "9:05 AM"},
        {"yes", -1, ValueKind::YesNo, "Yes/No", "Yes"},
        {"no", 0, ValueKind::YesNo, "Yes/No", "No"},
        {"null prints nothing", QVariant(), ValueKind::Date, "General Date", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(formats::format(c.value, c.kind, c.format, QLocale(QLocale::English, QLocale::UnitedStates)), c.text);
    }
}
