// Stands in for another process in the start-up tests:
//   hold <database>                 keeps a connection open until its standard input closes
//   hold-lock <database>            holds the database's shared lock, as a running program does,
//                                   until its standard input closes
//   write-wal <database> <rows>     commits rows that stay in the WAL, then ends without closing
//   compact-kill <folder> <file> <point>   compacts and is killed at that point
//   compact-pause <folder> <file> <point>  compacts, and at that point says "paused" and waits
//                                   for a line on its standard input before it goes on
//   start-check <folder> <file> [<uid>]    runs the start-up's work on the database, as the user
//                                   `uid` when given, and prints the message shown or "compacted"
//   run <folder>                    the program itself on the main edition's database in
//                                   <folder>: prints each message it shows (answered with its
//                                   default button) as "message: <text>", "main window shown",
//                                   closes the main window on a line "close" on its standard input
//                                   (and says whether it closed), and prints "ended" when its
//                                   event loop is over
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "shell/Program.h"
#include "shell/Startup.h"
#include "shell/DatabaseCompaction.h"
#include "shell/DatabaseLock.h"
#include "shell/StartupSteps.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <grp.h>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
void say(const char* text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

void waitForInputToClose()
{
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
}

// Says every message the program shows, as the user reads it, and answers it as the user would.
class SayingDialogs : public platform::ScriptedDialogs {
public:
    platform::MsgAnswer message(QWidget* parent, const platform::MessageRequest& request) override
    {
        say(("message: " + request.text.toUtf8() + "\n").constData());
        return ScriptedDialogs::message(parent, request);
    }
};

int runProgram(const QApplication& app, const QString& folder)
{
    edition::setProgramFolder(folder);
    shell::nameApplication(QStringLiteral("Orvelle"));
    SayingDialogs dialogs;
    int code = 1;
    {
        shell::Startup startup;
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &startup, [&startup, &input] {
            char line[64] = {};
            if (::read(STDIN_FILENO, line, sizeof line - 1) <= 0) {
                input.setEnabled(false);
                return;
            }
            if (QByteArray(line).startsWith("close") && startup.mainWindow())
                say(startup.mainWindow()->close() ? "main window closed\n" : "main window stays\n");
        });
        if (startup.run() == shell::Startup::Outcome::Running) {
            say("main window shown\n");
            code = app.exec();
        }
    }
    say("ended\n");
    return code;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "run") == 0) {
        QApplication app(argc, argv);
        return runProgram(app, app.arguments().at(2));
    }
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("hold")) {
        CDBConnection db(args[2]);
        say("ready\n");
        waitForInputToClose();
        return 0;
    }
    if (args.size() >= 3 && args[1] == QLatin1String("hold-lock")) {
        shell::DatabaseLock lock(args[2]);
        if (!lock.tryLock(shell::LockMode::Shared))
            return 4;
        say("ready\n");
        waitForInputToClose();
        return 0;
    }
    if (args.size() >= 4 && args[1] == QLatin1String("write-wal")) {
        CDBConnection db(args[2]);
        db.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
        const int rows = args[3].toInt();
        for (int i = 0; i < rows; ++i) {
            const DbResult result = db.exec(QStringLiteral("INSERT INTO GroupIDs (Notes) VALUES (:notes)"),
                                            {{QStringLiteral(":notes"), QStringLiteral("wal row %1").arg(i)}});
            if (!result)
                return 2;
        }
        std::fflush(stdout);
        ::_exit(0);
    }
    if (args.size() >= 5 && (args[1] == QLatin1String("compact-kill") || args[1] == QLatin1String("compact-pause"))) {
        const bool kill = args[1] == QLatin1String("compact-kill");
        const QString point = args[4];
        const auto result = shell::compactDatabase(args[2], args[3], [&](shell::CompactionPoint at) {
            if (point != QLatin1String(shell::nameOf(at)))
                return QString();
            if (kill)
                std::raise(SIGKILL);
            say("paused\n");
            char line[16];
            (void)!::read(STDIN_FILENO, line, sizeof line);
            return QString();
        });
        return result.ok() ? 0 : 3;
    }
    if (args.size() >= 4 && args[1] == QLatin1String("start-check")) {
        if (args.size() >= 5) {
            const uid_t user = args[4].toUInt();
            if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0) {
                std::perror("setuid");
                return 5;
            }
        }
        const auto failure = shell::prepareDatabase(args[2], QStringLiteral("Orvelle"), args[3]);
        say(failure ? failure->message.toUtf8().constData() : "compacted");
        return 0;
    }
    std::fputs("unknown request\n", stderr);
    return 1;
}
