#include "shell/DatabaseCompaction.h"
#include "shell/StartupFiles.h"
#include "shell/StartupPaths.h"
#include "support/SqliteShell.h"
#include "support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include "shell/StartupSteps.h"

using namespace startuptest;

namespace {

// The real program of an edition, copied with its database (and, for the private-label edition,
// its picture library) into a folder of its own and run on the offscreen platform.
class RealProgram : public ::testing::Test {
protected:
    void install(const QString& program, const QString& databaseName, bool withPictures)
    {
        m_program = QDir(m_folder.path()).filePath(QStringLiteral("Orvelle4"));
        ASSERT_TRUE(QFile::copy(program, m_program));
        ASSERT_TRUE(QFile::copy(TestProgramFolder::pristineDatabase(), database(databaseName)));
        QFile::setPermissions(database(databaseName), QFile::ReadOwner | QFile::WriteOwner);
        seedWedding(database(databaseName));
        // The program reads its settings from the test's own configuration folder.
        writeSettingsWithoutTips(
            QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvelle4")).fileName());
        if (withPictures) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_GRAPHICS_LIBRARY),
                                    QDir(m_folder.path()).filePath(QFileInfo(QStringLiteral(ORV_GRAPHICS_LIBRARY)).fileName())));
        }
        ::chmod(QFile::encodeName(m_runtime.path()).constData(), 0700);
    }
    QString database(const QString& name) const { return QDir(m_folder.path()).filePath(name); }

    std::unique_ptr<QProcess> start(const QString& runtimeFolder = {}, const QString& program = {},
                                    const QString& display = {}, const QStringList& arguments = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("orvelle.startup.info=true"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder.isEmpty() ? m_runtime.path() : runtimeFolder);
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(program.isEmpty() ? m_program : program, arguments);
        return process;
    }

    // Waits until the process has said `text`; everything it said so far lands in `log`.
    static bool waitFor(QProcess& process, QString& log, const QString& text, int ms = 30000)
    {
        const QDeadlineTimer deadline(ms);
        while (!log.contains(text)) {
            if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
                return false;
            process.waitForReadyRead(200);
            log += QString::fromLocal8Bit(process.readAll());
        }
        return true;
    }

    // The program's start-up and main window run by the test helper, which says the messages
    // shown and closes the main window when told.
    std::unique_ptr<QProcess> startSayingProgram()
    {
        return start({}, QStringLiteral(ORV_STARTUP_HELPER), {}, {QStringLiteral("run"), m_folder.path()});
    }

    // Whether the process ends on its own within `ms`; everything it said lands in `log`.
    static bool endsWithin(QProcess& process, QString& log, int ms)
    {
        const bool ended = process.waitForFinished(ms);
        log += QString::fromLocal8Bit(process.readAll());
        return ended;
    }

    static void stop(QProcess& process)
    {
        process.kill();
        process.waitForFinished();
    }

    QTemporaryDir m_folder;
    QTemporaryDir m_runtime;
    QString m_program;
};

TEST_F(RealProgram, SecondStartBringsTheFirstForwardAndEnds)
{
    install(QStringLiteral(ORV_MAIN_PROGRAM), QStringLiteral("Orvelle4DB.mdb"), false);
    auto first = start();
    QString firstLog;
    ASSERT_TRUE(waitFor(*first, firstLog, QStringLiteral("main window shown"))) << qPrintable(firstLog);
    const QString db = database(QStringLiteral("Orvelle4DB.mdb"));
    const QByteArray before = fileHash(db);
    const auto modified = QFileInfo(db).fileTime(QFileDevice::FileModificationTime);

    auto second = start();
    ASSERT_TRUE(second->waitForFinished(20000));
    const QString secondLog = QString::fromLocal8Bit(second->readAll());
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(secondLog.contains(QStringLiteral("handed over"))) << qPrintable(secondLog);
    EXPECT_FALSE(secondLog.contains(QStringLiteral("database compacted")));

    EXPECT_TRUE(waitFor(*first, firstLog, QStringLiteral("main window brought forward"))) << qPrintable(firstLog);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(fileHash(db), before);
    EXPECT_EQ(QFileInfo(db).fileTime(QFileDevice::FileModificationTime), modified);
    stop(*first);
}

// The socket takes the one request a second start sends and nothing else.
TEST_F(RealProgram, SocketRefusesAnythingButTheRaiseRequest)
{
    install(QStringLiteral(ORV_MAIN_PROGRAM), QStringLiteral("Orvelle4DB.mdb"), false);
    auto program = start();
    QString log;
    ASSERT_TRUE(waitFor(*program, log, QStringLiteral("main window shown"))) << qPrintable(log);
    const QStringList sockets = QDir(m_runtime.path()).entryList({QStringLiteral("*.socket")}, QDir::System);
    ASSERT_EQ(sockets.size(), 1);

    for (const QByteArray& request : {QByteArray("hello\n"), QByteArray("raise now\n"), QByteArray("quit\n")}) {
        SCOPED_TRACE(request.constData());
        QLocalSocket socket;
        socket.connectToServer(QDir(m_runtime.path()).filePath(sockets.front()));
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(request);
        socket.waitForBytesWritten(2000);
        EXPECT_TRUE(socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(5000))
            << "the program should drop the connection";
        EXPECT_FALSE(socket.readAll().contains("ok"));
    }
    waitFor(*program, log, QStringLiteral("asks for the main window"), 500);
    EXPECT_FALSE(log.contains(QStringLiteral("asks for the main window"))) << qPrintable(log);
    EXPECT_EQ(program->state(), QProcess::Running);
    stop(*program);
}

// Another install of the edition (its own folder and database) is a program of its own, and a
// start on another display must not end silently while a window comes forward out of sight.
TEST_F(RealProgram, OnlyAStartOfTheSameInstallOnTheSameDisplayIsHandedOver)
{
    install(QStringLiteral(ORV_LUMISCA_PROGRAM), QStringLiteral("Lumisca4DB.mdb"), true);
    QTemporaryDir otherFolder;
    const QString otherProgram = QDir(otherFolder.path()).filePath(QStringLiteral("Orvelle4"));
    for (const QString& file : QDir(m_folder.path()).entryList(QDir::Files)) {
        ASSERT_TRUE(QFile::copy(QDir(m_folder.path()).filePath(file), QDir(otherFolder.path()).filePath(file)));
    }
    auto first = start({}, {}, QStringLiteral(":1"));
    QString firstLog;
    ASSERT_TRUE(waitFor(*first, firstLog, QStringLiteral("main window shown"))) << qPrintable(firstLog);

    auto otherInstall = start({}, otherProgram, QStringLiteral(":1"));
    QString otherLog;
    EXPECT_TRUE(waitFor(*otherInstall, otherLog, QStringLiteral("main window shown"))) << qPrintable(otherLog);
    EXPECT_FALSE(otherLog.contains(QStringLiteral("handed over")));

    // The database lock refuses it with a message on its own display (which waits for OK).
    auto otherDisplay = start({}, {}, QStringLiteral(":2"));
    QString displayLog;
    EXPECT_TRUE(waitFor(*otherDisplay, displayLog, QStringLiteral("start-up failed"))) << qPrintable(displayLog);
    stop(*otherDisplay);
    EXPECT_FALSE(displayLog.contains(QStringLiteral("handed over"))) << qPrintable(displayLog);
    EXPECT_TRUE(displayLog.contains(QStringLiteral("is in use  or is marked as read only."))) << qPrintable(displayLog);

    auto sameDisplay = start({}, {}, QStringLiteral(":1"));
    ASSERT_TRUE(sameDisplay->waitForFinished(30000));
    EXPECT_TRUE(QString::fromLocal8Bit(sameDisplay->readAll()).contains(QStringLiteral("handed over")));
    stop(*otherInstall);
    stop(*first);
}

TEST_F(RealProgram, CrashedProgramDoesNotBlockTheNextStart)
{
    install(QStringLiteral(ORV_MAIN_PROGRAM), QStringLiteral("Orvelle4DB.mdb"), false);
    auto crashed = start();
    QString log;
    ASSERT_TRUE(waitFor(*crashed, log, QStringLiteral("main window shown"))) << qPrintable(log);
    stop(*crashed);
    ASSERT_FALSE(QDir(m_runtime.path()).entryList(QDir::System | QDir::Files).isEmpty())
        << "the killed program should have left its lock and socket behind";

    auto next = start();
    QString nextLog;
    EXPECT_TRUE(waitFor(*next, nextLog, QStringLiteral("main window shown"))) << qPrintable(nextLog);
    stop(*next);
}

// Two programs that do not share a runtime folder (two users of one installation) start on one
// database at the same moment, again and again: one runs, the other says the database is in use.
TEST_F(RealProgram, TwoProgramsOnOneDatabaseNeverBothRun)
{
    install(QStringLiteral(ORV_MAIN_PROGRAM), QStringLiteral("Orvelle4DB.mdb"), false);
    const QString db = database(QStringLiteral("Orvelle4DB.mdb"));
    const QString before = fingerprint(db);
    QTemporaryDir otherRuntime;
    ::chmod(QFile::encodeName(otherRuntime.path()).constData(), 0700);
    const QString inUse = QStringLiteral("is in use  or is marked as read only.");
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<QProcess> programs[] = {start(), start(otherRuntime.path())};
        QString logs[2];
        int running = 0;
        int refused = 0;
        for (int i = 0; i < 2; ++i) {
            const QDeadlineTimer deadline(60000);
            while (!logs[i].contains(QStringLiteral("main window shown"))
                   && !logs[i].contains(QStringLiteral("start-up failed")) && !deadline.hasExpired()
                   && programs[i]->state() != QProcess::NotRunning) {
                programs[i]->waitForReadyRead(100);
                logs[i] += QString::fromLocal8Bit(programs[i]->readAll());
            }
            if (logs[i].contains(QStringLiteral("main window shown")))
                ++running;
            else if (logs[i].contains(QStringLiteral("start-up failed")) && logs[i].contains(inUse))
                ++refused;
        }
        EXPECT_EQ(running, 1) << qPrintable(logs[0]) << "\n----\n" << qPrintable(logs[1]);
        EXPECT_EQ(refused, 1) << qPrintable(logs[0]) << "\n----\n" << qPrintable(logs[1]);
        for (auto& program : programs)
            stop(*program);
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(shell::isCompleteDatabase(db));
    EXPECT_EQ(fingerprint(db), before);
}

TEST_F(RealProgram, PrivateLabelEditionStartsWithItsPictureLibrary)
{
    install(QStringLiteral(ORV_LUMISCA_PROGRAM), QStringLiteral("Lumisca4DB.mdb"), true);
    auto program = start();
    QString log;
    EXPECT_TRUE(waitFor(*program, log, QStringLiteral("main window shown"))) << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral("database compacted")));
    EXPECT_FALSE(QFileInfo::exists(database(QStringLiteral("temp.mdb"))));
    stop(*program);
}

// Another program on the database file, in a transaction or merely holding it open, keeps its
// file: the start says, in the program's words, that the database is in use, and ends; what the
// other program writes afterwards stays in the database. With it gone the program starts, and its
// process ends when its main window is closed.
TEST_F(RealProgram, AnotherProgramOnTheDatabaseKeepsItsFile)
{
    if (!SqliteShell::installed())
        GTEST_SKIP() << "needs the sqlite3 shell";
    struct Case {
        const char* name;
        const char* journal;
        const char* hold;  // what the other program does before the start
        const char* later; // and after it, ending with the row "kept" stored
    };
    const char* const Insert = "INSERT INTO GroupIDs (Notes) VALUES ('kept');";
    const Case cases[] = {
        {"a write transaction, WAL", "wal", "BEGIN IMMEDIATE; INSERT INTO GroupIDs (Notes) VALUES ('kept');", "COMMIT;"},
        {"a write transaction, rollback journal", "delete",
         "BEGIN IMMEDIATE; INSERT INTO GroupIDs (Notes) VALUES ('kept');", "COMMIT;"},
        {"an open connection that has read, WAL", "wal", "SELECT count(*) FROM GroupIDs;", Insert},
        {"an open connection that has read, rollback journal", "delete", "SELECT count(*) FROM GroupIDs;", Insert},
    };
    install(QStringLiteral(ORV_MAIN_PROGRAM), QStringLiteral("Orvelle4DB.mdb"), false);
    const QString db = database(QStringLiteral("Orvelle4DB.mdb"));
    const QString inUse = QStringLiteral("message: ")
        + shell::databaseInUseMessage(QStringLiteral("Orvelle"), m_folder.path(), QStringLiteral("Orvelle4DB.mdb"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ino_t inode = inodeOf(db);
        QString log;
        {
            SqliteShell other(db);
            ASSERT_TRUE(other.run(QStringLiteral("PRAGMA journal_mode = %1;").arg(QLatin1String(c.journal))))
                << qPrintable(other.log());
            ASSERT_TRUE(other.run(QString::fromLatin1(c.hold))) << qPrintable(other.log());

            auto program = startSayingProgram();
            EXPECT_TRUE(endsWithin(*program, log, 60000)) << qPrintable(log);
            if (program->state() != QProcess::NotRunning)
                stop(*program);
            EXPECT_TRUE(log.contains(inUse)) << qPrintable(log);
            EXPECT_FALSE(log.contains(QStringLiteral("main window shown"))) << qPrintable(log);
            EXPECT_EQ(inodeOf(db), inode);

            EXPECT_TRUE(other.run(QString::fromLatin1(c.later))) << qPrintable(other.log());
        }
        {
            CDBConnection reader(db);
            EXPECT_EQ(reader.value(QStringLiteral("SELECT count(*) FROM GroupIDs WHERE Notes = 'kept'")).toInt(), 1);
            ASSERT_TRUE(reader.exec(QStringLiteral("DELETE FROM GroupIDs WHERE Notes = 'kept'")).ok());
        }

        auto program = startSayingProgram();
        log.clear();
        ASSERT_TRUE(waitFor(*program, log, QStringLiteral("main window shown"))) << qPrintable(log);
        EXPECT_TRUE(log.contains(QStringLiteral("database compacted"))) << qPrintable(log);
        program->write("close\n");
        EXPECT_TRUE(endsWithin(*program, log, 60000)) << qPrintable(log);
        EXPECT_TRUE(log.contains(QStringLiteral("ended"))) << qPrintable(log);
        if (program->state() != QProcess::NotRunning)
            stop(*program);
        if (HasFailure())
            break;
    }
}

// Another program that takes the database while the program runs holds up none of its windows
// for good: what cannot be done is said in the program's words, and closing the main window
// ends the process.
TEST_F(RealProgram, MainWindowClosesWhileAnotherProgramHoldsTheDatabase)
{
    if (!SqliteShell::installed())
        GTEST_SKIP() << "needs the sqlite3 shell";
    install(QStringLiteral(ORV_MAIN_PROGRAM), QStringLiteral("Orvelle4DB.mdb"), false);
    const QString db = database(QStringLiteral("Orvelle4DB.mdb"));
    auto program = startSayingProgram();
    QString log;
    ASSERT_TRUE(waitFor(*program, log, QStringLiteral("main window shown"))) << qPrintable(log);
    {
        SqliteShell other(db);
        ASSERT_TRUE(other.run(QStringLiteral("BEGIN EXCLUSIVE; INSERT INTO GroupIDs (Notes) VALUES ('kept');")))
            << qPrintable(other.log());
        program->write("close\n");
        EXPECT_TRUE(endsWithin(*program, log, 60000)) << qPrintable(log);
        if (program->state() != QProcess::NotRunning)
            stop(*program);
        EXPECT_TRUE(log.contains(QStringLiteral("main window closed"))) << qPrintable(log);
        EXPECT_TRUE(log.contains(QStringLiteral("ended"))) << qPrintable(log);
        // What could not be written is said in the program's words, with no code before them.
        EXPECT_TRUE(log.contains(QStringLiteral("message: ") + databaseInUseText())) << qPrintable(log);
        EXPECT_FALSE(log.contains(QStringLiteral(" : ") + databaseInUseText())) << qPrintable(log);
        EXPECT_FALSE(log.contains(QStringLiteral("locked"))) << qPrintable(log);
        EXPECT_TRUE(other.run(QStringLiteral("COMMIT;"))) << qPrintable(other.log());
    }
    CDBConnection reader(db);
    EXPECT_EQ(reader.value(QStringLiteral("SELECT count(*) FROM GroupIDs WHERE Notes = 'kept'")).toInt(), 1);
}

// The lock file beside the database goes with the last program that ends cleanly: not while
// another program still holds it, not when the program is killed; the next clean exit takes it.
TEST_F(RealProgram, ACleanExitRemovesTheLockFileUnlessAnotherProgramHoldsIt)
{
    install(QStringLiteral(ORV_MAIN_PROGRAM), QStringLiteral("Orvelle4DB.mdb"), false);
    const QString db = database(QStringLiteral("Orvelle4DB.mdb"));
    const QString lock = shell::DatabaseLock::lockPathFor(db);
    enum class End { Close, CloseBesideAnother, Kill };
    const auto runAndEnd = [&](End end) {
        auto program = startSayingProgram();
        QString log;
        ASSERT_TRUE(waitFor(*program, log, QStringLiteral("main window shown"))) << qPrintable(log);
        EXPECT_TRUE(QFile::exists(lock));
        std::unique_ptr<QProcess> another;
        QString anotherLog;
        if (end == End::CloseBesideAnother) {
            another = start({}, QStringLiteral(ORV_STARTUP_HELPER), {}, {QStringLiteral("hold-lock"), db});
            ASSERT_TRUE(waitFor(*another, anotherLog, QStringLiteral("ready"))) << qPrintable(anotherLog);
        }
        if (end == End::Kill) {
            stop(*program);
            return;
        }
        program->write("close\n");
        EXPECT_TRUE(endsWithin(*program, log, 60000)) << qPrintable(log);
        EXPECT_TRUE(log.contains(QStringLiteral("ended"))) << qPrintable(log);
        if (program->state() != QProcess::NotRunning)
            stop(*program);
        EXPECT_EQ(QFile::exists(lock), end == End::CloseBesideAnother);
        if (another) {
            another->closeWriteChannel();
            EXPECT_TRUE(another->waitForFinished(20000));
        }
    };
    runAndEnd(End::Close);
    EXPECT_FALSE(QFile::exists(lock));
    runAndEnd(End::CloseBesideAnother);
    EXPECT_TRUE(QFile::exists(lock)) << "the other program still held it";
    runAndEnd(End::Kill);
    EXPECT_TRUE(QFile::exists(lock)) << "a killed program leaves it";
    runAndEnd(End::Close);
    EXPECT_FALSE(QFile::exists(lock));
}

} // namespace
