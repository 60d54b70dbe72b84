#include "stationery/MergedCopies.h"

#include "rtf/PointLayout.h"

#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <iterator>

namespace stationery {

namespace {

// How many laid-out copies are kept.
constexpr size_t KeptCopies = 2;

} // namespace

// `source` only read: its text, and the page it is laid out on.
MergedCopies::MergedCopies(const QTextDocument& source, std::vector<rtf::MergeValues> values)
    : m_piece(source.clone()), m_values(std::move(values)), m_documentMargin(source.documentMargin()),
      m_pageSize(source.pageSize()), m_pageFrame(source.rootFrame()->frameFormat())
{
    if (m_values.empty())
        layOut(*m_piece);
    const int copies = std::max<int>(1, int(m_values.size()));
    std::vector<int> counts(size_t(copies), 0);
    // From the last copy back, so that the first ones, shown first, are those kept.
    for (int copy = copies - 1; copy >= 0; --copy)
        counts[size_t(copy)] = this->copy(copy).pageCount();
    m_firstPages.reserve(size_t(copies) + 1);
    m_firstPages.push_back(0);
    for (const int count : counts)
        m_firstPages.push_back(m_firstPages.back() + count);
}

MergedCopies::~MergedCopies() = default;

QSizeF MergedCopies::pageSize() const { return m_pageSize; }

MergedCopies::Place MergedCopies::place(int index) const
{
    // The last copy that starts at or before the page; a copy of no pages is passed over.
    const auto after = std::upper_bound(m_firstPages.begin(), std::prev(m_firstPages.end()), index);
    const int copy = std::max(0, int(std::distance(m_firstPages.begin(), after)) - 1);
    return {copy, index - m_firstPages[size_t(copy)]};
}

QTextDocument& MergedCopies::copy(int copy)
{
    if (m_values.empty())
        return *m_piece;
    const auto kept = std::find_if(m_laidOut.begin(), m_laidOut.end(), [copy](const auto& entry) { return entry.first == copy; });
    if (kept != m_laidOut.end()) {
        std::rotate(m_laidOut.begin(), kept, std::next(kept));
    } else {
        if (m_laidOut.size() >= KeptCopies)
            m_laidOut.pop_back();
        m_laidOut.emplace(m_laidOut.begin(), copy, makeCopy(copy));
    }
    return *m_laidOut.front().second;
}

void MergedCopies::layOut(QTextDocument& document) const
{
    // The margins first: a change of them once the layout has begun would begin it again.
    document.setDocumentMargin(m_documentMargin);
    // A clone does not carry the page margins, which sit on the root frame.
    document.rootFrame()->setFrameFormat(m_pageFrame);
    rtf::layOutInPoints(document);
    document.setPageSize(m_pageSize);
}

std::unique_ptr<QTextDocument> MergedCopies::makeCopy(int copy) const
{
    std::unique_ptr<QTextDocument> made(m_piece->clone());
    // Filled before it has a layout, so that no replacement lays it out again.
    rtf::substitute(*made, m_values[size_t(std::clamp(copy, 0, int(m_values.size()) - 1))]);
    layOut(*made);
    return made;
}

void MergedCopies::drawPage(QPainter& painter, int index)
{
    const Place at = place(index);
    platform::drawTextPage(painter, copy(at.copy), at.page);
}

QStringList MergedCopies::linesOutside(int index, const QRectF& sheet, int most)
{
    const Place at = place(index);
    platform::DocumentPages pages(copy(at.copy));
    return pages.linesOutside(at.page, sheet, most);
}

} // namespace stationery
