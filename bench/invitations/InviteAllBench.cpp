// InviteAll and UnInviteAll beside plain SQLite over the same file: InviteAll beside the two reads
// of what the party holds and its two set-based inserts, UnInviteAll beside the two set-based
// deletes that make its change, each in one transaction. InviteAll at 500, 5,000 and 20,000 families shows the
// cost stays linear.
#include "guests/GeneratedWedding.h"
#include "invitations/InviteRows.h"
#include "support/PlainSqlite.h"

#include <algorithm>
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

namespace {

using benchsupport::PlainDb;
using benchsupport::PlainStatement;

// One generated wedding reached through two connections to the same file: CDBConnection for the
// program's functions and PlainDb for the hand-written SQL, so both sides read and write the same
// rows.
struct Wedding {
    // Members are built in declaration order, so the wedding is generated before either connection
    // opens; partyId, initialised last, then finds the primary party in the generated data.
    explicit Wedding(int families) : generated(families), path(edition::databasePath()), db(path), plain(path) {}
    GeneratedWedding generated;
    QString path;
    CDBConnection db;
    PlainDb plain;
    qint64 partyId = db.value(QStringLiteral("SELECT PartyID FROM Parties WHERE PrimaryFlag = 1")).toLongLong();
};

std::map<int, std::unique_ptr<Wedding>>& weddings()
{
    // One wedding per family count, built on first request and kept for the rest of the run, so
    // each size pays for generation once.
    static std::map<int, std::unique_ptr<Wedding>> made;
    return made;
}

Wedding& wedding(int families)
{
    // The map is empty only before the first wedding is made, so the routine below is registered
    // once.
    if (weddings().empty()) {
        // Closed while the application still stands: after it, the connections' registry is gone
        // and closing them would crash the program at its exit.
        qAddPostRoutine([] { weddings().clear(); });
    }
    // operator[] inserts a null pointer for a new count, which the next line fills; a repeated
    // count returns the stored wedding.
    auto& w = weddings()[families];
    if (!w)
        w = std::make_unique<Wedding>(families);
    return *w;
}

invitations::InviteView loadAll(Wedding& w)
{
    return invitations::loadInviteRows(w.db, w.partyId, invitations::allFamiliesAndFriends());
}

// Passed as UnInviteAll's callback, answering every string it is given with true.
const auto yes = [](const QString&) { return true; };

// The UnInviteAll check expects 0 here once every family row of the party is gone.
qint64 familyRowsAtParty(Wedding& w)
{
    return w.db.value(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE PartyID = :partyId"),
                      {{QStringLiteral(":partyId"), w.partyId}})
        .toLongLong();
}

// What the party holds, read by the program's two statements.
struct Stored {
    // Keyed by GroupID; each entry holds the family's invited GuestIDs with their Primary flag, in
    // GuestID order because the query sorts by it.
    std::unordered_map<qint64, std::vector<std::pair<qint64, bool>>> invitations; // by family
    std::unordered_map<qint64, qint64> familyRows;                                 // family -> PartyGroupID
};

Stored readStored(const PlainDb& db, qint64 partyId)
{
    Stored stored;
    PlainStatement invitations(db, "SELECT GuestNames.GroupID, Invitees.GuestID, Invitees.\"Primary\" FROM Invitees "
                                   "INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                                   "WHERE Invitees.PartyID = ?1 ORDER BY Invitees.GuestID");
    invitations.bind(1, partyId).run([&](sqlite3_stmt* row) {
        stored.invitations[sqlite3_column_int64(row, 0)].emplace_back(sqlite3_column_int64(row, 1),
                                                                      sqlite3_column_int(row, 2) != 0);
    });
    PlainStatement families(db, "SELECT GroupID, PartyGroupID, RSVPd, GReceived, GDescription, "
                                "EXISTS (SELECT 1 FROM GiftsGiven WHERE GiftsGiven.PartyGroupID = PartyDetails.PartyGroupID), "
                                "EXISTS (SELECT 1 FROM OtherGifts WHERE OtherGifts.PartyGroupID = PartyDetails.PartyGroupID) "
                                "FROM PartyDetails WHERE PartyID = ?1");
    families.bind(1, partyId).run([&](sqlite3_stmt* row) {
        // Fetching the description as UTF-16 makes SQLite produce its text, and DoNotOptimize
        // keeps that call from being discarded as unused.
        benchmark::DoNotOptimize(sqlite3_column_text16(row, 4));
        stored.familyRows.emplace(sqlite3_column_int64(row, 0), sqlite3_column_int64(row, 1));
    });
    return stored;
}

// The program's InviteAll in plain SQLite, set-based as the program writes it: every named person
// of every row invited, the first of the family's invited persons Primary; the new family rows in
// one statement in the rows' order, the new invitations in one statement by GuestID.
void plainInviteAll(PlainDb& db, qint64 partyId, const std::vector<invitations::FamilyRow>& rows)
{
    // BEGIN IMMEDIATE takes the write lock before the reads, so what readStored sees cannot change
    // before the inserts.
    db.exec("BEGIN IMMEDIATE");
    const Stored stored = readStored(db, partyId);
    PlainStatement setPrimary(db, "UPDATE Invitees SET \"Primary\" = ?1 WHERE PartyID = ?2 AND GuestID = ?3");
    std::vector<qint64> newFamilies;
    std::vector<std::pair<qint64, bool>> newInvitations;
    // Shared empty list used for a family with no invitations, so held can be a reference in both
    // cases.
    static const std::vector<std::pair<qint64, bool>> none;
    for (const invitations::FamilyRow& row : rows) {
        const auto found = stored.invitations.find(row.groupId);
        const auto& held = found == stored.invitations.end() ? none : found->second;
        const auto heldOf = [&](qint64 guestId) {
            return std::find_if(held.begin(), held.end(), [&](const auto& h) { return h.first == guestId; });
        };
        std::vector<qint64> staying;
        std::set<qint64> inRow;
        // Cells without a guest are skipped; a cell stays if its name is not blank or the person
        // is already invited, so a blank cell of an uninvited person adds nothing.
        for (const invitations::PersonCell& cell : row.cells) {
            if (cell.guestId == 0)
                continue;
            inRow.insert(cell.guestId);
            if (!cell.name.trimmed().isEmpty() || heldOf(cell.guestId) != held.end())
                staying.push_back(cell.guestId);
        }
        // Invited persons of the family with no cell in the row are kept too, after the row's own
        // cells.
        for (const auto& [guestId, primary] : held)
            if (!inRow.contains(guestId))
                staying.push_back(guestId);
        // A family left with nobody gets neither a family row nor invitations.
        if (staying.empty())
            continue;
        if (!stored.familyRows.contains(row.groupId))
            newFamilies.push_back(row.groupId);
        for (const qint64 guestId : staying) {
            // The first staying guest becomes Primary. Example: cells 7 (named) and 8 (blank, not
            // held), held [9 Primary]: staying is [7, 9], so 7 is added with Primary -1 and 9 is
            // updated to 0.
            const bool primary = guestId == staying.front();
            const auto h = heldOf(guestId);
            if (h == held.end())
                newInvitations.emplace_back(guestId, primary);
            else if (h->second != primary)
                setPrimary.bind(1, primary ? -1 : 0).bind(2, partyId).bind(3, guestId).run();
        }
    }
    if (!newFamilies.empty()) {
        // Builds a JSON array such as [12,15,3]; json_each ordered by key inserts the families in
        // the rows' order.
        QString groups;
        for (const qint64 groupId : newFamilies)
            groups += (groups.isEmpty() ? QLatin1String("[") : QLatin1String(",")) + QString::number(groupId);
        groups += QLatin1Char(']');
        PlainStatement addFamilies(db, "INSERT INTO PartyDetails (PartyID, GroupID) "
                                       "SELECT ?1, value FROM json_each(?2) ORDER BY key");
        addFamilies.bind(1, partyId).bind(2, groups).run();
    }
    if (!newInvitations.empty()) {
        // Sorting the pairs makes the insert run in GuestID order.
        std::sort(newInvitations.begin(), newInvitations.end());
        QString persons;
        // Each person becomes [GuestID,flag], e.g. [[4,-1],[5,0]], with -1 for Primary and 0
        // otherwise; ->> 0 and ->> 1 take them apart in the INSERT.
        for (const auto& [guestId, primary] : newInvitations)
            persons += (persons.isEmpty() ? QLatin1String("[[") : QLatin1String(",[")) + QString::number(guestId)
                + (primary ? QLatin1String(",-1]") : QLatin1String(",0]"));
        persons += QLatin1Char(']');
        PlainStatement invite(db, "INSERT INTO Invitees (PartyID, GuestID, \"Primary\") "
                                  "SELECT ?1, value ->> 0, value ->> 1 FROM json_each(?2)");
        invite.bind(1, partyId).bind(2, persons).run();
    }
    db.exec("COMMIT");
}

// UnInviteAll's change as set-based SQL in one transaction: every named person's invitation
// deleted, then every family row at the party with nobody invited left (its gifts go by cascade).
void plainUnInviteAll(PlainDb& db, qint64 partyId, const std::vector<invitations::FamilyRow>& rows)
{
    QString named;
    // Collects only cells that have a guest, are marked invited and have a non-blank name; guests
    // 3 and 5 give [3,5].
    for (const invitations::FamilyRow& row : rows)
        for (const invitations::PersonCell& cell : row.cells)
            if (cell.guestId != 0 && cell.invited && !cell.name.trimmed().isEmpty())
                named += (named.isEmpty() ? QLatin1String("[") : QLatin1String(",")) + QString::number(cell.guestId);
    // With no such person the text is [], so json_each yields no rows and the first DELETE removes
    // nothing.
    named += named.isEmpty() ? QLatin1String("[]") : QLatin1String("]");
    db.exec("BEGIN IMMEDIATE");
    PlainStatement(db, "DELETE FROM Invitees WHERE PartyID = ?1 AND GuestID IN (SELECT value FROM json_each(?2))")
        .bind(1, partyId)
        .bind(2, named)
        .run();
    // Runs after the invitation delete, so a family row goes only when no person of its group is
    // still invited at the party.
    PlainStatement(db, "DELETE FROM PartyDetails WHERE PartyID = ?1 AND NOT EXISTS (SELECT 1 FROM Invitees "
                       "INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                       "WHERE Invitees.PartyID = ?1 AND GuestNames.GroupID = PartyDetails.GroupID)")
        .bind(1, partyId)
        .run();
    db.exec("COMMIT");
}

void BM_InviteAllBesidePlainSqlite(benchmark::State& state)
{
    // range(0) is the family count, which selects the wedding of that size.
    Wedding& w = wedding(static_cast<int>(state.range(0)));
    benchsupport::RatioClock clock;
    invitations::InviteCounts counts;
    for (auto _ : state) {
        // This reset lies outside clock.program and clock.plain, so InviteAll starts each
        // iteration from a party with nobody invited.
        invitations::InviteView view = loadAll(w);
        invitations::UnInviteAll(w.db, w.partyId, view.rows, view.counts, yes);
        clock.program([&] {
            if (const invitations::BulkResult done = invitations::InviteAll(w.db, w.partyId, view.rows, view.counts); !done.result)
                qFatal("InviteAll failed: %s", qPrintable(done.result.message()));
        });
        // The counts after the program's InviteAll, which the plain run must match.
        counts = view.counts;
        // Reloaded and emptied again so the plain statements start from the same state the program
        // did.
        view = loadAll(w);
        invitations::UnInviteAll(w.db, w.partyId, view.rows, view.counts, yes);
        clock.plain([&] { plainInviteAll(w.plain, w.partyId, view.rows); });
        // qFatal stops the whole run if the counts after the plain statements differ from
        // InviteAll's.
        if (loadAll(w).counts != counts)
            qFatal("the plain statements invited other persons than InviteAll");
        clock.iterationDone(state);
    }
    clock.report(state);
    state.counters["families"] = counts.invitations;
    state.counters["persons"] = counts.invitees;
}
BENCHMARK(BM_InviteAllBesidePlainSqlite)->ArgsProduct({benchsupport::arguments({500, 5000, 20000})})->Iterations(2)->Apply(benchsupport::ratioRuns);

void BM_UnInviteAllBesidePlainSqlite(benchmark::State& state)
{
    Wedding& w = wedding(static_cast<int>(state.range(0)));
    benchsupport::RatioClock clock;
    for (auto _ : state) {
        invitations::InviteView view = loadAll(w);
        // Every family is invited first and the rows reloaded, so the cells carry the invited
        // marks that both uninvite paths act on.
        invitations::InviteAll(w.db, w.partyId, view.rows, view.counts);
        view = loadAll(w);
        clock.program([&] {
            if (const invitations::BulkResult done = invitations::UnInviteAll(w.db, w.partyId, view.rows, view.counts, yes);
                !done.result)
                qFatal("UnInviteAll failed: %s", qPrintable(done.result.message()));
        });
        view = loadAll(w);
        invitations::InviteAll(w.db, w.partyId, view.rows, view.counts);
        view = loadAll(w);
        clock.plain([&] { plainUnInviteAll(w.plain, w.partyId, view.rows); });
        // The first check finds leftover invitations, the second leftover family rows.
        if (loadAll(w).counts.invitations != 0 || familyRowsAtParty(w) != 0)
            qFatal("the plain statements left a family invited");
        clock.iterationDone(state);
    }
    clock.report(state);
}
BENCHMARK(BM_UnInviteAllBesidePlainSqlite)->Arg(benchsupport::sized(5000, 200))->Iterations(2)->Apply(benchsupport::ratioRuns);

} // namespace
