/*
 * Places windows on screen. centreOn picks the rectangle to centre over: the visible owner's
 * frame, or else the free area of the owner's screen or of the primary screen. It then keeps the
 * result inside the free area of the screen under that centre. setNormalSize limits a window's
 * restored size to its screen.
 */
#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace platform {

void centreOnOwner(QWidget& dialog) { centreOn(dialog, dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr); }

void centreOn(QWidget& dialog, const QWidget* owner)
{
    QRect area;
    if (owner && owner->isVisible()) {
        area = owner->frameGeometry();
    } else {
        const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        // With no screen to measure, the dialog is left where it is.
        if (!screen)
            return;
        area = screen->availableGeometry();
    }
    // The frame the window manager adds is not known before the first showing; the client area
    // stands in for it then.
    QRect frame = dialog.frameGeometry();
    if (frame.size().isEmpty())
        frame = QRect(QPoint(0, 0), dialog.size());
    QPoint topLeft = area.center() - QPoint(frame.width() / 2, frame.height() / 2);
    if (const QScreen* screen = QGuiApplication::screenAt(area.center())) {
        const QRect available = screen->availableGeometry();
        // max keeps clamp's range valid when the frame is wider than the screen, which pins the
        // left edge. For example, with a free area of 0..1919 and a frame 800 wide, a wanted x of
        // 1500 becomes 1119 (right() is width - 1).
        topLeft.setX(std::clamp(topLeft.x(), available.left(), std::max(available.left(), available.right() - frame.width())));
        topLeft.setY(std::clamp(topLeft.y(), available.top(), std::max(available.top(), available.bottom() - frame.height())));
    }
    dialog.move(topLeft);
}

void setNormalSize(QWidget& window, QSize minimum, QSize normal)
{
    // For example, minimum 600x400 and normal 500x700 give 600x700, which is cut to 600x650 on a
    // free area of 1280x650.
    QSize size = normal.expandedTo(minimum);
    if (const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen()) {
        const QSize free = screen->availableGeometry().size();
        minimum = minimum.boundedTo(free);
        size = size.boundedTo(free);
    }
    window.setMinimumSize(minimum);
    window.resize(size);
}

} // namespace platform
