#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "shell/frmSplash.h"
#include "shell/PictureLibrary.h"
#include "shell/VersionInfo.h"
#include "shell/StartupPaths.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class SplashTest : public ::testing::Test {
protected:
    // Every window load reads its picture from the build's graphics library; a path to no library
    // is how the last case makes a load fail.
    void SetUp() override { shell::setPictureLibraryPath(QStringLiteral(ORV_GRAPHICS_LIBRARY)); }
    void TearDown() override
    {
        // Putting back the library path and the product name keeps a case that changes either from
        // carrying over into the next case.
        shell::setPictureLibraryPath(QString());
        edition::setProductName(QString::fromLatin1(edition::MainProduct));
    }
    // Messages the windows show are kept in dialogs.messages, so cases can count them and check
    // their text, title and icon.
    platform::ScriptedDialogs dialogs;
};

TEST_F(SplashTest, SplashHasNoButtonsAndTheAboutBoxHasOKAndSystemInfo)
{
    // Both modes load the same window; only the buttons' visibility depends on the mode, while
    // captions, layout and size must be the same in both.
    for (const SplashMode mode : {SplashMode::Splash, SplashMode::About}) {
        QString error;
        const std::unique_ptr<frmSplash> window = frmSplash::load(mode, &error);
        ASSERT_NE(window, nullptr) << qPrintable(error);
        auto* ok = window->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        auto* sysInfo = window->findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(sysInfo, nullptr);
        // isVisibleTo(window) checks each button's visibility relative to the window, which works
        // without showing the window.
        EXPECT_EQ(ok->isVisibleTo(window.get()), mode == SplashMode::About);
        EXPECT_EQ(sysInfo->isVisibleTo(window.get()), mode == SplashMode::About);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        EXPECT_EQ(sysInfo->text(), QStringLiteral("&System Info..."));
        // A button narrower than its size hint would cut off the caption.
        EXPECT_GE(sysInfo->width(), sysInfo->sizeHint().width()) << "the caption is not cut";
        // OK must sit wholly above System Info: its bottom edge lies above the other button's top.
        EXPECT_LT(ok->geometry().bottom(), sysInfo->geometry().top());
        EXPECT_EQ(window->size(), QSize(494, 331));
    }
}

// A PATH holding only the programs a case asks for, put back afterwards.
class SystemInfoTest : public SplashTest {
protected:
    void SetUp() override
    {
        SplashTest::SetUp();
        ASSERT_TRUE(bin.isValid());
        m_path = qgetenv("PATH");
        // PATH becomes only the empty temporary folder, so no system information program of the
        // machine is found; TearDown puts the old value back.
        qputenv("PATH", QFile::encodeName(bin.path()));
    }
    void TearDown() override
    {
        qputenv("PATH", m_path);
        SplashTest::TearDown();
    }
    // A stand-in program that leaves `marker` behind when it runs.
    void install(const QString& name, const QString& marker)
    {
        QFile script(QDir(bin.path()).filePath(name));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // A shell script that creates or empties the marker file, so the marker existing
        // afterwards proves the script ran.
        script.write(QStringLiteral("#!/bin/sh\n: > '%1'\n").arg(marker).toUtf8());
        script.close();
        // Without execute permission the script could not be started from PATH.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QTemporaryDir bin;

private:
    QByteArray m_path;
};

TEST_F(SystemInfoTest, WithoutASystemInformationProgramTheAboutBoxSaysSoAndStaysOpen)
{
    QString error;
    const std::unique_ptr<frmSplash> window = frmSplash::load(SplashMode::About, &error);
    ASSERT_NE(window, nullptr) << qPrintable(error);
    window->show();
    window->findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->click();
    // Exactly one message, and the About box stays visible after it.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.front().text, QStringLiteral("System Information Is Unavailable At This Time"));
    EXPECT_EQ(dialogs.messages.front().title, QStringLiteral("Orvelle"));
    EXPECT_EQ(dialogs.messages.front().icon, platform::MsgIcon::None);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SystemInfoTest, StartsTheFirstInstalledProgramOfTheList)
{
    // The second of the list is installed, and one further down: the earlier one starts.
    const QStringList& programs = shell::systemInfoPrograms();
    // At least three names are needed: index 0 stays uninstalled, index 1 should start, index 2
    // must be passed over.
    ASSERT_GE(programs.size(), 3);
    const QString started = QDir(bin.path()).filePath(QStringLiteral("started"));
    const QString passedOver = QDir(bin.path()).filePath(QStringLiteral("passed-over"));
    install(programs[1], started);
    install(programs[2], passedOver);

    QString error;
    const std::unique_ptr<frmSplash> window = frmSplash::load(SplashMode::About, &error);
    ASSERT_NE(window, nullptr) << qPrintable(error);
    window->findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->click();

    EXPECT_TRUE(dialogs.messages.empty());
    // The program starts asynchronously; up to 100 waits of 50 ms, five seconds in all, are
    // allowed for its marker to appear.
    for (int waited = 0; waited < 100 && !QFile::exists(started); ++waited)
        QThread::msleep(50);
    EXPECT_TRUE(QFile::exists(started));
    // Only the earliest installed entry runs, so the later entry's marker must not exist.
    EXPECT_FALSE(QFile::exists(passedOver));
}

// The legal notice names the maker each edition names everywhere else, and this year.
TEST_F(SplashTest, TheCopyrightNamesTheEditionsMakerAndTheCurrentYear)
{
    // The year is read from the clock when the test runs, so the expected notice follows the
    // current year.
    const int year = QDate::currentDate().year();
    const struct {
        const char* product;
        QString copyright;
    } cases[] = {
        {edition::MainProduct, QStringLiteral("Copyright \u00a9 %1 Quillmere. All rights reserved.").arg(year)},
        {edition::PrivateLabelProduct, QStringLiteral("Copyright \u00a9 %1 Palveros. All rights reserved.").arg(year)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        // The edition is set before each load; TearDown puts back the main product.
        edition::setProductName(QString::fromLatin1(c.product));
        QString error;
        const std::unique_ptr<frmSplash> window = frmSplash::load(SplashMode::About, &error);
        ASSERT_NE(window, nullptr) << qPrintable(error);
        auto* copyright = window->findChild<QLabel*>(QStringLiteral("lblCopyright"));
        ASSERT_NE(copyright, nullptr);
        EXPECT_EQ(copyright->text(), c.copyright);
        EXPECT_GE(copyright->width(), copyright->sizeHint().width()) << "the notice is not cut";
    }
}

TEST_F(SplashTest, ShowsTheVersionInformation)
{
    QString error;
    const std::unique_ptr<frmSplash> window = frmSplash::load(SplashMode::About, &error);
    ASSERT_NE(window, nullptr);
    const shell::VersionInfo info = shell::versionInfo();
    auto text = [&](const char* name) { return window->findChild<QLabel*>(QString::fromLatin1(name))->text(); };
    // The label has the form "Version X.Y.Z" with no leading zeros: "Version 1.0.12" matches,
    // "Version 1.02.3" does not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Version (0|[1-9]\\d*)\\.(0|[1-9]\\d*)\\.(0|[1-9]\\d*)$"))
                    .match(text("lblVersion"))
                    .hasMatch())
        << qPrintable(text("lblVersion"));
    EXPECT_EQ(text("lblVersion"), QStringLiteral("Version %1.%2.%3").arg(info.major).arg(info.minor).arg(info.revision));
    EXPECT_EQ(text("lblWarning"), info.comments);
    EXPECT_EQ(text("lblCopyright"), info.legalCopyright);
    EXPECT_FALSE(info.comments.isEmpty());
    EXPECT_FALSE(info.legalCopyright.isEmpty());
    // The version line keeps its right edge where the picture leaves room for it.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblVersion"))->geometry().right() + 1, 467);
}

TEST_F(SplashTest, AboutBoxClosesWithEscape)
{
    QMainWindow owner;
    owner.show();
    bool sawBox = false;
    // Display shows the box modally and blocks, so the Escape press is queued on the event loop
    // and runs while the modal box is active.
    QTimer::singleShot(0, [&sawBox] {
        QWidget* box = QApplication::activeModalWidget();
        sawBox = box && box->objectName() == QLatin1String("frmSplash");
        if (box) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &escape);
        }
    });
    // Display returns true after the box was shown and then closed by the Escape press.
    EXPECT_TRUE(frmSplash::Display(SplashMode::About, &owner));
    EXPECT_TRUE(sawBox);
    // No modal widget is left once Display has returned.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SplashTest, PrivateLabelPictureComesFromTheLibrary)
{
    edition::setProductName(QString::fromLatin1(edition::PrivateLabelProduct));
    QString error;
    const std::unique_ptr<frmSplash> window = frmSplash::load(SplashMode::Splash, &error);
    ASSERT_NE(window, nullptr) << qPrintable(error);
    // Picture 1 loaded straight from the library, to compare with the window's.
    const shell::PictureAnswer fromLibrary = shell::loadSplashPicture(1);
    ASSERT_TRUE(fromLibrary.picture.has_value());
    // Equal cacheKey values mean both QPixmaps share the same pixel data, not merely equal pixels.
    EXPECT_EQ(window->picture().cacheKey(), fromLibrary.picture->cacheKey()) << "the library's own picture, not a copy";
    EXPECT_EQ(window->picture().size(), QSize(500, 330));
}

// The About box failing to load closes the About box only: the message is shown and the program
// goes on with its main window.
TEST_F(SplashTest, AboutBoxThatCannotLoadLeavesTheProgramRunning)
{
    edition::setProductName(QString::fromLatin1(edition::PrivateLabelProduct));
    // A library path that does not exist makes the private-label picture impossible to load.
    shell::setPictureLibraryPath(QStringLiteral("/nonexistent/OrvGraphics"));
    QMainWindow owner;
    owner.show();

    // Display returns false when the window cannot load, after the error has been shown.
    EXPECT_FALSE(frmSplash::Display(SplashMode::About, &owner));

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.front().icon, platform::MsgIcon::Critical);
    // The title names the private-label product, and the text names the library folder that could
    // not be read.
    EXPECT_EQ(dialogs.messages.front().title, QStringLiteral("Palveros' Lumisca"));
    EXPECT_TRUE(dialogs.messages.front().text.contains(QStringLiteral("OrvGraphics")));
    EXPECT_TRUE(owner.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
