/*
 * Checks the tip-of-the-day texts, shell::TipCycle's choice of the first tip and its wrap-around,
 * and the frmTip window together with the show-at-start setting it stores. Tips run from text 101
 * to 132, so cycle position p shows tipText(100 + p). A number in [0, 1) picks the first position,
 * and Next steps on from there. TestSettings gives each window test settings it can store into and
 * read back, and whenModalOpens lets a test act on the tip window that showTipOfTheDay opens
 * modally.
 */
#include "platform/WaitCursor.h"
#include "shell/BackupFixtures.h"
#include "shell/frmTip.h"
#include "shell/Settings.h"
#include "shell/Tips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Reads the text currently in the window's lblTipText label.
QString shownTip(frmTip& tip) { return tip.findChild<QLabel*>(QStringLiteral("lblTipText"))->text(); }

} // namespace

TEST(Tips, TheWindowStepsThroughTips101To132AndNeverShowsTheSpares)
{
    const QStringList tips = shell::startupTips();
    // tipText also has texts outside the shown range: 133 is non-empty but never shown, and 100
    // has no text.
    ASSERT_EQ(tips.size(), 32);
    EXPECT_EQ(tips.front(), shell::tipText(101));
    EXPECT_EQ(tips.back(), shell::tipText(132));
    EXPECT_FALSE(tips.contains(shell::tipText(133)));
    EXPECT_FALSE(tips.contains(shell::tipText(134)));
    EXPECT_FALSE(shell::tipText(133).isEmpty());
    EXPECT_TRUE(shell::tipText(100).isEmpty());
    EXPECT_TRUE(shell::tipText(102).contains(QStringLiteral("an extra pair of panty hose, tissues, a brush")));
    EXPECT_FALSE(shell::tipText(102).contains(QStringLiteral("Kleenex")));
    // Texts keep their double spaces.
    EXPECT_TRUE(shell::tipText(101).startsWith(QStringLiteral("If you are looking for wedding ideas, attend a Bridal "
                                                              "Show being held in your area.  There,")));
}

TEST(Tips, RandomDrawCoversEveryPositionAndNextWrapsAround)
{
    struct Case { double r; int position; };
    // The cases fit position = floor(r × 32) + 1. For example, 0.03124 × 32 = 0.99968 stays on 1,
    // 0.03125 × 32 = 1 gives 2, 0.5 gives 17, and anything from 0.96875 up to just below 1 gives
    // 32.
    const Case cases[] = {{0.0, 1}, {0.03124, 1}, {0.03125, 2}, {0.5, 17}, {0.96875, 32}, {0.9999999, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        shell::TipCycle cycle(32);
        cycle.draw(c.r);
        EXPECT_EQ(cycle.current(), c.position);
    }
    shell::TipCycle cycle(32);
    // 0.99 lands on 32, so the first next() wraps to 1 and the second goes on to 2.
    cycle.draw(0.99);
    cycle.next();
    EXPECT_EQ(cycle.current(), 1);
    cycle.next();
    EXPECT_EQ(cycle.current(), 2);
}

TEST(Tips, FirstTipIsDrawnEvenlyFromAllThirtyTwo)
{
    // Index 0 is never counted; positions 1 to 32 index the array directly.
    std::array<int, 33> seen{};
    constexpr int draws = 32000;
    for (int i = 0; i < draws; ++i) {
        shell::TipCycle cycle(32);
        cycle.draw(QRandomGenerator::global()->generateDouble());
        ASSERT_GE(cycle.current(), 1);
        ASSERT_LE(cycle.current(), 32);
        ++seen[static_cast<size_t>(cycle.current())];
    }
    // About 1000 each; the bounds are more than six standard deviations wide.
    for (int position = 1; position <= 32; ++position) {
        SCOPED_TRACE(position);
        // Each position expects 32000 / 32 = 1000 hits with a standard deviation near sqrt(32000 ×
        // 1/32 × 31/32) ≈ 31, so ±200 is about 6.4 of them.
        EXPECT_GT(seen[static_cast<size_t>(position)], 800);
        EXPECT_LT(seen[static_cast<size_t>(position)], 1200);
    }
}

TEST(TipWindow, NextTipAfterTip132ShowsTip101)
{
    TestSettings settings;
    // The picker's 0.99999 lands on position 32, which is tip 132, so the first Next click must
    // wrap to 101.
    frmTip tip(nullptr, [] { return 0.99999; });
    EXPECT_EQ(tip.windowTitle(), QStringLiteral("Tip of the Day"));
    EXPECT_EQ(tip.currentTip(), 32);
    EXPECT_EQ(shownTip(tip), shell::tipText(132));
    tip.findChild<QPushButton*>(QStringLiteral("cmdNextTip"))->click();
    EXPECT_EQ(shownTip(tip), shell::tipText(101));
    tip.findChild<QPushButton*>(QStringLiteral("cmdNextTip"))->click();
    EXPECT_EQ(shownTip(tip), shell::tipText(102));
}

TEST(TipWindow, TheBoxStoresTheSettingOnEveryClick)
{
    TestSettings settings;
    // The setting already reads "1" once the window is built, and each click on the box writes the
    // new value at once rather than on closing.
    frmTip tip(nullptr, [] { return 0.0; });
    auto* box = tip.findChild<QCheckBox*>(QStringLiteral("chkLoadTipsAtStartup"));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(settings.stored(Options, ShowTips), QStringLiteral("1"));
    box->click();
    EXPECT_EQ(settings.stored(Options, ShowTips), QStringLiteral("0"));
    box->click();
    EXPECT_EQ(settings.stored(Options, ShowTips), QStringLiteral("1"));
}

TEST(TipWindow, ShownAtStartOnlyWhileTheSettingIsOn)
{
    struct Case { const char* stored; bool shown; };
    // Absent, on, off, a larger number, and text that is no number (taken as the default, on).
    const Case cases[] = {{nullptr, true}, {"1", true}, {"0", false}, {"-1", false}, {"2", true}, {"yes", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        TestSettings settings;
        if (c.stored)
            settings.store(Options, ShowTips, QString::fromLatin1(c.stored));
        bool opened = false;
        // The closing handler is only installed for the cases that are expected to show the
        // window.
        if (c.shown)
            whenModalOpens([&opened](QWidget* modal) {
                opened = modal->objectName() == QLatin1String("frmTip");
                modal->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            });
        EXPECT_EQ(shell::showTipOfTheDay(nullptr), c.shown);
        EXPECT_EQ(opened, c.shown);
        // When the window is shown, the setting ends as "1" whatever it held before, even "2" or
        // "yes"; when it is not shown, the stored text is left as it was.
        if (c.shown) {
            EXPECT_EQ(settings.stored(Options, ShowTips), QStringLiteral("1"));
        } else {
            EXPECT_EQ(settings.stored(Options, ShowTips), QString::fromLatin1(c.stored));
        }
    }
}

TEST(TipWindow, UntickingTheBoxMeansNoTipAtTheNextStart)
{
    TestSettings settings;
    // Unticking the box in the open window stores "0", so the next call shows nothing and returns
    // false.
    whenModalOpens([](QWidget* modal) {
        modal->findChild<QCheckBox*>(QStringLiteral("chkLoadTipsAtStartup"))->click();
        modal->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    ASSERT_TRUE(shell::showTipOfTheDay(nullptr));
    EXPECT_EQ(settings.stored(Options, ShowTips), QStringLiteral("0"));
    EXPECT_FALSE(shell::showTipOfTheDay(nullptr));
}

TEST(TipWindow, TheOwnerIsAskedForBannerTwo)
{
    TestSettings settings;
    std::vector<int> requests;
    whenModalOpens([](QWidget* modal) {
        // The window is activated and events are processed before OK, giving it the chance to ask
        // its owner for a banner; only the first request, index 2, is checked.
        modal->activateWindow();
        QCoreApplication::processEvents();
        modal->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    shell::showTipOfTheDay(nullptr, [&requests](frmTip&, int index) { requests.push_back(index); });
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front(), 2);
}

// Start-up shows the tip while its hourglass is up: the tip is read under the normal pointer, and
// the hourglass is back for the rest of the start once it closes.
TEST(TipWindow, TheTipIsReadUnderTheNormalPointerThoughStartUpIsBusy)
{
    TestSettings settings;
    // Held for the whole test, like start-up's own hourglass: showTipOfTheDay must lift it while
    // the tip is open and leave a wait cursor in place after.
    const platform::WaitCursor startingUp;
    bool hourglassOverTip = true;
    whenModalOpens([&hourglassOverTip](QWidget* modal) {
        hourglassOverTip = QApplication::overrideCursor() != nullptr;
        modal->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    ASSERT_TRUE(shell::showTipOfTheDay(nullptr));
    EXPECT_FALSE(hourglassOverTip);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}
