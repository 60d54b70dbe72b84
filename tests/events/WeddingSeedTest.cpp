/*
 * Checks seedWedding, which writes a whole new wedding in one transaction: its event, picklists,
 * parties with their setups, registry, couple, music, budget and checklists. It also checks the
 * name helpers and writeDefaultSetups. The fixture gives each test a fresh database with known
 * stationery templates, fixes today's date, answers every question with Cancel while counting
 * them, and collects label failures; seed passes these hooks and fills `seeded` with the new keys.
 * Rows are compared as "a|b|c" texts, often against the Def* template tables instead of fixed
 * lists. Forced failures at each table show that a failed seed leaves the snapshot unchanged.
 */
#include "events/PartySetups.h"
#include "events/SeedTestSupport.h"
#include "events/WeddingSeed.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using seedtest::count;
using seedtest::rows;
using namespace Qt::StringLiterals;

namespace {

// The two last names differ, so the categories and the event name carry both families.
events::WeddingSetup janeAndJohn()
{
    events::WeddingSetup setup;
    setup.brideTitle = QStringLiteral("Miss");
    setup.brideFirstName = QStringLiteral("Jane");
    setup.brideLastName = QStringLiteral("Smith");
    setup.groomTitle = QStringLiteral("Mr.");
    setup.groomFirstName = QStringLiteral("John");
    setup.groomLastName = QStringLiteral("Jones");
    setup.weddingDate = QDate(2027, 6, 12);
    return setup;
}

class WeddingSeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = folder.connect();
        seedtest::addStationeryTemplates(*db);
        // The date is fixed, so the run does not depend on the clock.
        hooks.today = QDate(2027, 1, 10);
        // Every question is answered Cancel and counted; the tests expect no questions, so an
        // unexpected prompt shows up as a nonzero count.
        hooks.prompts.ask = [this](checklists::Question) {
            ++questions;
            return checklists::Answer::Cancel;
        };
        // Label failures are collected instead of shown, so a test can count them while the seed
        // goes on.
        hooks.labelFailed = [this](const DbResult& r) { labelFailures << r.message(); };
    }

    DbResult seed(const events::WeddingSetup& setup)
    {
        return events::seedWedding(*db, setup, hooks, &seeded);
    }

    qint64 n(const QString& sql) const { return count(*db, sql); }
    QStringList r(const QString& sql) const { return rows(*db, sql); }
    QStringList setupTypes(qint64 partyId, const char* table, const char* typeColumn) const
    {
        // The first arg fills %1 and %2 with the column and table, and the second fills %3 with
        // the party, giving, for example, "SELECT StationeryTypeID FROM StationerySetup WHERE
        // PartyID = 5 ORDER BY StationeryTypeID".
        return r(QStringLiteral("SELECT %1 FROM %2 WHERE PartyID = %3 ORDER BY %1")
                     .arg(QLatin1String(typeColumn), QLatin1String(table))
                     .arg(partyId));
    }

    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db;
    events::SeedHooks hooks;
    events::SeededWedding seeded;
    int questions = 0;
    QStringList labelFailures;
};

TEST_F(WeddingSeedTest, OneCombinedEventSeedsEveryPartOfTheWedding)
{
    const DbResult result = seed(janeAndJohn());
    ASSERT_TRUE(result) << result.message().toStdString();
    // Whether it succeeds or fails, the seed must leave no transaction open.
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(labelFailures.isEmpty());

    // The event is named after the two last names, and EventFlag is 0 for one combined event
    // against 1 for two events.
    EXPECT_EQ(r("SELECT EventTypeID, EventType, EventName, EventFlag FROM Events"),
              QStringList{QStringLiteral("1|Wedding|Smith \\ Jones Wedding|0")});

    EXPECT_EQ(r("SELECT EventTypeID, ListType, Value, SortOrder, ReportCol, ValueID FROM Picklists "
                "WHERE ListType = 'Category' ORDER BY rowid"),
              (QStringList{"1|Category|Smith family|<null>|0|0", "1|Category|Jones family|<null>|0|0",
                           "1|Category|Smith family friend|<null>|0|0", "1|Category|Jones family friend|<null>|0|0",
                           "1|Category|Jane's friend|<null>|0|0", "1|Category|John's friend|<null>|0|0",
                           "1|Category|Mutual Friend|<null>|0|0"}));
    const QStringList roles = r("SELECT EventTypeID, Value, SortOrder, ReportCol, ValueID FROM Picklists "
                                "WHERE ListType = 'Role' ORDER BY rowid");
    ASSERT_EQ(roles.size(), 21);
    EXPECT_EQ(roles.first(), QStringLiteral("1|Officiant|01|1|0"));
    EXPECT_EQ(roles[3], QStringLiteral("1|Grandmother of Groom|04|2|0"));
    EXPECT_EQ(roles[11], QStringLiteral("1|Ring Bearer|12|2|0"));
    EXPECT_EQ(roles[18], QStringLiteral("1|Maid of Honor|19|1|0"));
    EXPECT_EQ(roles[19], QStringLiteral("1|Groom|20|2|2"));
    EXPECT_EQ(roles[20], QStringLiteral("1|Bride|21|1|1"));
    // SortOrder is zero-padded text, so this counts roles whose SortOrder, read as a number,
    // differs from their position in rowid order. The fourth role must carry "04" and the
    // twenty-first "21".
    EXPECT_EQ(n("SELECT count(*) FROM Picklists WHERE ListType = 'Role' AND CAST(SortOrder AS INTEGER) "
                "<> (SELECT count(*) FROM Picklists p WHERE p.ListType = 'Role' AND p.rowid <= Picklists.rowid)"),
              0);

    EXPECT_EQ(r("SELECT PartyName, Date, PrimaryFlag, Notes FROM Parties"),
              QStringList{QStringLiteral("Ceremony and Reception|2027-06-12|1|Reception to follow:")});
    const qint64 party = seeded.primaryPartyId;
    // With one combined party there is no separate reception, so its key stays 0.
    EXPECT_EQ(seeded.receptionPartyId, 0);
    EXPECT_EQ(setupTypes(party, "StationerySetup", "StationeryTypeID"), (QStringList{"1", "7"}));
    EXPECT_EQ(setupTypes(party, "EnvelopeSetup", "EnvelopeTypeID"),
              r("SELECT EnvelopeTypeID FROM EnvelopeTypes WHERE \"Default\" = -1 ORDER BY 1"));
    EXPECT_EQ(setupTypes(party, "LabelSetup", "LabelTypeID"),
              r("SELECT LabelTypeID FROM LabelTypes WHERE \"Default\" = -1 ORDER BY 1"));

    // The registry: every default category and item, each item under the category of its name.
    EXPECT_EQ(n("SELECT count(*) FROM RegistryCategories"), n("SELECT count(*) FROM DefaultRegistryCategories"));
    // Every registry category belongs to the one seeded event.
    EXPECT_EQ(n("SELECT count(*) FROM RegistryCategories WHERE EventID <> (SELECT EventID FROM Events)"), 0);
    EXPECT_EQ(n("SELECT count(*) FROM Registry"), n("SELECT count(*) FROM DefaultRegistry"));
    EXPECT_GT(n("SELECT count(*) FROM Registry"), 0);
    // Counts registry items whose category and item name match no default pair; a mismatch, or an
    // item under the wrong category, would make this nonzero.
    EXPECT_EQ(n("SELECT count(*) FROM Registry JOIN RegistryCategories rc USING (CategoryID) "
                "WHERE NOT EXISTS (SELECT 1 FROM DefaultRegistry d JOIN DefaultRegistryCategories dc USING (CategoryID) "
                "WHERE dc.Category = rc.Category AND d.Item = Registry.Item)"),
              0);

    // The couple.
    EXPECT_EQ(n("SELECT count(*) FROM GroupIDs"), 2);
    EXPECT_EQ(r("SELECT GroupID, Type, GTitle, GFName, GLName, GCName, GSuffix, GuestOf FROM GuestNames ORDER BY GuestID"),
              (QStringList{QStringLiteral("%1|0|Miss|Jane|Smith|Jane||0").arg(seeded.brideGroupId),
                           QStringLiteral("%1|0|Mr.|John|Jones|John||0").arg(seeded.groomGroupId)}));
    EXPECT_EQ(r("SELECT EventID, GuestID, Role FROM Roles ORDER BY rowid"),
              (QStringList{QStringLiteral("%1|%2|Bride").arg(seeded.eventId).arg(seeded.brideGuestId),
                           QStringLiteral("%1|%2|Groom").arg(seeded.eventId).arg(seeded.groomGuestId)}));
    EXPECT_EQ(r("SELECT PartyID, GuestID, \"Primary\", Attending, Seat FROM Invitees ORDER BY rowid"),
              (QStringList{QStringLiteral("%1|%2|-1|-1|0").arg(party).arg(seeded.brideGuestId),
                           QStringLiteral("%1|%2|-1|-1|0").arg(party).arg(seeded.groomGuestId)}));
    EXPECT_EQ(r("SELECT PartyID, GroupID, RSVPd FROM PartyDetails ORDER BY PartyGroupID"),
              (QStringList{QStringLiteral("%1|%2|-1").arg(party).arg(seeded.brideGroupId),
                           QStringLiteral("%1|%2|-1").arg(party).arg(seeded.groomGroupId)}));
    // Each family's label was composed from its one person.
    EXPECT_TRUE(db->value(QStringLiteral("SELECT Label FROM GroupIDs WHERE GroupID = %1").arg(seeded.brideGroupId))
                    .toString()
                    .contains(QStringLiteral("Jane")));
    EXPECT_TRUE(db->value(QStringLiteral("SELECT Label FROM GroupIDs WHERE GroupID = %1").arg(seeded.groomGroupId))
                    .toString()
                    .contains(QStringLiteral("John")));

    // Twelve moments on the one party.
    EXPECT_EQ(r("SELECT PartyID, EventOrder, Event, EventTime, Song, SungBy FROM Music ORDER BY rowid"),
              (QStringList{
                  QStringLiteral("%1|1|Prelude|<null>|<null>|<null>").arg(party),
                  QStringLiteral("%1|2|Processional|<null>|<null>|<null>").arg(party),
                  QStringLiteral("%1|3|Recessional|<null>|<null>|<null>").arg(party),
                  QStringLiteral("%1|4|Postlude|<null>|<null>|<null>").arg(party),
                  QStringLiteral("%1|5|Arrival of Newlyweds|<null>|<null>|<null>").arg(party),
                  QStringLiteral("%1|6|Bride and Groom dance|<null>|<null>|<null>").arg(party),
                  QStringLiteral("%1|7|Father and Daughter dance|<null>|<null>|<null>").arg(party),
                  QStringLiteral("%1|8|Mother and Son dance|<null>|<null>|<null>").arg(party),
                  QStringLiteral("%1|9|Wedding Party dance|<null>|<null>|<null>").arg(party),
                  QStringLiteral("%1|10|Cake Cutting|<null>|<null>|<null>").arg(party),
                  QStringLiteral("%1|11|Garter Toss|<null>|<null>|<null>").arg(party),
                  QStringLiteral("%1|12|Last Dance|<null>|<null>|<null>").arg(party),
              }));

    // The budget: the template categories in alphabetical order, one budget worksheet each, an
    // actual-cost worksheet where no professional is required, and the template lines on each.
    EXPECT_EQ(r("SELECT EventID, Category, VendorRequired, PercentBgt, Budget, Actual FROM SPCategories ORDER BY CategoryID"),
              r(QStringLiteral("SELECT %1, Category, VendorRequired, PercentBgt, NULL, NULL FROM DefCategories "
                               "ORDER BY Category")
                    .arg(seeded.eventId)));
    // Every category gets a budget worksheet (type 0), and a category that needs no vendor also
    // gets an actual-cost worksheet (type 1).
    EXPECT_EQ(r("SELECT s.Category, v.WorksheetType, v.CompanyName FROM Vendors v JOIN SPCategories s USING (CategoryID) "
                "ORDER BY v.VendorID"),
              r("SELECT Category, 0, 'Budget' FROM DefCategories UNION ALL "
                "SELECT Category, 1, 'Budget' FROM DefCategories WHERE VendorRequired = 0 ORDER BY 1, 2"));
    // The template lines are joined to the worksheet types 0 and 1, keeping type 1 only where no
    // vendor is required, so each line appears once per worksheet with its price and purchase
    // zeroed.
    EXPECT_EQ(r("SELECT s.Category, v.WorksheetType, i.Item, i.Description, i.Qty, i.Tax, i.Tip, i.PaidBy, i.Price, "
                "i.Purchased FROM Items i JOIN Vendors v USING (VendorID) JOIN SPCategories s USING (CategoryID) "
                "ORDER BY 1, 2, 3"),
              r("SELECT d.Category, w.t, e.Item, e.Description, e.Qty, e.Tax, e.Tip, e.PaidBy, 0, 0 "
                "FROM DefExpenseItems e JOIN DefCategories d USING (CategoryID) "
                "JOIN (SELECT 0 AS t UNION ALL SELECT 1) w ON w.t = 0 OR d.VendorRequired = 0 ORDER BY 1, 2, 3"));
    // More lines than templates means that at least one category without a required vendor had its
    // lines copied twice.
    EXPECT_GT(n("SELECT count(*) FROM Items"), n("SELECT count(*) FROM DefExpenseItems"));

    // The checklists, inside the same transaction, with the wedding-day task named after the event.
    EXPECT_EQ(n("SELECT count(*) FROM CheckLists"), n("SELECT count(*) FROM DefCheckLists"));
    // Each checklist flagged AddWedDate = -1 gains one task named after the event, dated on the
    // wedding day.
    EXPECT_EQ(n("SELECT count(*) FROM CheckListItems WHERE Item = 'Smith \\ Jones Wedding' AND Date = '2027-06-12'"),
              n("SELECT count(*) FROM DefCheckLists WHERE AddWedDate = -1"));
}

TEST_F(WeddingSeedTest, TwoEventsAndEveryFurtherParty)
{
    auto setup = janeAndJohn();
    setup.tracking = events::Tracking::TwoEvents;
    setup.extraParties = {true, true, true, true, true};
    ASSERT_TRUE(seed(setup));

    EXPECT_EQ(n("SELECT EventFlag FROM Events"), 1);
    // Only the ceremony has a date. The reception has PrimaryFlag 2, and the five further parties
    // have 0, in the order their flags are listed.
    EXPECT_EQ(r("SELECT PartyName, Date, PrimaryFlag, Notes FROM Parties ORDER BY PartyID"),
              (QStringList{"Ceremony|2027-06-12|1|<null>", "Reception|<null>|2|<null>",
                           "Rehearsal Dinner|<null>|0|<null>", "Bachelor Party|<null>|0|<null>",
                           "Bachelorette Party|<null>|0|<null>", "Engagement Party|<null>|0|<null>",
                           "Bridal Shower|<null>|0|<null>"}));
    const qint64 ceremony = seeded.primaryPartyId;
    const qint64 reception = seeded.receptionPartyId;
    EXPECT_EQ(setupTypes(ceremony, "StationerySetup", "StationeryTypeID"), (QStringList{"1", "7"}));
    EXPECT_EQ(setupTypes(reception, "StationerySetup", "StationeryTypeID"), (QStringList{"2", "7"}));
    // The reception's setups are written before the ceremony's.
    EXPECT_LT(n(QStringLiteral("SELECT max(StationeryID) FROM StationerySetup WHERE PartyID = %1").arg(reception)),
              n(QStringLiteral("SELECT min(StationeryID) FROM StationerySetup WHERE PartyID = %1").arg(ceremony)));
    // Every further party gets the setups of an ordinary party and nothing else.
    EXPECT_EQ(n("SELECT count(*) FROM Parties p WHERE PrimaryFlag = 0 AND (SELECT group_concat(StationeryTypeID) FROM "
                "(SELECT StationeryTypeID FROM StationerySetup s WHERE s.PartyID = p.PartyID ORDER BY 1)) = '2,7'"),
              5);
    // All seven parties get one envelope setup and one label setup for each default type.
    EXPECT_EQ(n("SELECT count(*) FROM EnvelopeSetup"), 7 * n("SELECT count(*) FROM EnvelopeTypes WHERE \"Default\" = -1"));
    EXPECT_EQ(n("SELECT count(*) FROM LabelSetup"), 7 * n("SELECT count(*) FROM LabelTypes WHERE \"Default\" = -1"));

    // Only the ceremony and the reception invite the couple; the further parties get no invitees.
    EXPECT_EQ(r("SELECT PartyID, GuestID FROM Invitees ORDER BY rowid"),
              (QStringList{QStringLiteral("%1|%2").arg(ceremony).arg(seeded.brideGuestId),
                           QStringLiteral("%1|%2").arg(ceremony).arg(seeded.groomGuestId),
                           QStringLiteral("%1|%2").arg(reception).arg(seeded.brideGuestId),
                           QStringLiteral("%1|%2").arg(reception).arg(seeded.groomGuestId)}));
    EXPECT_EQ(r("SELECT PartyID, GroupID FROM PartyDetails ORDER BY PartyGroupID"),
              (QStringList{QStringLiteral("%1|%2").arg(ceremony).arg(seeded.brideGroupId),
                           QStringLiteral("%1|%2").arg(ceremony).arg(seeded.groomGroupId),
                           QStringLiteral("%1|%2").arg(reception).arg(seeded.brideGroupId),
                           QStringLiteral("%1|%2").arg(reception).arg(seeded.groomGroupId)}));
    EXPECT_EQ(n("SELECT count(*) FROM Invitees WHERE \"Primary\" = -1 AND Attending = -1"), 4);
    EXPECT_EQ(n("SELECT count(*) FROM PartyDetails WHERE RSVPd = -1"), 4);

    // The twelve moments are split four to the ceremony and eight to the reception, each numbered
    // from 1.
    EXPECT_EQ(r(QStringLiteral("SELECT EventOrder, Event FROM Music WHERE PartyID = %1 ORDER BY rowid").arg(ceremony)),
              (QStringList{"1|Prelude", "2|Processional", "3|Recessional", "4|Postlude"}));
    EXPECT_EQ(r(QStringLiteral("SELECT EventOrder, Event FROM Music WHERE PartyID = %1 ORDER BY rowid").arg(reception)),
              (QStringList{"1|Arrival of Newlyweds", "2|Bride and Groom dance", "3|Father and Daughter dance",
                           "4|Mother and Son dance", "5|Wedding Party dance", "6|Cake Cutting", "7|Garter Toss",
                           "8|Last Dance"}));
    EXPECT_EQ(n("SELECT count(*) FROM Music"), 12);
}

TEST(WeddingSeedNames, CategoriesAndEventNameFollowTheCouplesNames)
{
    struct Case {
        const char* name;
        QString brideFirst, brideLast, groomFirst, groomLast;
        QStringList categories;
        QString eventName;
    } cases[] = {
        {"shared last name", "Jane", "Smith", "John", "Smith",
         {"J. Smith family", "J. Smith family", "J. Smith family friend", "J. Smith family friend", "Jane's friend",
          "John's friend", "Mutual Friend"},
         "Smith \\ Smith Wedding"},
        {"initial after leading blanks", "  Ann", "Lee", "Bob ", " Lee ",
         {"A. Lee family", "B. Lee family", "A. Lee family friend", "B. Lee family friend", "Ann's friend",
          "Bob's friend", "Mutual Friend"},
         "Lee \\ Lee Wedding"},
        {"blanks of other programs around the names", "Ann", u"Quarry\u00A0"_s, "Bob", u"\u3000Quill\t"_s,
         {u"Quarry family"_s, u"Quill family"_s, u"Quarry family friend"_s, u"Quill family friend"_s, "Ann's friend",
          "Bob's friend", "Mutual Friend"},
         "Quarry \\ Quill Wedding"},
        // Written as the names print: one blank for a tab or a wide space typed inside a name, so
        // the two last names below are one.
        {"blanks of other kinds inside the names", u"Mary\tAnn"_s, u"Van\tDyke"_s, "Bob", u"Van\u3000\u3000Dyke"_s,
         {"M. Van Dyke family", "B. Van Dyke family", "M. Van Dyke family friend", "B. Van Dyke family friend",
          "Mary Ann's friend", "Bob's friend", "Mutual Friend"},
         "Van Dyke \\ Van Dyke Wedding"},
        // An invisible character pasted before or after a name costs no letter.
        {"a zero-width space pasted first", u"\u200BMary"_s, "Smith", u"John\u200B"_s, u"\u200BSmith"_s,
         {"M. Smith family", "J. Smith family", "M. Smith family friend", "J. Smith family friend", "Mary's friend",
          "John's friend", "Mutual Friend"},
         "Smith \\ Smith Wedding"},
        {"case tells the names apart", "Ann", "mcKay", "Bob", "McKay",
         {"mcKay family", "McKay family", "mcKay family friend", "McKay family friend", "Ann's friend",
          "Bob's friend", "Mutual Friend"},
         "mcKay \\ McKay Wedding"},
        {"quotes stay as typed", "Ann \"Annie\"", "O'Neil", "Bob", "Smith",
         {"O'Neil family", "Smith family", "O'Neil family friend", "Smith family friend", "Ann \"Annie\"'s friend",
          "Bob's friend", "Mutual Friend"},
         "O'Neil \\ Smith Wedding"},
    };
    // Titles and the wedding date are left unset; only the four names feed these functions.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events::WeddingSetup setup;
        setup.brideFirstName = c.brideFirst;
        setup.brideLastName = c.brideLast;
        setup.groomFirstName = c.groomFirst;
        setup.groomLastName = c.groomLast;
        EXPECT_EQ(events::guestCategories(setup), c.categories);
        EXPECT_EQ(events::weddingEventName(setup), c.eventName);
    }
}

TEST_F(WeddingSeedTest, AFailureAtAnyStepLeavesTheDatabaseAsItWas)
{
    struct Case {
        const char* name;
        QString arrange;
        QString undo;
        // Each case starts from the full couple, and a case changes only the field it is testing.
        events::WeddingSetup setup = janeAndJohn();
    };
    std::vector<Case> cases;
    for (const char* table : {"Events", "Picklists", "Parties", "StationerySetup", "EnvelopeSetup", "LabelSetup",
                              "RegistryCategories", "Registry", "GroupIDs", "GuestNames", "Roles", "Invitees",
                              "PartyDetails", "Music", "SPCategories", "Vendors", "Items", "CheckLists",
                              "CheckListItems"}) {
        // Every case reuses the trigger name "forced", so its undo must drop it before the next
        // case creates it again.
        cases.push_back({table,
                         QStringLiteral("CREATE TEMP TRIGGER forced BEFORE INSERT ON %1 "
                                        "BEGIN SELECT RAISE(ABORT, 'forced failure'); END")
                             .arg(QLatin1String(table)),
                         QStringLiteral("DROP TRIGGER temp.forced")});
    }
    Case tooLong{"a last name longer than its column", {}, {}};
    // 51 letters is one more than the column takes.
    tooLong.setup.groomLastName = QString(51, QLatin1Char('x'));
    cases.push_back(tooLong);
    // An existing party named Reception clashes with the reception that two-event tracking adds.
    Case taken{"a party name already taken", QStringLiteral("INSERT INTO Parties (PartyName) VALUES ('Reception')"),
               QStringLiteral("DELETE FROM Parties")};
    taken.setup.tracking = events::Tracking::TwoEvents;
    cases.push_back(taken);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.arrange.isEmpty()) {
            // The arranged row or trigger is in place before the snapshot, so it is part of the
            // baseline the failed seed must restore.
            ASSERT_TRUE(db->exec(c.arrange));
        }
        const auto before = seedtest::snapshot(*db);
        const DbResult result = seed(c.setup);
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.message().isEmpty());
        EXPECT_FALSE(db->inTransaction());
        // Equal snapshots also compare the autoincrement counters, so keys handed out inside the
        // rolled-back transaction would show as a difference.
        EXPECT_EQ(seedtest::snapshot(*db), before);
        // The undo runs after the checks, so the next case starts from an empty database.
        if (!c.undo.isEmpty()) {
            ASSERT_TRUE(db->exec(c.undo));
        }
    }
    // Nothing left behind stands in the way of a later run.
    ASSERT_TRUE(seed(janeAndJohn()));
    EXPECT_EQ(n("SELECT count(*) FROM Events"), 1);
}

TEST_F(WeddingSeedTest, ALabelThatCannotBeComposedIsReportedAndTheWeddingStillCommits)
{
    // The trigger fires only on updates of Label, so the groups are still inserted and their
    // labels are left as ''.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TEMP TRIGGER noLabels BEFORE UPDATE OF Label ON GroupIDs "
                                        "BEGIN SELECT RAISE(ABORT, 'label refused'); END")));
    ASSERT_TRUE(seed(janeAndJohn()));
    // One failure for each family's group, reported through the hook while the wedding still
    // commits.
    ASSERT_EQ(labelFailures.size(), 2);
    EXPECT_TRUE(labelFailures.first().contains(QStringLiteral("label refused")));
    EXPECT_EQ(n("SELECT count(*) FROM Events"), 1);
    EXPECT_EQ(n("SELECT count(*) FROM GroupIDs WHERE Label = ''"), 2);
}

TEST_F(WeddingSeedTest, DefaultSetupsFollowThePartysKind)
{
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Parties (PartyName) VALUES ('Primary'), ('Shower')")));
    const qint64 primary = n("SELECT PartyID FROM Parties WHERE PartyName = 'Primary'");
    const qint64 shower = n("SELECT PartyID FROM Parties WHERE PartyName = 'Shower'");
    // Called directly on parties inserted by hand, with no wedding seeded.
    ASSERT_TRUE(events::writeDefaultSetups(*db, primary, events::PartyKind::Primary));
    ASSERT_TRUE(events::writeDefaultSetups(*db, shower, events::PartyKind::Other));

    // The template's document, margins, sheet and paper are copied; printer, bin and units keep
    // the table's defaults.
    EXPECT_EQ(r(QStringLiteral("SELECT StationeryTypeID, Document, TopMargin, BottomMargin, LeftMargin, RightMargin, "
                               "MultiplePerPage, LabelID, Orientation, PaperSize, Height, Width, PaperBin, "
                               "UnitsOfMeasure, PrinterName, TemplateID = (SELECT TemplateID FROM StationeryTemplates t "
                               "WHERE t.Style = 'Wedding') FROM StationerySetup WHERE PartyID = %1 AND StationeryTypeID = 1")
                    .arg(primary)),
              QStringList{QStringLiteral("1|{\\rtf1 wedding}|720|721|722|723|0|<null>|2|256|10080|7200|7|0||1")});
    EXPECT_EQ(setupTypes(primary, "StationerySetup", "StationeryTypeID"), (QStringList{"1", "7"}));
    EXPECT_EQ(setupTypes(shower, "StationerySetup", "StationeryTypeID"), (QStringList{"2", "7"}));
    // The place-card template's LabelID 3 and MultiplePerPage -1 are copied onto the ordinary
    // party too.
    EXPECT_EQ(r(QStringLiteral("SELECT LabelID, MultiplePerPage FROM StationerySetup WHERE PartyID = %1 AND "
                               "StationeryTypeID = 7")
                    .arg(shower)),
              QStringList{QStringLiteral("3|-1")});

    // Without defaults of a kind, no rows of that kind and no failure.
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE StationeryTemplates SET \"Default\" = 0")));
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE EnvelopeTypes SET \"Default\" = 0")));
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Parties (PartyName) VALUES ('Bare')")));
    const qint64 bare = n("SELECT PartyID FROM Parties WHERE PartyName = 'Bare'");
    ASSERT_TRUE(events::writeDefaultSetups(*db, bare, events::PartyKind::Other));
    EXPECT_EQ(n(QStringLiteral("SELECT count(*) FROM StationerySetup WHERE PartyID = %1").arg(bare)), 0);
    EXPECT_EQ(n(QStringLiteral("SELECT count(*) FROM EnvelopeSetup WHERE PartyID = %1").arg(bare)), 0);
    // LabelTypes keep their defaults, so labels are still written for the bare party.
    EXPECT_EQ(setupTypes(bare, "LabelSetup", "LabelTypeID"),
              r("SELECT LabelTypeID FROM LabelTypes WHERE \"Default\" = -1 ORDER BY 1"));
}

} // namespace
