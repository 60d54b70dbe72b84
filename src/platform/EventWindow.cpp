/*
 * A base for child windows that holds an event ID and three format texts, set through properties.
 * Each format setter stores the text, then calls formatChanged so a subclass can re-show it. Each
 * Show re-orders Tab by where the controls sit.
 */
#include "platform/EventWindow.h"

#include "platform/TabOrder.h"

#include <QEvent>

namespace platform {

EventWindow::EventWindow(QWidget* parent, const QString& name, const QString& title) : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(title);
}

void EventWindow::setDateFormat(const QString& format)
{
    m_dateFormat = format;
    formatChanged(Format::Date);
}

void EventWindow::setTimeFormat(const QString& format)
{
    m_timeFormat = format;
    formatChanged(Format::Time);
}

void EventWindow::setGridTimeFormat(const QString& format)
{
    m_gridTimeFormat = format;
    formatChanged(Format::GridTime);
}

void EventWindow::formatChanged(Format) {}

bool EventWindow::event(QEvent* event)
{
    // The base handling runs first, so the tab order is set once the widget is shown.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show)
        orderTabsByPlace(*this);
    return handled;
}

} // namespace platform

#include "moc_EventWindow.cpp"
