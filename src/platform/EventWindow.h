#pragma once
#include <QWidget>

namespace platform {

// A child window of one wedding: the main window hands it the event by the property EventID
// before calling Load.
class EventWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint32 EventID READ eventId WRITE setEventID)
public:
    using QWidget::QWidget;

    qint32 eventId() const { return m_eventId; }
    void setEventID(qint32 value) { m_eventId = value; }

private:
    qint32 m_eventId = 0;
};

} // namespace platform
