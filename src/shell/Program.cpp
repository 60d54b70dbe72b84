#include "Program.h"

#include "Edition.h"

#include <QApplication>
#include <QMainWindow>

namespace shell {

int runProgram(int& argc, char** argv, const QString& productName)
{
    QApplication app(argc, argv);
    edition::setProductName(productName);
    QApplication::setApplicationName(QStringLiteral("Orvelle4"));
    QApplication::setApplicationDisplayName(productName);

    QMainWindow frame;
    frame.setObjectName(QStringLiteral("frmMDI"));
    frame.setWindowTitle(productName);
    frame.resize(1024, 720);
    frame.show();
    return app.exec();
}

} // namespace shell
