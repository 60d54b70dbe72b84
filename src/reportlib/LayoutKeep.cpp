#include "reportlib/LayoutRun.h"

#include <iterator>

namespace reportlib {

// Whether the held group began below other content of this page (or column): only then does
// moving it gain room.
bool LayoutRun::movable(bool inColumns) const
{
    if (m_keep.page + 1 != m_model->pages.size())
        return false;
    if (inColumns && m_keep.column != m_column)
        return false;
    return m_keep.y > (inColumns ? m_columnTop : m_bodyTop);
}

void LayoutRun::moveKeptGroup(bool inColumns)
{
    auto& items = m_model->pages.back().items;
    std::vector<PageItem> moving(std::make_move_iterator(items.begin() + std::ptrdiff_t(m_keep.item)),
                                 std::make_move_iterator(items.end()));
    items.erase(items.begin() + std::ptrdiff_t(m_keep.item), items.end());
    const KeepMark mark = m_keep;
    m_keep.active = false;
    const Length used = m_y - mark.y;
    const Length leftBefore = inColumns ? columnPitch() * m_column : Length();

    // The page (or column) closes on the rows before the group, and the next opens on its first row.
    const int current = m_hooks.currentRow();
    m_lastRowOnPage = mark.lastRowBefore;
    m_hooks.setCurrentRow(mark.firstRow);
    m_repeatLimit = mark.openBefore;
    m_y = mark.y;
    nextColumnOrPage(inColumns);
    m_repeatLimit = std::numeric_limits<size_t>::max();
    m_hooks.setCurrentRow(current);
    const bool samePage = m_model->pages.size() == mark.page + 1;

    const Length dx = (inColumns ? columnPitch() * m_column : Length()) - leftBefore;
    const Length dy = m_y - mark.y;
    auto& out = m_model->pages.back().items;
    for (PageItem& item : moving) {
        item.rect.left += dx;
        item.rect.top += dy;
        if (!samePage)
            renumber(item);
        out.push_back(std::move(item));
    }
    m_y += used;
    // The column the group left now ends where the group began.
    if (inColumns)
        m_columnMax = std::max(samePage ? mark.columnMaxBefore : m_columnMax, m_y);
    m_pageHasContent = true;
    m_lastRowOnPage = current;
    const int page = int(m_model->pages.size()) - 1;
    for (size_t i = mark.contents; i < m_model->tableOfContents.size(); ++i)
        m_model->tableOfContents[i].second = page;
}

// A page number that moved on with its group shows the page it now stands on.
void LayoutRun::renumber(PageItem& item)
{
    if (item.kind != PageItem::Kind::Text)
        return;
    const auto it = m_pageNumberFields.find(std::make_pair(item.section, item.control));
    if (it == m_pageNumberFields.end())
        return;
    it->second->setValue(m_hooks.pageNumber());
    item.text = it->second->text();
}

} // namespace reportlib
