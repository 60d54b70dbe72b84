/*
 * Exercises the MDI main window through its fixture by offering child windows, clicking page
 * buttons, tool-bar actions and help links, then checking the log that TestChild records, the
 * tools shown, enabled and tipped, and which help topic is shown. Most tests loop over
 * shell::childWindowRows() and shell::sharedTools(), so the expected button, values, mask, tips,
 * operations and help topic per window come from the same tables the shell reads. TestChild::log()
 * and TestChild::refuseClose() are static state shared across windows, so each test clears the log
 * just before the step it checks and resets the flag itself. Every test first needs
 * loadMainWindow() to succeed; the two edition fixtures pass an edition name to the base
 * constructor.
 */
#include "shell/Help.h"
#include "shell/MainWindowFixture.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QToolBox>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

// Gives each ChildValue the name used in the child log, whose entries read "window.Name=value".
// The return after the switch is reached only for a value outside the enum, which would match just
// the prefix "window.=".
const char* valueName(shell::ChildValue value)
{
    switch (value) {
    case shell::ChildValue::EventTypeID: return "EventTypeID";
    case shell::ChildValue::EventID: return "EventID";
    case shell::ChildValue::DateFormat: return "DateFormat";
    case shell::ChildValue::TimeFormat: return "TimeFormat";
    case shell::ChildValue::GridTimeFormat: return "GridTimeFormat";
    }
    return "";
}

class ChildProtocolTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base fixture must be set up first, since the seed writes into its database.
        MainWindowFixture::SetUp();
        // The ID of the seeded event is kept so that ValuesReachTheWindowBeforeItLoads can expect
        // the exact "EventID=<id>" entry.
        m_eventId = seedWedding();
    }

    frmMDI& loadedWindow()
    {
        frmMDI& w = makeWindow();
        // EXPECT rather than ASSERT, so a failed load still returns the window and the test goes
        // on; the message carries the text of the last dialog shown.
        EXPECT_TRUE(w.loadMainWindow()) << qPrintable(dialogs.lastText());
        return w;
    }

    QStringList visibleSharedTools() const
    {
        // Walks sharedTools() in table order and keeps the visible tools whose maskBit is nonzero,
        // so the list compares element by element with one built from a window's mask in the same
        // order. Tools with maskBit 0 are left out because no mask governs them.
        QStringList names;
        for (const shell::SharedTool& tool : shell::sharedTools())
            if (tool.maskBit != 0 && action(tool.name)->isVisible())
                names << tool.name;
        return names;
    }

    qint64 m_eventId = 0;
};

TEST_F(ChildProtocolTest, EveryPageButtonOpensItsWindowWithValuesMaskTipsAndAdd)
{
    offerAll();
    frmMDI& w = loadedWindow();
    for (const shell::ChildWindowRow& row : shell::childWindowRows()) {
        SCOPED_TRACE(qPrintable(row.button));
        // btnAdd is disabled before each trigger, so its state afterwards is the one the newly
        // opened window set and not one left over from the previous row.
        w.DisableTool(QStringLiteral("btnAdd"));
        // Cleared so that only this row's window entries are checked.
        TestChild::log().clear();
        action(row.button)->trigger();

        EXPECT_EQ(activeName(), row.windowName);
        EXPECT_EQ(openChildren(), QStringList{row.windowName}) << "one child window at a time";

        QStringList expectedLog;
        for (const shell::ChildValue value : row.values) {
            // Only the "window.Name=" prefix is expected, because the values depend on the seeded
            // data. For example, a row whose values are EventID and DateFormat expects
            // "frmX.EventID=" then "frmX.DateFormat=", in that order.
            expectedLog << row.windowName + QLatin1Char('.') + QString::fromLatin1(valueName(value)) + QLatin1Char('=');
        }
        // Keeps the entries of this window that carry '=', which drops Load, Unload and operation
        // entries, leaving only the values in the order they were set.
        QStringList valueLog = TestChild::log().filter(row.windowName + QLatin1Char('.'));
        valueLog.removeIf([](const QString& e) { return !e.contains(QLatin1Char('=')); });
        ASSERT_EQ(valueLog.size(), expectedLog.size());
        for (int i = 0; i < valueLog.size(); ++i)
            EXPECT_TRUE(valueLog[i].startsWith(expectedLog[i])) << qPrintable(valueLog[i]);
        // Load must come after every value, so a window never loads before its values are set.
        EXPECT_EQ(TestChild::log().last(), row.windowName + QStringLiteral(".Load"));

        QStringList expectedTools;
        // The expected tools are those whose bit is set in the row's mask, listed in sharedTools()
        // order to match visibleSharedTools().
        for (const shell::SharedTool& tool : shell::sharedTools())
            if (tool.maskBit != 0 && (row.mask & tool.maskBit))
                expectedTools << tool.name;
        EXPECT_EQ(visibleSharedTools(), expectedTools);
        for (const auto& [tool, tip] : row.tips)
            EXPECT_EQ(action(tool)->toolTip(), tip) << qPrintable(tool);
        EXPECT_EQ(action(QStringLiteral("btnAdd"))->isEnabled(), row.enablesAdd);
        EXPECT_TRUE(action(QStringLiteral("btnHelp"))->isVisible());
        EXPECT_TRUE(action(QStringLiteral("btnExit"))->isVisible());
        // isVisibleTo() checks visibility relative to the main window, so it holds even when the
        // window was never shown on screen.
        EXPECT_TRUE(window->findChild<QToolBar*>(QStringLiteral("bndToolBar"))->isVisibleTo(window.get()));
        EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("bndStatus"))->isVisibleTo(window.get()));
    }
}

TEST_F(ChildProtocolTest, ValuesReachTheWindowBeforeItLoads)
{
    // Only frmCheckLists is offered, so the log holds nothing but that window's entries.
    offer(QStringLiteral("frmCheckLists"));
    frmMDI& w = loadedWindow();
    w.ClickSlider(QStringLiteral("btnCheckLists"));
    // The exact sequence: the four values with their formats, and only then Load.
    EXPECT_EQ(TestChild::log(), (QStringList{QStringLiteral("frmCheckLists.EventID=%1").arg(m_eventId),
                                             QStringLiteral("frmCheckLists.DateFormat=MM/dd/yyyy"),
                                             QStringLiteral("frmCheckLists.TimeFormat=h:nn AP"),
                                             QStringLiteral("frmCheckLists.GridTimeFormat=h:mm AMPM"),
                                             QStringLiteral("frmCheckLists.Load")}));
}

TEST_F(ChildProtocolTest, TipsOfEarlierWindowsStayUntilAnotherSetsThem)
{
    // These four windows show that a tool tip set by one window stays on the shared tool after a
    // window that sets no tip for it opens.
    offer(QStringLiteral("frmEvents"));
    offer(QStringLiteral("frmRSVPs"));
    offer(QStringLiteral("frmLabels"));
    offer(QStringLiteral("frmEnvelopes"));
    frmMDI& w = loadedWindow();
    w.ClickSlider(QStringLiteral("btnRSVPs"));
    // On the first visit to RSVPs, btnMenu has the tip it had before any window changed it.
    EXPECT_EQ(action(QStringLiteral("btnMenu"))->toolTip(), QStringLiteral("Menu Selections"));
    w.ClickSlider(QStringLiteral("btnEvents"));
    w.ClickSlider(QStringLiteral("btnRSVPs"));
    // Events set this tip and RSVPs does not set its own, so Events' tip is still there after the
    // switch back.
    EXPECT_EQ(action(QStringLiteral("btnMenu"))->toolTip(), QStringLiteral("Edit the Menu"));
    w.ClickSlider(QStringLiteral("btnLabels"));
    // Labels and Envelopes each set btnInviteAll's tip, and they differ only by the case of one
    // letter, so the check tells which window set it last.
    EXPECT_EQ(action(QStringLiteral("btnInviteAll"))->toolTip(), QStringLiteral("Select All"));
    w.ClickSlider(QStringLiteral("btnEnvelopes"));
    EXPECT_EQ(action(QStringLiteral("btnInviteAll"))->toolTip(), QStringLiteral("Select all"));
}

TEST_F(ChildProtocolTest, WindowsNotBuiltAreNotOffered)
{
    // Only frmGuests is offered. activeName() shows it is open after loading without any click, so
    // the loaded main window opens it by itself.
    offer(QStringLiteral("frmGuests"));
    frmMDI& w = loadedWindow();
    EXPECT_TRUE(action(QStringLiteral("btnFamilyandFriends"))->isEnabled());
    EXPECT_FALSE(action(QStringLiteral("btnEvents"))->isEnabled());
    // btnSupport opens a help page and no child window, so it stays enabled although its page's
    // windows are not offered.
    EXPECT_TRUE(action(QStringLiteral("btnSupport"))->isEnabled());
    // ClickSlider is called directly on a disabled button; the switch must still be refused.
    w.ClickSlider(QStringLiteral("btnEvents"));
    EXPECT_EQ(activeName(), QStringLiteral("frmGuests")) << "nothing closes for a window that is not offered";
}

TEST_F(ChildProtocolTest, SameButtonReopensTheWindowAfresh)
{
    offer(QStringLiteral("frmGuests"));
    frmMDI& w = loadedWindow();
    // The child open after load is kept to compare its address with that of the reopened one.
    QWidget* first = w.activeChild();
    TestChild::log().clear();
    w.ClickSlider(QStringLiteral("btnFamilyandFriends"));
    // Reopening unloads the old instance first and loads a new one last; the open list still holds
    // a single frmGuests.
    EXPECT_EQ(TestChild::log().first(), QStringLiteral("frmGuests.Unload"));
    EXPECT_EQ(TestChild::log().last(), QStringLiteral("frmGuests.Load"));
    EXPECT_EQ(openChildren(), QStringList{QStringLiteral("frmGuests")});
    EXPECT_NE(w.activeChild(), first);
}

TEST_F(ChildProtocolTest, ChildRefusingToCloseAbandonsTheSwitch)
{
    offer(QStringLiteral("frmGuests"));
    offer(QStringLiteral("frmEvents"));
    frmMDI& w = loadedWindow();
    // A static flag that makes every TestChild refuse to close. It must be reset at the end so the
    // fixture can close its windows.
    TestChild::refuseClose() = true;
    TestChild::log().clear();
    w.ClickSlider(QStringLiteral("btnEvents"));
    EXPECT_EQ(activeName(), QStringLiteral("frmGuests"));
    EXPECT_EQ(openChildren(), QStringList{QStringLiteral("frmGuests")});
    // The log shows only the refusal, with no Load of frmEvents, so the new window is never
    // created when the old one stays.
    EXPECT_EQ(TestChild::log(), QStringList{QStringLiteral("frmGuests.refused close")});
    EXPECT_TRUE(action(QStringLiteral("btnEMail"))->isVisible()) << "the tool bar stays the refusing window's";

    // The refusal also blocks the main window's close, which returns false.
    EXPECT_FALSE(w.close()) << "the main window does not close over it either";
    TestChild::refuseClose() = false;
    w.ClickSlider(QStringLiteral("btnEvents"));
    // With the flag cleared the same click succeeds, and frmEvents replaces frmGuests.
    EXPECT_EQ(openChildren(), QStringList{QStringLiteral("frmEvents")});
}

TEST_F(ChildProtocolTest, ChoosingAPageOpensItsFirstWindow)
{
    offerAll();
    frmMDI& w = loadedWindow();
    auto* pages = w.findChild<QToolBox*>();
    // Each page index maps to the window its page opens first. Page 0 comes last because the tool
    // box starts on page 0, and QToolBox emits no change for the index it already shows.
    const std::pair<int, const char*> cases[] = {{1, "frmGifts"}, {2, "frmMasterBudget"}, {3, "frmCheckLists"},
                                                 {4, "frmReports"}, {5, "frmBackupAndRestore"}, {0, "frmGuests"}};
    for (const auto& [page, windowName] : cases) {
        SCOPED_TRACE(windowName);
        pages->setCurrentIndex(page);
        EXPECT_EQ(activeName(), QString::fromLatin1(windowName));
    }
}

TEST_F(ChildProtocolTest, ToolBarButtonsCallTheOpenWindowsOperations)
{
    offerAll();
    bool storeDialog = false;
    // This second offer of frmGiftStores gives its btnAdd a handler that only sets storeDialog,
    // which the check after the loop relies on.
    offer(QStringLiteral("frmGiftStores"), {{QStringLiteral("btnAdd"), [&](QWidget&) { storeDialog = true; }}});
    frmMDI& w = loadedWindow();
    for (const shell::ChildWindowRow& row : shell::childWindowRows()) {
        SCOPED_TRACE(qPrintable(row.windowName));
        w.ClickSlider(row.button);
        for (const auto& [tool, operation] : row.operations) {
            TestChild::log().clear();
            // toolClick goes through the main window, which must route the tool to the open
            // child's operation.
            w.toolClick(tool);
            // Exactly one entry of the form "window.operation" per tool, so no tool runs more than
            // one operation.
            EXPECT_EQ(TestChild::log(), QStringList{row.windowName + QLatin1Char('.') + operation});
        }
    }
    w.ClickSlider(QStringLiteral("btnGiftStores"));
    TestChild::log().clear();
    w.toolClick(QStringLiteral("btnAdd"));
    // The handler given in the offer ran instead of a logged child operation.
    EXPECT_TRUE(storeDialog);
    EXPECT_TRUE(TestChild::log().isEmpty());

    // Tools without an operation for the window do nothing.
    w.ClickSlider(QStringLiteral("btnGiftsReceived"));
    TestChild::log().clear();
    // This mixes tools with no operation for frmGiftsReceived, including the label lblDaysLeft.
    for (const char* tool : {"btnAdd", "btnPrint", "btnMenu", "lblDaysLeft"})
        w.toolClick(QString::fromLatin1(tool));
    EXPECT_TRUE(TestChild::log().isEmpty());
    // Clicking these tools raises no message box either.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ChildProtocolTest, HelpOpensTheTopicOfTheOpenWindow)
{
    offerAll();
    frmMDI& w = loadedWindow();
    for (const shell::ChildWindowRow& row : shell::childWindowRows()) {
        SCOPED_TRACE(qPrintable(row.windowName));
        w.ClickSlider(row.button);
        action(QStringLiteral("btnHelp"))->trigger();
        // Each window's help button opens its row's helpTopic inside the program's own help
        // window.
        EXPECT_EQ(shownHelpTopic(), row.helpTopic);
        EXPECT_FALSE(shownHelpText().trimmed().isEmpty()) << "a real page";
        // The page text must have its "{product}" placeholder replaced before it is shown.
        EXPECT_FALSE(shownHelpText().contains(QStringLiteral("{product}")));
    }
    EXPECT_TRUE(dialogs.messages.empty());
    // Help topics render inside the help window, so no URL reaches the browser fake.
    EXPECT_TRUE(browser.opened.empty()) << "help needs no browser";
}

class HelpContentsTest : public MainWindowFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // GetParam() is already valid in the fixture's constructor, so the edition name reaches
    // MainWindowFixture before any test code runs.
    HelpContentsTest() : MainWindowFixture(QString::fromLatin1(GetParam())) {}
};

// The help's contents name each page button's window as the button reads ("Invite Family and
// Friends to Events", not the old "Invite People to Events") and link it to the window's topic.
TEST_P(HelpContentsTest, TheContentsNameEachWindowAsItsButtonReads)
{
    // This fixture has no SetUp of its own, so it seeds and offers the windows here.
    seedWedding();
    offerAll();
    frmMDI& w = makeWindow();
    ASSERT_TRUE(w.loadMainWindow()) << qPrintable(dialogs.lastText());
    w.ClickSlider(QStringLiteral("btnFamilyandFriends"));
    action(QStringLiteral("btnHelp"))->trigger();
    shell::frmHelp* help = shell::helpWindow();
    ASSERT_NE(help, nullptr);
    // Goes from the window's topic to the contents page.
    help->findChild<QToolButton*>(QStringLiteral("cmdContents"))->click();
    ASSERT_EQ(shownHelpTopic(), shell::HelpContentsTopic);
    // Each link of the contents page: its text and the page it opens.
    QMap<QString, QString> links;
    const QTextDocument* page = help->findChild<QTextBrowser*>(QStringLiteral("txtTopic"))->document();
    // Walks every block and fragment of the rendered page and maps each anchor's text to its href.
    // If the same text appears twice, QMap::insert keeps the last href.
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().isAnchor())
                links.insert(fragment.fragment().text(), fragment.fragment().charFormat().anchorHref());
    for (const shell::ChildWindowRow& row : shell::childWindowRows()) {
        const auto* button = w.findChild<QAction*>(row.button);
        // Rows without a button, without a QAction of that name, or with topic 0 have no entry in
        // the contents to check.
        if (row.button.isEmpty() || !button || row.helpTopic == 0)
            continue;
        // The button caption is normalised as the contents write it: a caption broken over lines
        // joins with spaces, and '&' mnemonic marks are removed.
        const QString caption = button->text().replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('&'));
        SCOPED_TRACE(qPrintable(caption));
        // Each caption must link to "<topic>.html"; for example, topic 1011 must link to
        // "1011.html". Comparing std::string values makes gtest print both strings on a failure.
        EXPECT_EQ(links.value(caption).toStdString(), QStringLiteral("%1.html").arg(row.helpTopic).toStdString());
    }
    // The help window is closed here before the fixture ends.
    shell::closeHelpWindow();
}

INSTANTIATE_TEST_SUITE_P(Editions, HelpContentsTest, ::testing::Values("Orvelle", "Palveros' Lumisca"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // gtest allows only letters, digits and underscores in parameter
                             // names, and the second edition name has an apostrophe and a space,
                             // so fixed names are given by index.
                             return std::string(info.index == 0 ? "Orvelle" : "Lumisca");
                         });

TEST_F(ChildProtocolTest, HelpWindowGoesBackForwardAndToTheContents)
{
    offer(QStringLiteral("frmEvents"));
    frmMDI& w = loadedWindow();
    w.ClickSlider(QStringLiteral("btnEvents"));
    action(QStringLiteral("btnHelp"))->trigger();
    // This is the topic the help button opens for frmEvents, and the history checks below start
    // from it.
    ASSERT_EQ(shownHelpTopic(), 1011);
    shell::frmHelp* help = shell::helpWindow();
    // Each click looks up the named tool button inside the help window.
    auto click = [help](const char* name) { help->findChild<QToolButton*>(QString::fromLatin1(name))->click(); };

    click("cmdContents");
    EXPECT_EQ(shownHelpTopic(), shell::HelpContentsTopic);
    // Back returns to the window's topic, and Forward then returns to the contents, so both
    // directions of the history are checked.
    click("cmdBack");
    EXPECT_EQ(shownHelpTopic(), 1011);
    click("cmdForward");
    EXPECT_EQ(shownHelpTopic(), shell::HelpContentsTopic);

    // A link between pages opens in the help window; a web link goes out through the URL opener.
    auto* page = help->findChild<QTextBrowser*>(QStringLiteral("txtTopic"));
    // Emitting anchorClicked stands in for a click on a link. A relative "N.html" link opens topic
    // N in the same window.
    emit page->anchorClicked(QUrl(QStringLiteral("1003.html")));
    EXPECT_EQ(shownHelpTopic(), 1003);
    emit page->anchorClicked(QUrl(QStringLiteral("https://www.example.com/")));
    // An absolute web link leaves the topic unchanged and goes to the URL opener, which records it
    // exactly once.
    EXPECT_EQ(shownHelpTopic(), 1003);
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened.front(), QUrl(QStringLiteral("https://www.example.com/")));
}

// The help opens over the main window, not in the screen's corner, and Esc closes it.
TEST_F(ChildProtocolTest, HelpOpensOverTheMainWindowAndEscClosesIt)
{
    frmMDI& w = loadedWindow();
    // A fixed geometry away from the screen's origin makes the centring and the not-at-(0, 0)
    // checks meaningful.
    w.setGeometry(300, 200, 1000, 700);
    w.show();
    QApplication::setActiveWindow(&w);
    // The window must really be active, because the help is placed relative to it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.toolClick(QStringLiteral("btnHelp"));
    shell::frmHelp* help = shell::helpWindow();
    ASSERT_NE(help, nullptr);
    // Centred over it as far as the screen allows.
    EXPECT_TRUE(w.frameGeometry().contains(help->frameGeometry().center()));
    EXPECT_NE(help->pos(), QPoint(0, 0)) << "in the screen's corner";

    // The help window is activated so that the Esc key is delivered to it.
    QApplication::setActiveWindow(help);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help->findChild<QTextBrowser*>(QStringLiteral("txtTopic")), Qt::Key_Escape);
    // A topic of -1 means no help window is showing any more.
    EXPECT_EQ(shownHelpTopic(), -1) << "Esc left the help open";
}

TEST_F(ChildProtocolTest, HelpWithoutAWindowAndSupportOpenTheirPages)
{
    frmMDI& w = loadedWindow();
    // With no child window open, help falls back to the contents page.
    w.toolClick(QStringLiteral("btnHelp"));
    EXPECT_EQ(shownHelpTopic(), shell::HelpContentsTopic);
    w.toolClick(QStringLiteral("btnSupport"));
    // Support opens its page in the help window as well, not in the browser.
    EXPECT_EQ(shownHelpTopic(), shell::SupportTopic);
    EXPECT_TRUE(browser.opened.empty());
}

TEST_F(ChildProtocolTest, MissingHelpTopicIsReportedNotOpened)
{
    // Topic 4242 has no page. HtmlHelp returns false, opens no window, and shows exactly one
    // exclamation message that names the number.
    EXPECT_FALSE(shell::HtmlHelp(nullptr, QStringLiteral("Orvelle4.chm"), 4242));
    EXPECT_EQ(shownHelpTopic(), -1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages.front().text.contains(QStringLiteral("4242")));
    EXPECT_EQ(dialogs.messages.front().icon, platform::MsgIcon::Exclamation);

    // Without any browser the help still opens.
    platform::RecordingUrlOpener none(platform::RecordingUrlOpener::Outcome::NoBrowser);
    EXPECT_TRUE(shell::HtmlHelp(nullptr, QStringLiteral("Orvelle4.chm"), 1003));
    EXPECT_EQ(shownHelpTopic(), 1003);
    // The count is still 1, so a successful open adds no message.
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// Help asked from a modal dialog stands over the dialog and takes the user's clicks while the dialog
// is still open; it stays open once the dialog has closed.
TEST_F(ChildProtocolTest, HelpFromAModalDialogIsUsableOverIt)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("askingDialog"));
    dialog.resize(300, 200);
    bool helped = false;
    bool clicked = false;
    // A zero-time single shot runs only once exec() has started the dialog's modal loop, so
    // everything inside happens while the dialog blocks other windows.
    QTimer::singleShot(0, &dialog, [&] {
        helped = shell::HtmlHelp(&dialog, QStringLiteral("Orvelle4.chm"), 1018);
        shell::frmHelp* help = shell::helpWindow();
        if (!helped || !help || !help->windowHandle()) {
            // Rejecting ends exec(), so a failed help open ends the test with failures instead of
            // leaving the modal loop running.
            dialog.reject();
            return;
        }
        // The help window must be transient for the dialog, so it stays over it.
        EXPECT_EQ(help->windowHandle()->transientParent(), dialog.windowHandle());
        // A click delivered as the window system delivers it: a window blocked by the dialog would drop it.
        auto* contents = help->findChild<QToolButton*>(QStringLiteral("cmdContents"));
        // The click is sent to the QWindow and not to the widget, so it takes the same path as a
        // real click and is dropped if modality blocks the help window.
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, contents->mapTo(help, contents->rect().center()));
        // Lets the queued mouse events reach the button before the topic is read.
        QCoreApplication::processEvents();
        clicked = help->currentTopic() == shell::HelpContentsTopic;
        // Accepting ends the modal loop so that the test can continue past exec().
        dialog.accept();
    });
    dialog.exec();
    EXPECT_TRUE(helped);
    EXPECT_TRUE(clicked) << "the help took the click while the dialog was open";
    EXPECT_NE(shownHelpTopic(), -1) << "the help outlives the dialog";
    shell::closeHelpWindow();
}

TEST_F(ChildProtocolTest, EnableAndDisableToolByName)
{
    offer(QStringLiteral("frmGuests")); // shows btnDelete
    frmMDI& w = loadedWindow();
    QAction* del = action(QStringLiteral("btnDelete"));
    // Disabling twice and then enabling once leaves the tool enabled, so the calls set a state and
    // do not count.
    w.DisableTool(QStringLiteral("btnDelete"));
    w.DisableTool(QStringLiteral("btnDelete"));
    EXPECT_FALSE(del->isEnabled());
    w.EnableTool(QStringLiteral("btnDelete"));
    EXPECT_TRUE(del->isEnabled());

    // A window that hides the button and one that shows it again: the state set last holds.
    offer(QStringLiteral("frmGifts"));
    w.DisableTool(QStringLiteral("btnDelete"));
    // frmGiftsReceived hides btnDelete, and the enable then arrives while the tool is hidden.
    w.ClickSlider(QStringLiteral("btnGiftsReceived"));
    w.EnableTool(QStringLiteral("btnDelete"));
    w.ClickSlider(QStringLiteral("btnFamilyandFriends"));
    // Back in frmGuests the tool is visible again, and the enable made while it was hidden still
    // holds.
    EXPECT_TRUE(del->isVisible());
    EXPECT_TRUE(del->isEnabled());
    // An unknown tool name is ignored without a crash.
    w.EnableTool(QStringLiteral("btnNoSuchTool")); // a wrong name is not fatal
    EXPECT_TRUE(platform::mainWindow() == &w) << "child windows reach the main window through the host";
}

TEST_F(ChildProtocolTest, MakersButtonOpensTheHomePage)
{
    frmMDI& w = loadedWindow();
    // The maker's button opens one URL whose path is the site's root.
    w.toolClick(QStringLiteral("btnQuillmere"));
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened.front().path(), QStringLiteral("/"));
}

class LumiscaTest : public MainWindowFixture {
protected:
    // The fixture is built with the private-label edition's name, which sets the file names, help
    // and maker's page the test checks.
    LumiscaTest() : MainWindowFixture(QStringLiteral("Palveros' Lumisca")) {}
};

TEST_F(LumiscaTest, PrivateLabelEditionHasItsOwnFilesHelpAndMakersPage)
{
    seedWedding();
    // The hook replaces picture loading with a plain red pixmap 50 + kind pixels wide and 10 high,
    // so the banner's icon is not null without any image file.
    shell::mainWindowHooks().loadPicture = [](int kind) -> std::optional<QPixmap> {
        QPixmap picture(50 + kind, 10);
        picture.fill(Qt::red);
        return picture;
    };
    frmMDI& w = makeWindow();
    ASSERT_TRUE(w.loadMainWindow());
    // The help file and database names follow the edition.
    EXPECT_EQ(w.HelpFileName(), QStringLiteral("Lumisca4.chm"));
    EXPECT_EQ(w.DBName(), QStringLiteral("Lumisca4DB.MDB"));
    EXPECT_FALSE(action(QStringLiteral("lblBanner"))->icon().isNull());
    w.toolClick(QStringLiteral("btnQuillmere"));
    w.toolClick(QStringLiteral("btnHelp"));
    // Only the maker's button opens a URL; help opens in its own window, so a single URL is
    // recorded.
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0].path(), QStringLiteral("/lumisca.htm"));
    EXPECT_EQ(shownHelpTopic(), shell::HelpContentsTopic);
    EXPECT_TRUE(shownHelpText().contains(QStringLiteral("Welcome to Palveros' Lumisca")));
}

// A tool button on the bar is painted at the bar's square icon size whatever its own: the banner
// came out 24 by 3 pixels on a real desktop while the button claimed 200 by 31.
TEST_F(LumiscaTest, WideBannerKeepsItsProportionsOnTheAboutTool)
{
    seedWedding();
    // A banner of 200 by 31 pixels, the proportions that were drawn squashed on a real tool bar.
    shell::mainWindowHooks().loadPicture = [](int) -> std::optional<QPixmap> {
        QPixmap banner(200, 31);
        banner.fill(Qt::red);
        return banner;
    };
    frmMDI& w = makeWindow();
    ASSERT_TRUE(w.loadMainWindow());
    auto* bar = w.findChild<QToolBar*>(QStringLiteral("bndToolBar"));
    auto* button = w.findChild<QToolButton*>(QStringLiteral("cmdBanner"));
    ASSERT_NE(button, nullptr);
    // iconSize() is the size the button paints, which must be at least the bar's icon height.
    const QSize shown = button->iconSize();
    EXPECT_GE(shown.height(), bar->iconSize().height());
    // The width-to-height ratio must stay within 0.25 of 200/31, about 6.45. A 24 by 3 result
    // gives 8 and fails.
    EXPECT_NEAR(double(shown.width()) / shown.height(), 200.0 / 31.0, 0.25);
    // The size hint is worked out from what the style paints.
    EXPECT_GE(button->sizeHint().width(), shown.width());
    EXPECT_LT(button->sizeHint().height(), shown.height() + 16);

    // The banner stays the About tool: in the tools' order, and it opens the About box.
    bool aboutShown = false;
    // The hook records the About call instead of showing a box.
    shell::mainWindowHooks().showAbout = [&aboutShown](QWidget*) { aboutShown = true; };
    button->click();
    EXPECT_TRUE(aboutShown);
    const QList<QAction*> tools = bar->actions();
    ASSERT_FALSE(tools.isEmpty());
    // The bar's first action is a widget action that holds cmdBanner, so the banner keeps the
    // first place among the tools.
    EXPECT_EQ(bar->widgetForAction(tools.first())->findChild<QToolButton*>(QStringLiteral("cmdBanner")), button);
}

} // namespace
