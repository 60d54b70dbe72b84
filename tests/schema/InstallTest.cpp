// The build installs the shipped database into an edition's folder only where none exists yet.
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Reads a whole file; a failed open is recorded as a non-fatal failure and the test carries on
// with whatever readAll gives.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return file.readAll();
}

// Returns the tool's exit code, or -1 when it runs longer than 60 seconds or ends abnormally, such
// as by a crash, so only a clean exit with 0 counts as a successful install.
int runInstall(const QString& target)
{
    QProcess mkdb;
    mkdb.start(QStringLiteral(ORV_MKDB_PATH), {QStringLiteral("install"), TestProgramFolder::pristineDatabase(), target});
    if (!mkdb.waitForFinished(60000))
        return -1;
    return mkdb.exitStatus() == QProcess::NormalExit ? mkdb.exitCode() : -1;
}

TEST(InstallTest, ARebuildNeverReplacesADatabaseThatHoldsData)
{
    TestProgramFolder folder;
    {
        auto db = folder.connect();
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Events (EventTypeID, EventName) VALUES (1, 'Kept Wedding')")));
        // TRUNCATE moves the inserted row from the write-ahead log into the main file, so the byte
        // comparison below sees it; the block then closes the connection before the file is read.
        ASSERT_TRUE(db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
    }
    const QByteArray before = contentsOf(folder.databasePath());
    // Without this difference, an install that overwrote the file would go unnoticed.
    ASSERT_NE(before, contentsOf(TestProgramFolder::pristineDatabase()));

    EXPECT_EQ(runInstall(folder.databasePath()), 0);
    EXPECT_EQ(QCryptographicHash::hash(contentsOf(folder.databasePath()), QCryptographicHash::Sha256),
              QCryptographicHash::hash(before, QCryptographicHash::Sha256));
}

TEST(InstallTest, AFolderWithoutADatabaseGetsTheShippedOne)
{
    TestProgramFolder folder;
    // The target lies in a subfolder, so the install has to create that folder as well.
    const QString target = folder.filePath(QStringLiteral("new/Orvelle4DB.mdb"));
    EXPECT_EQ(runInstall(target), 0);
    EXPECT_EQ(contentsOf(target), contentsOf(TestProgramFolder::pristineDatabase()));
}

} // namespace
