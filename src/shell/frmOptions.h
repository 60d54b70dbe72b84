#pragma once
#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;

// The two user options, each a box stored at once when clicked; there is no OK or Cancel.
// A page-bar child window of the main window.
class frmOptions : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int EventID READ EventID WRITE setEventID)
public:
    explicit frmOptions(QWidget* parent = nullptr);

    // Set by the main window like on every page-bar window; kept, not used.
    void setEventID(int eventId) { m_eventId = eventId; }
    int EventID() const { return m_eventId; }

private:
    void storeOption(int index, bool checked);

    QWidget* szrBackground = nullptr;
    QLabel* lblHeader = nullptr;
    std::array<QCheckBox*, 2> chkOptions{};
    QLabel* imgBanner = nullptr;
    int m_eventId = 0;
};
