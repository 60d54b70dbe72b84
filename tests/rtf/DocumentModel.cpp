/*
 * Turns a QTextDocument into lines of text that tests compare and print. model starts at the root
 * frame, and frameModel walks it in document order, recursing into nested frames. Each paragraph
 * becomes one line from paragraphOf, and each table becomes one summary line followed by its
 * cells' paragraphs, row by row and column by column. paragraphOf lists the block format's nonzero
 * or non-default settings, then each fragment as a run from runOf. runOf shows only what sets a
 * run apart from plain 12-point text in the given default family, or, for a picture, its size,
 * kind and a hash prefix. paragraphs gives only the plain text of every block.
 */
#include "rtf/DocumentModel.h"

#include "platform/TableRules.h"
#include "platform/TextMeasure.h"
#include "rtf/DocumentPictures.h"
#include "rtf/MergeFields.h"
#include "rtf/ParagraphSpacing.h"

#include <QCryptographicHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

using namespace rtf;

namespace stationerytest {

namespace {

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

QString runOf(const QTextDocument& document, const QTextCharFormat& format, const QString& text,
              const QString& defaultFamily)
{
    // A picture shows as its size in points, the MIME type sniffed from its bytes and the first
    // eight hex digits of the bytes' MD5. Two models match only when the same bytes stand at the
    // same size, and a picture's character attributes are not listed.
    if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        const QByteArray bytes = pictureBytes(document, image);
        const QSizeF size = pictureSize(document, image);
        return QStringLiteral("[picture %1 x %2 pt, %3, %4]")
            .arg(number(size.width()), number(size.height()), mimeType(pictureKind(bytes)),
                 QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().left(8)));
    }
    QStringList attributes;
    // Only the first family counts. An empty family, or one equal to defaultFamily, is left out,
    // so with the default empty defaultFamily every named family is shown.
    const QString family = format.fontFamilies().toStringList().value(0);
    if (!family.isEmpty() && family != defaultFamily)
        attributes << family;
    // A size of zero or less means none was set, and 12 pt is the baseline, so both are omitted;
    // 10.5 prints as "10.5pt".
    if (format.fontPointSize() > 0 && format.fontPointSize() != 12)
        attributes << number(format.fontPointSize()) + QStringLiteral("pt");
    // Weights above Medium count as bold; Medium itself does not.
    if (format.fontWeight() > QFont::Medium)
        attributes << QStringLiteral("bold");
    if (format.fontItalic())
        attributes << QStringLiteral("italic");
    if (format.fontUnderline())
        attributes << QStringLiteral("underline");
    if (format.fontStrikeOut())
        attributes << QStringLiteral("strike");
    // A colour is listed whenever the property is present, so an explicitly set black still shows
    // as "colour #000000".
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        attributes << QStringLiteral("colour ") + format.foreground().color().name();
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        attributes << QStringLiteral("background ") + format.background().color().name();
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        attributes << QStringLiteral("super");
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        attributes << QStringLiteral("sub");
    if (isField(format))
        attributes << QStringLiteral("field %1 \"%2\"%3")
                          .arg(format.intProperty(FieldIdProperty))
                          .arg(format.stringProperty(FieldDataProperty),
                               format.boolProperty(FieldLockedProperty) ? QStringLiteral(" locked") : QString());
    // Line separators and tabs are made visible so a soft break or tab differs from a space.
    // Quotes inside the text are printed as they stand.
    QString shown = text;
    shown.replace(QChar::LineSeparator, QStringLiteral("<line>"));
    shown.replace(QLatin1Char('\t'), QStringLiteral("<tab>"));
    // A run prints as "text" alone, or as "text" (attr, attr) when anything sets it apart.
    return attributes.isEmpty() ? QStringLiteral("\"%1\"").arg(shown)
                                : QStringLiteral("\"%1\" (%2)").arg(shown, attributes.join(QStringLiteral(", ")));
}

QString paragraphOf(const QTextDocument& document, const QTextBlock& block, const QString& defaultFamily)
{
    const QTextBlockFormat format = block.blockFormat();
    QStringList attributes;
    // Only the horizontal bits count, and left alignment adds nothing. Centre is tested first, and
    // justify is reached only when neither the centre nor the right bit is set.
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        attributes << QStringLiteral("centre");
    else if (alignment & Qt::AlignRight)
        attributes << QStringLiteral("right");
    else if (alignment & Qt::AlignJustify)
        attributes << QStringLiteral("justify");
    // Margins and indent are read as stored, and spacing goes through spaceBefore/spaceAfter in
    // points. Each is listed only when nonzero, e.g. a 6 pt space after gives "after 6".
    const std::pair<const char*, double> lengths[] = {{"left", format.leftMargin()}, {"right", format.rightMargin()},
                                                      {"first", format.textIndent()}, {"before", spaceBefore(format).toPoints()},
                                                      {"after", spaceAfter(format).toPoints()}};
    for (const auto& [name, value] : lengths)
        if (value != 0)
            attributes << QStringLiteral("%1 %2").arg(QLatin1String(name), number(value));
    if (format.lineHeightType() != QTextBlockFormat::SingleHeight)
        attributes << QStringLiteral("line %1/%2")
                          .arg(number(lineLength(format).isZero() ? format.lineHeight() : lineLength(format).toPoints()))
                          .arg(format.lineHeightType());
    // Each tab stop's position is converted from layout units to points, with its
    // QTextOption::TabType printed as an integer.
    for (const QTextOption::Tab& tab : format.tabPositions())
        attributes << QStringLiteral("tab %1/%2").arg(number(platform::fromLayoutUnits(tab.position).toPoints())).arg(int(tab.type));
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        attributes << QStringLiteral("new page");

    // Each fragment carries a single char format, so the runs change where the formatting does.
    QStringList runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        runs << runOf(document, fragment.charFormat(), fragment.text(), defaultFamily);
    }
    // A paragraph with no listed settings prints as "P[] " followed by its runs.
    return QStringLiteral("P[%1] %2").arg(attributes.join(QStringLiteral(", ")), runs.join(QLatin1Char(' ')));
}

// Appends to lines whatever the frame's iterator yields, in order: tables, nested frames and plain
// blocks. Blocks inside a table appear only through its cells, never again at this level.
void frameModel(const QTextDocument& document, QTextFrame* frame, const QString& defaultFamily, QStringList& lines)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            const QTextTableFormat format = table->format();
            QStringList widths;
            // Only fixed widths print, in points, while any other constraint prints as "?". A
            // table with no constraints prints an empty widths list.
            for (const QTextLength& width : format.columnWidthConstraints())
                widths << (width.type() == QTextLength::FixedLength ? number(platform::fromLayoutUnits(width.rawValue()).toPoints())
                                                                    : QStringLiteral("?"));
            const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
            // The rules drawn at their width, or Qt's border of a table built by hand.
            const double rule = std::max(platform::tableRuleWidth(format), format.border());
            // E.g. a 2 x 3 table with a 0.5 pt rule, fixed 100 pt columns and centred alignment
            // prints "table 2 x 3, border 0.5, widths 100/100/100, centred".
            lines << QStringLiteral("table %1 x %2, %3, widths %4%5")
                         .arg(table->rows())
                         .arg(table->columns())
                         .arg(rule > 0 ? QStringLiteral("border %1").arg(number(rule))
                                                  : QStringLiteral("no border"),
                              widths.join(QLatin1Char('/')),
                              alignment & Qt::AlignHCenter ? QStringLiteral(", centred")
                              : alignment & Qt::AlignRight ? QStringLiteral(", right") : QString());
            // Every row and column position is visited, so a cell spanning several positions has
            // its paragraphs listed under each coordinate it covers.
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    // findBlock locates the block holding the cell's first position. The loop
                    // walks forward until a block starts past the cell's last position, covering
                    // every paragraph of the cell.
                    for (QTextBlock block = document.findBlock(cell.firstPosition());
                         block.isValid() && block.position() <= cell.lastPosition(); block = block.next())
                        lines << QStringLiteral("  cell %1,%2 ").arg(r).arg(c) + paragraphOf(document, block, defaultFamily);
                }
        } else if (it.currentFrame()) {
            // A non-table frame adds no line of its own; its contents are listed inline at the
            // same level.
            frameModel(document, it.currentFrame(), defaultFamily, lines);
        } else {
            lines << paragraphOf(document, it.currentBlock(), defaultFamily);
        }
    }
}

} // namespace

// An empty document still yields one line, "P[] ", because a QTextDocument always holds at least
// one block.
QStringList model(const QTextDocument& document, const QString& defaultFamily)
{
    QStringList lines;
    frameModel(document, document.rootFrame(), defaultFamily, lines);
    return lines;
}

QStringList paragraphs(const QTextDocument& document)
{
    QStringList lines;
    // Walks every block, including those inside tables and frames, and takes only its text,
    // without formats or table markers.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

} // namespace stationerytest
