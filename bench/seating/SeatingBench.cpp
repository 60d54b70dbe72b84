/*
 * Benchmarks loading and saving the seating of the party with the most attending guests in a
 * generated wedding. LargestParty, built once through largest(), generates the wedding and reads
 * that party's ID and its attending count. Each benchmark then builds its own PartySeating on a
 * new CDBConnection. The load benchmark checks the model's guest count against the count read at
 * setup. The save benchmarks repeat Unload on a model loaded once, and the last one times the same
 * writes as plain SQLite statements beside it with a RatioClock.
 */
#include "guests/GeneratedWedding.h"
#include "seating/PartySeating.h"
#include "seating/SeatingTotals.h"
#include "support/PlainSqlite.h"

#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

const int Families = benchsupport::sized(5000, 200);

struct LargestParty {
    GeneratedWedding wedding{Families};
    qint64 partyId = 0;
    int attending = 0;

    LargestParty()
    {
        CDBConnection db;
        // Counts rows with Attending = -1 per party and keeps the largest; among parties with
        // equal counts, the query does not fix which one is kept.
        const auto read = db.readRow(QStringLiteral("SELECT PartyID, count(*) FROM Invitees WHERE Attending = -1 "
                                                    "GROUP BY PartyID ORDER BY count(*) DESC LIMIT 1"),
                                     {}, [](const QSqlQuery& row) {
                                         return std::pair{row.value(0).toInt(), row.value(1).toInt()};
                                     });
        // A failed query or a wedding with no attending guest aborts the whole run, because every
        // benchmark here needs this party.
        if (!read.result || !read.row)
            qFatal("no party with attending guests: %s", qPrintable(read.result.message()));
        std::tie(partyId, attending) = *read.row;
    }
};

LargestParty& largest()
{
    // Built on the first call, which each benchmark makes before its loop, so generating the
    // wedding is never inside the timing.
    static LargestParty p;
    return p;
}

// Opening the seating of the wedding's largest party as the seating window will: a connection of
// its own, the attending guests and the tables read, the guests placed, the totals and captions.
void BM_LoadLargestPartySeating(benchmark::State& state)
{
    LargestParty& p = largest();
    seating::GuestCounts counts;
    seating::TableTotals totals;
    for (auto _ : state) {
        // A fresh model and connection each round, so opening the connection is part of what is
        // timed.
        seating::PartySeating model(std::make_unique<CDBConnection>());
        const DbResult loaded = model.Load(p.partyId);
        // Break rather than return, so the counters below are still written from the last good
        // round.
        if (!loaded) {
            state.SkipWithError(qPrintable(loaded.message()));
            break;
        }
        totals = seating::tableTotals(model.tables());
        counts = seating::guestCounts(model.guests());
        benchmark::DoNotOptimize(seating::unseatedCaption(counts));
    }
    // Compares the last round's attending count with the count the setup query read.
    if (counts.attending != p.attending)
        state.SkipWithError("the model does not hold every attending guest");
    state.counters["guests"] = counts.attending;
    state.counters["seated"] = counts.seated();
    state.counters["tables"] = totals.tables;
}
BENCHMARK(BM_LoadLargestPartySeating)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));

// Saving it back: the party's tables rewritten and every guest's seat written, in one transaction.
void BM_SaveLargestPartySeating(benchmark::State& state)
{
    LargestParty& p = largest();
    // Loaded once, outside the loop, so every round saves the same unchanged seating.
    seating::PartySeating model(std::make_unique<CDBConnection>());
    if (!model.Load(p.partyId)) {
        state.SkipWithError("cannot load the party");
        return;
    }
    for (auto _ : state) {
        const DbResult saved = model.Unload();
        if (!saved) {
            state.SkipWithError(qPrintable(saved.message()));
            break;
        }
    }
}
BENCHMARK(BM_SaveLargestPartySeating)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));

// The save beside its statements in plain SQLite over the same file, prepared once, in one
// transaction: the party's tables rewritten, every guest's seat, the non-attending cleared.
void plainSaveSeating(benchsupport::PlainDb& db, const seating::PartySeating& model)
{
    using benchsupport::PlainStatement;
    const qint64 party = model.partyId();
    // BEGIN IMMEDIATE takes the write lock at the start, rather than at the first write.
    db.exec("BEGIN IMMEDIATE");
    PlainStatement(db, "DELETE FROM Tables WHERE PartyID = ?1").bind(1, party).run();
    PlainStatement table(db, "INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?1, ?2, ?3, ?4)");
    for (const seating::CTable& t : model.tables())
        table.bind(1, party).bind(2, qint64{t.TableID}).bind(3, t.TableName).bind(4, qint64{t.NumSeats}).run();
    PlainStatement seat(db, "UPDATE Invitees SET TableID = ?1, Seat = ?2 WHERE PartyID = ?3 AND GuestID = ?4");
    for (const seating::CGuest& g : model.guests())
        seat.bind(1, qint64{g.TableID}).bind(2, qint64{g.Seat}).bind(3, party).bind(4, qint64{g.GuestID}).run();
    // IS NOT also matches NULL, so a non-attending guest whose TableID or Seat is NULL is reset to
    // 0 as well.
    PlainStatement(db, "UPDATE Invitees SET TableID = 0, Seat = 0 WHERE PartyID = ?1 AND Attending <> ?2 "
                       "AND (TableID IS NOT 0 OR Seat IS NOT 0)")
        .bind(1, party)
        .bind(2, qint64{-1})
        .run();
    db.exec("COMMIT");
}

void BM_SaveSeatingBesidePlainSqlite(benchmark::State& state)
{
    LargestParty& p = largest();
    seating::PartySeating model(std::make_unique<CDBConnection>());
    if (!model.Load(p.partyId)) {
        state.SkipWithError("cannot load the party");
        return;
    }
    benchsupport::PlainDb plain(edition::databasePath());
    benchsupport::RatioClock clock;
    for (auto _ : state) {
        // A failed save ends the process from inside the timed lambda, since it cannot skip the
        // benchmark from there.
        clock.program([&] {
            if (const DbResult saved = model.Unload(); !saved)
                qFatal("the save failed: %s", qPrintable(saved.message()));
        });
        // Runs after the program's save, on the same model, so both sides write the same rows each
        // round.
        clock.plain([&] { plainSaveSeating(plain, model); });
        clock.iterationDone(state);
    }
    clock.report(state);
    // The guest count is taken from the model as the last round left it.
    state.counters["guests"] = static_cast<double>(model.guests().Count());
}
BENCHMARK(BM_SaveSeatingBesidePlainSqlite)->Iterations(10)->Apply(benchsupport::ratioRuns);

} // namespace
