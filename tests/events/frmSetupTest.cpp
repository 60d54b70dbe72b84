/*
 * Walks the first-run setup wizard page by page against a fresh program folder, checking its
 * buttons, texts and validation, and then the tables that Finish writes into that folder's
 * database. The fixture builds the folder for a product name, opens the wizard with an optional
 * picture source, and reaches its controls by object name. Buttons 0 to 3 serve as Cancel, Back,
 * Next and Finish, and the five pages sit in a stacked widget whose index the tests read. Message
 * boxes are scripted by default; some tests swap in real modal boxes, answered by key or click, to
 * check focus and default buttons. The outcome status and help flag are read after the wizard
 * closes.
 */
#include "events/frmSetup.h"
#include "events/SeedTestSupport.h"
#include "events/SetupTexts.h"
#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/NullableDateTimeEdit.h"
#include "support/ModalMessageBoxes.h"
#include "support/TestDatabase.h"
#include "support/WindowControls.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using platform::MsgAnswer;
using seedtest::count;
using seedtest::rows;

using testsupport::control;

namespace {

// Fixture for every wizard test. The product name passed to the constructor picks the program
// folder, and a subclass passes a different name.
class WizardTest : public ::testing::Test {
protected:
    explicit WizardTest(const QString& product = QStringLiteral("Orvelle")) : folder(product) {}

    // Creates a new wizard on each call; an empty source is passed when a test does not care about
    // the picture.
    void open(frmSetup::PictureSource source = {})
    {
        wizard = std::make_unique<frmSetup>(nullptr, std::move(source));
        wizard->show();
    }

    QPushButton* button(int index) { return control<QPushButton>(*wizard, QStringLiteral("cmdInitialize_%1").arg(index)); }
    // Index 0 is the title box, 1 the first name and 2 the last name; the groom also has a suffix
    // box at index 3.
    QLineEdit* bride(int index) { return control<QLineEdit>(*wizard, QStringLiteral("txtBride_%1").arg(index)); }
    QLineEdit* groom(int index) { return control<QLineEdit>(*wizard, QStringLiteral("txtGroom_%1").arg(index)); }
    // The date box is reached as a line edit and cast to NullableDateEdit wherever a date is set
    // directly.
    QLineEdit* date() { return control<QLineEdit>(*wizard, QStringLiteral("dtmDate")); }
    // Page 0 is the welcome page, and page 4 is the last page, where Finish becomes available.
    int page() { return control<QStackedWidget>(*wizard, QStringLiteral("tabInitialize"))->currentIndex(); }
    QString pageText(int index)
    {
        return control<QLabel>(*wizard, QStringLiteral("lblInitialize_%1").arg(index))->text();
    }
    void next() { button(2)->click(); }
    void back() { button(1)->click(); }

    // Fills the four name boxes and the date. The titles keep their preset values, which is enough
    // for Next.
    void fillCouple(const QDate& wedding)
    {
        bride(1)->setText(QStringLiteral("Jane"));
        bride(2)->setText(QStringLiteral("Smith"));
        groom(1)->setText(QStringLiteral("John"));
        groom(2)->setText(QStringLiteral("Jones"));
        static_cast<platform::NullableDateEdit*>(date())->setDate(wedding);
    }

    // From the first page to the last with the couple filled in.
    void walkToTheEnd(const QDate& wedding)
    {
        // Goes from page 0 to page 1, fills it, then clicks Next three times through pages 2 and 3
        // to reach page 4. An ASSERT here only leaves this helper.
        next();
        fillCouple(wedding);
        next();
        next();
        next();
        ASSERT_EQ(page(), 4);
    }

    bool isVisible() { return wizard->isVisible(); }

    // Declared before the wizard, so it is built first and destroyed after the wizard.
    TestProgramFolder folder;
    // Holds scripted answers and records every message box the wizard raises.
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<frmSetup> wizard;
};

TEST_F(WizardTest, OpensOnTheWelcomePageWithItsInitialValues)
{
    int pictureRequests = 0;
    // Counts calls to the picture source and offers no picture.
    open([&]() -> std::optional<QPixmap> {
        ++pictureRequests;
        return std::nullopt;
    });
    EXPECT_EQ(pictureRequests, 0); // the main edition keeps its own picture
    EXPECT_EQ(wizard->objectName(), QStringLiteral("frmSetup"));
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Orvelle Setup"));
    EXPECT_EQ(page(), 0);
    EXPECT_FALSE(button(1)->isEnabled());
    EXPECT_TRUE(button(2)->isEnabled());
    // Next is the default button on the welcome page, so Enter advances.
    EXPECT_TRUE(button(2)->isDefault());
    EXPECT_FALSE(button(3)->isEnabled());
    EXPECT_EQ(button(0)->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(pageText(0), QStringLiteral("Congratulations on your engagement!  The people at Quillmere wish you the best.  "
                                          "There is a lot of work ahead, and Orvelle will help you out.  First, you need "
                                          "to setup your wedding folder.  Click on Next to begin. "));
    EXPECT_EQ(pageText(1), QStringLiteral("Please enter the  required information below.  This information must be "
                                          "entered in order to proceed:"));
    EXPECT_EQ(pageText(4), QStringLiteral("That is it!  Orvelle will now setup your wedding folder.  Once again, "
                                          "congratulations, and thanks again for using Orvelle!  Please select Finish "
                                          "to setup your wedding folder."));
    EXPECT_EQ(bride(0)->text(), QStringLiteral("Miss"));
    EXPECT_EQ(groom(0)->text(), QStringLiteral("Mr."));
    // The date starts empty rather than at today.
    EXPECT_TRUE(date()->text().isEmpty());
    EXPECT_TRUE(control<QRadioButton>(*wizard, QStringLiteral("optInitialize_0"))->isChecked());
    EXPECT_EQ(control<QRadioButton>(*wizard, QStringLiteral("optInitialize_1"))->text(),
              QStringLiteral("Track ceremony and reception as two seperate events"));
    // All five event check boxes start cleared, while the show-help box starts checked.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(control<QCheckBox>(*wizard, QStringLiteral("chkEvents_%1").arg(i))->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*wizard, QStringLiteral("chkShowHelp"))->isChecked());
}

TEST_F(WizardTest, NextOnTheCouplePageWaitsForTheSixNamesAndADateFromToday)
{
    open();
    next();
    ASSERT_EQ(page(), 1);
    EXPECT_FALSE(button(2)->isEnabled()); // titles only
    EXPECT_TRUE(button(1)->isEnabled());

    const QDate today = QDate::currentDate();
    fillCouple(today);
    EXPECT_TRUE(button(2)->isEnabled()); // today is accepted; the suffix may stay empty

    // Steps run in order on the same form, so each expectation depends on what the earlier steps
    // left. For example, "the date changed while a name is blank" is still refused because the
    // step before cleared the groom's last name.
    struct Step {
        const char* name;
        std::function<void()> change;
        bool nextEnabled;
    } steps[] = {
        {"date yesterday", [&] { static_cast<platform::NullableDateEdit*>(date())->setDate(today.addDays(-1)); }, false},
        {"date typed next year", [&] { date()->setText(QDate(today.year() + 1, 6, 12).toString(QStringLiteral("M/d/yyyy"))); }, true},
        {"a last name cleared", [&] { groom(2)->clear(); }, false},
        {"the date changed while a name is blank", [&] { date()->setText(QDate(today.year() + 1, 7, 1).toString(QStringLiteral("M/d/yyyy"))); }, false},
        {"the name typed again", [&] { groom(2)->setText(QStringLiteral("Jones")); }, true},
        {"blanks only", [&] { bride(1)->setText(QStringLiteral("   ")); }, false},
        {"first name back", [&] { bride(1)->setText(QStringLiteral("Jane")); }, true},
        {"a title cleared", [&] { bride(0)->clear(); }, false},
        {"title back", [&] { bride(0)->setText(QStringLiteral("Ms.")); }, true},
        {"date that is no date", [&] { date()->setText(QStringLiteral("13/45/2030")); }, false},
        {"date empty", [&] { date()->clear(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(button(2)->isEnabled(), step.nextEnabled);
    }
}

TEST_F(WizardTest, BackAndNextMoveOnePageAndSwitchFinish)
{
    open();
    walkToTheEnd(QDate::currentDate().addDays(30));
    // On the last page Next is off, while Finish is on and is the default.
    EXPECT_FALSE(button(2)->isEnabled());
    EXPECT_TRUE(button(3)->isEnabled());
    EXPECT_TRUE(button(3)->isDefault());

    // Going back one page swaps them: Next is on and default again, and Finish is off.
    back();
    EXPECT_EQ(page(), 3);
    EXPECT_TRUE(button(2)->isEnabled());
    EXPECT_FALSE(button(3)->isEnabled());
    EXPECT_TRUE(button(2)->isDefault());
    next();
    EXPECT_EQ(page(), 4);
    EXPECT_TRUE(button(3)->isEnabled());

    // Four more Back clicks reach the welcome page one page at a time, and there Back is disabled.
    for (int expected = 3; expected >= 0; --expected) {
        back();
        EXPECT_EQ(page(), expected);
    }
    EXPECT_FALSE(button(1)->isEnabled());
    EXPECT_TRUE(button(2)->isEnabled());

    // Enter presses the default button: Next, and Finish on the last page.
    auto enter = [&] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(wizard.get(), &key);
    };
    // The couple entered by walkToTheEnd is still filled in, so Enter passes the couple page;
    // three more presses reach page 4, and the fifth presses Finish.
    enter();
    EXPECT_EQ(page(), 1);
    for (int i = 0; i < 3; ++i)
        enter();
    EXPECT_EQ(page(), 4);
    enter();
    EXPECT_EQ(wizard->outcome().status, frmSetup::Outcome::Status::Finished);
    EXPECT_FALSE(isVisible());
}

TEST_F(WizardTest, NameBoxesTakeNoMoreThanTheirColumnsHold)
{
    open();
    next();
    const QString sixty(60, QLatin1Char('n'));
    for (QLineEdit* box : {bride(1), bride(2), groom(1), groom(2)}) {
        box->setText(sixty);
        // Sixty characters typed into each name box are cut to 50.
        EXPECT_EQ(box->text().size(), 50) << box->objectName().toStdString();
    }
    // The titles keep their presets and tomorrow's date passes the check, so Next moves on.
    static_cast<platform::NullableDateEdit*>(date())->setDate(QDate::currentDate().addDays(1));
    next();
    next();
    next();
    button(3)->click();
    EXPECT_EQ(wizard->outcome().status, frmSetup::Outcome::Status::Finished);
    auto db = folder.connect();
    // Both stored guests keep first and last names of exactly 50 characters.
    EXPECT_EQ(count(*db, QStringLiteral("SELECT count(*) FROM GuestNames WHERE length(GFName) = 50 AND length(GLName) = 50")), 2);
}

TEST_F(WizardTest, FinishWithOneCombinedEventSetsUpTheWedding)
{
    open();
    const QDate wedding = QDate::currentDate().addMonths(8);
    walkToTheEnd(wedding);
    button(3)->click();

    EXPECT_FALSE(isVisible());
    EXPECT_EQ(wizard->outcome().status, frmSetup::Outcome::Status::Finished);
    EXPECT_TRUE(wizard->outcome().showHelp);
    // A successful finish shows no message.
    EXPECT_TRUE(dialogs.messages.empty());

    auto db = folder.connect();
    // One combined event gives a single Events row with flag 0, named from the two last names.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT EventTypeID, EventName, EventFlag FROM Events")),
              QStringList{QStringLiteral("1|Smith \\ Jones Wedding|0")});
    // A single primary party is dated on the wedding day.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT PartyName, Date, PrimaryFlag FROM Parties")),
              QStringList{QStringLiteral("Ceremony and Reception|%1|1").arg(wedding.toString(Qt::ISODate))});
    EXPECT_EQ(count(*db, QStringLiteral("SELECT count(*) FROM Picklists")), 28);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT count(*) FROM Invitees")), 2);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT count(*) FROM Music")), 12);
    // Categories and checklists are copied row for row from their default tables.
    EXPECT_EQ(count(*db, QStringLiteral("SELECT count(*) FROM SPCategories")),
              count(*db, QStringLiteral("SELECT count(*) FROM DefCategories")));
    EXPECT_EQ(count(*db, QStringLiteral("SELECT count(*) FROM CheckLists")),
              count(*db, QStringLiteral("SELECT count(*) FROM DefCheckLists")));
    EXPECT_EQ(count(*db, QStringLiteral("SELECT count(*) FROM GroupIDs WHERE Label <> ''")), 2);
    // The couple's names at their party, composed as every later change composes them.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT GuestNames.GFName, "
                                       "substr(FormalLabel, 1, instr(FormalLabel || char(13), char(13)) - 1), trim(CasualLabel) "
                                       "FROM PartyDetails INNER JOIN GuestNames ON GuestNames.GroupID = PartyDetails.GroupID "
                                       "ORDER BY GuestNames.GuestID")),
              (QStringList{QStringLiteral("Jane|Miss Jane Smith|Jane Smith"), QStringLiteral("John|Mr. John Jones|John Jones")}));
}

TEST_F(WizardTest, FinishWithTwoEventsAndChosenPartiesThroughTheModalCall)
{
    const QDate wedding = QDate::currentDate().addDays(1);
    // The modal call returns only when the wizard closes: drive it once it is up.
    QTimer::singleShot(0, [&] {
        // The wizard is found as the active modal widget and driven through object names, because
        // Setup holds the only pointer to it.
        auto* shown = qobject_cast<frmSetup*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        auto find = [&](const QString& name) { return shown->findChild<QWidget*>(name); };
        static_cast<QPushButton*>(find(QStringLiteral("cmdInitialize_2")))->click();
        static_cast<QLineEdit*>(find(QStringLiteral("txtBride_0")))->setText(QStringLiteral("Dr."));
        static_cast<QLineEdit*>(find(QStringLiteral("txtBride_1")))->setText(QStringLiteral("Ann"));
        static_cast<QLineEdit*>(find(QStringLiteral("txtBride_2")))->setText(QStringLiteral("Lee"));
        static_cast<QLineEdit*>(find(QStringLiteral("txtGroom_1")))->setText(QStringLiteral("Bob"));
        static_cast<QLineEdit*>(find(QStringLiteral("txtGroom_2")))->setText(QStringLiteral("Lee"));
        // Only the groom is given a suffix; the bride's stays empty and is stored as an empty
        // string.
        static_cast<QLineEdit*>(find(QStringLiteral("txtGroom_3")))->setText(QStringLiteral("Jr."));
        static_cast<platform::NullableDateEdit*>(find(QStringLiteral("dtmDate")))->setDate(wedding);
        static_cast<QPushButton*>(find(QStringLiteral("cmdInitialize_2")))->click();
        // Separate ceremony and reception are chosen on the third page.
        static_cast<QRadioButton*>(find(QStringLiteral("optInitialize_1")))->setChecked(true);
        static_cast<QPushButton*>(find(QStringLiteral("cmdInitialize_2")))->click();
        // Two of the five party check boxes are ticked, which adds two more parties.
        static_cast<QCheckBox*>(find(QStringLiteral("chkEvents_0")))->setChecked(true);
        static_cast<QCheckBox*>(find(QStringLiteral("chkEvents_4")))->setChecked(true);
        static_cast<QPushButton*>(find(QStringLiteral("cmdInitialize_2")))->click();
        // Help is switched off here, and the outcome reports that below.
        static_cast<QCheckBox*>(find(QStringLiteral("chkShowHelp")))->setChecked(false);
        static_cast<QPushButton*>(find(QStringLiteral("cmdInitialize_3")))->click();
    });
    // Returns only after Finish has closed the wizard.
    const frmSetup::Outcome outcome = frmSetup::Setup();
    EXPECT_EQ(outcome.status, frmSetup::Outcome::Status::Finished);
    EXPECT_FALSE(outcome.showHelp);

    auto db = folder.connect();
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT EventName, EventFlag FROM Events")),
              QStringList{QStringLiteral("Lee \\ Lee Wedding|1")});
    // The ceremony is primary and carries the wedding date. The reception is flagged 2 and the two
    // ticked parties are flagged 0, and those three have no date.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT PartyName, Date, PrimaryFlag FROM Parties ORDER BY PartyID")),
              (QStringList{QStringLiteral("Ceremony|%1|1").arg(wedding.toString(Qt::ISODate)),
                           QStringLiteral("Reception|<null>|2"), QStringLiteral("Rehearsal Dinner|<null>|0"),
                           QStringLiteral("Bridal Shower|<null>|0")}));
    // Guest categories are built from the couple's last and first names.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT \"Value\" FROM Picklists WHERE ListType = 'Category' ORDER BY rowid")),
              (QStringList{"A. Lee family", "B. Lee family", "A. Lee family friend", "B. Lee family friend",
                           "Ann's friend", "Bob's friend", "Mutual Friend"}));
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT GTitle, GFName, GLName, GSuffix FROM GuestNames ORDER BY GuestID")),
              (QStringList{"Dr.|Ann|Lee|", "Mr.|Bob|Lee|Jr."}));
    EXPECT_EQ(count(*db, QStringLiteral("SELECT count(*) FROM Invitees")), 4);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT count(*) FROM PartyDetails")), 4);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT count(*) FROM Music")), 12);
}

// A snapshot of the whole database is taken before the wizard opens and compared after the cancel.
TEST_F(WizardTest, CancelAsksAndYesEndsWithNothingWritten)
{
    auto db = folder.connect();
    const auto before = seedtest::snapshot(*db);
    open();
    next();
    bride(1)->setText(QStringLiteral("Jane"));

    // No: the wizard stays on its page with its entries, however the question came up.
    dialogs.answers = {MsgAnswer::No, MsgAnswer::No, MsgAnswer::No};
    // The Cancel button, Escape and the close box each raise the question once and use up one No,
    // which gives three messages.
    button(0)->click();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(wizard.get(), &escape);
    wizard->close();
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_TRUE(isVisible());
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(bride(1)->text(), QStringLiteral("Jane"));

    const auto& question = dialogs.messages.front();
    EXPECT_EQ(question.text, QStringLiteral("Are you sure you want to cancel Orvelle setup?"));
    EXPECT_EQ(question.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(question.icon, platform::MsgIcon::Question);
    EXPECT_EQ(question.title, QStringLiteral("Orvelle"));

    // Yes ends the wizard as Cancelled, and the snapshot shows nothing was written.
    dialogs.answers = {MsgAnswer::Yes};
    button(0)->click();
    EXPECT_FALSE(isVisible());
    EXPECT_EQ(wizard->outcome().status, frmSetup::Outcome::Status::Cancelled);
    EXPECT_EQ(seedtest::snapshot(*db), before);
}

// The question throws the typed names away on Yes: Enter on the real box answers No, and the
// wizard keeps its page and names.
TEST_F(WizardTest, EnterOnTheCancelQuestionKeepsTheWizardAndItsNames)
{
    // Real message boxes are answered by pressing Enter, so the box's own default button decides
    // the answer.
    testsupport::ModalMessageBoxes boxes;
    boxes.by = testsupport::ModalMessageBoxes::Answer::Enter;
    open();
    // Clicks and keys need the wizard as the active window, so the test waits for that first.
    QApplication::setActiveWindow(wizard.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
    next();
    fillCouple(QDate::currentDate().addDays(200));
    QTest::mouseClick(button(0), Qt::LeftButton);
    ASSERT_EQ(boxes.messageTexts(), QStringList{QStringLiteral("Are you sure you want to cancel Orvelle setup?")});
    // The recorded default is the No button, which Enter then triggers.
    EXPECT_EQ(boxes.messages.front().defaultButton, platform::NoButton);
    EXPECT_TRUE(isVisible());
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(bride(1)->text(), QStringLiteral("Jane"));
    EXPECT_EQ(groom(2)->text(), QStringLiteral("Jones"));
}

// No to the question sends the user back to the box they were typing in, not to the Cancel
// button that the mouse gave the focus: the question raised every way, answered on the
// real box every way (Enter gives No, its default).
TEST_F(WizardTest, NoToTheCancelQuestionGivesTheFocusBackToTheBoxBeingTyped)
{
    using Answer = testsupport::ModalMessageBoxes::Answer;
    // Three ways of raising the question are crossed with three ways of answering No on a real
    // box, which makes nine runs.
    struct Raise {
        const char* name;
        std::function<void(frmSetup&, QPushButton&)> act;
    };
    const Raise raises[] = {
        {"Cancel clicked", [](frmSetup&, QPushButton& cancel) { QTest::mouseClick(&cancel, Qt::LeftButton); }},
        {"Escape", [](frmSetup& w, QPushButton&) { QTest::keyClick(w.windowHandle(), Qt::Key_Escape); }},
        {"the close box", [](frmSetup& w, QPushButton&) { w.close(); }},
    };
    const std::pair<const char*, Answer> answers[] = {
        {"Enter", Answer::Enter}, {"Escape", Answer::Escape}, {"No clicked", Answer::Click}};
    for (const Raise& raise : raises)
        for (const auto& [answerName, answer] : answers) {
            SCOPED_TRACE(std::string(raise.name) + ", answered by " + answerName);
            // Each run gets its own boxes and wizard, and the wizard is destroyed at the end, so
            // no focus or text carries over between runs.
            testsupport::ModalMessageBoxes boxes;
            boxes.by = answer;
            boxes.answers = {MsgAnswer::No};
            open();
            QApplication::setActiveWindow(wizard.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
            next();
            fillCouple(QDate::currentDate().addDays(200));
            // The last-name box gets focus the way a mouse click would give it, and the typed text
            // is appended after the name already there.
            groom(2)->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(groom(2), QStringLiteral("-Smith"));
            // The Cancel button is passed in so the click case can press it.
            raise.act(*wizard, *button(0));
            ASSERT_EQ(boxes.messageTexts(), QStringList{QStringLiteral("Are you sure you want to cancel Orvelle setup?")});
            EXPECT_TRUE(isVisible());
            EXPECT_EQ(page(), 1);
            EXPECT_EQ(groom(2)->text(), QStringLiteral("Jones-Smith"));
            QWidget* focused = QApplication::focusWidget();
            EXPECT_EQ(focused, groom(2)) << (focused ? qPrintable(focused->objectName()) : "no focus");
            // The user types on where they were.
            QTest::keyClick(wizard->windowHandle(), Qt::Key_X);
            EXPECT_EQ(groom(2)->text(), QStringLiteral("Jones-Smithx"));
            wizard.reset();
        }
}

TEST_F(WizardTest, TheCloseBoxAsksTheSameQuestion)
{
    open();
    dialogs.answers = {MsgAnswer::Yes};
    // With Yes scripted, the close box cancels just like the Cancel button.
    wizard->close();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Are you sure you want to cancel Orvelle setup?"));
    EXPECT_FALSE(isVisible());
    EXPECT_EQ(wizard->outcome().status, frmSetup::Outcome::Status::Cancelled);
}

TEST_F(WizardTest, AFailureAtFinishIsReportedAndLeavesTheDatabaseAsItWas)
{
    // A trigger stored in this copy of the database refuses the music programme, halfway through.
    auto db = folder.connect();
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TRIGGER forced BEFORE INSERT ON Music "
                                        "BEGIN SELECT RAISE(ABORT, 'forced failure'); END")));
    // The snapshot includes the trigger, so only rows written by Finish could make it differ.
    const auto before = seedtest::snapshot(*db);

    open();
    walkToTheEnd(QDate::currentDate().addMonths(3));
    button(3)->click();

    EXPECT_FALSE(isVisible());
    // A failure still closes the wizard, with the outcome marked Failed.
    EXPECT_EQ(wizard->outcome().status, frmSetup::Outcome::Status::Failed);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The message puts the database's error text after a fixed lead sentence.
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("An error has occurred while setting up your wedding: forced failure"));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(dialogs.messages[0].buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Orvelle"));
    // Rows written before the refused insert are undone as well, so the snapshot matches.
    EXPECT_EQ(seedtest::snapshot(*db), before);
    // No override cursor is left set after the failure.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WizardTest, ADisabledNextSaysWhatIsMissing)
{
    open();
    next();
    // Reads the label that lists what Next is still waiting for.
    auto missing = [this] { return control<QLabel>(*wizard, QStringLiteral("lblMissing"))->text(); };
    const QString atFirst = missing();
    // On first arrival, every missing name and the date are listed.
    for (const char* part : {"the bride's first name", "the bride's last name", "the groom's first name",
                             "the groom's last name", "the wedding date (M/D/YYYY)"}) {
        SCOPED_TRACE(part);
        EXPECT_TRUE(atFirst.contains(QString::fromUtf8(part))) << qPrintable(atFirst);
    }
    EXPECT_FALSE(atFirst.contains(QStringLiteral("title"))) << "the titles are filled in";

    const QDate today = QDate::currentDate();
    fillCouple(today);
    EXPECT_TRUE(missing().isEmpty());
    groom(2)->clear();
    // A single missing item gives a one-part sentence.
    EXPECT_EQ(missing(), QStringLiteral("To go on, please enter the groom's last name."));
    groom(2)->setText(QStringLiteral("Jones"));
    static_cast<platform::NullableDateEdit*>(date())->setDate(today.addDays(-1));
    // A past date has its own message and keeps Next disabled.
    EXPECT_EQ(missing(), QStringLiteral("To go on, please enter a wedding date that is today or later."));
    EXPECT_FALSE(button(2)->isEnabled());
}

TEST_F(WizardTest, TheDateBoxShowsItsFormatAndOffersACalendarFromToday)
{
    open();
    next();
    fillCouple(QDate::currentDate());
    auto* box = static_cast<platform::NullableDateEdit*>(date());
    // The cleared box shows the M/D/YYYY placeholder.
    box->clear();
    EXPECT_EQ(box->placeholderText(), QStringLiteral("M/D/YYYY"));

    // The calendar is opened from an action named actCalendar inside the box.
    auto* pick = box->findChild<QAction*>(QStringLiteral("actCalendar"));
    ASSERT_NE(pick, nullptr);
    pick->trigger();
    QCalendarWidget* calendar = box->calendar();
    ASSERT_NE(calendar, nullptr);
    // The minimum date is today, so earlier days cannot be picked.
    EXPECT_EQ(calendar->minimumDate(), QDate::currentDate());
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate()) << "an empty box opens at today";

    const QDate chosen = QDate::currentDate().addDays(30);
    // Emitting activated acts as choosing a day: the calendar closes, the box takes the date, and
    // Next turns on because the names are filled.
    emit calendar->activated(chosen);
    EXPECT_EQ(box->calendar(), nullptr) << "the calendar closes on a choice";
    EXPECT_EQ(box->date(), chosen);
    EXPECT_TRUE(button(2)->isEnabled());
}

TEST_F(WizardTest, TheDateBoxShowsAFourDigitYear)
{
    open();
    auto* box = static_cast<platform::NullableDateEdit*>(date());
    box->setDate(QDate(2031, 3, 7));
    EXPECT_EQ(box->text(), QStringLiteral("3/7/2031")); // the short format "M/d/yy" with the year widened
    // setupDateFormat widens a two-digit year to four digits and leaves a four-digit year as it
    // is.
    EXPECT_EQ(events::setupDateFormat(QStringLiteral("dd.MM.yy")), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(events::setupDateFormat(QStringLiteral("yyyy-MM-dd")), QStringLiteral("yyyy-MM-dd"));
}

// Runs the wizard fixture with the private-label product name, so the folder and the expected
// texts follow that edition.
class PrivateLabelWizardTest : public WizardTest {
protected:
    PrivateLabelWizardTest() : WizardTest(QString::fromLatin1(edition::PrivateLabelProduct)) {}
};

TEST_F(PrivateLabelWizardTest, TextsAndPictureAreTheEditions)
{
    // The source returns a red 40 by 80 pixmap; this edition asks for it exactly once and shows it
    // at that size.
    QPixmap picture(40, 80);
    picture.fill(Qt::red);
    int pictureRequests = 0;
    open([&]() -> std::optional<QPixmap> {
        ++pictureRequests;
        return picture;
    });
    EXPECT_EQ(pictureRequests, 1);
    EXPECT_EQ(control<QLabel>(*wizard, QStringLiteral("szrPicture"))->pixmap().size(), QSize(40, 80));
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Palveros' Lumisca Setup"));
    EXPECT_EQ(pageText(0), QStringLiteral("Congratulations on your engagement!  The people at Palveros wish you the best.  "
                                          "There is a lot of work ahead, and Palveros' Lumisca will help you out.  First, "
                                          "you need to setup your wedding folder.  Click on Next to begin. "));
    EXPECT_EQ(pageText(2), QStringLiteral("If you are having your ceremony on the same day as your reception, and you plan "
                                          "on inviting the same people to both, it is recommended that you track the "
                                          "ceremony and reception as one event.  Otherwise, Palveros' Lumisca can track "
                                          "the ceremony guests and reception guests separately (i.e. as two separate "
                                          "events).  Please select from the options below to proceed."));
    EXPECT_EQ(pageText(4), QStringLiteral("That is it!  Palveros' Lumisca will now setup your wedding folder.  Once again, "
                                          "congratulations, and thanks again for using Palveros' Lumisca!  We hope you "
                                          "will consider one of our beautiful resorts for our honeymoon.  Please select "
                                          "Finish to setup your wedding folder."));

    // The cancel question and its title name this edition, and No is the default button.
    dialogs.answers = {MsgAnswer::Yes};
    button(0)->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Are you sure you want to cancel Palveros' Lumisca setup?"));
    EXPECT_EQ(dialogs.messages.back().defaultButton, platform::NoButton);
    EXPECT_EQ(dialogs.messages.back().title, QStringLiteral("Palveros' Lumisca"));
}

} // namespace
