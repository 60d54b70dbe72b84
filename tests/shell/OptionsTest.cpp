/*
 * Tests the options window: how stored settings tick its two boxes when it opens, how each click
 * is written back at once, and how the tip window and the backup offer at exit follow the same
 * keys. Each test sets up its settings or backup fixture before any window exists. Windows opened
 * in inner blocks are destroyed before the behaviour they set is checked.
 */
#include "shell/BackupFixtures.h"
#include "shell/frmBackupAndRestore.h"
#include "shell/frmOptions.h"
#include "shell/frmTip.h"

#include "platform/DialogSeam.h"
#include "platform/Edition.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Finds a box by its object name "chkOptions(N)". Index 0 is the tips box and index 1 the backup
// prompt, as the captions test confirms. The result is null if no such child exists.
QCheckBox* option(QWidget& window, int index)
{
    return window.findChild<QCheckBox*>(QStringLiteral("chkOptions(%1)").arg(index));
}

} // namespace

TEST(Options, WithNoStoredKeysBothBoxesOpenTickedAndAreStored)
{
    TestSettings settings;
    frmOptions window;
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblHeader"))->text(), QStringLiteral(" Options"));
    EXPECT_TRUE(option(window, 0)->isChecked());
    EXPECT_TRUE(option(window, 1)->isChecked());
    EXPECT_EQ(settings.stored(Options, ShowTips), QStringLiteral("1"));
    EXPECT_EQ(settings.stored(Options, PromptForBackup), QStringLiteral("1"));
}

TEST(Options, StoredValuesDecideTheBoxesAndAStoredZeroStays)
{
    struct Case { const char* stored; bool ticked; const char* afterOpening; };
    // Each case gives the stored text, whether the boxes open ticked, and what is stored after
    // opening. For example, "2" ticks the boxes and is rewritten to "1", "-3" leaves them unticked
    // and is kept, and "abc" ticks them and becomes "1".
    const Case cases[] = {{"0", false, "0"}, {"1", true, "1"}, {"2", true, "1"}, {"-3", false, "-3"},
                          {"abc", true, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Fresh settings for every case, so that what one window writes on opening cannot reach
        // the next case.
        TestSettings settings;
        settings.store(Options, ShowTips, QString::fromLatin1(c.stored));
        settings.store(Options, PromptForBackup, QString::fromLatin1(c.stored));
        frmOptions window;
        EXPECT_EQ(option(window, 0)->isChecked(), c.ticked);
        EXPECT_EQ(option(window, 1)->isChecked(), c.ticked);
        EXPECT_EQ(settings.stored(Options, ShowTips), QString::fromLatin1(c.afterOpening));
        EXPECT_EQ(settings.stored(Options, PromptForBackup), QString::fromLatin1(c.afterOpening));
    }
}

TEST(Options, EachClickIsStoredAtOnce)
{
    TestSettings settings;
    frmOptions window;
    option(window, 0)->click();
    EXPECT_EQ(settings.stored(Options, ShowTips), QStringLiteral("0"));
    EXPECT_EQ(settings.stored(Options, PromptForBackup), QStringLiteral("1"));
    option(window, 1)->click();
    EXPECT_EQ(settings.stored(Options, PromptForBackup), QStringLiteral("0"));
    option(window, 0)->click();
    EXPECT_EQ(settings.stored(Options, ShowTips), QStringLiteral("1"));
}

TEST(Options, UntickingTipsMeansNoTipAtStartAndTheTipWindowWritesTheSameKey)
{
    TestSettings settings;
    {
        frmOptions window;
        option(window, 0)->click();
    }
    EXPECT_FALSE(shell::showTipOfTheDay(nullptr));

    // Resets the key to "1" so that the tip window's click is the only write the options window
    // below can read back as unticked.
    settings.store(Options, ShowTips, QStringLiteral("1"));
    {
        frmTip tip;
        tip.findChild<QCheckBox*>(QStringLiteral("chkLoadTipsAtStartup"))->click();
    }
    frmOptions window;
    EXPECT_FALSE(option(window, 0)->isChecked());
}

TEST(Options, UntickingTheBackupPromptMeansNoQuestionAtExit)
{
    BackupFolder folder;
    {
        frmOptions window;
        option(window, 1)->click();
    }
    // The script collects every message and file request made while the exit offer runs, so empty
    // lists mean nothing was asked.
    platform::ScriptedDialogs script;
    shell::offerBackupOnExit();
    EXPECT_TRUE(script.messages.empty());
    EXPECT_TRUE(script.fileRequests.empty());
}

TEST(Options, TheBackupPromptNamesTheEdition)
{
    struct Case { const char* product; const char* caption; };
    const Case cases[] = {{"Orvelle", "Prompt to backup data when exiting Orvelle"},
                          {"Palveros' Lumisca", "Prompt to backup data when exiting Palveros' Lumisca"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        TestSettings settings;
        // The program folder is named after the product, and that name ends the backup prompt's
        // caption while the tips caption stays fixed.
        TestProgramFolder folder(QString::fromUtf8(c.product));
        frmOptions window;
        EXPECT_EQ(option(window, 1)->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(option(window, 0)->text(), QStringLiteral("Show tips at startup"));
    }
}
