// The check every print job makes once the print dialog has closed: what each chosen page draws
// against the sheet the printer will feed. Every kind of piece against its own paper, a smaller, a
// larger and its paper turned, on a printer that offers the paper and one that does not, through the
// job's own check and without a dialog; the dialog's own runs are in SheetCheckQueueTest.
#include "platform/PageFit.h"
#include "platform/PageSink.h"
#include "platform/PrinterSeamSystem.h"
#include "platform/TextMeasure.h"
#include "reports/FakeReport.h"
#include "reports/ReportLoader.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each value names one case of make(); the table in the test below lists every value once, each
// with four sheets to try.
enum class Piece { LandscapeReport, PortraitReport, LegalPiece, A5Piece, EscortCard, LabelSheet, Envelope10 };

// Two pages of one size, each drawn by `draw` (its 0-based index).
class DrawnPages final : public platform::PageSource {
public:
    // The size and the drawing callback are kept as given; the callback gets the 0-based page
    // index, which the label sheet and envelope use to number their guests.
    DrawnPages(QSizeF size, std::function<void(QPainter&, int)> draw) : m_size(size), m_draw(std::move(draw)) {}
    // Fixed at two, whatever the callback draws, so every DrawnPages piece is checked over pages 1
    // and 2.
    int pageCount() const override { return 2; }
    QSizeF pageSize() const override { return m_size; }
    void drawPage(QPainter& painter, int index) override { m_draw(painter, index); }

private:
    QSizeF m_size;
    std::function<void(QPainter&, int)> m_draw;
};

// A document of the designer's kind: `page` points with `margin` all round, `lines` lines of `text`
// ("%1" the line's number) at `points`.
class DocumentPiece final : public platform::PageSource {
public:
    // The page count comes from Qt's own pagination of the text, so how many pages a piece has
    // depends on `page`, `margin`, `lines` and `points` together.
    DocumentPiece(QSizeF page, double margin, int lines, const QString& text, double points)
    {
        m_document.setDocumentMargin(0);
        // Without a paint device the layout measures fonts at the screen's resolution; pointing it
        // at platform::pointSurface() keeps line heights and page breaks the same on whatever
        // display runs the test.
        m_document.documentLayout()->setPaintDevice(const_cast<QImage*>(&platform::pointSurface()));
        m_document.setPageSize(page);
        QTextFrameFormat root = m_document.rootFrame()->frameFormat();
        // The root frame's margin applies on all four sides: the Legal piece's 612 x 1008 page
        // with 72 all round leaves 468 x 864 for text.
        root.setMargin(margin);
        m_document.rootFrame()->setFrameFormat(root);
        QTextCursor cursor(&m_document);
        QTextCharFormat format;
        format.setFont(QFont(QStringLiteral("DejaVu Sans")));
        format.setFontPointSize(points);
        // The first line gets no leading "\n", so no empty block opens the document; each later
        // "\n" becomes a block separator, one block per line.
        for (int line = 1; line <= lines; ++line)
            cursor.insertText((line > 1 ? QStringLiteral("\n") : QString()) + text.arg(line), format);
    }
    int pageCount() const override { return m_document.pageCount(); }
    QSizeF pageSize() const override { return m_document.pageSize(); }
    void drawPage(QPainter& painter, int index) override { platform::drawTextPage(painter, m_document, index); }

private:
    QTextDocument m_document;
};

// A report of two pages of `size`, `rows` rows of `cells` cells each.
class ReportPiece final : public platform::PageSource {
public:
    // m_report is declared before m_pages, so it is built first and m_pages can bind to it here,
    // before the body fills the report in.
    ReportPiece(QSizeF size, int rows, int cells) : m_pages(m_report)
    {
        for (int page = 1; page <= 2; ++page) {
            FakeReport::PageLines lines;
            // Every cell of a row carries the same text, so a row whose cells are cut is still one
            // guest name.
            for (int row = 1; row <= rows; ++row) {
                FakeReport::Line line;
                for (int cell = 1; cell <= cells; ++cell)
                    line << QStringLiteral("Guest Name Number %1").arg(row);
                lines << line;
            }
            m_report.pages << lines;
        }
        m_report.pageSize = size;
        // Runs only once the pages and the page size are set, so the run sees the finished report.
        m_report.Run();
    }
    int pageCount() const override { return m_pages.pageCount(); }
    QSizeF pageSize() const override { return m_pages.pageSize(); }
    void drawPage(QPainter& painter, int index) override { m_pages.drawPage(painter, index); }

private:
    FakeReport m_report;
    reports::ReportPages m_pages;
};

void drawLines(QPainter& painter, QPointF at, const QStringList& lines)
{
    // 10 points on the page: the painter is scaled to points, so the device's resolution counts once.
    QFont font(QStringLiteral("DejaVu Sans"));
    // For example, on a 300 dpi device 10 * 72 / 300 = 2.4 points, which the painter's scaling to
    // points brings back to 10 points on the page.
    font.setPointSizeF(10.0 * 72 / painter.device()->logicalDpiY());
    painter.setFont(font);
    for (const QString& line : lines) {
        painter.drawText(at, line);
        // Baselines are 12 points apart, for a 10-point font.
        at.ry() += 12;
    }
}

// A piece to check, paired with the paper its job asks for.
struct PieceOnPaper {
    const char* name;
    std::unique_ptr<platform::PageSource> pages;
    // The paper the job asks the dialog for.
    QPageLayout paper;
};

// Builds a fresh piece for each case; the test calls it once per row of its table.
PieceOnPaper make(Piece piece)
{
    switch (piece) {
    case Piece::LandscapeReport:
        return {"a landscape report", std::make_unique<ReportPiece>(QSizeF(792, 612), 30, 4), {}};
    case Piece::PortraitReport:
        return {"a portrait report", std::make_unique<ReportPiece>(QSizeF(612, 792), 40, 3), {}};
    case Piece::LegalPiece:
        return {"a Legal piece", std::make_unique<DocumentPiece>(QSizeF(612, 1008), 72, 70, QStringLiteral("Line %1"), 10), {}};
    case Piece::A5Piece:
        return {"an A5 piece", std::make_unique<DocumentPiece>(QSizeF(420, 595), 36, 30, QStringLiteral("Line %1"), 12), {}};
    case Piece::EscortCard:
        return {"an escort card",
                std::make_unique<DocumentPiece>(QSizeF(252, 144), 18, 3, QStringLiteral("Mr. and Mrs. Bartholomew %1"), 14), {}};
    case Piece::LabelSheet:
        // Three across and ten down, an inch apart, on Letter.
        return {"a label sheet", std::make_unique<DrawnPages>(QSizeF(612, 792), [](QPainter& painter, int sheet) {
                    // Column x is 22.5 + (label % 3) * 198 and row y is 50 + (label / 3) * 72;
                    // label 29 is in column 2 and row 9, at (418.5, 698). Sheet 1 (the second)
                    // numbers its guests 31 to 60.
                    for (int label = 0; label < 30; ++label)
                        drawLines(painter, QPointF(22.5 + (label % 3) * 198, 50 + (label / 3) * 72),
                                  {QStringLiteral("Guest %1").arg(sheet * 30 + label + 1), QStringLiteral("123 Main Street")});
                }), {}};
    case Piece::Envelope10:
        // 684 x 297 points is 9.5 x 4.125 in. This is the one piece that names its paper, #10 in
        // landscape, instead of having it worked out from its page size.
        return {"a #10 envelope", std::make_unique<DrawnPages>(QSizeF(684, 297), [](QPainter& painter, int envelope) {
                    drawLines(painter, QPointF(36, 36), {QStringLiteral("The Bride"), QStringLiteral("1 Church Lane")});
                    drawLines(painter, QPointF(320, 150),
                              {QStringLiteral("Mr. and Mrs. Guest %1").arg(envelope + 1), QStringLiteral("123 Main Street"),
                               QStringLiteral("Springfield, IL 62701")});
                }), QPageLayout(QPageSize(QPageSize::Envelope10), QPageLayout::Landscape, QMarginsF())};
    }
    // Reached only for a value outside the enum; the result then has no pages, and any use of them
    // would dereference null.
    return {};
}

struct Sheet {
    const char* name;
    QPageSize size; // none: the piece's own paper as the job asks for it
    QPageLayout::Orientation orientation;
    std::vector<int> cut; // the pages said to be cut
};

QPageLayout sheetOf(const Sheet& sheet, const PieceOnPaper& piece)
{
    // A piece naming no paper gets the one its page size feeds as, from platform::paperAsItFeeds.
    QPageLayout own = piece.paper.isValid() ? piece.paper : platform::paperAsItFeeds(piece.pages->pageSize());
    // Full-page mode keeps the layout's margins from shrinking the area the check measures
    // against.
    own.setMode(QPageLayout::FullPageMode);
    // A sheet with no size of its own means the piece's own paper, with only its orientation set
    // from the case; the escort card's "turned upright" works this way.
    if (!sheet.size.isValid()) {
        own.setOrientation(sheet.orientation);
        return own;
    }
    QPageLayout layout(sheet.size, sheet.orientation, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

// Runs 28 pairs, seven pieces on four sheets each, and checks each pair twice: once on a printer
// that offers the paper and once on one that does not.
TEST(SheetCheck, EachPieceOnEachSheetEitherFitsOrIsSaid)
{
    struct Case {
        Piece piece;
        Sheet unchanged, smaller, larger, turned;
    };
    using O = QPageLayout::Orientation;
    const Case cases[] = {
        {Piece::LandscapeReport, {"Letter, landscape", QPageSize(), O::Landscape, {}},
         {"A5, landscape", QPageSize(QPageSize::A5), O::Landscape, {1, 2}}, {"Legal, landscape", QPageSize(QPageSize::Legal), O::Landscape, {}},
         {"Letter, portrait", QPageSize(QPageSize::Letter), O::Portrait, {1, 2}}},
        {Piece::PortraitReport, {"Letter", QPageSize(), O::Portrait, {}}, {"A5", QPageSize(QPageSize::A5), O::Portrait, {1, 2}},
         {"Legal", QPageSize(QPageSize::Legal), O::Portrait, {}}, {"Letter, landscape", QPageSize(QPageSize::Letter), O::Landscape, {1, 2}}},
        {Piece::LegalPiece, {"Legal", QPageSize(), O::Portrait, {}}, {"A4", QPageSize(QPageSize::A4), O::Portrait, {1}},
         {"Tabloid", QPageSize(QPageSize::Tabloid), O::Portrait, {}}, {"Legal, landscape", QPageSize(QPageSize::Legal), O::Landscape, {1}}},
        {Piece::A5Piece, {"A5", QPageSize(), O::Portrait, {}}, {"A6", QPageSize(QPageSize::A6), O::Portrait, {1}},
         {"Letter", QPageSize(QPageSize::Letter), O::Portrait, {}}, {"A5, landscape", QPageSize(QPageSize::A5), O::Landscape, {1}}},
        {Piece::EscortCard, {"its own size", QPageSize(), O::Landscape, {}},
         {"a card of 2.5 x 1 in.", QPageSize(QSizeF(72, 180), QPageSize::Point), O::Landscape, {1}}, {"A4", QPageSize(QPageSize::A4), O::Portrait, {}},
         {"turned upright", QPageSize(), O::Portrait, {1}}},
        {Piece::LabelSheet, {"Letter", QPageSize(), O::Portrait, {}}, {"A5", QPageSize(QPageSize::A5), O::Portrait, {1, 2}},
         {"Legal", QPageSize(QPageSize::Legal), O::Portrait, {}}, {"Letter, landscape", QPageSize(QPageSize::Letter), O::Landscape, {1, 2}}},
        {Piece::Envelope10, {"#10, landscape", QPageSize(), O::Landscape, {}},
         {"A6, landscape", QPageSize(QPageSize::A6), O::Landscape, {1, 2}}, {"Letter, landscape", QPageSize(QPageSize::Letter), O::Landscape, {}},
         {"#10, upright", QPageSize(QPageSize::Envelope10), O::Portrait, {1, 2}}},
    };
    for (const Case& c : cases) {
        const PieceOnPaper made = make(c.piece);
        SCOPED_TRACE(made.name);
        for (const Sheet& sheet : {c.unchanged, c.smaller, c.larger, c.turned}) {
            SCOPED_TRACE(sheet.name);
            const QPageLayout fed = sheetOf(sheet, made);
            std::vector<int> chosen;
            // Every page the piece lays out is chosen, so the check sees the whole job.
            for (int page = 1; page <= made.pages->pageCount(); ++page)
                chosen.push_back(page);
            // The fed paper's name is what both questions print, so the expected text below is
            // built from it too.
            const QString paper = platform::paperName(fed.pageSize());
            const platform::SheetCheck offered =
                platform::checkSheet(*made.pages, chosen, fed, true, QStringLiteral("OrvelleTestQueue"), paper);
            // The table's cut pages are trimmed to the piece's real page count; for example, {1,
            // 2} becomes {1} if a piece lays out only one page.
            const std::vector<int> cut(sheet.cut.begin(),
                                       sheet.cut.begin() + std::min<qsizetype>(sheet.cut.size(), made.pages->pageCount()));
            EXPECT_EQ(offered.pagesCut, cut);
            // A question is asked exactly when some page would be cut.
            EXPECT_EQ(platform::sheetQuestion(offered).isEmpty(), cut.empty());
            // A printer without the paper is said, whatever the pages draw.
            const platform::SheetCheck lacking =
                platform::checkSheet(*made.pages, chosen, fed, false, QStringLiteral("OrvelleTestQueue"), paper);
            // The text does not depend on what is cut, so even the piece's own paper, which cuts
            // nothing, gets this question here.
            EXPECT_EQ(platform::sheetQuestion(lacking).toStdString(),
                      QStringLiteral("The printer \"OrvelleTestQueue\" does not offer %1 paper, so the page may be cut off "
                                     "or out of place.  Do you want to print anyway?")
                          .arg(paper)
                          .toStdString());
        }
    }
}

} // namespace
