#pragma once
#include "platform/WindowParts.h"
#include "shell/Tips.h"

#include <QDialog>
#include <functional>

class QFrame;

// The tip of the day: one tip drawn at random, "Next Tip" steps through the rest, and the box
// switches the tip off for the next starts.
class frmTip : public QDialog {
    Q_OBJECT
public:
    // `random` gives numbers 0 <= r < 1 (tests pass their own); by default the system's generator.
    explicit frmTip(QWidget* parent = nullptr, std::function<double()> random = {});

    bool LoadTips();
    void SelectTip(bool next);
    void DisplayCurrentTip();
    // The 1-based position of the tip shown.
    int currentTip() const { return m_cycle.current(); }

signals:
    // The window asks its owner to fill imgBanner with banner picture 2 (private-label edition).
    void bannerRequested(int imageIndex);

protected:
    bool event(QEvent* event) override;

private:
    void nextTip();
    void storeShowTips(bool checked);
    void fitTipRoom();

    QLabel *lblTipText{}, *imgBanner{};

    std::function<double()> m_random;
    QStringList m_tips;
    shell::TipCycle m_cycle{0};
};

namespace shell {
// Shows the tip of the day modally when "Show Tips at Startup" is on, as the main window's
// loading does at every start. `displayBanner` fills the window's imgBanner (may be empty).
// Returns whether the window was shown.
bool showTipOfTheDay(QWidget* parent, const std::function<void(frmTip&, int)>& displayBanner = {});
} // namespace shell
