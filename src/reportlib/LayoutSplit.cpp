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
// headings that repeat there) wherever the page ends; a text is cut between its lines.
void LayoutRun::splitAcrossPages(std::vector<PageItem> items)
{
    const Length origin = m_y;
    auto byTop = [](const PageItem& a, const PageItem& b) { return a.rect.top < b.rect.top; };
    std::stable_sort(items.begin(), items.end(), byTop);
    size_t next = 0;
    Length shift;
    while (next < items.size()) {
        const Length bottom = bodyBottom();
        const size_t first = next;
        while (next < items.size()) {
            PageItem& item = items[next];
            if (item.rect.bottom() - shift > bottom) {
                item.rect.top -= shift;
                std::optional<PageItem> rest = splitText(item, bottom);
                item.rect.top += shift;
                if (rest) {
                    rest->rect.top += shift;
                    item.rect.top -= shift;
                    target().push_back(std::move(item));
                    items[next] = std::move(*rest);
                    std::stable_sort(items.begin() + std::ptrdiff_t(next), items.end(), byTop);
                    break;
                }
                if (next != first)
                    break;
            }
            PageItem placed = std::move(items[next++]);
            placed.rect.top -= shift;
            target().push_back(std::move(placed));
        }
        if (next < items.size()) {
            const Length restTop = items[next].rect.top - shift;
            breakPage();
            shift += restTop - m_y;
        }
    }
    m_y = origin - shift;
}

} // namespace reportlib
