#include "stationery/MergedCopies.h"

#include "platform/LostTexts.h"
#include "rtf/DocumentLimits.h"
#include "rtf/FirstSpaceBefore.h"
#include "rtf/PointLayout.h"

#include <QCoreApplication>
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
    // Pages are counted as the limits count them: a layout past them, or past what its lengths
    // hold, is refused before any buffer is sized by its count.
    const auto pagesWithin = [this](const QTextDocument& laidOut, int copy) {
        const qsizetype pages = rtf::pagesOf(laidOut);
        if (m_refusal.isEmpty())
            if (QString past = rtf::refusalPast(rtf::Limit::Pages, pages); !past.isEmpty()) {
                m_refusal = std::move(past);
                m_refusedCopy = copy;
            }
        return m_refusal.isEmpty() ? int(std::max<qsizetype>(1, pages)) : 1;
    };
    if (m_values.empty()) {
        layOut(*m_piece);
        m_piecePages = pagesWithin(*m_piece, -1);
    } else {
        // Laid out on a copy: the piece itself is cloned unlaid for every copy.
        const std::unique_ptr<QTextDocument> unfilled(m_piece->clone());
        layOut(*unfilled);
        m_piecePages = pagesWithin(*unfilled, -1);
    }
    const int copies = std::max<int>(1, int(m_values.size()));
    std::vector<int> counts(size_t(copies), 1);
    // From the last copy back, so that the first ones, shown first, are those kept.
    // Where each page's words lie is noted from that layout too: the check before a job then lays
    // out again only a copy with words where the printer cannot print.
    std::vector<std::vector<QRectF>> words(static_cast<size_t>(copies));
    for (int copy = copies - 1; copy >= 0 && m_refusal.isEmpty(); --copy) {
        QTextDocument& laidOut = this->copy(copy);
        counts[size_t(copy)] = pagesWithin(laidOut, copy);
        if (m_refusal.isEmpty())
            words[size_t(copy)] = platform::wordsByPage(laidOut);
    }
    m_firstPages.reserve(size_t(copies) + 1);
    m_firstPages.push_back(0);
    for (const int count : counts)
        m_firstPages.push_back(m_firstPages.back() + count);
    m_words.reserve(size_t(m_firstPages.back()));
    for (std::vector<QRectF>& copyWords : words)
        m_words.insert(m_words.end(), copyWords.begin(), copyWords.end());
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
    // A copy's first paragraph may differ from the piece's: its space before is its own.
    rtf::keepFirstSpaceBefore(document);
    rtf::layOutInPoints(document);
    document.setPageSize(m_pageSize);
    // A folded card's words are centred as they lie on its page; on any other, nothing changes.
    rtf::keepFirstSpaceBefore(document);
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

std::vector<platform::PrintedLine> MergedCopies::linesOutside(int index, const QRectF& sheet)
{
    if (index >= 0 && size_t(index) < m_words.size() && (m_words[size_t(index)].isNull() || sheet.contains(m_words[size_t(index)])))
        return {};
    const Place at = place(index);
    platform::DocumentPages pages(copy(at.copy));
    return pages.linesOutside(at.page, sheet);
}

QString copiesPastThePieceQuestion(const MergedCopies& copies, const QStringList& names, const QString& pieceName)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("frmPrintPreview", text); };
    const int pages = copies.piecePages();
    std::vector<platform::NamedText> past;
    int firstRuns = 0;
    int longer = 0;
    for (int copy = 0; copy < copies.copyCount(); ++copy) {
        const int runs = copies.copyPages(copy);
        if (runs <= pages)
            continue;
        if (past.empty())
            firstRuns = runs;
        ++longer;
        // Two copies of one name and length are named once.
        const platform::NamedText named{names.value(copy), {}, tr("on %1 pages").arg(runs)};
        if (std::none_of(past.begin(), past.end(), [&](const platform::NamedText& said) {
                return said.text == named.text && said.where == named.where;
            }))
            past.push_back(named);
    }
    if (past.empty())
        return {};
    const QString piece = pieceName.isEmpty() ? tr("The piece") : tr("The piece \"%1\"").arg(pieceName);
    const QString itsPages = pages == 1 ? tr("its page") : tr("its %1 pages").arg(pages);
    if (longer == 1)
        return tr("%1 runs past %2 in the copy of %3: that copy would print on %4 pages.  Do you want to print anyway?")
            .arg(piece, itsPages, platform::firstTenAndMore(QStringList{past.front().text}), QString::number(firstRuns));
    return tr("%1 runs past %2 in %3 of its copies: %4.  Do you want to print anyway?")
        .arg(piece, itsPages, QString::number(longer), platform::firstTenAndMore(past));
}

} // namespace stationery
