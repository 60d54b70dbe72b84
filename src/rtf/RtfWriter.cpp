/*
 * Writes one or more QTextDocuments out as RTF bytes. run() first gathers every font family and
 * colour from the body, header and footer, because the font and colour tables must come before any
 * text that names them by index. After the tables it writes the page size, the header and footer
 * destinations, the fixed pictures as page-anchored shapes, and then the body. writeFrameBlocks
 * sets m_current, which writeTable, writeRuns and charProps then use. Within each paragraph, runs
 * are grouped by identical character properties and by field id.
 */
#include "rtf/RtfWriter.h"

#include "platform/TableRules.h"
#include "platform/TextMeasure.h"
#include "platform/TextValues.h"
#include "rtf/DocumentPictures.h"
#include "rtf/MergeFields.h"
#include "rtf/ParagraphSpacing.h"
#include "rtf/TextFonts.h"

#include <QBuffer>
#include <QFont>
#include <QFontInfo>
#include <QImageReader>
#include <QRectF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <cmath>
#include <vector>

namespace rtf {

namespace {

// The text width a table's columns share when their widths are not fixed: a letter page less
// the default margins.
constexpr Length DefaultTextWidth = Length::inches(6);

// Rounded to the nearest whole twip, so 12 points give 240.
long long twips(double points)
{
    return std::llround(Length::points(points).toTwips());
}

QByteArray number(long long value)
{
    return QByteArray::number(value);
}

// A family that names a kind of font to fontconfig ("Sans Serif", Qt's default, "serif",
// "monospace") is no font another reader knows: the family the text is drawn in is written. Any
// other family is written as given, installed here or not.
QString drawnFamily(const QString& family)
{
    static const QStringList kinds = {QStringLiteral("sans serif"), QStringLiteral("sans-serif"), QStringLiteral("sans"),
                                      QStringLiteral("serif"), QStringLiteral("monospace"), QStringLiteral("mono"),
                                      QStringLiteral("system-ui")};
    // The name is compared after trimming and lower-casing, so " Serif " counts as a kind.
    if (!kinds.contains(family.trimmed().toLower()))
        return family;
    // QFontInfo reports the family that the font system actually matched. If it reports none, the
    // name is kept as given.
    const QString drawn = QFontInfo(QFont(family)).family();
    return drawn.isEmpty() ? family : drawn;
}

QString familyOf(const QTextCharFormat& format, const QString& fallback)
{
    // Only the first of the format's families is used; a format with none takes the fallback.
    const QString family = format.fontFamilies().toStringList().value(0);
    return family.isEmpty() ? fallback : drawnFamily(family);
}

QColor colourOf(const QTextCharFormat& format, QTextFormat::Property property)
{
    if (!format.hasProperty(property))
        return {};
    const QBrush brush = format.brushProperty(property);
    // A property that is absent, or set to NoBrush, gives an invalid colour, which callers read as
    // "no colour".
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

// Holds the output bytes and the font and colour tables while one document set is written. Each
// Writer is used for one run().
class Writer {
public:
    Writer(const QTextDocument& body, const QTextDocument* header, const QTextDocument* footer,
           const std::optional<PageLayout>& page, const std::vector<FixedPicture>* fixed = nullptr)
        : m_body(body), m_header(header), m_footer(footer), m_page(page), m_fixed(fixed)
    {
    }
    QByteArray run();

private:
    void collectFontsAndColours();
    void collect(const QTextCharFormat& format);
    void writeFrameBlocks(const QTextDocument& document);
    void writeTable(const QTextTable& table);
    void writeParagraph(const QTextBlock& block, bool inTable);
    void writeRuns(const QTextBlock& block);
    void writeRunsOf(QTextBlock::iterator& it, int field);
    QByteArray charProps(const QTextCharFormat& format) const;
    void writeText(QStringView text);
    void writePicture(const QTextDocument& document, const QTextImageFormat& format);
    void writeBlockEnd(const QTextBlock& block, const QByteArray& end);
    void writeFixedPictures();

    const QTextDocument& m_body;
    const QTextDocument* m_header;
    const QTextDocument* m_footer;
    // A reference, so the optional it points to must outlive the Writer.
    const std::optional<PageLayout>& m_page;
    const std::vector<FixedPicture>* m_fixed;
    // The document whose blocks are being written; set by writeFrameBlocks before any block of it
    // is written.
    const QTextDocument* m_current = nullptr;
    QByteArray m_out;
    QString m_defaultFamily;
    // A family's index here is its \f number. Index 0 is the default family, which matches \deff0
    // in the header.
    QStringList m_fonts;
    // The colour table is written after an empty first entry, so the colour at index i is referred
    // to as i + 1.
    QList<QColor> m_colours;
};

QByteArray Writer::run()
{
    // The default family must be first in the list before collecting starts, so that it gets index
    // 0.
    m_defaultFamily = drawnFamily(m_body.defaultFont().family());
    m_fonts << m_defaultFamily;
    collectFontsAndColours();

    m_out.reserve(64 * 1024);
    m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        QString name = m_fonts[i];
        // A semicolon ends a font-table entry, so one inside a family name becomes a space.
        name.replace(QLatin1Char(';'), QLatin1Char(' '));
        m_out += "{\\f" + number(i) + "\\fnil\\fcharset0 " + text::rtfEscaped(name).toLatin1() + ";}";
    }
    // The ';' right after \colortbl is the empty entry 0.
    m_out += "}\n{\\colortbl;";
    for (const QColor& colour : std::as_const(m_colours))
        m_out += "\\red" + number(colour.red()) + "\\green" + number(colour.green()) + "\\blue" + number(colour.blue())
                 + ";";
    m_out += "}\n";
    // Page size and margins are written only when a layout is given; write(QTextDocument) passes
    // none.
    if (m_page) {
        const PageLayout& page = *m_page;
        m_out += "\\paperw" + number(page.width.wholeTwips()) + "\\paperh" + number(page.height.wholeTwips())
                 + "\\margl" + number(page.left.wholeTwips()) + "\\margr" + number(page.right.wholeTwips())
                 + "\\margt" + number(page.top.wholeTwips()) + "\\margb" + number(page.bottom.wholeTwips()) + "\n";
    }
    if (m_header) {
        m_out += "{\\header\n";
        writeFrameBlocks(*m_header);
        m_out += "}\n";
    }
    if (m_footer) {
        m_out += "{\\footer\n";
        writeFrameBlocks(*m_footer);
        m_out += "}\n";
    }
    // Fixed pictures come before the body's first paragraph.
    writeFixedPictures();
    writeFrameBlocks(m_body);
    m_out += "}\n";
    return m_out;
}

void Writer::collectFontsAndColours()
{
    // Header and footer may be null and are then skipped.
    for (const QTextDocument* part : {&m_body, m_header, m_footer}) {
        if (!part)
            continue;
        for (QTextBlock block = part->begin(); block.isValid(); block = block.next()) {
            // The block's own character format is collected too, because writeBlockEnd writes it
            // for an empty paragraph.
            collect(block.charFormat());
            for (auto it = block.begin(); !it.atEnd(); ++it)
                collect(it.fragment().charFormat());
        }
    }
}

void Writer::collect(const QTextCharFormat& format)
{
    const QString family = familyOf(format, m_defaultFamily);
    if (!m_fonts.contains(family))
        m_fonts << family;
    for (const auto property : {QTextFormat::ForegroundBrush, QTextFormat::BackgroundBrush}) {
        const QColor colour = colourOf(format, property);
        if (colour.isValid() && !m_colours.contains(colour))
            m_colours << colour;
    }
}

void Writer::writeFrameBlocks(const QTextDocument& document)
{
    m_current = &document;
    // The document's final block gets no \par, so three top-level blocks write two \par marks.
    const QTextBlock last = document.lastBlock();
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
            writeTable(*table);
            continue;
        }
        // Every paragraph of such a frame gets its own \par, including the last one.
        if (const QTextFrame* frame = it.currentFrame()) {
            // Frames other than tables are not kept: their paragraphs stand in the text.
            for (QTextBlock block = document.findBlock(frame->firstPosition());
                 block.isValid() && block.position() <= frame->lastPosition(); block = block.next()) {
                writeParagraph(block, false);
                writeBlockEnd(block, "\\par");
            }
            continue;
        }
        const QTextBlock block = it.currentBlock();
        writeParagraph(block, false);
        if (block != last)
            writeBlockEnd(block, "\\par");
        m_out += '\n';
    }
}

void Writer::writeTable(const QTextTable& table)
{
    const QTextTableFormat format = table.format();
    const int columns = table.columns();
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    // With no page layout the width is 6 inches, that is 432 points.
    const double textWidth = m_page ? (m_page->width - m_page->left - m_page->right).toPoints() : DefaultTextWidth.toPoints();
    std::vector<double> widths(size_t(columns), 0);
    double given = 0;
    int open = 0;
    // Fixed widths are converted from layout units, percentages are taken of the text width, and
    // any other width counts as open.
    for (int c = 0; c < columns; ++c) {
        const QTextLength length = constraints.value(c);
        if (length.type() == QTextLength::FixedLength)
            widths[size_t(c)] = platform::fromLayoutUnits(length.rawValue()).toPoints();
        else if (length.type() == QTextLength::PercentageLength)
            widths[size_t(c)] = length.rawValue() * textWidth / 100.0;
        else
            ++open;
        given += widths[size_t(c)];
    }
    // Open columns share what the fixed and percentage columns leave, with at least 36 points
    // each. For example, 432 points with one 144-point column and two open columns gives 144 each.
    // If the given widths already exceed the text width, each open column gets 36.
    const double share = open > 0 ? std::max(36.0, (textWidth - given) / open) : 0;
    QByteArray row = "\\trowd\\trgaph108\\trleft0";
    if (format.alignment() & Qt::AlignHCenter)
        row += "\\trqc";
    else if (format.alignment() & Qt::AlignRight)
        row += "\\trqr";
    // Rules drawn at their width, or Qt's border of a table made in the designer or pasted.
    const double rule = std::max(platform::tableRuleWidth(format), format.border());
    // A border width of at least one twip is always written, even for a rule that rounds to zero.
    const QByteArray borderWidth = number(std::max<long long>(1, twips(rule)));
    long long right = 0;
    for (int c = 0; c < columns; ++c) {
        if (rule > 0) {
            for (const char* side : {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"})
                row += side + QByteArray("\\brdrs\\brdrw") + borderWidth;
        }
        // \cellx gives each cell's right edge from the row's left, so widths are summed: two
        // 144-point columns give 2880 and then 5760.
        right += twips(widths[size_t(c)] > 0 ? widths[size_t(c)] : share);
        row += "\\cellx" + number(right);
    }
    row += '\n';
    // The same row definition is repeated before every row, so all rows share the column edges.
    for (int r = 0; r < table.rows(); ++r) {
        m_out += row;
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            // cellAt returns the merged cell that covers this spot; a spot that is not that cell's
            // own top-left corner is written as an empty cell.
            if (cell.row() != r || cell.column() != c) {
                // Covered by a merged cell: an empty cell of its own.
                m_out += "\\pard\\intbl\\cell\n";
                continue;
            }
            const QTextBlock lastInCell = m_current->findBlock(cell.lastPosition());
            for (QTextBlock block = m_current->findBlock(cell.firstPosition());
                 block.isValid() && block.position() <= cell.lastPosition(); block = block.next()) {
                writeParagraph(block, true);
                // Only a cell's last paragraph ends with \cell; the paragraphs before it end with
                // \par.
                writeBlockEnd(block, block == lastInCell ? "\\cell" : "\\par");
                m_out += '\n';
            }
        }
        m_out += "\\row\n";
    }
}

void Writer::writeParagraph(const QTextBlock& block, bool inTable)
{
    const QTextBlockFormat format = block.blockFormat();
    // A page break before the paragraph is written only outside tables.
    if (!inTable && (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
        m_out += "\\page\n";
    m_out += "\\pard";
    if (inTable)
        m_out += "\\intbl";
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    // Centre is tested before right and right before justify. Left alignment writes no word, since
    // that is the default.
    if (alignment & Qt::AlignHCenter)
        m_out += "\\qc";
    else if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        m_out += "\\qr";
    else if (alignment & Qt::AlignJustify)
        m_out += "\\qj";
    const std::pair<const char*, double> lengths[] = {
        {"\\li", format.leftMargin()}, {"\\ri", format.rightMargin()}, {"\\fi", format.textIndent()},
        {"\\sb", spaceBefore(format).toPoints()}, {"\\sa", spaceAfter(format).toPoints()},
    };
    for (const auto& [word, points] : lengths)
        if (const long long value = twips(points))
            m_out += word + number(value);
    switch (QTextBlockFormat::LineHeightTypes(format.lineHeightType())) {
    case QTextBlockFormat::ProportionalHeight:
        // 100% is the default and is omitted. 150% gives \sl360\slmult1, because 150 * 240 / 100 =
        // 360.
        if (format.lineHeight() != 100)
            m_out += "\\sl" + number(std::llround(format.lineHeight() * 240 / 100)) + "\\slmult1";
        break;
    case QTextBlockFormat::MinimumHeight:
        m_out += "\\sl" + number(twips(lineLength(format).toPoints())) + "\\slmult0";
        break;
    case QTextBlockFormat::FixedHeight:
        // A fixed height is written as a negative \sl, while a minimum height is written as a
        // positive one.
        m_out += "\\sl-" + number(twips(lineLength(format).toPoints())) + "\\slmult0";
        break;
    default:
        break;
    }
    for (const QTextOption::Tab& tab : format.tabPositions()) {
        // A left tab writes only \tx; the other types put their word before the position.
        if (tab.type == QTextOption::RightTab)
            m_out += "\\tqr";
        else if (tab.type == QTextOption::CenterTab)
            m_out += "\\tqc";
        else if (tab.type == QTextOption::DelimiterTab)
            m_out += "\\tqdec";
        m_out += "\\tx" + number(twips(platform::fromLayoutUnits(tab.position).toPoints()));
    }
    // The space ends the last control word, so text that starts with a letter is not read as part
    // of it.
    m_out += ' ';
    writeRuns(block);
}

void Writer::writeRuns(const QTextBlock& block)
{
    for (auto it = block.begin(); !it.atEnd();) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            // Each character of an image fragment is one picture, so a fragment of length 2 writes
            // the picture twice.
            for (int i = 0; i < fragment.length(); ++i)
                writePicture(*m_current, format.toImageFormat());
            ++it;
            continue;
        }
        // Field id 0 means the text is not in a field.
        const int field = format.intProperty(FieldIdProperty);
        if (field == 0) {
            writeRunsOf(it, 0);
            continue;
        }
        // The fragments of one field in this paragraph make one field.
        m_out += format.boolProperty(FieldLockedProperty) ? "{\\field\\fldlock{\\*\\fldinst ORVFIELD" : "{\\field{\\*\\fldinst ORVFIELD";
        const QByteArray data = format.stringProperty(FieldDataProperty).toUtf8();
        // The field's data goes into the instruction as the hex of its UTF-8 bytes, inside quotes.
        if (!data.isEmpty())
            m_out += " \\\\d \"" + data.toHex() + '"';
        m_out += "}{\\fldrslt";
        // writeRunsOf moves `it` past every consecutive fragment with this field id, so the outer
        // loop resumes at the first fragment after the field.
        writeRunsOf(it, field);
        m_out += "}}";
    }
}

void Writer::writeRunsOf(QTextBlock::iterator& it, int field)
{
    // Fragments whose formats differ only in what RTF does not say (a size given and the same size
    // by default) are one run: read back they are one fragment, and the next write is this one.
    QByteArray open;
    for (; !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (format.isImageFormat() || format.intProperty(FieldIdProperty) != field)
            break;
        const QByteArray props = charProps(format);
        // A new group opens only when the properties change. Two adjacent fragments with identical
        // properties therefore share one group.
        if (props != open) {
            if (!open.isEmpty())
                m_out += '}';
            m_out += '{' + props;
            open = props;
        }
        writeText(it.fragment().text());
    }
    if (!open.isEmpty())
        m_out += '}';
}

QByteArray Writer::charProps(const QTextCharFormat& format) const
{
    QByteArray out;
    const QString family = familyOf(format, m_defaultFamily);
    // A family that is not in the list would give -1, which is written as font 0.
    out += "\\f" + number(std::max<qsizetype>(0, m_fonts.indexOf(family)));
    const double size = pointSizeOf(format, m_current->defaultFont());
    // RTF sizes are in half-points, so an 11-point size gives \fs22.
    out += "\\fs" + number(std::llround(size * 2));
    // Only weights above Medium are written as bold.
    if (format.fontWeight() > QFont::Medium)
        out += "\\b";
    if (format.fontItalic())
        out += "\\i";
    if (format.fontUnderline())
        out += "\\ul";
    if (format.fontStrikeOut())
        out += "\\strike";
    if (const QColor colour = colourOf(format, QTextFormat::ForegroundBrush); colour.isValid())
        out += "\\cf" + number(m_colours.indexOf(colour) + 1);
    if (const QColor colour = colourOf(format, QTextFormat::BackgroundBrush); colour.isValid())
        out += "\\chcbpat" + number(m_colours.indexOf(colour) + 1);
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        out += "\\super";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        out += "\\sub";
    out += ' ';
    return out;
}

void Writer::writeText(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Printable ASCII other than the three RTF special characters is copied as it is.
        if (u >= 0x20 && u < 0x80 && u != '\\' && u != '{' && u != '}') {
            m_out += char(u);
            continue;
        }
        switch (u) {
        case QChar::LineSeparator:
            m_out += "\\line ";
            break;
        case QChar::Nbsp:
            m_out += "\\~";
            break;
        case QChar::SoftHyphen:
            m_out += "\\-";
            break;
        // U+2011, the non-breaking hyphen, becomes RTF's \_.
        case 0x2011:
            m_out += "\\_";
            break;
        default:
            m_out += text::rtfEscaped(QString(c)).toLatin1();
            break;
        }
    }
}

void Writer::writePicture(const QTextDocument& document, const QTextImageFormat& format)
{
    // A picture whose bytes cannot be found is left out entirely.
    const QByteArray bytes = pictureBytes(document, format);
    if (bytes.isEmpty())
        return;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The reader reports -1 for a size it cannot read, which the clamp below turns into 0.
    const QSize pixels = QImageReader(&buffer).size();
    const QSizeF size = pictureSize(document, format);
    // A side under half a twip still says a size: a goal of 0 reads back as the picture's own size.
    const auto side = [](double points) { return number(std::max<long long>(1, twips(points))); };
    // Anything that is not JPEG is labelled PNG.
    m_out += pictureKind(bytes) == PictureKind::Jpeg ? "{\\pict\\jpegblip" : "{\\pict\\pngblip";
    // A stored picture damaged before its size gives none: 0, and its goal gives its size.
    m_out += "\\picw" + number(std::max(0, pixels.width())) + "\\pich" + number(std::max(0, pixels.height())) + "\\picwgoal"
             + side(size.width()) + "\\pichgoal" + side(size.height()) + '\n';
    static constexpr char Hex[] = "0123456789abcdef";
    constexpr qsizetype PerLine = 64;
    const qsizetype start = m_out.size();
    // The space reserved is two hex digits per byte, one newline per 64 bytes, and one spare. For
    // 130 bytes that is 260 + 2 + 1 = 263, of which 262 are used; the later resize trims the rest.
    m_out.resize(start + bytes.size() * 2 + bytes.size() / PerLine + 1);
    char* out = m_out.data() + start;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        *out++ = Hex[byte >> 4];
        *out++ = Hex[byte & 15];
        if ((i + 1) % PerLine == 0)
            *out++ = '\n';
    }
    m_out.resize(out - m_out.constData());
    m_out += '}';
}

void Writer::writeBlockEnd(const QTextBlock& block, const QByteArray& end)
{
    // A block's length counts its paragraph separator, so a length of 1 means an empty paragraph.
    if (block.length() > 1) {
        m_out += end;
        return;
    }
    // An empty paragraph keeps the size of its mark.
    m_out += '{';
    // The mark is wrapped in a group with the paragraph's character properties, so that its font
    // and size are kept.
    m_out += charProps(block.charFormat());
    m_out += end + '}';
}

// Each fixed picture as a picture frame placed against its page, before the body's text.
void Writer::writeFixedPictures()
{
    if (!m_fixed)
        return;
    for (const FixedPicture& fixed : *m_fixed) {
        QTextImageFormat format;
        format.setName(fixed.name);
        format.setWidth(fixed.size.width());
        format.setHeight(fixed.size.height());
        // A fixed picture whose bytes are not found in the body is skipped, along with its shape.
        if (pictureBytes(m_body, format).isEmpty())
            continue;
        const QRectF box(fixed.position, fixed.size);
        // The box edges are written in twips from the page's corner. The page index is written one
        // higher, so a stored page 0 becomes 1.
        m_out += "{\\shp{\\*\\shpinst\\shpleft" + number(twips(box.left())) + "\\shptop" + number(twips(box.top()))
                 + "\\shpright" + number(twips(box.right())) + "\\shpbottom" + number(twips(box.bottom()))
                 + "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt0\n"
                 + "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn fixedPage}{\\sv " + number(fixed.page + 1)
                 + "}}{\\sp{\\sn pib}{\\sv ";
        // The picture is written inside the shape's picture property value.
        writePicture(m_body, format);
        m_out += "}}}}\n";
    }
}

} // namespace

QByteArray write(const Document& document)
{
    // Writes the body with its header, footer, page layout and fixed pictures.
    return Writer(*document.body, document.header.get(), document.footer.get(), document.page,
                  &document.fixedPictures)
        .run();
}

QByteArray write(const QTextDocument& body)
{
    // Static because the Writer keeps only a reference to the layout.
    static const std::optional<PageLayout> noPage;
    return Writer(body, nullptr, nullptr, noPage).run();
}

QString writeStored(const Document& document)
{
    // Each output byte becomes one character.
    return QString::fromLatin1(write(document));
}

} // namespace rtf
