#include "shell/DatabaseCompaction.h"
#include "shell/DatabaseFile.h"
#include "shell/DatabaseHealth.h"
#include "shell/DatabaseIdentity.h"
#include "shell/DatabaseSteps.h"
#include "shell/DatabaseSwap.h"

#include "platform/CDBConnection.h"
#include "platform/SqlScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {
namespace {

using steps::compactionText;
using steps::exists;
using steps::isDamage;
using steps::native;
using steps::systemError;

bool isLockOrWriteRefusal(int code)
{
    switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        return true;
    default:
        return false;
    }
}

// Forces a file's data, or a folder's entries, onto the disk.
bool syncToDisk(const QString& path, QString* why)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *why = compactionText("Cannot open %1: %2").arg(native(path), systemError(errno));
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!synced)
        *why = compactionText("Cannot write %1 to the disk: %2").arg(native(path), systemError(error));
    return synced;
}

bool removeFile(const QString& path, QString* why)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return true;
    *why = compactionText("Cannot delete %1: %2").arg(native(path), systemError(errno));
    return false;
}

bool renameFile(const QString& from, const QString& to, QString* why)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *why = compactionText("Cannot rename %1 to %2: %3").arg(native(from), native(to), systemError(errno));
    return false;
}

bool isWritable(const QString& path) { return ::access(QFile::encodeName(path).constData(), W_OK) == 0; }

// A database that would be thrown away keeps its data under another name, together with its
// journals, so that no journal of the old file is ever applied to the file that replaces it.
bool setDamagedAside(const QString& database, QString* keptAs, QString* why)
{
    QString base;
    for (int n = 1;; ++n) {
        if (n == 1)
            base = database + QStringLiteral(".damaged");
        else
            base = QStringLiteral("%1.damaged%2").arg(database).arg(n);
        const bool free = !exists(base) && !exists(base + QStringLiteral("-wal"))
            && !exists(base + QStringLiteral("-journal"));
        if (free)
            break;
    }
    for (const char* suffix : {"-wal", "-journal", ""}) {
        const QString from = database + QLatin1String(suffix);
        if (exists(from) && !renameFile(from, base + QLatin1String(suffix), why))
            return false;
    }
    // The shared-memory index holds no data of its own.
    if (!removeFile(database + QStringLiteral("-shm"), why))
        return false;
    *keptAs = exists(base) ? base : QString();
    return true;
}

// Removes a copy together with every working file SQLite may have left beside it.
bool removeWithSidecars(const QString& path, QString* why)
{
    for (const char* suffix : Sidecars) {
        if (!removeFile(path + QLatin1String(suffix), why))
            return false;
    }
    return removeFile(path, why);
}

class Compaction {
public:
    Compaction(const QString& folder, const QString& fileName, const CompactionHook& hook) : m_hook(hook)
    {
        // A symbolic link is followed to its target, which is compacted in its own folder: the
        // link stays and goes on leading to the database.
        const QFileInfo named(QDir(folder).filePath(fileName));
        m_database = named.exists() ? named.canonicalFilePath() : named.absoluteFilePath();
        m_folder = QFileInfo(m_database).absolutePath();
        m_target = QDir(m_folder).filePath(QLatin1String(CompactionTarget));
    }

    CompactionResult run()
    {
        const SidecarGuard sidecars(m_database);
        // Each action runs after its point; the first that fails ends the compaction.
        using Action = bool (Compaction::*)();
        static constexpr std::pair<CompactionPoint, Action> Steps[] = {
            {CompactionPoint::Leftover, &Compaction::settleLeftover},
            {CompactionPoint::Locate, &Compaction::locate},
            {CompactionPoint::MakeWritable, &Compaction::makeWritable},
            {CompactionPoint::Lock, &Compaction::lockSource},
            {CompactionPoint::Identify, &Compaction::identify},
            {CompactionPoint::Copy, &Compaction::writeCopy},
            {CompactionPoint::FlushCopy, &Compaction::flushCopy},
            {CompactionPoint::Verify, &Compaction::verifyCopy},
            {CompactionPoint::Replace, &Compaction::replace},
            {CompactionPoint::FlushFolder, &Compaction::flushFolder},
            {CompactionPoint::Release, &Compaction::release},
        };
        for (const auto& [point, action] : Steps) {
            if (!at(point) || !(this->*action)())
                break;
        }
        m_source.reset();
        if (m_result.outcome == CompactionResult::Outcome::LeftAsIs)
            keepLock();
        if (!m_result.ok()) {
            sidecars.tidy();
            restorePermissions();
            if (m_lock && m_lock->held() && m_lock->mode() == LockMode::Exclusive)
                m_lock.reset();
        }
        return m_result;
    }

private:
    bool settleLeftover() { return takeLock() && dealWithLeftover(); }

    bool flushFolder()
    {
        QString why;
        return syncToDisk(m_folder, &why) || failed(CompactionResult::Outcome::Failed, why);
    }

    bool release()
    {
        m_source.reset();
        m_replacedFile.closeInBackground();
        // The old file's WAL and index went with it; the new file starts without any.
        QString why;
        for (const char* suffix : Sidecars) {
            if (!removeFile(m_database + QLatin1String(suffix), &why))
                return failed(CompactionResult::Outcome::Failed, why);
        }
        return keepLock();
    }

    // From now on the program is one of the database's users, like any other.
    bool keepLock()
    {
        if (!m_lock->tryLock(LockMode::Shared))
            return failed(CompactionResult::Outcome::Failed,
                          compactionText("The lock on the database could not be kept"));
        m_result.lock = std::move(m_lock);
        return true;
    }

    bool at(CompactionPoint point)
    {
        m_result.step = stepOf(point);
        if (!m_hook)
            return true;
        const QString injected = m_hook(point);
        if (injected.isEmpty())
            return true;
        return failed(CompactionResult::Outcome::Failed, injected);
    }

    bool failed(CompactionResult::Outcome outcome, const QString& description)
    {
        m_result.outcome = outcome;
        m_result.description = description;
        m_source.reset();
        if (m_copyFlush.valid())
            m_copyFlush.wait();
        // Only a copy this run began is ours to remove; the database itself is untouched.
        if (m_copyStarted && !m_copyInPlace) {
            QString ignored;
            removeWithSidecars(m_target, &ignored);
        }
        return false;
    }

    // The database is used as it is, not compacted; the copy, if any, goes.
    bool leftAsIs(const QString& description)
    {
        failed(CompactionResult::Outcome::LeftAsIs, description);
        return false;
    }

    bool inUse(const QString& description)
    {
        // The refusal belongs to the step that takes the database for itself.
        failed(CompactionResult::Outcome::InUseOrReadOnly, description);
        m_result.step = stepOf(CompactionPoint::Lock);
        return false;
    }

    // No other program may be starting on, or using, this database while its file is replaced.
    bool takeLock()
    {
        // Nothing to guard: the missing database is reported without leaving anything behind.
        if (!exists(m_database) && !exists(m_target))
            return true;
        m_lock = std::make_unique<DatabaseLock>(m_database);
        if (m_lock->tryLock(LockMode::Exclusive))
            return true;
        const QString why = m_lock->openError().isEmpty() ? compactionText("Another program is using the database")
                                                          : m_lock->openError();
        m_lock.reset();
        return inUse(why);
    }

    // A "temp.mdb" of an earlier start is either a spare copy of a sound database, and goes, or
    // the only whole copy left, and takes the database's place. Anything it cannot vouch for stays.
    bool dealWithLeftover()
    {
        if (!exists(m_target))
            return true;
        const Health database = exists(m_database) ? healthOf(m_database) : Health::Damaged;
        QString why;
        if (database == Health::Sound) {
            // A program that began to open the database during an earlier swap may work in the
            // old file kept under this name; it is not removed under it.
            if (SoleOpenLease(m_target).state() == SoleOpenLease::State::OpenElsewhere)
                return inUse(compactionText("Another program has the file %1 open").arg(native(m_target)));
            if (!removeWithSidecars(m_target, &why))
                return failed(CompactionResult::Outcome::Failed, why);
            return true;
        }
        // A damaged file another program has open is not set aside under it either.
        const bool openElsewhere = exists(m_database)
            && SoleOpenLease(m_database).state() == SoleOpenLease::State::OpenElsewhere;
        if (database == Health::Unknown || openElsewhere || !takeInLeftover()) {
            m_result.leftoverKept = true;
            return true;
        }
        const bool takenIn = setDamagedAside(m_database, &m_result.damagedKeptAs, &why)
            && renameFile(m_target, m_database, &why)
            && syncToDisk(m_folder, &why);
        if (!takenIn)
            return failed(CompactionResult::Outcome::Failed, why);
        m_result.recoveredLeftover = true;
        return true;
    }

    // Whether the leftover copy is whole; its own WAL, if any, is folded into it first, so that
    // nothing of it is left beside it once it is taken in.
    bool takeInLeftover()
    {
        // A copy cut short or never begun is not given to SQLite at all: opening an empty file
        // would write a header into it.
        if (readHeader(m_target) != Header::Sound)
            return false;
        {
            const SidecarGuard sidecars(m_target);
            bool folded = false;
            {
                const OpenedFile copy = openDatabaseFile(m_target, DbOpenMode::Exclusive);
                folded = copy.db && copy.db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            }
            if (!folded) {
                sidecars.tidy();
                return false;
            }
        }
        QString why;
        if (!isCompleteDatabase(m_target) || !removeFile(m_target + QStringLiteral("-wal"), &why)
            || !removeFile(m_target + QStringLiteral("-shm"), &why))
            return false;
        return true;
    }

    bool locate()
    {
        const QFileInfo info(m_database);
        if (!info.exists() || !info.isFile())
            return failed(CompactionResult::Outcome::Missing, QString());
        switch (readHeader(m_database)) {
        case Header::Sound:
            return true;
        case Header::Empty:
            return failed(CompactionResult::Outcome::Empty,
                          compactionText("The file %1 is empty").arg(native(m_database)));
        case Header::NotADatabase:
            return failed(CompactionResult::Outcome::NotOurs,
                          compactionText("The file %1 is not a database").arg(native(m_database)));
        case Header::CutShort:
            return failed(CompactionResult::Outcome::Damaged,
                          compactionText("The file %1 is shorter than its pages").arg(native(m_database)));
        }
        return true;
    }

    // The real access check: the user may lack the right to write a file whose owner may write it.
    bool makeWritable()
    {
        if (!isWritable(m_folder))
            return inUse(compactionText("The folder %1 cannot be written").arg(native(m_folder)));
        const QByteArray name = QFile::encodeName(m_database);
        if (::stat(name.constData(), &m_status) != 0)
            return inUse(compactionText("Cannot open %1: %2").arg(native(m_database), systemError(errno)));
        if (isWritable(m_database))
            return true;
        // Only the owner may clear the mark; anyone else is refused as by a read-only file.
        const bool marked = ::chmod(name.constData(), m_status.st_mode | S_IWUSR) == 0;
        if (!marked || !isWritable(m_database)) {
            if (marked)
                ::chmod(name.constData(), m_status.st_mode);
            return inUse(compactionText("The file %1 cannot be written").arg(native(m_database)));
        }
        m_modeChanged = true;
        return true;
    }

    void restorePermissions()
    {
        if (m_modeChanged && !m_copyInPlace)
            ::chmod(QFile::encodeName(m_database).constData(), m_status.st_mode);
    }

    // A file another program has open is never replaced: that program would go on working in the
    // file taken away. SQLite's own locks, taken next, show only the connections inside a
    // transaction, or in WAL mode; an open file shows them all. Whether others have the file open
    // cannot be told of another user's file: it is then used as it is, not compacted.
    bool onlyWeHaveItOpen()
    {
        switch (SoleOpenLease(m_database).state()) {
        case SoleOpenLease::State::Alone:
            return true;
        case SoleOpenLease::State::OpenElsewhere:
            return inUse(compactionText("Another program has the database open"));
        case SoleOpenLease::State::Unknown:
            return leftAsIs(compactionText("Whether another program has the database open cannot be told"));
        }
        return false;
    }

    // From here on the file is held until the copy has replaced it: by SQLite's exclusive lock,
    // then by the lease on the same open file. Nothing is written to it: the WAL's committed work
    // is read through, and folded in only once the lease is held.
    bool lockSource()
    {
        if (!onlyWeHaveItOpen())
            return false;
        OpenedFile opened = openDatabaseFile(m_database, DbOpenMode::Exclusive);
        if (opened.db) {
            m_source = std::move(opened.db);
            return true;
        }
        if (opened.code == SQLITE_NOTADB)
            return failed(CompactionResult::Outcome::NotOurs, opened.error);
        if (opened.code == SQLITE_CORRUPT)
            return failed(CompactionResult::Outcome::Damaged, opened.error);
        if (isLockOrWriteRefusal(opened.code))
            return inUse(opened.error);
        return failed(CompactionResult::Outcome::Failed, opened.error);
    }

    bool identify()
    {
        const QString why = whyNotOurDatabase(*m_source);
        if (!why.isEmpty())
            return failed(CompactionResult::Outcome::NotOurs, why);
        // Counted now, while the schema is read: after VACUUM INTO SQLite reads it again for the
        // next statement. Nothing can change it while the lock is held.
        const auto entries = m_source->readRow(QStringLiteral("SELECT count(*) FROM sqlite_master"), {},
                                               [](const QSqlQuery& row) { return row.value(0).toInt(); });
        if (!entries.result || !entries.row)
            return sqlFailed(entries.result);
        m_sourceEntries = *entries.row;
        return true;
    }

    bool sqlFailed(const DbResult& result)
    {
        const int code = primaryCode(result.nativeCode());
        if (isDamage(code))
            return failed(CompactionResult::Outcome::Damaged, result.message());
        if (isLockOrWriteRefusal(code))
            return inUse(result.message());
        return failed(CompactionResult::Outcome::Failed, result.message());
    }

    bool writeCopy()
    {
        if (exists(m_target))
            return failed(CompactionResult::Outcome::Failed,
                          compactionText("The file %1 is in the way").arg(native(m_target)));
        // The copy is flushed once, by us, before it may replace anything; SQLite's own syncs of
        // the copy would only repeat that.
        DbResult result = m_source->exec(QStringLiteral("PRAGMA synchronous = OFF"));
        if (!result)
            return sqlFailed(result);
        m_copyStarted = true;
        result = m_source->exec(QStringLiteral("VACUUM INTO :target"), {{QStringLiteral(":target"), m_target}});
        if (!result)
            return sqlFailed(result);
        // The copy takes the database's owner, where this user may give it, and its permissions as
        // they were before the start, less the read-only mark the start cleared: the program must
        // be able to write the wedding it opens, and nobody gains a right the file did not give.
        const QByteArray target = QFile::encodeName(m_target);
        if (m_status.st_uid != ::geteuid() || m_status.st_gid != ::getegid()) {
            if (::chown(target.constData(), m_status.st_uid, m_status.st_gid) != 0)
                (void)!::chown(target.constData(), static_cast<uid_t>(-1), m_status.st_gid);
        }
        ::chmod(target.constData(), (m_status.st_mode & 07777) | S_IWUSR);
        return true;
    }

    // The copy goes to the disk while it is checked: the check reads what the flush writes out.
    // Nothing replaces the database before both are done.
    bool flushCopy()
    {
        m_copyFlush = std::async(std::launch::async, [target = m_target] {
            QString why;
            const bool flushed = syncToDisk(target, &why);
            return flushed ? QString() : why;
        });
        return true;
    }

    bool copyFlushed()
    {
        if (!m_copyFlush.valid())
            return true;
        const QString why = m_copyFlush.get();
        if (why.isEmpty())
            return true;
        // Reported as the flush's own step, where it began.
        m_result.step = stepOf(CompactionPoint::FlushCopy);
        return failed(CompactionResult::Outcome::Failed, why);
    }

    bool verifyCopy()
    {
        QString why;
        int copied = 0;
        const bool whole = checkCopyIsWhole(m_target, &why, &copied);
        if (!copyFlushed())
            return false;
        if (!whole)
            return failed(CompactionResult::Outcome::Failed, why);
        if (m_sourceEntries != copied)
            return failed(CompactionResult::Outcome::Failed,
                          compactionText("The compacted copy of the database is incomplete"));
        return true;
    }

    // The swap is made only where it is proven safe; where it cannot be, the database is used as
    // it is, as on a file system without leases.
    bool replace()
    {
        DatabaseSwap swap(m_database, std::move(m_source));
        switch (swap.proof()) {
        case DatabaseSwap::Outcome::OpenElsewhere:
            return inUse(compactionText("Another program has the database open"));
        case DatabaseSwap::Outcome::CannotTell:
            return leftAsIs(compactionText("Whether another program has the database open cannot be told"));
        default:
            break;
        }
        // The old file takes in its WAL's committed work, so that no WAL with data is ever left
        // beside the file that replaces it.
        if (const DbResult folded = swap.foldLogIn(); !folded)
            return sqlFailed(folded);
        const DatabaseSwap::Outcome outcome = swap.swapWith(m_target);
        m_copyInPlace = swap.replacementInPlace();
        switch (outcome) {
        case DatabaseSwap::Outcome::Swapped:
            // The old file's blocks are given back when its last descriptor closes (see release).
            m_replacedFile = swap.takeReplacedFile();
            return true;
        case DatabaseSwap::Outcome::OpenElsewhere:
            return inUse(compactionText("Another program has the database open"));
        case DatabaseSwap::Outcome::CannotTell:
        case DatabaseSwap::Outcome::CannotExchange:
            return leftAsIs(swap.description());
        case DatabaseSwap::Outcome::Failed:
            break;
        }
        return failed(CompactionResult::Outcome::Failed, swap.description());
    }

    QString m_folder;
    QString m_database;
    QString m_target;
    const CompactionHook& m_hook;
    std::unique_ptr<DatabaseLock> m_lock;
    std::unique_ptr<CDBConnection> m_source;
    int m_sourceEntries = 0;
    bool m_copyStarted = false;
    bool m_copyInPlace = false;
    bool m_modeChanged = false;
    // The database file as the start found it: its owner and permissions.
    struct stat m_status {};
    Descriptor m_replacedFile;
    std::future<QString> m_copyFlush;
    CompactionResult m_result;
};

} // namespace

int stepOf(CompactionPoint point)
{
    switch (point) {
    case CompactionPoint::Leftover: return 6;
    case CompactionPoint::Locate: return 10;
    case CompactionPoint::MakeWritable: return 11;
    case CompactionPoint::Lock:
    case CompactionPoint::Identify:
    case CompactionPoint::Copy:
    case CompactionPoint::FlushCopy: return 12;
    case CompactionPoint::Verify: return 13;
    case CompactionPoint::Replace:
    case CompactionPoint::FlushFolder: return 14;
    case CompactionPoint::Release: return 15;
    }
    return 0;
}

const char* nameOf(CompactionPoint point)
{
    switch (point) {
    case CompactionPoint::Leftover: return "Leftover";
    case CompactionPoint::Locate: return "Locate";
    case CompactionPoint::MakeWritable: return "MakeWritable";
    case CompactionPoint::Lock: return "Lock";
    case CompactionPoint::Identify: return "Identify";
    case CompactionPoint::Copy: return "Copy";
    case CompactionPoint::FlushCopy: return "FlushCopy";
    case CompactionPoint::Verify: return "Verify";
    case CompactionPoint::Replace: return "Replace";
    case CompactionPoint::FlushFolder: return "FlushFolder";
    case CompactionPoint::Release: return "Release";
    }
    return "";
}

CompactionResult compactDatabase(const QString& folder, const QString& databaseFileName, const CompactionHook& hook)
{
    return Compaction(folder, databaseFileName, hook).run();
}

} // namespace shell
