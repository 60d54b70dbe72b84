#pragma once
#include "names/StoredNames.h"

#include <QPixmap>
#include <functional>
#include <optional>

class QWidget;

// The steps of the main window's life that belong to other windows: the setup wizard, the splash
// screen, the tip of the day, the About box, the pictures of the private-label edition and the
// backup offered when the program closes. The main window calls them through these hooks so that
// it knows none of those windows and a test can run it with any step left out or scripted. An
// empty hook is skipped: without a setup wizard an empty database opens the main window without a
// wedding.
namespace shell {

struct MainWindowHooks {
    // Runs the setup wizard modally; true when the user asked for the getting-started help. Ending
    // the program on cancel is the wizard's own business.
    std::function<bool(QWidget* mainWindow)> runSetupWizard;
    // Closes the splash screen (after the wizard ran on an empty database).
    std::function<void()> closeSplash;
    // Shows the tip of the day modally when its setting asks for it.
    std::function<void(QWidget* mainWindow)> showTipOfTheDay;
    // The About box behind the banner tool.
    std::function<void(QWidget* mainWindow)> showAbout;
    // A picture of the picture library (kinds 0 to 4); none when it has none.
    std::function<std::optional<QPixmap>(int kind)> loadPicture;
    // Offers the backup when the main window has closed.
    std::function<void(QWidget* mainWindow)> offerBackupOnExit;
    // Called after each step of bringing a wedding's stored names up to date, for a test to make
    // one fail.
    names::RecomposeHook recomposeStep;
};

// The hooks in force; set them before the main window loads.
MainWindowHooks& mainWindowHooks();

} // namespace shell
