#include "platform/MainWindowHost.h"

namespace platform {
namespace {
MainWindowHost*& installed()
{
    static MainWindowHost* host = nullptr;
    return host;
}
} // namespace

MainWindowHost* mainWindow() { return installed(); }
void setMainWindow(MainWindowHost* host) { installed() = host; }

} // namespace platform
