#pragma once
// An X server of a test program's own: Xvfb on a display it picks itself, for the tests that go
// through what only a real X server does (the clipboard between processes). Started before the
// QApplication, so Qt's xcb platform connects to it; stopped when the object goes, and by the
// kernel should the test program die first.
#include <QString>
#include <sys/types.h>

namespace testsupport {

class XServer {
public:
    XServer() = default;
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Whether Xvfb is installed at all: without it the tests that need it are skipped.
    static bool installed();
    // Starts Xvfb and waits until it takes clients; the reason when it cannot.
    QString start();
    // ":N" once started.
    QString display() const { return m_display; }

private:
    pid_t m_pid = -1;
    QString m_display;
};

// The X server a test program of the real display started before Qt (XTestMain.cpp): whether Xvfb
// is installed, and why it did not start where it is.
struct ProgramDisplay {
    bool installed = false;
    QString failure;
};
ProgramDisplay& programDisplay();

} // namespace testsupport
