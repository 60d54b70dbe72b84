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
#include <tuple>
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
    // The lines below the sheet are found, each once, in page order.
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    const platform::SheetCheck check = platform::checkSheet(pages, {1}, a4, true, QStringLiteral("Desk"), QStringLiteral("A4"));
    const QStringList cut = check.linesCut.texts();
    ASSERT_FALSE(cut.isEmpty());
    const int first = cut.front().section(QLatin1Char(' '), 1).toInt();
    EXPECT_GT(first, 55);
    EXPECT_EQ(cut.size(), 70 - first + 1) << "every line from the first cut to the last";
    EXPECT_EQ(cut.back(), QStringLiteral("Line 70"));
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

// A check of `pages` on `paper` whose cut lines are `lines`, each on its page, at the top given,
// the page's own number standing in it from `numberAt` where it holds one.
struct CutLine {
    const char* text;
    int page;
    double top = 0;
    qsizetype numberAt = -1;

    platform::PrintedLine printed() const
    {
        const QString line = QString::fromUtf8(text);
        qsizetype digits = 0;
        while (numberAt >= 0 && numberAt + digits < line.size() && line[numberAt + digits].isDigit())
            ++digits;
        return {line, top, numberAt, digits, {}};
    }
};
platform::SheetCheck checked(const char* paper, bool landscape, std::vector<int> pages, const std::vector<CutLine>& lines,
                             bool offered = true)
{
    platform::SheetCheck check;
    check.printer = QStringLiteral("Desk");
    check.paper = QString::fromUtf8(paper);
    check.landscape = landscape;
    check.paperOffered = offered;
    check.pagesCut = std::move(pages);
    for (const CutLine& line : lines)
        check.linesCut.note(line.printed(), line.page);
    return check;
}

TEST(SheetQuestion, SaysWhatWouldNotComeOutAsAsked)
{
    std::vector<CutLine> guests;
    for (int page = 2; page <= 3; ++page)
        for (int guest = 1; guest <= 7; ++guest)
            guests.push_back({guest % 2 ? "Guest" : "Attending", page});
    const struct {
        const char* name;
        platform::SheetCheck check;
        const char* said;
    } cases[] = {
        {"everything fits", checked("Letter", false, {}, {}), ""},
        {"one page cut", checked("A4", false, {2}, {}),
         "Page 2 does not fit on A4 paper: what it prints past the edge of the sheet would be cut off.  Do you want to "
         "print anyway?"},
        {"pages cut, turned", checked("A5", true, {1, 2, 3, 5}, {}),
         "Pages 1-3, 5 do not fit on landscape A5 paper: what they print past the edge of the sheet would be cut off.  Do "
         "you want to print anyway?"},
        {"lines named", checked("A4", false, {1}, {{"Line 61", 1}, {"Line 62", 1}}),
         "Page 1 does not fit on A4 paper: \"Line 61\", \"Line 62\" would be cut off at the edge of the sheet.  Do you want "
         "to print anyway?"},
        {"the same lines on two pages, named once with their pages", checked("Letter", true, {2, 3}, guests),
         "Pages 2-3 do not fit on landscape Letter paper: \"Guest\" on pages 2-3, \"Attending\" on pages 2-3 would be cut "
         "off at the edge of the sheet.  Do you want to print anyway?"},
        {"the printer lacks the paper", checked("Legal", false, {1}, {}, false),
         "The printer \"Desk\" does not offer Legal paper, so the page may be cut off or out of place.  Do you want to "
         "print anyway?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::sheetQuestion(c.check).toStdString(), c.said);
    }
}

// A footer cut on every page of fourteen: its date line once, its page number ("1", "of", "14"
// drawn as three texts, read as one line) once from the first page's to the last's, a line of one
// page with its page; the count of the rest counts texts, not the times they are cut.
TEST(SheetQuestion, EachLineIsNamedOnceWithWhereItIsCut)
{
    std::vector<CutLine> lines{{"Wedding Guests by Table", 1}};
    const std::vector<QByteArray> numbers = [] {
        std::vector<QByteArray> made;
        for (int page = 1; page <= 14; ++page)
            made.push_back(QStringLiteral("%1 of 14").arg(page).toUtf8());
        return made;
    }();
    for (int page = 1; page <= 14; ++page) {
        lines.push_back({"Date Printed: 12/16/2026", page, 760});
        lines.push_back({numbers[size_t(page) - 1].constData(), page, 760, 0});
    }
    EXPECT_EQ(platform::sheetQuestion(checked("Letter", false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, lines))
                  .toStdString(),
              "Pages 1-14 do not fit on Letter paper: \"Wedding Guests by Table\" on page 1, \"Date Printed: 12/16/2026\" "
              "on pages 1-14, \"1 of 14\" to \"14 of 14\" on pages 1-14 would be cut off at the edge of the sheet.  Do you "
              "want to print anyway?");

    const struct {
        const char* name;
        std::vector<CutLine> lines;
        const char* said;
    } cases[] = {
        {"numbers at other heights are other lines", {{"Page 2", 2, 100, 5}, {"Page 3", 3, 300, 5}},
         "\"Page 2\" on page 2, \"Page 3\" on page 3"},
        {"a number that is not its page's", {{"Page 2", 2, 100, 5}, {"Page 5", 3, 100, 5}},
         "\"Page 2\" on page 2, \"Page 5\" on page 3"},
        {"a street that counts with the pages is no page number",
         {{"1 Elm Street", 1, 700}, {"2 Elm Street", 2, 700}, {"3 Elm Street", 3, 700}},
         "\"1 Elm Street\" on page 1, \"2 Elm Street\" on page 2, \"3 Elm Street\" on page 3"},
        {"a date's number equal to the page's",
         {{"Printed 12/16/2026 - Page 11 of 20", 11, 760, 26}, {"Printed 12/16/2026 - Page 12 of 20", 12, 760, 26},
          {"Printed 12/16/2026 - Page 13 of 20", 13, 760, 26}, {"Printed 12/16/2026 - Page 16 of 20", 16, 760, 26}},
         "\"Printed 12/16/2026 - Page 11 of 20\" to \"Printed 12/16/2026 - Page 16 of 20\" on pages 11-13, 16"},
        {"twelve texts over and over",
         [] {
             std::vector<CutLine> many;
             static const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
             for (int page = 1; page <= 3; ++page)
                 for (const char* name : names)
                     many.push_back({name, page});
             return many;
         }(),
         "\"A\" on pages 1-3, \"B\" on pages 1-3, \"C\" on pages 1-3, \"D\" on pages 1-3, \"E\" on pages 1-3, \"F\" on "
         "pages 1-3, \"G\" on pages 1-3, \"H\" on pages 1-3, \"I\" on pages 1-3, \"J\" on pages 1-3 and 2 more"},
        {"pages apart", {{"Save 20%1 today", 1}, {"Save 20%1 today", 3}, {"Save 20%1 today", 4}},
         "\"Save 20%1 today\" on pages 1, 3-4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::LostTexts lost;
        for (const CutLine& line : c.lines)
            lost.note(line.printed(), line.page);
        EXPECT_EQ(lost.joined(platform::onPages).toStdString(), c.said);
    }
}

// Lines and counts are joined in one pass: a line holding "%1" is quoted as typed, however many
// lines are cut, and the count stays a number. The same list names envelopes, cards and copies,
// each text once.
TEST(SheetQuestion, QuotesEveryLineAsTyped)
{
    std::vector<CutLine> cut{{"Save 20%1 today", 1}};
    std::vector<QByteArray> texts;
    for (int line = 2; line <= 14; ++line)
        texts.push_back(QStringLiteral("Line %1").arg(line).toUtf8());
    for (const QByteArray& text : texts)
        cut.push_back({text.constData(), 1});
    const QString said = platform::sheetQuestion(checked("Letter", false, {1}, cut));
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
        {QStringList(12, QStringLiteral("%2")), -1, "\"%2\""},
        {{QStringLiteral("Ann"), QStringLiteral("Bo"), QStringLiteral("Ann")}, -1, "\"Ann\", \"Bo\""},
        {{QStringLiteral("Ann")}, 3, "\"Ann\" and 2 more"},
        {{}, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::firstTenAndMore(c.names, c.count).toStdString(), c.said);
}

// Texts a page prints, each where its letters land, read as lines: those on one baseline a word's
// gap apart are one line, in reading order, a touching one without a space; texts apart, turned or
// tall are lines of their own; a line is named when any of its texts is cut, once, top to bottom.
TEST(LinesAsRead, TextsOnABaselineCloseTogetherReadAsOneLine)
{
    const auto at = [](double left, double top, double width, double height = 10) { return QRectF(left, top, width, height); };
    const struct {
        const char* name;
        std::vector<platform::PlacedText> texts;
        std::vector<std::pair<QString, double>> lines;
    } cases[] = {
        {"a footer: the date far left of the page number",
         {{QStringLiteral("14"), at(560, 780, 10), true},
          {QStringLiteral("of"), at(545, 780.4, 9), true},
          {QStringLiteral("1"), at(536, 780, 5), true},
          {QStringLiteral("Date Printed: 12/16/2026"), at(40, 780, 110), true}},
         {{QStringLiteral("Date Printed: 12/16/2026"), 780}, {QStringLiteral("1 of 14"), 780}}},
        {"a label's fields, the last one alone cut",
         {{QStringLiteral("Springfield,"), at(700, 60, 50), false},
          {QStringLiteral("IL"), at(753, 60, 10), false},
          {QStringLiteral("62704"), at(766, 60, 30), true},
          {QStringLiteral("Ann Lee"), at(700, 40, 40), false}},
         {{QStringLiteral("Springfield, IL 62704"), 60}}},
        {"touching texts and lines below one another",
         {{QStringLiteral("Line 2"), at(0, 812, 30), true},
          {QStringLiteral("$"), at(0, 800, 5), true},
          {QStringLiteral("120"), at(5, 800, 15), true},
          {QStringLiteral("   "), at(50, 800, 15), true},
          {QStringLiteral("gone"), QRectF(), true}},
         {{QStringLiteral("$120"), 800}, {QStringLiteral("Line 2"), 812}}},
        {"nothing cut", {{QStringLiteral("Ann Lee"), at(700, 40, 40), false}}, {}},
        // Turned headings are tall and stand closer than their height: each is a line of its own,
        // and one that is whole is not named.
        {"turned headings side by side",
         {{QStringLiteral("Party 11"), at(590, 20, 11, 60), false, platform::Reading::Up},
          {QStringLiteral("Party 12"), at(604, 20, 11, 60), true, platform::Reading::Up},
          {QStringLiteral("Party 13"), at(618, 20, 11, 60), true, platform::Reading::Up}},
         {{QStringLiteral("Party 12"), 20}, {QStringLiteral("Party 13"), 20}}},
        {"the same line of neighbouring labels, a column apart",
         {{QStringLiteral("62701-4455"), at(40, 790, 55, 12), true},
          {QStringLiteral("62701-4455"), at(238, 790, 55, 12), true},
          {QStringLiteral("62701-4455"), at(436, 790, 55, 12), true}},
         {{QStringLiteral("62701-4455"), 790}, {QStringLiteral("62701-4455"), 790}, {QStringLiteral("62701-4455"), 790}}},
        {"across and turned on one height are not one line",
         {{QStringLiteral("Name"), at(500, 60, 30), true}, {QStringLiteral("Party 1"), at(532, 20, 11, 50), true, platform::Reading::Up}},
         {{QStringLiteral("Party 1"), 20}, {QStringLiteral("Name"), 60}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<QString, double>> read;
        for (const platform::PrintedLine& line : platform::cutLinesAsRead(c.texts))
            read.emplace_back(line.text, line.top);
        EXPECT_EQ(read, c.lines);
    }
}

// A text's runs as the painter draws them make its printed lines: a wrapped field whose second line
// leaves the sheet loses that line alone; a line drawn from shaped glyphs reads as its text; the
// page's number keeps its place through the line it is read on with.
TEST(LinesAsRead, EachPrintedLineOfATextIsATextOfItsOwn)
{
    const auto at = [](double left, double top, double width) { return QRectF(left, top, width, 12); };
    std::vector<platform::PlacedText> texts;
    for (const double left : {40.0, 238.0, 436.0})
        for (platform::PlacedText& line : platform::linesOfText(
                 QStringLiteral("Springfield, IL 62701-4455"), false,
                 {{QStringLiteral("62701-4455"), at(left, 790, 55), true}, {QStringLiteral("Springfield, IL "), at(left, 778, 75), false}}))
            texts.push_back(std::move(line));
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0].text, QStringLiteral("Springfield, IL "));
    EXPECT_FALSE(texts[0].cut);
    platform::LostTexts lost;
    for (const platform::PrintedLine& line : platform::cutLinesAsRead(texts))
        lost.note(line, 1);
    EXPECT_EQ(lost.joined(platform::onPages).toStdString(), "\"62701-4455\" on page 1");

    // A footer of a label, the page's number, "of" and the count: read as one line, the number where it stands.
    std::vector<platform::PlacedText> footer;
    for (const auto& [text, left, number] : std::vector<std::tuple<QString, double, bool>>{
             {QStringLiteral("Printed 12/16/2026 - Page"), 300, false}, {QStringLiteral("12"), 430, true},
             {QStringLiteral("of"), 444, false}, {QStringLiteral("20"), 458, false}}) {
        std::vector<platform::PlacedText> lines =
            platform::linesOfText(text, number, {{QString(), at(left, 780, text.size() * 5.0), true}});
        ASSERT_EQ(lines.size(), 1u);
        footer.push_back(lines.front());
    }
    const std::vector<platform::PrintedLine> read = platform::cutLinesAsRead(footer);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].text, QStringLiteral("Printed 12/16/2026 - Page 12 of 20"));
    EXPECT_EQ(read[0].text.mid(read[0].numberAt, read[0].numberLength), QStringLiteral("12"));
    EXPECT_EQ(read[0].numberAt, 26);
}

} // namespace

namespace {

// A page a little wider than Letter with no margin of its own: "Dear Ann," at its top-left corner,
// "Thank you" an inch in, and "Far" past the right edge of a Letter sheet; `pages` such pages.
std::unique_ptr<QTextDocument> edgeLetter(int pages)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    document->documentLayout()->setPaintDevice(const_cast<QImage*>(&platform::pointSurface()));
    document->setPageSize(QSizeF(720, 792));
    QTextCursor cursor(document.get());
    QTextCharFormat text;
    text.setFontPointSize(12);
    for (int page = 1; page <= pages; ++page) {
        QTextBlockFormat block;
        if (page > 1)
            block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        page == 1 ? cursor.setBlockFormat(block) : cursor.insertBlock(block);
        cursor.insertText(QStringLiteral("Dear Ann,"), text);
        QTextBlockFormat inch;
        inch.setLeftMargin(72);
        inch.setTopMargin(72);
        cursor.insertBlock(inch);
        cursor.insertText(QStringLiteral("Thank you"), text);
        QTextBlockFormat past;
        past.setLeftMargin(600);
        cursor.insertBlock(past);
        cursor.insertText(QStringLiteral("Far"), text);
    }
    return document;
}

} // namespace

// The printer's clear edge against what the pages print: a line within it named with its pages, a
// line past the sheet said once, as cut there, and not again; nothing said where the printer prints
// to the edge; a loss at the sheet's edge accepted before leaves only the printer's edge to say.
// Each edge is judged by its own margin: the edges the named lines stand at are found.
TEST(SheetCheck, WordsWhereThePrinterCannotPrintAreFoundOnceEach)
{
    std::unique_ptr<QTextDocument> document = edgeLetter(3);
    platform::DocumentPages pages(*document);
    ASSERT_EQ(pages.pageCount(), 3);
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    const QMarginsF home(12, 12, 12, 12);
    using enum platform::PageEdge;
    const struct {
        const char* name;
        QMarginsF unprintable;
        platform::EdgeLoss loss;
        std::vector<int> pagesCut;
        QStringList linesCut;
        std::vector<int> pagesAtEdge;
        QStringList linesAtEdge;
        std::vector<platform::PageEdge> edges;
    } cases[] = {
        {"a printer to the edge", {}, platform::EdgeLoss::Judged, {1, 2, 3}, {"Far"}, {}, {}, {}},
        {"12 points clear", home, platform::EdgeLoss::Judged, {1, 2, 3}, {"Far"}, {1, 2, 3}, {"Dear Ann,"}, {Top, Left}},
        {"the sheet's edge accepted", home, platform::EdgeLoss::Accepted, {}, {}, {1, 2, 3}, {"Dear Ann,"}, {Top, Left}},
        {"clear at the foot only", {0, 0, 0, 36}, platform::EdgeLoss::Judged, {1, 2, 3}, {"Far"}, {}, {}, {}},
        {"clear at the top only", {0, 6, 0, 0}, platform::EdgeLoss::Judged, {1, 2, 3}, {"Far"}, {1, 2, 3}, {"Dear Ann,"}, {Top}},
        {"an inch and a half clear", {108, 108, 108, 108}, platform::EdgeLoss::Judged, {1, 2, 3}, {"Far"}, {1, 2, 3},
         {"Dear Ann,", "Thank you"}, {Top, Left}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::SheetCheck check = platform::checkSheet(pages, {1, 2, 3}, letter, true, QStringLiteral("Desk"),
                                                                QStringLiteral("Letter"), c.unprintable, c.loss);
        EXPECT_EQ(check.pagesCut, c.pagesCut);
        EXPECT_EQ(check.linesCut.texts(), c.linesCut);
        EXPECT_EQ(check.pagesAtEdge, c.pagesAtEdge);
        EXPECT_EQ(check.linesAtEdge.texts(), c.linesAtEdge);
        EXPECT_EQ(check.edgesReached, c.edges);
    }
    // Only the pages chosen are judged.
    const platform::SheetCheck second =
        platform::checkSheet(pages, {2}, letter, true, QStringLiteral("Desk"), QStringLiteral("Letter"), home);
    EXPECT_EQ(second.pagesAtEdge, std::vector<int>{2});
}

TEST(SheetQuestion, WordsWhereThePrinterCannotPrintAreSaidInTheOneQuestion)
{
    const auto atEdge = [](platform::SheetCheck check, QMarginsF unprintable, std::vector<int> pages,
                           const std::vector<CutLine>& lines) {
        check.unprintable = unprintable;
        check.pagesAtEdge = std::move(pages);
        for (const CutLine& line : lines)
            check.linesAtEdge.note(line.printed(), line.page);
        return check;
    };
    const QMarginsF home(12, 12, 12, 12);
    std::vector<QByteArray> texts;
    for (int line = 1; line <= 12; ++line)
        texts.push_back(QStringLiteral("Line %1").arg(line).toUtf8());
    std::vector<CutLine> twelve;
    for (int line = 1; line <= 12; ++line)
        twelve.push_back({texts[size_t(line) - 1].constData(), line <= 6 ? 1 : 2, double(line)});
    const struct {
        const char* name;
        platform::SheetCheck check;
        const char* said;
    } cases[] = {
        {"one page, the same edge all round", atEdge(checked("Letter", false, {}, {}), home, {1}, {{"Dear Ann,", 1}}),
         "Page 1 prints words where the printer \"Desk\" cannot print, within 0.17 in. of the edge of Letter paper: \"Dear "
         "Ann,\" would be cut off.  Do you want to print anyway?"},
        {"pages, the first ten and a count", atEdge(checked("A4", true, {}, {}), home, {1, 2}, twelve),
         "Pages 1-2 print words where the printer \"Desk\" cannot print, within 0.17 in. of the edge of landscape A4 "
         "paper: \"Line 1\" on page 1, \"Line 2\" on page 1, \"Line 3\" on page 1, \"Line 4\" on page 1, \"Line 5\" on "
         "page 1, \"Line 6\" on page 1, \"Line 7\" on page 2, \"Line 8\" on page 2, \"Line 9\" on page 2, \"Line 10\" on "
         "page 2 and 2 more would be cut off.  Do you want to print anyway?"},
        {"a wider foot", atEdge(checked("Letter", false, {}, {}), {12, 12, 12, 36}, {3}, {{"Love, Ann", 3}}),
         "Page 3 prints words where the printer \"Desk\" cannot print, near the edge of Letter paper: \"Love, Ann\" would "
         "be cut off.  Do you want to print anyway?"},
        {"cut at the sheet's edge and within the printer's",
         atEdge(checked("Letter", false, {2}, {{"Far", 2}}), home, {1, 2}, {{"Dear Ann,", 1}, {"Dear Ann,", 2}}),
         "Page 2 does not fit on Letter paper: \"Far\" would be cut off at the edge of the sheet.  Pages 1-2 print words "
         "where the printer \"Desk\" cannot print, within 0.17 in. of the edge of Letter paper: \"Dear Ann,\" on pages 1-2 "
         "would be cut off.  Do you want to print anyway?"},
        {"the printer lacks the paper: nothing else can be judged",
         atEdge(checked("Legal", false, {}, {}, false), home, {1}, {{"Dear Ann,", 1}}),
         "The printer \"Desk\" does not offer Legal paper, so the page may be cut off or out of place.  Do you want to "
         "print anyway?"},
        {"a printer to the edge", checked("Letter", false, {}, {}), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::sheetQuestion(c.check).toStdString(), c.said);
    }
}

// The question says what would keep the words: each edge they stand at widened to the printer's
// margin there, edges alike named together, where the piece's margins are set when it has a place,
// lengths in the sheet's unit and the locale's numbers.
TEST(SheetQuestion, TheMarginsThatWouldKeepTheWordsAreSaidInTheSheetsTerms)
{
    using enum platform::PageEdge;
    const auto reaching = [](QMarginsF unprintable, std::vector<platform::PageEdge> edges, platform::SheetTerms terms) {
        platform::SheetCheck check = checked("Letter", false, {}, {});
        check.unprintable = unprintable;
        check.pagesAtEdge = {1};
        check.linesAtEdge.note(CutLine{"Dear Ann,", 1}.printed(), 1);
        check.edgesReached = std::move(edges);
        check.terms = std::move(terms);
        return check;
    };
    const QString pageSetup = QStringLiteral("Page Setup");
    const QMarginsF home(12, 12, 12, 12);
    const struct {
        const char* name;
        QLocale locale;
        platform::SheetCheck check;
        const char* said;
    } cases[] = {
        {"the top and left, in Page Setup", QLocale(QLocale::English, QLocale::UnitedStates),
         reaching(home, {Top, Left}, {false, pageSetup}),
         "Page 1 prints words where the printer \"Desk\" cannot print, within 0.17 in. of the edge of Letter paper: \"Dear "
         "Ann,\" would be cut off.  Widen the top and left margins to at least 0.17 in. in Page Setup to keep them.  Do you "
         "want to print anyway?"},
        {"German", QLocale(QLocale::German, QLocale::Germany), reaching(home, {Top, Left}, {false, pageSetup}),
         "Page 1 prints words where the printer \"Desk\" cannot print, within 0,17 in. of the edge of Letter paper: \"Dear "
         "Ann,\" would be cut off.  Widen the top and left margins to at least 0,17 in. in Page Setup to keep them.  Do you "
         "want to print anyway?"},
        {"a sheet in millimetres, its foot wider, German", QLocale(QLocale::German, QLocale::Germany),
         reaching({6, 6, 12, 36}, {Bottom, Left, Right}, {true, pageSetup}),
         "Page 1 prints words where the printer \"Desk\" cannot print, near the edge of Letter paper: \"Dear Ann,\" would "
         "be cut off.  Widen the bottom margin to at least 12,7 mm., the left margin to at least 2,1 mm. and the right "
         "margin to at least 4,2 mm. in Page Setup to keep them.  Do you want to print anyway?"},
        {"a report, no place named", QLocale(QLocale::English, QLocale::UnitedStates), reaching(home, {Right}, {}),
         "Page 1 prints words where the printer \"Desk\" cannot print, within 0.17 in. of the edge of Letter paper: \"Dear "
         "Ann,\" would be cut off.  Widen the right margin to at least 0.17 in. to keep them.  Do you want to print "
         "anyway?"},
    };
    const QLocale before;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLocale::setDefault(c.locale);
        EXPECT_EQ(platform::sheetQuestion(c.check).toStdString(), c.said);
    }
    QLocale::setDefault(before);
}

// Where a sheet's labels or an address move as a whole, the question names the place that keeps
// every word clear of the printer's edges, to a length the couple types, rounded away from the
// edge; where no move both clears the words and leaves the labels on the paper (a full-width sheet,
// words at both edges, a card's own space), it gives no advice.
TEST(SheetQuestion, AMoveThatKeepsTheWordsIsAdvisedOnlyWhereOneDoes)
{
    using platform::EdgeRemedy;
    const auto moving = [](EdgeRemedy remedy, QRectF ink, QPointF placedAt, QMarginsF room, bool millimetres = false,
                           QSizeF sheet = QSizeF(612, 792)) {
        platform::SheetCheck check = checked("Letter", false, {}, {});
        check.unprintable = QMarginsF(36, 36, 36, 36);
        check.pagesAtEdge = {1};
        check.linesAtEdge.note(CutLine{"Dear Ann,", 1}.printed(), 1);
        check.edgesReached = {platform::PageEdge::Top};
        check.sheetSize = sheet;
        check.wordsInk = ink;
        check.terms.millimetres = millimetres;
        check.terms.marginsSetIn = remedy == EdgeRemedy::SheetMargins ? QStringLiteral("Label Setup") : QStringLiteral("Page Setup");
        check.terms.remedy = remedy;
        check.terms.placedAt = placedAt;
        check.terms.roomToMove = room;
        return check;
    };
    const auto alone = [&moving](QRectF ink, QSizeF card, QSizeF sheet, bool millimetres = false) {
        platform::SheetCheck check = moving(EdgeRemedy::LargerPaper, ink, {}, {}, millimetres, sheet);
        check.terms.marginsSetIn.clear();
        check.pieceSize = card;
        return check;
    };
    const std::string said = "Page 1 prints words where the printer \"Desk\" cannot print, within 0.5 in. of the edge of Letter "
                             "paper: \"Dear Ann,\" would be cut off.  ";
    const std::string asked = "Do you want to print anyway?";
    const struct {
        const char* name;
        platform::SheetCheck check;
        std::string advice;
    } cases[] = {
        {"a card sheet whose top row stands 12 pt down", moving(EdgeRemedy::SheetMargins, {40, 12, 500, 700}, {36, 9}, {36, 9, 70, 80}),
         "Set the top margin to at least 0.46 in. in Label Setup to keep them.  "},
        {"its words at the foot and the left", moving(EdgeRemedy::SheetMargins, {20, 60, 500, 710}, {10, 50}, {10, 50, 90, 0}),
         "Set the top margin to at most 0.5 in. and the left margin to at least 0.37 in. in Label Setup to keep them.  "},
        {"in millimetres", moving(EdgeRemedy::SheetMargins, {40, 12, 500, 700}, {36, 9}, {36, 9, 70, 80}, true),
         "Set the top margin to at least 11,7 mm. in Label Setup to keep them.  "},
        {"a full-width sheet: no room across", moving(EdgeRemedy::SheetMargins, {4, 40, 600, 660}, {0, 36}, {0, 36, 0, 50}), ""},
        {"words at both the top and the foot", moving(EdgeRemedy::SheetMargins, {40, 12, 500, 770}, {36, 9}, {36, 9, 70, 80}), ""},
        {"more than the room down", moving(EdgeRemedy::SheetMargins, {40, 12, 500, 700}, {36, 9}, {36, 9, 70, 10}), ""},
        // The envelope is 297 pt tall: its foot's margin starts at 261 pt.
        {"an address placed low", moving(EdgeRemedy::AddressPlace, {72, 220, 400, 70}, {72, 220}, {72, 220, 900, 0}, false, {684, 297}),
         "Place the address with its top at most 2.65 in. from the top edge in Page Setup to keep them.  "},
        {"a card's own space", moving(EdgeRemedy::Nothing, {20, 12, 500, 700}, {}, {}), ""},
        // A card printed alone, 8.5 x 5.5 in., its sides' words 0.3 in. in: paper wide enough to
        // move it 0.2 in. off the corner and keep its far side's words clear too.
        {"a card alone on its own paper", alone({21.6, 39.6, 568.8, 334.8}, {612, 396}, {612, 396}),
         "Choose paper of at least 8.9 x 5.7 in. in the print dialog to keep them.  "},
        {"a card alone, in millimetres", alone({21.6, 39.6, 568.8, 334.8}, {612, 396}, {612, 396}, true),
         "Choose paper of at least 226,1 x 144,8 mm. in the print dialog to keep them.  "},
        {"a card alone on paper already as large", alone({21.6, 39.6, 568.8, 334.8}, {612, 396}, {792, 612}), ""},
    };
    const QLocale before;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLocale::setDefault(c.check.terms.millimetres ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::English, QLocale::UnitedStates));
        std::string expected = said + c.advice + asked;
        if (c.check.terms.millimetres)
            expected = "Page 1 prints words where the printer \"Desk\" cannot print, within 12,7 mm. of the edge of Letter paper: "
                       "\"Dear Ann,\" would be cut off.  " + c.advice + asked;
        EXPECT_EQ(platform::sheetQuestion(c.check).toStdString(), expected);
    }
    QLocale::setDefault(before);
}
