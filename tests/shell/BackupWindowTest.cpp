/*
 * Tests the backup-and-restore window and the backup offered on exit. They click the window's
 * controls against a scripted dialog seam that records every message box and file request and
 * hands back queued answers and chosen files. The fixture members are built in declaration order:
 * the folder with its database and settings, then the scripted dialogs, then the window, so the
 * window opens on a prepared folder with the seam in place. Results are checked by database dumps,
 * raw file bytes, stored settings and inode numbers. A disk-free hook fakes shortfalls, so the
 * checks never depend on real free space.
 */
#include "shell/BackupFixtures.h"
#include "shell/BackupRestore.h"
#include "support/SqliteShell.h"
#include "shell/frmBackupAndRestore.h"

#include "platform/DialogSeam.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <gtest/gtest.h>

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// The settings section and key that hold the last backup path, and message texts compared
// character for character with what the window shows.
const QString BackupSection = QStringLiteral("Backup and Restore");
const QString LastBackup = QStringLiteral("Last Backup");
const QString Backed = QStringLiteral("Your data has been succesfully backed up!");
const QString Restored = QStringLiteral("Your data has been succesfully restored!");
const QString NotOurs = QStringLiteral("The file is not a Orvelle 4 database.  Unable to restore this file.");

// The window over a prepared folder, driven through its controls.
class BackupWindow : public ::testing::Test {
protected:
    // Each helper looks its control up by object name on every call; findChild returns null when
    // no child has that name, so these helpers depend on the window's object names staying as
    // written.
    QLineEdit* txtFile() { return window.findChild<QLineEdit*>(QStringLiteral("txtFile")); }
    QString lblFile() { return window.findChild<QLabel*>(QStringLiteral("lblFile"))->text(); }
    QPushButton* cmdOK() { return window.findChild<QPushButton*>(QStringLiteral("cmdOK")); }
    QPushButton* cmdBrowse() { return window.findChild<QPushButton*>(QStringLiteral("cmdBrowse")); }
    void chooseMode(int index)
    {
        // Index 0 is backup mode and 1 is restore mode, as the first test shows; click() toggles
        // the button and emits its signals as a user's click would.
        window.findChild<QRadioButton*>(QStringLiteral("optBackupAndRestore(%1)").arg(index))->click();
    }
    void backupTo(const QString& path)
    {
        // This assumes backup mode, which is the mode the window opens in.
        txtFile()->setText(path);
        cmdOK()->click();
    }
    void restoreFrom(const QString& path)
    {
        // The mode is switched first because switching reloads the file field, as the first test
        // shows; a path set before the switch would be replaced.
        chooseMode(1);
        txtFile()->setText(path);
        cmdOK()->click();
    }
    // This is the path the file field shows on opening when no last backup is stored.
    QString defaultBackup() const { return folder.filePath(QStringLiteral("Orvelle4DB.bak")); }
    // The free space the window sees, in kilobytes.
    void setFreeKB(double kb) { shell::setDiskFreeHook([kb](const QString&) { return kb; }); }

    // Members are destroyed in reverse order, so the window goes before the dialogs and the folder
    // it uses.
    BackupFolder folder;
    platform::ScriptedDialogs script;
    frmBackupAndRestore window;
};

} // namespace

TEST_F(BackupWindow, OpensInBackupModeOnTheLastBackupAndSwitchesModes)
{
    // The main window hands every page-bar window its event by property name.
    ASSERT_TRUE(window.setProperty("EventID", 7));
    // setProperty returns true only for a property the class declares, not for a dynamic one, so
    // the assertion above and this getter together show that EventID is declared and readable.
    EXPECT_EQ(window.EventID(), 7);
    EXPECT_EQ(txtFile()->text(), defaultBackup());
    EXPECT_EQ(lblFile(), QStringLiteral("Backup data to file:"));
    EXPECT_EQ(cmdOK()->text(), QStringLiteral("Backup &Data"));

    // This value is stored after the window opened, yet restore mode shows it, so the field is
    // refilled from settings when the mode changes.
    folder.settings.store(BackupSection, LastBackup, QStringLiteral("/elsewhere/wedding.bak"));
    chooseMode(1);
    EXPECT_EQ(lblFile(), QStringLiteral("Restore data from file:"));
    EXPECT_EQ(cmdOK()->text(), QStringLiteral("Restore &Data"));
    EXPECT_EQ(txtFile()->text(), QStringLiteral("/elsewhere/wedding.bak"));
    // Going back to backup mode changes the button but keeps the path in the field.
    chooseMode(0);
    EXPECT_EQ(cmdOK()->text(), QStringLiteral("Backup &Data"));
    EXPECT_EQ(txtFile()->text(), QStringLiteral("/elsewhere/wedding.bak"));
}

TEST_F(BackupWindow, ABackupIsWrittenRememberedAndShownNextTime)
{
    const QString target = folder.filePath(QStringLiteral("wedding.bak"));
    backupTo(target);
    EXPECT_EQ(script.messageTexts(), QStringList({Backed}));
    EXPECT_EQ(script.messages.back().icon, MsgIcon::Information);
    EXPECT_EQ(script.messages.back().title, QStringLiteral("Orvelle"));
    // The dumps compare database contents rather than raw bytes.
    EXPECT_EQ(dumpDatabase(target), dumpDatabase(folder.databasePath()));
    EXPECT_EQ(folder.settings.stored(BackupSection, LastBackup), target);

    // A new window reads the stored last backup when it is constructed.
    frmBackupAndRestore reopened;
    EXPECT_EQ(reopened.findChild<QLineEdit*>(QStringLiteral("txtFile"))->text(), target);
}

TEST_F(BackupWindow, AnExistingTargetIsReplacedOnlyAfterYes)
{
    const QString target = folder.filePath(QStringLiteral("wedding.bak"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file");
    old.close();
    const QString question = QStringLiteral("The file %1 already exists.  Do you want to over write it?").arg(target);

    // The No answer must leave the old bytes in place and store nothing as the last backup.
    script.answers = {MsgAnswer::No};
    backupTo(target);
    EXPECT_EQ(script.messageTexts(), QStringList({question}));
    EXPECT_EQ(script.messages.back().buttons, MsgButtons::YesNo);
    EXPECT_EQ(script.messages.back().icon, MsgIcon::Question);
    EXPECT_EQ(fileBytes(target), QByteArray("an older file"));
    EXPECT_EQ(folder.settings.stored(BackupSection, LastBackup), QStringLiteral("<absent>"));

    // Recorded messages are cleared so that the next expectation sees only the second attempt's
    // question and its success message.
    script.messages.clear();
    script.answers = {MsgAnswer::Yes};
    backupTo(target);
    EXPECT_EQ(script.messageTexts(), QStringList({question, Backed}));
    EXPECT_EQ(dumpDatabase(target), dumpDatabase(folder.databasePath()));
    EXPECT_EQ(folder.settings.stored(BackupSection, LastBackup), target);
}

TEST_F(BackupWindow, AShortfallWritesNothingAndKeepsTheOldFile)
{
    const QString target = folder.filePath(QStringLiteral("wedding.bak"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file");
    old.close();
    // With 1 KB free the database cannot fit; the shortfall is reported only after the overwrite
    // question got Yes, and still nothing is written.
    setFreeKB(1);
    script.answers = {MsgAnswer::Yes};
    backupTo(target);
    ASSERT_EQ(script.messages.size(), 2u);
    const auto& shortfall = script.messages[1];
    // The drive named is the root path of the folder's storage, from QStorageInfo; the needed size
    // between the two checked pieces is not pinned down.
    EXPECT_TRUE(shortfall.text.startsWith(
        QStringLiteral("There is not enough disk space available to backup your database on drive %1 (1 KB free).You need ")
            .arg(QStorageInfo(folder.path()).rootPath())));
    EXPECT_TRUE(shortfall.text.endsWith(QStringLiteral(" KB of disk space to backup your data. ")));
    EXPECT_EQ(shortfall.buttons, MsgButtons::Ok);
    // The window's OK path offers no other disk: a single Ok button, unlike the browse path below.
    EXPECT_EQ(shortfall.icon, MsgIcon::Question);
    EXPECT_EQ(fileBytes(target), QByteArray("an older file"));
    EXPECT_EQ(folder.settings.stored(BackupSection, LastBackup), QStringLiteral("<absent>"));
}

TEST_F(BackupWindow, BrowseInBackupModeOffersAnotherDiskUntilTheUserStops)
{
    const QString first = folder.filePath(QStringLiteral("first.bak"));
    const QString second = folder.filePath(QStringLiteral("second.bak"));
    // With 0 KB free every chosen file falls short. The Yes answer reopens the save dialog, and
    // the No answer to the second shortfall stops the loop.
    setFreeKB(0);
    script.files = {first, second};
    script.answers = {MsgAnswer::Yes, MsgAnswer::No};
    cmdBrowse()->click();

    ASSERT_EQ(script.fileRequests.size(), 2u);
    const auto& request = script.fileRequests[0];
    EXPECT_EQ(request.kind, platform::FileRequest::Kind::Save);
    EXPECT_EQ(request.caption, QStringLiteral("Orvelle Backup"));
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("bak"));
    EXPECT_EQ(request.directory, defaultBackup());
    // The save dialog is told not to confirm overwriting; the overwrite question comes from the
    // window at OK, as the earlier test shows.
    EXPECT_FALSE(request.confirmOverwrite);
    // The second save dialog starts at the file chosen first.
    EXPECT_EQ(script.fileRequests[1].directory, first);
    ASSERT_EQ(script.messages.size(), 2u);
    EXPECT_TRUE(script.messages[0].text.endsWith(
        QStringLiteral(" KB of disk space to backup your data. Would you like to try a different disk?")));
    EXPECT_EQ(script.messages[0].buttons, MsgButtons::YesNo);
    // Browsing keeps the last chosen path even after a shortfall, yet writes no file, as the next
    // two checks show.
    EXPECT_EQ(txtFile()->text(), second);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(second));
}

TEST_F(BackupWindow, CancellingEitherDialogChangesNothing)
{
    // No files are queued, so both file dialogs end without a choice.
    const QString before = txtFile()->text();
    cmdBrowse()->click();
    chooseMode(1);
    cmdBrowse()->click();
    EXPECT_EQ(txtFile()->text(), before);
    EXPECT_TRUE(script.messages.empty());
    ASSERT_EQ(script.fileRequests.size(), 2u);
    EXPECT_EQ(script.fileRequests[1].kind, platform::FileRequest::Kind::Open);
    EXPECT_EQ(script.fileRequests[1].caption, QStringLiteral("Orvelle Restore"));
    // Unlike the save dialog, the restore dialog is given no starting directory.
    EXPECT_TRUE(script.fileRequests[1].directory.isEmpty());
}

TEST_F(BackupWindow, ARestoreBringsTheBackupBackAndTellsTheMainWindow)
{
    const QString backup = folder.filePath(QStringLiteral("wedding.bak"));
    // Markers tell the two database states apart: the backup holds "backed up", and the live
    // database is then changed.
    folder.setMarker(QStringLiteral("backed up"));
    backupTo(backup);
    folder.setMarker(QStringLiteral("changed since"));
    int restored = 0;
    // The window is the connection's context, so the counting lambda is disconnected when the
    // window is destroyed.
    QObject::connect(&window, &frmBackupAndRestore::databaseRestored, &window, [&restored] { ++restored; });

    script.files = {backup};
    chooseMode(1);
    cmdBrowse()->click();
    EXPECT_EQ(txtFile()->text(), backup);
    cmdOK()->click();
    EXPECT_EQ(script.lastText(), Restored);
    EXPECT_EQ(script.messages.back().icon, MsgIcon::Information);
    // The main window is told exactly once per restore.
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(folder.marker(), QStringLiteral("backed up"));
}

// Another program that has the database open and waits, SQLite's shell having read it, holds no
// lock of SQLite's in rollback-journal mode: the restore is refused all the same, in either mode,
// and that program goes on writing its own file. Once it has gone the same restore goes through.
TEST_F(BackupWindow, ARestoreIsRefusedWhileAnIdleProgramHasTheDatabaseOpen)
{
    // The other program is SQLite's own shell; without it the test cannot hold the database open
    // from outside.
    if (!SqliteShell::installed())
        GTEST_SKIP() << "needs the sqlite3 shell";
    const QString backup = folder.filePath(QStringLiteral("wedding.bak"));
    backupTo(backup);
    const QString database = folder.databasePath();
    const QString inUse = QStringLiteral("The Orvelle database is in use.  Please close every other window or program "
                                         "that uses it, then try again.");
    // Both rollback-journal and WAL modes are tried, since they keep different files and locks
    // while a program is connected.
    for (const char* journal : {"delete", "wal"}) {
        SCOPED_TRACE(journal);
        folder.setMarker(QStringLiteral("live"));
        // A restore that swapped in a new file would change the inode, so an equal inode shows the
        // live file was never replaced.
        const ino_t inode = inodeOf(database);
        {
            SqliteShell other(database);
            ASSERT_TRUE(other.run(QStringLiteral("PRAGMA journal_mode = %1;").arg(QLatin1String(journal))))
                << qPrintable(other.log());
            // The query makes the shell read the database and then sit idle, holding no
            // transaction.
            ASSERT_TRUE(other.run(QStringLiteral("SELECT count(*) FROM DBInfo;"))) << qPrintable(other.log());
            script.messages.clear();

            restoreFrom(backup);

            EXPECT_EQ(script.messageTexts(), QStringList({inUse}));
            EXPECT_EQ(script.messages.back().icon, MsgIcon::Exclamation);
            EXPECT_EQ(inodeOf(database), inode);
            // The other program can still write after the refusal, so its connection to the same
            // file was not broken.
            EXPECT_TRUE(other.run(QStringLiteral("INSERT INTO DBInfo (DatabaseName, DatabaseVersion) VALUES ('other', 'kept');")))
                << qPrintable(other.log());
        }
        // Checked after the shell has exited, so its closing did not replace the file either.
        EXPECT_EQ(inodeOf(database), inode);
        EXPECT_EQ(folder.marker(), QStringLiteral("live"));
        // Reading the other program's row through a fresh connection shows that its write went
        // into this very file.
        CDBConnection check(database);
        EXPECT_EQ(check.value(QStringLiteral("SELECT DatabaseVersion FROM DBInfo WHERE DatabaseName = 'other'")).toString(),
                  QStringLiteral("kept"));
    }
    script.messages.clear();
    restoreFrom(backup);
    EXPECT_EQ(script.messageTexts(), QStringList({Restored}));
    // The backup was taken before this test set any marker, so a restore brings back the folder's
    // starting marker.
    EXPECT_EQ(folder.marker(), QStringLiteral("first"));
    // After two refused attempts in each mode and one restore, no other file remains beside the
    // database and the backup.
    EXPECT_EQ(filesIn(folder.path()), QStringList({QStringLiteral("Orvelle4DB.mdb"), QStringLiteral("wedding.bak")}));
}

TEST_F(BackupWindow, ABackupThatIsNotOursIsRefusedAndTheDatabaseStaysByteForByte)
{
    // Every case builds its file at this one path; each must be refused with its exact message
    // while the live database keeps every byte.
    const QString dbInfoVariants = folder.filePath(QStringLiteral("variant.bak"));
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        QString message;
    };
    const auto variant = [this](QStringList statements) {
        // The maker applies the statements through the folder's makeVariant to produce a changed
        // copy at the given path.
        return [this, statements](const QString& path) { folder.makeVariant(path, statements); };
    };
    const Case cases[] = {
        {"another version", variant({QStringLiteral("UPDATE DBInfo SET DatabaseVersion = '4.0.1' WHERE DatabaseName = 'Orvelle 4'")}), NotOurs},
        {"the name in another case", variant({QStringLiteral("UPDATE DBInfo SET DatabaseName = 'orvelle 4' WHERE DatabaseName = 'Orvelle 4'")}), NotOurs},
        {"an empty DBInfo", variant({QStringLiteral("DELETE FROM DBInfo")}), NotOurs},
        {"no DBInfo", variant({QStringLiteral("DROP TABLE DBInfo")}), NotOurs},
        {"an extra trigger", variant({QStringLiteral("CREATE TRIGGER trgSneak AFTER INSERT ON DBInfo BEGIN DELETE FROM DBInfo; END")}), NotOurs},
        {"an extra view", variant({QStringLiteral("CREATE VIEW vwSneak AS SELECT * FROM DBInfo")}), NotOurs},
        {"a truncated file",
         [this](const QString& path) {
             // A full backup is written first, then reopened write-only, which truncates it, and
             // refilled with its first half.
             ASSERT_TRUE(shell::writeBackup(path, folder.databasePath()));
             const QByteArray whole = fileBytes(path);
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(whole.left(whole.size() / 2));
         },
         NotOurs},
        {"a text file",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // 300 repetitions of a short comma-separated text, a file with none of a database's
             // structure.
             file.write(QByteArray("GFName,GLName\nAnna,Berg\n").repeated(300));
         },
         NotOurs},
        {"a missing file", [](const QString& path) { QFile::remove(path); },
         QStringLiteral("Could not find file '%1'.").arg(dbInfoVariants)},
    };
    // Taken before any variant exists; variant.bak is the only name removed later, so any other
    // new file fails the comparison.
    const QStringList filesBefore = filesIn(folder.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no file at this path, and the missing-file case relies on that.
        QFile::remove(dbInfoVariants);
        c.make(dbInfoVariants);
        // Bytes are taken per case, so a change made by an earlier case cannot hide a later one.
        const QByteArray before = fileBytes(folder.databasePath());
        script.messages.clear();
        restoreFrom(dbInfoVariants);
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_EQ(script.messages[0].text, c.message);
        EXPECT_EQ(script.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(fileBytes(folder.databasePath()), before);
        QStringList files = filesIn(folder.path());
        files.removeAll(QStringLiteral("variant.bak"));
        EXPECT_EQ(files, filesBefore);
    }
}

TEST_F(BackupWindow, TheDatabaseItselfIsRefusedAsATarget)
{
    const QByteArray before = fileBytes(folder.databasePath());
    // Backing up onto the live database must be refused before anything is written to it.
    backupTo(folder.databasePath());
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].text,
              QStringLiteral("The file %1 is the Orvelle database itself or one of its working files.  Please choose "
                             "another file.").arg(folder.databasePath()));
    EXPECT_EQ(fileBytes(folder.databasePath()), before);
}

TEST(BackupOnExit, FollowsThePromptSetting)
{
    struct Case { const char* stored; bool asked; };
    // An absent setting and "1" lead to the question; "0" and "-1" skip it.
    const Case cases[] = {{nullptr, true}, {"1", true}, {"0", false}, {"-1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        // A fresh folder per case keeps one case's stored setting from reaching the next.
        BackupFolder folder;
        if (c.stored)
            folder.settings.store(QStringLiteral("Options"), QStringLiteral("Prompt for Backup"), QString::fromLatin1(c.stored));
        platform::ScriptedDialogs script;
        script.answers = {MsgAnswer::No};
        shell::offerBackupOnExit();
        if (c.asked) {
            ASSERT_EQ(script.messages.size(), 1u);
            EXPECT_EQ(script.messages[0].text, QStringLiteral("You should occasionally backup your information.  Would you "
                                                              "like to backup your data now?"));
            EXPECT_EQ(script.messages[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(script.messages[0].icon, MsgIcon::Question);
        } else {
            EXPECT_TRUE(script.messages.empty());
        }
        // No answers the question: no dialog follows.
        EXPECT_TRUE(script.fileRequests.empty());
    }
}

TEST(BackupOnExit, WritesTheChosenFileQuietlyAndLeavesLastBackupAlone)
{
    BackupFolder folder;
    const QString target = folder.filePath(QStringLiteral("exit.bak"));
    platform::ScriptedDialogs script;
    script.answers = {MsgAnswer::Yes};
    script.files = {target};
    // Only the prompt is shown, with no success message afterwards; the save dialog starts at the
    // bare file name and confirms overwriting itself.
    shell::offerBackupOnExit();
    EXPECT_EQ(script.messages.size(), 1u);
    ASSERT_EQ(script.fileRequests.size(), 1u);
    EXPECT_EQ(script.fileRequests[0].caption, QStringLiteral("Orvelle Backup"));
    EXPECT_EQ(script.fileRequests[0].directory, QStringLiteral("Orvelle4DB.bak"));
    EXPECT_EQ(script.fileRequests[0].filter, QStringLiteral("Backup (*.bak)"));
    EXPECT_TRUE(script.fileRequests[0].confirmOverwrite);
    EXPECT_EQ(dumpDatabase(target), dumpDatabase(folder.databasePath()));
    // A backup on exit does not change the last backup that the window remembers.
    EXPECT_EQ(folder.settings.stored(QStringLiteral("Backup and Restore"), QStringLiteral("Last Backup")),
              QStringLiteral("<absent>"));
}

TEST(BackupOnExit, AShortfallOffersAnotherDiskOrEndsWithoutABackup)
{
    BackupFolder folder;
    const QString first = folder.filePath(QStringLiteral("first.bak"));
    const QString second = folder.filePath(QStringLiteral("second.bak"));
    shell::setDiskFreeHook([](const QString&) { return 0.0; });
    platform::ScriptedDialogs script;
    // The answers go to the prompt, the first shortfall (try another disk) and the second
    // shortfall (stop), in that order.
    script.answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No};
    script.files = {first, second};
    shell::offerBackupOnExit();
    ASSERT_EQ(script.fileRequests.size(), 2u);
    EXPECT_EQ(script.fileRequests[1].directory, first);
    ASSERT_EQ(script.messages.size(), 3u);
    EXPECT_TRUE(script.messages[1].text.endsWith(QStringLiteral("Would you like to try a different disk?")));
    // Neither chosen file is written, since both fell short.
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(second));
}

TEST(BackupOnExit, TheDatabaseItselfIsRefusedAndTheDialogOpensAgain)
{
    BackupFolder folder;
    const QByteArray before = fileBytes(folder.databasePath());
    platform::ScriptedDialogs script;
    script.answers = {MsgAnswer::Yes};
    // Only one file is queued; after the refusal the dialog opens again, gets no file and ends.
    script.files = {folder.databasePath()};
    shell::offerBackupOnExit();
    ASSERT_EQ(script.messages.size(), 2u);
    EXPECT_TRUE(script.messages[1].text.contains(QStringLiteral("is the Orvelle database itself")));
    EXPECT_EQ(script.fileRequests.size(), 2u);
    // Refusing the database as a target leaves its bytes untouched.
    EXPECT_EQ(fileBytes(folder.databasePath()), before);
}
