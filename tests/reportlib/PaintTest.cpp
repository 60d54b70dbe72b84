#include "platform/TextMeasure.h"
#include "reportlib/Formats.h"
#include "reportlib/LayoutEngine.h"
#include "reportlib/PagePainter.h"
#include "reportlib/PdfText.h"
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"
#include "reportlib/TextFit.h"
#include "platform/PageFit.h"
#include "reports/ReportLoader.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <set>

using namespace reportlib;
using platform::textHeight;
using platform::textWidth;

namespace {

LengthRect inches(double left, double top, double width, double height)
{
    return {Length::inches(left), Length::inches(top), Length::inches(width), Length::inches(height)};
}

// A report without data: one detail band `height` inches high, inside margins of `margin` inches.
struct OneBand {
    ReportBase report;
    Section& detail;

    OneBand(double margin, double height) : detail(setUp(report, margin, height)) {}

private:
    static Section& setUp(ReportBase& report, double margin, double height)
    {
        report.setNoDataControl();
        report.page().leftMargin = report.page().topMargin = Length::inches(margin);
        return report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(height));
    }
};

// The words of the report, once run, as printed to PDF; none when it could not be written.
std::vector<pdftext::Word> printedWords(const ReportBase& report)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("paint.pdf");
    const QString error = report.writePdf(pdf);
    EXPECT_EQ(error, QString());
    return error.isEmpty() ? pdftext::words(pdf) : std::vector<pdftext::Word>();
}

// The first page painted on screen at zoom 1, 72 pixels per inch, on white.
QImage paintedOnScreen(const ReportBase& report)
{
    QImage image(300, 100, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(72 / 0.0254));
    image.setDotsPerMeterY(qRound(72 / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painting::scaleToPoints(painter);
    report.paintPage(&painter, 0);
    painter.end();
    return image;
}

} // namespace

// The one paint routine draws into PDF where the page model says: one inch is 72 points.
TEST(ReportPainting, textLandsWhereThePageModelPlacesIt)
{
    OneBand band(0.5, 1);
    ReportBase& report = band.report;
    Section& detail = band.detail;
    detail.addLabel(QStringLiteral("lblLeft"), inches(0.5, 0.5, 2, 0.3), QStringLiteral("Marker"));
    Label& right = detail.addLabel(QStringLiteral("lblRight"), inches(3.5, 0.5, 2, 0.3), QStringLiteral("Righty"));
    right.setAlignment(HAlign::Right);
    Label& up = detail.addLabel(QStringLiteral("lblUp"), inches(6, 0, 0.4, 1.5), QStringLiteral("Upward"));
    up.setAngle(900);
    ASSERT_EQ(report.Run(), QString());
    const auto words = printedWords(report);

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

// A text too wide for a box that does not grow stays inside the box and prints whole: a little too
// wide, condensed; twice too wide, in a smaller size, on one line or wrapped within a box of two
// lines.
// Only a text too wide even at the smallest size ends after the last letter that fits, with an
// ellipsis. A box that grows wraps all of it. The label beside the box reads whole.
TEST(ReportPainting, textTooWideForItsBoxStaysInsideIt)
{
    const QString text = QStringLiteral("Champagne toast with the wedding party at the long table");
    const QFont font(QStringLiteral("Arial"), 10);
    const double fullWidth = textWidth(text, font).toInches();
    const double lineHeight = textHeight(QStringLiteral("T"), font, Length::inches(10)).toInches();
    enum class Shows { Whole, WholeSmaller, WholeWithinTheBox, FirstLetters, WholeOnSeveralLines };
    const struct Case {
        const char* what;
        double widthShare; // of the text's width on one line
        double lines;      // the box's height in lines
        bool grows;
        Shows shows;
    } cases[] = {
        {"a tenth too wide", 0.9, 1, false, Shows::Whole},
        {"twice too wide", 0.5, 1, false, Shows::WholeSmaller},
        {"twice too wide in a box of two lines", 0.4, 2.5, false, Shows::WholeWithinTheBox},
        {"ten times too wide", 0.1, 1, false, Shows::FirstLetters},
        {"twice too wide in a box that grows", 0.4, 1, true, Shows::WholeOnSeveralLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneBand band(0, 0.3);
        Section& detail = band.detail;
        const LengthRect box = inches(1, 0, fullWidth * c.widthShare, lineHeight * c.lines);
        Label& label = detail.addLabel(QStringLiteral("lblText"), box, text);
        label.setFont(font);
        label.setCanGrow(c.grows);
        detail.addLabel(QStringLiteral("lblNext"), inches(1 + fullWidth * c.widthShare, 0, 2, lineHeight), QStringLiteral("Neighbour"))
            .setFont(font);
        ASSERT_EQ(band.report.Run(), QString());
        const auto words = printedWords(band.report);
        const pdftext::Word* neighbour = pdftext::find(words, "Neighbour");
        ASSERT_NE(neighbour, nullptr);
        EXPECT_NEAR(neighbour->left, box.right().toPoints(), 1.5);

        // The box's words, line by line.
        std::vector<pdftext::Word> inBox;
        for (const pdftext::Word& word : words)
            if (word.text != "Neighbour")
                inBox.push_back(word);
        std::sort(inBox.begin(), inBox.end(), [](const auto& a, const auto& b) {
            return std::make_pair(std::round(a.top), a.left) < std::make_pair(std::round(b.top), b.left);
        });
        QStringList printed;
        std::set<long> lineTops;
        for (const pdftext::Word& word : inBox) {
            printed << word.text;
            lineTops.insert(std::lround(word.top));
            EXPECT_LE(word.right, box.right().toPoints() + 0.5) << qPrintable(word.text);
        }
        const QString shown = printed.join(QLatin1Char(' '));
        switch (c.shows) {
        case Shows::Whole:
            EXPECT_EQ(shown, text);
            break;
        case Shows::WholeSmaller:
            EXPECT_EQ(shown, text);
            EXPECT_EQ(lineTops.size(), 1u);
            EXPECT_LT(inBox.front().bottom - inBox.front().top, neighbour->bottom - neighbour->top - 1) << "printed smaller";
            break;
        case Shows::WholeWithinTheBox:
            EXPECT_EQ(shown, text);
            EXPECT_GE(lineTops.size(), 2u);
            EXPECT_LE(inBox.back().bottom, box.bottom().toPoints() + 0.5);
            break;
        case Shows::FirstLetters:
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << qPrintable(shown);
            EXPECT_GT(shown.size(), 1);
            EXPECT_LT(shown.size(), text.size());
            EXPECT_TRUE(text.startsWith(shown.chopped(1))) << qPrintable(shown);
            break;
        case Shows::WholeOnSeveralLines:
            EXPECT_GE(lineTops.size(), 3u);
            EXPECT_EQ(shown, text);
            break;
        }
    }
}

TEST(ReportPainting, onScreenTheSameRoutineScalesByZoom)
{
    OneBand band(0, 1);
    band.detail.addLine(QStringLiteral("linRule"), Length::inches(1), Length::inches(0.5), Length::inches(2), Length::inches(0.5));
    ASSERT_EQ(band.report.Run(), QString());

    // 72 pixels per inch at zoom 1: the rule from one inch to two inches covers pixels 72 to 144.
    const QImage image = paintedOnScreen(band.report);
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

// Turned text reading upwards: its alignment applies along the turn. Left starts it at the foot of
// the box, centre in the middle; vertical alignment moves it across, bottom to the box's right.
TEST(ReportPainting, turnedTextFollowsItsAlignment)
{
    const QRectF box(36 + 72, 36 + 36, 72, 144); // one inch in and half an inch down, inside half-inch margins
    enum class Edge { Left, Right, Top, Bottom, CentreX, CentreY };
    const struct Case {
        const char* what;
        HAlign align;
        VAlign valign;
        Edge across;
        Edge along;
    } cases[] = {
        {"left and top", HAlign::Left, VAlign::Top, Edge::Left, Edge::Bottom},
        {"centred in the middle", HAlign::Center, VAlign::Middle, Edge::CentreX, Edge::CentreY},
        {"right and bottom", HAlign::Right, VAlign::Bottom, Edge::Right, Edge::Top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneBand band(0.5, 3);
        Label& up = band.detail.addLabel(QStringLiteral("lblUp"), inches(1, 0.5, 1, 2), QStringLiteral("Upward"));
        up.setAngle(900);
        up.setAlignment(c.align);
        up.setVerticalAlignment(c.valign);
        ASSERT_EQ(band.report.Run(), QString());
        const auto words = printedWords(band.report);
        const pdftext::Word* word = pdftext::find(words, "Upward");
        ASSERT_NE(word, nullptr);
        auto check = [&](Edge edge) {
            switch (edge) {
            case Edge::Left: EXPECT_NEAR(word->left, box.left(), 4); break;
            case Edge::Right: EXPECT_NEAR(word->right, box.right(), 4); break;
            case Edge::Top: EXPECT_NEAR(word->top, box.top(), 2); break;
            case Edge::Bottom: EXPECT_NEAR(word->bottom, box.bottom(), 2); break;
            case Edge::CentreX: EXPECT_NEAR((word->left + word->right) / 2, box.center().x(), 2); break;
            case Edge::CentreY: EXPECT_NEAR((word->top + word->bottom) / 2, box.center().y(), 2); break;
            }
        };
        check(c.across);
        check(c.along);
    }
}

// A band's background fills its box and its borders rule its top and bottom edges.
TEST(ReportPainting, backgroundAndBordersFillAndRuleTheBox)
{
    OneBand band(0, 1);
    Label& total = band.detail.addLabel(QStringLiteral("lblBand"), inches(1, 0.5, 2, 0.5), QStringLiteral("Total"));
    total.setBackground(QColor(255, 240, 160));
    total.setBorders(true, true);
    total.setAlignment(HAlign::Right);
    ASSERT_EQ(band.report.Run(), QString());

    // 72 pixels per inch: the band covers pixels 72 to 216 across and 36 to 72 down.
    const QImage image = paintedOnScreen(band.report);
    EXPECT_EQ(image.pixelColor(90, 54), QColor(255, 240, 160)) << "inside, away from the text";
    EXPECT_EQ(image.pixelColor(60, 54), QColor(Qt::white)) << "outside";
    EXPECT_LT(qGray(image.pixel(140, 36)), 200) << "the top border";
    EXPECT_LT(qGray(image.pixel(140, 71)), 200) << "the bottom border";
    EXPECT_EQ(image.pixelColor(140, 30), QColor(Qt::white));
}

// Rich text given as HTML prints its paragraphs inside its box, in the letters typed.
TEST(ReportPainting, richTextPrintsItsHtmlInsideItsBox)
{
    OneBand band(0.5, 2);
    band.detail.addRichText(QStringLiteral("rtfDocument"), inches(1, 0.5, 3, 1))
        .setHtml(QStringLiteral("<p><b>Welcome</b> to our wedding</p><p align=\"right\">Table <i>seven</i></p>"));
    ASSERT_EQ(band.report.Run(), QString());
    const auto words = printedWords(band.report);
    const pdftext::Word* welcome = pdftext::find(words, "Welcome");
    const pdftext::Word* seven = pdftext::find(words, "seven");
    ASSERT_NE(welcome, nullptr);
    ASSERT_NE(seven, nullptr);
    EXPECT_NEAR(welcome->left, 1.5 * 72, 1.5);
    EXPECT_NEAR(welcome->top, 72, 3);
    EXPECT_NEAR(seven->right, 4.5 * 72, 2) << "the second paragraph is right-aligned in the box";
    EXPECT_GT(seven->top, welcome->bottom);
    EXPECT_LT(seven->bottom, 2 * 72);
    // The check before a job reads the lines of the layout the painter draws: each paragraph where
    // the page prints it, the layout kept for the painting.
    const QList<contract::PrintedItem> checked = contract::pageItemsOf(&band.report, 0);
    const auto lineOf = [&checked](const QString& text) {
        const auto found = std::find_if(checked.begin(), checked.end(), [&](const contract::PrintedItem& item) { return item.text == text; });
        return found == checked.end() ? nullptr : &*found;
    };
    const contract::PrintedItem* first = lineOf(QStringLiteral("Welcome to our wedding"));
    const contract::PrintedItem* second = lineOf(QStringLiteral("Table seven"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_LE(first->top, welcome->top + 0.5);
    EXPECT_GE(first->top + first->height, welcome->bottom - 0.5);
    EXPECT_LE(second->top, seven->top + 0.5);
    EXPECT_GE(second->top + second->height, seven->bottom - 0.5);
    const auto rich = band.report.pageModel().pages.front().itemsOf(QStringLiteral("rtfDocument"));
    ASSERT_EQ(rich.size(), 1u);
    EXPECT_NE(painting::fitsOf(band.report.pageModel()).keptRichText(*rich.front()), nullptr);
}

// A text keeps the pen a rule or check box left only where it is of the text's colour: after any
// of them, a text prints in its own colour.
TEST(ReportPainting, textPrintsInItsOwnColourAfterRulesAndBoxes)
{
    const QColor red(220, 0, 0), blue(0, 0, 220);
    struct Case { const char* what; QColor before; QColor text; bool checkBox; };
    const Case cases[] = {
        {"a red check box, then blue text", red, blue, true},
        {"a thick red rule, then blue text", red, blue, false},
        {"a blue check box, then blue text", blue, blue, true},
        {"a thick blue rule, then red text", blue, red, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneBand band(0, 1);
        if (c.checkBox) {
            band.detail.addCheckBox(QStringLiteral("chkBefore"), inches(0.1, 0.1, 0.5, 0.3), QString()).setColor(c.before);
        } else {
            Line& rule = band.detail.addLine(QStringLiteral("linBefore"), Length::inches(0.1), Length::inches(0.2), Length::inches(0.6),
                                             Length::inches(0.2));
            rule.setColor(c.before);
            rule.setLineWidth(Length::points(4));
        }
        Label& text = band.detail.addLabel(QStringLiteral("lblAfter"), inches(1, 0.1, 3, 0.6), QStringLiteral("MMMM"));
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(28);
        font.setBold(true);
        text.setFont(font);
        text.setColor(c.text);
        ASSERT_EQ(band.report.Run(), QString());

        // The text's box covers pixels 72 to 288 across and 7 to 50 down: its letters are of its
        // colour, and nothing there is of the colour before it where the two differ.
        const QImage image = paintedOnScreen(band.report);
        int ownColour = 0, otherColour = 0;
        for (int y = 7; y < 50; ++y) {
            for (int x = 72; x < 288; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                ownColour += pixel == c.text ? 1 : 0;
                otherColour += c.before != c.text && pixel == c.before ? 1 : 0;
            }
        }
        EXPECT_GT(ownColour, 100);
        EXPECT_EQ(otherColour, 0);
    }
}

// A landscape page printed on portrait Letter, and a portrait page on A5: the question names a line
// only where a word of it passes the sheet's edge, not where its box does. The title, centred in a
// box as wide as the page, prints whole and is not named; the guests' replies, placed at the right,
// are, and so is every line the written page shows with a word past the edge.
TEST(ReportPainting, theQuestionNamesOnlyLinesWithAWordPastTheSheet)
{
    const struct {
        const char* name;
        double width, height; // the page, inches
        QPageSize::PageSizeId sheet;
        double replyAt;       // inches from the left
    } cases[] = {
        {"landscape Letter on portrait Letter", 11, 8.5, QPageSize::Letter, 8.2},
        {"portrait Letter on A5", 8.5, 11, QPageSize::A5, 5.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportBase report;
        report.page().paperWidth = Length::inches(c.width);
        report.page().paperHeight = Length::inches(c.height);
        report.page().leftMargin = report.page().topMargin = report.page().rightMargin = report.page().bottomMargin = Length();
        report.page().printWidth = Length::inches(c.width);
        Section& header = report.addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), Length::inches(0.6));
        Label& title = header.addLabel(QStringLiteral("lblTitle"), inches(0, 0.1, c.width, 0.3), QStringLiteral("Probe Wedding"));
        title.setAlignment(HAlign::Center);
        Section& detail = report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.25));
        detail.addField(QStringLiteral("txtGuest"), inches(0.3, 0, 3, 0.25), QStringLiteral("Guest"));
        detail.addField(QStringLiteral("txtReply"), inches(c.replyAt, 0, c.width - c.replyAt, 0.25), QStringLiteral("Reply"));
        std::vector<QVariantList> rows;
        for (int row = 1; row <= 12; ++row)
            rows.push_back({QStringLiteral("Guest %1").arg(row), row == 5 ? QStringLiteral("Save 20%1 today") : QStringLiteral("Attending")});
        RowSet set;
        set.columns = {QStringLiteral("Guest"), QStringLiteral("Reply")};
        set.rows = rows;
        report.setRows(std::move(set));
        ASSERT_EQ(report.Run(), QString());

        reports::ReportPages pages(report);
        const QPageLayout sheet(QPageSize(c.sheet), QPageLayout::Portrait, QMarginsF());
        const platform::SheetCheck check = platform::checkSheet(pages, {1}, sheet, true, QStringLiteral("Desk"), QStringLiteral("Letter"));
        QStringList past;
        const double edge = sheet.fullRectPoints().width() + platform::EdgeAllowance;
        for (const pdftext::Word& word : printedWords(report))
            if (word.page == 0 && word.right > edge && !past.contains(word.text))
                past << word.text;
        EXPECT_FALSE(past.isEmpty());
        // Each reply once, whatever the rows that print it.
        const QStringList cut = check.linesCut.texts();
        EXPECT_EQ(cut, (QStringList{QStringLiteral("Attending"), QStringLiteral("Save 20%1 today")}));
        for (const QString& line : cut) {
            const QStringList words = line.split(QLatin1Char(' '));
            EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const QString& w) { return past.contains(w); })) << line.toStdString();
        }
        EXPECT_TRUE(platform::sheetQuestion(check).contains(QStringLiteral(": \"Attending\", \"Save 20%1 today\" would be cut off")))
            << platform::sheetQuestion(check).toStdString();
    }
}
