/*
 * Runs shell::compactDatabase and shell::prepareDatabase against real SQLite files in a temporary
 * program folder, checking what they do to the database, its copy at temp.mdb, its working files
 * and its lock file. A CompactionHook is called at each CompactionPoint: returning a non-empty
 * string makes that point fail, and the hook can also act on the files at that moment, such as
 * opening the database or cutting the copy short. Results are judged by outcome and step, by
 * fingerprint (the rows) and by fileHash (the bytes). Helper processes write to the WAL, hold the
 * lock, pause or are killed mid-compaction, so cross-process and crash cases run for real. The
 * last tests check shell::DatabaseLock and the startup messages.
 */
#include "shell/DatabaseCompaction.h"
#include "shell/DatabaseIdentity.h"
#include "shell/DatabaseLock.h"
#include "shell/StartupSteps.h"
#include "shell/StartupFiles.h"
#include "shell/StartupPaths.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using shell::CompactionPoint;
using shell::CompactionResult;
using Outcome = shell::CompactionResult::Outcome;
using namespace startuptest;

namespace {

// The failure text returned by the hook; a failed compaction must report it unchanged as its
// description.
const QString Simulated = QStringLiteral("simulated failure");

class CompactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Seeds the folder's database, then drops the connection at the end of SetUp; an open
        // connection makes a compaction report the database in use.
        auto db = folder.connect();
        addFamilies(*db, 40, 200);
    }

    CompactionResult compact(const shell::CompactionHook& hook = {})
    {
        // Passes the folder and the bare file name of its database, as the startup does.
        return shell::compactDatabase(folder.path(), QFileInfo(folder.databasePath()).fileName(), hook);
    }
    // The copy the compaction writes in the folder; the tests check that no copy is left behind
    // after each run.
    QString temp() const { return folder.filePath(QStringLiteral("temp.mdb")); }
    bool tempExists() const { return QFileInfo::exists(temp()); }
    // A whole database with `families` families, written where the leftover goes.
    void writeCompleteCopy(const QString& path)
    {
        auto db = folder.connect();
        // VACUUM INTO writes a complete, consistent copy of the open database to a new file at the
        // given path.
        ASSERT_TRUE(db->exec(QStringLiteral("VACUUM INTO :path"), {{QStringLiteral(":path"), path}}).ok());
    }
    static void writeGarbage(const QString& path, const QByteArray& bytes)
    {
        // WriteOnly truncates an existing file, so an empty byte array leaves an empty file. The
        // ASSERT only returns from this helper, not from the test.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    TestProgramFolder folder;
};

TEST_F(CompactionTest, LeavesASmallerWholeDatabaseAndNoCopy)
{
    {
        auto db = folder.connect();
        // Removing most of the rows leaves free pages, so a compacted file below half the old size
        // shows the space was reclaimed.
        addFamilies(*db, 1500, 1000);
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM GroupIDs WHERE GroupID > 100")).ok());
    }
    const QString before = fingerprint(folder.databasePath());
    const qint64 sizeBefore = QFileInfo(folder.databasePath()).size();

    const CompactionResult result = compact();

    ASSERT_TRUE(result.ok()) << qPrintable(result.description);
    EXPECT_LT(QFileInfo(folder.databasePath()).size(), sizeBefore / 2);
    EXPECT_TRUE(shell::isCompleteDatabase(folder.databasePath()));
    // The same fingerprint means every row is kept.
    EXPECT_EQ(fingerprint(folder.databasePath()), before);
    EXPECT_FALSE(tempExists());
    // No rollback journal is left beside the compacted file.
    EXPECT_FALSE(QFileInfo::exists(folder.databasePath() + QStringLiteral("-journal")));
}

// A file whose tables no longer stand exactly as the program makes them is ours while it holds
// every column: one with a column added is compacted, one with a column dropped is refused.
TEST_F(CompactionTest, ATableChangedSinceItWasMadeIsJudgedByItsColumns)
{
    // ours is the result the compaction must give for the file after that change.
    struct Change {
        const char* name;
        QString sql;
        bool ours;
    };
    const Change changes[] = {
        {"a column added", QStringLiteral("ALTER TABLE GroupIDs ADD COLUMN Nickname TEXT"), true},
        {"a column dropped", QStringLiteral("ALTER TABLE Music DROP COLUMN SungBy"), false},
    };
    {
        auto made = folder.connect();
        // A freshly made database matches the program's schema text, while each changed file below
        // does not match it.
        EXPECT_TRUE(shell::madeByTheScript(*made)) << "a database as the program makes it is known by its text";
    }
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        TestProgramFolder changed;
        {
            auto db = changed.connect();
            ASSERT_TRUE(db->exec(change.sql).ok());
            EXPECT_FALSE(shell::madeByTheScript(*db));
        }
        const CompactionResult result =
            shell::compactDatabase(changed.path(), QFileInfo(changed.databasePath()).fileName(), {});
        // With a column dropped, the refusal is NotOurs, and the description names the missing
        // column as lower-case "table.column".
        EXPECT_EQ(result.ok(), change.ours) << qPrintable(result.description);
        if (!change.ours) {
            EXPECT_EQ(result.outcome, Outcome::NotOurs);
            EXPECT_TRUE(result.description.contains(QStringLiteral("music.sungby"))) << qPrintable(result.description);
        }
    }
}

TEST_F(CompactionTest, KeepsWorkCommittedOnlyToTheWal)
{
    // The helper process commits 120 rows that stay in the WAL and are not checkpointed into the
    // main file.
    const HelperRun writer = runHelper({QStringLiteral("write-wal"), folder.databasePath(), QStringLiteral("120")});
    ASSERT_EQ(writer.exitCode, 0) << qPrintable(writer.output);
    const QString wal = folder.databasePath() + QStringLiteral("-wal");
    ASSERT_GT(QFileInfo(wal).size(), 0) << "the writer should have left its rows in the WAL";

    const CompactionResult result = compact();

    ASSERT_TRUE(result.ok()) << qPrintable(result.description);
    EXPECT_FALSE(QFileInfo::exists(wal)) << "a WAL beside the new file would be replayed onto it";
    auto db = folder.connect();
    // All 120 rows from the WAL are in the compacted file.
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM GroupIDs WHERE Notes LIKE 'wal row %'")).toInt(), 120);
}

// The compacted file is the same file to everyone who reaches it: the group's and others' rights
// and, where this user may give it, the owner come back as they were; a read-only mark is cleared
// for the owner, as the start clears it to compact, and the rows are kept.
TEST_F(CompactionTest, CompactedFileKeepsTheModeAndOwner)
{
    // A read-only file comes back writable by its owner and by nobody else it did not allow.
    struct Case {
        // mode is the permission set before compaction, and after is the one expected once the
        // file is replaced. For example, 0444 becomes 0644, so only the owner gains write.
        mode_t mode;
        mode_t after;
        bool anotherOwner; // needs the superuser to give the file away
    };
    for (const Case c : {Case{0444, 0644, false}, Case{0400, 0600, false}, Case{0640, 0640, false},
                         Case{0604, 0604, false}, Case{0600, 0600, false}, Case{0664, 0664, true}}) {
        SCOPED_TRACE(c.mode);
        // Only this case is skipped, by printing a line in gtest's style; GTEST_SKIP would end the
        // whole loop.
        if (c.anotherOwner && ::geteuid() != 0) {
            std::printf("[  SKIPPED ] another owner: needs the superuser\n");
            continue;
        }
        const QByteArray path = QFile::encodeName(folder.databasePath());
        struct stat before {};
        ASSERT_EQ(::stat(path.constData(), &before), 0);
        // Only the superuser case hands the file to another user and group; every other case keeps
        // the current ones.
        const uid_t owner = c.anotherOwner ? 65534 : before.st_uid;
        const gid_t group = c.anotherOwner ? 65534 : before.st_gid;
        ASSERT_EQ(::chown(path.constData(), owner, group), 0);
        ASSERT_EQ(::chmod(path.constData(), c.mode), 0);
        const QString rows = fingerprint(folder.databasePath());

        const CompactionResult result = compact();

        ASSERT_TRUE(result.ok()) << qPrintable(result.description);
        struct stat after {};
        ASSERT_EQ(::stat(path.constData(), &after), 0);
        // A new inode shows the database was replaced by another file and not rewritten in place.
        EXPECT_NE(after.st_ino, before.st_ino) << "the file should have been replaced";
        EXPECT_EQ(after.st_mode & 07777, c.after);
        EXPECT_EQ(after.st_uid, owner);
        EXPECT_EQ(after.st_gid, group);
        ::chmod(path.constData(), 0600);
        EXPECT_EQ(fingerprint(folder.databasePath()), rows);
        // The original owner is restored so the next case starts from it.
        EXPECT_EQ(::chown(path.constData(), before.st_uid, before.st_gid), 0);
    }
}

TEST_F(CompactionTest, MissingDatabaseCreatesNothing)
{
    ASSERT_TRUE(QFile::remove(folder.databasePath()));

    const CompactionResult result = compact();

    EXPECT_EQ(result.outcome, Outcome::Missing);
    // A missing database fails at step 10 and leaves the folder with no files at all: no copy, no
    // lock file, no new database.
    EXPECT_EQ(result.step, 10);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

TEST_F(CompactionTest, DatabaseOpenElsewhereIsInUseAndUntouched)
{
    struct Holder {
        const char* name;
        bool otherProcess;
    };
    // A connection in this process and a lock held by another process must both be detected.
    for (const Holder holder : {Holder{"a connection of this process", false}, Holder{"another process", true}}) {
        SCOPED_TRACE(holder.name);
        const QByteArray before = fileHash(folder.databasePath());
        CompactionResult result;
        if (holder.otherProcess) {
            HeldByAnotherProcess other(folder.databasePath());
            ASSERT_TRUE(other.ready());
            result = compact();
        } else {
            auto open = folder.connect();
            result = compact();
        }
        EXPECT_EQ(result.outcome, Outcome::InUseOrReadOnly) << qPrintable(result.description);
        // Both holders are reported at step 12, with the file's bytes unchanged and no copy left.
        EXPECT_EQ(result.step, 12);
        EXPECT_EQ(fileHash(folder.databasePath()), before);
        EXPECT_FALSE(tempExists());
    }
}

// A file merely open, with no lock of SQLite's, is in use as well: whether opened before the
// compaction began or while it ran, up to the moment the copy would take its place.
TEST_F(CompactionTest, FileOpenedAnywhereIsNeverReplaced)
{
    // The hook opens the database with plain open() at the Lock or the Replace point and returns
    // an empty string, so nothing fails except through the open file.
    for (const CompactionPoint openedAt : {CompactionPoint::Lock, CompactionPoint::Replace}) {
        SCOPED_TRACE(shell::nameOf(openedAt));
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(folder.databasePath()).constData(), &before), 0);
        const QString rows = fingerprint(folder.databasePath());
        int fd = -1;
        const CompactionResult result = compact([&](CompactionPoint at) {
            if (at == openedAt)
                fd = ::open(QFile::encodeName(folder.databasePath()).constData(), O_RDONLY | O_CLOEXEC);
            return QString();
        });
        // A valid fd proves the hook reached that point before the compaction gave up.
        ASSERT_GE(fd, 0);
        ::close(fd);

        EXPECT_EQ(result.outcome, Outcome::InUseOrReadOnly) << qPrintable(result.description);
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(folder.databasePath()).constData(), &after), 0);
        // The same inode shows the file that was open was never swapped out.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_FALSE(tempExists());
        EXPECT_EQ(fingerprint(folder.databasePath()), rows);
    }
}

TEST_F(CompactionTest, FolderThatCannotBeWrittenCountsAsReadOnly)
{
    // The superuser can write into any folder, so the read-only folder case cannot happen for it.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into any folder";
    const QString before = fingerprint(folder.databasePath());
    // The folder keeps read and search rights but loses write, so no copy can be created beside
    // the database.
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    const CompactionResult result = compact();
    // Write is restored before the checks, so the folder can be cleaned up even if a check fails.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(result.outcome, Outcome::InUseOrReadOnly) << qPrintable(result.description);
    EXPECT_EQ(fingerprint(folder.databasePath()), before);
}

// Each action of the compaction failing in turn: the data stays whole and the next start succeeds.
TEST_F(CompactionTest, FailureAtEveryPointKeepsTheData)
{
    {
        auto db = folder.connect();
        // Deleting every third row gives the compaction something to reclaim at each point.
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM GroupIDs WHERE GroupID % 3 = 0")).ok());
    }
    const QString before = fingerprint(folder.databasePath());
    for (const CompactionPoint point : shell::AllCompactionPoints) {
        SCOPED_TRACE(shell::nameOf(point));
        // Only the point under test fails; the hook returns an empty string everywhere else.
        const CompactionResult result = compact([point](CompactionPoint at) { return at == point ? Simulated : QString(); });

        EXPECT_EQ(result.outcome, Outcome::Failed);
        // stepOf gives the startup step each point reports.
        EXPECT_EQ(result.step, shell::stepOf(point));
        EXPECT_EQ(result.description, Simulated);
        EXPECT_TRUE(shell::isCompleteDatabase(folder.databasePath()));
        EXPECT_EQ(fingerprint(folder.databasePath()), before);
        EXPECT_FALSE(tempExists());

        // A later run without a hook succeeds from whatever the failed run left and keeps the same
        // rows.
        const CompactionResult next = compact();
        EXPECT_TRUE(next.ok()) << qPrintable(next.description);
        EXPECT_EQ(fingerprint(folder.databasePath()), before);
    }
}

// A copy that lost its end (a short write the copy did not report) is caught before it can
// replace the database.
TEST_F(CompactionTest, CopyCutShortIsRefusedAndTheDatabaseKept)
{
    const QString before = fingerprint(folder.databasePath());
    const CompactionResult result = compact([this](CompactionPoint at) {
        if (at == CompactionPoint::Verify) {
            QFile copy(temp());
            // At the Verify point the copy is already written. Cutting 4096 bytes off its end
            // stands for a short write; a message is returned only when the resize itself fails.
            if (!copy.resize(copy.size() - 4096))
                return QStringLiteral("could not cut the copy short");
        }
        return QString();
    });

    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_EQ(result.step, shell::stepOf(CompactionPoint::Verify));
    EXPECT_FALSE(result.description.isEmpty());
    EXPECT_EQ(fingerprint(folder.databasePath()), before);
    EXPECT_FALSE(tempExists());
}

// The process killed at each point, with committed work still in the WAL: nothing is lost, and the
// next start puts everything in order.
TEST_F(CompactionTest, KillAtEveryPointKeepsTheData)
{
    for (const CompactionPoint point : shell::AllCompactionPoints) {
        SCOPED_TRACE(shell::nameOf(point));
        // The first ':'-separated field of the fingerprint is taken as the family count, which the
        // final check compares with the rows of GroupIDs.
        const int familiesBefore = fingerprint(folder.databasePath()).section(QLatin1Char(':'), 0, 0).toInt();
        // Each round first commits 25 more rows into the WAL, so the killed compaction has
        // uncommitted-to-file work to lose.
        const HelperRun writer = runHelper({QStringLiteral("write-wal"), folder.databasePath(), QStringLiteral("25")});
        ASSERT_EQ(writer.exitCode, 0) << qPrintable(writer.output);

        // The helper runs a compaction and is killed at the named point, leaving whatever files it
        // had at that moment.
        const HelperRun killed = runHelper({QStringLiteral("compact-kill"), folder.path(),
                                            QFileInfo(folder.databasePath()).fileName(),
                                            QString::fromLatin1(shell::nameOf(point))});
        EXPECT_TRUE(killed.killed) << qPrintable(killed.output);

        const CompactionResult next = compact();
        // The next start must complete, clear the copy and keep the 25 WAL rows on top of the
        // earlier count.
        ASSERT_TRUE(next.ok()) << qPrintable(next.description);
        EXPECT_FALSE(tempExists());
        EXPECT_TRUE(shell::isCompleteDatabase(folder.databasePath()));
        auto db = folder.connect();
        EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM GroupIDs")).toInt(), familiesBefore + 25);
    }
}

// Another process of the test helper, started with `arguments`, once it has said `word`.
class Helper {
public:
    // Starts the helper and reads its output until the word appears or 20 seconds pass with
    // nothing to read. ready() is false if the word never came.
    Helper(const QStringList& arguments, const QByteArray& word)
    {
        m_process.start(QStringLiteral(ORV_STARTUP_HELPER), arguments);
        QByteArray said;
        while (!said.contains(word) && m_process.waitForReadyRead(20000))
            said += m_process.readAllStandardOutput();
        m_ready = said.contains(word);
    }
    ~Helper()
    {
        // Closing stdin releases a helper that is waiting on it. The destructor waits 20 seconds
        // and kills the helper only if it has not ended.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(20000))
            m_process.kill();
        m_process.waitForFinished();
    }
    bool ready() const { return m_ready; }
    // Lets a paused helper go on and waits for its end; its exit code.
    int goOn()
    {
        // Writes "go" and then closes stdin, so both the line and end-of-input reach the helper. A
        // crash or a kill yields -1 in place of an exit code.
        m_process.write("go\n");
        m_process.closeWriteChannel();
        m_process.waitForFinished(30000);
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

private:
    QProcess m_process;
    bool m_ready = false;
};

// Whoever holds the database's lock, a running program or a compaction under way, in this
// process or another: the compaction swaps nothing, and the file keeps its bytes.
TEST_F(CompactionTest, NeverSwapsAFileAnotherLockHolderHolds)
{
    const QString before = fingerprint(folder.databasePath());
    // Any refusal must come at step 12, hand back no lock, and leave the database's bytes
    // untouched.
    auto expectRefused = [&] {
        const QByteArray bytes = fileHash(folder.databasePath());
        const CompactionResult result = compact();
        EXPECT_EQ(result.outcome, Outcome::InUseOrReadOnly) << qPrintable(result.description);
        EXPECT_EQ(result.step, 12);
        EXPECT_EQ(result.lock, nullptr);
        EXPECT_EQ(fileHash(folder.databasePath()), bytes);
    };
    {
        SCOPED_TRACE("a running program of this process");
        shell::DatabaseLock running(folder.databasePath());
        // A shared lock is what a running program holds.
        ASSERT_TRUE(running.tryLock(shell::LockMode::Shared));
        expectRefused();
        EXPECT_FALSE(tempExists());
    }
    {
        SCOPED_TRACE("a running program in another process");
        Helper running({QStringLiteral("hold-lock"), folder.databasePath()}, "ready");
        ASSERT_TRUE(running.ready());
        expectRefused();
        EXPECT_FALSE(tempExists());
    }
    // Another process pauses its own compaction at each of these points while holding the lock,
    // possibly with its copy at temp.mdb.
    for (const CompactionPoint point : {CompactionPoint::Copy, CompactionPoint::Verify, CompactionPoint::Replace}) {
        SCOPED_TRACE(std::string("another process compacting, at ") + shell::nameOf(point));
        Helper compacting({QStringLiteral("compact-pause"), folder.path(), QFileInfo(folder.databasePath()).fileName(),
                           QString::fromLatin1(shell::nameOf(point))},
                          "paused");
        ASSERT_TRUE(compacting.ready());
        const QByteArray theirCopy = fileHash(temp());
        expectRefused();
        // The refused compaction must not touch the other process's copy either.
        EXPECT_EQ(fileHash(temp()), theirCopy) << "their copy is theirs";
        // Once released, the other compaction ends normally and clears its copy, and the rows stay
        // the same.
        EXPECT_EQ(compacting.goOn(), 0);
        EXPECT_FALSE(tempExists());
        EXPECT_EQ(fingerprint(folder.databasePath()), before);
    }
    // With every holder gone the compaction runs, and keeps the shared lock for the program.
    const CompactionResult result = compact();
    ASSERT_TRUE(result.ok()) << qPrintable(result.description);
    ASSERT_NE(result.lock, nullptr);
    EXPECT_EQ(result.lock->mode(), shell::LockMode::Shared);
    // The lock handed back is shared, so another shared holder may join, but an exclusive one is
    // refused.
    shell::DatabaseLock another(folder.databasePath());
    EXPECT_TRUE(another.tryLock(shell::LockMode::Shared));
    EXPECT_FALSE(another.tryLock(shell::LockMode::Exclusive));
}

// The lock file goes with its last holder, only then; a holder that had opened it just before it
// went takes the file named now, so that it still keeps a replacement of the database out.
TEST_F(CompactionTest, TheLastHolderRemovesTheLockFileAndALateOneTakesTheNewFile)
{
    // The path of the lock file that sits beside the database.
    const QString lockFile = shell::DatabaseLock::lockPathFor(folder.databasePath());
    {
        shell::DatabaseLock first(folder.databasePath());
        shell::DatabaseLock second(folder.databasePath());
        ASSERT_TRUE(first.tryLock(shell::LockMode::Shared));
        ASSERT_TRUE(second.tryLock(shell::LockMode::Shared));
        // The first holder leaves while the second still holds the lock, so the file must stay.
        first.releaseAndRemove();
        EXPECT_TRUE(QFile::exists(lockFile)) << "another still holds it";
        shell::DatabaseLock replacing(folder.databasePath());
        // Exclusive is still refused while any shared holder remains.
        EXPECT_FALSE(replacing.tryLock(shell::LockMode::Exclusive));
        second.releaseAndRemove();
        EXPECT_FALSE(QFile::exists(lockFile));
    }
    shell::DatabaseLock ending(folder.databasePath());
    // The exclusive holder stands for a compaction under way.
    ASSERT_TRUE(ending.tryLock(shell::LockMode::Exclusive));
    shell::DatabaseLock late(folder.databasePath());
    // The late holder has the file open but cannot lock it while the exclusive lock is held.
    EXPECT_FALSE(late.tryLock(shell::LockMode::Shared)) << "opened the file, refused while it is held";
    ending.releaseAndRemove();
    EXPECT_FALSE(QFile::exists(lockFile));
    // After the file is removed, the retry recreates and locks the file now at that path. The new
    // exclusive attempt below must then be refused.
    ASSERT_TRUE(late.tryLock(shell::LockMode::Shared));
    EXPECT_TRUE(QFile::exists(lockFile)) << "the late holder holds a file the folder names";
    shell::DatabaseLock replacing(folder.databasePath());
    EXPECT_FALSE(replacing.tryLock(shell::LockMode::Exclusive));
}

// The old file a program kept after a swap it began to open during stays while it has it open.
TEST_F(CompactionTest, ALeftoverAnotherProgramHasOpenIsKept)
{
    // A complete copy at temp.mdb stands for an old file another program still has open after a
    // swap.
    writeCompleteCopy(temp());
    const QByteArray leftover = fileHash(temp());
    const QByteArray database = fileHash(folder.databasePath());
    const int held = ::open(QFile::encodeName(temp()).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);

    const CompactionResult result = compact();
    ::close(held);

    // An open leftover counts as in use, so neither the leftover nor the database changes.
    EXPECT_EQ(result.outcome, Outcome::InUseOrReadOnly) << qPrintable(result.description);
    EXPECT_EQ(fileHash(temp()), leftover);
    EXPECT_EQ(fileHash(folder.databasePath()), database);
    // Once the leftover is closed, the next run succeeds and removes it.
    const CompactionResult next = compact();
    EXPECT_TRUE(next.ok()) << qPrintable(next.description);
    EXPECT_FALSE(tempExists());
}

struct LeftoverCase {
    // recovered is the expected recoveredLeftover, and copyKept is the expected leftoverKept.
    const char* name;
    enum class Database { Sound, Missing, Damaged, DamagedAndOpen } database;
    enum class Copy { Garbage, Complete } copy;
    Outcome outcome;
    bool recovered;
    bool copyKept;
};

TEST_F(CompactionTest, LeftoverCopyIsDealtWithAndNothingIsThrownAway)
{
    using D = LeftoverCase::Database;
    using C = LeftoverCase::Copy;
    // With a sound database any leftover is discarded. With the database missing or damaged, a
    // complete copy takes its place, while scrap is kept and the result is Missing or NotOurs. A
    // damaged database open elsewhere is never replaced.
    const LeftoverCase cases[] = {
        {"sound database, scrap copy", D::Sound, C::Garbage, Outcome::Compacted, false, false},
        {"sound database, whole older copy", D::Sound, C::Complete, Outcome::Compacted, false, false},
        {"missing database, whole copy", D::Missing, C::Complete, Outcome::Compacted, true, false},
        {"missing database, scrap copy", D::Missing, C::Garbage, Outcome::Missing, false, true},
        {"damaged database, whole copy", D::Damaged, C::Complete, Outcome::Compacted, true, false},
        {"damaged database, scrap copy", D::Damaged, C::Garbage, Outcome::NotOurs, false, true},
        {"damaged database another program has open, whole copy", D::DamagedAndOpen, C::Complete, Outcome::NotOurs,
         false, true},
    };
    // Begins with SQLite's header string followed by filler bytes, so it looks like SQLite by its
    // first bytes but is not a usable database.
    const QByteArray scrap = QByteArray("SQLite format 3").append(4096, '\x07');
    const QByteArray damage(8192, '\x5a');
    for (const LeftoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgramFolder local;
        const QString database = local.databasePath();
        const QString leftover = local.filePath(QStringLiteral("temp.mdb"));
        {
            auto db = local.connect();
            addFamilies(*db, 30, 50);
        }
        // Taken before the copy is made and before five more families are added, so the copy is
        // older than the database it sits beside.
        const QString copyPrint = fingerprint(database);
        if (c.copy == C::Complete) {
            auto db = local.connect();
            ASSERT_TRUE(db->exec(QStringLiteral("VACUUM INTO :path"), {{QStringLiteral(":path"), leftover}}).ok());
        } else {
            writeGarbage(leftover, scrap);
        }
        {
            auto db = local.connect();
            addFamilies(*db, 5, 50);
        }
        const QString databasePrint = fingerprint(database);
        // A copy that was once opened has SQLite's working files beside it; they go with it.
        writeGarbage(leftover + QStringLiteral("-wal"), {});
        writeGarbage(leftover + QStringLiteral("-shm"), QByteArray(32768, '\0'));
        if (c.database == D::Missing) {
            ASSERT_TRUE(QFile::remove(database));
        }
        const bool damaged = c.database == D::Damaged || c.database == D::DamagedAndOpen;
        if (damaged)
            writeGarbage(database, damage);
        const QByteArray leftoverBytes = fileHash(leftover);
        // The damaged database is held open only in the last case.
        const int heldOpen = c.database == D::DamagedAndOpen
            ? ::open(QFile::encodeName(database).constData(), O_RDONLY | O_CLOEXEC) : -1;

        const CompactionResult result = shell::compactDatabase(local.path(), QFileInfo(database).fileName());
        if (heldOpen >= 0)
            ::close(heldOpen);

        EXPECT_EQ(result.outcome, c.outcome) << qPrintable(result.description);
        EXPECT_EQ(result.recoveredLeftover, c.recovered);
        EXPECT_EQ(result.leftoverKept, c.copyKept);
        if (c.copyKept) {
            EXPECT_EQ(fileHash(leftover), leftoverBytes);
        } else {
            EXPECT_FALSE(QFileInfo::exists(leftover));
            EXPECT_FALSE(QFileInfo::exists(leftover + QStringLiteral("-wal")));
            EXPECT_FALSE(QFileInfo::exists(leftover + QStringLiteral("-shm")));
        }
        if (c.outcome == Outcome::Compacted) {
            // A recovered copy brings back its own older rows; otherwise the database keeps the
            // newer rows it had.
            EXPECT_EQ(fingerprint(database), c.recovered ? copyPrint : databasePrint);
        }
        if (damaged) {
            // The damaged file is never deleted: it moves to damagedKeptAs when a copy replaced
            // it, and otherwise stays where it was, with exactly the same bytes.
            const QString kept = c.recovered ? result.damagedKeptAs : database;
            ASSERT_FALSE(kept.isEmpty());
            EXPECT_EQ(fileHash(kept), QCryptographicHash::hash(damage, QCryptographicHash::Sha256));
        }
    }
}

// Every file of a folder with its bytes' hash.
std::map<std::string, std::string> folderContents(const QString& path)
{
    // Hidden files are included, so SQLite's working files and the lock file are seen; each name
    // maps to the hex of its fileHash.
    std::map<std::string, std::string> contents;
    for (const QString& name : QDir(path).entryList(QDir::Files | QDir::Hidden))
        contents[name.toStdString()] = fileHash(QDir(path).filePath(name)).toHex().toStdString();
    return contents;
}

struct FailedStartCase {
    const char* name;
    bool databaseMissing; // else damaged
    // None means no leftover copy; every other value shapes a VACUUM copy below.
    enum class Leftover { None, FirstHalf, HeaderOnly, Empty, FirstPageMissing } leftover;
};

// A start that fails on its database leaves every file as it found it: no working file of SQLite
// beside the leftover copy or the database, not one byte changed. Only the database's lock file,
// which stays by design once made, may be new.
TEST_F(CompactionTest, FailedStartLeavesEveryFileAsItWas)
{
    using L = FailedStartCase::Leftover;
    // Each case must fail at startup, whether the leftover is missing, cut down, empty or zeroed
    // at its start.
    const FailedStartCase cases[] = {
        {"database missing", true, L::None},
        {"database missing, first half of a copy left", true, L::FirstHalf},
        {"database missing, only a copy's header left", true, L::HeaderOnly},
        {"database damaged, first half of a copy left", false, L::FirstHalf},
        {"database missing, an empty copy left", true, L::Empty},
        {"database missing, a copy without its first page left", true, L::FirstPageMissing},
        {"database damaged, a copy without its first page left", false, L::FirstPageMissing},
    };
    for (const FailedStartCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgramFolder local;
        const QString database = local.databasePath();
        const QString leftover = local.filePath(QStringLiteral("temp.mdb"));
        {
            auto db = local.connect();
            addFamilies(*db, 200, 200);
            if (c.leftover != L::None) {
                ASSERT_TRUE(db->exec(QStringLiteral("VACUUM INTO :path"), {{QStringLiteral(":path"), leftover}}).ok());
            }
        }
        if (c.leftover != L::None) {
            QFile copy(leftover);
            ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
            const qint64 size = copy.size();
            // FirstHalf keeps size/2 bytes, HeaderOnly keeps the 100-byte SQLite header, Empty
            // keeps nothing, and FirstPageMissing keeps the full size.
            const qint64 kept = c.leftover == L::FirstHalf ? size / 2
                : c.leftover == L::HeaderOnly              ? 100
                : c.leftover == L::Empty                   ? 0
                                                           : size;
            ASSERT_TRUE(copy.resize(kept));
            // The file position is still 0 after resize, so this overwrites the first 4096 bytes
            // with zeros and leaves the size unchanged.
            if (c.leftover == L::FirstPageMissing)
                copy.write(QByteArray(4096, '\0'));
        }
        if (c.databaseMissing) {
            ASSERT_TRUE(QFile::remove(database));
        } else {
            writeGarbage(database, QByteArray(8192, '\x5a'));
        }
        const std::map<std::string, std::string> before = folderContents(local.path());

        // prepareDatabase returns a StartupFailure when the start cannot go on, and nothing
        // otherwise.
        const auto failure = shell::prepareDatabase(local.path(), QStringLiteral("Orvelle"), QFileInfo(database).fileName());

        ASSERT_TRUE(failure.has_value());
        std::map<std::string, std::string> after = folderContents(local.path());
        // The lock file may be new, so it is dropped before comparing; every other file must match
        // by name and hash.
        after.erase(QFileInfo(shell::DatabaseLock::lockPathFor(database)).fileName().toStdString());
        EXPECT_EQ(after, before);
    }
}

TEST(StartupMessages, FailuresAreWordedAsTheProductSaysThem)
{
    // Both edition names must appear in the messages exactly as given.
    for (const char* product : {"Orvelle", "Palveros' Lumisca"}) {
        SCOPED_TRACE(product);
        const QString name = QString::fromUtf8(product);
        TestProgramFolder folder(name);
        const QString file = QFileInfo(folder.databasePath()).fileName();
        const QString path = QDir::toNativeSeparators(folder.databasePath());
        // Each edition has its own database file name.
        EXPECT_EQ(file, name == QLatin1String("Orvelle") ? QStringLiteral("Orvelle4DB.mdb") : QStringLiteral("Lumisca4DB.mdb"));

        std::optional<shell::StartupFailure> failure;
        {
            // The open connection makes the database in use, which yields the in-use or read-only
            // message. Its doubled spaces are part of the expected text.
            auto open = folder.connect();
            failure = shell::prepareDatabase(folder.path(), name, file);
        }
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->message,
                  QStringLiteral("The %1 database is in use  or is marked as read only.  Please make sure that another "
                                 "application is not accessing the database or that the file %2 is not read only.")
                      .arg(name, path));

        // A failure at Verify is step 13, and that number and the hook's text appear in the
        // message.
        failure = shell::prepareDatabase(folder.path(), name, file, [](CompactionPoint at) {
            return at == CompactionPoint::Verify ? QStringLiteral("disk I/O error") : QString();
        });
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->step, 13);
        EXPECT_EQ(failure->message, QStringLiteral("An unexpected error has occurred in Sub Main - Line 13 : disk I/O error.  "));

        ASSERT_TRUE(QFile::remove(folder.databasePath()));
        // With the database removed, the message gives the product, the native path and the file
        // name it must have.
        failure = shell::prepareDatabase(folder.path(), name, file);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->message,
                  QStringLiteral("The %1 database (%2) is missing.  You need to locate a valid file or backup and copy it "
                                 "to the above directory, and make sure that the file is named %3.")
                      .arg(name, path, file));
        // A start that finds no database leaves no copy behind.
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("temp.mdb"))));
    }
}

} // namespace
