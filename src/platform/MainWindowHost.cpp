#include "platform/MainWindowHost.h"

namespace platform {
namespace {
MainWindowHost*& installedMainWindow()
{
    static MainWindowHost* host = nullptr;
    return host;
}
} // namespace

MainWindowHost* mainWindow() { return installedMainWindow(); }
void setMainWindow(MainWindowHost* host) { installedMainWindow() = host; }

} // namespace platform
