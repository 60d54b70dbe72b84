/*
 * Reads and replaces the main window held in the slot that installedSeam returns.
 */
#include "platform/MainWindowHost.h"

#include "platform/ScopedSeam.h"

namespace platform {

MainWindowHost* mainWindow() { return installedSeam<MainWindowHost>(); }
void setMainWindow(MainWindowHost* host) { installedSeam<MainWindowHost>() = host; }

} // namespace platform
