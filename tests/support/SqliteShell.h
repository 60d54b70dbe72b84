#pragma once
#include <QProcess>
#include <QString>
#include <sys/types.h>

// SQLite's own command-line shell on a database: another program, as a user runs it. It keeps
// the file open from its start to its end, between its statements too.
class SqliteShell {
public:
    explicit SqliteShell(const QString& database);
    ~SqliteShell();
    SqliteShell(const SqliteShell&) = delete;
    SqliteShell& operator=(const SqliteShell&) = delete;

    static bool installed();
    // Runs `sql`; false when the shell did not get through it in time or reported an error.
    bool run(const QString& sql);
    const QString& log() const { return m_log; }

private:
    QProcess m_process;
    QString m_log;
    int m_marks = 0;
};

// The inode the path names now, or 0.
ino_t inodeOf(const QString& path);
