#include "platform/PlacedPages.h"

#include <QPainter>
#include <algorithm>

namespace platform {
namespace {

// How far along one direction the card moves from the sheet's near edge: the words' shortfall from
// the printer's near margin, none where they clear it.
double moveFromCorner(double wordsNear, double unprintableNear) { return std::max(0.0, unprintableNear - wordsNear); }

} // namespace

std::optional<QPointF> placeClearOf(const QSizeF& card, const QRectF& words, const QSizeF& sheet, const QMarginsF& unprintable)
{
    const QSizeF least = paperClearOf(card, words, unprintable);
    // A hair over, as the sheet's own size is read from the printer in whole units.
    constexpr double Hair = 0.01;
    if (words.isEmpty() || least.width() > sheet.width() + Hair || least.height() > sheet.height() + Hair)
        return std::nullopt;
    return QPointF(moveFromCorner(words.left(), unprintable.left()), moveFromCorner(words.top(), unprintable.top()));
}

QSizeF paperClearOf(const QSizeF& card, const QRectF& words, const QMarginsF& unprintable)
{
    const double across = moveFromCorner(words.left(), unprintable.left());
    const double down = moveFromCorner(words.top(), unprintable.top());
    return {std::max(card.width(), words.right() + unprintable.right()) + across,
            std::max(card.height(), words.bottom() + unprintable.bottom()) + down};
}

QSizeF PlacedPages::pageSize() const
{
    const QSizeF own = m_pages.pageSize();
    return {own.width() + m_at.x(), own.height() + m_at.y()};
}

void PlacedPages::drawPage(QPainter& painter, int index)
{
    painter.save();
    painter.translate(m_at);
    m_pages.drawPage(painter, index);
    painter.restore();
}

std::vector<PrintedLine> PlacedPages::linesOutside(int index, const QRectF& sheet)
{
    std::vector<PrintedLine> lines = m_pages.linesOutside(index, sheet.translated(-m_at));
    for (PrintedLine& line : lines) {
        line.ink.translate(m_at);
        line.top += m_at.y();
    }
    return lines;
}

} // namespace platform
