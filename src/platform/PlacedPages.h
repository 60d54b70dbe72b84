#pragma once
#include "platform/PageSink.h"

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

// A card printed alone on paper larger than itself is placed clear of the edges the printer cannot
// print rather than at the paper's corner, where its own narrow inner space may lie in them.
namespace platform {

// Where on a `sheet` (points) a card of `card` whose words cover `words` (points from the card's
// top-left corner) lies with every word clear of the printer's `unprintable` edges and the whole
// card on the paper: moved from the sheet's corner only as far as the words need. None where no
// place on that paper keeps them.
std::optional<QPointF> placeClearOf(const QSizeF& card, const QRectF& words, const QSizeF& sheet, const QMarginsF& unprintable);

// The least paper (points, as it feeds) on which that card's words clear those edges.
QSizeF paperClearOf(const QSizeF& card, const QRectF& words, const QMarginsF& unprintable);

// `pages` drawn at `at` on the sheet. Their size reaches from the sheet's corner to their far edge.
class PlacedPages : public PageSource {
public:
    PlacedPages(PageSource& pages, QPointF at) : m_pages(pages), m_at(at) {}
    int pageCount() const override { return m_pages.pageCount(); }
    QSizeF pageSize() const override;
    void drawPage(QPainter& painter, int index) override;
    std::vector<PrintedLine> linesOutside(int index, const QRectF& sheet) override;
    bool drawsWithinPage() const override { return m_pages.drawsWithinPage(); }

private:
    PageSource& m_pages;
    QPointF m_at;
};

} // namespace platform
