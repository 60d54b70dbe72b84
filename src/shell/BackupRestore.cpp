#include "shell/BackupRestore.h"

#include "platform/Edition.h"
#include "shell/DatabaseFile.h"
#include "shell/DatabaseLock.h"
#include "shell/DatabaseSteps.h"
#include "shell/DatabaseSwap.h"
#include "shell/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <unistd.h>

namespace shell {
namespace {

using steps::native;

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

QString backupText(const char* text) { return QCoreApplication::translate("shell::BackupRestore", text); }

qint64 roundHalfEven(double value) { return static_cast<qint64>(std::nearbyint(value)); }

QString canonicalOf(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : QDir(folder).filePath(info.fileName());
}

qint64 sizeOrZero(const QString& path)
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

QString finalPathOf(const QString& path)
{
    // Written through a symbolic link, a file goes beside the link's target and the link stays.
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

QRegularExpression partNamesOf(const QString& finalName)
{
    return QRegularExpression(QStringLiteral("^\\.%1\\.[A-Za-z0-9]{6}\\.part$").arg(QRegularExpression::escape(finalName)));
}

// The hidden partial file a copy is written into before it takes its final name. It is locked for
// as long as this object lives, so that a clean-up elsewhere knows it is being written.
class PartFile {
public:
    ~PartFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    const QString& path() const { return m_path; }

    static std::unique_ptr<PartFile> create(const QString& finalPath, QString* error)
    {
        const QFileInfo info(finalPath);
        static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            QString random;
            for (int i = 0; i < 6; ++i)
                random += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
            const QString path = info.absoluteDir().filePath(QStringLiteral(".%1.%2.part").arg(info.fileName(), random));
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno == EEXIST)
                continue;
            if (fd < 0) {
                *error = QString::fromLocal8Bit(std::strerror(errno));
                return nullptr;
            }
            // A clean-up that took the new file for a stale one has it locked, or has removed it:
            // that name is given up and another one taken.
            if (!tryLockOpenFile(fd, LockMode::Exclusive) || !isNamedFile(fd, path)) {
                ::close(fd);
                continue;
            }
            auto part = std::unique_ptr<PartFile>(new PartFile);
            part->m_fd = fd;
            part->m_path = path;
            return part;
        }
        *error = backupText("No free name for a partial file beside %1").arg(native(finalPath));
        return nullptr;
    }

private:
    PartFile() = default;
    int m_fd = -1;
    QString m_path;
};

// Puts the finished copy `from` in the place of `to` in one step.
DbResult moveIntoPlace(const QString& from, const QString& to)
{
    if (!syncFile(from))
        return DbResult::failure(backupText("The copy %1 could not be written to the disk.").arg(native(from)));
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return DbResult::failure(QString::fromLocal8Bit(std::strerror(errno)));
    syncFolder(QFileInfo(to).absolutePath());
    return {};
}

// Writes a compacted copy of the open database `source` into the empty file `destination`, and
// leaves it a single self-contained file that passes the quick check.
DbResult compactInto(const CDBConnection& source, const QString& destination)
{
    if (DbResult copied = source.exec(QStringLiteral("VACUUM INTO :destination"),
                                      {{QStringLiteral(":destination"), destination}});
        !copied)
        return copied;
    const OpenedFile copy = openDatabaseFile(destination, DbOpenMode::Exclusive);
    if (!copy.ok())
        return DbResult::failure(copy.error);
    if (DbResult single = copy.db->exec(QStringLiteral("PRAGMA journal_mode = DELETE")); !single)
        return single;
    const auto check = copy.db->readRow(QStringLiteral("PRAGMA quick_check"), {},
                                        [](const QSqlQuery& row) { return row.value(0).toString(); });
    if (!check.result)
        return check.result;
    if (check.row.value_or(QString()) != QLatin1String("ok"))
        return DbResult::failure(check.row.value_or(QString()));
    return {};
}

// The tables, views, indexes and triggers of a database as comparable rows. The report
// library's scratch tables come and go while it runs, so they are no part of the schema.
DbRows<QStringList> schemaOf(const CDBConnection& db)
{
    return db.readRows(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"
                                      " WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"
                                      " AND NOT (type = 'table' AND upper(name) IN ('BUDGET_REPORT', 'VENDOR_SUMMARY'))"
                                      " ORDER BY type, name"),
                       {}, [](const QSqlQuery& row) {
                           return QStringList{row.value(0).toString(), row.value(1).toString(),
                                              row.value(2).toString(), row.value(3).toString()};
                       });
}

// The checks of a backup already opened as `source`.
DbResult verifyOpen(const CDBConnection& source, const QString& databasePath)
{
    const auto identity = source.readRow(QStringLiteral("SELECT DatabaseName, DatabaseVersion FROM DBInfo"), {},
                                         [](const QSqlQuery& row) {
                                             return std::make_pair(row.value(0).toString(), row.value(1).toString());
                                         });
    // A file that is not a database at all is told in the program's words like any other.
    if (!identity.result || !identity.row || identity.row->first != QLatin1String("Orvelle 4")
        || identity.row->second != QLatin1String("4.0.0"))
        return DbResult::failure(notADatabaseText());

    const auto integrity = source.readRows(QStringLiteral("PRAGMA integrity_check"), {},
                                           [](const QSqlQuery& row) { return row.value(0).toString(); });
    if (!integrity.result || integrity.rows != std::vector<QString>{QStringLiteral("ok")})
        return DbResult::failure(notADatabaseText());

    if (!QFileInfo(databasePath).isFile())
        return DbResult::failure(backupText("Could not find file '%1'.").arg(native(databasePath)));
    const OpenedFile live = openDatabaseFile(databasePath, DbOpenMode::Shared);
    if (!live.ok())
        return DbResult::failure(live.error);
    const auto liveSchema = schemaOf(*live.db);
    if (!liveSchema.result)
        return liveSchema.result;
    const auto backupSchema = schemaOf(source);
    if (!backupSchema.result || backupSchema.rows != liveSchema.rows)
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
          m_file(openDatabaseFile(path, DbOpenMode::ReadOnly))
    {
    }
    ~BackupReader()
    {
        m_file.db.reset();
        if (!m_hadWal && sizeOrZero(m_path + QLatin1String("-wal")) == 0)
            QFile::remove(m_path + QLatin1String("-wal"));
        if (!m_hadShm && !QFileInfo::exists(m_path + QLatin1String("-wal")))
            QFile::remove(m_path + QLatin1String("-shm"));
    }
    bool ok() const { return m_file.ok(); }
    const CDBConnection& db() const { return *m_file.db; }
    // Why the file did not open; one that is no database at all is told in the program's words.
    DbResult failure() const
    {
        return DbResult::failure(m_file.code == SQLITE_NOTADB || m_file.code == SQLITE_CORRUPT ? notADatabaseText() : m_file.error);
    }

private:
    QString m_path;
    bool m_hadWal = false;
    bool m_hadShm = false;
    OpenedFile m_file;
};

DbResult checkSource(const QString& source, const QString& databasePath)
{
    if (source.trimmed().isEmpty() || !QFileInfo(source).isFile())
        return DbResult::failure(backupText("Could not find file '%1'.").arg(native(source)));
    const QString refusal = protectedPathText(source, databasePath);
    if (!refusal.isEmpty())
        return DbResult::failure(refusal);
    return {};
}

// Puts the staged copy in the place of the database, only once it is proven that no other program
// has the database open: SQLite's exclusive lock first, then the lease on the same open file, so
// that an idle program (holding no lock of SQLite's) counts as well, whatever the journal mode.
DbResult replaceDatabase(const QString& staged, const QString& databasePath, bool* stagedHoldsOldFile)
{
    const QString notChanged = backupText("The restore could not be completed.  Your data has not been changed.");
    if (!syncFile(staged))
        return DbResult::failure(backupText("The copy %1 could not be written to the disk.").arg(native(staged)));
    OpenedFile live = openDatabaseFile(databasePath, DbOpenMode::Exclusive);
    // A lock of another connection is told in the program's words already.
    if (!live.ok())
        return DbResult::failure(live.error);
    DatabaseSwap swap(databasePath, std::move(live.db));
    if (swap.proof() != DatabaseSwap::Outcome::Swapped)
        return DbResult::failure(databaseInUseText());
    if (!swap.foldLogIn())
        return DbResult::failure(notChanged);
    if (failsAt(FaultPoint::RestoreBeforeSwap))
        return DbResult::failure(notChanged);
    const DatabaseSwap::Outcome outcome = swap.swapWith(staged);
    *stagedHoldsOldFile = swap.replacementInPlace() && outcome != DatabaseSwap::Outcome::Swapped;
    switch (outcome) {
    case DatabaseSwap::Outcome::Swapped:
        syncFolder(QFileInfo(databasePath).absolutePath());
        return {};
    case DatabaseSwap::Outcome::OpenElsewhere:
    case DatabaseSwap::Outcome::CannotTell:
        return DbResult::failure(databaseInUseText());
    case DatabaseSwap::Outcome::CannotExchange:
        return DbResult::failure(notChanged);
    case DatabaseSwap::Outcome::Failed:
        break;
    }
    return DbResult::failure(swap.description());
}

} // namespace

QString notADatabaseText()
{
    return backupText("The file is not a %1 4 database.  Unable to restore this file.").arg(edition::productName());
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
    const qint64 bytes = sizeOrZero(databasePath) + sizeOrZero(databasePath + QLatin1String("-wal"));
    space.neededKB = roundHalfEven(static_cast<double>(bytes) / 1024.0);
    return space;
}

QString shortfallText(const FreeSpace& space, ShortfallEnding ending)
{
    const QLocale locale;
    const QString closing = ending == ShortfallEnding::OfferAnotherDisk
        ? backupText(" KB of disk space to backup your data. Would you like to try a different disk?")
        : backupText(" KB of disk space to backup your data. ");
    return backupText(
               "There is not enough disk space available to backup your database on drive %1 (%2 KB free).You need %3")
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
    return backupText("The file %1 is the %2 database itself or one of its working files.  Please choose another file.")
        .arg(native(path), edition::productName());
}

DbResult writeBackup(const QString& target, const QString& databasePath)
{
    if (target.trimmed().isEmpty())
        return DbResult::failure(backupText("Please choose the file to backup your data to."));
    const QString refusal = protectedPathText(target, databasePath);
    if (!refusal.isEmpty())
        return DbResult::failure(refusal);
    const QFileInfo targetInfo(target);
    if (targetInfo.isDir())
        return DbResult::failure(backupText("%1 is a folder.  Please choose a file name.").arg(native(target)));
    if (!QFileInfo(databasePath).isFile())
        return DbResult::failure(backupText("Could not find file '%1'.").arg(native(databasePath)));

    const QString finalPath = finalPathOf(target);
    removeStalePartFiles(finalPath);
    QString error;
    const auto part = PartFile::create(finalPath, &error);
    if (!part)
        return DbResult::failure(backupText("The backup file %1 could not be written: %2").arg(native(target), error));
    const QString copy = part->path();

    DbResult result;
    {
        const OpenedFile database = openDatabaseFile(databasePath, DbOpenMode::Shared);
        result = database.ok() ? compactInto(*database.db, copy) : DbResult::failure(database.error);
    }
    if (result && failsAt(FaultPoint::BackupCopyWritten))
        result = DbResult::failure(backupText("The backup could not be completed."));
    if (result)
        result = moveIntoPlace(copy, finalPath);
    if (!result)
        removeCopy(copy);
    return result;
}

DbResult verifyBackup(const QString& source, const QString& databasePath)
{
    if (DbResult checked = checkSource(source, databasePath); !checked)
        return checked;
    BackupReader reader(source);
    if (!reader.ok())
        return reader.failure();
    return verifyOpen(reader.db(), databasePath);
}

DbResult restoreBackup(const QString& source, const QString& databasePath)
{
    if (DbResult checked = checkSource(source, databasePath); !checked)
        return checked;
    const QString finalPath = finalPathOf(databasePath);
    removeStalePartFiles(finalPath);
    QString error;
    std::unique_ptr<PartFile> part;
    DbResult result;
    {
        BackupReader reader(source);
        if (!reader.ok())
            return reader.failure();
        result = verifyOpen(reader.db(), databasePath);
        if (!result)
            return result;
        part = PartFile::create(finalPath, &error);
        if (!part)
            return DbResult::failure(backupText("The backup could not be copied beside the database: %1").arg(error));
        result = compactInto(reader.db(), part->path());
    }
    if (result && failsAt(FaultPoint::RestoreCopyStaged))
        result = DbResult::failure(backupText("The restore could not be completed.  Your data has not been changed."));
    // Where a program that began to open the database meanwhile kept the old file, it stays.
    bool stagedHoldsOldFile = false;
    if (result)
        result = replaceDatabase(part->path(), finalPath, &stagedHoldsOldFile);
    if (!result && !stagedHoldsOldFile)
        removeCopy(part->path());
    return result;
}

int removeStalePartFiles(const QString& finalPath)
{
    if (finalPath.trimmed().isEmpty())
        return 0;
    const QFileInfo info(finalPathOf(finalPath));
    const QRegularExpression names = partNamesOf(info.fileName());
    const QDir folder = info.absoluteDir();
    int removed = 0;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!names.match(name).hasMatch())
            continue;
        const QString path = folder.filePath(name);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Its writer holds the lock while it lives; a lock to be had means the writer is gone.
        if (tryLockOpenFile(fd, LockMode::Exclusive) && isNamedFile(fd, path)) {
            removeCopy(path);
            ++removed;
        }
        ::close(fd);
    }
    return removed;
}

void setFaultHook(std::function<bool(FaultPoint)> hook) { faultHook() = std::move(hook); }

void setDiskFreeHook(std::function<double(const QString&)> hook) { diskFreeHook() = std::move(hook); }

} // namespace shell
