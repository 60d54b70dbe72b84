/*
 * Draws the blue "..." cell button and fits pictures into a label's room. fitPicture only ever
 * scales down, keeping the aspect ratio. PictureLabel's paintEvent runs each picture through
 * fitPicture before drawing it, and its minimum hint lets the layout shrink the box below the
 * picture's size.
 */
#include "platform/PictureLabel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyle>

namespace platform {

QPixmap cellButtonPicture(bool pressed)
{
    // The button is a fixed 16×16 pixmap. The face is inset by 1.5 px so that the 1 px pen falls
    // on whole pixels.
    const int size = 16;
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face(1.5, 1.5, size - 3, size - 3);
    QLinearGradient fill(face.topLeft(), face.bottomLeft());
    fill.setColorAt(0, pressed ? QColor(20, 60, 150) : QColor(110, 160, 245));
    fill.setColorAt(1, pressed ? QColor(60, 110, 210) : QColor(20, 70, 180));
    painter.setPen(QPen(QColor(10, 40, 110), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(face, 3, 3);
    // Three dots: "more details here".
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // When pressed, the dots shift 0.75 px right and down, and the gradient runs darker, so the
    // face looks pushed in.
    const qreal shift = pressed ? 0.75 : 0;
    for (int i = 0; i < 3; ++i)
        painter.drawEllipse(QPointF(4.5 + 3.5 * i + shift, 8.5 + shift), 1.1, 1.1);
    return picture;
}

QPixmap fitPicture(const QPixmap& picture, const QSize& room)
{
    if (picture.isNull() || room.isEmpty())
        return picture;
    // The size is compared in device-independent pixels, so a high-DPI picture is not shrunk
    // merely because it has more device pixels.
    const QSize size = picture.deviceIndependentSize().toSize();
    if (size.width() <= room.width() && size.height() <= room.height())
        return picture;
    // The room is multiplied by the device pixel ratio because scaled() works in device pixels.
    return picture.scaled(room * picture.devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

// The picture's own size is what the box asks for, but it may be given less.
QSize PictureLabel::minimumSizeHint() const
{
    // Any nonzero hint lets the layout squeeze the box; with text or no picture, the label's own
    // hint stands.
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
    // The frame is drawn first. The picture then goes inside contentsRect, placed by the label's
    // alignment, which the constructor sets to centred.
    drawFrame(&painter);
    const QRect room = contentsRect();
    const QPixmap fitted = fitPicture(shown, room.size());
    const QSize size = fitted.deviceIndependentSize().toSize();
    const QRect target = QStyle::alignedRect(layoutDirection(), alignment(), size, room);
    painter.drawPixmap(target, fitted);
}

} // namespace platform

#include "moc_PictureLabel.cpp"
