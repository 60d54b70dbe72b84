/*
 * Tests of the main window through the fixture: the load sequence with its wizard, tip, first
 * child window, caption and days-left status; renaming the wedding from its role holders; the
 * wedding rules called directly on the database; banner collapse; window manager titles and dialog
 * buttons; a restore through the real backup window; and the order of steps on exit. The wizard,
 * tip, splash and backup offer are replaced through shell::mainWindowHooks, which TearDown resets.
 * Table-driven tests delete the rows they depend on at the start of each case and build a new
 * window or a new event, so no case sees another case's data.
 */
#include "events/frmSetup.h"
#include "shell/frmTip.h"
#include "shell/MainWindowFixture.h"
#include "shell/Program.h"
#include "shell/WeddingRules.h"
#include "shell/BackupRestore.h"
#include "shell/Settings.h"
#include "support/SetupWizard.h"
#include "support/WindowControls.h"
#include "support/WindowTitles.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QStatusBar>
#include <QToolBox>
#include <QVBoxLayout>
#include <optional>
#include <vector>

namespace {

// The days-left label is looked up by object name; a missing label would be dereferenced as null.
QString statusText(const frmMDI& window) { return window.findChild<QLabel*>(QStringLiteral("lblDaysLeft"))->text(); }

// Several expectations are checked only after this, because the caption with the wedding's name
// and the getting-started help show up on activation, not on load. The wait result is ignored, so
// a window that never becomes active shows only in the later expectations.
void activate(frmMDI& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
}

using LoadTest = MainWindowFixture;

// A wedding already exists, so the wizard hook should not run; it still records itself so that any
// call would show up in the order list.
TEST_F(LoadTest, SeededWeddingLoadsInOrderWithCaptionAndDaysLeft)
{
    const qint64 eventId = seedWedding();
    offer(QStringLiteral("frmGuests"));
    QStringList order;
    shell::mainWindowHooks().runSetupWizard = [&](QWidget*) {
        order << QStringLiteral("wizard");
        return false;
    };
    shell::mainWindowHooks().showTipOfTheDay = [&](QWidget*) { order << QStringLiteral("tip"); };

    frmMDI& w = makeWindow();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvelle")) << "the designed caption until activation";
    ASSERT_TRUE(w.loadMainWindow()) << qPrintable(dialogs.lastText());
    EXPECT_TRUE(dialogs.messages.empty());

    // The flag is 0 because seedWedding leaves insertEvent's default flag.
    EXPECT_EQ(w.EventTypeID(), 1);
    EXPECT_EQ(w.EventID(), eventId);
    EXPECT_EQ(w.EventName(), QStringLiteral("Smith \\ Jones Wedding"));
    EXPECT_EQ(w.EventFlag(), 0);
    EXPECT_EQ(w.HelpFileName(), QStringLiteral("Orvelle4.chm"));
    EXPECT_EQ(w.DBName(), QStringLiteral("Orvelle4DB.MDB"));
    EXPECT_EQ(w.DateFormat(), QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(w.TimeFormat(), QStringLiteral("h:nn AP"));
    EXPECT_EQ(w.GridTimeFormat(), QStringLiteral("h:mm AMPM"));
    EXPECT_TRUE(w.CurrentParty().isEmpty());

    // The first child window got its values before it loaded, and loaded before the tip.
    EXPECT_EQ(TestChild::log(), (QStringList{QStringLiteral("frmGuests.EventTypeID=1"),
                                             QStringLiteral("frmGuests.EventID=%1").arg(eventId),
                                             QStringLiteral("frmGuests.Load")}));
    // Prepending the child's last log entry to the hook record gives the expected two entries only
    // when the wizard hook never ran, the tip hook ran exactly once and the child's last logged
    // step was Load.
    order.prepend(TestChild::log().last());
    EXPECT_EQ(order, (QStringList{QStringLiteral("frmGuests.Load"), QStringLiteral("tip")}));
    EXPECT_EQ(activeName(), QStringLiteral("frmGuests"));
    // 42 is the offset seedWedding gives the primary party's date from today.
    EXPECT_EQ(statusText(w), QStringLiteral("42 days left until your Ceremony and Reception"));
    EXPECT_EQ(action(QStringLiteral("btnInvite"))->text(), QStringLiteral("Invite\nFamily and Friends\nto Events"));
    EXPECT_EQ(action(QStringLiteral("btnWeddingPros"))->text(), QStringLiteral("Wedding\nProfessionals"));

    activate(w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvelle:Smith \\ Jones Wedding"));
    EXPECT_EQ(shownHelpTopic(), -1) << "no getting-started help without the wizard";
}

// A wedding whose names an earlier build composed and stored: opening it composes them anew,
// once; the next opening leaves what is stored as it is.
TEST_F(LoadTest, AWeddingOfAnEarlierBuildHasItsNamesComposedOnceWhenOpened)
{
    seedNewWedding();
    offer(QStringLiteral("frmGuests"));
    // The labels are overwritten with stale partial values, and the schema version is set to 0 so
    // that the database reads as one written by an earlier build.
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE PartyDetails SET CasualLabel = 'Jane and ', FormalLabel = 'Miss and '")));
    ASSERT_TRUE(db->exec(QStringLiteral("PRAGMA user_version = 0")));
    const auto stored = [this] {
        QStringList names;
        // The trimmed casual label, then the formal label up to its first carriage return. A
        // carriage return is appended before instr, so a label without one is taken whole: for a
        // label of 9 characters, instr gives 10 and substr takes 9.
        db->forEachRow(QStringLiteral("SELECT trim(CasualLabel), substr(FormalLabel, 1, instr(FormalLabel || char(13), char(13)) - 1) "
                                      "FROM PartyDetails ORDER BY PartyGroupID"),
                       {}, [&names](const QSqlQuery& row) { names << row.value(0).toString() + u'|' + row.value(1).toString(); });
        return names;
    };

    ASSERT_TRUE(makeWindow().loadMainWindow()) << qPrintable(dialogs.lastText());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("Jane Smith|Jane Smith"), QStringLiteral("John Jones|John Jones")}));

    // Before the second load, the casual labels are set to 'kept'; the expectation shows that the
    // second load does not compose them again.
    window.reset();
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE PartyDetails SET CasualLabel = 'kept'")));
    ASSERT_TRUE(makeWindow().loadMainWindow()) << qPrintable(dialogs.lastText());
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("kept|Jane Smith"), QStringLiteral("kept|John Jones")}));
}

TEST_F(LoadTest, AStatusNoteOfAChildWindowShowsInTheStatusBar)
{
    seedWedding();
    frmMDI& w = makeWindow();
    ASSERT_TRUE(w.loadMainWindow()) << qPrintable(dialogs.lastText());
    // Loading registers this window as the platform's main window, which child windows use to
    // reach the status bar.
    ASSERT_EQ(platform::mainWindow(), &w);
    platform::mainWindow()->showStatusNote(QStringLiteral("The report was exported to /tmp/report.pdf."));
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("The report was exported to /tmp/report.pdf."));
}

// PrimaryFlag 1 and 2 both count as primary and 0 does not. The first primary party by name is
// "Party", before "Wedding", so its date decides; for days -3, that party lies three days in the
// past and the label reads -3.
TEST_F(LoadTest, DaysLeftCountsToTheFirstPrimaryPartyByName)
{
    struct Case {
        int days;
        const char* expected;
    };
    const Case cases[] = {{0, "0 days left until your Party"}, {-3, "-3 days left until your Party"},
                          {365, "365 days left until your Party"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        // Both tables are emptied in each case, so only that case's single event and its three
        // parties are read, and makeWindow replaces the previous case's window.
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Parties")));
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Events")));
        const qint64 id = insertEvent(QStringLiteral("Smith\\Jones Wedding"), 1);
        insertParty(id, QStringLiteral("Wedding"), 1, QDate::currentDate().addDays(c.days + 10));
        insertParty(id, QStringLiteral("Party"), 2, QDate::currentDate().addDays(c.days));
        insertParty(id, QStringLiteral("Brunch"), 0, QDate::currentDate());
        frmMDI& w = makeWindow();
        ASSERT_TRUE(w.loadMainWindow());
        EXPECT_EQ(statusText(w), QString::fromLatin1(c.expected));
    }
}

// The event has no parties at all, so no primary party is found. The load stops at step 10 with
// one critical message under the product name, the label keeps its designed text and the tip hook
// never runs.
TEST_F(LoadTest, NoPrimaryPartyStopsTheLoadWithItsStepNumber)
{
    insertEvent(QStringLiteral("Smith\\Jones Wedding"));
    bool tipShown = false;
    shell::mainWindowHooks().showTipOfTheDay = [&](QWidget*) { tipShown = true; };
    frmMDI& w = makeWindow();
    EXPECT_FALSE(w.loadMainWindow());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages.front().text.startsWith(
        QStringLiteral("An unexpected error has occured: MDIFormLoad - Line 10\n")))
        << qPrintable(dialogs.messages.front().text);
    EXPECT_EQ(dialogs.messages.front().icon, platform::MsgIcon::Critical);
    EXPECT_EQ(dialogs.messages.front().title, QStringLiteral("Orvelle"));
    EXPECT_EQ(statusText(w), QStringLiteral("days until your wedding"));
    EXPECT_FALSE(tipShown) << "the steps after the failing one do not run";
}

// No wizard hook and no wedding: the load still succeeds, with no event id, the designed label
// text and the first child window open.
TEST_F(LoadTest, EmptyDatabaseWithoutWizardOpensWithoutAWedding)
{
    offer(QStringLiteral("frmGuests"));
    frmMDI& w = makeWindow();
    EXPECT_TRUE(w.loadMainWindow());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(w.EventID(), 0);
    EXPECT_EQ(statusText(w), QStringLiteral("days until your wedding"));
    EXPECT_EQ(activeName(), QStringLiteral("frmGuests"));
}

// The hook writes the wedding on a second connection, so the expectations can only pass if the
// window reads the wedding from the database after the wizard returns. The getting-started topic
// shows on the first activation and not on the second.
TEST_F(LoadTest, WizardOnEmptyDatabaseIsReadBackAndOpensGettingStartedOnce)
{
    int wizardRuns = 0;
    bool splashClosed = false;
    shell::mainWindowHooks().runSetupWizard = [&](QWidget*) {
        ++wizardRuns;
        // The wizard writes on a connection of its own.
        auto own = folder.connect();
        own->exec(QStringLiteral("INSERT INTO Events (EventTypeID, EventName, EventFlag) VALUES (1, 'Lee \\ Park Wedding', 0)"));
        const qint64 id = own->lastInsertId();
        own->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName, PrimaryFlag, \"Date\") "
                                 "VALUES (:id, 'Ceremony and Reception', 1, :date)"),
                  {{QStringLiteral(":id"), id}, {QStringLiteral(":date"), db::date(QDate::currentDate().addDays(7))}});
        return true;
    };
    shell::mainWindowHooks().closeSplash = [&] { splashClosed = true; };
    frmMDI& w = makeWindow();
    ASSERT_TRUE(w.loadMainWindow()) << qPrintable(dialogs.lastText());
    EXPECT_EQ(wizardRuns, 1);
    EXPECT_TRUE(splashClosed);
    EXPECT_EQ(w.EventName(), QStringLiteral("Lee \\ Park Wedding"));
    EXPECT_EQ(statusText(w), QStringLiteral("7 days left until your Ceremony and Reception"));

    activate(w);
    EXPECT_EQ(shownHelpTopic(), shell::GettingStartedTopic);
    shell::closeHelpWindow();
    w.hide();
    activate(w);
    EXPECT_EQ(shownHelpTopic(), -1) << "the getting-started topic opens once";
}

// The couple typed a tab and a wide space (U+3000) inside their last names in the real wizard: the
// caption shows the wedding's name with one space in each place, and so it does once the names
// rename the wedding, which stores the name with one space too, as the wizard writes it.
TEST_F(LoadTest, ATabOrAWideSpaceInsideTheCouplesNamesShowsAsOneSpaceInTheCaption)
{
    // The real wizard runs here, but the hook returns false. The load still succeeds, because the
    // wizard stored a wedding; compare WizardThatStoresNoWeddingFailsTheLoad, where nothing is
    // stored and the load fails.
    shell::mainWindowHooks().runSetupWizard = [](QWidget*) {
        frmSetup wizard(nullptr, {});
        testsupport::finishSetupWizard(wizard, QStringLiteral("Van\tDyke"), QStringLiteral("de\u3000Vries"));
        EXPECT_EQ(wizard.outcome().status, frmSetup::Outcome::Status::Finished);
        return false;
    };
    frmMDI& w = makeWindow();
    ASSERT_TRUE(w.loadMainWindow()) << qPrintable(dialogs.lastText());
    EXPECT_EQ(w.EventName(), QStringLiteral("Van Dyke \\ de Vries Wedding"));
    activate(w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvelle:Van Dyke \\ de Vries Wedding"));

    // Renaming recomposes the name from the role holders and stores it with no spaces around the
    // backslash, and the caption follows at once and after a new activation.
    w.ChangeEventName();
    EXPECT_EQ(db->value(QStringLiteral("SELECT EventName FROM Events")).toString(), QStringLiteral("Van Dyke\\de Vries Wedding"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvelle:Van Dyke\\de Vries Wedding"));
    w.hide();
    activate(w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvelle:Van Dyke\\de Vries Wedding"));
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
}

// With no wedding stored and the wizard reporting none, the load stops at step 4.
TEST_F(LoadTest, WizardThatStoresNoWeddingFailsTheLoad)
{
    shell::mainWindowHooks().runSetupWizard = [](QWidget*) { return false; };
    frmMDI& w = makeWindow();
    EXPECT_FALSE(w.loadMainWindow());
    EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("An unexpected error has occured: MDIFormLoad - Line 4\n")));
}

// Bride Smith, groom Jones Jr.: the roles come from the pick list's unique roles.
class EventNameTest : public MainWindowFixture {
protected:
    // Each person gets a group of their own. The inserts are not checked here, unlike in
    // WeddingRulesTest.
    qint64 addPerson(const QString& last, const QString& suffix, const QString& role)
    {
        db->exec(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES ('Mutual Friend')"));
        const qint64 group = db->lastInsertId();
        db->exec(QStringLiteral("INSERT INTO GuestNames (GroupID, GLName, GSuffix) VALUES (:g, :l, :s)"),
                 {{QStringLiteral(":g"), group}, {QStringLiteral(":l"), last}, {QStringLiteral(":s"), suffix}});
        const qint64 guest = db->lastInsertId();
        db->exec(QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) VALUES (:e, :g, :r)"),
                 {{QStringLiteral(":e"), m_eventId}, {QStringLiteral(":g"), guest}, {QStringLiteral(":r"), role}});
        return guest;
    }

    // The pick list gives Bride value id 1, Groom 2 and Usher 0. The columns are filled by
    // position. A fatal failure in this SetUp keeps the test body from running.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        m_eventId = seedWedding();
        for (const auto& [role, id] : {std::pair{"Groom", 2}, std::pair{"Bride", 1}, std::pair{"Usher", 0}})
            db->exec(QStringLiteral("INSERT INTO Picklists VALUES (1, 'Role', :v, '01', 1, :id)"),
                     {{QStringLiteral(":v"), QString::fromLatin1(role)}, {QStringLiteral(":id"), id}});
        makeWindow();
        ASSERT_TRUE(window->loadMainWindow());
    }

    QString storedName() const
    {
        return db->value(QStringLiteral("SELECT EventName FROM Events WHERE EventID = :id"),
                         {{QStringLiteral(":id"), m_eventId}})
            .toString();
    }

    qint64 m_eventId = 0;
};

TEST_F(EventNameTest, BrideAndGroomMakeTheNameAndTheMainWindowTakesIt)
{
    // The suffix follows the last name. The holders come in role order, so the bride's name comes
    // first even though the groom was added first.
    addPerson(QStringLiteral("Jones"), QStringLiteral("Jr."), QStringLiteral("groom")); // roles match without case
    addPerson(QStringLiteral("Smith"), QString(), QStringLiteral("Bride"));
    addPerson(QStringLiteral("Miller"), QString(), QStringLiteral("Usher"));
    window->ChangeEventName();
    EXPECT_EQ(storedName(), QStringLiteral("Smith\\Jones Jr. Wedding"));
    EXPECT_EQ(window->EventName(), QStringLiteral("Smith\\Jones Jr. Wedding"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvelle:Smith\\Jones Jr. Wedding"));
}

TEST_F(EventNameTest, MissingHolderGivesThePlaceholderSecondOrAnEmptyName)
{
    addPerson(QStringLiteral("O\"Neil"), QString(), QStringLiteral("Groom"));
    window->ChangeEventName();
    EXPECT_EQ(storedName(), QStringLiteral("O\"Neil\\??? Wedding")) << "quotes in names are stored as typed";

    db->exec(QStringLiteral("DELETE FROM Roles"));
    window->ChangeEventName();
    EXPECT_EQ(storedName(), QString());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvelle:"));
    EXPECT_TRUE(dialogs.messages.empty());
}

// The wedding rules on their own, without the window: the name made from the unique-role holders,
// and the days left until the primary party.
class WeddingRulesTest : public MainWindowFixture {
protected:
    // ASSERT inside a void helper returns only from the helper, so a failed insert reports but
    // does not stop the calling test.
    void addRole(const char* role, int valueId)
    {
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Picklists VALUES (1, 'Role', :v, '01', 1, :id)"),
                             {{QStringLiteral(":v"), QString::fromLatin1(role)}, {QStringLiteral(":id"), valueId}}));
    }

    void addHolder(qint64 eventId, const QString& last, const QString& suffix, const QString& role)
    {
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES ('Mutual Friend')")));
        const qint64 group = db->lastInsertId();
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO GuestNames (GroupID, GLName, GSuffix) VALUES (:g, :l, :s)"),
                             {{QStringLiteral(":g"), group}, {QStringLiteral(":l"), last}, {QStringLiteral(":s"), suffix}}));
        const qint64 guest = db->lastInsertId();
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) VALUES (:e, :g, :r)"),
                             {{QStringLiteral(":e"), eventId}, {QStringLiteral(":g"), guest}, {QStringLiteral(":r"), role}}));
    }
};

TEST_F(WeddingRulesTest, TheFirstTwoUniqueRoleHoldersInRoleOrderNameTheWedding)
{
    struct Holder {
        const char* last;
        const char* suffix;
        const char* role;
    };
    struct Case {
        const char* what;
        std::vector<Holder> holders;
        const char* name;
    };
    // Usher has value id 0 and is never named. Witness, with id 3, is unique but comes third, so
    // only Bride and Groom are used. Trailing tabs and outer blanks are trimmed, and the wide
    // space followed by a zero-width space becomes a single space.
    const Case cases[] = {
        {"bride and groom, an usher left out", {{"Jones", "Jr.", "groom"}, {"Smith", "", "Bride"}, {"Miller", "", "Usher"}},
         "Smith\\Jones Jr. Wedding"},
        {"the groom alone", {{"Jones", "", "Groom"}}, "Jones\\??? Wedding"},
        {"nobody in a unique role", {{"Miller", "", "Usher"}}, ""},
        {"a third unique role is not named", {{"Brown", "", "Witness"}, {"Jones", "", "Groom"}, {"Smith", "", "Bride"}},
         "Smith\\Jones Wedding"},
        {"blanks around the name and suffix go", {{" Smith ", "", "Bride"}, {"Jones", " III ", "Groom"}},
         "Smith\\Jones III Wedding"},
        {"a tab, a wide space and a zero-width space inside are one blank each",
         {{"Van\tBishop", "", "Bride"}, {"Jones\u3000\u200bLee", "Jr.\t", "Groom"}}, "Van Bishop\\Jones Lee Jr. Wedding"},
    };
    addRole("Bride", 1);
    addRole("Groom", 2);
    addRole("Witness", 3);
    addRole("Usher", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Events")));
        // A second event is made in each case to check that only the renamed event's row changes.
        // Its holders are never added, so it has none.
        const qint64 eventId = insertEvent(QStringLiteral("Old Name"));
        const qint64 otherId = insertEvent(QStringLiteral("Another Wedding"));
        for (const Holder& h : c.holders)
            addHolder(eventId, QString::fromUtf8(h.last), QString::fromUtf8(h.suffix), QString::fromUtf8(h.role));

        // The event type is passed as 1 and the event id is narrowed to qint32.
        const shell::EventNameChange change = shell::changeEventName(*db, 1, static_cast<qint32>(eventId));
        ASSERT_TRUE(change.result) << qPrintable(change.result.message());
        EXPECT_EQ(change.name, QString::fromUtf8(c.name));
        const auto stored = [&](qint64 id) {
            return db->value(QStringLiteral("SELECT EventName FROM Events WHERE EventID = :id"), {{QStringLiteral(":id"), id}})
                .toString();
        };
        EXPECT_EQ(stored(eventId), QString::fromUtf8(c.name));
        EXPECT_EQ(stored(otherId), QStringLiteral("Another Wedding")) << "only the wedding's own row is renamed";
    }
}

TEST_F(WeddingRulesTest, DaysLeftCountFromTodayToTheFirstPrimaryPartyByName)
{
    // A fixed day instead of the clock keeps the case results, the leap day case above all, the
    // same on any run.
    const QDate today(2027, 6, 1);
    struct Party {
        const char* name;
        int primary;
        std::optional<QDate> date;
    };
    struct Case {
        const char* what;
        std::vector<Party> parties;
        std::optional<QString> partyName; // none: no primary party
        std::optional<qint64> days;
    };
    // A primary party with no date still gives a party name but no day count. The two-primaries
    // case picks Ceremony over Reception by name, although Reception has the lower flag. With no
    // primary party there is no result at all.
    const Case cases[] = {
        {"six weeks ahead", {{"Ceremony and Reception", 1, today.addDays(42)}}, QStringLiteral("Ceremony and Reception"), 42},
        {"the wedding day", {{"Wedding", 1, today}}, QStringLiteral("Wedding"), 0},
        {"after the wedding", {{"Wedding", 1, today.addDays(-3)}}, QStringLiteral("Wedding"), -3},
        {"across a leap day", {{"Wedding", 1, QDate(2028, 3, 1)}}, QStringLiteral("Wedding"), 274},
        {"no date yet", {{"Wedding", 1, std::nullopt}}, QStringLiteral("Wedding"), std::nullopt},
        {"the first by name of two primaries", {{"Reception", 1, today.addDays(8)}, {"Ceremony", 2, today.addDays(7)}},
         QStringLiteral("Ceremony"), 7},
        {"only other parties", {{"Shower", 0, today.addDays(5)}}, std::nullopt, std::nullopt},
        {"a name stored with a tab and a wide space shows as names do", {{"Wedding\t\u3000Reception", 1, today.addDays(2)}},
         QStringLiteral("Wedding Reception"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Parties")));
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Events")));
        const qint64 eventId = insertEvent(QStringLiteral("Smith\\Jones Wedding"));
        for (const Party& p : c.parties)
            insertParty(eventId, QString::fromUtf8(p.name), p.primary, p.date);

        const shell::DaysLeftRead read = shell::readDaysLeft(*db, static_cast<qint32>(eventId), today);
        ASSERT_TRUE(read.result) << qPrintable(read.result.message());
        // A party name is expected exactly when a primary party exists; the day count is checked
        // only then.
        ASSERT_EQ(read.daysLeft.has_value(), c.partyName.has_value());
        if (read.daysLeft) {
            EXPECT_EQ(read.daysLeft->partyName, *c.partyName);
            EXPECT_EQ(read.daysLeft->days, c.days);
        }
    }
}

TEST_F(WeddingRulesTest, TheWeddingIsTheEventOfTheWeddingTypeOrNone)
{
    // With no rows, the read still succeeds and only the wedding is absent.
    ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Events")));
    shell::WeddingRead read = shell::readWedding(*db);
    ASSERT_TRUE(read.result) << qPrintable(read.result.message());
    EXPECT_FALSE(read.wedding) << "an empty database has no wedding yet";

    // The flag 3 must come back unchanged along with the type, id and name.
    const qint64 id = insertEvent(QStringLiteral("Lee\\Park Wedding"), 3);
    read = shell::readWedding(*db);
    ASSERT_TRUE(read.result) << qPrintable(read.result.message());
    ASSERT_TRUE(read.wedding);
    EXPECT_EQ(read.wedding->eventTypeId, 1);
    EXPECT_EQ(read.wedding->eventId, id);
    EXPECT_EQ(read.wedding->eventName, QStringLiteral("Lee\\Park Wedding"));
    EXPECT_EQ(read.wedding->eventFlag, 3);
}

using BannerTest = MainWindowFixture;

TEST_F(BannerTest, MainEditionCollapsesTheChildsBannerStrip)
{
    seedWedding();
    // The child is built by hand so that it holds a visible label named IMGBANNER, with a pixmap,
    // below its content.
    shell::registerChildWindow({QStringLiteral("frmGuests"), [] {
                                    auto* child = new TestChild;
                                    child->setObjectName(QStringLiteral("frmGuests"));
                                    auto* layout = new QVBoxLayout(child);
                                    auto* banner = new QLabel(child);
                                    banner->setObjectName(QStringLiteral("IMGBANNER"));
                                    banner->setPixmap(QPixmap(100, 20));
                                    layout->addWidget(new QLabel(QStringLiteral("content"), child));
                                    layout->addWidget(banner);
                                    return child;
                                },
                                {}});
    frmMDI& w = makeWindow();
    ASSERT_TRUE(w.loadMainWindow());
    activate(w);
    auto* banner = w.activeChild()->findChild<QLabel*>(QStringLiteral("IMGBANNER"));
    ASSERT_TRUE(banner->isVisible());
    // Kind 1 hides the child's banner strip and clears its pixmap.
    w.DisplayBanner(1);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_TRUE(banner->pixmap().isNull());
    w.DisplayBanner(2); // the tip window's kind: the child's strip stays collapsed, nothing fails
    EXPECT_FALSE(banner->isVisible());
}

// The program names the application as the edition; the fixture puts the test program's name
// back (the empty display name stays, which changes nothing else for the tests).
class TitleTest : public MainWindowFixture {
protected:
    // nameApplication changes the application name that titles depend on. The previous name is
    // saved here and put back in TearDown before the base TearDown runs.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        m_applicationName = QCoreApplication::applicationName();
        shell::nameApplication(QStringLiteral("Orvelle"));
    }
    void TearDown() override
    {
        QCoreApplication::setApplicationName(m_applicationName);
        MainWindowFixture::TearDown();
    }

private:
    QString m_applicationName;
};

TEST_F(TitleTest, WindowManagerIsGivenTheCaptionsExactly)
{
    seedWedding();
    frmMDI& w = makeWindow();
    ASSERT_TRUE(w.loadMainWindow());
    activate(w);
    // titleForWindowManager reports the title as the window manager receives it, which can differ
    // from windowTitle.
    EXPECT_EQ(titleForWindowManager(w), QStringLiteral("Orvelle:Smith \\ Jones Wedding"));

    frmSetup wizard(&w);
    wizard.show();
    EXPECT_EQ(titleForWindowManager(wizard), QStringLiteral("Orvelle Setup"));
    wizard.hide();

    frmTip tip(&w, [] { return 0.0; });
    tip.show();
    EXPECT_EQ(titleForWindowManager(tip), QStringLiteral("Tip of the Day"));
    tip.hide();

    // The help button creates the help window on demand, so it exists only after this click.
    w.toolClick(QStringLiteral("btnHelp"));
    ASSERT_NE(shell::helpWindow(), nullptr);
    EXPECT_EQ(titleForWindowManager(*shell::helpWindow()), QStringLiteral("Orvelle Help"));

    // A window without a title of its own carries the product name, never the program file's.
    QWidget untitled;
    untitled.show();
    EXPECT_EQ(titleForWindowManager(untitled), QStringLiteral("Orvelle"));
}

TEST_F(TitleTest, DialogsHaveNoMinimiseOrMaximiseButtons)
{
    seedWedding();
    frmMDI& w = makeWindow();
    ASSERT_TRUE(w.loadMainWindow());
    frmSetup wizard(&w);
    frmTip tip(&w, [] { return 0.0; });
    // The wizard and the tip window are checked with the same four flag tests.
    for (QWidget* dialog : {static_cast<QWidget*>(&wizard), static_cast<QWidget*>(&tip)}) {
        SCOPED_TRACE(qPrintable(dialog->objectName()));
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << "the buttons are the ones asked for";
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    }
}

using RestoreTest = MainWindowFixture;

// The program's own windows keep no file of the database open between their operations: with the
// real windows in the main window, once the first page's window has given way to the backup
// window, a restore goes through and the main window reads the restored wedding again.
TEST_F(RestoreTest, ARestoreInTheMainWindowGoesThroughAndTheWeddingIsReadAgain)
{
    // A temporary settings file keeps the test away from the user's settings. It is unset again at
    // the end of the test.
    QTemporaryDir settings;
    shell::setSettingsFile(QDir(settings.path()).filePath(QStringLiteral("Orvelle4.ini")));
    const qint64 eventId = seedNewWedding();
    const QString name = db->value(QStringLiteral("SELECT EventName FROM Events WHERE EventID = :id"),
                                   {{QStringLiteral(":id"), eventId}})
                             .toString();
    const QString backup = folder.filePath(QStringLiteral("wedding.bak"));
    // The backup is taken before the rename, so a restore must bring back the name read just
    // above.
    ASSERT_TRUE(shell::writeBackup(backup, folder.databasePath()));
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE Events SET EventName = 'Renamed Since' WHERE EventID = :id"),
                         {{QStringLiteral(":id"), eventId}}));
    // The fixture's own connection is closed, so no connection in the test holds the database file
    // open during the restore.
    db.reset();
    // The real windows replace the test child here; TearDown unregisters them.
    shell::registerBuiltInChildWindows();
    frmMDI& w = makeWindow();
    ASSERT_TRUE(w.loadMainWindow()) << qPrintable(dialogs.lastText());
    activate(w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvelle:Renamed Since"));
    ASSERT_TRUE(openPage(QStringLiteral("btnBackupAndRestore")));
    // After the page opens, the backup window is the only child, so the first page's window has
    // closed.
    ASSERT_EQ(openChildren(), QStringList{QStringLiteral("frmBackupAndRestore")});
    QWidget* backupWindow = window->activeChild();
    // Selecting this option and pressing OK is what leads to the restore message expected below.
    testsupport::control<QRadioButton>(*backupWindow, QStringLiteral("optBackupAndRestore(1)"))->click();
    testsupport::control<QLineEdit>(*backupWindow, QStringLiteral("txtFile"))->setText(backup);
    // Earlier messages are dropped, so only what the restore shows is compared.
    dialogs.messages.clear();

    testsupport::control<QPushButton>(*backupWindow, QStringLiteral("cmdOK"))->click();

    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Your data has been succesfully restored!")});
    // The caption shows the restored name, so the main window read the wedding again after the
    // restore.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvelle:") + name);
    shell::setSettingsFile(QString());
}

using ExitTest = MainWindowFixture;

// Help is opened first so that the hook can check it has closed by the time the backup is offered.
// The log is cleared so that only the exit's entries remain.
TEST_F(ExitTest, BackupIsOfferedOnlyAfterTheMainWindowHasLeftTheScreen)
{
    seedWedding();
    offer(QStringLiteral("frmGuests"));
    frmMDI& w = makeWindow();
    ASSERT_TRUE(w.loadMainWindow());
    activate(w);
    w.toolClick(QStringLiteral("btnHelp"));
    ASSERT_NE(shownHelpTopic(), -1);
    TestChild::log().clear();

    bool mainWindowShown = true;
    int helpTopicShown = 0;
    // The hook records the window's visibility and the help state at the moment it runs, which is
    // what the expectations below compare.
    shell::mainWindowHooks().offerBackupOnExit = [&](QWidget*) {
        TestChild::log() << QStringLiteral("backup offered");
        mainWindowShown = w.isVisible();
        helpTopicShown = shownHelpTopic();
    };
    w.toolClick(QStringLiteral("btnExit"));

    // The child's Unload must come before the backup offer, so the children close first.
    EXPECT_EQ(TestChild::log(), (QStringList{QStringLiteral("frmGuests.Unload"), QStringLiteral("backup offered")}));
    EXPECT_FALSE(mainWindowShown);
    EXPECT_EQ(helpTopicShown, -1) << "the help window has closed with the program";
}

} // namespace

// The fixture has no .cpp of its own: its meta-object code compiles here, in the batch.
#include "moc_MainWindowFixture.cpp"
