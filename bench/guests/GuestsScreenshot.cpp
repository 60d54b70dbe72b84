// Shows the families window on a generated wedding and saves a picture of it.
// Run under Xvfb: guests_window_screenshot <picture.png>
#include "guests/frmGuests.h"
#include "guests/GeneratedWedding.h"

#include <QApplication>
#include <QListWidget>
#include <QLocale>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (argc != 2) {
        qWarning("usage: guests_window_screenshot <picture.png>");
        return 2;
    }
    GeneratedWedding wedding(60);
    frmGuests window;
    window.setEventTypeID(1);
    window.setEventID(wedding.eventId);
    window.Load();
    window.resize(1100, 680);
    window.show();
    window.activateWindow();
    // A family with a partner and children, further down the list.
    if (auto* list = window.findChild<QListWidget*>(QStringLiteral("lstPGuests")))
        for (int row = 3; row < list->count(); ++row)
            if (list->item(row)->text().contains(QStringLiteral(" and "))) {
                list->setCurrentRow(row);
                break;
            }
    const QString picture = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(800, &app, [&] {
        window.grab().save(picture);
        app.quit();
    });
    return app.exec();
}
