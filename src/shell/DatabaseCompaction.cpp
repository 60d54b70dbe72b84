#include "shell/DatabaseCompaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

// The compaction talks to SQLite directly rather than through CDBConnection: it needs the
// exclusive locking mode and the rollback journal on the old file, where every connection of the
// program uses the WAL journal and shared locking.
namespace shell {
namespace {

constexpr int LockWaitMs = 250;

// SQLite's integrity check, for files of unknown history.
bool checkDatabase(const QString& path, QString* why);
// Whether a copy SQLite has just written, every write of it checked as it went, is whole: it
// opens, its pages fill the file exactly and it holds tables. Reading every page again, as an
// integrity check does, would cost half as much again as the copy itself on every start.
bool checkCopyIsWhole(const QString& path, QString* why);

QString tr(const char* text) { return QCoreApplication::translate("shell::DatabaseCompaction", text); }

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

class Sqlite {
public:
    Sqlite() = default;
    ~Sqlite() { close(); }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    int open(const QString& path, int flags)
    {
        close();
        int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
            rc = m_db ? sqlite3_extended_errcode(m_db) : rc;
            close();
            return rc;
        }
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, LockWaitMs);
        return rc;
    }

    void close()
    {
        if (m_db)
            sqlite3_close_v2(m_db);
        m_db = nullptr;
    }

    // Runs `sql` with `param` bound to its one placeholder, if given, and keeps the first column
    // of the first row.
    int run(const char* sql, QString* firstValue = nullptr, const QString& param = {})
    {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK && !param.isNull()) {
            const QByteArray bytes = param.toUtf8();
            rc = sqlite3_bind_text(stmt, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        bool first = true;
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW && first && firstValue) {
                *firstValue = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
                first = false;
            }
            if (rc == SQLITE_DONE)
                break;
        }
        sqlite3_finalize(stmt);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
        if (rc != SQLITE_OK)
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return rc == SQLITE_OK ? rc : sqlite3_extended_errcode(m_db);
    }

    const QString& error() const { return m_error; }

private:
    sqlite3* m_db = nullptr;
    QString m_error;
};

bool isLockOrWriteRefusal(int rc)
{
    switch (rc & 0xff) {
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

bool isDamage(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }

enum class Health { Sound, Damaged, Unknown };

// Whether the database at `path` can be vouched for. Opening it read-write lets SQLite fold in a
// WAL of committed work; a file some other connection holds cannot be judged and counts as Unknown.
Health healthOf(const QString& path)
{
    Sqlite db;
    int rc = db.open(path, SQLITE_OPEN_READWRITE);
    if (rc != SQLITE_OK)
        return isDamage(rc) ? Health::Damaged : Health::Unknown;
    QString answer;
    rc = db.run("PRAGMA integrity_check", &answer);
    if (rc != SQLITE_OK)
        return isDamage(rc) ? Health::Damaged : Health::Unknown;
    if (answer != QLatin1String("ok"))
        return Health::Damaged;
    QString tables;
    if (db.run("SELECT count(*) FROM sqlite_master WHERE type = 'table'", &tables) != SQLITE_OK)
        return Health::Unknown;
    return tables.toInt() > 0 ? Health::Sound : Health::Damaged;
}

// Forces a file's data, or a folder's entries, onto the disk.
bool syncToDisk(const QString& path, QString* why)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *why = tr("Cannot open %1: %2").arg(QDir::toNativeSeparators(path), systemError(errno));
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!synced)
        *why = tr("Cannot write %1 to the disk: %2").arg(QDir::toNativeSeparators(path), systemError(error));
    return synced;
}

bool removeFile(const QString& path, QString* why)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return true;
    *why = tr("Cannot delete %1: %2").arg(QDir::toNativeSeparators(path), systemError(errno));
    return false;
}

bool renameFile(const QString& from, const QString& to, QString* why)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *why = tr("Cannot rename %1 to %2: %3")
               .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), systemError(errno));
    return false;
}

bool exists(const QString& path) { return QFileInfo::exists(path); }

// A database that would be thrown away keeps its data under another name, together with its
// journals, so that no journal of the old file is ever applied to the file that replaces it.
bool setDamagedAside(const QString& database, QString* keptAs, QString* why)
{
    QString base;
    for (int n = 1;; ++n) {
        base = n == 1 ? database + QStringLiteral(".damaged") : QStringLiteral("%1.damaged%2").arg(database).arg(n);
        if (!exists(base) && !exists(base + QStringLiteral("-wal")) && !exists(base + QStringLiteral("-journal")))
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

class Compaction {
public:
    Compaction(const QString& folder, const QString& fileName, const CompactionHook& hook)
        : m_folder(folder), m_database(QDir(folder).filePath(fileName)),
          m_target(QDir(folder).filePath(QLatin1String(CompactionTarget))), m_hook(hook)
    {
    }

    CompactionResult run()
    {
        if (!at(CompactionPoint::Leftover) || !dealWithLeftover())
            return m_result;
        if (!at(CompactionPoint::Locate))
            return m_result;
        const QFileInfo info(m_database);
        if (!info.exists() || !info.isFile())
            return fail(CompactionResult::Outcome::Missing, QString());
        if (!at(CompactionPoint::MakeWritable) || !makeWritable())
            return m_result;
        if (!at(CompactionPoint::Lock) || !lockSource())
            return m_result;
        if (!at(CompactionPoint::Copy) || !writeCopy())
            return m_result;
        if (!at(CompactionPoint::FlushCopy) || !flushCopy())
            return m_result;
        if (!at(CompactionPoint::Verify) || !verifyCopy())
            return m_result;
        if (!at(CompactionPoint::Replace) || !replace())
            return m_result;
        if (!at(CompactionPoint::FlushFolder))
            return m_result;
        QString why;
        if (!syncToDisk(m_folder, &why))
            return fail(CompactionResult::Outcome::Failed, why);
        if (!at(CompactionPoint::Release))
            return m_result;
        m_source.close();
        m_result.step = stepOf(CompactionPoint::Release);
        return m_result;
    }

private:
    bool at(CompactionPoint point)
    {
        m_result.step = stepOf(point);
        if (!m_hook)
            return true;
        const QString injected = m_hook(point);
        if (injected.isEmpty())
            return true;
        fail(CompactionResult::Outcome::Failed, injected);
        return false;
    }

    CompactionResult fail(CompactionResult::Outcome outcome, const QString& description)
    {
        m_result.outcome = outcome;
        m_result.description = description;
        m_source.close();
        // Only a copy this run began is ours to remove; the database itself is untouched.
        if (m_copyStarted && !m_copyInPlace) {
            QString ignored;
            removeFile(m_target, &ignored);
        }
        return m_result;
    }

    bool failed(CompactionResult::Outcome outcome, const QString& description)
    {
        fail(outcome, description);
        return false;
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
            if (!removeFile(m_target, &why))
                return failed(CompactionResult::Outcome::Failed, why);
            return true;
        }
        if (database == Health::Unknown || !isCompleteDatabase(m_target)) {
            m_result.leftoverKept = true;
            return true;
        }
        if (!setDamagedAside(m_database, &m_result.damagedKeptAs, &why) || !renameFile(m_target, m_database, &why)
            || !syncToDisk(m_folder, &why))
            return failed(CompactionResult::Outcome::Failed, why);
        m_result.recoveredLeftover = true;
        return true;
    }

    bool makeWritable()
    {
        const QFileDevice::Permissions permissions = QFile::permissions(m_database);
        if (permissions.testFlag(QFileDevice::WriteOwner))
            return true;
        if (!QFile::setPermissions(m_database, permissions | QFileDevice::WriteOwner | QFileDevice::WriteUser))
            return failed(CompactionResult::Outcome::InUseOrReadOnly,
                          tr("Cannot clear the read-only mark of %1").arg(QDir::toNativeSeparators(m_database)));
        return true;
    }

    bool sqliteFailed(int rc, const QString& description)
    {
        return failed(isLockOrWriteRefusal(rc) ? CompactionResult::Outcome::InUseOrReadOnly
                                               : CompactionResult::Outcome::Failed,
                      description);
    }

    // The exclusive locking mode holds the file against every other connection until the copy
    // has replaced it; switching the journal to DELETE folds the WAL's committed work into the
    // file and succeeds only when no other connection has the database open.
    bool lockSource()
    {
        int rc = m_source.open(m_database, SQLITE_OPEN_READWRITE);
        if (rc != SQLITE_OK)
            return sqliteFailed(rc, m_source.error());
        if ((rc = m_source.run("PRAGMA locking_mode = EXCLUSIVE")) != SQLITE_OK)
            return sqliteFailed(rc, m_source.error());
        QString mode;
        if ((rc = m_source.run("PRAGMA journal_mode = DELETE", &mode)) != SQLITE_OK)
            return sqliteFailed(rc, m_source.error());
        if (mode != QLatin1String("delete"))
            return failed(CompactionResult::Outcome::InUseOrReadOnly, tr("The database is locked"));
        if ((rc = m_source.run("BEGIN EXCLUSIVE")) != SQLITE_OK)
            return sqliteFailed(rc, m_source.error());
        if ((rc = m_source.run("COMMIT")) != SQLITE_OK)
            return sqliteFailed(rc, m_source.error());
        return true;
    }

    bool writeCopy()
    {
        if (exists(m_target))
            return failed(CompactionResult::Outcome::Failed,
                          tr("The file %1 is in the way").arg(QDir::toNativeSeparators(m_target)));
        // The copy is flushed once, by us, before it may replace anything; SQLite's own syncs of
        // the copy would only repeat that.
        int rc = m_source.run("PRAGMA synchronous = OFF");
        if (rc != SQLITE_OK)
            return sqliteFailed(rc, m_source.error());
        m_copyStarted = true;
        rc = m_source.run("VACUUM INTO ?1", nullptr, m_target);
        if (rc != SQLITE_OK)
            return sqliteFailed(rc, m_source.error());
        return true;
    }

    bool flushCopy()
    {
        QString why;
        return syncToDisk(m_target, &why) || failed(CompactionResult::Outcome::Failed, why);
    }

    bool verifyCopy()
    {
        QString why;
        if (!checkCopyIsWhole(m_target, &why))
            return failed(CompactionResult::Outcome::Failed, why);
        QString sourceObjects;
        QString copyObjects;
        Sqlite copy;
        const char* count = "SELECT count(*) FROM sqlite_master";
        if (m_source.run(count, &sourceObjects) != SQLITE_OK)
            return failed(CompactionResult::Outcome::Failed, m_source.error());
        if (copy.open(m_target, SQLITE_OPEN_READONLY) != SQLITE_OK || copy.run(count, &copyObjects) != SQLITE_OK)
            return failed(CompactionResult::Outcome::Failed, copy.error());
        if (sourceObjects != copyObjects)
            return failed(CompactionResult::Outcome::Failed, tr("The compacted copy of the database is incomplete"));
        return true;
    }

    bool replace()
    {
        QString why;
        if (!renameFile(m_target, m_database, &why))
            return failed(CompactionResult::Outcome::Failed, why);
        m_copyInPlace = true;
        return true;
    }

    QString m_folder;
    QString m_database;
    QString m_target;
    const CompactionHook& m_hook;
    Sqlite m_source;
    bool m_copyStarted = false;
    bool m_copyInPlace = false;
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
    case CompactionPoint::Copy: return "Copy";
    case CompactionPoint::FlushCopy: return "FlushCopy";
    case CompactionPoint::Verify: return "Verify";
    case CompactionPoint::Replace: return "Replace";
    case CompactionPoint::FlushFolder: return "FlushFolder";
    case CompactionPoint::Release: return "Release";
    }
    return "";
}

bool isCompleteDatabase(const QString& path, QString* why) { return checkDatabase(path, why); }

namespace {
bool checkDatabase(const QString& path, QString* why)
{
    auto refuse = [&](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (!QFileInfo(path).isFile())
        return refuse(tr("The file %1 does not exist").arg(QDir::toNativeSeparators(path)));
    Sqlite db;
    if (db.open(path, SQLITE_OPEN_READONLY) != SQLITE_OK)
        return refuse(db.error());
    QString answer;
    if (db.run("PRAGMA integrity_check", &answer) != SQLITE_OK)
        return refuse(db.error());
    if (answer != QLatin1String("ok"))
        return refuse(tr("The file %1 is damaged: %2").arg(QDir::toNativeSeparators(path), answer));
    QString tables;
    if (db.run("SELECT count(*) FROM sqlite_master WHERE type = 'table'", &tables) != SQLITE_OK)
        return refuse(db.error());
    if (tables.toInt() == 0)
        return refuse(tr("The file %1 holds no tables").arg(QDir::toNativeSeparators(path)));
    return true;
}

bool checkCopyIsWhole(const QString& path, QString* why)
{
    auto refuse = [&](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    const QFileInfo file(path);
    if (!file.isFile())
        return refuse(tr("The file %1 does not exist").arg(QDir::toNativeSeparators(path)));
    Sqlite db;
    if (db.open(path, SQLITE_OPEN_READONLY) != SQLITE_OK)
        return refuse(db.error());
    QString pageCount;
    QString pageSize;
    QString tables;
    if (db.run("PRAGMA page_count", &pageCount) != SQLITE_OK || db.run("PRAGMA page_size", &pageSize) != SQLITE_OK
        || db.run("SELECT count(*) FROM sqlite_master WHERE type = 'table'", &tables) != SQLITE_OK)
        return refuse(db.error());
    if (pageCount.toLongLong() * pageSize.toLongLong() != file.size())
        return refuse(tr("The file %1 is damaged: its size does not match its pages").arg(QDir::toNativeSeparators(path)));
    if (tables.toInt() == 0)
        return refuse(tr("The file %1 holds no tables").arg(QDir::toNativeSeparators(path)));
    return true;
}

} // namespace

CompactionResult compactDatabase(const QString& folder, const QString& databaseFileName, const CompactionHook& hook)
{
    return Compaction(folder, databaseFileName, hook).run();
}

} // namespace shell
