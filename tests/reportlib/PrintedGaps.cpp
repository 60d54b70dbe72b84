/*
 * Reports every pair of texts on a page that print on one line with less than a blank between
 * them, or over each other. Each unturned text and check box caption is wrapped by the measure,
 * kept to the lines that fit its box, and placed as aligned there, together with the blank width
 * of its font. The lines are sorted by left edge, and each is then compared with the lines after
 * it until one starts more than FarApart beyond its right end.
 */
#include "reportlib/PrintedGaps.h"

#include "platform/TextMeasure.h"
#include "reportlib/PagePainter.h"

#include <QRectF>
#include <algorithm>
#include <vector>

namespace printedgaps {
namespace {

using reportlib::HAlign;
using reportlib::PageItem;
using reportlib::VAlign;

// One printed line of a text: where its letters are, in points.
struct PrintedLine {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    double space = 0; // the width of a blank in its font
    const PageItem* item = nullptr;
    QString text;
};

void addLines(std::vector<PrintedLine>& out, const PageItem& item, const QRectF& box, const platform::TextMeasure& measure)
{
    if (item.text.trimmed().isEmpty() || box.width() <= 0)
        return;
    std::vector<platform::TextLine> lines = measure.lines(item.text, item.font, box.width(), item.wordWrap);
    size_t fitting = 1;
    while (fitting < lines.size() && lines[fitting].top + lines[fitting].height <= box.height())
        ++fitting;
    lines.resize(std::min(fitting, lines.size()));
    if (lines.empty())
        return;
    // This is the height of the kept lines, used to align them vertically. For example, 24 pt used
    // in a 30 pt box with Middle alignment moves each line down by 3 pt.
    const double used = lines.back().top + lines.back().height;
    double top = box.top();
    if (item.valign == VAlign::Middle)
        top += (box.height() - used) / 2;
    else if (item.valign == VAlign::Bottom)
        top += box.height() - used;
    const double space = measure.width(QStringLiteral(" "), item.font);
    for (const platform::TextLine& line : lines) {
        if (line.text.trimmed().isEmpty())
            continue;
        // A line wider than its box is clamped to the box, so right or centred alignment never
        // starts it left of the box.
        const double width = std::min(line.width, box.width());
        double left = box.left();
        if (item.align == HAlign::Right)
            left = box.right() - width;
        else if (item.align == HAlign::Center)
            left = box.left() + (box.width() - width) / 2;
        // The stored item pointer points into the page, so the page must outlive `lines`.
        out.push_back({left, left + width, top + line.top, top + line.top + line.height, space, &item, line.text});
    }
}

QRectF pointRect(const reportlib::LengthRect& r) { return {r.left.toPoints(), r.top.toPoints(), r.width.toPoints(), r.height.toPoints()}; }

// Two lines share a line of the page when they overlap by half the shorter one's height.
bool onOneLine(const PrintedLine& a, const PrintedLine& b)
{
    // For example, a line from 0 to 12 and another from 5 to 17 overlap by 7, which is more than
    // 6: they are on one line.
    const double overlap = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return overlap > std::min(a.bottom - a.top, b.bottom - b.top) / 2;
}

// Wider than any blank: lines this far apart need no closer look.
constexpr double FarApart = 36;

} // namespace

QStringList neighboursCloserThanASpace(const reportlib::Page& page, const platform::TextMeasure& measure)
{
    std::vector<PrintedLine> lines;
    for (const PageItem& item : page.items) {
        if (item.angle != 0)
            continue;
        if (item.kind == PageItem::Kind::Text)
            addLines(lines, item, pointRect(item.rect), measure);
        else if (item.kind == PageItem::Kind::CheckBox)
            addLines(lines, item, reportlib::painting::checkBoxCaption(pointRect(item.rect)), measure);
    }
    std::sort(lines.begin(), lines.end(), [](const PrintedLine& a, const PrintedLine& b) { return a.left < b.left; });
    QStringList found;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t k = i + 1; k < lines.size(); ++k) {
            const PrintedLine& a = lines[i];
            const PrintedLine& b = lines[k];
            // Sorted by their left edges: the lines further on start further right still.
            if (b.left - a.right > FarApart)
                break;
            // Lines of one wrapped text are never paired with each other.
            if (a.item == b.item || !onOneLine(a, b))
                continue;
            // A negative gap means the two lines overlap, and that is reported as well.
            if (b.left - a.right >= std::max(a.space, b.space))
                continue;
            found << QStringLiteral("\"%1\" (%2, ends at %3 pt) and \"%4\" (%5, starts at %6 pt) at %7 pt from the top")
                         .arg(a.text, a.item->control)
                         .arg(a.right, 0, 'f', 2)
                         .arg(b.text, b.item->control)
                         .arg(b.left, 0, 'f', 2)
                         .arg(a.top, 0, 'f', 1);
        }
    }
    return found;
}

} // namespace printedgaps
