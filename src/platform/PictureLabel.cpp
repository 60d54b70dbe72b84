#include "platform/PictureLabel.h"

#include <QPainter>
#include <QStyle>

namespace platform {

QPixmap fitPicture(const QPixmap& picture, const QSize& room)
{
    if (picture.isNull() || room.isEmpty())
        return picture;
    const QSize size = picture.deviceIndependentSize().toSize();
    if (size.width() <= room.width() && size.height() <= room.height())
        return picture;
    return picture.scaled(room * picture.devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

// The picture's own size is what the box asks for, but it may be given less.
QSize PictureLabel::minimumSizeHint() const
{
    return pixmap().isNull() ? QLabel::minimumSizeHint() : QSize(1, 1);
}

void PictureLabel::paintEvent(QPaintEvent* event)
{
    const QPixmap shown = pixmap();
    if (shown.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect();
    const QPixmap fitted = fitPicture(shown, room.size());
    const QSize size = fitted.deviceIndependentSize().toSize();
    const QRect target = QStyle::alignedRect(layoutDirection(), alignment(), size, room);
    painter.drawPixmap(target, fitted);
}

} // namespace platform
