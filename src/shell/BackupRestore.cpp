#include "shell/BackupRestore.h"

#include "platform/Edition.h"
#include "shell/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace shell {
namespace {

std::function<bool(FaultPoint)>& faultHook()
{
    static std::function<bool(FaultPoint)> hook;
    return hook;
}

std::function<double(const QString&)>& diskFreeHook()
{
    static std::function<double(const QString&)> hook;
    return hook;
}

bool failsAt(FaultPoint point) { return faultHook() && faultHook()(point); }

QString tr(const char* text) { return QCoreApplication::translate("shell::BackupRestore", text); }

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

qint64 roundHalfEven(double value) { return static_cast<qint64>(std::nearbyint(value)); }

// One SQLite handle on a file, closed when it goes.
class SqliteFile {
public:
    SqliteFile(const QString& path, int flags)
    {
        m_rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (m_rc != SQLITE_OK)
            remember();
    }
    ~SqliteFile() { sqlite3_close_v2(m_db); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    bool ok() const { return m_rc == SQLITE_OK; }
    int code() const { return m_rc & 0xff; }
    const QString& error() const { return m_error; }
    sqlite3* handle() const { return m_db; }

    // Runs `sql` with the texts `params` bound to ?1, ?2 ... and gives back every row as texts.
    std::optional<std::vector<QStringList>> rows(const char* sql, const QStringList& params = {})
    {
        sqlite3_stmt* stmt = nullptr;
        m_rc = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        if (m_rc != SQLITE_OK) {
            remember();
            sqlite3_finalize(stmt);
            return std::nullopt;
        }
        for (int i = 0; i < params.size(); ++i) {
            const QByteArray utf8 = params.at(i).toUtf8();
            sqlite3_bind_text(stmt, i + 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        }
        std::vector<QStringList> result;
        while ((m_rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                row << (text ? QString::fromUtf8(text) : QString());
            }
            result.push_back(row);
        }
        if (m_rc != SQLITE_DONE) {
            remember();
            sqlite3_finalize(stmt);
            return std::nullopt;
        }
        m_rc = SQLITE_OK;
        sqlite3_finalize(stmt);
        return result;
    }

    // The first column of the first row, or an empty text.
    QString text(const char* sql)
    {
        const auto result = rows(sql);
        return result && !result->empty() && !result->front().isEmpty() ? result->front().front() : QString();
    }

private:
    void remember()
    {
        m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(m_rc));
    }

    sqlite3* m_db = nullptr;
    int m_rc = SQLITE_OK;
    QString m_error;
};

QString canonicalOf(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : QDir(folder).filePath(info.fileName());
}

qint64 sizeOf(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

bool syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

void syncFolder(const QString& folder)
{
    // Makes the rename itself durable; a file system that cannot sync a folder is no failure.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Removes a temporary copy together with any journal SQLite left beside it.
void removeCopy(const QString& path)
{
    if (path.isEmpty())
        return;
    QFile::remove(path);
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

// An empty file with a fresh name in `folder`, for SQLite to write a copy into.
std::optional<QString> makeTemporaryFile(const QString& folder, const QString& baseName, QString* error)
{
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral(".%1.XXXXXX.part").arg(baseName)));
    file.setAutoRemove(false);
    if (!file.open()) {
        *error = file.errorString();
        return std::nullopt;
    }
    const QString name = file.fileName();
    file.close();
    return name;
}

// Puts the finished copy `from` in the place of `to` in one step.
DbResult moveIntoPlace(const QString& from, const QString& to)
{
    if (!syncFile(from))
        return DbResult::failure(tr("The copy %1 could not be written to the disk.").arg(native(from)));
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return DbResult::failure(QString::fromLocal8Bit(std::strerror(errno)));
    syncFolder(QFileInfo(to).absolutePath());
    return {};
}

// Writes a compacted copy of the open database `source` into the empty file `destination`, and
// leaves it a single self-contained file that passes the quick check.
DbResult compactInto(SqliteFile& source, const QString& destination)
{
    if (!source.rows("VACUUM INTO ?1", {destination}))
        return DbResult::failure(source.error());
    SqliteFile copy(destination, SQLITE_OPEN_READWRITE);
    if (!copy.ok())
        return DbResult::failure(copy.error());
    if (!copy.rows("PRAGMA journal_mode = DELETE"))
        return DbResult::failure(copy.error());
    const QString check = copy.text("PRAGMA quick_check");
    if (check != QLatin1String("ok"))
        return DbResult::failure(check.isEmpty() ? copy.error() : check);
    return {};
}

// The tables, views, indexes and triggers of a database as comparable rows. The report
// library's scratch tables come and go while it runs, so they are no part of the schema.
std::optional<std::vector<QStringList>> schemaOf(SqliteFile& db)
{
    return db.rows("SELECT type, name, tbl_name, sql FROM sqlite_master"
                   " WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"
                   " AND NOT (type = 'table' AND upper(name) IN ('BUDGET_REPORT', 'VENDOR_SUMMARY'))"
                   " ORDER BY type, name");
}

// The checks of a backup already opened as `source`.
DbResult verifyOpen(SqliteFile& source, const QString& databasePath)
{
    const auto identity = source.rows("SELECT DatabaseName, DatabaseVersion FROM DBInfo");
    if (!identity) {
        // A file that is not a database at all says so in SQLite's words.
        if (source.code() == SQLITE_NOTADB)
            return DbResult::failure(source.error());
        return DbResult::failure(notADatabaseText());
    }
    if (identity->empty() || identity->front().value(0) != QLatin1String("Orvelle 4")
        || identity->front().value(1) != QLatin1String("4.0.0"))
        return DbResult::failure(notADatabaseText());

    const auto integrity = source.rows("PRAGMA integrity_check");
    if (!integrity || integrity->size() != 1 || integrity->front().value(0) != QLatin1String("ok"))
        return DbResult::failure(notADatabaseText());

    if (!QFileInfo(databasePath).isFile())
        return DbResult::failure(tr("Could not find file '%1'.").arg(native(databasePath)));
    SqliteFile live(databasePath, SQLITE_OPEN_READWRITE);
    if (!live.ok())
        return DbResult::failure(live.error());
    const auto liveSchema = schemaOf(live);
    if (!liveSchema)
        return DbResult::failure(live.error());
    const auto backupSchema = schemaOf(source);
    if (!backupSchema || *backupSchema != *liveSchema)
        return DbResult::failure(notADatabaseText());
    return {};
}

// Opens a backup for reading only. SQLite may create the working files of a write-ahead-log
// file beside it; those that were not there before are removed again when this goes.
class BackupReader {
public:
    explicit BackupReader(const QString& path)
        : m_path(path),
          m_hadWal(QFileInfo::exists(path + QLatin1String("-wal"))),
          m_hadShm(QFileInfo::exists(path + QLatin1String("-shm"))),
          m_file(std::make_unique<SqliteFile>(path, SQLITE_OPEN_READONLY))
    {
    }
    ~BackupReader()
    {
        m_file.reset();
        if (!m_hadWal && sizeOf(m_path + QLatin1String("-wal")) == 0)
            QFile::remove(m_path + QLatin1String("-wal"));
        if (!m_hadShm && !QFileInfo::exists(m_path + QLatin1String("-wal")))
            QFile::remove(m_path + QLatin1String("-shm"));
    }
    SqliteFile& file() { return *m_file; }

private:
    QString m_path;
    bool m_hadWal = false;
    bool m_hadShm = false;
    std::unique_ptr<SqliteFile> m_file;
};

DbResult checkSource(const QString& source, const QString& databasePath)
{
    if (source.trimmed().isEmpty() || !QFileInfo(source).isFile())
        return DbResult::failure(tr("Could not find file '%1'.").arg(native(source)));
    const QString refusal = protectedPathText(source, databasePath);
    if (!refusal.isEmpty())
        return DbResult::failure(refusal);
    return {};
}

// Makes sure nothing else has the database open and that all of it sits in the main file, so
// that the file can be replaced without a write-ahead log of the old data being left behind.
DbResult takeOverDatabase(const QString& databasePath)
{
    const QString inUse = tr("The %1 database is in use.  Please close every other window or program that uses it, "
                             "then try again.").arg(edition::productName());
    {
        SqliteFile live(databasePath, SQLITE_OPEN_READWRITE);
        if (!live.ok())
            return DbResult::failure(live.error());
        // Leaving the write-ahead log needs the only connection; any other one makes this fail.
        if (live.text("PRAGMA journal_mode = DELETE").compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            return DbResult::failure(inUse);
    }
    if (QFileInfo::exists(databasePath + QLatin1String("-wal")))
        return DbResult::failure(inUse);
    return {};
}

} // namespace

QString notADatabaseText()
{
    return tr("The file is not a %1 4 database.  Unable to restore this file.").arg(edition::productName());
}

QString safetyCopyPath(const QString& databasePath)
{
    return QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("Orvelle4bak.tmp"));
}

QString defaultBackupPath(const QString& databasePath)
{
    const QFileInfo info(databasePath);
    return native(info.absoluteDir().filePath(info.fileName().chopped(4) + QLatin1String(".bak")));
}

QString lastBackup(const QString& fallback)
{
    return getSetting(QString::fromLatin1(BackupSection), QString::fromLatin1(LastBackupKey), fallback);
}

void setLastBackup(const QString& path)
{
    saveSetting(QString::fromLatin1(BackupSection), QString::fromLatin1(LastBackupKey), path);
}

double diskFreeKB(const QString& path)
{
    if (diskFreeHook())
        return diskFreeHook()(path);
    const QStorageInfo storage(path);
    if (!storage.isValid() || !storage.isReady())
        return -1;
    return static_cast<double>(storage.bytesAvailable()) / 1024.0;
}

FreeSpace checkFreeSpace(const QString& target, const QString& databasePath)
{
    // A folder that does not exist yet is measured on the nearest one that does.
    QString folder = QFileInfo(target).absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            break;
        folder = parent;
    }
    FreeSpace space;
    const QStorageInfo storage(folder);
    space.drive = storage.isValid() ? storage.rootPath() : folder;
    const double free = diskFreeKB(folder);
    space.freeKB = free < 0 ? -1 : roundHalfEven(free);
    // The copy holds what the log has not yet written back into the file, so both count.
    const qint64 bytes = sizeOf(databasePath) + sizeOf(databasePath + QLatin1String("-wal"));
    space.neededKB = roundHalfEven(static_cast<double>(bytes) / 1024.0);
    return space;
}

QString shortfallText(const FreeSpace& space, ShortfallEnding ending)
{
    const QLocale locale;
    const QString closing = ending == ShortfallEnding::OfferAnotherDisk
        ? tr(" KB of disk space to backup your data. Would you like to try a different disk?")
        : tr(" KB of disk space to backup your data. ");
    return tr("There is not enough disk space available to backup your database on drive %1 (%2 KB free).You need %3")
               .arg(space.drive, locale.toString(space.freeKB), locale.toString(space.neededKB))
        + closing;
}

QString protectedPathText(const QString& path, const QString& databasePath)
{
    const QString candidate = canonicalOf(path);
    const QString database = canonicalOf(databasePath);
    const QStringList guarded = {database, database + QLatin1String("-wal"), database + QLatin1String("-shm"),
                                 database + QLatin1String("-journal"), canonicalOf(safetyCopyPath(databasePath))};
    if (!guarded.contains(candidate))
        return {};
    return tr("The file %1 is the %2 database itself or one of its working files.  Please choose another file.")
        .arg(native(path), edition::productName());
}

DbResult writeBackup(const QString& target, const QString& databasePath)
{
    if (target.trimmed().isEmpty())
        return DbResult::failure(tr("Please choose the file to backup your data to."));
    const QString refusal = protectedPathText(target, databasePath);
    if (!refusal.isEmpty())
        return DbResult::failure(refusal);
    const QFileInfo targetInfo(target);
    if (targetInfo.isDir())
        return DbResult::failure(tr("%1 is a folder.  Please choose a file name.").arg(native(target)));
    if (!QFileInfo(databasePath).isFile())
        return DbResult::failure(tr("Could not find file '%1'.").arg(native(databasePath)));

    QString error;
    const auto copy = makeTemporaryFile(targetInfo.absolutePath(), targetInfo.fileName(), &error);
    if (!copy)
        return DbResult::failure(tr("The backup file %1 could not be written: %2").arg(native(target), error));

    DbResult result;
    {
        SqliteFile database(databasePath, SQLITE_OPEN_READWRITE);
        result = database.ok() ? compactInto(database, *copy) : DbResult::failure(database.error());
    }
    if (result && failsAt(FaultPoint::BackupCopyWritten))
        result = DbResult::failure(tr("The backup could not be completed."));
    if (result)
        result = moveIntoPlace(*copy, targetInfo.absoluteFilePath());
    if (!result)
        removeCopy(*copy);
    return result;
}

DbResult verifyBackup(const QString& source, const QString& databasePath)
{
    if (DbResult checked = checkSource(source, databasePath); !checked)
        return checked;
    BackupReader reader(source);
    if (!reader.file().ok())
        return DbResult::failure(reader.file().error());
    return verifyOpen(reader.file(), databasePath);
}

DbResult restoreBackup(const QString& source, const QString& databasePath)
{
    if (DbResult checked = checkSource(source, databasePath); !checked)
        return checked;
    const QFileInfo databaseInfo(databasePath);
    QString error;
    std::optional<QString> staged;
    DbResult result;
    {
        BackupReader reader(source);
        if (!reader.file().ok())
            return DbResult::failure(reader.file().error());
        result = verifyOpen(reader.file(), databasePath);
        if (!result)
            return result;
        staged = makeTemporaryFile(databaseInfo.absolutePath(), databaseInfo.fileName(), &error);
        if (!staged)
            return DbResult::failure(tr("The backup could not be copied beside the database: %1").arg(error));
        result = compactInto(reader.file(), *staged);
    }
    const QString notChanged = tr("The restore could not be completed.  Your data has not been changed.");
    if (result && failsAt(FaultPoint::RestoreCopyStaged))
        result = DbResult::failure(notChanged);
    if (result)
        result = takeOverDatabase(databasePath);
    if (result && failsAt(FaultPoint::RestoreBeforeSwap))
        result = DbResult::failure(notChanged);
    if (result)
        result = moveIntoPlace(*staged, databaseInfo.absoluteFilePath());
    if (!result)
        removeCopy(*staged);
    return result;
}

void setFaultHook(std::function<bool(FaultPoint)> hook) { faultHook() = std::move(hook); }

void setDiskFreeHook(std::function<double(const QString&)> hook) { diskFreeHook() = std::move(hook); }

} // namespace shell
