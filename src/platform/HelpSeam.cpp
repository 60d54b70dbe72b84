/*
 * Holds one help opener in a function-local static and passes showHelp calls to it. The help file
 * is the main window's, or the edition's base name plus ".chm" when there is no main window.
 */
#include "platform/HelpSeam.h"

#include "platform/Edition.h"
#include "platform/MainWindowHost.h"

namespace platform {

namespace {
HelpOpener& installedHelpOpener()
{
    static HelpOpener opener;
    return opener;
}
} // namespace

void setHelpOpener(HelpOpener opener)
{
    installedHelpOpener() = std::move(opener);
}

void showHelp(QWidget* owner, int topic)
{
    if (!installedHelpOpener())
        return;
    const QString helpFile = mainWindow() ? mainWindow()->HelpFileName() : edition::helpFileBase() + QStringLiteral(".chm");
    installedHelpOpener()(owner, helpFile, topic);
}

} // namespace platform
