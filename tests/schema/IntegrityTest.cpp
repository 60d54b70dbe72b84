// What the database does on its own when the program deletes parent rows, what it must leave
// alone, and the stored queries.
#include "schema/ExpectedSchema.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace schematest;

namespace {

// Two parties (1 kept, 2 deleted in some cases) and two families (1 kept, 2 deleted in some
// cases), each family invited to each party with every kind of row that hangs on an invitation;
// every party has menus, music, tables and one piece of each kind with name rows.
constexpr const char* RichWedding = R"sql(
    INSERT INTO Events (EventID, EventTypeID, EventName) VALUES (1, 1, 'Rich Wedding');
    INSERT INTO Parties (PartyID, EventID, PartyName, PrimaryFlag) VALUES (1, 1, 'Ceremony and Reception', 1);
    INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (2, 1, 'Shower');
    INSERT INTO GroupIDs (GroupID, Category) VALUES (1, 'Family of the Bride'), (2, 'Friends of the Groom');
    INSERT INTO GuestNames (GuestID, GroupID, "Type", GFName, GLName) VALUES
      (1, 1, 0, 'Ann', 'Keep'), (2, 1, 1, 'Bob', 'Keep'),
      (3, 2, 0, 'Cleo', 'Gone'), (4, 2, 1, 'Dan', 'Gone'), (5, 2, 2, 'Eve', 'Gone');
    INSERT INTO Roles (EventID, GuestID, Role) VALUES (1, 1, 'Bride'), (1, 3, 'Usher'), (1, 5, 'Flower Girl');
    INSERT INTO Menu (MenuID, PartyID, MenuItem) VALUES (1, 1, 'Fish'), (2, 2, 'Salad');
    INSERT INTO Music (PartyID, EventOrder, Event) VALUES (1, 1, 'Prelude'), (2, 1, 'Prelude');
    INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (1, 1, 'Table 01', 8), (2, 1, 'Table 01', 6);
    INSERT INTO Invitees (PartyID, GuestID, "Primary", Attending, MenuID, TableID, Seat)
      SELECT Parties.PartyID, GuestNames.GuestID, CASE GuestNames."Type" WHEN 0 THEN -1 ELSE 0 END, -1,
             Parties.PartyID, 1, GuestNames.GuestID
      FROM Parties CROSS JOIN GuestNames;
    INSERT INTO PartyDetails (PartyGroupID, PartyID, GroupID) VALUES (1, 1, 1), (2, 1, 2), (3, 2, 1), (4, 2, 2);
    INSERT INTO HotelRooms (PartyGroupID, RoomType, NumNights, NonSmoking) SELECT PartyGroupID, 'King', 1, -1 FROM PartyDetails;
    INSERT INTO RegistryCategories (CategoryID, Category) VALUES (1, 'Kitchen'), (2, 'Bath');
    INSERT INTO Registry (GiftID, CategoryID, Item, StoreID) VALUES (1, 1, 'Toaster', 0), (2, 2, 'Towels', 0);
    INSERT INTO GiftsGiven (PartyGroupID, GiftID, Qty, ReturnQty) SELECT PartyGroupID, 1, 1, 0 FROM PartyDetails;
    INSERT INTO GiftsGiven (PartyGroupID, GiftID, Qty, ReturnQty) SELECT PartyGroupID, 2, 2, 0 FROM PartyDetails;
    INSERT INTO OtherGifts (PartyGroupID, Item, Qty) SELECT PartyGroupID, 'Vase', 1 FROM PartyDetails;
    INSERT INTO EnvelopeSetup (EnvelopeID, PartyID, EnvelopeTypeID) VALUES (1, 1, 1), (2, 2, 1);
    INSERT INTO LabelSetup (LabelSetupID, PartyID, LabelTypeID) VALUES (1, 1, 1), (2, 2, 1);
    INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID) VALUES (1, 1, 1), (2, 2, 1);
    INSERT INTO EnvelopeText (EnvelopeID, PartyGroupID, GuestID, Lookup, Label)
      SELECT EnvelopeID, PartyGroupID, '1;2', 'x', 'x' FROM EnvelopeSetup JOIN PartyDetails USING (PartyID);
    INSERT INTO LabelText (LabelSetupID, PartyGroupID, GuestID, Lookup, Label)
      SELECT LabelSetupID, PartyGroupID, '1;2', 'x', 'x' FROM LabelSetup JOIN PartyDetails USING (PartyID);
    INSERT INTO StationeryText (StationeryID, PartyGroupID, GuestID, Lookup, Label)
      SELECT StationeryID, PartyGroupID, '1;2', 'x', 'x' FROM StationerySetup JOIN PartyDetails USING (PartyID);
    INSERT INTO CheckLists (CheckListID, EventID, CheckListName) VALUES (1, 1, 'Wedding'), (2, 1, 'Honeymoon');
    INSERT INTO CheckListItems (CheckListID, Item) VALUES (1, 'Book the band'), (2, 'Pack');
    INSERT INTO SPCategories (CategoryID, EventID, Category, VendorRequired) VALUES (1, 1, 'Flowers', -1), (2, 1, 'Cake', -1);
    INSERT INTO Vendors (VendorID, CategoryID, WorksheetType, CompanyName) VALUES
      (1, 1, 0, 'Budget'), (2, 1, 2, 'Bloom & Co'), (3, 2, 0, 'Budget'), (4, 2, 2, 'Sugar Bakery');
    INSERT INTO Items (VendorID, Item, Price, Qty) SELECT VendorID, 'Bouquet', 1000000, 1 FROM Vendors;
)sql";

// Each test gets its own program folder and connection with RichWedding loaded; SetUp asserts the
// script ran, so a broken fixture stops the test before any check.
class IntegrityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = folder.connect();
        const DbResult built = db().execScript(QString::fromUtf8(RichWedding));
        ASSERT_TRUE(built) << qPrintable(built.message());
    }

    // Counts rows through countRows, which takes the query's single value as the count.
    qint64 count(const char* sql) const { return countRows(db(), QString::fromUtf8(sql)); }
    CDBConnection& db() const { return *m_db; }

    // The folder is declared before the connection, so members are destroyed in reverse order and
    // the connection closes before the folder goes.
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> m_db;
};

// Rows that belong to what is kept: they must all survive every delete below.
constexpr const char* KeptRows[] = {
    "SELECT count(*) FROM Invitees WHERE PartyID = 1 AND GuestID IN (1, 2)",
    "SELECT count(*) FROM Roles WHERE GuestID = 1",
    "SELECT count(*) FROM PartyDetails WHERE PartyGroupID = 1",
    "SELECT count(*) FROM HotelRooms WHERE PartyGroupID = 1",
    "SELECT count(*) FROM GiftsGiven WHERE PartyGroupID = 1 AND GiftID = 1",
    "SELECT count(*) FROM OtherGifts WHERE PartyGroupID = 1",
    "SELECT count(*) FROM Menu WHERE PartyID = 1",
    "SELECT count(*) FROM Music WHERE PartyID = 1",
    "SELECT count(*) FROM Tables WHERE PartyID = 1",
    "SELECT count(*) FROM EnvelopeText WHERE EnvelopeID = 1 AND PartyGroupID = 1",
    "SELECT count(*) FROM LabelText WHERE LabelSetupID = 1 AND PartyGroupID = 1",
    "SELECT count(*) FROM StationeryText WHERE StationeryID = 1 AND PartyGroupID = 1",
    "SELECT count(*) FROM CheckListItems WHERE CheckListID = 1",
    "SELECT count(*) FROM Items WHERE VendorID = 1",
};

// Each case deletes one parent and then checks three things: every dependent row it lists is gone,
// every KeptRows count is unchanged, and no foreign key anywhere dangles. The cases rely on
// starting from the full fixture each time, which the check before each deletion verifies.
TEST_F(IntegrityTest, DeletingAParentLeavesNoDependentRowBehind)
{
    struct Case {
        const char* what;
        const char* deletion;
        // Each query counts rows that exist before the deletion and must be gone after it.
        std::vector<const char*> gone; // each counts rows that must no longer exist
    };
    // Worked example for "a family": GroupID 2 holds guests 3, 4 and 5, and its invitations are
    // PartyDetails 2 (party 1) and 4 (party 2). The cascade must therefore reach a second level,
    // to hotel rooms, gifts and name rows hanging on PartyGroupID 2 and 4.
    const Case cases[] = {
        {"a party", "DELETE FROM Parties WHERE PartyID = 2",
         {"SELECT count(*) FROM Invitees WHERE PartyID = 2", "SELECT count(*) FROM PartyDetails WHERE PartyID = 2",
          "SELECT count(*) FROM Menu WHERE PartyID = 2", "SELECT count(*) FROM Music WHERE PartyID = 2",
          "SELECT count(*) FROM Tables WHERE PartyID = 2", "SELECT count(*) FROM EnvelopeSetup WHERE PartyID = 2",
          "SELECT count(*) FROM LabelSetup WHERE PartyID = 2", "SELECT count(*) FROM StationerySetup WHERE PartyID = 2",
          "SELECT count(*) FROM HotelRooms WHERE PartyGroupID IN (3, 4)",
          "SELECT count(*) FROM GiftsGiven WHERE PartyGroupID IN (3, 4)",
          "SELECT count(*) FROM OtherGifts WHERE PartyGroupID IN (3, 4)",
          "SELECT count(*) FROM EnvelopeText WHERE EnvelopeID = 2 OR PartyGroupID IN (3, 4)",
          "SELECT count(*) FROM LabelText WHERE LabelSetupID = 2 OR PartyGroupID IN (3, 4)",
          "SELECT count(*) FROM StationeryText WHERE StationeryID = 2 OR PartyGroupID IN (3, 4)"}},
        {"a family", "DELETE FROM GroupIDs WHERE GroupID = 2",
         {"SELECT count(*) FROM GuestNames WHERE GroupID = 2", "SELECT count(*) FROM Invitees WHERE GuestID IN (3, 4, 5)",
          "SELECT count(*) FROM Roles WHERE GuestID IN (3, 4, 5)", "SELECT count(*) FROM PartyDetails WHERE GroupID = 2",
          "SELECT count(*) FROM HotelRooms WHERE PartyGroupID IN (2, 4)",
          "SELECT count(*) FROM GiftsGiven WHERE PartyGroupID IN (2, 4)",
          "SELECT count(*) FROM OtherGifts WHERE PartyGroupID IN (2, 4)",
          "SELECT count(*) FROM EnvelopeText WHERE PartyGroupID IN (2, 4)",
          "SELECT count(*) FROM LabelText WHERE PartyGroupID IN (2, 4)",
          "SELECT count(*) FROM StationeryText WHERE PartyGroupID IN (2, 4)"}},
        {"a child", "DELETE FROM GuestNames WHERE GuestID = 5",
         {"SELECT count(*) FROM Invitees WHERE GuestID = 5", "SELECT count(*) FROM Roles WHERE GuestID = 5"}},
        {"a family's invitation", "DELETE FROM PartyDetails WHERE PartyID = 2 AND GroupID = 2",
         {"SELECT count(*) FROM HotelRooms WHERE PartyGroupID = 4", "SELECT count(*) FROM GiftsGiven WHERE PartyGroupID = 4",
          "SELECT count(*) FROM OtherGifts WHERE PartyGroupID = 4", "SELECT count(*) FROM EnvelopeText WHERE PartyGroupID = 4",
          "SELECT count(*) FROM LabelText WHERE PartyGroupID = 4",
          "SELECT count(*) FROM StationeryText WHERE PartyGroupID = 4"}},
        {"an envelope piece", "DELETE FROM EnvelopeSetup WHERE PartyID = 2 AND EnvelopeTypeID = 1",
         {"SELECT count(*) FROM EnvelopeText WHERE EnvelopeID = 2"}},
        {"a label piece", "DELETE FROM LabelSetup WHERE PartyID = 2 AND LabelTypeID = 1",
         {"SELECT count(*) FROM LabelText WHERE LabelSetupID = 2"}},
        {"a stationery piece", "DELETE FROM StationerySetup WHERE StationeryID = 2",
         {"SELECT count(*) FROM StationeryText WHERE StationeryID = 2"}},
        {"a checklist", "Delete from CheckLists where CheckListID = 2",
         {"SELECT count(*) FROM CheckListItems WHERE CheckListID = 2"}},
        {"a registry category", "Delete from RegistryCategories where CategoryID = 2",
         {"SELECT count(*) FROM Registry WHERE CategoryID = 2", "SELECT count(*) FROM GiftsGiven WHERE GiftID = 2"}},
        {"a registry item", "Delete from Registry where CategoryID = 2 and GiftID = 2",
         {"SELECT count(*) FROM GiftsGiven WHERE GiftID = 2"}},
        {"an expense category", "DELETE FROM SPCategories WHERE CategoryID = 2",
         {"SELECT count(*) FROM Vendors WHERE CategoryID = 2", "SELECT count(*) FROM Items WHERE VendorID IN (3, 4)"}},
        {"a professional", "DELETE FROM Vendors WHERE VendorID = 2", {"SELECT count(*) FROM Items WHERE VendorID = 2"}},
    };
    // The baseline is taken once, before any case; a cascade that reaches too far shows up as a
    // smaller count than this.
    std::vector<qint64> kept;
    for (const char* sql : KeptRows)
        kept.push_back(count(sql));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs inside a DbTransaction that lives for one pass of the loop body.
        DbTransaction undo(db());
        for (const char* sql : c.gone)
            ASSERT_GT(count(sql), 0) << "the fixture lacks " << sql;
        const DbResult deleted = db().exec(QString::fromUtf8(c.deletion));
        ASSERT_TRUE(deleted) << qPrintable(deleted.message());
        for (const char* sql : c.gone)
            EXPECT_EQ(count(sql), 0) << sql;
        for (size_t i = 0; i < std::size(KeptRows); ++i)
            EXPECT_EQ(count(KeptRows[i]), kept[i]) << KeptRows[i];
        EXPECT_EQ(count("SELECT count(*) FROM pragma_foreign_key_check"), 0);
    }
}

// Guest 2 is moved to table 7 before any table 7 exists, and the update must succeed. Deleting all
// tables of party 1 must neither remove the party's invitees nor reset their seats, and re-adding
// the tables leaves TableID 7 and Seat 3 as they were.
TEST_F(IntegrityTest, SavingTheSeatingReplacesTablesAndKeepsEveryGuestsSeat)
{
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Invitees SET TableID = 7, Seat = 3 "
                                         "WHERE PartyID = 1 AND GuestID = 2")));
    ASSERT_TRUE(db().exec(QStringLiteral("Delete from Tables where PartyID = 1")));
    // Five, because the fixture's cross join invites each of the five guests to each party.
    EXPECT_EQ(count("SELECT count(*) FROM Invitees WHERE PartyID = 1"), 5);
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES "
                                         "(1, 1, 'Table 01', 8), (1, 7, 'Table 07', 10)")));
    auto q = db().select(QStringLiteral("SELECT TableID, Seat FROM Invitees WHERE PartyID = 1 AND GuestID = 2"));
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toInt(), 7);
    EXPECT_EQ(q->value(1).toInt(), 3);
}

// In the fixture, every invitee of party 1 has MenuID 1, because the cross join copies PartyID
// into MenuID. Deleting that menu row must neither cascade to the invitees nor clear their choice.
TEST_F(IntegrityTest, RemovingAMealNeverDeletesAnInvitee)
{
    ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM Menu WHERE MenuID = 1")));
    EXPECT_EQ(count("SELECT count(*) FROM Invitees WHERE PartyID = 1"), 5);
    // The menu editor clears the dangling choices itself, afterwards.
    EXPECT_EQ(count("SELECT count(*) FROM Invitees WHERE PartyID = 1 AND MenuID = 1"), 5);
}

// Deleting a store leaves Registry.StoreID pointing at the missing store, with no cascade and no
// refusal. The last step checks that the orphaned value can then be reset to 0.
TEST_F(IntegrityTest, DeletingAStoreLeavesItsRegistryItems)
{
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Stores (StoreID, Store) VALUES (9, 'Linen House')")));
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Registry SET StoreID = 9 WHERE GiftID = 1")));
    ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM Stores WHERE StoreID = 9")));
    EXPECT_EQ(count("SELECT count(*) FROM Registry WHERE GiftID = 1 AND StoreID = 9"), 1);
    EXPECT_TRUE(db().exec(QStringLiteral("UPDATE Registry Set StoreID = 0 WHERE StoreID = 9")));
}

// The fixture has 10 invitations, 5 guests times 2 parties, all attending (-1). Setting Dan's
// place at the shower to 0 leaves 9 rows, and Dan still appears once, for party 1. Guest 2's name
// with an empty first name and a 'Jr.' suffix must come out as 'Keep Jr.'. The category comes from
// the guest's family row.
TEST_F(IntegrityTest, GuestPartyAttendanceListsEachAttendingPersonPerParty)
{
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Invitees SET Attending = 0 WHERE GuestID = 4 AND PartyID = 2")));
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE GuestNames SET GSuffix = 'Jr.', GFName = '' WHERE GuestID = 2")));
    EXPECT_EQ(count("SELECT count(*) FROM GuestPartyAttendance"), 9);
    auto q = db().select(QStringLiteral("SELECT Category, Name, Attending, PartyName FROM GuestPartyAttendance "
                                        "WHERE GuestID = 2 AND PartyName = 'Shower'"));
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toString(), QStringLiteral("Family of the Bride"));
    EXPECT_EQ(q->value(1).toString(), QStringLiteral("Keep Jr.")) << "no blank where a name part is missing";
    EXPECT_EQ(q->value(2).toInt(), -1);
    EXPECT_EQ(count("SELECT count(*) FROM GuestPartyAttendance WHERE Name = 'Dan Gone'"), 1);
}

// Prices are stored in ten-thousandths, so 123456 is 12.3456. Tax and tip apply only where the
// item's own Tax/Tip flags are -1; Petal Co's items leave them unset, so its line stays at 100000
// × 2 = 200000. The budget worksheets (WorksheetType 0, such as vendor 1 and the new vendor 6)
// yield no line.
TEST_F(IntegrityTest, CompareVendorsGivesEachQuoteLineWithTaxAndTip)
{
    // Two quotes for the flowers: 3 bouquets at 12.3456 taxed at 8.25 %, tipped at 15 %; 2 at 10.00 untaxed.
    ASSERT_TRUE(db().execScript(QStringLiteral(R"sql(
        UPDATE Vendors SET Tax = 8.25, Tip = 15 WHERE VendorID = 2;
        UPDATE Items SET Price = 123456, Qty = 3, Tax = -1, Tip = -1 WHERE VendorID = 2;
        INSERT INTO Vendors (VendorID, CategoryID, WorksheetType, CompanyName, Tax) VALUES (5, 1, 2, 'Petal Co', 8.25);
        INSERT INTO Items (VendorID, Item, Price, Qty) VALUES (5, 'Bouquet', 100000, 2);
        INSERT INTO SPCategories (CategoryID, EventID, Category) VALUES (3, 1, 'Music');
        INSERT INTO Vendors (VendorID, CategoryID, WorksheetType, CompanyName) VALUES (6, 3, 0, 'Budget');
        INSERT INTO Items (VendorID, Item, Price, Qty) VALUES (6, 'Band', 20000000, 1);
    )sql")));
    // CategoryID is bound as a parameter; vendors 3 and 4 belong to category 2 and are filtered
    // out.
    auto q = db().select(QStringLiteral("SELECT ColumnName, Item, Amount FROM CompareVendors WHERE CategoryID = :c "
                                        "ORDER BY ColumnName"),
                         {{":c", 1}});
    ASSERT_TRUE(q);
    QStringList rows;
    // Each row is joined into one string, so the comparison below checks all three columns and
    // their order at once. The ColumnName prefix "2-" matches both vendors' WorksheetType, not
    // their VendorID.
    while (q->next())
        rows << QStringLiteral("%1|%2|%3").arg(q->value(0).toString(), q->value(1).toString(), q->value(2).toString());
    // 370368 + round(370368 * 0.0825) + round(370368 * 0.15) = 370368 + 30555 + 55555
    EXPECT_EQ(rows, QStringList({"2-Bloom & Co|Bouquet|456478", "2-Petal Co|Bouquet|200000"}));
    // Category 3 has only its budget worksheet, with a 'Band' item, yet the view must give nothing
    // for it.
    EXPECT_EQ(count("SELECT count(*) FROM CompareVendors WHERE CategoryID = 3"), 0) << "a category without quotes";
}

} // namespace
