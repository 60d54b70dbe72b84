/*
 * Helpers the start-up tests use on real files: seeding a wedding and a settings file,
 * bulk-inserting families and then fingerprinting or hashing the result, and running the
 * ORV_STARTUP_HELPER program either to its end or held open as a second process.
 * HeldByAnotherProcess waits for the helper's "ready" before the test relies on it, and its
 * destructor ends the helper by closing its standard input.
 */
#include "shell/StartupFiles.h"

#include "events/WeddingSeed.h"
#include "shell/Settings.h"
#include "shell/StartupPaths.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace startuptest {

void seedWedding(const QString& databasePath)
{
    CDBConnection db(databasePath);
    events::WeddingSetup setup;
    setup.brideFirstName = QStringLiteral("Anna");
    setup.brideLastName = QStringLiteral("Berg");
    setup.groomFirstName = QStringLiteral("Carl");
    setup.groomLastName = QStringLiteral("Dahl");
    setup.weddingDate = QDate(2027, 6, 12);
    // A failed ASSERT here returns only from this function; the calling test goes on unless it
    // checks for a fatal failure.
    const DbResult result = events::seedWedding(db, setup, events::SeedHooks{});
    ASSERT_TRUE(result.ok()) << qPrintable(result.message());
}

void writeSettingsWithoutTips(const QString& iniPath)
{
    QSettings settings(iniPath, QSettings::IniFormat);
    // The key "section/key" puts the value under that section of the INI file; sync() writes it to
    // disk now, so a process started next reads it.
    settings.setValue(QStringLiteral("%1/%2").arg(QLatin1String(shell::OptionsSection), QLatin1String(shell::ShowTipsKey)),
                      QStringLiteral("0"));
    settings.sync();
}

void addFamilies(CDBConnection& db, int count, int noteBytes)
{
    // All inserts share one transaction and are committed together at the end.
    DbTransaction transaction(db);
    // ASCII "n" characters, so noteBytes is both the character count and the byte length of each
    // note.
    const QString notes(noteBytes, QLatin1Char('n'));
    for (int i = 0; i < count; ++i) {
        const DbResult result = db.exec(QStringLiteral("INSERT INTO GroupIDs (Notes, City) VALUES (:notes, :city)"),
                                        {{QStringLiteral(":notes"), notes},
                                         {QStringLiteral(":city"), QStringLiteral("City %1").arg(i)}});
        ASSERT_TRUE(result.ok()) << qPrintable(result.message());
    }
    ASSERT_TRUE(transaction.commit().ok());
}

QString fingerprint(const QString& databasePath)
{
    CDBConnection db(databasePath);
    // total() gives a real number, and 0.0 when there are no rows: three families with keys 1, 2,
    // 3 and 10-character notes give "3:6.0:30.0", an empty table gives "0:0.0:0.0".
    return db
        .value(QStringLiteral("SELECT count(*) || ':' || total(GroupID) || ':' || total(length(Notes)) FROM GroupIDs"))
        .toString();
}

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, which never equals a 32-byte SHA-256
    // hash.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

HelperRun runHelper(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(ORV_STARTUP_HELPER), arguments);
    HelperRun run;
    // After 60 seconds the helper is killed and the default run is returned: exit code -1, not
    // killed, no output.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // CrashExit also covers a helper that killed itself, as compact-kill does with SIGKILL;
    // exitCode then has no meaning.
    run.killed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    // Standard output and standard error are joined in one string, output first.
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
    return run;
}

HeldByAnotherProcess::HeldByAnotherProcess(const QString& databasePath)
{
    m_process.start(QStringLiteral(ORV_STARTUP_HELPER), {QStringLiteral("hold"), databasePath});
    // Each chunk of output is searched for "ready"; ten seconds without output, or the helper
    // ending, stops the wait with m_ready left false.
    while (m_process.waitForReadyRead(10000)) {
        if (m_process.readAllStandardOutput().contains("ready")) {
            m_ready = true;
            break;
        }
    }
}

HeldByAnotherProcess::~HeldByAnotherProcess()
{
    // Closing the helper's standard input ends its wait for end of input, so it exits on its own;
    // kill is used only if it has not ended after ten seconds.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
    m_process.waitForFinished();
}

} // namespace startuptest
