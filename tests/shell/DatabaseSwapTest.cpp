#include "shell/DatabaseCompaction.h"
#include "shell/DatabaseFile.h"
#include "shell/DatabaseSwap.h"
#include "support/SqliteShell.h"
#include "shell/StartupFiles.h"
#include "support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using shell::CompactionResult;
using shell::DatabaseSwap;
using Outcome = shell::CompactionResult::Outcome;
using namespace startuptest;

namespace {

// Whether the kernel shows a lease on the file `inode` being broken: an open of it is waiting.
bool leaseBeingBroken(ino_t inode)
{
    std::ifstream locks("/proc/locks");
    const std::string file = ":" + std::to_string(inode) + " ";
    for (std::string line; std::getline(locks, line);) {
        if (line.find("LEASE") != std::string::npos && line.find("BREAKING") != std::string::npos
            && line.find(file) != std::string::npos)
            return true;
    }
    return false;
}

// Another program's open of `path`, begun now: it waits while a lease is held on the file.
class WaitingOpen {
public:
    explicit WaitingOpen(const QString& path)
        : m_thread([this, name = QFile::encodeName(path)] { m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC); })
    {
    }
    ~WaitingOpen()
    {
        finish();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The inode of the file the open got, once it got through.
    ino_t inode()
    {
        finish();
        struct stat status {};
        return m_fd >= 0 && ::fstat(m_fd, &status) == 0 ? status.st_ino : 0;
    }

private:
    void finish()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    int m_fd = -1;
    std::thread m_thread;
};

// The calls the swap makes, each refused from its given call on (0: never), counted.
struct FakeCalls {
    static inline int exchanges = 0;
    static inline int renames = 0;
    static inline int refuseExchangeFrom = 0;
    static inline bool refuseRename = false;
    // Runs just before the first exchange, under the lease.
    static inline std::function<void()> beforeFirstExchange;

    static int exchange(const char* first, const char* second)
    {
        if (++exchanges == 1 && beforeFirstExchange)
            beforeFirstExchange();
        if (refuseExchangeFrom > 0 && exchanges >= refuseExchangeFrom) {
            errno = EINVAL;
            return -1;
        }
        return shell::realRenameCalls().exchange(first, second);
    }
    static int rename(const char* from, const char* to)
    {
        ++renames;
        if (refuseRename) {
            errno = EIO;
            return -1;
        }
        return shell::realRenameCalls().rename(from, to);
    }
};

class DatabaseSwapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto db = folder.connect();
        addFamilies(*db, 40, 200);
        FakeCalls::exchanges = 0;
        FakeCalls::renames = 0;
        FakeCalls::refuseExchangeFrom = 0;
        FakeCalls::refuseRename = false;
        FakeCalls::beforeFirstExchange = {};
        shell::setRenameCalls({&FakeCalls::exchange, &FakeCalls::rename});
    }
    void TearDown() override
    {
        shell::setRenameCalls({});
        FakeCalls::beforeFirstExchange = {};
    }

    QString temp() const { return folder.filePath(QStringLiteral("temp.mdb")); }
    std::unique_ptr<CDBConnection> exclusive() const
    {
        return shell::openDatabaseFile(folder.databasePath(), DbOpenMode::Exclusive).db;
    }
    TestProgramFolder folder;
};

// The lease goes on SQLite's own open file while its exclusive lock still holds: no open of the
// file gets through from then on, even once the connection has closed, until the swap is over.
// An open that came meanwhile is given the old file back.
TEST_F(DatabaseSwapTest, TheLeaseTakesOverFromSQLitesLockWithoutAGap)
{
    const QString database = folder.databasePath();
    const ino_t before = inodeOf(database);
    auto holder = exclusive();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->exec(QStringLiteral("VACUUM INTO :target"), {{QStringLiteral(":target"), temp()}}));

    DatabaseSwap swap(database, std::move(holder));
    ASSERT_EQ(swap.proof(), DatabaseSwap::Outcome::Swapped) << "the lease is had beside SQLite's own open file";
    int probe = 0;
    int probeError = 0;
    FakeCalls::beforeFirstExchange = [&] {
        // The connection is closed by now; an open that may not wait is told the file is held.
        probe = ::open(QFile::encodeName(database).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        probeError = errno;
    };
    const DatabaseSwap::Outcome outcome = swap.swapWith(temp());

    EXPECT_EQ(probe, -1);
    EXPECT_EQ(probeError, EWOULDBLOCK);
    EXPECT_EQ(outcome, DatabaseSwap::Outcome::OpenElsewhere);
    EXPECT_FALSE(swap.replacementInPlace());
    EXPECT_EQ(inodeOf(database), before);
    EXPECT_TRUE(QFileInfo::exists(temp())) << "the replacement is back under its own name";
}

// SQLite's exclusive lock does not see an idle program; the lease does.
TEST_F(DatabaseSwapTest, AnIdleProgramOnTheFileIsSeenBesideSQLitesLock)
{
    if (!SqliteShell::installed())
        GTEST_SKIP() << "needs the sqlite3 shell";
    for (const char* journal : {"delete", "wal"}) {
        SCOPED_TRACE(journal);
        SqliteShell other(folder.databasePath());
        ASSERT_TRUE(other.run(QStringLiteral("PRAGMA journal_mode = %1; SELECT count(*) FROM GroupIDs;").arg(QLatin1String(journal))))
            << qPrintable(other.log());
        auto holder = exclusive();
        if (!holder)
            continue; // refused by SQLite already, as in WAL mode
        const DatabaseSwap swap(folder.databasePath(), std::move(holder));
        EXPECT_EQ(swap.proof(), DatabaseSwap::Outcome::OpenElsewhere);
    }
}

struct SwapRefusal {
    const char* name;
    int refuseExchangeFrom; // 1: the exchange, 2: the exchange back
    bool refuseRename;      // putting the old file back by a rename fails as well
    bool waiter;            // another program begins to open the database under the lease
    Outcome outcome;
    int step;
    bool oldFileKeptAsTemp; // the waiting program's file stays under the copy's name
};

// Where the swap cannot be proven safe, the database stays as it is and nothing another program
// holds is removed: an exchange the file system refuses is never replaced by a plain rename, and
// an old file that cannot be exchanged back is renamed back, or else kept.
TEST_F(DatabaseSwapTest, TheOldFileStaysWhereTheSwapCannotBeProvenSafe)
{
    const SwapRefusal cases[] = {
        {"the exchange refused", 1, false, false, Outcome::LeftAsIs, 14, false},
        {"the exchange back refused", 2, false, true, Outcome::InUseOrReadOnly, 12, false},
        {"the exchange back and the rename back refused", 2, true, true, Outcome::Failed, 14, true},
    };
    for (const SwapRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgramFolder local;
        {
            auto db = local.connect();
            addFamilies(*db, 30, 100);
        }
        const QString database = local.databasePath();
        const QString copy = local.filePath(QStringLiteral("temp.mdb"));
        const ino_t before = inodeOf(database);
        const QString rows = fingerprint(database);
        FakeCalls::exchanges = 0;
        FakeCalls::renames = 0;
        FakeCalls::refuseExchangeFrom = c.refuseExchangeFrom;
        FakeCalls::refuseRename = c.refuseRename;
        std::unique_ptr<WaitingOpen> waiter;
        FakeCalls::beforeFirstExchange = [&] {
            if (!c.waiter)
                return;
            waiter = std::make_unique<WaitingOpen>(database);
            const QDeadlineTimer deadline(10000);
            while (!leaseBeingBroken(before) && !deadline.hasExpired())
                QThread::msleep(2);
            if (!leaseBeingBroken(before))
                ADD_FAILURE() << "the open should wait on the lease";
        };

        const CompactionResult result = shell::compactDatabase(local.path(), QFileInfo(database).fileName());

        EXPECT_EQ(result.outcome, c.outcome) << qPrintable(result.description);
        EXPECT_EQ(result.step, c.step);
        EXPECT_EQ(FakeCalls::renames, c.waiter ? 1 : 0) << "no plain rename replaces the database";
        if (c.waiter) {
            ASSERT_NE(waiter, nullptr);
            EXPECT_EQ(waiter->inode(), before) << "the waiting program has the old file";
        }
        if (c.oldFileKeptAsTemp) {
            EXPECT_EQ(inodeOf(copy), before) << "the file a program holds is never removed";
            EXPECT_EQ(fingerprint(copy), rows);
            continue;
        }
        EXPECT_EQ(inodeOf(database), before);
        EXPECT_EQ(fingerprint(database), rows);
        EXPECT_FALSE(QFileInfo::exists(copy));
        if (c.outcome == Outcome::LeftAsIs) {
            EXPECT_NE(result.lock, nullptr) << "the program starts on the database as it is";
        }
    }
}

} // namespace
