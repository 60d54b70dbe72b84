/*
 * Unit tests of the in-memory seating model, with no database: the key and seat-text formats, the
 * CTables and CGuests collections with lookup by key or by 1-based position, seating and unseating
 * guests, the totals and captions, and category highlighting. SmallParty builds a fixed
 * three-table party that the totals and highlight tests seat guests into.
 */
#include "seating/SeatingModel.h"
#include "seating/SeatingMoves.h"
#include "seating/SeatingTotals.h"

#include <gtest/gtest.h>

using namespace seating;

namespace {

TEST(SeatingKeys, KeysNameTablesSeatsGuestsAndFamilies)
{
    const struct {
        QString key;
        const char* expected;
    } cases[] = {
        {tableKey(7), "TBL07"},         {tableKey(99), "TBL99"},        {seatKey(7, 3), "TBL07SET03"},
        {seatKey(12, 10), "TBL12SET10"}, {guestKey(245), "GST245"},      {familyKey(31), "GRP31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.key, QString::fromLatin1(c.expected));
    }
}

// The numbers in keys and seat texts are written directly; they read as the formatting functions
// write them, numbers out of range (a damaged row) included.
TEST(SeatingKeys, NumbersReadAsFormattedEvenOutOfRange)
{
    for (const qint32 n : {-12, -1, 0, 1, 9, 10, 42, 99, 100, 123, 2147483647}) {
        SCOPED_TRACE(n);
        // The expected text comes from the same QString::arg call, so for every n (negative, zero,
        // three-digit and the largest qint32) the keys must match that formatting exactly.
        const QString two = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(tableKey(n), QStringLiteral("TBL") + two);
        EXPECT_EQ(seatKey(n, n), QStringLiteral("TBL") + two + QStringLiteral("SET") + two);
        EXPECT_EQ(seatText(n, QStringLiteral("Ann Lee")), two + QStringLiteral(":Ann Lee"));
        EXPECT_EQ(guestKey(n), QStringLiteral("GST") + QString::number(n));
        // The family id is multiplied in 64 bits, so 2147483647 * 100000 does not overflow and
        // familyKey is checked with ids wider than qint32.
        EXPECT_EQ(familyKey(qint64{n} * 100000), QStringLiteral("GRP") + QString::number(qint64{n} * 100000));
    }
}

TEST(SeatingModel, ATableHasItsSeatsInNumberOrderKeyedFromItsNumber)
{
    CTables tables;
    EXPECT_EQ(tables.Item(tableKey(1)), nullptr);
    // An empty collection returns null by key and by position alike.
    EXPECT_EQ(tables.Item(1), nullptr);

    const CTable* twelve = tables.Add(12, QStringLiteral("Table 12"), 12, tableKey(12));
    ASSERT_NE(twelve, nullptr);
    ASSERT_EQ(twelve->Seats.Count(), 12);
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const Seat* seat = twelve->Seats.Item(n);
        ASSERT_NE(seat, nullptr);
        EXPECT_EQ(seat->SeatID, n);
        EXPECT_EQ(seat->GuestID, 0);
        // The seat found by position n and the one found by its seat key are the same object.
        EXPECT_EQ(twelve->Seats.Item(seatKey(12, n)), seat);
    }
    // A twelve-seat table has no seat 13.
    EXPECT_EQ(twelve->Seats.Item(QStringLiteral("TBL12SET13")), nullptr);

    // A table may have zero seats, and then no seat key resolves.
    const CTable* empty = tables.Add(7, QStringLiteral("Standing"), 0, tableKey(7));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Seats.Count(), 0);
    EXPECT_EQ(empty->Seats.Item(seatKey(7, 1)), nullptr);

    // Seat keys come from the table's number, whatever key the table itself is added under.
    const CTable* odd = tables.Add(5, QStringLiteral("Five"), 2, QStringLiteral("spare"));
    ASSERT_NE(odd, nullptr);
    EXPECT_NE(odd->Seats.Item(QStringLiteral("TBL05SET02")), nullptr);

    // Adding under a taken key returns null and leaves the first table, with its name, in place.
    EXPECT_EQ(tables.Add(12, QStringLiteral("Again"), 3, tableKey(12)), nullptr) << "a key is taken only once";
    EXPECT_EQ(tables.Count(), 3);
    EXPECT_EQ(tables.Item(tableKey(12))->TableName, QStringLiteral("Table 12"));
}

TEST(SeatingModel, RemovingAMemberKeepsTheOthersInTheirOrder)
{
    CGuests guests;
    for (qint32 id : {40, 10, 30, 20})
        guests.Add(1, QStringLiteral("Smith"), id, QStringLiteral("Guest %1").arg(id), 0, 0, {}, guestKey(id));

    // Removal by key succeeds once; removal by position then counts from 1 in the list left over.
    EXPECT_TRUE(guests.Remove(guestKey(30)));
    EXPECT_FALSE(guests.Remove(guestKey(30)));
    // After 30 is gone the order is 40, 10, 20, so position 1 removes 40, and with two guests left
    // position 3 does not exist.
    EXPECT_TRUE(guests.Remove(1));
    EXPECT_FALSE(guests.Remove(3));

    std::vector<qint64> left;
    for (const CGuest& g : guests)
        left.push_back(g.GuestID);
    EXPECT_EQ(left, (std::vector<qint64>{10, 20}));
    EXPECT_EQ(guests.Item(guestKey(40)), nullptr);
    // Position 2 is now guest 20.
    EXPECT_EQ(guests.Item(2), guests.Item(guestKey(20)));
}

// A party in memory: table 1 of 8 seats, table 2 without seats, table 3 of 4 seats.
struct SmallParty {
    CTables tables;
    CGuests guests;

    SmallParty()
    {
        tables.Add(1, QStringLiteral("Table 01"), 8, tableKey(1));
        tables.Add(2, QStringLiteral("Table 02"), 0, tableKey(2));
        tables.Add(3, QStringLiteral("Table 03"), 4, tableKey(3));
    }
    // Adds an unseated guest named after its id, in a family named "Family N", and returns it.
    CGuest& guest(qint32 id, qint32 family, const QString& category)
    {
        return *guests.Add(family, QStringLiteral("Family %1").arg(family), id, QStringLiteral("Guest %1").arg(id), 0, 0,
                           category, guestKey(id));
    }
};

TEST(SeatingTotals, FreeSeatsAndCountsFollowTheSeating)
{
    SmallParty party;
    {
        // Totals of an empty collection are all zero.
        const TableTotals none = tableTotals(CTables());
        EXPECT_EQ(none.tables, 0);
        EXPECT_EQ(none.seats, 0);
        EXPECT_EQ(none.availableSeats, 0);
    }
    for (qint32 id = 1; id <= 5; ++id)
        party.guest(id, id, {});
    EXPECT_EQ(unseatedCaption(guestCounts(party.guests)), QStringLiteral("Un-Seated Guests (5)"));
    EXPECT_EQ(seatedCaption(guestCounts(party.guests)), QStringLiteral("Seated Guests (0)"));

    ASSERT_TRUE(seatGuest(party.tables, *party.guests.Item(1), 1, 1));
    ASSERT_TRUE(seatGuest(party.tables, *party.guests.Item(2), 1, 5));
    ASSERT_TRUE(seatGuest(party.tables, *party.guests.Item(3), 1, 8));
    // Seating fails on a taken seat, on a seat number past the table's size and on a seatless
    // table, and each failure leaves guest 4 unseated.
    EXPECT_FALSE(seatGuest(party.tables, *party.guests.Item(4), 1, 5)) << "the seat is taken";
    EXPECT_FALSE(seatGuest(party.tables, *party.guests.Item(4), 3, 5)) << "table 3 has four seats";
    EXPECT_FALSE(seatGuest(party.tables, *party.guests.Item(4), 2, 1)) << "table 2 has no seats";
    EXPECT_EQ(party.guests.Item(4)->Seat, 0);

    // Table 1 has eight seats, three of them taken, leaving 5.
    EXPECT_EQ(seatsAvailable(*party.tables.Item(tableKey(1))), 5);
    const TableTotals totals = tableTotals(party.tables);
    EXPECT_EQ(totals.tables, 3);
    EXPECT_EQ(totals.seats, 12);
    // 8 + 0 + 4 = 12 seats with 3 taken, leaving 9.
    EXPECT_EQ(totals.availableSeats, 9);
    const GuestCounts counts = guestCounts(party.guests);
    EXPECT_EQ(counts.attending, 5);
    // Five attending guests, three seated, so two unseated.
    EXPECT_EQ(counts.unseated, 2);
    EXPECT_EQ(seatedCaption(counts), QStringLiteral("Seated Guests (3)"));

    // Moving a guest frees the seat it held; unseating frees it too.
    ASSERT_TRUE(seatGuest(party.tables, *party.guests.Item(1), 3, 2));
    EXPECT_EQ(party.tables.Item(tableKey(1))->Seats.Item(1)->GuestID, 0);
    EXPECT_EQ(party.tables.Item(tableKey(3))->Seats.Item(2)->GuestID, 1);
    unseatGuest(party.tables, *party.guests.Item(3));
    EXPECT_EQ(party.guests.Item(3)->TableID, 0);
    // Guest 1 moved out and guest 3 was unseated, so table 1 has 8 - 1 = 7 free seats.
    EXPECT_EQ(seatsAvailable(*party.tables.Item(tableKey(1))), 7);
    EXPECT_EQ(unseatedCaption(guestCounts(party.guests)), QStringLiteral("Un-Seated Guests (3)"));
}

TEST(SeatingTotals, HighlightFindsTheCategoryInItsExactLetterCase)
{
    SmallParty party;
    party.guest(1, 11, QStringLiteral("Friends"));
    party.guest(2, 12, QStringLiteral("friends"));
    party.guest(3, 13, {});
    party.guest(4, 11, QStringLiteral("Friends"));
    ASSERT_TRUE(seatGuest(party.tables, *party.guests.Item(guestKey(4)), 3, 2));
    ASSERT_TRUE(seatGuest(party.tables, *party.guests.Item(guestKey(3)), 1, 7));

    // Categories are listed in order of first appearance; case-distinct spellings are listed
    // separately, and the empty category is included.
    EXPECT_EQ(highlightCategories(party.guests),
              (QStringList{QStringLiteral("Friends"), QStringLiteral("friends"), QString()}));
    // Unseated guest 1 gives its guest key and family key; seated guest 4, of the same family,
    // gives table 3 and its seat instead, with no second family key.
    EXPECT_EQ(highlightKeys(party.guests, QStringLiteral("Friends")),
              (QStringList{QStringLiteral("GST1"), QStringLiteral("GRP11"), QStringLiteral("TBL03"),
                           QStringLiteral("TBL03SET02")}));
    EXPECT_EQ(highlightKeys(party.guests, QStringLiteral("friends")),
              (QStringList{QStringLiteral("GST2"), QStringLiteral("GRP12")}));
    // Matching ignores no case: "FRIENDS" finds nothing.
    EXPECT_TRUE(highlightKeys(party.guests, QStringLiteral("FRIENDS")).isEmpty());
    // The empty category matches only guest 3, seated at table 1 seat 7, so just the table and
    // seat keys come back.
    EXPECT_EQ(highlightKeys(party.guests, QString()), (QStringList{QStringLiteral("TBL01"), QStringLiteral("TBL01SET07")}));
}

} // namespace
