#include "shell/DatabaseLock.h"
#include "shell/StartupSteps.h"
#include "shell/StartupFiles.h"
#include "shell/StartupPaths.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace startuptest;

namespace {

const QString Product = QStringLiteral("Orvelle");
const QString FileName = QStringLiteral("Orvelle4DB.mdb");
// The user the permission rows run as when the tests run as the superuser, whom no mode bit stops.
constexpr uid_t Nobody = 65534;

// Every file of a folder, hidden ones included, with the hash of its bytes.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(name, QFileInfo(dir.filePath(name)).isSymLink() ? QFile::symLinkTarget(dir.filePath(name)).toUtf8()
                                                                      : fileHash(dir.filePath(name)));
    return files;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file holding this program's seeded database after `statements`, in one self-contained file.
void writeDatabase(const QString& path, const QStringList& statements = {})
{
    QTemporaryDir scratch;
    const QString work = QDir(scratch.path()).filePath(QStringLiteral("work.mdb"));
    ASSERT_TRUE(QFile::copy(TestProgramFolder::pristineDatabase(), work));
    QFile::setPermissions(work, QFile::ReadOwner | QFile::WriteOwner);
    seedWedding(work);
    CDBConnection db(work);
    for (const QString& statement : statements)
        ASSERT_TRUE(db.exec(statement).ok()) << qPrintable(statement);
    QFile::remove(path);
    ASSERT_TRUE(db.exec(QStringLiteral("VACUUM INTO :path"), {{QStringLiteral(":path"), path}}).ok());
}

QString runStartCheck(const QString& folder, bool asAnotherUser)
{
    QStringList arguments = {QStringLiteral("start-check"), folder, FileName};
    if (asAnotherUser)
        arguments << QString::number(Nobody);
    // Only what it prints: a helper running as another user may have warnings of its own to give.
    QProcess helper;
    helper.start(QStringLiteral(ORV_STARTUP_HELPER), arguments);
    EXPECT_TRUE(helper.waitForFinished(60000));
    EXPECT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().constData();
    return QString::fromUtf8(helper.readAllStandardOutput());
}

enum class Shown { Compacted, Missing, InUseOrReadOnly, Empty, NotOurs, Damaged };

QString messageFor(Shown shown, const QString& folder)
{
    switch (shown) {
    case Shown::Compacted: return QStringLiteral("compacted");
    case Shown::Missing: return shell::databaseMissingMessage(Product, folder, FileName);
    case Shown::InUseOrReadOnly: return shell::databaseInUseMessage(Product, folder, FileName);
    case Shown::Empty: return shell::databaseEmptyMessage(Product, folder, FileName);
    case Shown::NotOurs: return shell::databaseNotOursMessage(Product, folder, FileName);
    case Shown::Damaged: return shell::databaseDamagedMessage(Product, folder, FileName);
    }
    return {};
}

struct BadFile {
    const char* name;
    std::function<void(const QString& database)> make;
    Shown shown;
    // Runs as another user than the database's owner: needs the superuser to switch.
    bool notTheOwner = false;
    // The folder, not the file, is closed to writing.
    bool folderReadOnly = false;
};

// A start on each bad database file shows its message, and every file in the folder keeps its
// bytes: nothing is rewritten, no empty file becomes a database, no journal or log is left.
TEST(BadDatabaseFile, StartShowsItsMessageAndLeavesEveryFileAsItWas)
{
    const BadFile cases[] = {
        {"missing", [](const QString& db) { QFile::remove(db); }, Shown::Missing},
        {"empty", [](const QString& db) { writeBytes(db, {}); }, Shown::Empty},
        {"truncated",
         [](const QString& db) {
             writeDatabase(db);
             QFile file(db);
             ASSERT_TRUE(file.resize(file.size() / 2));
         },
         Shown::Damaged},
        {"random bytes",
         [](const QString& db) {
             QByteArray bytes(64 * 1024, '\0');
             QRandomGenerator generator(22);
             generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
             writeBytes(db, bytes);
         },
         Shown::NotOurs},
        {"a text file", [](const QString& db) { writeBytes(db, QByteArray("GFName,GLName\nAnna,Berg\n").repeated(300)); },
         Shown::NotOurs},
        {"another program's database",
         [](const QString& db) {
             CDBConnection other(QStringLiteral(":memory:"));
             ASSERT_TRUE(other.exec(QStringLiteral("CREATE TABLE Recipes (Name TEXT, Steps TEXT)")).ok());
             ASSERT_TRUE(other.exec(QStringLiteral("VACUUM INTO :path"), {{QStringLiteral(":path"), db}}).ok());
         },
         Shown::NotOurs},
        {"a table missing", [](const QString& db) { writeDatabase(db, {QStringLiteral("DROP TABLE Music")}); },
         Shown::NotOurs},
        {"a column missing",
         [](const QString& db) { writeDatabase(db, {QStringLiteral("ALTER TABLE GroupIDs DROP COLUMN Notes")}); },
         Shown::NotOurs},
        {"another DBInfo version",
         [](const QString& db) { writeDatabase(db, {QStringLiteral("UPDATE DBInfo SET DatabaseVersion = '3.5.0'")}); },
         Shown::NotOurs},
        {"an empty DBInfo", [](const QString& db) { writeDatabase(db, {QStringLiteral("DELETE FROM DBInfo")}); },
         Shown::NotOurs},
        {"a file the user cannot write", [](const QString& db) { writeDatabase(db); }, Shown::InUseOrReadOnly, true},
        {"a folder the user cannot write", [](const QString& db) { writeDatabase(db); }, Shown::InUseOrReadOnly,
         false, true},
    };
    const bool superuser = ::geteuid() == 0;
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.notTheOwner && !superuser) {
            // Only the superuser can make a file that belongs to someone else.
            std::printf("[  SKIPPED ] %s: needs the superuser to run as another user\n", c.name);
            continue;
        }
        QTemporaryDir folder;
        const QString database = QDir(folder.path()).filePath(FileName);
        c.make(database);
        if (HasFatalFailure())
            return;
        const bool asAnotherUser = superuser && (c.notTheOwner || c.folderReadOnly);
        if (asAnotherUser) {
            // The other user reaches the folder, may write in it unless the row says otherwise,
            // and may read, not write, the file.
            ::chmod(QFile::encodeName(folder.path()).constData(), c.folderReadOnly ? 0755 : 0777);
            if (QFileInfo::exists(database))
                ::chmod(QFile::encodeName(database).constData(), 0644);
        } else if (c.folderReadOnly) {
            ::chmod(QFile::encodeName(folder.path()).constData(), 0555);
        }
        const QMap<QString, QByteArray> before = snapshot(folder.path());

        const QString shown = runStartCheck(folder.path(), asAnotherUser);

        ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
        EXPECT_EQ(shown, messageFor(c.shown, folder.path()));
        QMap<QString, QByteArray> after = snapshot(folder.path());
        // The database's lock file is the one file a start may leave, and it holds nothing.
        const QString lock = QFileInfo(shell::DatabaseLock::lockPathFor(database)).fileName();
        if (!before.contains(lock) && after.contains(lock)) {
            EXPECT_EQ(QFileInfo(QDir(folder.path()).filePath(lock)).size(), 0);
            after.remove(lock);
        }
        EXPECT_EQ(after, before);
    }
}

// A database reached through a symbolic link is compacted beside its target; the link stays.
TEST(BadDatabaseFile, LinkedDatabaseIsCompactedThroughTheLinkAndKeepsIt)
{
    QTemporaryDir program;
    QTemporaryDir data;
    const QString target = QDir(data.path()).filePath(QStringLiteral("wedding.mdb"));
    const QString link = QDir(program.path()).filePath(FileName);
    writeDatabase(target);
    ASSERT_TRUE(QFile::link(target, link));
    const QString before = fingerprint(target);
    {
        CDBConnection db(target);
        addFamilies(db, 200, 500);
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM GroupIDs WHERE Notes IS NOT NULL AND length(Notes) = 500")).ok());
    }
    const qint64 grown = QFileInfo(target).size();

    EXPECT_EQ(runStartCheck(program.path(), false), QStringLiteral("compacted"));

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_LT(QFileInfo(target).size(), grown);
    EXPECT_EQ(fingerprint(target), before);
    EXPECT_EQ(QDir(program.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList({FileName}));
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList({QStringLiteral("wedding.mdb"), QStringLiteral("wedding.mdb.lock")}));
}

// Whether other programs have a file open can be told only of one's own files: a user who may
// write the database but does not own it starts on it as it is, and never replaces it.
TEST(BadDatabaseFile, AnotherUsersDatabaseIsUsedAsItIs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the superuser to run as another user";
    QTemporaryDir folder;
    const QString database = QDir(folder.path()).filePath(FileName);
    writeDatabase(database);
    ::chmod(QFile::encodeName(folder.path()).constData(), 0777);
    ::chmod(QFile::encodeName(database).constData(), 0666);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(database).constData(), &before), 0);
    const QByteArray bytes = fileHash(database);

    // The start goes on: no message.
    EXPECT_EQ(runStartCheck(folder.path(), true), QStringLiteral("compacted"));

    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(database).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(fileHash(database), bytes);
}

} // namespace

namespace {

// Killed restores leave hidden partial copies beside the database; the next start clears them:
// only names a restore makes, and never one that a running restore (its lock held) still writes.
TEST(StalePartialFiles, TheStartClearsThoseOfKilledRestores)
{
    TestProgramFolder folder;
    const QStringList stale = {QStringLiteral(".Orvelle4DB.mdb.Qw12Er.part"), QStringLiteral(".Orvelle4DB.mdb.a1B2c3.part")};
    const QStringList others = {QStringLiteral(".Orvelle4DB.bak.Qw12Er.part"), QStringLiteral(".Orvelle4DB.mdb.Qw12E.part"),
                                QStringLiteral("Orvelle4DB.mdb.Qw12Er.part")};
    const QString running = QStringLiteral(".Orvelle4DB.mdb.Run123.part");
    for (const QString& name : stale + others + QStringList{running}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("partial copy");
    }
    const int fd = ::open(QFile::encodeName(folder.filePath(running)).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(shell::tryLockOpenFile(fd, shell::LockMode::Exclusive));

    std::shared_ptr<shell::DatabaseLock> lock;
    const auto failure = shell::prepareDatabase(folder.path(), Product, FileName, {}, &lock);
    ::close(fd);

    ASSERT_FALSE(failure.has_value()) << qPrintable(failure->message);
    EXPECT_NE(lock, nullptr);
    for (const QString& name : stale)
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(name))) << qPrintable(name);
    for (const QString& name : others + QStringList{running})
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(name))) << qPrintable(name);
}

} // namespace
