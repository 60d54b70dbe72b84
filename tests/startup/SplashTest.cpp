/*
 * Tests the window that serves as both the start-up splash and the About box. Each test loads it
 * directly or opens it through `Display` and checks its buttons, its version labels against
 * `shell::versionInfo()`, and that Escape closes the modal box. It also checks that the
 * private-label picture is the picture library's own image, and what happens when the picture
 * library cannot be found. The fixture points the picture library at the build's path before each
 * test. Afterwards it clears that path and restores the main product name, so one test's edition
 * change does not leak into the next.
 */
#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "shell/frmSplash.h"
#include "shell/PictureLibrary.h"
#include "shell/VersionInfo.h"
#include "startup/StartupPaths.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// `dialogs` records the message boxes raised during a test, and the failure test reads them back
// from its `messages` list.
class SplashTest : public ::testing::Test {
protected:
    void SetUp() override { shell::setPictureLibraryPath(QStringLiteral(ORV_GRAPHICS_LIBRARY)); }
    // Two tests switch to the private-label edition, so the main product name is put back here
    // even when an assertion ends a test early.
    void TearDown() override
    {
        shell::setPictureLibraryPath(QString());
        edition::setProductName(QString::fromLatin1(edition::MainProduct));
    }
    platform::ScriptedDialogs dialogs;
};

TEST_F(SplashTest, SplashHasNoButtonsAndTheAboutBoxHasOK)
{
    // Each mode gets its own freshly loaded window; nothing is shared between the two iterations.
    for (const SplashMode mode : {SplashMode::Splash, SplashMode::About}) {
        QString error;
        const std::unique_ptr<frmSplash> window = frmSplash::load(mode, &error);
        ASSERT_NE(window, nullptr) << qPrintable(error);
        auto* ok = window->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ASSERT_NE(ok, nullptr);
        // `isVisibleTo` reports the button's own hidden state relative to the window, so this
        // works although the window is never shown.
        EXPECT_EQ(ok->isVisibleTo(window.get()), mode == SplashMode::About);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        // There is no system-information program to start on this platform.
        EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("cmdSysInfo")), nullptr);
        EXPECT_EQ(window->size(), QSize(494, 331));
    }
}

TEST_F(SplashTest, ShowsTheVersionInformation)
{
    QString error;
    const std::unique_ptr<frmSplash> window = frmSplash::load(SplashMode::About, &error);
    ASSERT_NE(window, nullptr);
    const shell::VersionInfo info = shell::versionInfo();
    auto text = [&](const char* name) { return window->findChild<QLabel*>(QString::fromLatin1(name))->text(); };
    // The pattern needs three dot-separated numbers without leading zeros: "Version 2.0.13"
    // matches, while "Version 2.01.3" or "Version 2.0" do not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Version (0|[1-9]\\d*)\\.(0|[1-9]\\d*)\\.(0|[1-9]\\d*)$"))
                    .match(text("lblVersion"))
                    .hasMatch())
        << qPrintable(text("lblVersion"));
    EXPECT_EQ(text("lblVersion"), QStringLiteral("Version %1.%2.%3").arg(info.major).arg(info.minor).arg(info.revision));
    EXPECT_EQ(text("lblWarning"), info.comments);
    EXPECT_EQ(text("lblCopyright"), info.legalCopyright);
    // Without these checks, an empty label compared with an empty field would pass the equalities
    // above.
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
    // A zero-delay timer fires only once an event loop runs, here the modal loop inside `Display`.
    // It finds the box that is then active and sends it Escape. `sawBox` proves the timer ran
    // while the box was up.
    QTimer::singleShot(0, [&sawBox] {
        QWidget* box = QApplication::activeModalWidget();
        sawBox = box && box->objectName() == QLatin1String("frmSplash");
        if (box) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &escape);
        }
    });
    EXPECT_TRUE(frmSplash::Display(SplashMode::About, &owner));
    EXPECT_TRUE(sawBox);
    // Once `Display` returns, no modal window is left behind.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SplashTest, PrivateLabelPictureComesFromTheLibrary)
{
    edition::setProductName(QString::fromLatin1(edition::PrivateLabelProduct));
    QString error;
    const std::unique_ptr<frmSplash> window = frmSplash::load(SplashMode::Splash, &error);
    ASSERT_NE(window, nullptr) << qPrintable(error);
    const shell::PictureAnswer fromLibrary = shell::loadSplashPicture(1);
    ASSERT_TRUE(fromLibrary.picture.has_value());
    // Equal cache keys mean both images share the same data, which a pixel-equal copy would not.
    EXPECT_EQ(window->picture().cacheKey(), fromLibrary.picture->cacheKey()) << "the library's own picture, not a copy";
    EXPECT_EQ(window->picture().size(), QSize(500, 330));
}

// The About box failing to load closes the About box only: the message is shown and the program
// goes on with its main window.
TEST_F(SplashTest, AboutBoxThatCannotLoadLeavesTheProgramRunning)
{
    edition::setProductName(QString::fromLatin1(edition::PrivateLabelProduct));
    // The private-label edition needs the library, so a path that does not exist makes the About
    // box fail to load.
    shell::setPictureLibraryPath(QStringLiteral("/nonexistent/OrvGraphics"));
    QMainWindow owner;
    owner.show();

    EXPECT_FALSE(frmSplash::Display(SplashMode::About, &owner));

    // Exactly one critical message is shown, titled with the private-label name and naming the
    // library, and the owner window stays visible.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.front().icon, platform::MsgIcon::Critical);
    EXPECT_EQ(dialogs.messages.front().title, QStringLiteral("Palveros' Lumisca"));
    EXPECT_TRUE(dialogs.messages.front().text.contains(QStringLiteral("OrvGraphics")));
    EXPECT_TRUE(owner.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
