// Shows the master budget on a generated wedding and saves a picture of it.
// Run under Xvfb: budget_window_screenshot <picture.png>
#include "budget/frmMasterBudget.h"
#include "guests/GeneratedWedding.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (argc != 2) {
        qWarning("usage: budget_window_screenshot <picture.png>");
        return 2;
    }
    GeneratedWedding wedding(60);
    frmMasterBudget window;
    window.setEventID(wedding.eventId);
    window.Load();
    window.resize(1100, 680);
    window.show();
    window.activateWindow();
    const QString picture = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(800, &app, [&] {
        window.grab().save(picture);
        app.quit();
    });
    return app.exec();
}
