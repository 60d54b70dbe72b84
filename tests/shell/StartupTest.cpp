/*
 * Drives shell::Startup end to end against a temporary program folder and checks what the user
 * sees: the splash, the main window, exactly one critical message on failure, the setup wizard on
 * a new database and the tip of the day. The fixture points the picture library and the settings
 * file at test values before each test and clears them afterwards. Each run gets a StartupSettings
 * built from the fixture's temporary instance directory plus an optional compaction hook.
 * platform::ScriptedDialogs records every message box that start-up raises and hands back queued
 * answers, which the tests read through messages, answers and lastText.
 */
#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/NullableDateTimeEdit.h"
#include "shell/DatabaseCompaction.h"
#include "shell/frmMDI.h"
#include "shell/frmSplash.h"
#include "shell/PictureLibrary.h"
#include "shell/Startup.h"
#include "shell/StartupFiles.h"
#include "shell/StartupPaths.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include "shell/Settings.h"
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using shell::Startup;
using namespace startuptest;

namespace {

const QString Main = QStringLiteral("Orvelle");
const QString PrivateLabel = QStringLiteral("Palveros' Lumisca");

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library path comes from the build-defined ORV_GRAPHICS_LIBRARY value; one failure
        // case swaps it out and restores it afterwards.
        shell::setPictureLibraryPath(QStringLiteral(ORV_GRAPHICS_LIBRARY));
        const QString ini = QDir(instances.path()).filePath(QStringLiteral("settings.ini"));
        // Settings are written with tips off, so no tip-of-the-day dialog blocks start-up; the tip
        // test turns the option back on for itself.
        writeSettingsWithoutTips(ini);
        shell::setSettingsFile(ini);
    }
    // Both global paths are reset so the next test cannot inherit this test's library or settings
    // file.
    void TearDown() override
    {
        shell::setPictureLibraryPath(QString());
        shell::setSettingsFile(QString());
    }

    // The default hook is empty. The tests' hooks are called at each shell::CompactionPoint and
    // return an empty string to go on, or error text to fail that step, as the StepFails case
    // shows.
    shell::StartupSettings settings(const shell::CompactionHook& hook = {}) const
    {
        return shell::StartupSettings{instances.path(), hook};
    }

    // Holds the settings.ini the fixture writes, and serves as the instance directory handed to
    // Startup.
    QTemporaryDir instances;
    platform::ScriptedDialogs dialogs;
};

TEST_F(StartupTest, BothEditionsStartWithTheirOwnPictures)
{
    // Runs the same start once per edition, each with its own program folder and a seeded wedding
    // database.
    for (const QString& product : {Main, PrivateLabel}) {
        SCOPED_TRACE(qPrintable(product));
        TestProgramFolder folder(product);
        seedWedding(folder.databasePath());
        QImage splashShown;
        bool splashVisible = false;
        // The splash is up while the database is compacted: look at it then.
        Startup startup(settings([&](shell::CompactionPoint at) {
            // The hook fires at CompactionPoint::Copy while the splash is still open; by the time
            // run() returns the splash is gone, so its picture and visibility can only be caught
            // here.
            if (at == shell::CompactionPoint::Copy && frmSplash::openSplash()) {
                splashShown = frmSplash::openSplash()->picture();
                splashVisible = frmSplash::openSplash()->isVisible();
            }
            return QString();
        }));

        ASSERT_EQ(startup.run(), Startup::Outcome::Running) << qPrintable(dialogs.lastText());
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(splashVisible);
        // A successful start closes the splash and takes down the wait cursor before run()
        // returns.
        EXPECT_EQ(frmSplash::openSplash(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        QMainWindow* window = startup.mainWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), QStringLiteral("frmMDI"));
        EXPECT_EQ(window->windowTitle(), product);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isMaximized());
        auto* banner = window->findChild<QAction*>(QStringLiteral("lblBanner"));
        ASSERT_NE(banner, nullptr);

        // Both editions show the banner tool; only the private-label one takes its picture from the library.
        EXPECT_TRUE(banner->isVisible());
        // Library picture 1 is the splash. The private-label edition must show exactly that
        // picture; the main edition must show a picture of its own that is neither null nor equal
        // to it.
        const shell::PictureAnswer librarySplash = shell::loadSplashPicture(1);
        ASSERT_TRUE(librarySplash.ok());
        if (product == PrivateLabel) {
            EXPECT_EQ(splashShown, *librarySplash.picture);
            const shell::PictureAnswer libraryBanner = shell::loadPicture(4);
            ASSERT_TRUE(libraryBanner.ok() && libraryBanner.picture);
            // The banner's icon carries library picture 4, compared through the size of the icon's
            // first pixmap.
            EXPECT_EQ(banner->icon().availableSizes().value(0), libraryBanner.picture->size());
        } else {
            EXPECT_FALSE(splashShown.isNull());
            EXPECT_NE(splashShown, *librarySplash.picture);
        }
        // After a good start, the compaction's temporary copy is gone from the program folder.
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("temp.mdb"))));
    }
}

struct FailureCase {
    const char* name;
    QString product;
    enum class Cause { MissingDatabase, DatabaseInUse, StepFails, MissingPictureLibrary } cause;
    // The start-up step the run must stop at, read back through Startup::step().
    int step;
};

TEST_F(StartupTest, FailureShowsOneCriticalMessageAndEnds)
{
    using Cause = FailureCase::Cause;
    // Each cause stops start-up at its own step: 10 for a missing database, 12 for a database held
    // open elsewhere, 13 when the compacted copy fails verification, and 2 when the picture
    // library cannot be loaded, which comes before any database work.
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
        seedWedding(folder.databasePath());
        // Kept alive to the end of the iteration so that, in the in-use case, the database stays
        // held open through run().
        std::unique_ptr<CDBConnection> other;
        shell::CompactionHook hook;
        switch (c.cause) {
        case Cause::MissingDatabase: ASSERT_TRUE(QFile::remove(folder.databasePath())); break;
        case Cause::DatabaseInUse: other = folder.connect(); break;
        case Cause::StepFails:
            hook = [](shell::CompactionPoint at) {
                return at == shell::CompactionPoint::Verify ? QStringLiteral("disk I/O error") : QString();
            };
            break;
        case Cause::MissingPictureLibrary:
            // Points the library at a name inside the fresh program folder, where the load is
            // expected to fail.
            shell::setPictureLibraryPath(folder.filePath(QStringLiteral("OrvGraphics")));
            break;
        }
        // The hash and modification time are taken before the run so the picture-library case can
        // show the database file was never touched.
        const QByteArray before = fileHash(folder.databasePath());
        const qint64 modified = QFileInfo(folder.databasePath()).fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();

        Startup startup(settings(hook));
        EXPECT_EQ(startup.run(), Startup::Outcome::Failed);
        // Restored right after run() so the next case starts with a working library.
        shell::setPictureLibraryPath(QStringLiteral(ORV_GRAPHICS_LIBRARY));

        EXPECT_EQ(startup.step(), c.step);
        EXPECT_EQ(startup.mainWindow(), nullptr);
        EXPECT_EQ(frmSplash::openSplash(), nullptr);
        // Exactly one message: a failure reports once and ends, with no follow-up boxes.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const platform::MessageRequest& shown = dialogs.messages.front();
        EXPECT_EQ(shown.icon, platform::MsgIcon::Critical);
        EXPECT_EQ(shown.buttons, platform::MsgButtons::Ok);
        EXPECT_EQ(shown.title, c.product);
        switch (c.cause) {
        case Cause::MissingDatabase: EXPECT_TRUE(shown.text.contains(QStringLiteral(") is missing.  "))); break;
        case Cause::DatabaseInUse: EXPECT_TRUE(shown.text.contains(QStringLiteral("is in use  or is marked"))); break;
        case Cause::StepFails:
            // The hook's error text is carried into the message along with the failing step, 13
            // here.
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
        // Every failure where the database existed leaves it complete, even a failed verification
        // of the compacted copy.
        if (c.cause != Cause::MissingDatabase) {
            EXPECT_TRUE(shell::isCompleteDatabase(folder.databasePath()));
        }
    }
}

TEST_F(StartupTest, RaiseRequestBringsTheMinimisedMainWindowBack)
{
    TestProgramFolder folder;
    seedWedding(folder.databasePath());
    Startup startup(settings());
    ASSERT_EQ(startup.run(), Startup::Outcome::Running);
    QMainWindow* window = startup.mainWindow();
    window->showMinimized();
    ASSERT_TRUE(window->isMinimized());

    // raiseMainWindow must restore a minimised main window and leave it visible.
    startup.raiseMainWindow();

    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
}

// Acts on the first modal dialog that comes up, from inside its own event loop, and keeps its name.
// Start-up runs the event loop before any dialog is up (while the splash shows), so it waits for one.
class OnFirstModalDialog {
public:
    // Rejecting is the default action, which is enough to close a dialog the test only needs to
    // see.
    explicit OnFirstModalDialog(std::function<void(QDialog&)> action = [](QDialog& dialog) { dialog.reject(); })
        : m_action(std::move(action))
    {
        // Polling every 20 ms catches the dialog from inside its own modal loop, whenever that
        // loop starts.
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                m_name = dialog->objectName();
                // The timer is stopped before the action runs, so a nested event loop that the
                // action starts cannot fire it again and act on a second dialog.
                m_timer.stop();
                m_action(*dialog);
            }
        });
        m_timer.start();
    }
    QString name() const { return m_name; }

private:
    std::function<void(QDialog&)> m_action;
    QTimer m_timer;
    QString m_name;
};

TEST_F(StartupTest, NewDatabaseOpensTheSetupWizardAndCancellingItEndsQuietly)
{
    TestProgramFolder folder;
    OnFirstModalDialog closer;
    // The unseeded folder makes start-up open frmSetup. The closer rejects it, and this queued Yes
    // answers the wizard's cancel question, so start-up ends without a main window.
    dialogs.answers.push_back(platform::MsgAnswer::Yes); // yes, cancel the setup
    Startup startup(settings());

    EXPECT_EQ(startup.run(), Startup::Outcome::Ended);

    EXPECT_EQ(closer.name(), QStringLiteral("frmSetup"));
    ASSERT_EQ(dialogs.messages.size(), 1u) << "only the wizard's own question";
    EXPECT_EQ(dialogs.messages.front().buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(startup.mainWindow(), nullptr);
    EXPECT_EQ(frmSplash::openSplash(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    auto db = folder.connect();
    // The database is still there after cancelling, with no events in it.
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM Events")).toInt(), 0);
}

TEST_F(StartupTest, WizardFinishedOnANewDatabaseOpensTheMainWindowOnTheNewWedding)
{
    TestProgramFolder folder;
    // A wedding 30 days from today must read back as 30 days left on the main window.
    const QDate wedding = QDate::currentDate().addDays(30);
    OnFirstModalDialog filler([&](QDialog& dialog) {
        QDialog* wizard = &dialog;
        auto find = [wizard](const char* name) { return wizard->findChild<QWidget*>(QLatin1String(name)); };
        auto type = [&](const char* name, const char* text) {
            static_cast<QLineEdit*>(find(name))->setText(QLatin1String(text));
        };
        // cmdInitialize_2 moves the wizard one page on. The names go on the page after the first
        // click; three more pages are passed before cmdInitialize_3 finishes.
        auto next = [&] { static_cast<QPushButton*>(find("cmdInitialize_2"))->click(); };
        next();
        type("txtBride_0", "Ms.");
        type("txtBride_1", "Ann");
        type("txtBride_2", "Lee");
        type("txtGroom_0", "Mr.");
        type("txtGroom_1", "Bob");
        type("txtGroom_2", "Park");
        static_cast<platform::NullableDateEdit*>(find("dtmDate"))->setDate(wedding);
        next();
        next();
        next();
        static_cast<QCheckBox*>(find("chkShowHelp"))->setChecked(false);
        static_cast<QPushButton*>(find("cmdInitialize_3"))->click();
    });
    Startup startup(settings());

    ASSERT_EQ(startup.run(), Startup::Outcome::Running) << qPrintable(dialogs.lastText());

    EXPECT_EQ(filler.name(), QStringLiteral("frmSetup"));
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    auto* window = qobject_cast<frmMDI*>(startup.mainWindow());
    ASSERT_NE(window, nullptr);
    // The event name is built from the two surnames given to the wizard.
    EXPECT_EQ(window->EventName(), QStringLiteral("Lee \\ Park Wedding"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblDaysLeft"))->text(),
              QStringLiteral("30 days left until your Ceremony and Reception"));
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowActive(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvelle:Lee \\ Park Wedding"));
}

// The page bar of the started program opens the program's own windows, one at a time.
TEST_F(StartupTest, PageBarOpensTheProgramsWindows)
{
    TestProgramFolder folder;
    seedWedding(folder.databasePath());
    Startup startup(settings());
    ASSERT_EQ(startup.run(), Startup::Outcome::Running) << qPrintable(dialogs.lastText());
    auto* window = qobject_cast<frmMDI*>(startup.mainWindow());
    ASSERT_NE(window, nullptr);
    // The started window opens with frmGuests as its active child.
    ASSERT_NE(window->activeChild(), nullptr);
    EXPECT_EQ(window->activeChild()->objectName(), QStringLiteral("frmGuests"));

    // The list ends on btnFamilyandFriends, so the loop also returns to the page it started on.
    const std::pair<const char*, const char*> pages[] = {
        {"btnEvents", "frmEvents"},     {"btnImport", "frmImport"},
        {"btnOptions", "frmOptions"},   {"btnBackupAndRestore", "frmBackupAndRestore"},
        {"btnFamilyandFriends", "frmGuests"},
    };
    for (const auto& [button, child] : pages) {
        SCOPED_TRACE(button);
        window->ClickSlider(QLatin1String(button));
        ASSERT_NE(window->activeChild(), nullptr);
        EXPECT_EQ(window->activeChild()->objectName(), QLatin1String(child));
        // Child windows scheduled for deletion are only destroyed when deferred deletes are
        // delivered; flushing them lets the count show a single open window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window->findChild<QMdiArea*>()->subWindowList().size(), 1);
    }
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
}

TEST_F(StartupTest, TipOfTheDayComesUpWhenTheUserWantsIt)
{
    TestProgramFolder folder;
    seedWedding(folder.databasePath());
    // With the option turned on, start-up shows frmTip before finishing. The closer dismisses it,
    // and start-up must still reach a visible main window.
    shell::saveSetting(QString::fromLatin1(shell::OptionsSection), QString::fromLatin1(shell::ShowTipsKey),
                       QStringLiteral("1"));
    OnFirstModalDialog closer;
    Startup startup(settings());

    ASSERT_EQ(startup.run(), Startup::Outcome::Running) << qPrintable(dialogs.lastText());

    EXPECT_EQ(closer.name(), QStringLiteral("frmTip"));
    ASSERT_NE(startup.mainWindow(), nullptr);
    EXPECT_TRUE(startup.mainWindow()->isVisible());
}

} // namespace
