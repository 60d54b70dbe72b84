/*
 * Runs `shell::Startup` end to end against temporary program folders for each edition. Each run
 * gets settings holding a temporary instances folder and an optional compaction hook, which is
 * called at each compaction point. A non-empty string returned by the hook makes that step fail.
 * The success test inspects the splash while the database is compacted, then checks the main
 * window, its banner and that no temporary database is left. The failure test prepares one cause
 * per case, then expects a `Failed` outcome at a given step, one critical OK message titled with
 * the product, and an intact database. A last test checks that a raise request restores a
 * minimised main window.
 */
#include "DatabaseCompaction.h"
#include "DialogSeam.h"
#include "Edition.h"
#include "PictureLibrary.h"
#include "StartupFiles.h"
#include "StartupPaths.h"
#include "Startup.h"
#include "TestDatabase.h"
#include "frmSplash.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using shell::Startup;
using namespace startuptest;

namespace {

// The window and message titles each edition is expected to use.
const QString Main = QStringLiteral("Orvelle");
const QString PrivateLabel = QStringLiteral("Palveros' Lumisca");

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { shell::setPictureLibraryPath(QStringLiteral(ORV_GRAPHICS_LIBRARY)); }
    void TearDown() override { shell::setPictureLibraryPath(QString()); }

    // An empty hook by default, for runs that need no interference during compaction.
    shell::StartupSettings settings(const shell::CompactionHook& hook = {}) const
    {
        return shell::StartupSettings{instances.path(), hook};
    }

    // Removed together with its contents when the fixture is destroyed.
    QTemporaryDir instances;
    platform::ScriptedDialogs dialogs;
};

TEST_F(StartupTest, BothEditionsStartWithTheirOwnPictures)
{
    for (const QString& product : {Main, PrivateLabel}) {
        SCOPED_TRACE(qPrintable(product));
        TestProgramFolder folder(product);
        QImage splashShown;
        bool splashVisible = false;
        // The splash is up while the database is compacted: look at it then.
        Startup startup(settings([&](shell::CompactionPoint at) {
            if (at == shell::CompactionPoint::Copy && frmSplash::openSplash()) {
                splashShown = frmSplash::openSplash()->picture();
                splashVisible = frmSplash::openSplash()->isVisible();
            }
            return QString();
        }));

        ASSERT_EQ(startup.run(), Startup::Outcome::Running) << qPrintable(dialogs.lastText());
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(splashVisible);
        // After a successful run the splash is closed and no busy cursor remains.
        EXPECT_EQ(frmSplash::openSplash(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        QMainWindow* window = startup.mainWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), QStringLiteral("frmMDI"));
        EXPECT_EQ(window->windowTitle(), product);
        EXPECT_TRUE(window->isVisible());
        auto* banner = window->findChild<QAction*>(QStringLiteral("lblBanner"));
        ASSERT_NE(banner, nullptr);

        // Picture 1 of the library is the private-label splash. The main edition must show a
        // picture of its own that differs from it.
        const shell::PictureAnswer librarySplash = shell::loadSplashPicture(1);
        ASSERT_TRUE(librarySplash.ok());
        if (product == PrivateLabel) {
            EXPECT_EQ(splashShown, *librarySplash.picture);
            EXPECT_TRUE(banner->isVisible());
            EXPECT_FALSE(banner->icon().isNull());
        } else {
            EXPECT_FALSE(splashShown.isNull());
            EXPECT_NE(splashShown, *librarySplash.picture);
            EXPECT_FALSE(banner->isVisible()) << "the main edition has no banner";
        }
        // The temporary copy made by compaction is gone once start-up succeeds.
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("temp.mdb"))));
    }
}

// `step` is the value `startup.step()` is expected to report where start-up stopped.
struct FailureCase {
    const char* name;
    QString product;
    enum class Cause { MissingDatabase, DatabaseInUse, StepFails, MissingPictureLibrary } cause;
    int step;
};

TEST_F(StartupTest, FailureShowsOneCriticalMessageAndEnds)
{
    using Cause = FailureCase::Cause;
    const FailureCase cases[] = {
        {"missing database", Main, Cause::MissingDatabase, 10},
        {"database in use", PrivateLabel, Cause::DatabaseInUse, 12},
        {"compacted copy fails its check", Main, Cause::StepFails, 13},
        {"picture library missing", PrivateLabel, Cause::MissingPictureLibrary, 2},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        TestProgramFolder folder(c.product);
        std::unique_ptr<CDBConnection> other;
        shell::CompactionHook hook;
        switch (c.cause) {
        case Cause::MissingDatabase: ASSERT_TRUE(QFile::remove(folder.databasePath())); break;
        // The second connection stays open through `run` and closes when `other` goes out of scope
        // at the end of the iteration.
        case Cause::DatabaseInUse: other = folder.connect(); break;
        case Cause::StepFails:
            hook = [](shell::CompactionPoint at) {
                return at == shell::CompactionPoint::Verify ? QStringLiteral("disk I/O error") : QString();
            };
            break;
        case Cause::MissingPictureLibrary:
            // A path inside the test folder, which the expected step-2 failure shows holds no
            // picture library.
            shell::setPictureLibraryPath(folder.filePath(QStringLiteral("OrvGraphics")));
            break;
        }
        // The hash and modification time let the picture-library case prove the database was never
        // touched.
        const QByteArray before = fileHash(folder.databasePath());
        const qint64 modified = QFileInfo(folder.databasePath()).fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();

        Startup startup(settings(hook));
        EXPECT_EQ(startup.run(), Startup::Outcome::Failed);
        // The real path is restored straight away, so later cases and the picture lookups below do
        // not inherit the failing path.
        shell::setPictureLibraryPath(QStringLiteral(ORV_GRAPHICS_LIBRARY));

        EXPECT_EQ(startup.step(), c.step);
        EXPECT_EQ(startup.mainWindow(), nullptr);
        EXPECT_EQ(frmSplash::openSplash(), nullptr);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const platform::MessageRequest& shown = dialogs.messages.front();
        EXPECT_EQ(shown.icon, platform::MsgIcon::Critical);
        EXPECT_EQ(shown.buttons, platform::MsgButtons::Ok);
        EXPECT_EQ(shown.title, c.product);
        switch (c.cause) {
        case Cause::MissingDatabase: EXPECT_TRUE(shown.text.contains(QStringLiteral(") is missing.  "))); break;
        case Cause::DatabaseInUse: EXPECT_TRUE(shown.text.contains(QStringLiteral("is in use  or is marked"))); break;
        case Cause::StepFails:
            EXPECT_EQ(shown.text, QStringLiteral("An unexpected error has occurred in Sub Main - Line 13 : disk I/O error.  "));
            break;
        case Cause::MissingPictureLibrary:
            EXPECT_TRUE(shown.text.startsWith(QStringLiteral("The picture library OrvGraphics could not be loaded")))
                << qPrintable(shown.text);
            // The splash failed before the database was reached.
            EXPECT_EQ(fileHash(folder.databasePath()), before);
            EXPECT_EQ(QFileInfo(folder.databasePath()).fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch(),
                      modified);
            break;
        }
        // Whatever failed after the database was reached, the database file is still a complete
        // database.
        if (c.cause != Cause::MissingDatabase)
            EXPECT_TRUE(shell::isCompleteDatabase(folder.databasePath()));
    }
}

TEST_F(StartupTest, RaiseRequestBringsTheMinimisedMainWindowBack)
{
    TestProgramFolder folder;
    Startup startup(settings());
    ASSERT_EQ(startup.run(), Startup::Outcome::Running);
    QMainWindow* window = startup.mainWindow();
    window->showMinimized();
    ASSERT_TRUE(window->isMinimized());

    // This must bring the window out of its minimised state and leave it visible.
    startup.raiseMainWindow();

    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
}

} // namespace
