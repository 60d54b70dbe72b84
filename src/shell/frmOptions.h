#pragma once
#include "platform/EventWindow.h"
#include "platform/WindowParts.h"

#include <QWidget>
#include <array>

// The two user options, each a box stored at once when clicked; there is no OK or Cancel.
// A page-bar child window of the main window.
// The main window sets EventID like on every page-bar window; it is kept, not used.
class frmOptions : public platform::EventWindow {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

private:
    void storeOption(int index, bool checked);

    std::array<QCheckBox*, 2> chkOptions{};
};
