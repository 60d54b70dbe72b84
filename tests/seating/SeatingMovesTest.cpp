/*
 * Unit tests for the seating rules that act on plain guest and table collections, with no window
 * or database. They cover drop requests between the unseated and seated trees, which drags may
 * start, adding and removing tables, changing a table's seat count and reading a seat count from
 * text. Each case builds a fresh Model, so no case sees another's changes. Drop cases check the
 * outcome, the refusal and the tree update the drop reports, and use snapshot or expectConsistent
 * to check that guests and seats still agree.
 */
#include "seating/SeatingMoves.h"
#include "seating/SeatingTotals.h"

#include <gtest/gtest.h>
#include <map>

using namespace seating;

namespace {

// Table 1 of three seats: Fay on 1, Gus on 2, seat 3 free. Table 2 of six: Dan on 1, Eve on 3.
// Table 3 without seats. Waiting: the Abbotts (Ann, Bob, Cid, in that order) and Hal.
struct Model {
    CGuests guests;
    CTables tables;

    Model()
    {
        tables.Add(1, QStringLiteral("Head"), 3, tableKey(1));
        tables.Add(2, QStringLiteral("Friends"), 6, tableKey(2));
        tables.Add(3, QStringLiteral("Empty"), 0, tableKey(3));
        guest(10, "Abbott", 101, "Ann Abbott");
        guest(10, "Abbott", 102, "Bob Abbott");
        guest(10, "Abbott", 103, "Cid Abbott");
        guest(20, "Dunn", 201, "Dan Dunn", 2, 1);
        guest(20, "Dunn", 202, "Eve Dunn", 2, 3);
        guest(30, "Fox", 301, "Fay Fox", 1, 1);
        guest(30, "Fox", 302, "Gus Fox", 1, 2);
        guest(40, "Hill", 401, "Hal Hill");
        // placeGuests runs after every guest is added, so the seats of tables 1 and 2 hold the
        // guests given a table and seat; the taken-seat and swap cases depend on it.
        placeGuests(guests, tables);
    }

    // Table and seat default to 0, which leaves the guest waiting.
    void guest(qint32 group, const char* family, qint32 id, const char* name, qint32 table = 0, qint32 seat = 0)
    {
        guests.Add(group, QString::fromUtf8(family), id, QString::fromUtf8(name), table, seat, {}, guestKey(id));
    }

    // Every guest's table and seat, and the guest on every seat.
    std::map<QString, std::pair<qint32, qint32>> snapshot() const
    {
        // Guest keys and seat keys share one map, and a seat entry keeps its guest ID with 0 in
        // the second slot, so a change on either side alters the snapshot.
        std::map<QString, std::pair<qint32, qint32>> all;
        for (const CGuest& g : guests)
            all[guestKey(g.GuestID)] = {g.TableID, g.Seat};
        for (const CTable& t : tables)
            for (const Seat& s : t.Seats)
                all[seatKey(t.TableID, s.SeatID)] = {s.GuestID, 0};
        return all;
    }

    // A seated guest's seat holds it, and a taken seat's guest sits there.
    void expectConsistent() const
    {
        for (const CGuest& g : guests) {
            // A waiting guest must also have no table.
            if (!g.seated()) {
                EXPECT_EQ(g.TableID, 0) << g.GuestID;
                continue;
            }
            const CTable* t = tables.Item(tableKey(g.TableID));
            // ASSERT_NE returns only from this helper, so the guests after a missing table go
            // unchecked.
            ASSERT_NE(t, nullptr) << g.GuestID;
            EXPECT_EQ(t->Seats.Item(seatKey(g.TableID, g.Seat))->GuestID, g.GuestID);
        }
        for (const CTable& t : tables)
            for (const Seat& s : t.Seats)
                if (s.GuestID) {
                    const CGuest* g = guests.Item(guestKey(s.GuestID));
                    ASSERT_NE(g, nullptr);
                    EXPECT_EQ(std::pair(g->TableID, g->Seat), std::pair(t.TableID, qint32(s.SeatID)));
                }
    }
};

// Keys are Latin-1 text; the cases use an empty onto key for a drop on empty space in the target
// tree.
DropRequest request(Tree source, const char* dragged, Tree target, const char* onto)
{
    return {source, QString::fromLatin1(dragged), target, QString::fromLatin1(onto)};
}

constexpr Tree U = Tree::Unseated;
constexpr Tree S = Tree::Seated;

struct UnchangedCase {
    const char* name;
    DropRequest request;
    DropOutcome outcome;
    Refusal refusal;
    bool fillTableOne = false; // Hal takes its free seat first
};

TEST(SeatingDrop, DropsThatChangeNothing)
{
    // Table 1 starts with one free seat, seat 3. The three Abbotts dropped on its taken seat 2 are
    // therefore refused with NoSeats, not SeatTaken. The last case first seats Hal on seat 3, so
    // table 1 is full.
    const UnchangedCase cases[] = {
        {"onto empty space", request(U, "GST401", S, ""), DropOutcome::Nothing, Refusal::None},
        {"back onto the unseated tree", request(U, "GRP10", U, "GST401"), DropOutcome::Reselect, Refusal::None},
        {"a guest onto the seated root", request(U, "GST401", S, "Root"), DropOutcome::Refused, Refusal::NotHere},
        {"a seated guest onto the seated root", request(S, "TBL01SET01", S, "Root"), DropOutcome::Refused,
         Refusal::NotHere},
        {"a guest onto a taken seat", request(U, "GST401", S, "TBL02SET01"), DropOutcome::Refused, Refusal::SeatTaken},
        {"a guest onto a table without seats", request(U, "GST401", S, "TBL03"), DropOutcome::Refused,
         Refusal::NoSeats},
        {"a family larger than the free seats", request(U, "GRP10", S, "TBL01SET02"), DropOutcome::Refused,
         Refusal::NoSeats},
        {"a seated guest onto a table without seats", request(S, "TBL02SET01", S, "TBL03"), DropOutcome::Refused,
         Refusal::NoSeats},
        {"a seated guest onto its own full table", request(S, "TBL01SET01", S, "TBL01"), DropOutcome::Refused,
         Refusal::NoSeats, true},
    };
    for (const UnchangedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Model m;
        if (c.fillTableOne) {
            // Hal takes seat 3, the only free seat on table 1, so Fay has nowhere to move on her
            // own table.
            ASSERT_EQ(drop(m.guests, m.tables, request(U, "GST401", S, "TBL01SET03")).outcome, DropOutcome::Changed);
        }
        const auto before = m.snapshot();
        const DropResult r = drop(m.guests, m.tables, c.request);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.refusal, c.refusal);
        // A refused or empty drop also reports no tree update.
        EXPECT_TRUE(r.update.seatTexts.empty() && r.update.seated.empty() && r.update.unseated.empty());
        EXPECT_EQ(m.snapshot(), before);
    }
}

struct Place {
    qint32 guest;
    qint32 table;
    qint32 seat;
};

struct ChangeCase {
    const char* name;
    DropRequest request;
    // Where each listed guest must end up after the drop.
    std::vector<Place> after;
    // Seat key and its new text, in the order the drop reports them.
    std::vector<std::pair<QString, QString>> seatTexts;
    // IDs of guests that left the unseated tree, then of guests that returned to it.
    std::vector<qint64> seated;
    std::vector<qint64> unseated;
};

TEST(SeatingDrop, DropsThatSeatMoveSwapAndUnseat)
{
    // Seats 1 and 3 of table 2 are taken. A single guest dropped on the table gets seat 2, and the
    // Abbotts dropped on seat 6 get seats 2, 4 and 5 in family order, not the seat they hit. A
    // single guest seated from the unseated tree writes "02: Hal Hill" with a space, while the
    // family and seated cases write no space; the exact texts are pinned. A guest dropped on its
    // own seat still reports that seat's text.
    const ChangeCase cases[] = {
        {"a guest onto a table takes its first free seat", request(U, "GST401", S, "TBL02"),
         {{401, 2, 2}}, {{"TBL02SET02", "02: Hal Hill"}}, {401}, {}},
        {"a guest onto a free seat", request(U, "GST401", S, "TBL02SET05"),
         {{401, 2, 5}}, {{"TBL02SET05", "05: Hal Hill"}}, {401}, {}},
        {"a family onto a seat fills the table's first free seats in order", request(U, "GRP10", S, "TBL02SET06"),
         {{101, 2, 2}, {102, 2, 4}, {103, 2, 5}},
         {{"TBL02SET02", "02:Ann Abbott"}, {"TBL02SET04", "04:Bob Abbott"}, {"TBL02SET05", "05:Cid Abbott"}},
         {101, 102, 103}, {}},
        {"a seated guest onto its own table moves to the first free seat", request(S, "TBL01SET01", S, "TBL01"),
         {{301, 1, 3}}, {{"TBL01SET01", "01:"}, {"TBL01SET03", "03:Fay Fox"}}, {}, {}},
        {"a seated guest onto a free seat of another table", request(S, "TBL01SET01", S, "TBL02SET06"),
         {{301, 2, 6}}, {{"TBL01SET01", "01:"}, {"TBL02SET06", "06:Fay Fox"}}, {}, {}},
        {"a seated guest onto a taken seat swaps", request(S, "TBL01SET01", S, "TBL02SET01"),
         {{301, 2, 1}, {201, 1, 1}}, {{"TBL01SET01", "01:Dan Dunn"}, {"TBL02SET01", "01:Fay Fox"}}, {}, {}},
        {"a seated guest onto its own seat stays", request(S, "TBL01SET02", S, "TBL01SET02"),
         {{302, 1, 2}}, {{"TBL01SET02", "02:Gus Fox"}}, {}, {}},
        {"a seated guest onto the unseated tree waits again", request(S, "TBL01SET01", U, "GRP10"),
         {{301, 0, 0}}, {{"TBL01SET01", "01:"}}, {}, {301}},
        {"a seated guest onto the unseated tree's empty space waits again", request(S, "TBL01SET01", U, ""),
         {{301, 0, 0}}, {{"TBL01SET01", "01:"}}, {}, {301}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Model m;
        const DropResult r = drop(m.guests, m.tables, c.request);
        EXPECT_EQ(r.outcome, DropOutcome::Changed);
        for (const Place& p : c.after) {
            const CGuest* g = m.guests.Item(guestKey(p.guest));
            EXPECT_EQ(std::pair(g->TableID, g->Seat), std::pair(p.table, p.seat)) << p.guest;
        }
        EXPECT_EQ(r.update.seatTexts, c.seatTexts);
        EXPECT_EQ(r.update.seated, c.seated);
        EXPECT_EQ(r.update.unseated, c.unseated);
        // Every case must leave seats and guests pointing at each other.
        m.expectConsistent();
    }
}

TEST(SeatingDrop, OnlyGuestsWaitingOrSeatedStartADrag)
{
    const Model m;
    // A family, a waiting guest and a taken seat start a drag; the roots, a table, table 1's free
    // seat 3 and an empty key do not.
    const std::pair<Tree, const char*> yes[] = {{U, "GRP10"}, {U, "GST101"}, {S, "TBL01SET01"}};
    const std::pair<Tree, const char*> no[] = {{U, "Root"}, {S, "Root"}, {S, "TBL01"}, {S, "TBL01SET03"}, {S, ""}};
    for (const auto& [tree, key] : yes)
        EXPECT_TRUE(startsDrag(tree, QString::fromLatin1(key), m.tables)) << key;
    for (const auto& [tree, key] : no)
        EXPECT_FALSE(startsDrag(tree, QString::fromLatin1(key), m.tables)) << key;
}

TEST(SeatingTables, AddTakesTheLowestFreeNumber)
{
    CTables tables;
    // On an empty collection the new table is number 1, named "Table 01", with one seat.
    ASSERT_NE(addTable(tables), nullptr);
    const CTable* first = tables.Item(tableKey(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->TableName, QStringLiteral("Table 01"));
    EXPECT_EQ(first->NumSeats, 1);
    EXPECT_EQ(first->Seats.Count(), 1);

    tables.Add(2, QStringLiteral("Two"), 4, tableKey(2));
    tables.Add(4, QStringLiteral("Four"), 4, tableKey(4));
    // With tables 1, 2 and 4 present, the gap at 3 is taken before 5.
    const CTable* third = addTable(tables);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->TableID, 3);
    EXPECT_EQ(third->TableName, QStringLiteral("Table 03"));

    // Filling every number up to MaxNumber leaves none free, so addTable returns nullptr and adds
    // nothing.
    for (qint32 n = 5; n <= MaxNumber; ++n)
        tables.Add(n, QString(), 0, tableKey(n));
    EXPECT_EQ(addTable(tables), nullptr);
    EXPECT_EQ(tables.Count(), MaxNumber);
}

TEST(SeatingTables, RemovingATableUnseatsItsGuestsFromTheFirstSeatUp)
{
    Model m;
    // Dan on seat 1 comes before Eve on seat 3 in the returned IDs; the table is gone and both
    // wait.
    EXPECT_EQ(removeTable(m.guests, m.tables, 2), (std::vector<qint64>{201, 202}));
    EXPECT_EQ(m.tables.Item(tableKey(2)), nullptr);
    EXPECT_FALSE(m.guests.Item(guestKey(201))->seated());
    EXPECT_FALSE(m.guests.Item(guestKey(202))->seated());
    m.expectConsistent();
}

TEST(SeatingTables, ChangingTheNumberOfSeats)
{
    Model m;
    CTable* table = m.tables.Add(5, QStringLiteral("Eight"), 8, tableKey(5));
    // Guests sit on seats 2, 6 and 8 of a new eight-seat table.
    ASSERT_TRUE(seatGuest(m.tables, *m.guests.Item(guestKey(101)), 5, 2));
    ASSERT_TRUE(seatGuest(m.tables, *m.guests.Item(guestKey(102)), 5, 6));
    ASSERT_TRUE(seatGuest(m.tables, *m.guests.Item(guestKey(103)), 5, 8));

    // Going from 8 to 5 seats unseats from the highest seat down, Cid on 8 and then Bob on 6. It
    // lists the dropped seat keys as 8, 7, 6 in that order, and Ann keeps seat 2.
    SeatCountChange lower = setSeatCount(m.guests, m.tables, 5, 5);
    EXPECT_EQ(lower.unseated, (std::vector<qint64>{103, 102}));
    EXPECT_EQ(lower.removedSeats, (std::vector<QString>{"TBL05SET08", "TBL05SET07", "TBL05SET06"}));
    EXPECT_EQ(table->NumSeats, 5);
    EXPECT_EQ(table->Seats.Count(), 5);
    EXPECT_EQ(m.guests.Item(guestKey(101))->Seat, 2);
    m.expectConsistent();

    // Going back up to 7 adds seats 6 and 7; with Ann still on seat 2, six of the seven seats are
    // free. Seats.Item is looked up by seat number here.
    SeatCountChange raise = setSeatCount(m.guests, m.tables, 5, 7);
    EXPECT_EQ(raise.addedSeats, (std::vector<qint32>{6, 7}));
    EXPECT_EQ(seatsAvailable(*table), 6);
    ASSERT_NE(table->Seats.Item(7), nullptr);
    EXPECT_EQ(table->Seats.Item(7)->SeatID, 7);

    // Zero seats unseats the last guest but keeps the table.
    SeatCountChange none = setSeatCount(m.guests, m.tables, 5, 0);
    EXPECT_EQ(none.unseated, (std::vector<qint64>{101}));
    EXPECT_EQ(table->Seats.Count(), 0);
    EXPECT_NE(m.tables.Item(tableKey(5)), nullptr);
    m.expectConsistent();
}

TEST(SeatingTables, SeatCountTexts)
{
    // Fractions round half to even: .5 gives 0, 1.5 and 2.5 give 2, and .6 gives 1. A trailing
    // point is allowed, and text with no digits gives no count.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {".5", 0}, {".6", 1}, {"7.", 7}, {"12", 12}, {"1.5", 2}, {"2.5", 2}, {"0", 0},
        {"", std::nullopt}, {".", std::nullopt}, {"..", std::nullopt}, {"a", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(seatCountFromText(QString::fromLatin1(text)), expected) << text;
}

} // namespace
