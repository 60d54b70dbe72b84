// The generated wedding keeps every rule that the program's own writers keep.
#include "schema/ExpectedSchema.h"
#include "support/TestDatabase.h"
#include "weddinggen/WeddingGen.h"

#include <gtest/gtest.h>

using namespace schematest;

namespace {

// Shares one generated wedding among all tests of the suite: it is built once before the first
// test from a fresh program folder with 50 families, so every test reads that data, and a test
// that calls generate on it must leave it as it was.
class WeddingGenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new TestProgramFolder;
        // release() hands the connection to the raw static pointer, which TearDownTestSuite
        // deletes.
        s_db = s_folder->connect().release();
        weddinggen::Options options;
        options.families = 50;
        const DbResult generated = weddinggen::generate(*s_db, options);
        // A failed generation is reported with the reason its result carries.
        ASSERT_TRUE(generated) << qPrintable(generated.message());
    }
    static void TearDownTestSuite()
    {
        // The connection is deleted before the folder it was opened from.
        delete s_db;
        delete s_folder;
    }

    // Every query passed here yields one number, read through countRows on the shared connection.
    static qint64 count(const char* sql) { return countRows(*s_db, QString::fromUtf8(sql)); }

    static TestProgramFolder* s_folder;
    static CDBConnection* s_db;
};

TestProgramFolder* WeddingGenTest::s_folder = nullptr;
CDBConnection* WeddingGenTest::s_db = nullptr;

// Each query counts the rows that break a rule; every count must be 0.
TEST_F(WeddingGenTest, TheGeneratedWeddingKeepsTheRulesOfTheData)
{
    // Each breaches query counts rule breaks directly, so 0 means the rule is kept; the
    // one-wedding query yields the count minus 1, so no wedding gives -1 and two give 1, and the
    // couple query yields 2 minus the Bride and Groom roles found, so one missing role gives 1.
    const struct {
        const char* rule;
        const char* breaches;
    } rules[] = {
        {"one wedding", "SELECT count(*) - 1 FROM Events WHERE EventTypeID = 1"},
        {"one primary person per family",
         "SELECT count(*) FROM GroupIDs WHERE (SELECT count(*) FROM GuestNames g WHERE g.GroupID = GroupIDs.GroupID "
         "AND g.\"Type\" = 0) <> 1"},
        {"at most one partner or placeholder per family",
         "SELECT count(*) FROM GroupIDs WHERE (SELECT count(*) FROM GuestNames g WHERE g.GroupID = GroupIDs.GroupID "
         "AND g.\"Type\" = 1) > 1"},
        {"placeholders are partners", "SELECT count(*) FROM GuestNames WHERE GuestOf = -1 AND \"Type\" <> 1"},
        {"a family's invitation has exactly one representative",
         "SELECT count(*) FROM PartyDetails pd WHERE (SELECT count(*) FROM Invitees i JOIN GuestNames g USING (GuestID) "
         "WHERE i.PartyID = pd.PartyID AND g.GroupID = pd.GroupID AND i.\"Primary\" = -1) <> 1"},
        {"no invitation row without an invited person",
         "SELECT count(*) FROM PartyDetails pd WHERE NOT EXISTS (SELECT 1 FROM Invitees i JOIN GuestNames g "
         "USING (GuestID) WHERE i.PartyID = pd.PartyID AND g.GroupID = pd.GroupID)"},
        {"no invited person without the family's invitation row",
         "SELECT count(*) FROM Invitees i JOIN GuestNames g USING (GuestID) WHERE NOT EXISTS "
         "(SELECT 1 FROM PartyDetails pd WHERE pd.PartyID = i.PartyID AND pd.GroupID = g.GroupID)"},
        {"a unique role has one holder",
         "SELECT count(*) FROM (SELECT Role FROM Roles WHERE Role IN (SELECT \"Value\" FROM Picklists "
         "WHERE ValueID > 0) GROUP BY Role HAVING count(*) > 1)"},
        {"the couple hold the unique roles",
         "SELECT 2 - count(*) FROM Roles WHERE Role IN ('Bride', 'Groom')"},
        {"one budget worksheet per category",
         "SELECT count(*) FROM SPCategories c WHERE (SELECT count(*) FROM Vendors v WHERE v.CategoryID = c.CategoryID "
         "AND v.WorksheetType = 0) <> 1"},
        {"an actual-cost worksheet exactly while no professional is required",
         "SELECT count(*) FROM SPCategories c WHERE (SELECT count(*) FROM Vendors v WHERE v.CategoryID = c.CategoryID "
         "AND v.WorksheetType = 1) <> CASE c.VendorRequired WHEN 0 THEN 1 ELSE 0 END"},
        {"at most one chosen professional per category",
         "SELECT count(*) FROM SPCategories c WHERE (SELECT count(*) FROM Vendors v WHERE v.CategoryID = c.CategoryID "
         "AND v.WorksheetType = 2 AND v.Selected = -1) > 1"},
        {"a party asking for meals has the two placeholders",
         "SELECT count(*) FROM Parties p WHERE p.MenuSelectionRequired = -1 AND (SELECT count(*) FROM Menu m "
         "WHERE m.PartyID = p.PartyID AND m.DefaultSelection = -1) <> 2"},
        {"a meal choice names a meal of the same party",
         "SELECT count(*) FROM Invitees i WHERE i.MenuID IS NOT NULL AND NOT EXISTS "
         "(SELECT 1 FROM Menu m WHERE m.MenuID = i.MenuID AND m.PartyID = i.PartyID)"},
        {"only attending guests choose a meal", "SELECT count(*) FROM Invitees WHERE Attending = 0 AND MenuID IS NOT NULL"},
        {"a seat names a table of the party and fits it",
         "SELECT count(*) FROM Invitees i WHERE i.Seat <> 0 AND NOT EXISTS (SELECT 1 FROM Tables t "
         "WHERE t.PartyID = i.PartyID AND t.TableID = i.TableID AND i.Seat <= t.NumSeats)"},
        {"no two guests share a seat",
         "SELECT count(*) FROM (SELECT 1 FROM Invitees WHERE Seat <> 0 GROUP BY PartyID, TableID, Seat HAVING count(*) > 1)"},
        {"only attending guests are seated", "SELECT count(*) FROM Invitees WHERE Attending = 0 AND Seat <> 0"},
        {"received counts follow the gifts",
         "SELECT count(*) FROM Registry r WHERE r.Rcvd <> (SELECT coalesce(sum(Qty), 0) FROM GiftsGiven WHERE GiftID = "
         "r.GiftID) OR r.ReturnQty <> (SELECT coalesce(sum(ReturnQty), 0) FROM GiftsGiven WHERE GiftID = r.GiftID)"},
        {"item names are unique per list", "SELECT count(*) FROM (SELECT 1 FROM CheckListItems GROUP BY CheckListID, Item "
                                           "HAVING count(*) > 1)"},
        {"references hold", "SELECT count(*) FROM pragma_foreign_key_check"},
    };
    // SCOPED_TRACE puts the rule's name into any failure, since the count alone does not say which
    // rule broke; a negative count fails just as a positive one does.
    for (const auto& r : rules) {
        SCOPED_TRACE(r.rule);
        EXPECT_EQ(count(r.breaches), 0);
    }
}

// Checks that generation fills every area up to a floor; the floors are sized for the 50 families
// built in setup, so lowering options.families there can make them fail.
TEST_F(WeddingGenTest, EveryPartOfTheWeddingIsThere)
{
    const struct {
        const char* what;
        const char* sql;
        // A lower bound; the last part finds names with an apostrophe or with letters beyond
        // ASCII, the latter because their UTF-8 bytes outnumber their characters.
        qint64 atLeast;
    } parts[] = {
        {"families", "SELECT count(*) FROM GroupIDs", 50},
        {"partners", "SELECT count(*) FROM GuestNames WHERE \"Type\" = 1 AND GuestOf = 0", 10},
        {"placeholders", "SELECT count(*) FROM GuestNames WHERE GuestOf = -1", 1},
        {"children", "SELECT count(*) FROM GuestNames WHERE \"Type\" = 2", 1},
        {"parties", "SELECT count(*) FROM Parties", 3},
        {"categories and roles", "SELECT count(*) FROM Picklists", 28},
        {"attending guests", "SELECT count(*) FROM Invitees WHERE Attending = -1", 50},
        {"meal choices", "SELECT count(*) FROM Invitees i JOIN Menu m USING (MenuID) WHERE m.DefaultSelection = 0", 20},
        {"seated guests", "SELECT count(*) FROM Invitees WHERE Seat <> 0", 50},
        {"answers", "SELECT count(*) FROM PartyDetails WHERE RSVPd = -1", 30},
        {"registry gifts", "SELECT count(*) FROM GiftsGiven", 1},
        {"gifts received", "SELECT count(*) FROM PartyDetails WHERE GReceived = -1", 5},
        {"quotes", "SELECT count(*) FROM Vendors WHERE WorksheetType = 2", 8},
        {"worksheet lines", "SELECT count(*) FROM Items", 30},
        {"tasks", "SELECT count(*) FROM CheckListItems", 20},
        {"attendance rows", "SELECT count(*) FROM GuestPartyAttendance", 50},
        {"names with an apostrophe or a letter beyond ASCII",
         "SELECT count(*) FROM GuestNames WHERE GLName LIKE '%''%' OR GFName LIKE '%''%' "
         "OR length(CAST(GLName || GFName AS BLOB)) > length(GLName || GFName)",
         1},
    };
    for (const auto& p : parts) {
        SCOPED_TRACE(p.what);
        EXPECT_GE(count(p.sql), p.atLeast);
    }
}

// Joins each invitee to its name and family and concatenates first and last name, family category,
// seat and meal id, with '-' when no meal is chosen, ordered by party and then guest, into one
// '|'-separated string, so two databases holding the same values give the same string.
QString fingerprint(const CDBConnection& db)
{
    return db.value(QStringLiteral("SELECT group_concat(GFName || GLName || Category || Seat || coalesce(MenuID, '-'), '|') "
                                   "FROM (SELECT * FROM Invitees JOIN GuestNames USING (GuestID) "
                                   "JOIN GroupIDs USING (GroupID) ORDER BY PartyID, GuestID)"))
        .toString();
}

TEST_F(WeddingGenTest, TheSameSeedGivesTheSameWeddingAndAnotherSeedAnother)
{
    // The shared wedding was made with the default seed and 50 families, so it serves as the
    // reference for the loop.
    const QString original = fingerprint(*s_db);
    // Tries the default seed, which must reproduce the reference, and seed 7, which must not.
    for (const quint32 seed : {weddinggen::Options().seed, quint32(7)}) {
        // Each seed gets its own fresh folder, so generation starts from the shipped database and
        // not from the shared one.
        TestProgramFolder folder;
        auto db = folder.connect();
        weddinggen::Options options;
        options.families = 50;
        options.seed = seed;
        ASSERT_TRUE(weddinggen::generate(*db, options));
        // Compares two booleans: for seed 7 the fingerprints must differ, which gives false on
        // both sides.
        EXPECT_EQ(fingerprint(*db) == original, seed == weddinggen::Options().seed);
    }
}

TEST_F(WeddingGenTest, ASecondWeddingIsRefusedAndChangesNothing)
{
    // The shared database already holds the generated wedding, so a second generate must refuse
    // it; counting families before and after shows that no partial data was written.
    const qint64 families = count("SELECT count(*) FROM GroupIDs");
    weddinggen::Options options;
    // A family count different from the one used in setup, so any families written would change
    // the total.
    options.families = 5;
    EXPECT_FALSE(weddinggen::generate(*s_db, options));
    EXPECT_EQ(count("SELECT count(*) FROM GroupIDs"), families);
}

} // namespace
