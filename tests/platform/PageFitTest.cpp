// What a page draws against the sheet it is printed on, the pages typed in the print dialog, and the
// one question asked before a job: plain painting, no window.
#include "platform/PageFit.h"
#include "platform/PageSink.h"
#include "platform/PageSinkRecording.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One page of Letter size drawn by `draw`.
class DrawnPage final : public platform::PageSource {
public:
    explicit DrawnPage(std::function<void(QPainter&)> draw) : m_draw(std::move(draw)) {}
    int pageCount() const override { return 1; }
    QSizeF pageSize() const override { return {612, 792}; }
    void drawPage(QPainter& painter, int) override { m_draw(painter); }

private:
    std::function<void(QPainter&)> m_draw;
};

// A boxed rectangle's sides to the nearest point.
std::vector<int> sides(const QRectF& box)
{
    return {qRound(box.left()), qRound(box.top()), qRound(box.right()), qRound(box.bottom())};
}

TEST(PagesTyped, RangesTheDialogCannotReadAreNone)
{
    for (const char* unreadable : {"6-4", "0", "abc", "1-", "-3", "", " ", "2,,3", "1-2-3", "0-2", "2 3"}) {
        SCOPED_TRACE(unreadable);
        EXPECT_FALSE(platform::readPageRanges(QLatin1String(unreadable)).has_value());
    }
    struct Case {
        const char* typed;
        const char* read;
    };
    const Case cases[] = {
        {"2-3,3-4", "2-4"}, {"2,2", "2"}, {" 1 - 3 , 5 ", "1-3,5"}, {"8-9", "8-9"}, {"4-4", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<QPageRanges> read = platform::readPageRanges(QLatin1String(c.typed));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->toString().toStdString(), c.read);
    }
}

// Where a page's drawing reaches: text by its run, shapes by their box and half their pen, pictures
// by their target, all cut to the painter's clip and moved by its transform.
TEST(DrawnExtent, EverythingDrawnIsFoundWhereItLands)
{
    struct Case {
        const char* name;
        std::function<void(QPainter&)> draw;
        std::vector<int> box;
    };
    const Case cases[] = {
        {"a rectangle without a pen", [](QPainter& p) { p.fillRect(QRectF(72, 100, 200, 50), Qt::black); }, {72, 100, 272, 150}},
        {"a line of pen 4", [](QPainter& p) { p.setPen(QPen(Qt::black, 4)); p.drawLine(QPointF(0, 800), QPointF(600, 800)); },
         {-2, 798, 602, 802}},
        {"a picture", [](QPainter& p) { p.drawImage(QRectF(500, 700, 150, 40), QImage(10, 10, QImage::Format_RGB32)); },
         {500, 700, 650, 740}},
        {"a shape moved by the transform", [](QPainter& p) { p.translate(0, 792); p.fillRect(QRectF(10, 10, 20, 20), Qt::black); },
         {10, 802, 30, 822}},
        {"a shape cut by the clip", [](QPainter& p) { p.setClipRect(QRectF(0, 0, 612, 792)); p.fillRect(QRectF(-50, 700, 900, 300), Qt::black); },
         {0, 700, 612, 792}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawnPage page(c.draw);
        EXPECT_EQ(sides(platform::drawnExtent(page, 0)), c.box);
    }
    DrawnPage text([](QPainter& p) {
        QFont font(QStringLiteral("DejaVu Sans"));
        // 12 points on the page: the painter is scaled to points, so the resolution counts once.
        font.setPointSizeF(12.0 * 72 / p.device()->logicalDpiY());
        p.setFont(font);
        p.drawText(QPointF(400, 300), QStringLiteral("Line 56 of the piece"));
    });
    const QRectF run = platform::drawnExtent(text, 0);
    EXPECT_NEAR(run.left(), 400, 0.5);
    EXPECT_GT(run.right(), 500) << "the run's advance";
    EXPECT_LT(run.right(), 600);
    EXPECT_NEAR(run.top(), 289, 2) << "the ascent";
    EXPECT_NEAR(run.bottom(), 303, 2) << "the descent";
    DrawnPage nothing([](QPainter&) {});
    EXPECT_TRUE(platform::drawnExtent(nothing, 0).isEmpty());
}

// A Legal document of 70 numbered lines reaches below an A4 and a Letter sheet, but fits on Legal;
// its first page alone is judged when the second page is the one chosen.
TEST(DrawnExtent, ALegalPageOfSeventyLinesIsCutOnShorterSheets)
{
    std::unique_ptr<QTextDocument> document = pagesinktest::pagedDocument(1);
    document->setPageSize(QSizeF(612, 1008));
    QTextCursor cursor(document.get());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat small;
    small.setFontPointSize(10);
    for (int line = 1; line <= 70; ++line)
        cursor.insertText(QStringLiteral("\nLine %1").arg(line), small);
    platform::DocumentPages pages(*document);
    ASSERT_EQ(pages.pageCount(), 1);
    const QRectF drawn = platform::drawnExtent(pages, 0);
    EXPECT_GT(drawn.bottom(), 842) << "below A4";
    EXPECT_LE(drawn.bottom(), 1008);
    EXPECT_EQ(platform::pagesPastSheet(pages, {1}, {595, 842}), std::vector<int>{1});
    EXPECT_EQ(platform::pagesPastSheet(pages, {1}, {612, 792}), std::vector<int>{1});
    EXPECT_EQ(platform::pagesPastSheet(pages, {1}, {612, 1008}), std::vector<int>{});
    EXPECT_EQ(platform::pagesPastSheet(pages, {1}, {1008, 612}), std::vector<int>{1}) << "Legal turned";
    // The lines below the sheet are named, the first ten of them, and counted.
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    const platform::SheetCheck check = platform::checkSheet(pages, {1}, a4, true, QStringLiteral("Desk"), QStringLiteral("A4"));
    ASSERT_FALSE(check.linesCut.isEmpty());
    const int first = check.linesCut.front().section(QLatin1Char(' '), 1).toInt();
    EXPECT_GT(first, 55);
    EXPECT_EQ(check.linesCutCount, 70 - first + 1) << "every line from the first cut to the last";
    EXPECT_EQ(check.linesCut.back(), QStringLiteral("Line %1").arg(std::min(70, first + 9)));
}

TEST(DrawnExtent, WithinAPointOfTheEdgeIsOnTheSheet)
{
    const QSizeF letter(612, 792);
    EXPECT_TRUE(platform::fitsOnSheet(QRectF(-0.9, -0.9, 613.8, 793.8), letter));
    EXPECT_FALSE(platform::fitsOnSheet(QRectF(0, 0, 614, 100), letter));
    EXPECT_FALSE(platform::fitsOnSheet(QRectF(-2, 10, 50, 50), letter)) << "off the left edge";
    EXPECT_FALSE(platform::fitsOnSheet(QRectF(700, 10, 50, 50), letter)) << "off the sheet altogether";
    EXPECT_TRUE(platform::fitsOnSheet(QRectF(), letter)) << "a page that draws nothing";
}

TEST(SheetQuestion, SaysWhatWouldNotComeOutAsAsked)
{
    struct Case {
        const char* name;
        platform::SheetCheck check;
        const char* said;
    };
    const Case cases[] = {
        {"everything fits", {QStringLiteral("Desk"), QStringLiteral("Letter"), false, true, {}, {}, 0}, ""},
        {"one page cut", {QStringLiteral("Desk"), QStringLiteral("A4"), false, true, {2}, {}, 0},
         "Page 2 does not fit on A4 paper: what it prints past the edge of the sheet would be cut off.  Do you want to "
         "print anyway?"},
        {"pages cut, turned", {QStringLiteral("Desk"), QStringLiteral("A5"), true, true, {1, 2, 3, 5}, {}, 0},
         "Pages 1-3, 5 do not fit on landscape A5 paper: what they print past the edge of the sheet would be cut off.  Do "
         "you want to print anyway?"},
        {"lines named", {QStringLiteral("Desk"), QStringLiteral("A4"), false, true, {1}, {QStringLiteral("Line 61"), QStringLiteral("Line 62")}, 2},
         "Page 1 does not fit on A4 paper: \"Line 61\", \"Line 62\" would be cut off at the edge of the sheet.  Do you want "
         "to print anyway?"},
        {"more lines than are named",
         {QStringLiteral("Desk"), QStringLiteral("Letter"), true, true, {2, 3}, QStringList(10, QStringLiteral("Guest")), 14},
         "Pages 2-3 do not fit on landscape Letter paper: \"Guest\", \"Guest\", \"Guest\", \"Guest\", \"Guest\", \"Guest\", "
         "\"Guest\", \"Guest\", \"Guest\", \"Guest\" and 4 more would be cut off at the edge of the sheet.  Do you want to "
         "print anyway?"},
        {"the printer lacks the paper", {QStringLiteral("Desk"), QStringLiteral("Legal"), false, false, {1}, {}, 0},
         "The printer \"Desk\" does not offer Legal paper, so the page may be cut off or out of place.  Do you want to "
         "print anyway?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::sheetQuestion(c.check).toStdString(), c.said);
    }
}

// Lines and counts are joined in one pass: a line holding "%1" is quoted as typed, however many
// lines are cut, and the count stays a number. The same list names envelopes and cards.
TEST(SheetQuestion, QuotesEveryLineAsTyped)
{
    QStringList cut{QStringLiteral("Save 20%1 today")};
    for (int line = 2; line <= 10; ++line)
        cut << QStringLiteral("Line %1").arg(line);
    const platform::SheetCheck check{QStringLiteral("Desk"), QStringLiteral("Letter"), false, true, {1}, cut, 14};
    const QString said = platform::sheetQuestion(check);
    EXPECT_TRUE(said.startsWith(QStringLiteral("Page 1 does not fit on Letter paper: \"Save 20%1 today\", \"Line 2\", ")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("\"Line 10\" and 4 more would be cut off"))) << said.toStdString();
    struct Case {
        QStringList names;
        qsizetype count;
        const char* said;
    };
    const Case cases[] = {
        {{QStringLiteral("%1 and %2"), QStringLiteral("50%")}, -1, "\"%1 and %2\", \"50%\""},
        {QStringList(12, QStringLiteral("%2")), -1,
         "\"%2\", \"%2\", \"%2\", \"%2\", \"%2\", \"%2\", \"%2\", \"%2\", \"%2\", \"%2\" and 2 more"},
        {{QStringLiteral("Ann")}, 3, "\"Ann\" and 2 more"},
        {{}, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::firstTenAndMore(c.names, c.count).toStdString(), c.said);
}

} // namespace
