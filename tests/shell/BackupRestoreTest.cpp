/*
 * Tests of shell::writeBackup, restoreBackup, checkFreeSpace and shortfallText, each run on a
 * fresh BackupFolder. The marker row and dumpDatabase show whose data a database holds, and
 * filesIn checks that no safety, staged or partial copies remain. setFaultHook injects failures at
 * named FaultPoints, setRenameCalls replaces the rename calls and setDiskFreeHook replaces the
 * measured free space. Each injected hook is cleared before the follow-up call that must succeed.
 */
#include "shell/BackupFixtures.h"
#include "shell/BackupRestore.h"

#include "platform/Edition.h"
#include "shell/DatabaseLock.h"
#include "shell/DatabaseSwap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using shell::FaultPoint;

TEST(Backup, BackupThenRestoreGivesTheBackedUpDataBack)
{
    BackupFolder folder;
    folder.setMarker(QStringLiteral("at backup"));
    // The dump is taken before the backup, so the same list checks both the backup file and the
    // restored database.
    const QStringList backedUp = dumpDatabase(folder.databasePath());
    const QString target = folder.filePath(QStringLiteral("copy.bak"));
    ASSERT_TRUE(shell::writeBackup(target, folder.databasePath()));
    // A backup is one self-contained file, not in the write-ahead-log mode of the live database.
    EXPECT_EQ(fileBytes(target).mid(18, 2), QByteArray("\x01\x01", 2));
    EXPECT_EQ(dumpDatabase(target), backedUp);

    folder.setMarker(QStringLiteral("changed later"));
    // Without this change, equal dumps after the restore would pass even if the restore did
    // nothing.
    ASSERT_NE(dumpDatabase(folder.databasePath()), backedUp);
    const DbResult restored = shell::restoreBackup(target, folder.databasePath());
    ASSERT_TRUE(restored) << qPrintable(restored.message());
    EXPECT_EQ(dumpDatabase(folder.databasePath()), backedUp);
    EXPECT_EQ(folder.marker(), QStringLiteral("at backup"));
    // Nothing is left behind: no safety copy, no temporary copies.
    EXPECT_EQ(filesIn(folder.path()), QStringList({QStringLiteral("Orvelle4DB.mdb"), QStringLiteral("copy.bak")}));
}

TEST(Backup, ReplacingAnOldBackupKeepsItUntilTheNewOneIsComplete)
{
    BackupFolder folder;
    const QString target = folder.filePath(QStringLiteral("old.bak"));
    folder.setMarker(QStringLiteral("old"));
    ASSERT_TRUE(shell::writeBackup(target, folder.databasePath()));
    const QByteArray oldBackup = fileBytes(target);

    folder.setMarker(QStringLiteral("new"));
    // The hook answers true only at BackupCopyWritten. The test expects this to make writeBackup
    // fail after the new copy exists but before it takes the old file's place.
    shell::setFaultHook([](FaultPoint point) { return point == FaultPoint::BackupCopyWritten; });
    const DbResult failed = shell::writeBackup(target, folder.databasePath());
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.message(), QStringLiteral("The backup could not be completed."));
    EXPECT_EQ(fileBytes(target), oldBackup);
    // The abandoned new copy has been removed as well.
    EXPECT_EQ(filesIn(folder.path()), QStringList({QStringLiteral("Orvelle4DB.mdb"), QStringLiteral("old.bak")}));

    shell::setFaultHook({});
    // With the hook cleared, the same target is replaced with the current data.
    ASSERT_TRUE(shell::writeBackup(target, folder.databasePath()));
    EXPECT_EQ(dumpDatabase(target), dumpDatabase(folder.databasePath()));
}

TEST(Backup, AFolderThatCannotBeWrittenLeavesNothingBehind)
{
    BackupFolder folder;
    // Two folder levels under the target are missing, so the file cannot be created.
    const QString target = folder.filePath(QStringLiteral("missing/folder/copy.bak"));
    const DbResult result = shell::writeBackup(target, folder.databasePath());
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.message().startsWith(QStringLiteral("The backup file ")));
    // filesIn counts files only, so this checks that no file was left in the program folder.
    EXPECT_EQ(filesIn(folder.path()), QStringList({QStringLiteral("Orvelle4DB.mdb")}));
}

TEST(Backup, TheDatabaseAndItsWorkingFilesAreNeverATarget)
{
    BackupFolder folder;
    const QString database = folder.databasePath();
    // link.bak is a symbolic link whose target is the database itself.
    QFile::link(database, folder.filePath(QStringLiteral("link.bak")));
    // Each entry reaches the database or its working files a different way: the plain path, the
    // WAL and shared-memory files, the backup temporary name, a path through "./" and the symbolic
    // link.
    const QStringList targets = {database, database + QStringLiteral("-wal"), database + QStringLiteral("-shm"),
                                 folder.filePath(QStringLiteral("Orvelle4bak.tmp")),
                                 folder.filePath(QStringLiteral("./Orvelle4DB.mdb")),
                                 folder.filePath(QStringLiteral("link.bak"))};
    const QByteArray before = fileBytes(database);
    for (const QString& target : targets) {
        SCOPED_TRACE(qPrintable(target));
        const DbResult result = shell::writeBackup(target, database);
        EXPECT_FALSE(result);
        // The message quotes the target as given, not its resolved path.
        EXPECT_EQ(result.message(), QStringLiteral("The file %1 is the Orvelle database itself or one of its working "
                                                   "files.  Please choose another file.").arg(target));
        // Restoring from any of these names is refused too.
        EXPECT_FALSE(shell::restoreBackup(target, database));
    }
    EXPECT_EQ(fileBytes(database), before);
    // The attempts must not create the backup temporary file either.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("Orvelle4bak.tmp"))));
}

TEST(Restore, AFailurePartWayLeavesTheDatabaseAsItWas)
{
    // One failure comes after the copy is staged, the other just before the swap. Both must leave
    // the live data untouched.
    for (const FaultPoint point : {FaultPoint::RestoreCopyStaged, FaultPoint::RestoreBeforeSwap}) {
        SCOPED_TRACE(static_cast<int>(point));
        // A fresh folder per point keeps the first round's restore from affecting the second.
        BackupFolder folder;
        const QString backup = folder.filePath(QStringLiteral("copy.bak"));
        folder.setMarker(QStringLiteral("in the backup"));
        ASSERT_TRUE(shell::writeBackup(backup, folder.databasePath()));
        folder.setMarker(QStringLiteral("live"));
        const QStringList live = dumpDatabase(folder.databasePath());

        shell::setFaultHook([point](FaultPoint at) { return at == point; });
        const DbResult result = shell::restoreBackup(backup, folder.databasePath());
        EXPECT_FALSE(result);
        EXPECT_EQ(result.message(), QStringLiteral("The restore could not be completed.  Your data has not been changed."));
        EXPECT_EQ(dumpDatabase(folder.databasePath()), live);
        // The staged copy is removed after the failure.
        EXPECT_EQ(filesIn(folder.path()), QStringList({QStringLiteral("Orvelle4DB.mdb"), QStringLiteral("copy.bak")}));

        // The same restore goes through once nothing fails.
        shell::setFaultHook({});
        ASSERT_TRUE(shell::restoreBackup(backup, folder.databasePath()));
        EXPECT_EQ(folder.marker(), QStringLiteral("in the backup"));
    }
}

TEST(Restore, IsRefusedWhileAnotherConnectionHoldsTheDatabase)
{
    BackupFolder folder;
    const QString backup = folder.filePath(QStringLiteral("copy.bak"));
    ASSERT_TRUE(shell::writeBackup(backup, folder.databasePath()));
    folder.setMarker(QStringLiteral("live"));
    {
        CDBConnection open(folder.databasePath());
        // The query makes sure the connection has really opened the file before the restore is
        // tried.
        ASSERT_TRUE(open.value(QStringLiteral("SELECT count(*) FROM DBInfo")).isValid());
        const DbResult result = shell::restoreBackup(backup, folder.databasePath());
        EXPECT_FALSE(result);
        EXPECT_EQ(result.message(), QStringLiteral("The Orvelle database is in use.  Please close every other window "
                                                   "or program that uses it, then try again."));
        // The open connection still reads the live data after the refusal.
        EXPECT_EQ(open.value(QStringLiteral("SELECT DatabaseVersion FROM DBInfo WHERE DatabaseName = 'marker'")).toString(),
                  QStringLiteral("live"));
    }
    // Once the connection is closed, the data is unchanged and the same restore goes through.
    EXPECT_EQ(folder.marker(), QStringLiteral("live"));
    ASSERT_TRUE(shell::restoreBackup(backup, folder.databasePath()));
    // The backup was taken before setMarker("live"), so it holds the constructor's value.
    EXPECT_EQ(folder.marker(), QStringLiteral("first"));
}

// A file system that cannot exchange the two names in one step gets no plain rename in its place:
// a program that began to open the database meanwhile could not be given its file back.
TEST(Restore, WithoutAnExchangeInOneStepTheDatabaseStays)
{
    BackupFolder folder;
    const QString backup = folder.filePath(QStringLiteral("copy.bak"));
    ASSERT_TRUE(shell::writeBackup(backup, folder.databasePath()));
    folder.setMarker(QStringLiteral("live"));
    const QStringList live = dumpDatabase(folder.databasePath());
    // A static counter lets the capture-less lambda count calls.
    static int renames = 0;
    // The first call fails with EINVAL, as an exchange does on a file system without it. The
    // second call counts any plain rename.
    shell::setRenameCalls({[](const char*, const char*) {
                               errno = EINVAL;
                               return -1;
                           },
                           [](const char*, const char*) {
                               ++renames;
                               return -1;
                           }});
    const DbResult result = shell::restoreBackup(backup, folder.databasePath());
    // The real calls are put back before any assertion, so the follow-up restore uses them.
    shell::setRenameCalls({});

    EXPECT_FALSE(result);
    EXPECT_EQ(result.message(), QStringLiteral("The restore could not be completed.  Your data has not been changed."));
    // No plain rename was tried in place of the exchange.
    EXPECT_EQ(renames, 0);
    EXPECT_EQ(dumpDatabase(folder.databasePath()), live);
    EXPECT_EQ(filesIn(folder.path()), QStringList({QStringLiteral("Orvelle4DB.mdb"), QStringLiteral("copy.bak")}));
    ASSERT_TRUE(shell::restoreBackup(backup, folder.databasePath()));
    EXPECT_EQ(folder.marker(), QStringLiteral("first"));
}

TEST(Restore, AReadOnlyBackupIsRestoredAndLeftAsItWas)
{
    BackupFolder folder;
    const QString backup = folder.filePath(QStringLiteral("copy.bak"));
    ASSERT_TRUE(shell::writeBackup(backup, folder.databasePath()));
    // The backup is made read-only for owner, group and others.
    QFile::setPermissions(backup, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray bytes = fileBytes(backup);
    folder.setMarker(QStringLiteral("live"));
    ASSERT_TRUE(shell::restoreBackup(backup, folder.databasePath()));
    EXPECT_EQ(folder.marker(), QStringLiteral("first"));
    // Restoring neither writes to the backup nor changes its bytes.
    EXPECT_EQ(fileBytes(backup), bytes);
}

TEST(FreeSpace, TheCheckPassesUpToTheNeededSpaceAndWhenItIsUnknown)
{
    BackupFolder folder;
    const QString target = folder.filePath(QStringLiteral("copy.bak"));
    // QFileInfo::size gives 0 for a missing file, so a database without a WAL file counts only its
    // own size.
    const qint64 bytes = QFileInfo(folder.databasePath()).size() + QFileInfo(folder.databasePath() + QStringLiteral("-wal")).size();
    // For example, 49152 bytes gives needed = 48 KB.
    const qint64 needed = qRound64(static_cast<double>(bytes) / 1024.0);
    // free is what the hook reports. freeKB and enough are what checkFreeSpace is expected to make
    // of it.
    struct Case { double free; qint64 freeKB; bool enough; };
    const Case cases[] = {
        {static_cast<double>(needed), needed, true},
        {static_cast<double>(needed) - 0.4, needed, true},   // rounded before comparing
        {static_cast<double>(needed) - 1, needed - 1, false},
        {-1, -1, true},                                      // unknown: the check passes
        {5.0e9, 5000000000LL, true},                         // past 32 bits: a 5 TB volume
        {0.5, 0, false},                                     // halves to the even number
        {1.5, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.free);
        // Each case's value is captured by value, so the hook stays valid for the check.
        shell::setDiskFreeHook([free = c.free](const QString&) { return free; });
        const shell::FreeSpace space = shell::checkFreeSpace(target, folder.databasePath());
        EXPECT_EQ(space.freeKB, c.freeKB);
        // The needed size comes from the database files alone, whatever the hook reports.
        EXPECT_EQ(space.neededKB, needed);
        EXPECT_EQ(space.enough(), c.enough);
    }
}

TEST(FreeSpace, TheShortfallTextGroupsDigitsAndEndsByCaller)
{
    // The fields are set directly, so no file or hook is involved.
    shell::FreeSpace space;
    space.drive = QStringLiteral("/media/stick");
    space.freeKB = 1234567;
    space.neededKB = 2345678;
    // Digits are grouped by threes with commas. The two endings share all text up to the space
    // after "data.", and Notice ends there.
    EXPECT_EQ(shell::shortfallText(space, shell::ShortfallEnding::Notice),
              QStringLiteral("There is not enough disk space available to backup your database on drive /media/stick "
                             "(1,234,567 KB free).You need 2,345,678 KB of disk space to backup your data. "));
    EXPECT_EQ(shell::shortfallText(space, shell::ShortfallEnding::OfferAnotherDisk),
              QStringLiteral("There is not enough disk space available to backup your database on drive /media/stick "
                             "(1,234,567 KB free).You need 2,345,678 KB of disk space to backup your data. Would you "
                             "like to try a different disk?"));
}

TEST(FreeSpace, TheRealVolumeIsMeasured)
{
    BackupFolder folder;
    const shell::FreeSpace space = shell::checkFreeSpace(folder.filePath(QStringLiteral("copy.bak")), folder.databasePath());
    // The drive is the root path of the volume holding the program folder.
    EXPECT_EQ(space.drive, QStorageInfo(folder.path()).rootPath());
    EXPECT_GT(space.freeKB, 0);
    // A folder that does not exist yet is measured on the nearest one that does.
    const shell::FreeSpace deeper =
        shell::checkFreeSpace(folder.filePath(QStringLiteral("not/yet/there/copy.bak")), folder.databasePath());
    // Three missing folder levels are measured on the program folder's volume.
    EXPECT_EQ(deeper.drive, space.drive);
}

TEST(Restore, APlainCopyOfADatabaseInLogModeIsRestoredWithoutLeavingWorkingFiles)
{
    BackupFolder folder;
    const QString copy = folder.filePath(QStringLiteral("plain.bak"));
    // Opened through a connection, the copy takes the write-ahead-log mode the program uses.
    folder.makeVariant(copy, {QStringLiteral("UPDATE DBInfo SET DatabaseVersion = 'plain' WHERE DatabaseName = 'marker'")});
    // Bytes 2 and 2 at these offsets mark the copy as being in write-ahead-log mode.
    ASSERT_EQ(fileBytes(copy).mid(18, 2), QByteArray("\x02\x02", 2));
    const QByteArray bytes = fileBytes(copy);

    const DbResult result = shell::restoreBackup(copy, folder.databasePath());
    ASSERT_TRUE(result) << qPrintable(result.message());
    EXPECT_EQ(folder.marker(), QStringLiteral("plain"));
    // The copy's bytes are unchanged although it is in log mode.
    EXPECT_EQ(fileBytes(copy), bytes);
    // No -wal or -shm file of either the copy or the database is left.
    EXPECT_EQ(filesIn(folder.path()), QStringList({QStringLiteral("Orvelle4DB.mdb"), QStringLiteral("plain.bak")}));
}

namespace {
// A failed open returns from this helper only, leaving the file missing.
void writePartial(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("partial copy");
}
} // namespace

// Killed backups leave hidden partial files; the next backup to the same name clears them: only
// names a backup makes, and never one that a running backup (its lock held) still writes.
TEST(Backup, TheNextBackupClearsOnlyItsOwnStalePartialFiles)
{
    BackupFolder folder;
    const QString target = folder.filePath(QStringLiteral("copy.bak"));
    // Stale names are a dot, the target name, a six-character alphanumeric tag and ".part".
    const QStringList stale = {QStringLiteral(".copy.bak.Ab3dE9.part"), QStringLiteral(".copy.bak.000000.part")};
    // Each name here differs from that pattern in one way: a five-character tag, another target,
    // no leading dot, a trailing suffix, a hyphen in the tag, or X in place of the dot.
    const QStringList others = {QStringLiteral(".copy.bak.Ab3dE.part"), QStringLiteral(".other.bak.Ab3dE9.part"),
                                QStringLiteral("copy.bak.Ab3dE9.part"), QStringLiteral(".copy.bak.Ab3dE9.part.old"),
                                QStringLiteral(".copy.bak.Ab-dE9.part"), QStringLiteral(".copyXbak.Ab3dE9.part")};
    const QString running = QStringLiteral(".copy.bak.Run123.part");
    for (const QString& name : stale + others + QStringList{running})
        writePartial(folder.filePath(name));
    // Another backup is writing this one: it holds the file's lock.
    const int fd = ::open(QFile::encodeName(folder.filePath(running)).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(shell::tryLockOpenFile(fd, shell::LockMode::Exclusive));

    ASSERT_TRUE(shell::writeBackup(target, folder.databasePath()));

    for (const QString& name : stale)
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(name))) << qPrintable(name);
    for (const QString& name : others)
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(name))) << qPrintable(name);
    // The locked partial file survives the backup.
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(running)));

    // Once its writer is gone, the next backup clears it as well.
    ::close(fd);
    ASSERT_TRUE(shell::writeBackup(target, folder.databasePath()));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(running)));
    // The new backup is complete although the partial files were cleared during the same call.
    EXPECT_EQ(dumpDatabase(target), dumpDatabase(folder.databasePath()));
}

// A database reached through a symbolic link is restored into the link's target; the link stays.
TEST(Restore, ALinkedDatabaseIsRestoredThroughTheLink)
{
    BackupFolder folder;
    const QString backup = folder.filePath(QStringLiteral("copy.bak"));
    folder.setMarker(QStringLiteral("in the backup"));
    ASSERT_TRUE(shell::writeBackup(backup, folder.databasePath()));
    folder.setMarker(QStringLiteral("live"));
    QTemporaryDir elsewhere;
    // The link lives in another temporary folder and carries the database's file name.
    const QString link = QDir(elsewhere.path()).filePath(QStringLiteral("Orvelle4DB.mdb"));
    ASSERT_TRUE(QFile::link(folder.databasePath(), link));

    const DbResult restored = shell::restoreBackup(backup, link);

    ASSERT_TRUE(restored) << qPrintable(restored.message());
    // The link stays a symbolic link and is not replaced by a regular file.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(folder.marker(), QStringLiteral("in the backup"));
    // The link's folder holds only the link: no staged or working files were made beside it.
    EXPECT_EQ(filesIn(elsewhere.path()), QStringList({QStringLiteral("Orvelle4DB.mdb")}));
}
