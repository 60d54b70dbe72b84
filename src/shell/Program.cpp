#include "shell/Program.h"

#include "platform/Edition.h"
#include "shell/Startup.h"

#include <QApplication>

namespace shell {

int runProgram(int& argc, char** argv, const QString& productName)
{
    QApplication app(argc, argv);
    edition::setProductName(productName);
    QApplication::setApplicationName(QStringLiteral("Orvelle4"));
    QApplication::setApplicationDisplayName(productName);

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
