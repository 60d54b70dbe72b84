#include "support/TestProgram.h"
#include "support/XServer.h"

#include <QByteArray>

// The entry of a test program that runs Qt on an X server of its own (Qt's xcb platform), started
// before the QApplication connects to a display; the programs it starts inherit the display.
// Where Xvfb is not installed the program runs offscreen and its tests skip, saying why.
int main(int argc, char** argv)
{
    testsupport::XServer server;
    testsupport::ProgramDisplay& display = testsupport::programDisplay();
    display.installed = testsupport::XServer::installed();
    if (display.installed)
        display.failure = server.start();
    if (display.installed && display.failure.isEmpty()) {
        qputenv("DISPLAY", server.display().toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return runTestProgram(argc, argv);
}
