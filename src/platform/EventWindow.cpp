#include "platform/EventWindow.h"

namespace platform {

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

} // namespace platform
