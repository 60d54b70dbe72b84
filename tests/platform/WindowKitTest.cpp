#include "platform/WindowKit.h"

#include "support/RecordingHost.h"
#include "platform/WidgetTestSupport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(WindowKitTest, ControlsAreNamedAndTakeTheirConstructorArguments)
{
    QWidget window;
    auto* button = platform::named<QPushButton>(&window, platform::indexed("cmdButton", 1), QStringLiteral("&OK"));
    EXPECT_EQ(button->parent(), &window);
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("cmdButton(1)")), button);
    EXPECT_EQ(button->text(), QStringLiteral("&OK"));

    QLabel* header = platform::headerBand(&window, QStringLiteral(" Options"));
    QLabel* caption = platform::headerBand(&window, QStringLiteral(" Family and Friends"), QStringLiteral("lblCaption"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblHeader")), header);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblCaption")), caption);
    EXPECT_EQ(header->text(), QStringLiteral(" Options")) << "the leading blank is part of the title";
    EXPECT_TRUE(header->font().bold());
    EXPECT_DOUBLE_EQ(header->font().pointSizeF(), 13.5);
    EXPECT_TRUE(header->autoFillBackground());
    EXPECT_EQ(header->palette().color(QPalette::Window), window.palette().color(QPalette::Active, QPalette::Highlight));
}

TEST(WindowKitTest, ABannerIsAskedForOnceEachTimeTheWindowComesUp)
{
    RecordingHost host;
    QWidget window;
    platform::showBannerWhenActive(window, 3);
    showActive(window); // a show and an activation in a row: one request, not two
    QCoreApplication::processEvents();
    EXPECT_EQ(host.banners, std::vector<int>{3});

    window.hide();
    showActive(window);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.banners, (std::vector<int>{3, 3}));
}

TEST(WindowKitTest, SharedToolsGoToTheMainWindowWhenThereIsOne)
{
    platform::setSharedTool(QStringLiteral("btnDelete"), true); // no main window: nothing happens

    RecordingHost host;
    platform::setSharedTool(QStringLiteral("btnDelete"), true);
    EXPECT_TRUE(host.tools[QStringLiteral("btnDelete")]);
    platform::setSharedTool(QStringLiteral("btnDelete"), false);
    EXPECT_FALSE(host.tools[QStringLiteral("btnDelete")]);
}

} // namespace
