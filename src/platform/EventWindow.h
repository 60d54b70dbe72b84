#pragma once
#include <QString>
#include <QWidget>

class QEvent;

namespace platform {

// A child window of the main window: the main window hands it the values its row of the window
// table names (the wedding's EventID and the date and time formats) by these properties before
// calling Load. A value the row does not name keeps its default: 0 and empty formats.
class EventWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint64 EventID READ EventID WRITE setEventID)
    Q_PROPERTY(QString DateFormat READ DateFormat WRITE setDateFormat)
    Q_PROPERTY(QString TimeFormat READ TimeFormat WRITE setTimeFormat)
    Q_PROPERTY(QString GridTimeFormat READ GridTimeFormat WRITE setGridTimeFormat)
public:
    using QWidget::QWidget;
    // A window whose objectName is `name`, titled `title`.
    EventWindow(QWidget* parent, const QString& name, const QString& title);

    qint64 EventID() const { return m_eventId; }
    void setEventID(qint64 value) { m_eventId = value; }
    QString DateFormat() const { return m_dateFormat; }
    void setDateFormat(const QString& format);
    QString TimeFormat() const { return m_timeFormat; }
    void setTimeFormat(const QString& format);
    QString GridTimeFormat() const { return m_gridTimeFormat; }
    void setGridTimeFormat(const QString& format);

protected:
    // Each time the window is shown, Tab is set to visit its controls in reading order.
    bool event(QEvent* event) override;

    enum class Format { Date, Time, GridTime };
    // Called after a format was set, for a window whose boxes show it.
    virtual void formatChanged(Format which);

private:
    qint64 m_eventId = 0;
    QString m_dateFormat;
    QString m_timeFormat;
    QString m_gridTimeFormat;
};

} // namespace platform
