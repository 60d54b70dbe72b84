// Shows the main window on a seeded copy of the shipped database and saves a picture of it, for
// the README. Run under Xvfb: main_window_screenshot <pristine database> <picture.png>
#include "platform/CDBConnection.h"
#include "platform/DbValues.h"
#include "platform/Edition.h"
#include "shell/ChildWindowTable.h"
#include "shell/frmMDI.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A fixed US English locale, so dates and numbers in the picture do not depend on the machine
    // that takes it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (argc != 3) {
        qWarning("usage: main_window_screenshot <pristine database> <picture.png>");
        return 2;
    }
    QTemporaryDir folder;
    edition::setProductName(QString::fromLatin1(edition::MainProduct));
    // The program folder is a temporary directory, so edition::databasePath() points into it and
    // the database given on the command line is only read, never changed.
    edition::setProgramFolder(folder.path());
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), edition::databasePath()))
        return 1;
    // Owner read and write on the copy, so the inserts below can write to it even when the source
    // was read-only.
    QFile::setPermissions(edition::databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    {
        CDBConnection db;
        db.exec(QStringLiteral("INSERT INTO Events (EventTypeID, EventType, EventName, EventFlag) "
                               "VALUES (1, 'Wedding', 'Smith \\ Jones Wedding', 0)"));
        // lastInsertId() is the Events row just inserted, which ties the party to the wedding; its
        // date lies 42 days ahead.
        db.exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName, PrimaryFlag, \"Date\") "
                               "VALUES (:id, 'Ceremony and Reception', 1, :date)"),
                {{QStringLiteral(":id"), db.lastInsertId()}, {QStringLiteral(":date"), db::date(QDate::currentDate().addDays(42))}});
    }
    shell::registerBuiltInChildWindows();
    frmMDI window;
    window.loadMainWindow();
    window.resize(1100, 700);
    window.show();
    window.activateWindow();
    const QString picture = QString::fromLocal8Bit(argv[2]);
    // The grab waits 800 ms of event loop so the shown window is laid out and painted before it is
    // saved; quitting then ends app.exec().
    QTimer::singleShot(800, &app, [&] {
        window.grab().save(picture);
        app.quit();
    });
    return app.exec();
}
