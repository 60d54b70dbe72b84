#pragma once
#include "platform/WindowParts.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <memory>

enum class SplashMode { Splash, About };

// One window serves as the splash screen during start-up and as the About box of the main
// window's banner tool; the two differ in how they are shown and in the OK button. In the
// private-label edition the picture comes from the picture library.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    // Splash: shows the window without waiting; it stays open until closeSplash().
    // About: shows the About box modally and returns when the user has closed it.
    // False when the window could not be loaded; the reason has then been shown in a critical
    // message box, and the caller decides what follows (start-up ends, the About box just closes).
    static bool Display(SplashMode mode, QWidget* parent = nullptr);
    // Closes the splash screen; nothing happens when none is open.
    static void closeSplash();
    // The open splash screen, or nullptr.
    static frmSplash* openSplash();

    // Builds the window for `mode` without showing it; nullptr and the reason when it cannot.
    static std::unique_ptr<frmSplash> load(SplashMode mode, QString* error, QWidget* parent = nullptr);

    SplashMode mode() const { return m_mode; }
    // "&System Info...": starts the desktop's system-information program, or says there is none.
    void StartSysInfo();
    // The picture the window shows.
    const QImage& picture() const { return m_picture; }

private:
    frmSplash(SplashMode mode, const QImage& picture, QWidget* parent);
    void centreOnScreen();

    SplashMode m_mode;
    QImage m_picture;

    static QPointer<frmSplash> s_splash;
};

namespace shell {
// The desktop programs that show the system's information, tried in this order.
const QStringList& systemInfoPrograms();
// Starts the first of them found on PATH, without waiting; false when none is installed or the one
// found cannot start.
bool startSystemInfo();
} // namespace shell
