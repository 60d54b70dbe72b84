// Shows the invitation window on a generated wedding, whose first party has some families
// invited, and saves a picture of it. Run under Xvfb or offscreen: invite_window_screenshot <picture.png>
#include "guests/GeneratedWedding.h"
#include "invitations/frmInvite.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (argc != 2) {
        qWarning("usage: invite_window_screenshot <picture.png>");
        return 2;
    }
    GeneratedWedding wedding(60);
    frmInvite window;
    window.setEventID(wedding.eventId);
    window.Load();
    window.resize(1024, 720);
    window.show();
    const QString picture = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(500, &app, [&] {
        window.grab().save(picture);
        app.quit();
    });
    return app.exec();
}
