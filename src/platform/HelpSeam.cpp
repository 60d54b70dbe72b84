#include "platform/HelpSeam.h"

#include "platform/Edition.h"
#include "platform/MainWindowHost.h"

namespace platform {

namespace {
HelpOpener& installed()
{
    static HelpOpener opener;
    return opener;
}
} // namespace

void setHelpOpener(HelpOpener opener)
{
    installed() = std::move(opener);
}

void showHelp(QWidget* owner, int topic)
{
    if (!installed())
        return;
    const QString helpFile = mainWindow() ? mainWindow()->HelpFileName() : edition::helpFileBase() + QStringLiteral(".chm");
    installed()(owner, helpFile, topic);
}

} // namespace platform
