/*
 * Tests that a PartySeating reads one party's attending guests and tables from a fresh test
 * database and writes the arrangement back. The fixture writes events, parties, families, persons,
 * invitations and tables with plain SQL on its own connection. Each test then builds a
 * PartySeating on a second connection to the same folder and calls Load. It changes the in-memory
 * CTables and CGuests, calls Unload to save, and reads the rows back with direct queries.
 * Temporary triggers and views on the seating's connection make single statements fail, to check
 * that a failed save or load leaves both the stored rows and the object in a known state.
 */
#include "seating/PartySeating.h"
#include "seating/SeatingTotals.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace seating;

namespace {

// An Invitees row as read back, held as QVariant so a test can tell a Null column from a stored
// zero.
struct StoredSeat {
    QVariant table;
    QVariant seat;
};

// A Tables row as read back; the defaulted equality lets whole stored lists be compared with one
// EXPECT_EQ.
struct StoredTable {
    qint32 tableId = 0;
    QString name;
    int numSeats = 0;
    bool operator==(const StoredTable&) const = default;
};

// Lets gtest print a StoredTable readably when a list comparison fails.
void PrintTo(const StoredTable& t, std::ostream* os)
{
    *os << "{" << t.tableId << ", " << t.name.toStdString() << ", " << t.numSeats << "}";
}

// A fresh database with a wedding of two parties; each test adds the families, invitations and
// tables it needs.
class PartySeatingTest : public ::testing::Test {
protected:
    // Runs before every test: one event, its primary party (the one the tests seat) and a second
    // party that checks nothing written for one party touches the other.
    void SetUp() override
    {
        run("INSERT INTO Events (EventTypeID, EventType, EventName) VALUES (1, 'Wedding', 'Test Wedding')");
        // Each id is taken from lastInsertId straight after its insert, before another statement
        // can change it.
        const QVariant event = db->lastInsertId();
        run("INSERT INTO Parties (EventID, PartyName, PrimaryFlag) VALUES (:e, 'Reception', 1)", {{":e", event}});
        party = static_cast<qint32>(db->lastInsertId());
        run("INSERT INTO Parties (EventID, PartyName) VALUES (:e, 'Rehearsal Dinner')", {{":e", event}});
        otherParty = static_cast<qint32>(db->lastInsertId());
    }

    // Because ASSERT_TRUE returns only from this helper, a failed statement marks the test failed,
    // but the calling test carries on; the message carries the SQL and the database's text.
    void run(const char* sql, const SqlParams& params = {}) const
    {
        const DbResult r = db->exec(QString::fromUtf8(sql), params);
        ASSERT_TRUE(r) << sql << ": " << r.message().toStdString();
    }

    // Returns the new family's id; the category may be a Null QVariant, as the ordering test uses
    // for a family without one.
    qint32 addFamily(const QVariant& category = QString())
    {
        run("INSERT INTO GroupIDs (Category) VALUES (:c)", {{":c", category}});
        return static_cast<qint32>(db->lastInsertId());
    }

    // Type 0 primary, 1 partner or placeholder, 2 child.
    qint32 addPerson(qint32 family, int type, const QString& first, const QString& last,
                     const QVariant& age = QVariant(), const QVariant& guestId = QVariant())
    {
        // Callers that pass guestId fix the GuestID values the load's ordering falls back on; the
        // returned id is read from lastInsertId.
        run("INSERT INTO GuestNames (GuestID, GroupID, \"Type\", GFName, GLName, Age) "
            "VALUES (:id, :g, :t, :f, :l, :a)",
            {{":id", guestId}, {":g", family}, {":t", type}, {":f", first}, {":l", last}, {":a", age}});
        return static_cast<qint32>(db->lastInsertId());
    }

    // Attending is written as -1 for yes and 0 for no, and the mostOnOneSeat query counts only -1.
    // Table and seat default to 0, the value a load gives an unseated guest.
    void invite(qint32 partyId, qint32 guest, bool attending, const QVariant& table = 0, const QVariant& seat = 0)
    {
        run("INSERT INTO Invitees (PartyID, GuestID, Attending, TableID, Seat) VALUES (:p, :g, :a, :t, :s)",
            {{":p", partyId}, {":g", guest}, {":a", attending ? -1 : 0}, {":t", table}, {":s", seat}});
    }

    // Changes only the invitation to the fixture's primary party.
    void setAttending(qint32 guest, bool attending)
    {
        run("UPDATE Invitees SET Attending = :a WHERE PartyID = :p AND GuestID = :g",
            {{":a", attending ? -1 : 0}, {":p", party}, {":g", guest}});
    }

    // An unnamed table gets the number padded to two digits, e.g. table 3 becomes "Table 03",
    // which the saved-table lists expect.
    void addTable(qint32 partyId, qint32 tableId, int numSeats, const QString& name = {})
    {
        run("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (:p, :t, :n, :s)",
            {{":p", partyId},
             {":t", tableId},
             {":n", name.isEmpty() ? QStringLiteral("Table %1").arg(tableId, 2, 10, QLatin1Char('0')) : name},
             {":s", numSeats}});
    }

    // Opens its own connection from the folder, apart from the fixture's db. Load errors are
    // checked with EXPECT, so the test keeps going with whatever was loaded.
    std::unique_ptr<PartySeating> load(qint32 partyId) const
    {
        auto seating = std::make_unique<PartySeating>(folder.connect());
        const DbResult r = seating->Load(partyId);
        EXPECT_TRUE(r) << r.message().toStdString();
        EXPECT_TRUE(seating->loaded());
        return seating;
    }

    // Unload is the save: it writes the in-memory seating back, checked non-fatally.
    void save(PartySeating& seating) const
    {
        const DbResult r = seating.Unload();
        EXPECT_TRUE(r) << r.message().toStdString();
    }

    // partyId 0 means the fixture's primary party. A missing invitation is reported and an empty
    // StoredSeat returned, whose Null values read as 0 through toInt.
    StoredSeat stored(qint32 guest, qint32 partyId = 0) const
    {
        const auto read = db->readRow(QStringLiteral("SELECT TableID, Seat FROM Invitees WHERE PartyID = :p AND GuestID = :g"),
                                      {{QStringLiteral(":p"), partyId ? partyId : party}, {QStringLiteral(":g"), guest}},
                                      [](const QSqlQuery& row) { return StoredSeat{row.value(0), row.value(1)}; });
        EXPECT_TRUE(read.result && read.row) << "no invitation of " << guest;
        return read.row.value_or(StoredSeat{});
    }

    // Ordered by TableID so the result compares directly with an expected list.
    std::vector<StoredTable> storedTables(qint32 partyId) const
    {
        const auto read = db->readRows(
            QStringLiteral("SELECT TableID, TableName, NumSeats FROM Tables WHERE PartyID = :p ORDER BY TableID"),
            {{QStringLiteral(":p"), partyId}}, [](const QSqlQuery& row) {
                return StoredTable{row.value(0).toInt(), row.value(1).toString(), row.value(2).toInt()};
            });
        EXPECT_TRUE(read.result) << read.result.message().toStdString();
        return read.rows;
    }

    // The most attending persons of the party stored on any one seat.
    int mostOnOneSeat() const
    {
        // Groups the attending, seated invitations by table and seat and takes the largest group;
        // coalesce gives 0 when nobody is seated, and any result above 1 means two people are
        // stored on one seat.
        return db->value(QStringLiteral("SELECT coalesce(max(n), 0) FROM (SELECT count(*) AS n FROM Invitees "
                                        "WHERE PartyID = :p AND Attending = -1 AND Seat <> 0 GROUP BY TableID, Seat)"),
                         {{QStringLiteral(":p"), party}})
            .toInt();
    }

    // Keeps the collection's iteration order, so comparing the result checks the load's ordering
    // too.
    static std::vector<QString> keysOf(const CGuests& guests)
    {
        std::vector<QString> keys;
        for (const CGuest& g : guests)
            keys.push_back(guestKey(g.GuestID));
        return keys;
    }

    // Declared before db because members initialise in declaration order, and db connects through
    // the folder.
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
    qint32 party = 0;
    qint32 otherParty = 0;
};

TEST_F(PartySeatingTest, GuestsComeByPersonTypeThenAgeThenGuestID)
{
    const qint32 smith = addFamily(QStringLiteral("Friends"));
    const qint32 jones = addFamily(QVariant());
    // Stored out of order, and two children of one age stored with the higher id first.
    const qint32 smithChild = addPerson(smith, 2, "Tom", "Smith", 10, 50);
    const qint32 jonesTwin2 = addPerson(jones, 2, "Bea", "Jones", 5, 41);
    const qint32 jonesTwin1 = addPerson(jones, 2, "Ann", "Jones", 5, 40);
    const qint32 jonesPrimary = addPerson(jones, 0, "Carl", "Jones", QVariant(), 30);
    const qint32 smithPartner = addPerson(smith, 1, "Mary", "Smith", QVariant(), 21);
    const qint32 smithPrimary = addPerson(smith, 0, "John", "Smith", QVariant(), 20);
    const qint32 declined = addPerson(jones, 1, "Dora", "Jones", QVariant(), 31);
    const qint32 elsewhere = addPerson(smith, 2, "Sue", "Smith", 3, 52);
    for (qint32 g : {smithChild, jonesTwin2, jonesTwin1, jonesPrimary, smithPartner, smithPrimary})
        invite(party, g, true);
    invite(party, declined, false);
    invite(otherParty, elsewhere, true);

    const auto seating = load(party);
    // Primaries first (John 20, Carl 30), then the partner Mary, then children by age: the twins
    // aged 5 by GuestID (Ann 40 before Bea 41), then Tom aged 10. Dora declined and Sue is invited
    // only to the other party, so neither appears.
    EXPECT_EQ(keysOf(seating->guests()),
              (std::vector<QString>{guestKey(smithPrimary), guestKey(jonesPrimary), guestKey(smithPartner),
                                    guestKey(jonesTwin1), guestKey(jonesTwin2), guestKey(smithChild)}));
    const CGuest* mary = seating->guests().Item(guestKey(smithPartner));
    ASSERT_NE(mary, nullptr);
    EXPECT_EQ(mary->GuestName, QStringLiteral("Mary Smith"));
    // A family is named by its entry in the families list, whoever of it attends.
    EXPECT_EQ(mary->GroupName, QStringLiteral("Smith, John and Mary"));
    EXPECT_EQ(seating->guests().Item(guestKey(jonesTwin1))->GroupName, QStringLiteral("Jones, Carl and Dora"));
    EXPECT_EQ(mary->GroupID, smith);
    EXPECT_EQ(mary->Category, QStringLiteral("Friends"));
    // A family whose category was stored as Null loads with an empty category.
    EXPECT_EQ(seating->guests().Item(guestKey(jonesPrimary))->Category, QString());
}

// The guests are read through the party's families; an invitee whose family has no row of the
// party (as a file another program wrote may hold) is read all the same, each family named by its
// entry, whether every family has its row, some do, or none.
TEST_F(PartySeatingTest, EveryAttendingInviteeLoadsWhetherItsFamilyHasItsRowOfTheParty)
{
    const qint32 smith = addFamily(QStringLiteral("Friends"));
    const qint32 jones = addFamily();
    const qint32 john = addPerson(smith, 0, "John", "Smith");
    const qint32 mary = addPerson(smith, 1, "Mary", "Smith");
    const qint32 carl = addPerson(jones, 0, "Carl", "Jones");
    const qint32 dora = addPerson(jones, 1, "Dora", "Jones");
    invite(party, mary, true);
    invite(party, john, false);
    invite(party, carl, true);
    invite(party, dora, true);
    const struct {
        const char* name;
        std::vector<qint32> familiesWithRows;
    } cases[] = {{"every family", {smith, jones}}, {"one family", {smith}}, {"none", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run("DELETE FROM PartyDetails");
        for (const qint32 family : c.familiesWithRows)
            run("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (:p, :g)", {{QStringLiteral(":p"), party}, {QStringLiteral(":g"), family}});
        const auto seating = load(party);
        // John declined, so only Carl, Mary and Dora load, with the primary Carl ahead of the two
        // partners.
        EXPECT_EQ(keysOf(seating->guests()), (std::vector<QString>{guestKey(carl), guestKey(mary), guestKey(dora)}));
        for (const auto& [guest, family] : {std::pair{mary, "Smith, John and Mary"}, std::pair{carl, "Jones, Carl and Dora"}}) {
            const CGuest* loaded = seating->guests().Item(guestKey(guest));
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(loaded->GroupName, QString::fromLatin1(family));
        }
        // The category still comes through when the family has no PartyDetails row.
        EXPECT_EQ(seating->guests().Item(guestKey(mary))->Category, QStringLiteral("Friends"));
    }
}

// One guest stored at a table and seat, at a party with table 1 of 4 seats and table 2 of 8.
struct PlacementCase {
    const char* name;
    // The values written to the invitation before the load.
    int storedTable;
    int storedSeat;
    int table; // after the load, and as the save writes it
    // 0 means the stored placement was dropped.
    int seat;
};

// Names each case by its label in gtest output.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class PlacementTest : public PartySeatingTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, AGuestKeepsOnlyASeatItsTableHas)
{
    const PlacementCase& c = GetParam();
    addTable(party, 1, 4);
    addTable(party, 2, 8);
    const qint32 guest = addPerson(addFamily(), 0, "John", "Smith");
    invite(party, guest, true, c.storedTable, c.storedSeat);

    const auto seating = load(party);
    const CGuest* loaded = seating->guests().Item(guestKey(guest));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->TableID, c.table);
    EXPECT_EQ(loaded->Seat, c.seat);
    // The tables hold 4 + 8 = 12 seats; a kept placement takes one, leaving 11.
    EXPECT_EQ(tableTotals(seating->tables()).availableSeats, c.seat ? 11 : 12);
    if (c.seat) {
        // The table's seat, found by its seat key, must point back at the guest.
        EXPECT_EQ(seating->tables().Item(tableKey(c.table))->Seats.Item(seatKey(c.table, c.seat))->GuestID, guest);
    }

    // The save must write the placement as loaded, so a dropped one is stored as 0 and 0 rather
    // than kept as it was.
    save(*seating);
    const StoredSeat after = stored(guest);
    EXPECT_EQ(after.table.toInt(), c.table);
    EXPECT_EQ(after.seat.toInt(), c.seat);
}

// Only a seat that exists on a table of the party is kept: seat 6 of a four-seat table, table 9
// the party lacks, a seat with table 0 and a table with seat 0 all end as 0 and 0.
INSTANTIATE_TEST_SUITE_P(Seating, PlacementTest,
                         ::testing::Values(PlacementCase{"OnASeatOfItsTable", 2, 3, 2, 3},
                                           PlacementCase{"Seat6OfA4SeatTable", 1, 6, 0, 0},
                                           PlacementCase{"TableThePartyDoesNotHave", 9, 2, 0, 0},
                                           PlacementCase{"SeatWithoutATable", 0, 3, 0, 0},
                                           PlacementCase{"TableWithoutASeat", 2, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PartySeatingTest, NullTableAndSeatLoadAsUnseatedAndAreSavedAsZeros)
{
    // The schema refuses Null here; a database written before it did may still hold some.
    run("DROP TABLE Invitees");
    // Recreated without NOT NULL on TableID and Seat, so the test can store Null in both.
    run("CREATE TABLE Invitees (PartyID INTEGER NOT NULL, GuestID INTEGER NOT NULL, "
        "\"Primary\" INTEGER NOT NULL DEFAULT 0, Attending INTEGER NOT NULL DEFAULT 0, MenuID INTEGER, "
        "TableID INTEGER, Seat INTEGER, PRIMARY KEY (PartyID, GuestID))");
    addTable(party, 1, 4);
    const qint32 family = addFamily();
    const qint32 both = addPerson(family, 0, "John", "Smith");
    const qint32 noTable = addPerson(family, 1, "Mary", "Smith");
    const qint32 noSeat = addPerson(family, 2, "Tom", "Smith", 8);
    invite(party, both, true, QVariant(), QVariant());
    // A Null table drops the seat as well, even though table 1 has a seat 2.
    invite(party, noTable, true, QVariant(), 2);
    invite(party, noSeat, true, 1, QVariant());

    const auto seating = load(party);
    for (const CGuest& g : seating->guests()) {
        SCOPED_TRACE(g.GuestName.toStdString());
        EXPECT_EQ(g.TableID, 0);
        EXPECT_EQ(g.Seat, 0);
    }
    // With nobody seated, all four seats of table 1 count as free.
    EXPECT_EQ(seatsAvailable(*seating->tables().Item(tableKey(1))), 4);

    save(*seating);
    for (qint32 g : {both, noTable, noSeat}) {
        SCOPED_TRACE(g);
        const StoredSeat after = stored(g);
        // Null is not written back: the save stores each as 0.
        EXPECT_FALSE(after.table.isNull());
        EXPECT_FALSE(after.seat.isNull());
        EXPECT_EQ(after.table.toInt(), 0);
        EXPECT_EQ(after.seat.toInt(), 0);
    }
}

TEST_F(PartySeatingTest, SaveLeavesExactlyTheTablesHeldInMemory)
{
    // Tables 1 to 4 get 2t + 2 seats, i.e. 4, 6, 8 and 10.
    for (qint32 t = 1; t <= 4; ++t)
        addTable(party, t, 2 * t + 2);
    // The other party also has a table 3, so removing table 3 in memory must touch only the
    // primary party's row.
    addTable(otherParty, 3, 10, QStringLiteral("Their table 3"));
    addTable(otherParty, 5, 6);

    auto seating = load(party);
    ASSERT_TRUE(seating->tables().Remove(tableKey(3)));
    seating->tables().Item(tableKey(2))->TableName = QStringLiteral("Head Table");
    save(*seating);

    EXPECT_EQ(storedTables(party), (std::vector<StoredTable>{{1, QStringLiteral("Table 01"), 4},
                                                             {2, QStringLiteral("Head Table"), 6},
                                                             {4, QStringLiteral("Table 04"), 10}}));
    EXPECT_EQ(storedTables(otherParty), (std::vector<StoredTable>{{3, QStringLiteral("Their table 3"), 10},
                                                                  {5, QStringLiteral("Table 05"), 6}}));
}

// A statement of the save refused by a trigger on the seating's own connection, after earlier
// statements of the same save have run.
struct SaveFailure {
    // The label used as the gtest case name.
    const char* name;
    // SQL that creates a TEMP trigger named refuse on the seating's connection.
    const char* trigger;
};

// Names each case by its label in gtest output.
void PrintTo(const SaveFailure& c, std::ostream* os) { *os << c.name; }

class SaveFailureTest : public PartySeatingTest, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(SaveFailureTest, ASaveThatFailsPartWayLeavesTheStoredSeatingAndKeepsTheOneInMemory)
{
    for (qint32 t = 1; t <= 3; ++t)
        addTable(party, t, 4);
    const qint32 family = addFamily();
    const qint32 john = addPerson(family, 0, "John", "Smith");
    const qint32 mary = addPerson(family, 1, "Mary", "Smith");
    invite(party, john, true, 1, 1);
    invite(party, mary, true, 2, 2);
    const std::vector<StoredTable> before = storedTables(party);

    auto seating = load(party);
    CTables& tables = seating->tables();
    CGuests& guests = seating->guests();
    // John moves from table 1 seat 1 to table 3 seat 3, Mary from table 2 seat 2 to table 1 seat
    // 4; then table 2 is removed and table 5 added.
    ASSERT_TRUE(seatGuest(tables, *guests.Item(guestKey(john)), 3, 3));
    ASSERT_TRUE(seatGuest(tables, *guests.Item(guestKey(mary)), 1, 4));
    ASSERT_TRUE(tables.Remove(tableKey(2)));
    ASSERT_NE(tables.Add(5, QStringLiteral("Table 05"), 6, tableKey(5)), nullptr);
    // A TEMP trigger lives only on the connection that created it, so the fixture's own reads and
    // writes are not refused.
    ASSERT_TRUE(seating->connection().exec(QString::fromUtf8(GetParam().trigger)));

    const DbResult failed = seating->Unload();
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.message().contains(QStringLiteral("refused by the test"))) << failed.message().toStdString();
    // The message carries both the trigger's text and the seating's own wording.
    EXPECT_TRUE(failed.message().contains(QStringLiteral("could not be saved"))) << failed.message().toStdString();

    // None of the statements that ran before the refused one may remain in the stored tables or
    // invitations.
    EXPECT_EQ(storedTables(party), before);
    EXPECT_EQ(stored(john).seat.toInt(), 1);
    EXPECT_EQ(stored(mary).table.toInt(), 2);
    // Memory still holds tables 1, 3 and 5.
    EXPECT_EQ(tables.Count(), 3);
    EXPECT_EQ(guests.Item(guestKey(john))->Seat, 3);
    // Seats.Item(4) looks the seat up by its index.
    EXPECT_EQ(tables.Item(tableKey(1))->Seats.Item(4)->GuestID, mary);

    // The arrangement kept in memory is saved once the database accepts it.
    ASSERT_TRUE(seating->connection().exec(QStringLiteral("DROP TRIGGER temp.refuse")));
    save(*seating);
    // Table 2 is gone, table 5 added with six seats, and the untouched tables keep their default
    // names.
    EXPECT_EQ(storedTables(party), (std::vector<StoredTable>{{1, QStringLiteral("Table 01"), 4},
                                                             {3, QStringLiteral("Table 03"), 4},
                                                             {5, QStringLiteral("Table 05"), 6}}));
    EXPECT_EQ(stored(john).table.toInt(), 3);
    EXPECT_EQ(stored(mary).seat.toInt(), 4);
}

// The first trigger refuses any insert into Tables while the party already has two or more rows
// there; the second refuses any update of Invitees that sets Seat to 4, which is Mary's move to
// seat 4 of table 1.
INSTANTIATE_TEST_SUITE_P(
    Seating, SaveFailureTest,
    ::testing::Values(
        SaveFailure{"TheThirdTableRefused",
                    "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.Tables "
                    "WHEN (SELECT count(*) FROM main.Tables WHERE PartyID = NEW.PartyID) >= 2 "
                    "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"},
        SaveFailure{"TheSecondGuestRefused",
                    "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON main.Invitees WHEN NEW.Seat = 4 "
                    "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"}),
    [](const auto& info) { return std::string(info.param.name); });

// A read of the load that fails after its first rows: a view on the seating's own connection
// stands in front of a table and fails at one of its rows.
struct LoadFailure {
    // The label used as the gtest case name.
    const char* name;
    // The main table the TEMP view is named after.
    const char* table;
    // The view's SELECT, which yields the table's columns but fails at one row.
    const char* select;
};

// Names each case by its label in gtest output.
void PrintTo(const LoadFailure& c, std::ostream* os) { *os << c.name; }

class LoadFailureTest : public PartySeatingTest, public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(LoadFailureTest, APartyWhoseLoadFailedIsNeverSaved)
{
    for (qint32 t = 1; t <= 3; ++t)
        addTable(party, t, 4);
    const qint32 family = addFamily();
    const qint32 john = addPerson(family, 0, "John", "Smith");
    const qint32 tom = addPerson(family, 2, "Tom", "Smith", 6);
    invite(party, john, true, 3, 1);
    invite(party, tom, true, 3, 2);

    const QString table = QString::fromLatin1(GetParam().table);
    // Built directly rather than through load(), which would expect the load to succeed.
    PartySeating seating(folder.connect());
    // SQLite resolves an unqualified name in the temp schema before main, so the seating's reads
    // of this table go through the view.
    ASSERT_TRUE(seating.connection().exec(
        QStringLiteral("CREATE TEMP VIEW %1 AS %2").arg(table, QString::fromLatin1(GetParam().select))));
    const DbResult failed = seating.Load(party);
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.message().contains(QStringLiteral("could not be read"))) << failed.message().toStdString();
    // A failed load leaves the object unloaded, with no tables or guests kept.
    EXPECT_FALSE(seating.loaded());
    EXPECT_EQ(seating.tables().Count(), 0);
    EXPECT_EQ(seating.guests().Count(), 0);

    ASSERT_TRUE(seating.connection().exec(QStringLiteral("DROP VIEW temp.%1").arg(table)));
    // Unload after a failed load reports success, and the rows checked next must be as they were
    // stored.
    EXPECT_TRUE(seating.Unload());
    EXPECT_EQ(storedTables(party).size(), 3u);
    EXPECT_EQ(stored(john).table.toInt(), 3);
    EXPECT_EQ(stored(tom).seat.toInt(), 2);
    // A second Load on the same object is refused.
    EXPECT_FALSE(seating.Load(party)) << "an object serves one load";
}

// Each view evaluates abs of the smallest 64-bit integer on one kind of row (table 2, or a child
// such as Tom), which SQLite rejects with an integer overflow error, so the read fails only when
// it reaches such a row.
INSTANTIATE_TEST_SUITE_P(
    Seating, LoadFailureTest,
    ::testing::Values(LoadFailure{"ReadingTheTables", "Tables",
                                  "SELECT PartyID, TableID, TableName, CASE WHEN TableID = 2 "
                                  "THEN abs(-9223372036854775807 - 1) ELSE NumSeats END AS NumSeats FROM main.Tables"},
                      LoadFailure{"ReadingTheGuests", "GuestNames",
                                  "SELECT GuestID, GroupID, \"Type\", GTitle, GFName, GLName, GSuffix, GCName, GuestOf, "
                                  "CASE WHEN \"Type\" = 2 THEN abs(-9223372036854775807 - 1) ELSE Age END AS Age "
                                  "FROM main.GuestNames"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PartySeatingTest, TwoAttendingPersonsNeverShareASeat)
{
    addTable(party, 1, 4);
    const qint32 ann = addPerson(addFamily(), 0, "Ann", "Adams");
    const qint32 bob = addPerson(addFamily(), 0, "Bob", "Brown");
    invite(party, ann, true, 1, 1);
    // Bob is attending but unseated.
    invite(party, bob, true);

    // Ann stops attending; Bob is given her seat.
    setAttending(ann, false);
    {
        auto seating = load(party);
        // A guest who does not attend is not loaded at all.
        EXPECT_EQ(seating->guests().Item(guestKey(ann)), nullptr);
        ASSERT_TRUE(seatGuest(seating->tables(), *seating->guests().Item(guestKey(bob)), 1, 1));
        save(*seating);
    }
    // The save clears the seat of a declining guest, although that guest was never in memory.
    EXPECT_EQ(stored(ann).seat.toInt(), 0) << "a person who does not attend keeps no seat";

    // Ann attends again: she waits unseated, Bob keeps the seat.
    setAttending(ann, true);
    {
        auto seating = load(party);
        // Ann's earlier seat is not given back; Bob keeps it.
        EXPECT_EQ(seating->guests().Item(guestKey(ann))->Seat, 0);
        EXPECT_EQ(seating->tables().Item(tableKey(1))->Seats.Item(1)->GuestID, bob);
        EXPECT_EQ(unseatedCaption(guestCounts(seating->guests())), QStringLiteral("Un-Seated Guests (1)"));
        save(*seating);
    }
    // Across both saves no seat ever held two attending people.
    EXPECT_EQ(mostOnOneSeat(), 1);
}

TEST_F(PartySeatingTest, ASeatStoredTwiceGoesToTheFirstGuestOnly)
{
    // As an earlier version could leave it: two attending persons on seat 2 of table 1.
    addTable(party, 1, 4);
    const qint32 ann = addPerson(addFamily(), 0, "Ann", "Adams");
    const qint32 bob = addPerson(addFamily(), 0, "Bob", "Brown");
    invite(party, bob, true, 1, 2);
    invite(party, ann, true, 1, 2);
    // The fixture confirms the stored rows really do put both people on seat 2.
    ASSERT_EQ(mostOnOneSeat(), 2);

    auto seating = load(party);
    // The seat goes to Ann, whom the load reaches first, not to Bob, whose invitation row was
    // written first.
    EXPECT_EQ(seating->tables().Item(tableKey(1))->Seats.Item(2)->GuestID, ann);
    EXPECT_EQ(seating->guests().Item(guestKey(bob))->Seat, 0);
    const GuestCounts counts = guestCounts(seating->guests());
    EXPECT_EQ(counts.unseated, 1);
    EXPECT_EQ(counts.seated(), 1);
    save(*seating);
    // The save writes Bob as unseated, so the duplicate is gone from the stored rows.
    EXPECT_EQ(mostOnOneSeat(), 1);
    EXPECT_EQ(stored(bob).table.toInt(), 0);
}

TEST_F(PartySeatingTest, AModelNeverLoadedSavesNothing)
{
    addTable(party, 1, 4);
    PartySeating seating(folder.connect());
    // Unload without a Load reports success and must not delete the party's stored table.
    EXPECT_TRUE(seating.Unload());
    EXPECT_EQ(storedTables(party).size(), 1u);
}

} // namespace
