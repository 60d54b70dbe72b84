// The editor's layer of pictures fixed on the page: drawn over the text, selected by a click,
// moved by dragging within their page, removed by Delete.
#include "stationery/PagedTextEdit.h"

#include "rtf/FixedPictures.h"
#include "rtf/RtfDocument.h"

#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QScrollBar>
#include <algorithm>
#include <cmath>


void PagedTextEdit::setFixedPictures(rtf::Document* document)
{
    m_fixed = document;
    m_selectedPicture = -1;
    m_dragging = false;
    viewport()->update();
}

void PagedTextEdit::selectPicture(int index)
{
    const int count = m_fixed ? int(m_fixed->fixedPictures.size()) : 0;
    m_selectedPicture = index >= 0 && index < count ? index : -1;
    viewport()->update();
}

bool PagedTextEdit::deleteSelectedPicture()
{
    if (!m_fixed || isReadOnly() || m_selectedPicture < 0 || m_selectedPicture >= int(m_fixed->fixedPictures.size()))
        return false;
    m_fixed->fixedPictures.erase(m_fixed->fixedPictures.begin() + m_selectedPicture);
    m_selectedPicture = -1;
    m_dragging = false;
    viewport()->update();
    emit fixedPicturesChanged();
    return true;
}

void PagedTextEdit::drawFixedPictures(QPainter& painter, int index) const
{
    if (!m_fixed)
        return;
    painter.save();
    painter.translate(0, index * m_pageSize.height());
    rtf::drawFixedPictures(painter, *m_fixed, index);
    // The selected one framed, on screen only: printing paints on other devices.
    if (painter.device() == viewport() && m_selectedPicture >= 0) {
        const rtf::FixedPicture& fixed = m_fixed->fixedPictures[size_t(m_selectedPicture)];
        if (fixed.page == index) {
            QPen pen(palette().color(QPalette::Highlight), 0, Qt::DashLine);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(fixed.position, fixed.size));
        }
    }
    painter.restore();
}

void PagedTextEdit::drawPageOverlay(QPainter& painter, int index) const
{
    // Header, footer and pictures are placed in document points; the sheet starts at its own page.
    painter.save();
    painter.translate(0, -index * m_pageSize.height());
    drawHeaderFooter(painter, index);
    drawFixedPictures(painter, index);
    painter.restore();
}

int PagedTextEdit::pageInView() const
{
    const QPointF top = viewToDocument(QPointF(0, 0));
    return std::clamp(static_cast<int>(std::floor(top.y() / m_pageSize.height())), 0, pageCount() - 1);
}

bool PagedTextEdit::pressPicture(const QMouseEvent& event)
{
    if (!m_fixed || event.button() != Qt::LeftButton || isReadOnly())
        return false;
    const QPointF point = viewToDocument(event.position());
    const int page = static_cast<int>(std::floor(point.y() / m_pageSize.height()));
    const int hit = rtf::fixedPictureAt(*m_fixed, page, point - QPointF(0, page * m_pageSize.height()));
    if (hit < 0) {
        if (m_selectedPicture >= 0)
            selectPicture(-1);
        return false;
    }
    selectPicture(hit);
    m_dragging = true;
    m_dragged = false;
    m_dragFrom = point;
    return true;
}

bool PagedTextEdit::dragPicture(const QMouseEvent& event)
{
    if (!m_dragging || !m_fixed || m_selectedPicture < 0)
        return false;
    rtf::FixedPicture& fixed = m_fixed->fixedPictures[size_t(m_selectedPicture)];
    const QPointF point = viewToDocument(event.position());
    const QPointF moved = fixed.position + (point - m_dragFrom);
    // The picture stays on its page, at least partly on the paper.
    const QPointF kept(std::clamp(moved.x(), -fixed.size.width() / 2, m_pageSize.width() - fixed.size.width() / 2),
                       std::clamp(moved.y(), -fixed.size.height() / 2, m_pageSize.height() - fixed.size.height() / 2));
    if (kept == fixed.position)
        return true;
    m_dragFrom += kept - fixed.position;
    fixed.position = kept;
    m_dragged = true;
    viewport()->update();
    return true;
}

bool PagedTextEdit::releasePicture()
{
    if (!m_dragging)
        return false;
    m_dragging = false;
    if (std::exchange(m_dragged, false))
        emit fixedPicturesChanged();
    return true;
}
