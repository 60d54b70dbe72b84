#include "reportlib/LayoutRun.h"

#include <QStringList>
#include <algorithm>

namespace reportlib {

// A text that crosses `bottom` (a page position) leaves the lines that fit in `item` and returns
// the rest as an item of its own, placed where those lines would have printed.
std::optional<PageItem> LayoutRun::splitText(PageItem& item, Length bottom) const
{
    if (item.kind != PageItem::Kind::Text || item.angle != 0 || item.text.isEmpty())
        return std::nullopt;
    const auto lines = m_measure->lines(item.text, item.font, item.rect.width.toPoints(), item.wordWrap);
    const double room = (bottom - item.rect.top).toPoints();
    size_t fitting = 0;
    while (fitting < lines.size() && lines[fitting].top + lines[fitting].height <= room)
        ++fitting;
    if (fitting == 0 || fitting == lines.size())
        return std::nullopt;
    QStringList head, tail;
    for (size_t i = 0; i < lines.size(); ++i)
        (i < fitting ? head : tail) << lines[i].text;
    PageItem rest = item;
    rest.text = tail.join(QLatin1Char('\n'));
    rest.rect.top = item.rect.top + Length::points(lines[fitting].top);
    rest.rect.height = item.rect.bottom() - rest.rect.top;
    item.text = head.join(QLatin1Char('\n'));
    item.rect.height = Length::points(lines[fitting - 1].top + lines[fitting - 1].height);
    return rest;
}

// Places a section's items from the current position on, continuing on new pages (under the
// headings that repeat there) wherever the page ends; a text is cut between its lines. A kept span
// that would cross the page's foot moves on whole where it fits a page, and the rest of its lane
// with it.
void LayoutRun::splitAcrossPages(std::vector<Lane> lanes)
{
    const Length origin = m_y;
    auto byTop = [](const PageItem& a, const PageItem& b) { return a.rect.top < b.rect.top; };
    for (Lane& lane : lanes)
        std::stable_sort(lane.items.begin(), lane.items.end(), byTop);
    const auto placing = [](const Lane& lane) { return !lane.items.empty(); };
    // The section's top as the lowest lane on the last page has it.
    Length end = origin;
    for (;;) {
        const Length bottom = bodyBottom();
        bool firstLane = true;
        for (Lane& lane : lanes) {
            if (!placing(lane))
                continue;
            placeLanePart(lane, bottom);
            if (firstLane || origin - lane.shift > end)
                end = origin - lane.shift;
            firstLane = false;
        }
        if (std::none_of(lanes.begin(), lanes.end(), placing))
            break;
        breakPage();
        for (Lane& lane : lanes)
            if (placing(lane))
                lane.shift += lane.items.front().rect.top - lane.shift - m_y;
    }
    m_y = end;
}

void LayoutRun::placeLanePart(Lane& lane, Length bottom)
{
    auto byTop = [](const PageItem& a, const PageItem& b) { return a.rect.top < b.rect.top; };
    std::vector<PageItem>& items = lane.items;
    const Length shift = lane.shift;
    const Length cut = keptCut(lane, items.front().rect.top - shift, bottom);
    // The lines of a cut text that go on to the next page.
    std::vector<PageItem> carried;
    size_t next = 0;
    for (; next < items.size(); ++next) {
        PageItem& item = items[next];
        if (next != 0 && item.rect.top - shift >= cut)
            break;
        if (item.rect.bottom() - shift > bottom) {
            item.rect.top -= shift;
            std::optional<PageItem> rest = splitText(item, bottom);
            item.rect.top += shift;
            if (rest) {
                rest->rect.top += shift;
                carried.push_back(std::move(*rest));
            } else if (next != 0) {
                break;
            }
        }
        PageItem placed = std::move(item);
        placed.rect.top -= shift;
        target().push_back(std::move(placed));
    }
    items.erase(items.begin(), items.begin() + std::ptrdiff_t(next));
    items.insert(items.end(), std::make_move_iterator(carried.begin()), std::make_move_iterator(carried.end()));
    std::stable_sort(items.begin(), items.end(), byTop);
}

Length LayoutRun::keptCut(const Lane& lane, Length firstTop, Length bottom) const
{
    // A span taller than a fresh page's body would be cut there as well.
    const Length room = bottom - m_bodyTop;
    // Only the spans that begin on this page below its first item can move; a long band has many
    // more on the pages after it.
    std::vector<KeptSpan> movable;
    for (const KeptSpan& span : lane.keeps) {
        const KeptSpan onPage{span.top - lane.shift, span.bottom - lane.shift};
        if (onPage.top > firstTop && onPage.top < bottom && onPage.bottom > onPage.top && span.bottom - span.top <= room)
            movable.push_back(onPage);
    }
    Length cut = bottom;
    // A group raised above the foot may cross a row of it: go round until no span does.
    for (bool raised = true; raised;) {
        raised = false;
        for (const KeptSpan& span : movable) {
            if (span.top < cut && span.bottom > cut) {
                cut = span.top;
                raised = true;
            }
        }
    }
    return cut;
}

} // namespace reportlib
