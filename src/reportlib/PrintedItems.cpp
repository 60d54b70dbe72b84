#include "reportlib/PrintedItems.h"

#include "platform/TextMeasure.h"
#include "reportlib/TextFit.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace reportlib {
namespace {

using contract::PrintedItem;

PrintedItem textItem(const QFont& font, double left, double top, double width, double height, const QString& text)
{
    PrintedItem item;
    item.left = left;
    item.top = top;
    item.width = width;
    item.height = height;
    item.text = text;
    item.points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
    item.bold = font.bold();
    item.italic = font.italic();
    return item;
}

// The measure's answers for the few fonts of a page, asked once each.
class Measuring {
public:
    explicit Measuring(const platform::TextMeasure& measure) : m_measure(measure) {}

    double lineHeight(const QFont& font)
    {
        for (const auto& [known, height] : m_lineHeights)
            if (known == font)
                return height;
        m_lineHeights.emplace_back(font, m_measure.lineHeight(font));
        return m_lineHeights.back().second;
    }
    // The lines `text` takes: only a wrapping text about as wide as its box or wider (the quick
    // width can be a little narrow) is broken into lines to count them.
    size_t lineCount(const QString& text, const QFont& font, double width, bool wordWrap) const
    {
        if (text.isEmpty() || !wordWrap || m_measure.width(text, font) < width * 0.8)
            return 1;
        return std::max<size_t>(1, m_measure.lines(text, font, width, wordWrap).size());
    }

private:
    const platform::TextMeasure& m_measure;
    std::vector<std::pair<QFont, double>> m_lineHeights;
};

// A text in its box, a line of its own per line break: each line as tall as it prints (a line
// that wraps on paper is one item of several lines), the lines placed as the box aligns them.
void addText(QList<PrintedItem>& out, Measuring& measure, const QFont& font, double left, double top, double width, double height,
             const QString& text, VAlign valign, bool wordWrap)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n|\u2028"));
    const QStringList pieces = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) || text.contains(QChar(0x2028))
        ? text.split(breaks)
        : QStringList{text};
    const double lineHeight = measure.lineHeight(font);
    std::vector<double> heights;
    double total = 0;
    for (const QString& piece : pieces) {
        const size_t lines = measure.lineCount(piece, font, width, wordWrap);
        heights.push_back(lineHeight * double(lines));
        total += heights.back();
    }
    double y = top;
    if (valign == VAlign::Middle)
        y += std::max(0.0, (height - total) / 2);
    else if (valign == VAlign::Bottom)
        y += std::max(0.0, height - total);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString piece = pieces[i].trimmed().isEmpty() ? QString() : pieces[i];
        if (!piece.isEmpty())
            out.append(textItem(font, left, y, width, heights[size_t(i)], piece));
        y += heights[size_t(i)];
    }
}

// A rich text where its layout put it (paragraph spacing, indents and pictures included): a line of
// its own per line break, as a plain text; only what its first `shown` points down draw, as the
// painter draws a laid-out document's first page. Read from the layout the document already has,
// so a merge's copies are not laid out again.
void addLaidOutText(QList<PrintedItem>& out, const QFont& font, double left, double top, double width,
                    const QTextDocument& document, double shown)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!lines || lines->lineCount() == 0)
            continue;
        const QPointF at = layout->blockBoundingRect(block).topLeft();
        const QString text = block.text();
        QRectF piece;
        qsizetype from = 0;
        const auto flush = [&](qsizetype to) {
            const QString words = text.mid(from, to - from);
            if (!piece.isNull() && !words.trimmed().isEmpty()) {
                // Never narrower than the box: a line that runs past it counts where it prints.
                const double pieceLeft = std::min(left, left + piece.left());
                const double pieceRight = std::max(left + width, left + piece.right());
                out.append(textItem(font, pieceLeft, top + piece.top(), pieceRight - pieceLeft, piece.height(), words));
            }
            piece = QRectF();
            from = to + 1;
        };
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            // A line break ends the piece before the line that starts after it.
            for (qsizetype brk = text.indexOf(QChar::LineSeparator, from); brk >= 0 && brk < line.textStart();
                 brk = text.indexOf(QChar::LineSeparator, from))
                flush(brk);
            const QRectF box = line.naturalTextRect().translated(at);
            if (shown > 0 && box.top() >= shown)
                continue;
            piece = piece.isNull() ? box : piece.united(box);
        }
        for (qsizetype brk = text.indexOf(QChar::LineSeparator, from); brk >= 0; brk = text.indexOf(QChar::LineSeparator, from))
            flush(brk);
        flush(text.size());
    }
}

} // namespace

QList<PrintedItem> printedItems(const PageModel& model, int page)
{
    QList<PrintedItem> out;
    if (page < 0 || size_t(page) >= model.pages.size())
        return out;
    const std::shared_ptr<const platform::TextMeasure> standard = model.measure ? nullptr : platform::TextMeasure::standard();
    Measuring measure(model.measure ? *model.measure : *standard);
    for (const PageItem& item : model.pages[size_t(page)].items) {
        const double left = item.rect.left.toPoints();
        const double top = item.rect.top.toPoints();
        const double width = item.rect.width.toPoints();
        const double height = item.rect.height.toPoints();
        switch (item.kind) {
        case PageItem::Kind::Line:
            break;
        case PageItem::Kind::Text: {
            if (item.angle != 0) {
                // A turned text is one item, its whole box: a caption over a column heads it whole.
                PrintedItem turned = textItem(item.font, left, top, width, height, item.text);
                turned.turned = true;
                if (!item.text.trimmed().isEmpty())
                    out.append(std::move(turned));
                break;
            }
            const qsizetype before = out.size();
            addText(out, measure, item.font, left, top, width, height, item.text, item.valign, item.wordWrap);
            for (qsizetype added = before; added < out.size(); ++added)
                out[added].pageNumber = item.pageNumber;
            break;
        }
        case PageItem::Kind::RichText: {
            // The painter's own layout, cut as it cuts it: a document at its page's foot, HTML at
            // the foot of its box.
            const QTextDocument& document = painting::fitsOf(model).keepRichText(item);
            addLaidOutText(out, item.font, left, top, width, document, item.document ? document.pageSize().height() : height);
            break;
        }
        case PageItem::Kind::CheckBox: {
            // The box and its caption where the painter puts them.
            const double side = std::min({height, width, 9.0});
            PrintedItem box = textItem(item.font, left, top + (height - side) / 2, side, side, QString());
            box.kind = PrintedItem::Kind::CheckBox;
            box.checked = item.checked;
            out.append(std::move(box));
            if (!item.text.isEmpty())
                addText(out, measure, item.font, left + side + 4, top, width - side - 4, height, item.text, VAlign::Middle, false);
            break;
        }
        case PageItem::Kind::Image: {
            if (!item.image || item.image->isNull())
                break;
            PrintedItem picture;
            picture.kind = PrintedItem::Kind::Image;
            picture.left = left;
            picture.top = top;
            picture.width = width;
            picture.height = height;
            QBuffer buffer(&picture.png);
            buffer.open(QIODevice::WriteOnly);
            item.image->save(&buffer, "PNG");
            out.append(std::move(picture));
            break;
        }
        }
    }
    return out;
}

} // namespace reportlib
