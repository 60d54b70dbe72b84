#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <functional>

// Backing the database up to a file of the user's choice and restoring it from one. Every step
// keeps a complete database in place: a backup is written under a temporary name and takes the
// target's name only once it is whole; a restore is checked, copied in beside the database and
// exchanged with it in one step, only while no other program has the database open.
namespace shell {

// "The file is not a <product> 4 database.  Unable to restore this file."
QString notADatabaseText();

// The safety copy name kept free beside the database ("Orvelle4bak.tmp" in the program folder).
QString safetyCopyPath(const QString& databasePath);
// The backup file offered when none was written yet: "<program folder>/Orvelle4DB.bak".
QString defaultBackupPath(const QString& databasePath);
// The "Last Backup" setting, or `fallback` when it is absent.
QString lastBackup(const QString& fallback);
void setLastBackup(const QString& path);

// The free space on the target's drive against the size of the database.
struct FreeSpace {
    QString drive;       // the root of the volume holding the target
    qint64 freeKB = -1;  // -1: could not be determined, the check then passes
    qint64 neededKB = 0;
    bool enough() const { return freeKB < 0 || neededKB <= freeKB; }
};
enum class ShortfallEnding { OfferAnotherDisk, Notice };

// Free space of the volume holding `path` in kilobytes, or -1 when it cannot be determined.
double diskFreeKB(const QString& path);
FreeSpace checkFreeSpace(const QString& target, const QString& databasePath);
QString shortfallText(const FreeSpace& space, ShortfallEnding ending);

// A refusal text when `path` names the database itself, its journal files or its safety copy;
// empty when the path may be used.
QString protectedPathText(const QString& path, const QString& databasePath);

// Writes a compacted, consistent copy of the database to `target`, replacing an existing file
// only when the new copy is complete. Fails with words the caller shows as they are.
DbResult writeBackup(const QString& target, const QString& databasePath);

// Checks that `source` is a backup of this database: it opens as a database, its DBInfo row is
// "Orvelle 4" / "4.0.0", it passes the integrity check, and it has exactly the live database's
// tables, views, indexes and triggers. The file is only read.
DbResult verifyBackup(const QString& source, const QString& databasePath);

// Replaces the database with a compacted copy of the verified backup `source`. Refuses, in the
// program's words, while another connection or program has the database open, in a transaction
// or idle. On any failure the database stays as it was.
DbResult restoreBackup(const QString& source, const QString& databasePath);

// Removes the hidden partial files ".<name>.XXXXXX.part" that killed backups or restores to
// `finalPath` left in its folder; a partial file that a running backup or restore still writes
// is locked by it and stays. Gives back how many were removed.
int removeStalePartFiles(const QString& finalPath);

// Points at which tests make a backup or restore fail part-way.
enum class FaultPoint { BackupCopyWritten, RestoreCopyStaged, RestoreBeforeSwap };
// Installs a test hook: return true to fail at that point. An empty function removes it.
void setFaultHook(std::function<bool(FaultPoint)> hook);
// Replaces the disk-space query (tests); an empty function puts the real one back.
void setDiskFreeHook(std::function<double(const QString& path)> hook);

} // namespace shell
