#include "shell/Program.h"

#include "platform/Edition.h"
#include "platform/PrinterSeamSystem.h"
#include "platform/WindowKit.h"
#include "shell/Startup.h"

#include <QApplication>

namespace shell {

void nameApplication(const QString& productName)
{
    edition::setProductName(productName);
    // The settings store keeps its own fixed application name, so this one is free for the title.
    QApplication::setApplicationName(productName);
    // An empty display name, set on purpose: Qt then adds nothing to the titles it hands to the
    // window manager, and an untitled window still falls back to the product name.
    QApplication::setApplicationDisplayName(QString());
}

int runProgram(int& argc, char** argv, const QString& productName)
{
    platform::sizeTextByFontSetting();
    QApplication app(argc, argv);
    nameApplication(productName);
    platform::useSystemPrinters();

    Startup startup;
    switch (startup.run()) {
    case Startup::Outcome::Running:
        return app.exec();
    case Startup::Outcome::HandedOver:
    case Startup::Outcome::Ended:
        return 0;
    case Startup::Outcome::Failed:
        break;
    }
    return 1;
}

} // namespace shell
