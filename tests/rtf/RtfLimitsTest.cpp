// Documents from outside: beyond the limits the read fails with a sentence for the user, and
// damaged input never crashes or leaves half a document.
#include "platform/TextMeasure.h"
#include "rtf/DocumentLimits.h"
#include "rtf/DocumentModel.h"
#include "rtf/DocumentPictures.h"
#include "rtf/HostileDocuments.h"
#include "rtf/ParagraphSpacing.h"
#include "rtf/TestDocuments.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QImageReader>
#include <QLocale>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace rtf;

namespace {

// A length held in the layout's units reads back within a rounding of itself.
constexpr double LaidOutRounding = 1e-9;

struct LimitCase {
    const char* what;
    QByteArray rtf;
    Limits limits;
    const char* errorHolds; // empty when the document reads
};

Limits smallDocuments()
{
    Limits limits;
    limits[Limit::DocumentBytes] = 1000;
    return limits;
}

Limits smallPictures()
{
    Limits limits;
    limits[Limit::PictureBytes] = 16;
    return limits;
}

class RtfLimits : public ::testing::Test {
protected:
    // The reader lowers Qt's image allocation limit for the whole program; put it back.
    void TearDown() override { QImageReader::setAllocationLimit(m_allocationLimit); }
    int m_allocationLimit = QImageReader::allocationLimit();
};

TEST_F(RtfLimits, BeyondALimitTheReadFailsWithAClearMessage)
{
    const QByteArray longText = "{\\rtf1 " + QByteArray(2000, 'x') + "}";
    const LimitCase cases[] = {
        {"groups nested 5000 deep", stationerytest::fixture(QStringLiteral("hostile-deep.rtf")), {},
         "nests its groups more than 200 deep"},
        {"\\bin longer than the document", stationerytest::fixture(QStringLiteral("hostile-bin.rtf")), {},
         "ends inside binary data"},
        {"a picture of 60000 by 60000 pixels", stationerytest::fixture(QStringLiteral("hostile-huge-picture.rtf")), {},
         "The picture has 3,600,000,000 pixels, more than the 12,582,912 a picture in a stationery document may have; "
         "choose a smaller picture."},
        {"a longer document than allowed", longText, smallDocuments(), "more than the 0 MB"},
        {"a document a byte longer than 24 MB", "{\\rtf1 {\\*\\skipped " + QByteArray((24 << 20) - 20, 'x') + "}}", {},
         "The document is 24.1 MB long, more than the 24 MB a stationery document may have; make it shorter or use "
         "fewer or smaller pictures."},
        {"a document of 25 MB", "{\\rtf1 {\\*\\skipped " + QByteArray((25 << 20) - 21, 'x') + "}}", {},
         "The document is 25 MB long, more than the 24 MB a stationery document may have; make it shorter or use "
         "fewer or smaller pictures."},
        {"a document of 24 MB", "{\\rtf1 {\\*\\skipped " + QByteArray((24 << 20) - 21, 'x') + "}}", {}, ""},
        {"more picture data than allowed", stationerytest::fixture(QStringLiteral("picture.rtf")), smallPictures(),
         "A picture in the document is larger than 0 MB"},
        {"not RTF at all", "Dear guest,\r\nwelcome.", {}, "is not in RTF"},
        {"199 groups deep", "{\\rtf1 " + QByteArray(198, '{') + "ok" + QByteArray(199, '}'), {}, ""},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        Document document;
        QTextCursor(document.body.get()).insertText(QStringLiteral("left over"));
        const ReadResult result = read(c.rtf, document, c.limits);
        if (*c.errorHolds == 0) {
            EXPECT_TRUE(result.ok()) << result.error.toStdString();
            continue;
        }
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.errorHolds))) << result.error.toStdString();
        EXPECT_TRUE(result.error.endsWith(QLatin1Char('.')));
        EXPECT_TRUE(document.body->isEmpty()) << "a failed read leaves part of a document";
    }
}

// A paragraph, a cell, a header's paragraph is read up to the longest a paragraph may be; a line
// break inside it does not end it, nor does a paragraph of another part.
TEST_F(RtfLimits, AParagraphIsReadUpToItsLongestAndRefusedPastIt)
{
    const qsizetype most = Limits()[Limit::ParagraphCharacters];
    const auto letters = [](qsizetype count) { return QByteArray(count, 'a'); };
    const QByteArray words = QByteArray("abcdefghi ").repeated(most / 10);
    const QByteArray cells = "\\trowd\\cellx1000\\cellx2000 ";
    const struct {
        const char* what;
        QByteArray rtf;
        bool read;
    } cases[] = {
        {"a paragraph of one word a letter below", "{\\rtf1 " + letters(most - 1) + "\\par}", true},
        {"a paragraph of one word at the longest", "{\\rtf1 " + letters(most) + "\\par}", true},
        {"a paragraph of one word a letter past", "{\\rtf1 " + letters(most + 1) + "\\par}", false},
        {"a paragraph of words at the longest", "{\\rtf1 " + words + "\\par}", true},
        {"a paragraph of words a letter past", "{\\rtf1 " + words + "x\\par}", false},
        {"two paragraphs at the longest", "{\\rtf1 " + letters(most) + "\\par " + letters(most) + "\\par}", true},
        {"a line break within", "{\\rtf1 " + letters(most / 2) + "\\line " + letters(most / 2) + "\\par}", false},
        {"two cells at the longest", "{\\rtf1 " + cells + letters(most) + "\\cell " + letters(most) + "\\cell\\row}", true},
        {"a cell a letter past", "{\\rtf1 " + cells + letters(most + 1) + "\\cell x\\cell\\row}", false},
        {"a header's paragraph beside the body's", "{\\rtf1 " + letters(most) + "{\\header " + letters(most) + "\\par}\\par}", true},
        {"a header's paragraph in the middle of the body's",
         "{\\rtf1 " + letters(most / 2 + 1) + "{\\header x\\par}" + letters(most / 2) + "\\par}", false},
    };
    const QString sentence = QStringLiteral("The document has a paragraph of more than %1 characters, more than a stationery "
                                            "document may have.").arg(QLocale(QLocale::English).toString(most));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Document document;
        const ReadResult result = read(c.rtf, document);
        EXPECT_EQ(result.error, c.read ? QString() : sentence);
        EXPECT_EQ(document.body->isEmpty(), !c.read);
    }
    const QString line(most, QLatin1Char('a'));
    EXPECT_EQ(plainTextRefusal(line + QLatin1Char('\n') + line), QString());
    EXPECT_EQ(plainTextRefusal(line + QLatin1Char('a')), sentence);
}

// Tables are counted across the document as the layout pays for them: at each bound, many small
// tables or a few large, the document is read and counts what the reader counted; a table or a
// cell past it is refused with that limit's sentence, tables in the header and footer counted with
// the body's, and a table's cells counted as its grid, so a row defined wide counts all its cells.
TEST_F(RtfLimits, TablesAreCountedAcrossTheWholeDocument)
{
    using stationerytest::tablesOf;
    const Limits limits;
    const int most = int(limits[Limit::Tables]);
    const int cells = int(limits[Limit::Cells]);
    const auto body = [](const QByteArray& document) { return document.mid(document.indexOf(' ') + 1).chopped(1); };
    const QByteArray oneCell = body(tablesOf(1, 1, 1));
    const QByteArray wideRow = "\\trowd" + QByteArray("\\cellx100").repeated(50) + "\\intbl x\\par\\pard\\par\n";
    const struct {
        const char* what;
        QByteArray rtf;
        QString refusal;
        qsizetype tables;
        qsizetype cells;
    } cases[] = {
        {"tables of a cell at the bound", tablesOf(most, 1, 1), {}, most, most},
        {"a table of a cell past it", tablesOf(most + 1, 1, 1), refusal(Limit::Tables), 0, 0},
        {"small tables at the bound of cells", tablesOf(most, 1, cells / most), {}, most, cells},
        {"a cell past it", "{\\rtf1 " + body(tablesOf(most - 1, 1, cells / most)) + body(tablesOf(1, 1, cells / most + 1)) + "}",
         refusal(Limit::Cells), 0, 0},
        {"tables of ten by ten at the bound of cells", tablesOf(cells / 100, 10, 10), {}, cells / 100, cells},
        {"and a table of a cell", "{\\rtf1 " + body(tablesOf(cells / 100, 10, 10)) + oneCell + "}", refusal(Limit::Cells), 0, 0},
        {"a table of a cell in the header past the body's",
         "{\\rtf1 {\\header " + oneCell + "}" + body(tablesOf(most, 1, 1)) + "}", refusal(Limit::Tables), 0, 0},
        {"rows defined 50 wide, a letter in each", "{\\rtf1 " + wideRow.repeated(cells / 50) + "}", {}, cells / 50, cells},
        {"and one more", "{\\rtf1 " + wideRow.repeated(cells / 50 + 1) + "}", refusal(Limit::Cells), 0, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        Document document;
        EXPECT_EQ(read(test.rtf, document).error, test.refusal);
        if (!test.refusal.isEmpty())
            continue;
        const Counts counts = countsOf({document.body.get(), document.header.get(), document.footer.get()});
        EXPECT_EQ(counts[Limit::Tables], test.tables);
        EXPECT_EQ(counts[Limit::Cells], test.cells);
        EXPECT_EQ(counts.refusal(), QString());
        Document again;
        EXPECT_EQ(read(write(document), again).error, QString());
    }
    // A table the editor puts in a cell counts while it stands there.
    QTextDocument nested;
    QTextCursor cursor(&nested);
    QTextTable* outer = cursor.insertTable(1, 2);
    QTextCursor inCell = outer->cellAt(0, 1).firstCursorPosition();
    inCell.insertTable(10, 10)->cellAt(0, 0).firstCursorPosition().insertTable(1, 3);
    const Counts counts = countsOf(nested);
    EXPECT_EQ(counts[Limit::Tables], 3);
    EXPECT_EQ(counts[Limit::Cells], 2 + 100 + 3);
    // None stays: no save keeps them.
    EXPECT_EQ(counts[Limit::TablesInCells], 2);
    EXPECT_EQ(counts.refusal(), refusal(Limit::TablesInCells));
}

// Tables inside cells, as word processors write them (two and three deep, the inner rows' cells
// defined at each row's end, a fallback for readers without them): a document keeps its tables
// side by side, so each inner cell is read as a paragraph of the outer cell, in its turn, nothing
// lost or doubled, and the outer table whole. Read, written, read and written again: the same
// bytes, and the same tables and cells as the document read counted.
TEST_F(RtfLimits, TablesInsideCellsFromElsewhereAreReadAsTheirCellsParagraphs)
{
    const QByteArray innerRow = "{\\*\\nesttableprops\\trowd\\cellx1500\\cellx3000\\nestrow}{\\nonesttables\\par}\n";
    const QByteArray deepRow = "{\\*\\nesttableprops\\trowd\\trowd\\itap3\\cellx500\\cellx1000\\nestrow}{\\nonesttables\\par}\n";
    const QByteArray outerRow = "\\trowd\\cellx4000\\cellx8000\n";
    const struct {
        const char* what;
        QByteArray rtf;
        QStringList firstCell; // its paragraphs
    } cases[] = {
        {"two deep",
         "{\\rtf1\\ansi " + outerRow + "\\pard\\intbl Outer A\\par\n"
             + "\\pard\\intbl\\itap2 Inner 1\\nestcell Inner 2\\nestcell\n" + innerRow
             + "\\pard\\intbl\\itap2 Inner 3\\nestcell Inner 4\\nestcell\n" + innerRow
             + "\\pard\\intbl\\itap1\\cell Outer B\\cell\n" + outerRow + "\\row\n\\pard\\par}",
         {"Outer A", "Inner 1", "Inner 2", "Inner 3", "Inner 4", ""}},
        {"three deep",
         "{\\rtf1\\ansi " + outerRow + "\\pard\\intbl\\itap3 Deep 1\\nestcell Deep 2\\nestcell\n" + deepRow
             + "\\pard\\intbl\\itap2\\nestcell Inner 2\\nestcell\n" + innerRow
             + "\\pard\\intbl\\itap1\\cell Outer B\\cell\n" + outerRow + "\\row\n\\pard\\par}",
         {"Deep 1", "Deep 2", "", "Inner 2", ""}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        Document document;
        ASSERT_EQ(read(test.rtf, document).error, QString());
        const QList<QTextFrame*> frames = document.body->rootFrame()->childFrames();
        ASSERT_EQ(frames.size(), 1);
        const auto* table = qobject_cast<const QTextTable*>(frames.first());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rows(), 1);
        EXPECT_EQ(table->columns(), 2);
        EXPECT_TRUE(table->childFrames().isEmpty());
        const QTextTableCell first = table->cellAt(0, 0);
        QStringList paragraphs;
        for (QTextBlock block = document.body->findBlock(first.firstPosition());
             block.isValid() && block.position() <= first.lastPosition(); block = block.next())
            paragraphs << block.text();
        EXPECT_EQ(paragraphs, test.firstCell);
        const QTextTableCell second = table->cellAt(0, 1);
        EXPECT_EQ(document.body->findBlock(second.firstPosition()).text(), QStringLiteral("Outer B"));
        const Counts counts = countsOf(*document.body);
        EXPECT_EQ(counts[Limit::Tables], 1);
        EXPECT_EQ(counts[Limit::Cells], 2);
        EXPECT_EQ(counts[Limit::TablesInCells], 0);

        const QByteArray written = write(document);
        Document again;
        ASSERT_EQ(read(written, again).error, QString());
        EXPECT_EQ(write(again), written);
        const Counts reread = countsOf(*again.body);
        EXPECT_EQ(reread[Limit::Tables], counts[Limit::Tables]);
        EXPECT_EQ(reread[Limit::Cells], counts[Limit::Cells]);
        EXPECT_EQ(reread[Limit::Paragraphs], counts[Limit::Paragraphs]);
    }
}

// Paragraphs are counted as the sentence names them: as many as the document shows, its last one
// too, whether the file ends it with a paragraph mark or not; the empty paragraph a last mark leaves
// behind is none, nor is a page break. Plain text counts its lines alike.
TEST_F(RtfLimits, ParagraphsAreCountedAsTheSentenceNamesThem)
{
    const qsizetype most = Limits()[Limit::Paragraphs];
    // The bound as the limits write their figures.
    const QString sentence = refusal(Limit::Paragraphs);
    EXPECT_TRUE(sentence.startsWith(QLatin1String("The document has more than 10"))
                && sentence.endsWith(QLatin1String("000 paragraphs, more than a stationery document may have.")))
        << qPrintable(sentence);
    const auto letters = [](qsizetype count, const QByteArray& last) {
        return "{\\rtf1 " + QByteArray("a\\par\n").repeated(count - 1) + last + "}";
    };
    const struct {
        const char* what;
        QByteArray rtf;
        bool read;
    } cases[] = {
        {"letters at the bound, the last without a mark", letters(most, "a"), true},
        {"a letter more", letters(most + 1, "a"), false},
        {"letters at the bound, each with its mark", letters(most, "a\\par"), true},
        {"a letter more", letters(most + 1, "a\\par"), false},
        {"letters at the bound and a page break before the last", letters(most, "\\page a"), true},
        {"letters at the bound and a heading of the header's", letters(most - 1, "{\\header a\\par}a"), true},
        {"a heading more", letters(most, "{\\header a\\par}a"), false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        Document document;
        EXPECT_EQ(read(test.rtf, document).error, test.read ? QString() : sentence);
        if (!test.read)
            continue;
        const Counts counts = countsOf({document.body.get(), document.header.get(), document.footer.get()});
        EXPECT_EQ(counts[Limit::Paragraphs], most);
        Document again;
        EXPECT_EQ(read(write(document), again).error, QString());
        EXPECT_EQ(countsOf({again.body.get(), again.header.get(), again.footer.get()})[Limit::Paragraphs], most);
    }
    const QString lines = QStringLiteral("a\n").repeated(most - 1);
    EXPECT_EQ(plainTextRefusal(lines + QStringLiteral("a")), QString());
    EXPECT_EQ(plainTextRefusal(lines + QStringLiteral("a\n")), QString());
    EXPECT_EQ(plainTextRefusal(lines + QStringLiteral("a\na")), sentence);
}

// A picture of as many pixels as a photograph of 12 million is read; one a row larger is refused
// before it is decoded.
TEST_F(RtfLimits, APictureIsReadUpToItsMostPixels)
{
    const qint64 most = Limits()[Limit::PicturePixels];
    constexpr int Width = 4096;
    const int height = int(most / Width);
    ASSERT_EQ(qint64(Width) * height, most);
    for (const int rows : {height - 1, height, height + 1}) {
        SCOPED_TRACE(rows);
        Document document;
        const ReadResult result =
            read("{\\rtf1 {\\pict\\pngblip " + stationerytest::pngBytes(Width, rows).toHex() + "}\\par}", document);
        if (rows <= height) {
            EXPECT_TRUE(result.ok()) << result.error.toStdString();
            EXPECT_FALSE(document.body->isEmpty());
        } else {
            EXPECT_EQ(result.error, QStringLiteral("The picture has %1 pixels, more than the %2 a picture in a "
                                                   "stationery document may have; choose a smaller picture.")
                                     .arg(QLocale(QLocale::English).toString(qint64(Width) * rows),
                                          QLocale(QLocale::English).toString(most)));
        }
    }
}

// Small files that grow large: each is refused with a sentence naming its limit, or read, laid out
// on a letter page and written, without the process growing by 200 MB.
TEST_F(RtfLimits, HostileDocumentsAreRefusedOrReadWithinBounds)
{
    constexpr qint64 MostGrowth = qint64(200) << 20;
    std::vector<stationerytest::HostileDocument> all = stationerytest::hostileDocuments();
    for (stationerytest::HostileDocument& tables : stationerytest::tablesPastTheLimits())
        all.push_back(std::move(tables));
    for (const stationerytest::HostileDocument& hostile : all) {
        SCOPED_TRACE(hostile.what);
        stationerytest::residentGrowth();
        Document document;
        const ReadResult result = read(hostile.rtf, document);
        if (*hostile.refusalHolds != 0) {
            EXPECT_TRUE(result.error.contains(QString::fromUtf8(hostile.refusalHolds))) << result.error.toStdString();
            EXPECT_TRUE(document.body->isEmpty());
        } else {
            ASSERT_TRUE(result.ok()) << result.error.toStdString();
            document.body->setPageSize(QSizeF(612, 792));
            EXPECT_GT(document.body->pageCount(), 0);
            EXPECT_FALSE(write(document).isEmpty());
        }
        EXPECT_LT(stationerytest::residentGrowth(), MostGrowth);
    }
}

// Indents, spaces, line spacing and tab stops at the ends of RTF's numbers read as lengths within
// the largest page, in the body, a cell and a header alike, so that every one lays out on a letter
// page to a count of pages the limits can judge; written and read again they stay as read.
TEST_F(RtfLimits, ExtremeParagraphValuesAreHeldToTheLargestPage)
{
    const double most = LargestPage.toPoints();
    const qreal mostTab = platform::layoutUnits(LargestPage);
    for (const stationerytest::HostileDocument& extreme : stationerytest::extremeParagraphs()) {
        SCOPED_TRACE(extreme.what);
        Document document;
        ASSERT_TRUE(read(extreme.rtf, document).ok());
        for (QTextDocument* part : document.parts())
            for (QTextBlock block = part->begin(); block.isValid(); block = block.next()) {
                const QTextBlockFormat format = block.blockFormat();
                for (const double indent : {format.leftMargin(), format.rightMargin(), format.textIndent()})
                    EXPECT_LE(std::abs(indent), most);
                // A proportional height is of lines of the default size, as many as fill the page.
                if (format.lineHeightType() == QTextBlockFormat::ProportionalHeight)
                    EXPECT_LE(format.lineHeight(), most / DefaultPointSize * 100);
                else
                    EXPECT_LE(lineLength(format).toPoints(), most + LaidOutRounding);
                for (const Length space : {spaceBefore(format), spaceAfter(format)}) {
                    EXPECT_GE(space.toPoints(), 0);
                    EXPECT_LE(space.toPoints(), most + LaidOutRounding);
                }
                for (const QTextOption::Tab& tab : format.tabPositions())
                    EXPECT_LE(tab.position, mostTab);
            }
        // Counted, within the limit or past it: a piece past it is refused naming its pages.
        document.body->setPageSize(QSizeF(612, 792));
        const qsizetype pages = pagesOf(*document.body);
        EXPECT_GE(pages, 1);
        EXPECT_NE(pages, UncountedPages);
        Document again;
        ASSERT_TRUE(read(write(document), again).ok());
        EXPECT_EQ(write(again), write(document));
    }
}

// Text from elsewhere whose style names lengths past any page (a web page's) is held to the
// largest page where it comes in, and only the paragraphs in its range are touched.
TEST_F(RtfLimits, PastedParagraphsAreHeldToTheLargestPage)
{
    QTextDocument document;
    document.setHtml(QStringLiteral("<p style=\"margin-left:90px\">kept</p>"
                                    "<p style=\"margin-left:99999999px; margin-right:-99999999px; text-indent:-99999999px; "
                                    "margin-top:99999999px; margin-bottom:99999999px; line-height:99999999px\">held</p>"));
    holdParagraphsToPage(document, document.begin().next().position(), document.characterCount() - 1);
    const double most = LargestPage.toPoints();
    EXPECT_EQ(document.begin().blockFormat().leftMargin(), 90);
    const QTextBlockFormat held = document.begin().next().blockFormat();
    EXPECT_EQ(held.leftMargin(), most);
    EXPECT_EQ(held.rightMargin(), -most);
    EXPECT_EQ(held.textIndent(), -most);
    EXPECT_NEAR(spaceBefore(held).toPoints(), most, LaidOutRounding);
    EXPECT_NEAR(spaceAfter(held).toPoints(), most, LaidOutRounding);
    EXPECT_LE(lineLength(held).toPoints(), most + LaidOutRounding);
    document.setPageSize(QSizeF(612, 792));
    EXPECT_GE(pagesOf(document), 1);
    EXPECT_LE(pagesOf(document), Limits()[Limit::Pages]);
}

// A table's lengths from a web page are held as its paragraphs' are: the table's margins, padding,
// spacing, border, width and columns, and each cell's padding and border, a merged cell's too; a
// table before the range is left as it is. Held, it lays out in a moment.
TEST_F(RtfLimits, PastedTablesAreHeldToTheLargestPage)
{
    QTextDocument document;
    document.setHtml(QStringLiteral(
        "<table cellpadding=\"9\"><tr><td>kept</td></tr></table>"
        "<table border=\"99999999\" cellpadding=\"30000000\" cellspacing=\"99999999\" width=\"99999999\" "
        "style=\"margin: 30000000px\"><tr><td colspan=\"2\" style=\"padding: 99999999px\">wide</td></tr>"
        "<tr><td width=\"99999999\" style=\"border: 99999999px solid\">held</td><td width=\"250%\">held</td></tr></table>"));
    const QList<QTextFrame*> tables = document.rootFrame()->childFrames();
    ASSERT_EQ(tables.size(), 2);
    EXPECT_TRUE(holdToPage(document, tables[1]->firstPosition() - 1, document.characterCount() - 1));
    const double most = platform::layoutUnits(LargestPage);
    EXPECT_EQ(qobject_cast<QTextTable*>(tables[0])->format().cellPadding(), 9);
    const auto* table = qobject_cast<QTextTable*>(tables[1]);
    const QTextTableFormat format = table->format();
    for (const double length : {format.border(), format.cellPadding(), format.cellSpacing(), format.leftMargin(),
                                format.topMargin(), format.rightMargin(), format.bottomMargin()})
        EXPECT_EQ(length, most);
    EXPECT_LE(format.width().rawValue(), most);
    for (const QTextLength& column : format.columnWidthConstraints())
        EXPECT_LE(column.rawValue(), column.type() == QTextLength::PercentageLength ? 100 : most);
    for (const QTextTableCell& cell : {table->cellAt(0, 0), table->cellAt(1, 0), table->cellAt(1, 1)}) {
        const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
        for (const double length : {cellFormat.topPadding(), cellFormat.leftPadding(), cellFormat.topBorder(),
                                    cellFormat.rightBorder()})
            EXPECT_LE(length, most);
    }
    EXPECT_FALSE(holdToPage(document, 0, document.characterCount() - 1)) << "held once, nothing more to hold";
    document.setPageSize(QSizeF(612, 792));
    EXPECT_LE(pagesOf(document), Limits()[Limit::Pages]);
}

// A stored document longer than its first megabyte is judged from that megabyte before the rest
// is fetched: a refusal there is the whole's own sentence, and a document whose whole opens is not
// refused, a picture's data cut in the middle included. Only a limit first passed beyond the first
// megabyte (a picture's bytes) is left to the whole.
TEST_F(RtfLimits, AStoredDocumentIsRefusedFromItsStartAsItsWholeWouldBe)
{
    constexpr qsizetype Start = qsizetype(1) << 20;
    std::vector<stationerytest::HostileDocument> all = stationerytest::hostileDocuments();
    all.push_back({"a 2 MB picture as binary", "{\\rtf1 {\\pict\\pngblip\\bin2097152 " + QByteArray(2 << 20, '\x89') + "}}", ""});
    int judged = 0;
    int leftToTheWhole = 0;
    for (const stationerytest::HostileDocument& hostile : all) {
        SCOPED_TRACE(hostile.what);
        const QString stored = QString::fromLatin1(hostile.rtf);
        if (stored.size() <= Start)
            continue; // read whole
        ++judged;
        const QString fromStart = storedStartRefusal(stored.first(Start));
        const QString whole = storedRefusal(stored);
        if (fromStart.isEmpty() && !whole.isEmpty()) {
            ++leftToTheWhole;
            EXPECT_TRUE(whole.contains(QLatin1String("larger than"))) << qPrintable(whole);
        } else {
            EXPECT_EQ(fromStart, whole);
        }
    }
    EXPECT_EQ(judged, 7); // the shapes longer than a megabyte, refused or not
    EXPECT_EQ(leftToTheWhole, 1);
}

// The largest document of each shape the limits accept is read, and what it writes is read again:
// a document the program saves is never one it would refuse to open.
TEST_F(RtfLimits, TheLargestDocumentsWriteWhatReadsAgain)
{
    std::vector<stationerytest::HostileDocument> all = stationerytest::documentsAtTheLimits();
    for (stationerytest::HostileDocument& tables : stationerytest::tablesAtTheLimits())
        all.push_back(std::move(tables));
    for (const stationerytest::HostileDocument& largest : all) {
        SCOPED_TRACE(largest.what);
        Document document;
        const ReadResult result = read(largest.rtf, document);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        const QByteArray written = write(document);
        EXPECT_LE(written.size(), Limits()[Limit::DocumentBytes]);
        Document again;
        const ReadResult reread = read(written, again);
        EXPECT_TRUE(reread.ok()) << reread.error.toStdString();
    }
}

// Goals, scales and shape corners of 32 bits: the picture is read no larger than the largest page,
// its proportions kept, and writes back as it was read.
TEST_F(RtfLimits, PictureSizesAreBoundedByTheLargestPage)
{
    const QByteArray png = stationerytest::pngBytes(4, 2).toHex();
    const QByteArray max = QByteArray::number(std::numeric_limits<int>::max());
    const struct {
        const char* what;
        QByteArray rtf;
        QSizeF size; // points
    } cases[] = {
        {"goals and scales of 2^31", "{\\rtf1 {\\pict\\pngblip\\picwgoal" + max + "\\pichgoal" + max + "\\picscalex" + max
                                          + "\\picscaley" + max + " " + png + "}}", {1584, 1584}},
        {"a wide goal", "{\\rtf1 {\\pict\\pngblip\\picwgoal63360\\pichgoal1440 " + png + "}}", {1584, 36}},
        {"a scale past the page", "{\\rtf1 {\\pict\\pngblip\\picscalex100000\\picscaley100000 " + png + "}}", {1584, 792}},
        {"negative scales", "{\\rtf1 {\\pict\\pngblip\\picwgoal1440\\pichgoal720\\picscalex-5\\picscaley-5 " + png + "}}", {72, 36}},
        {"shape corners of 2^31", "{\\rtf1 {\\shp{\\*\\shpinst\\shpleft-" + max + "\\shptop-" + max + "\\shpright" + max
                                         + "\\shpbottom" + max + "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + png + "}}}}}}",
         {1584, 1584}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        Document document;
        ASSERT_TRUE(read(test.rtf, document));
        QSizeF size;
        if (!document.fixedPictures.empty()) {
            size = document.fixedPictures.front().size;
        } else {
            const QTextCharFormat format = document.body->firstBlock().begin().fragment().charFormat();
            ASSERT_TRUE(format.isImageFormat());
            size = pictureSize(*document.body, format.toImageFormat());
        }
        EXPECT_NEAR(size.width(), test.size.width(), 0.05);
        EXPECT_NEAR(size.height(), test.size.height(), 0.05);
        const QByteArray first = write(document);
        Document again;
        ASSERT_TRUE(read(first, again));
        EXPECT_EQ(write(again).toStdString(), first.toStdString());
    }
}

struct DamageCase {
    const char* what;
    QByteArray rtf;
    QStringList paragraphs;
};

// Damage short of a limit is read as far as it makes sense.
TEST_F(RtfLimits, DamagedInputReadsWhatItCan)
{
    const DamageCase cases[] = {
        // The picture is kept as it came: the user's, drawn as far as it decodes.
        {"a picture cut short, and no closing braces",
         stationerytest::fixture(QStringLiteral("hostile-truncated-pict.rtf")), {QString(QChar::ObjectReplacementCharacter)}},
        {"\\u of -1, of object and frame marks and beyond 16 bits",
         stationerytest::fixture(QStringLiteral("hostile-unicode.rtf")),
         {QString::fromUtf8("abcde\xf0\x9f\x98\x80" "fg")}},
        {"closing braces too many", "{\\rtf1 one}} two}", {QStringLiteral("one")}},
        {"a backslash at the very end", "{\\rtf1 one\\", {QStringLiteral("one")}},
        {"a damaged \\' escape", "{\\rtf1 a\\'zzb\\'4}", {QStringLiteral("azzb4")}},
        {"a cell outside any row", "{\\rtf1 a\\cell b}", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"a number too long for its word", "{\\rtf1\\fs99999999999999 big}", {QStringLiteral("big")}},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        Document document;
        const ReadResult result = read(c.rtf, document);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        QStringList lines = stationerytest::paragraphs(*document.body);
        EXPECT_EQ(lines, c.paragraphs);
        // What was read writes and reads again.
        Document again;
        EXPECT_TRUE(read(write(document), again));
    }
}

} // namespace
