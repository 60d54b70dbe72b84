/*
 * Runs the sqlite3 command-line program as a child process on a database. Each run writes the SQL
 * and then a SELECT of a fresh mark, and reads the merged output into m_log until that mark starts
 * a line. The destructor closes stdin so the shell ends, and kills it after ten seconds.
 */
#include "support/SqliteShell.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <sys/stat.h>

SqliteShell::SqliteShell(const QString& database)
{
    // Interactive, it says each answer as soon as it has it.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStandardPaths::findExecutable(QStringLiteral("sqlite3")), {QStringLiteral("-interactive"), database});
}

SqliteShell::~SqliteShell()
{
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
    m_process.waitForFinished();
}

bool SqliteShell::installed() { return !QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty(); }

bool SqliteShell::run(const QString& sql)
{
    // The counter makes each mark new, so an earlier run's mark in m_log never ends this wait.
    const QString mark = QStringLiteral("mark %1").arg(++m_marks);
    m_process.write((sql + QStringLiteral("\nSELECT '%1';\n").arg(mark)).toUtf8());
    const QDeadlineTimer deadline(20000);
    while (!m_log.contains(QLatin1Char('\n') + mark)) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return false;
        m_process.waitForReadyRead(100);
        m_log += QString::fromLocal8Bit(m_process.readAll());
    }
    // m_log holds every run's output, so an error reported earlier fails each later run too.
    return !m_log.contains(QLatin1String("error"), Qt::CaseInsensitive);
}

ino_t inodeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}
