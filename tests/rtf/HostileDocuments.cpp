/*
 * Builds RTF documents in memory from small repeated byte patterns, each paired with a label and,
 * when the reader must refuse it, a piece of the expected refusal sentence. Private helpers repeat
 * pieces, lay out table rows, encode pictures as wrapped hex or raw \bin data, and make runs of
 * letters or of formats. The public builders read sizes from a default rtf::Limits and derive
 * documents exactly at a limit, one unit under it, or one past it. hostileCorpus gathers every
 * generated set in a fixed order, and rtfFilesIn adds the RTF files of a folder. residentGrowth
 * measures peak memory between calls, and labels built at run time are kept by a static store so
 * each `what` pointer stays valid.
 */
#include "rtf/HostileDocuments.h"

#include "rtf/RtfReader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <deque>
#include <string_view>

namespace stationerytest {

namespace {

// Reserving the whole size first avoids regrowth on results of many megabytes; `times` of zero
// gives an empty array.
QByteArray repeated(const QByteArray& piece, qsizetype times)
{
    QByteArray all;
    all.reserve(piece.size() * times);
    for (qsizetype i = 0; i < times; ++i)
        all += piece;
    return all;
}

// Each \cellx sets a cell's right edge, stepping by 150 (150, 300, 450, ...) so the edges always
// increase. Every cell holds the letter x, and \row closes the row.
QByteArray tableRow(int cells)
{
    QByteArray row = "\\trowd";
    for (int c = 1; c <= cells; ++c)
        row += "\\cellx" + QByteArray::number(c * 150);
    return row + repeated("\\pard\\intbl x\\cell ", cells) + "\\row\n";
}

// The plain paragraph after the rows closes the table before the document ends.
QByteArray table(int rows, int cells)
{
    return "{\\rtf1\\ansi " + repeated(tableRow(cells), rows) + "\\pard after\\par}";
}

// Has no RTF header, so callers can join several runs of tables into one document; the empty
// paragraph after each table keeps it apart from the next.
QByteArray tables(int count, int rows, int cells)
{
    return repeated(repeated(tableRow(cells), rows) + "\\pard\\par\n", count);
}

// A PNG of `width` by `height` pixels stored without compression, so its bytes are its pixels.
QByteArray plainPng(int width, int height)
{
    // Three bytes a pixel, so each stored row is 3 × width + 1 filter byte: 1700 by 1700 gives
    // 5,101 × 1,700 = 8,671,700 bytes of image data.
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(100); // no compression
    writer.write(image);
    return png;
}

// `words` go right after \pngblip, so callers can add size or scale control words before the data.
// The hex is split into lines of 128 characters, which makes the document about 2 × 129 / 128
// times the PNG's size.
QByteArray picture(const QByteArray& png, const QByteArray& words)
{
    QByteArray hex = png.toHex();
    QByteArray lines;
    // One newline for each 128 hex characters, and one spare for a partial last line.
    lines.reserve(hex.size() + hex.size() / 128 + 1);
    for (qsizetype at = 0; at < hex.size(); at += 128)
        lines += hex.mid(at, 128) + '\n';
    return "{\\rtf1\\ansi {\\pict\\pngblip" + words + "\n" + lines + "}\\par}";
}

// The PNG's bytes follow \binN raw, N being their count, so the document is about the PNG's own
// size rather than twice it. The space after N only ends the control word and is not part of the
// data.
QByteArray binaryPicture(const QByteArray& png)
{
    return "{\\rtf1\\ansi {\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}\\par}";
}

QByteArray paragraphs(const QByteArray& text, qsizetype count)
{
    return "{\\rtf1\\ansi " + repeated(text + "\\par\n", count) + "}";
}

// Letters in words of ten, or in one word: the line breaker has no place to break it but by letter.
QByteArray letterRun(qsizetype count, bool spaced)
{
    // Takes enough ten-byte pieces to reach `count`, then cuts to exactly `count`: 25 takes 3
    // pieces, 30 bytes, kept to 25. Spaced pieces are nine letters and a space.
    QByteArray text = repeated(spaced ? "abcdefghi " : "abcdefghij", count / 10 + 1);
    text.truncate(count);
    return text;
}

// A PNG of `pixels` pixels or a row fewer, `width` wide, of a pattern that packs well.
QByteArray packedPng(int width, qint64 pixels)
{
    // The height is pixels / width rounded down, so the picture has at most `pixels` pixels and at
    // least a row fewer.
    QImage image(width, int(pixels / width), QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        memset(image.scanLine(y), y % 256, size_t(image.bytesPerLine()));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Saved at the writer's default compression, unlike plainPng.
    image.save(&buffer, "PNG");
    return png;
}

// A paragraph of `letters` letters, each in a format of its own (bold and not, by turns).
QByteArray formattedLetters(qsizetype letters)
{
    // Bold turns on and off with every letter, so each letter starts a run of its own. Five bytes
    // a letter are reserved, the length of the longer piece.
    QByteArray text;
    text.reserve(letters * 5);
    for (qsizetype i = 0; i < letters; ++i)
        text += i % 2 ? "\\b0 b" : "\\b a";
    // The closing \b0 leaves bold off after the paragraph, whichever letter came last.
    return text + "\\b0";
}

// A picture of `width` by `height` pixels in flat blocks of eight rows, which packs well in either
// form: ten photographs' worth fit in a document. Another `shade` makes another picture.
QByteArray blockPicture(int width, int height, const char* format, int shade = 0)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        memset(image.scanLine(y), (y / 8 * 16 + shade) % 256, size_t(image.bytesPerLine()));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 50);
    return bytes;
}

// Each of the picture `files` in a paragraph of its own, at its own size.
QByteArray pictures(const std::vector<QByteArray>& files)
{
    QByteArray body;
    for (const QByteArray& file : files) {
        // Only the PNG signature selects \pngblip; every other file is marked as JPEG.
        const QByteArray blip = file.startsWith("\x89PNG") ? "\\pngblip" : "\\jpegblip";
        const QByteArray hex = file.toHex();
        body += "{\\pict" + blip + "\n";
        // Each picture gets the same 128-character hex lines as picture(), in a group of its own,
        // and \par follows it.
        for (qsizetype at = 0; at < hex.size(); at += 128)
            body += hex.mid(at, 128) + '\n';
        body += "}\\par\n";
    }
    return "{\\rtf1\\ansi " + body + "}";
}

// A name kept for the rest of the run, as a document's `what` points at it.
const char* lasting(const QByteArray& name)
{
    // A deque keeps its earlier elements in place when one is pushed at the back, so every pointer
    // handed out stays valid as later names are added; the store is never emptied.
    static std::deque<QByteArray> kept;
    kept.push_back(name);
    return kept.back().constData();
}

} // namespace

QByteArray tableOf(int rows, int cells)
{
    return table(rows, cells);
}

QByteArray tablesOf(int count, int rows, int cells)
{
    return "{\\rtf1\\ansi " + tables(count, rows, cells) + "}";
}

std::vector<HostileDocument> tablesAtTheLimits()
{
    // A default rtf::Limits supplies every count, so these documents follow the limits if those
    // change.
    const rtf::Limits limits;
    const int most = int(limits[rtf::Limit::Tables]);
    const int cells = int(limits[rtf::Limit::Cells]);
    // Cells a table, so `most` one-row tables use the cell limit; integer division may leave a few
    // cells unused.
    const int each = cells / most;
    const int rows = int(limits[rtf::Limit::TableRows]);
    const auto document = [](const QByteArray& body) { return "{\\rtf1\\ansi " + body + "}"; };
    // Each pair is a document exactly at a limit and one a single unit under it. For ten by ten
    // there are cells / 100 tables of 100 cells, then a table fewer plus one of 9 × 11 = 99 cells.
    // An empty third field means the document must be read.
    return {
        {"tables of a cell, as many as may be", tablesOf(most, 1, 1), ""},
        {"tables of a cell, a table fewer", tablesOf(most - 1, 1, 1), ""},
        {"as many small tables as may be, all cells", tablesOf(most, 1, each), ""},
        {"as many small tables as may be, a cell fewer", document(tables(most - 1, 1, each) + tables(1, 1, each - 1)), ""},
        {"tables of ten by ten, all cells", tablesOf(cells / 100, 10, 10), ""},
        {"tables of ten by ten, a cell fewer", document(tables(cells / 100 - 1, 10, 10) + tables(1, 9, 11)), ""},
        {"the largest tables, all cells", tablesOf(cells / int(limits[rtf::Limit::TableCells]), rows, int(limits[rtf::Limit::TableCells]) / rows), ""},
        {"the largest tables, a row fewer",
         document(tables(cells / int(limits[rtf::Limit::TableCells]) - 1, rows, int(limits[rtf::Limit::TableCells]) / rows)
                  + tables(1, rows - 1, int(limits[rtf::Limit::TableCells]) / rows)),
         ""},
    };
}

std::vector<HostileDocument> tablesPastTheLimits()
{
    const rtf::Limits limits;
    const int most = int(limits[rtf::Limit::Tables]);
    const int cells = int(limits[rtf::Limit::Cells]);
    // The last case is cells / 100 full ten-by-ten tables plus a table of a single cell, exactly
    // one cell over the limit. The third field is a piece of the refusal the reader must give.
    return {
        {"2,000 tables of a cell", tablesOf(2000, 1, 1), "tables, more than"},
        {"90 tables of ten by ten", tablesOf(90, 10, 10), "table cells, more than"},
        {"tables of a cell, a table past the most", tablesOf(most + 1, 1, 1), "tables, more than"},
        {"tables of ten by ten, a cell past the most", "{\\rtf1\\ansi " + tables(cells / 100, 10, 10) + tables(1, 1, 1) + "}",
         "table cells, more than"},
    };
}

QByteArray formattedParagraphs(qsizetype runs, qsizetype each)
{
    // There are runs / each full paragraphs, then one of runs % each letters if any remain. Runs
    // 5,000 and each 1,000 give five paragraphs; runs 4,999 give four and one of 999.
    return "{\\rtf1\\ansi " + repeated(formattedLetters(each) + "\\par\n", runs / each)
           + (runs % each ? formattedLetters(runs % each) + "\\par\n" : QByteArray()) + "}";
}

QByteArray pageBreaks(qsizetype count)
{
    // Each \page follows a word, and "last" sits on the final page, so `count` breaks make count +
    // 1 pages.
    return "{\\rtf1\\ansi " + repeated("word\\page\n", count) + "last\\par}";
}

QByteArray linesOfType(qsizetype lines, int points)
{
    // The last line ends the document: a paragraph end would begin one more line of that type.
    return "{\\rtf1\\ansi\\fs" + QByteArray::number(points * 2) + " " + repeated("W\\par\n", lines - 1) + "W}";
}

std::vector<HostileDocument> documentsAtTheLimits()
{
    const rtf::Limits limits;
    const qsizetype longest = limits[rtf::Limit::ParagraphCharacters];
    // How many paragraphs of the longest length fill the character limit.
    const qsizetype full = limits[rtf::Limit::Characters] / longest;
    const qint64 pixels = limits[rtf::Limit::PicturePixels];
    // The square root rounded down, so side × side never exceeds the pixel limit.
    const int side = int(std::sqrt(double(pixels)));
    // As many as the picture may have, and its hex the document, with room for the lines' ends; a
    // PNG stored without compression is its pixels, a filter byte a row and under 1 % of chunks.
    const qsizetype mostRuns = limits[rtf::Limit::ParagraphRuns];
    // For a document limit of 2,580,000 bytes: / 2 = 1,290,000, × 128 / 129 = 1,280,000, and less
    // 4,096 leaves 1,275,904 bytes for the PNG.
    const qsizetype mostBytes = std::min(limits[rtf::Limit::PictureBytes], limits[rtf::Limit::DocumentBytes] / 2 * 128 / 129 - 4096);
    // The largest PNG's height drops about 1 % of the bytes for chunks, then divides by a row's
    // bytes, 3 × width + 1. With a width of 1,000: 1,275,904 / 101 × 100 = 1,263,200, and / 3,001
    // gives 420 rows.
    return {
        {"one paragraph of words at the limit", paragraphs(letterRun(longest, true), 1), ""},
        {"one paragraph of words below the limit", paragraphs(letterRun(longest - 1, true), 1), ""},
        {"one paragraph of one word at the limit", paragraphs(letterRun(longest, false), 1), ""},
        {"one paragraph of one word below the limit", paragraphs(letterRun(longest - 1, false), 1), ""},
        {"the longest paragraphs of one word, all characters", paragraphs(letterRun(longest, false), full), ""},
        {"the longest paragraphs of one word, a character fewer",
         paragraphs(letterRun(longest, false), full - 1) + paragraphs(letterRun(longest - 1, false), 1), ""},
        {"paragraphs at the limit", paragraphs("word", limits[rtf::Limit::Paragraphs]), ""},
        {"paragraphs below the limit", paragraphs("word", limits[rtf::Limit::Paragraphs] - 1), ""},
        {"a table at the limits of rows and cells", table(limits[rtf::Limit::TableRows], limits[rtf::Limit::TableCells] / limits[rtf::Limit::TableRows]), ""},
        {"a table a row below the limits", table(limits[rtf::Limit::TableRows] - 1, limits[rtf::Limit::TableCells] / limits[rtf::Limit::TableRows]), ""},
        {"a table of the widest rows", table(limits[rtf::Limit::TableCells] / limits[rtf::Limit::RowCells], limits[rtf::Limit::RowCells]), ""},
        {"a picture at the limit of pixels", picture(packedPng(side, pixels), ""), ""},
        {"a picture a row below the limit of pixels", picture(packedPng(side, pixels - side), ""), ""},
        {"a PNG of the most bytes", picture(plainPng(side / 2, int(mostBytes / 101 * 100 / (3 * (side / 2) + 1))), ""), ""},
        {"a paragraph of a format a letter at the limit", formattedParagraphs(limits[rtf::Limit::ParagraphRuns], mostRuns), ""},
        {"a paragraph of a format a letter below the limit", formattedParagraphs(limits[rtf::Limit::ParagraphRuns] - 1, mostRuns), ""},
        {"formats a letter, all runs", formattedParagraphs(limits[rtf::Limit::Runs], mostRuns), ""},
        {"formats a letter, a run fewer", formattedParagraphs(limits[rtf::Limit::Runs] - 1, mostRuns), ""},
        {"page breaks at the limit", pageBreaks(limits[rtf::Limit::PageBreaks]), ""},
        {"page breaks below the limit", pageBreaks(limits[rtf::Limit::PageBreaks] - 1), ""},
        // One line of 400-point type fills a letter page inside inch margins: a page a line.
        {"huge type, as many pages as a piece may take", linesOfType(limits[rtf::Limit::Pages], 400), ""},
        {"huge type, a page fewer", linesOfType(limits[rtf::Limit::Pages] - 1, 400), ""},
        // 100-point type fills a label of two inches: a label a line.
        {"huge type, as many labels as a piece may take", linesOfType(limits[rtf::Limit::Pages], 100), ""},
        {"huge type, a label fewer", linesOfType(limits[rtf::Limit::Pages] - 1, 100), ""},
    };
}

std::vector<HostileDocument> picturesAtTheBound()
{
    // Photographs of 4096 by 3072 pixels are at the limit of one picture, and with a picture of
    // 4096 pixels across as tall as the rest needs the pixels of all are at their limit.
    const rtf::Limits limits;
    const int width = 4096;
    // With photographs of 4096 by 3072 and 33,554,432 pixels in all: photographs = 33,554,432 /
    // 12,582,912 = 2, and the remaining 8,388,608 pixels give restHeight = 2,048.
    const int height = int(limits[rtf::Limit::PicturePixels] / width);
    const qint64 photographs = limits[rtf::Limit::AllPicturePixels] / (qint64(width) * height);
    const int restHeight = int((limits[rtf::Limit::AllPicturePixels] - photographs * width * height) / width);
    const char* past = "more than the 33,554,432 pixels a stationery document may have";
    std::vector<HostileDocument> shapes;
    for (const char* format : {"PNG", "JPEG"}) {
        const QByteArray photograph = blockPicture(width, height, format);
        // The same photograph repeated, so the documents differ only in how many pictures they
        // hold.
        std::vector<QByteArray> atTheLimit(size_t(photographs), photograph);
        // A shade of 8 changes its bands' values, so the rest is not a copy of a photograph's
        // bytes.
        atTheLimit.push_back(blockPicture(width, restHeight, format, 8));
        std::vector<QByteArray> onePixelMore = atTheLimit;
        // One picture of a single pixel puts the total exactly one pixel over.
        onePixelMore.push_back(blockPicture(1, 1, format));
        // `format` is a pointer, so it is compared by its characters through string_view.
        const bool png = format == std::string_view("PNG");
        shapes.push_back({png ? "PNGs of 12 million pixels and one of the rest, the pixels of all pictures at the limit"
                              : "JPEGs of 12 million pixels and one of the rest, the pixels of all pictures at the limit",
                          pictures(atTheLimit), ""});
        shapes.push_back({png ? "the PNGs and a pixel more" : "the JPEGs and a pixel more", pictures(onePixelMore), past});
        shapes.push_back({png ? "ten PNGs of 12 million pixels" : "ten JPEGs of 12 million pixels",
                          pictures(std::vector<QByteArray>(10, photograph)), past});
    }
    return shapes;
}

std::vector<HostileDocument> hostileDocuments()
{
    const rtf::Limits limits;
    // 15 << 20 is 15,728,640 bytes, made of 1,572,864 pieces of ten letters with no paragraph end.
    const QByteArray letters = repeated("abcdefghij", (15 << 20) / 10);
    // Refused shapes stand beside ones the reader accepts: 15 rows of 63 cells is TableCells /
    // RowCells rows. The 12 MB case is 3,000 paragraphs of 4,000 bytes, and the 1700 by 1700 PNG
    // carries 8,671,700 bytes of pixel data.
    return {
        {"one row of 20,000 cells", table(1, 20000), "more than 63 cells"},
        {"158 rows of 63 cells", table(158, limits[rtf::Limit::RowCells]), "a table of more than 500 rows or 1,000 cells"},
        {"15 rows of 63 cells", table(limits[rtf::Limit::TableCells] / limits[rtf::Limit::RowCells], limits[rtf::Limit::RowCells]), ""},
        {"50,000 rows of 2 cells", table(50000, 2), "a table of more than 500 rows or 1,000 cells"},
        {"50,000 rows of 1 cell", table(50000, 1), "a table of more than 500 rows or 1,000 cells"},
        {"500 rows of 2 cells", table(limits[rtf::Limit::TableRows], 2), ""},
        {"1,000,000 paragraphs", "{\\rtf1 " + repeated("\\par\n", 1000000) + "}", "more than 10,000 paragraphs"},
        {"10,000 paragraphs of a word", "{\\rtf1 " + repeated("word\\par\n", limits[rtf::Limit::Paragraphs] - 1) + "}", ""},
        {"15 MB of letters", "{\\rtf1 " + letters + "}", "a paragraph of more than 5,000 characters"},
        {"12 MB of letters in paragraphs", paragraphs(repeated("abcdefghi ", 400), 3000), "more than 200,000 characters"},
        {"200,000 letters in one paragraph", "{\\rtf1 " + repeated("abcdefghi ", limits[rtf::Limit::Characters] / 10) + "}",
         "a paragraph of more than 5,000 characters"},
        {"200,000 letters in paragraphs", paragraphs(repeated("abcdefghi ", limits[rtf::Limit::ParagraphCharacters] / 10), 40), ""},
        {"an 8 MB PNG as binary", binaryPicture(plainPng(1700, 1700)), "larger than 7 MB"},
        {"a paragraph of 5,000 letters, a format each", formattedParagraphs(5000, 5000), "more than 200 formatting runs"},
        {"forty paragraphs of 5,000 letters, a format each", formattedParagraphs(200000, 5000), "more than 200 formatting runs"},
        {"forty paragraphs of 1,000 letters, a format each", formattedParagraphs(40000, 1000), "more than 200 formatting runs"},
        {"200 paragraphs of 200 letters, a format each", formattedParagraphs(40000, 200), "more than 20,000 formatting runs"},
        {"9,999 page breaks", pageBreaks(9999), "more than 499 page breaks"},
        {"a picture scaled past 32 bits",
         picture(plainPng(4, 4), "\\picwgoal2147483647\\pichgoal2147483647\\picscalex2147483647\\picscaley2147483647"), ""},
    };
}

QByteArray paragraphExtremes()
{
    // Every paragraph spacing control is set to 2147483647 or -2147483648, the ends of a signed
    // 32-bit integer.
    return "{\\rtf1\\ansi\\pard\\li2147483647\\ri-2147483648\\fi-2147483648\\sb2147483647\\sa2147483647"
           "\\sl-2147483648 Dear guest,\\par}";
}

std::vector<HostileDocument> extremeParagraphs()
{
    // Some words carry a control before them (\slmult1, \tqr, \tqdec), so the same number reaches
    // another kind of line spacing or tab stop.
    static constexpr const char* Words[] = {"\\li", "\\ri", "\\fi", "\\sb", "\\sa", "\\sl", "\\slmult1\\sl",
                                            "\\tx", "\\tqr\\tx", "\\tqdec\\tx"};
    static constexpr const char* Values[] = {"2147483647", "-2147483648"};
    std::vector<HostileDocument> documents;
    // Labels are built here as temporaries, so each is kept by lasting before its pointer is
    // stored.
    const auto add = [&documents](const QByteArray& what, const QByteArray& rtf) {
        documents.push_back({lasting(what), rtf, ""});
    };
    // Ten words by two values, in one paragraph and in twenty, make 40 documents; four combined
    // ones follow.
    for (const char* word : Words)
        for (const char* value : Values) {
            // The \tab makes the paragraph use its tab stops, so the \tx values are laid out.
            const QByteArray paragraph = "\\pard" + QByteArray(word) + value + " Dear\\tab guest,\\par\n";
            add(QByteArray(word) + value + " in a paragraph", "{\\rtf1\\ansi " + paragraph + "}");
            add(QByteArray(word) + value + " in 20 paragraphs", "{\\rtf1\\ansi " + repeated(paragraph, 20) + "}");
        }
    // The same values as paragraphExtremes, reused inside the twenty paragraphs, the table cell
    // and the header and footer.
    const QByteArray extremes = "\\li2147483647\\ri-2147483648\\fi-2147483648\\sb2147483647\\sa2147483647\\sl-2147483648";
    add("every value at its extreme", paragraphExtremes());
    add("every value at its extreme, 20 paragraphs",
        "{\\rtf1\\ansi " + repeated("\\pard" + extremes + "\\tx2147483647 Dear\\tab guest,\\par\n", 20) + "}");
    add("every value at its extreme in a table cell",
        "{\\rtf1\\ansi \\trowd\\cellx2000\\cellx4000\\pard\\intbl" + extremes + " Dear\\cell\\pard\\intbl guest\\cell\\row\\pard after\\par}");
    add("every value at its extreme in the header and footer",
        "{\\rtf1\\ansi {\\header\\pard" + extremes + " Head\\par}{\\footer\\pard" + extremes + " Foot\\par}\\pard Dear guest,\\par}");
    return documents;
}

std::vector<HostileDocument> hostileCorpus()
{
    std::vector<HostileDocument> corpus;
    // Calls the six builders in turn; each returns a temporary vector, so its documents are moved
    // into the corpus rather than copied.
    for (std::vector<HostileDocument> (*shapes)() : {&hostileDocuments, &documentsAtTheLimits, &tablesAtTheLimits,
                                                      &tablesPastTheLimits, &picturesAtTheBound, &extremeParagraphs})
        for (HostileDocument& document : shapes())
            corpus.push_back(std::move(document));
    return corpus;
}

std::vector<HostileDocument> rtfFilesIn(const QString& folder)
{
    // Only regular files ending in .rtf, sorted by name, so the order is the same every run.
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    std::vector<HostileDocument> documents;
    for (const QString& name : files) {
        QFile file(QDir(folder).filePath(name));
        // A file that cannot be opened is skipped without a note.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The name is a temporary UTF-8 array, so lasting keeps it for `what`.
        documents.push_back({lasting(name.toUtf8()), file.readAll(), ""});
    }
    return documents;
}

qint64 residentGrowth()
{
    // Finds a line such as "VmHWM: 1234 kB" and returns its number in bytes, or 0 when the line is
    // missing.
    const auto field = [](const QByteArray& status, const char* name) -> qint64 {
        const QRegularExpression line(QStringLiteral("%1:\\s+(\\d+) kB").arg(QLatin1String(name)));
        const QRegularExpressionMatch match = line.match(QString::fromLatin1(status));
        return match.hasMatch() ? match.captured(1).toLongLong() * 1024 : 0;
    };
    QFile statusFile(QStringLiteral("/proc/self/status"));
    // Without /proc the growth is reported as 0.
    if (!statusFile.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray status = statusFile.readAll();
    // Starts at 0, so the first call reports the whole peak reached so far.
    static qint64 held = 0;
    // The peak since the last reset, less what was resident at the last call, never below 0.
    const qint64 growth = std::max<qint64>(0, field(status, "VmHWM") - held);
    // Writing 5 sets the peak back to what the process holds now.
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
    // Taken from the same snapshot as the peak, read before the reset, so the next call measures
    // from this point.
    held = field(status, "VmRSS");
    return growth;
}

} // namespace stationerytest
