// Stands in for another process in the start-up tests:
//   hold <database>                 keeps a connection open until its standard input closes
//   write-wal <database> <rows>     commits rows that stay in the WAL, then ends without closing
//   compact-kill <folder> <file> <point>   compacts and is killed at that point
#include "platform/CDBConnection.h"
#include "shell/DatabaseCompaction.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("hold")) {
        CDBConnection db(args[2]);
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        char buffer[64];
        while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
        }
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
    if (args.size() >= 5 && args[1] == QLatin1String("compact-kill")) {
        const QString point = args[4];
        const auto result = shell::compactDatabase(args[2], args[3], [&point](shell::CompactionPoint at) {
            if (point == QLatin1String(shell::nameOf(at)))
                std::raise(SIGKILL);
            return QString();
        });
        return result.ok() ? 0 : 3;
    }
    std::fputs("unknown request\n", stderr);
    return 1;
}
