#pragma once
#include "platform/PageSink.h"
#include "rtf/MergeSubstitution.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextFrameFormat>
#include <memory>
#include <utility>
#include <vector>

class QPainter;
class QTextDocument;

namespace stationery {

// A piece merged for its names: one copy of its document a name, filled with that name's values,
// each copy on pages of its own. The copies are laid out one at a time, each once to count its
// pages and again when a page of it is shown or printed, the two reached last kept (two pages side
// by side may be of two copies): the time grows with the names as they do, and the memory holds
// two copies however many names there are.
class MergedCopies : public platform::PageSource {
public:
    // Where a page lies: its copy and its page within the copy, both from 0.
    struct Place {
        int copy = 0;
        int page = 0;
    };

    // The copies of `source` (laid out in points, its page size and margins set), one an entry of
    // `values`; without entries, `source` itself, unfilled. `source` is only read.
    MergedCopies(const QTextDocument& source, std::vector<rtf::MergeValues> values);
    ~MergedCopies() override;
    MergedCopies(const MergedCopies&) = delete;
    MergedCopies& operator=(const MergedCopies&) = delete;

    int pageCount() const override { return m_firstPages.back(); }
    QSizeF pageSize() const override;
    void drawPage(QPainter& painter, int index) override;
    std::vector<platform::PrintedLine> linesOutside(int index, const QRectF& sheet) override;
    // Each page is drawn by drawTextPage, which clips to the page.
    bool drawsWithinPage() const override { return true; }

    int copyCount() const { return int(m_firstPages.size()) - 1; }
    // How many pages copy `copy` (from 0) runs to.
    int copyPages(int copy) const { return m_firstPages[size_t(copy) + 1] - m_firstPages[size_t(copy)]; }
    // How many pages the piece itself runs to, unfilled, as the designer lays it out.
    int piecePages() const { return m_piecePages; }
    // The place of page `index`, from 0; past the last page, a page of the last copy.
    Place place(int index) const;
    // Copy `copy` (from 0), filled and laid out.
    QTextDocument& copy(int copy);
    // The sentence of the limit the piece or a copy of it passes laid out (its pages), which then
    // shows and prints nothing; empty when every copy keeps within the limits.
    const QString& refusal() const { return m_refusal; }
    // The copy (from 0) the refusal is of; -1 for the piece itself.
    int refusedCopy() const { return m_refusedCopy; }

private:
    // Lays `document` out in points on the piece's page.
    void layOut(QTextDocument& document) const;
    std::unique_ptr<QTextDocument> makeCopy(int copy) const;

    // The piece's text, unfilled; laid out only when it is shown as it is.
    std::unique_ptr<QTextDocument> m_piece;
    std::vector<rtf::MergeValues> m_values;
    qreal m_documentMargin = 0;
    QSizeF m_pageSize;
    QTextFrameFormat m_pageFrame;
    int m_piecePages = 1;
    // The first page of each copy, and after them the page count.
    std::vector<int> m_firstPages;
    // The box around each page's words, one a page (platform::wordsByPage).
    std::vector<QRectF> m_words;
    QString m_refusal;
    int m_refusedCopy = -1;
    // The copies laid out last, the latest first.
    std::vector<std::pair<int, std::unique_ptr<QTextDocument>>> m_laidOut;
};

// The question asked before a merge any copy of which runs to more pages than the piece: names the
// piece `pieceName` and those copies by `names` (a copy's name, in copy order), each with how many
// pages it runs to, No the default; empty when every copy keeps to the piece's pages.
QString copiesPastThePieceQuestion(const MergedCopies& copies, const QStringList& names, const QString& pieceName);

} // namespace stationery
