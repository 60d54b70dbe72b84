#include "rtf/DocumentLimits.h"

#include "platform/TextMeasure.h"
#include "rtf/DecodedPictures.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfText.h"
#include "rtf/TextFonts.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace rtf {

namespace {

// How a bound and a document's figure are written, and how the counts of two parts combine.
enum class Unit { Count, Megabytes };
enum class Sum { Total, Largest };

struct Row {
    Limit limit;
    qsizetype most;
    Unit unit;
    Sum sum;
    const char* sentence; // %1 the bound
    const char* measured; // %1 the bound, %2 the document's figure; null where no figure is known
};

// The limits, one row each, in the order an edit past several is refused by the first.
constexpr Row Table[] = {
    // Set with the pixels of all pictures from the same second and 200 MB: a door stores a photograph
    // as a JPEG of quality 90, a grainy one of a page's width 1.4 MB, and the document writes it as
    // hex, two letters a byte. Six page-wide ones on a letter page take 17 MB; a piece at the bound
    // holds six of 2 MB each and still opens and prints within them (bench/docs/stationery.md).
    {Limit::DocumentBytes, qsizetype(24) << 20, Unit::Megabytes, Sum::Largest,
     QT_TRANSLATE_NOOP("rtf", "The document is longer than the %1 MB a stationery document may have."),
     QT_TRANSLATE_NOOP("rtf", "The document is %2 MB long, more than the %1 MB a stationery document may have; make it "
                              "shorter or use fewer or smaller pictures.")},
    {Limit::GroupDepth, 200, Unit::Count, Sum::Largest,
     QT_TRANSLATE_NOOP("rtf", "The document nests its groups more than %1 deep, so it cannot be read."), nullptr},
    {Limit::PictureBytes, qsizetype(7) << 20, Unit::Megabytes, Sum::Largest,
     QT_TRANSLATE_NOOP("rtf", "A picture in the document is larger than %1 MB, so the document cannot be read."),
     QT_TRANSLATE_NOOP("rtf", "The picture is %2 MB, more than the %1 MB a picture in a stationery document may have; "
                              "choose a smaller picture.")},
    // The pixels stored: a door reduces a picture to what it prints at, and stores one placed larger
    // than 140 square inches at less than 300 to the inch.
    {Limit::PicturePixels, (qsizetype(48) << 20) / 4, Unit::Count, Sum::Largest,
     QT_TRANSLATE_NOOP("rtf", "A picture in the document has more than the %1 pixels a stationery document can show."),
     QT_TRANSLATE_NOOP("rtf", "The picture has %2 pixels, more than the %1 a picture in a stationery document may have; "
                              "choose a smaller picture.")},
    {Limit::Paragraphs, 10000, Unit::Count, Sum::Total,
     QT_TRANSLATE_NOOP("rtf", "The document has more than %1 paragraphs, more than a stationery document may have."), nullptr},
    {Limit::Characters, 200000, Unit::Count, Sum::Total,
     QT_TRANSLATE_NOOP("rtf", "The document has more than %1 characters of text, more than a stationery document may have."),
     nullptr},
    // A line breaks inside a long word in time that grows with the square of the word's length.
    {Limit::ParagraphCharacters, 5000, Unit::Count, Sum::Largest,
     QT_TRANSLATE_NOOP("rtf",
                       "The document has a paragraph of more than %1 characters, more than a stationery document may have."),
     nullptr},
    {Limit::RowCells, 63, Unit::Count, Sum::Largest, // as many as word processors allow
     QT_TRANSLATE_NOOP("rtf", "The document has a table row of more than %1 cells, more than a stationery document may have."),
     nullptr},
    // A table is held to its rows and its cells together: a long list of two columns passes both
    // at once, and which the count met first must not change what the user is told. One sentence
    // (TableSentence) names both and says how to split the table.
    {Limit::TableRows, 500, Unit::Count, Sum::Largest, nullptr, nullptr},
    {Limit::TableCells, 1000, Unit::Count, Sum::Largest, nullptr, nullptr}, // a cell lays out as dearly as ten paragraphs
    // A table costs its frame and the grid of its cells, however little they hold, and more the more
    // tables stand before it: 2,000 tables of a cell took 3 to 5 s to print on a sheet, 90 of ten by
    // ten 5 to 7 s. At these bounds every shape takes at most 0.6 s in every path.
    {Limit::Tables, 500, Unit::Count, Sum::Total,
     QT_TRANSLATE_NOOP("rtf", "The document has more than %1 tables, more than a stationery document may have."), nullptr},
    {Limit::Cells, 2000, Unit::Count, Sum::Total,
     QT_TRANSLATE_NOOP("rtf", "The document has more than %1 table cells, more than a stationery document may have."),
     nullptr},
    // A paragraph is laid out in time that grows with the square of its runs: 5,000 took 1.2 to 2.4 s,
    // 200 take 5 ms; a run costs 20 to 30 microseconds in every path.
    {Limit::ParagraphRuns, 200, Unit::Count, Sum::Largest,
     QT_TRANSLATE_NOOP("rtf", "The document has a paragraph of more than %1 formatting runs, more than a stationery "
                              "document may have."),
     nullptr},
    {Limit::Runs, 20000, Unit::Count, Sum::Total,
     QT_TRANSLATE_NOOP("rtf", "The document has more than %1 formatting runs, more than a stationery document may have."),
     nullptr},
    // Each page is laid out, drawn and printed whole, however little it holds: half a millisecond
    // a page in print.
    {Limit::PageBreaks, 499, Unit::Count, Sum::Total,
     QT_TRANSLATE_NOOP("rtf", "The document has more than %1 page breaks, more than a stationery document may have."),
     nullptr},
    {Limit::Pages, 500, Unit::Count, Sum::Largest,
     QT_TRANSLATE_NOOP("rtf", "The document takes more than %1 pages, more than a stationery document may have."),
     QT_TRANSLATE_NOOP("rtf", "The document takes %2 pages, more than the %1 a stationery document may have.")},
    // 128 MB decoded, at four bytes a pixel as every picture is shown and printed: six photographs
    // each as large as a letter page's text area takes at 300 to the inch (5.5 million pixels), and
    // an A6 card's four with room to spare. Pictures are decoded at what they print at, a JPEG at a
    // smaller scale as it is read, so a piece at the bound opens and prints within a second and 200
    // MB (bench/docs/stationery.md); a page-wide photograph costs what it prints at, not its camera's.
    {Limit::AllPicturePixels, (qsizetype(128) << 20) / 4, Unit::Count, Sum::Total,
     QT_TRANSLATE_NOOP("rtf", "The pictures of the document have more than %1 pixels together, more than a stationery "
                              "document may have."),
     QT_TRANSLATE_NOOP("rtf", "The pictures of the document have %2 pixels together, more than the %1 pixels a "
                              "stationery document may have; use fewer or smaller pictures.")},
    // A document is written and read with its tables side by side: a table inside a cell would come
    // back as lines of that cell, so none comes in. Tables inside cells in a file from elsewhere are
    // read as their cells' paragraphs, each in its turn in the cell that holds the table.
    {Limit::TablesInCells, 0, Unit::Count, Sum::Total,
     QT_TRANSLATE_NOOP("rtf", "A table cannot stand inside a table cell of a stationery document; put the caret "
                              "outside the table, below it, and insert the table there."),
     nullptr},
    // A picture file is held whole while it is read (its pixels are not: a PNG is read row by row):
    // a 50-Mpx phone photograph takes 10 to 25 MB, a 12-Mpx one offered by an image viewer as a PNG
    // 20 to 35 MB, a 48-Mpx one saved as a PNG 70 to 110 MB.
    {Limit::ReadPictureBytes, qsizetype(128) << 20, Unit::Megabytes, Sum::Largest,
     QT_TRANSLATE_NOOP("rtf", "A picture file is longer than the %1 MB this program reads of a picture."),
     QT_TRANSLATE_NOOP("rtf", "The picture file is %2 MB, more than the %1 MB this program reads of a picture; save "
                              "it smaller and insert that.")},
    // A JPEG is decoded at the smallest eighth of its size that holds what it will be stored at, a
    // PNG row by row to it; the coded data is read whole all the same: a phone's 50-Mpx photograph
    // within a second.
    {Limit::ReadScaledPixels, qsizetype(48) << 20, Unit::Count, Sum::Largest,
     QT_TRANSLATE_NOOP("rtf", "A picture has more than the %1 pixels this program reads of a picture."),
     QT_TRANSLATE_NOOP("rtf", "The picture has %2 pixels, more than the %1 this program reads of a picture; save it "
                              "smaller and insert that.")},
    // Decoded whole, up to eight bytes a pixel (Qt's allocation limit): a bitmap, a GIF, a WebP.
    {Limit::ReadWholePixels, (qsizetype(48) << 20) / 4, Unit::Count, Sum::Largest,
     QT_TRANSLATE_NOOP("rtf", "A picture has more than the %1 pixels this program reads of a picture in its form."),
     QT_TRANSLATE_NOOP("rtf", "The picture has %2 pixels, more than the %1 this program reads of a picture in its "
                              "form, which is read whole; save it as a JPEG, or smaller, and insert that.")},
    // A progressive JPEG's decoder keeps two bytes of every coefficient until its last scan, at
    // whatever scale it writes: a 48-Mpx photograph coded as cameras code it (colour at half the
    // resolution each way) takes 144 MB, held in memory; one coded at full colour, as editors
    // export at their highest quality, takes twice that: as much as this holds in memory, the rest
    // in a temporary file (JpegCoefficients.h). What is held in memory is counted.
    {Limit::ReadCoefficientBytes, qsizetype(144) << 20, Unit::Megabytes, Sum::Largest,
     QT_TRANSLATE_NOOP("rtf", "A progressive JPEG takes more than the %1 MB this program gives a picture to read it."),
     QT_TRANSLATE_NOOP("rtf", "The picture is a progressive JPEG that takes %2 MB to read, more than the %1 MB this "
                              "program gives a picture; save it again as a JPEG that is not progressive (baseline), or "
                              "smaller, and insert that.")},
    // An RTF file brought in is read whole, its pictures as hex, two letters a byte, before each is
    // reduced to what the piece stores: a file may hold a few camera photographs, which the
    // document's length then counts as stored. As long as a picture file a door reads.
    {Limit::ReadDocumentBytes, qsizetype(48) << 20, Unit::Megabytes, Sum::Largest,
     QT_TRANSLATE_NOOP("rtf", "A file is longer than the %1 MB this program reads of a file to insert."),
     QT_TRANSLATE_NOOP("rtf", "The file is %2 MB, more than the %1 MB this program reads of a file to insert; save it "
                              "with fewer or smaller pictures and insert that.")},
};
static_assert(std::size(Table) == size_t(LimitCount), "every limit has its row");

// %1 the bound of a table's rows, %2 of its cells.
constexpr const char* TableSentence =
    QT_TRANSLATE_NOOP("rtf", "The document has a table of more than %1 rows or %2 cells, more than a stationery "
                             "document may have; split it into tables of at most %1 rows and %2 cells each.");

constexpr const Row& rowOf(Limit limit)
{
    return Table[size_t(limit)];
}

constexpr bool inOrder()
{
    for (size_t i = 0; i < std::size(Table); ++i)
        if (size_t(Table[i].limit) != i)
            return false;
    return true;
}
static_assert(inOrder(), "the rows stand in the order of the limits");

enum class Written { Bound, Figure };

// Figures as the language of the sentences writes them, grouped ("16,777,216"): the sentences are
// English, whatever the system's own language.
QLocale sentenceLocale()
{
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale;
}

// Megabytes as the bounds count them, 2^20 bytes; a figure rounded up to a tenth, so that a
// document a byte past a bound is said to be past it.
QString written(qsizetype value, Unit unit, Written as)
{
    const QLocale locale = sentenceLocale();
    if (unit == Unit::Count)
        return locale.toString(qint64(value));
    constexpr qsizetype Megabyte = qsizetype(1) << 20;
    if (as == Written::Bound || value % Megabyte == 0)
        return locale.toString(qint64(value / Megabyte));
    const qsizetype tenths = (value * 10 + Megabyte - 1) / Megabyte;
    return locale.toString(double(tenths) / 10, 'f', 1);
}

qsizetype lettersOf(const QTextBlock& block)
{
    // A picture stands in the text as one object character; it is written as a picture, not text.
    const QString text = block.text();
    return text.size() - text.count(QChar::ObjectReplacementCharacter);
}

qsizetype runsOf(const QTextBlock& block)
{
    qsizetype runs = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        ++runs;
    return runs;
}

qsizetype picturePixelsOf(const QTextBlock& block)
{
    qsizetype pixels = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat())
            pixels += picturePixels(*block.document(), format.toImageFormat().name()) * it.fragment().length();
    return pixels;
}

void countBlock(const QTextBlock& block, Counts& counts)
{
    const qsizetype letters = lettersOf(block);
    const qsizetype runs = runsOf(block);
    counts.add(Limit::Characters, letters);
    counts.add(Limit::ParagraphCharacters, letters);
    counts.add(Limit::Runs, runs);
    counts.add(Limit::ParagraphRuns, runs);
    counts.add(Limit::AllPicturePixels, picturePixelsOf(block));
}

// The blocks of `frame`'s range, each written with a paragraph end of its own.
void countBlocks(const QTextDocument& part, int from, int to, Counts& counts)
{
    for (QTextBlock block = part.findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
        counts.add(Limit::Paragraphs, 1);
        countBlock(block, counts);
    }
}

void countGrid(const QTextTable& table, Counts& counts)
{
    const qsizetype rows = table.rows();
    const qsizetype columns = table.columns();
    counts.add(Limit::RowCells, columns);
    counts.add(Limit::TableRows, rows);
    counts.add(Limit::TableCells, rows * columns);
    counts.add(Limit::Tables, 1);
    counts.add(Limit::Cells, rows * columns);
}

// Tables inside cells, which Qt makes where a table comes in at a caret in a cell: the writer keeps
// only their paragraphs, which their cell's count holds, but the layout pays for their grids while
// they stand, and they are refused as they come.
void countNestedTables(const QTextFrame& frame, Counts& counts)
{
    for (const QTextFrame* child : frame.childFrames())
        if (const auto* table = qobject_cast<const QTextTable*>(child)) {
            counts.add(Limit::TablesInCells, 1);
            countGrid(*table, counts);
            countNestedTables(*table, counts);
        }
}

void countTable(const QTextDocument& part, const QTextTable& table, Counts& counts)
{
    countGrid(table, counts);
    countNestedTables(table, counts);
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                counts.add(Limit::Paragraphs, 1); // covered by a merged cell: an empty cell of its own
            else
                countBlocks(part, cell.firstPosition(), cell.lastPosition(), counts);
        }
}

} // namespace

Limits::Limits()
{
    for (const Row& row : Table)
        m_most[size_t(row.limit)] = row.most;
}

QString refusal(Limit limit, const Limits& limits)
{
    if (limit == Limit::TableRows || limit == Limit::TableCells)
        return rtfText(TableSentence)
            .arg(written(limits[Limit::TableRows], Unit::Count, Written::Bound),
                 written(limits[Limit::TableCells], Unit::Count, Written::Bound));
    const Row& row = rowOf(limit);
    const QString sentence = rtfText(row.sentence);
    // A bound of none has no figure to name.
    return sentence.contains(QLatin1String("%1")) ? sentence.arg(written(limits[limit], row.unit, Written::Bound)) : sentence;
}

QString refusal(Limit limit, qsizetype figure, const Limits& limits)
{
    const Row& row = rowOf(limit);
    if (!row.measured || (limit == Limit::Pages && figure == UncountedPages))
        return refusal(limit, limits);
    return rtfText(row.measured)
        .arg(written(limits[limit], row.unit, Written::Bound), written(figure, row.unit, Written::Figure));
}

QString refusalPast(Limit limit, qsizetype count, const Limits& limits)
{
    return count > limits[limit] ? refusal(limit, count, limits) : QString();
}

QString noRoomSentence(Limit limit, const QStringList& names, const Limits& limits)
{
    const bool pixels = limit == Limit::AllPicturePixels;
    const QString bound = written(limits[limit], rowOf(limit).unit, Written::Bound);
    if (names.size() == 1)
        return (pixels ? rtfText(QT_TRANSLATE_NOOP("rtf", "The picture %1 was left out: with it, the pictures of the "
                                                          "document would have more than the %2 pixels together a "
                                                          "stationery document may have. Put it in another piece, or use "
                                                          "fewer or smaller pictures."))
                       : rtfText(QT_TRANSLATE_NOOP("rtf", "The picture %1 was left out: with it, the document would be "
                                                          "longer than the %2 MB a stationery document may have. Put it "
                                                          "in another piece, or use fewer or smaller pictures.")))
            .arg(names.front(), bound);
    return (pixels ? rtfText(QT_TRANSLATE_NOOP("rtf", "%1 pictures were left out: with them, the pictures of the document "
                                                      "would have more than the %2 pixels together a stationery document "
                                                      "may have. Left out: %3. Put them in another piece, or use fewer or "
                                                      "smaller pictures."))
                   : rtfText(QT_TRANSLATE_NOOP("rtf", "%1 pictures were left out: with them, the document would be longer "
                                                      "than the %2 MB a stationery document may have. Left out: %3. Put "
                                                      "them in another piece, or use fewer or smaller pictures.")))
        .arg(sentenceLocale().toString(qint64(names.size())), bound, names.join(QStringLiteral(", ")));
}

int pictureAllocationMegabytes(const Limits& limits)
{
    // Qt decodes a PNG of 16 bits a channel to eight bytes a pixel, and counts that against its limit.
    // A stored picture is within it too: its pixels are bounded no higher.
    const qsizetype pixels = std::max(limits[Limit::ReadWholePixels], limits[Limit::PicturePixels]);
    return int(std::min<qsizetype>(pixels * 8 >> 20, std::numeric_limits<int>::max()));
}

QString plainTextRefusal(QStringView text, const Limits& limits)
{
    if (text.size() > limits[Limit::Characters])
        return refusal(Limit::Characters, limits);
    // Lines, as the paragraphs they become: the last only when it holds something.
    const qsizetype ends = text.count(QLatin1Char('\n'));
    if (ends + (text.isEmpty() || text.endsWith(QLatin1Char('\n')) ? 0 : 1) > limits[Limit::Paragraphs])
        return refusal(Limit::Paragraphs, limits);
    for (const QStringView line : text.tokenize(QLatin1Char('\n')))
        if (line.size() > limits[Limit::ParagraphCharacters])
            return refusal(Limit::ParagraphCharacters, limits);
    return {};
}

QString plainTextLengthRefusal(qsizetype bytes, const Limits& limits)
{
    // No encoding takes more than three bytes for a character of text, after a mark of three.
    if (bytes > 3 * limits[Limit::Characters] + 3)
        return refusal(Limit::Characters, limits);
    return {};
}

void Counts::add(Limit limit, qsizetype count)
{
    qsizetype& held = (*this)[limit];
    held = rowOf(limit).sum == Sum::Total ? held + count : std::max(held, count);
}

Counts& Counts::operator+=(const Counts& other)
{
    for (const Row& row : Table)
        add(row.limit, other[row.limit]);
    return *this;
}

Counts& Counts::operator-=(const Counts& other)
{
    for (const Row& row : Table)
        if (row.sum == Sum::Total)
            (*this)[row.limit] -= other[row.limit];
    return *this;
}

QString Counts::refusal(const Limits& limits) const
{
    for (const Row& row : Table)
        if ((*this)[row.limit] > limits[row.limit])
            return rtf::refusal(row.limit, (*this)[row.limit], limits);
    return {};
}

Counts countsOf(const QTextDocument& part)
{
    // As the reader counts the part: every paragraph and every cell, the last paragraph only when
    // it holds something (a paragraph mark at the end of a file leaves an empty one behind it).
    Counts counts;
    const QTextBlock last = part.lastBlock();
    for (auto it = part.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
            countTable(part, *table, counts);
        } else if (const QTextFrame* frame = it.currentFrame()) {
            countBlocks(part, frame->firstPosition(), frame->lastPosition(), counts);
        } else {
            const QTextBlock block = it.currentBlock();
            countBlock(block, counts);
            if (block != last || block.length() > 1)
                counts.add(Limit::Paragraphs, 1);
            if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                counts.add(Limit::PageBreaks, 1);
        }
    }
    return counts;
}

Counts countsOf(const std::vector<const QTextDocument*>& parts)
{
    Counts counts;
    for (const QTextDocument* part : parts)
        if (part)
            counts += countsOf(*part);
    return counts;
}

qsizetype pagesOf(const QTextDocument& body)
{
    if (body.pageSize().height() <= 0)
        return 0;
    // A height past the layout's fixed point wraps round below nothing.
    const int pages = body.pageCount();
    return pages < 1 || body.documentLayout()->documentSize().height() < 0 ? UncountedPages : pages;
}

namespace {

// Holds the length property `property` of `format` to [0, most]; true where it changed it.
bool holdLength(QTextFormat& format, int property, double most)
{
    if (!format.hasProperty(property))
        return false;
    const double value = format.doubleProperty(property);
    const double held = std::isfinite(value) ? std::clamp(value, 0.0, most) : 0.0;
    if (held == value)
        return false;
    format.setProperty(property, held);
    return true;
}

QTextLength heldLength(const QTextLength& length, double most)
{
    const double value = std::isfinite(length.rawValue()) ? length.rawValue() : 0.0;
    switch (length.type()) {
    case QTextLength::FixedLength:
        return QTextLength(QTextLength::FixedLength, std::clamp(value, 0.0, most));
    case QTextLength::PercentageLength:
        return QTextLength(QTextLength::PercentageLength, std::clamp(value, 0.0, 100.0));
    case QTextLength::VariableLength:
        break;
    }
    return length;
}

bool holdLengthProperty(QTextFormat& format, int property, double most)
{
    if (!format.hasProperty(property))
        return false;
    const QTextLength length = format.lengthProperty(property);
    const QTextLength held = heldLength(length, most);
    if (held == length)
        return false;
    format.setProperty(property, held);
    return true;
}

// A table's or a frame's lengths, and those of its cells, held to `most` layout units.
bool holdFrame(QTextFrame& frame, double most)
{
    static constexpr int Lengths[] = {QTextFormat::FrameBorder,       QTextFormat::FrameMargin,
                                      QTextFormat::FrameTopMargin,    QTextFormat::FrameBottomMargin,
                                      QTextFormat::FrameLeftMargin,   QTextFormat::FrameRightMargin,
                                      QTextFormat::FramePadding,      QTextFormat::TableCellSpacing,
                                      QTextFormat::TableCellPadding};
    bool held = false;
    QTextFrameFormat format = frame.frameFormat();
    for (const int property : Lengths)
        held |= holdLength(format, property, most);
    held |= holdLengthProperty(format, QTextFormat::FrameWidth, most);
    held |= holdLengthProperty(format, QTextFormat::FrameHeight, most);
    if (format.hasProperty(QTextFormat::TableColumnWidthConstraints)) {
        QList<QTextLength> columns = format.lengthVectorProperty(QTextFormat::TableColumnWidthConstraints);
        bool narrowed = false;
        for (QTextLength& column : columns) {
            const QTextLength kept = heldLength(column, most);
            narrowed |= kept != column;
            column = kept;
        }
        if (narrowed) {
            format.setProperty(QTextFormat::TableColumnWidthConstraints, columns);
            held = true;
        }
    }
    if (held)
        frame.setFrameFormat(format);
    auto* table = qobject_cast<QTextTable*>(&frame);
    if (!table)
        return held;
    static constexpr int CellLengths[] = {QTextFormat::TableCellTopPadding,  QTextFormat::TableCellBottomPadding,
                                          QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding,
                                          QTextFormat::TableCellTopBorder,   QTextFormat::TableCellBottomBorder,
                                          QTextFormat::TableCellLeftBorder,  QTextFormat::TableCellRightBorder};
    for (int row = 0; row < table->rows(); ++row)
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(row, column);
            // A merged cell once, at its first row and column.
            if (cell.row() != row || cell.column() != column)
                continue;
            QTextCharFormat cellFormat = cell.format();
            bool cellHeld = false;
            for (const int property : CellLengths)
                cellHeld |= holdLength(cellFormat, property, most);
            if (cellHeld)
                cell.setFormat(cellFormat);
            held |= cellHeld;
        }
    return held;
}

// The frames of `frame` that reach into [from, to], each held, those within them too.
bool holdFramesWithin(QTextFrame& frame, int from, int to, double most)
{
    bool held = false;
    for (QTextFrame* child : frame.childFrames()) {
        if (child->lastPosition() < from || child->firstPosition() > to)
            continue;
        held |= holdFrame(*child, most);
        held |= holdFramesWithin(*child, from, to, most);
    }
    return held;
}

} // namespace

bool holdToPage(QTextDocument& document, int from, int to)
{
    QTextCursor edit(&document);
    edit.joinPreviousEditBlock();
    const bool tables = holdFramesWithin(*document.rootFrame(), from, to, platform::layoutUnits(LargestPage));
    edit.endEditBlock();
    const bool paragraphs = holdParagraphsToPage(document, from, to);
    return holdCharactersToPage(document, from, to) || paragraphs || tables;
}

namespace {

// `format` with its letters' and its picture's lengths held as holdCharactersToPage holds them;
// as it was where none is past them.
QTextCharFormat heldCharacters(QTextCharFormat format)
{
    const double mostLetter = platform::layoutUnits(Length::points(LargestFontPoints));
    if (format.hasProperty(QTextFormat::FontPointSize)) {
        const double points = format.doubleProperty(QTextFormat::FontPointSize);
        if (!std::isfinite(points) || points <= 0)
            format.clearProperty(QTextFormat::FontPointSize);
        else if (points > LargestFontPoints)
            format.setFontPointSize(LargestFontPoints);
    }
    // A web page's pixel, a 96th of an inch.
    const int mostPixels = int(Length::points(LargestFontPoints).toPixels(Length::ScreenDotsPerInch));
    if (format.hasProperty(QTextFormat::FontPixelSize) && format.intProperty(QTextFormat::FontPixelSize) > mostPixels)
        format.setProperty(QTextFormat::FontPixelSize, mostPixels);
    const auto heldSpacing = [&format](int property, double most) {
        if (!format.hasProperty(property))
            return;
        const double value = format.doubleProperty(property);
        const double held = std::isfinite(value) ? std::clamp(value, -most, most) : 0.0;
        if (held != value)
            format.setProperty(property, held);
    };
    // Spacing in per cent of the letters' own is held to ten letters between two.
    const bool percent = format.hasProperty(QTextFormat::FontLetterSpacingType)
                         && format.fontLetterSpacingType() == QFont::PercentageSpacing;
    heldSpacing(QTextFormat::FontLetterSpacing, percent ? 1000.0 : mostLetter);
    if (percent && format.fontLetterSpacing() < 0)
        format.setFontLetterSpacing(0);
    heldSpacing(QTextFormat::FontWordSpacing, mostLetter);
    if (!format.isImageFormat())
        return format;
    QTextImageFormat picture = format.toImageFormat();
    const double mostPicture = platform::layoutUnits(LargestPage);
    double larger = 0;
    for (const int property : {QTextFormat::ImageWidth, QTextFormat::ImageHeight}) {
        if (!picture.hasProperty(property))
            continue;
        const double value = picture.doubleProperty(property);
        // Of no size a picture takes its own.
        if (!std::isfinite(value) || value <= 0)
            picture.clearProperty(property);
        else
            larger = std::max(larger, value);
    }
    if (larger > mostPicture)
        for (const int property : {QTextFormat::ImageWidth, QTextFormat::ImageHeight})
            if (picture.hasProperty(property))
                picture.setProperty(property, picture.doubleProperty(property) * (mostPicture / larger));
    return picture;
}

} // namespace

bool holdCharactersToPage(QTextDocument& document, int from, int to)
{
    return recastCharacters(document, from, to, heldCharacters);
}

bool holdParagraphsToPage(QTextDocument& document, int from, int to)
{
    const double most = LargestPage.toPoints();
    const auto heldIndent = [most](double value) { return std::isfinite(value) ? std::clamp(value, -most, most) : 0.0; };
    // Lines of text of the default size, as many as fill the largest page.
    const double mostPercent = most / DefaultPointSize * 100;
    // Tabs, the space between paragraphs and a line's length are held in the layout's units.
    const double mostLaidOut = platform::layoutUnits(LargestPage);
    const auto heldLaidOut = [mostLaidOut](double value) {
        return std::isfinite(value) ? std::clamp(value, 0.0, mostLaidOut) : 0.0;
    };
    static constexpr QTextFormat::Property Indents[] = {QTextFormat::BlockLeftMargin, QTextFormat::BlockRightMargin,
                                                        QTextFormat::TextIndent};
    QTextCursor edit(&document);
    bool editing = false;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        for (const QTextFormat::Property property : Indents)
            if (format.hasProperty(property))
                format.setProperty(property, heldIndent(format.doubleProperty(property)));
        for (const QTextFormat::Property property : {QTextFormat::BlockTopMargin, QTextFormat::BlockBottomMargin})
            if (format.hasProperty(property))
                format.setProperty(property, heldLaidOut(format.doubleProperty(property)));
        if (format.hasProperty(QTextFormat::LineHeight)) {
            const bool proportional = format.lineHeightType() == QTextBlockFormat::ProportionalHeight;
            const double height = format.lineHeight();
            format.setLineHeight(proportional ? std::clamp(std::isfinite(height) ? height : 0.0, 0.0, mostPercent) : heldLaidOut(height),
                                 format.lineHeightType());
        }
        QList<QTextOption::Tab> tabs = format.tabPositions();
        for (QTextOption::Tab& tab : tabs)
            tab.position = heldLaidOut(tab.position);
        if (!tabs.isEmpty())
            format.setTabPositions(tabs);
        if (format == block.blockFormat())
            continue;
        if (!editing) {
            edit.joinPreviousEditBlock();
            editing = true;
        }
        edit.setPosition(block.position());
        edit.setBlockFormat(format);
    }
    if (editing)
        edit.endEditBlock();
    return editing;
}

QString growthRefusal(const Counts& before, const Counts& after, const Limits& limits)
{
    for (const Row& row : Table)
        if (after[row.limit] > limits[row.limit] && after[row.limit] > before[row.limit])
            return refusal(row.limit, after[row.limit], limits);
    return {};
}

} // namespace rtf
