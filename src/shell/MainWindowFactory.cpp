#include "shell/MainWindowFactory.h"

#include "events/frmSetup.h"
#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/HelpSeam.h"
#include "shell/ChildWindowTable.h"
#include "shell/frmBackupAndRestore.h"
#include "shell/frmMDI.h"
#include "shell/frmSplash.h"
#include "shell/frmTip.h"
#include "shell/Help.h"
#include "shell/MainWindowHooks.h"
#include "shell/PictureLibrary.h"

namespace shell {
namespace {

// Pictures exist only in the private-label edition; a library that cannot be loaded was already
// reported by start-up, so a missing picture here simply keeps the drawn one.
std::optional<QPixmap> editionPicture(int kind)
{
    if (!edition::isPrivateLabel())
        return std::nullopt;
    const PictureAnswer answer = loadPicture(kind);
    if (!answer.ok() || !answer.picture)
        return std::nullopt;
    return QPixmap::fromImage(*answer.picture);
}

void installHooks(frmMDI& mainWindow)
{
    // Dialogs outside the shell open the help pages through the platform's seam.
    platform::setHelpOpener(&HtmlHelp);
    MainWindowHooks& hooks = mainWindowHooks();
    hooks.loadPicture = editionPicture;
    hooks.closeSplash = [] { frmSplash::closeSplash(); };
    hooks.showAbout = [](QWidget* parent) { frmSplash::Display(SplashMode::About, parent); };
    hooks.runSetupWizard = [](QWidget* parent) {
        frmSplash::closeSplash();
        const frmSetup::Outcome outcome = frmSetup::Setup(parent, [] { return editionPicture(3); });
        if (outcome.status != frmSetup::Outcome::Status::Finished)
            throw ProgramEnds{0};
        return outcome.showHelp;
    };
    frmMDI* window = &mainWindow;
    hooks.showTipOfTheDay = [window](QWidget* parent) {
        showTipOfTheDay(parent, [window](frmTip&, int imageIndex) { window->DisplayBanner(imageIndex); });
    };
    // The main window has closed by then: the question stands on its own.
    hooks.offerBackupOnExit = [](QWidget*) { offerBackupOnExit(nullptr); };
}

} // namespace

std::unique_ptr<QMainWindow> createMainWindow()
{
    // The program's own windows; a test makes the main window itself and offers the windows it wants.
    registerBuiltInChildWindows();
    auto window = std::make_unique<frmMDI>();
    installHooks(*window);
    window->loadMainWindow();
    return window;
}

} // namespace shell
