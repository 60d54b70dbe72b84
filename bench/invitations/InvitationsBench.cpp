/*
 * Times the invitation grid of a generated wedding's primary party: loading every family's rows,
 * inviting every family, and uninviting them all. One wedding is built once and shared by all
 * three benchmarks. So each write benchmark first puts the party into the state it needs, with
 * timing paused, and times only its own call. The loading benchmark also checks that the view
 * holds one row per generated family.
 */
#include "guests/GeneratedWedding.h"
#include "invitations/InviteRows.h"

#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

const int Families = benchsupport::sized(5000, 200);

struct Wedding {
    // Declaration order matters: the wedding is generated before the connection opens, and
    // partyId, initialised last, reads the primary party from it.
    GeneratedWedding generated{Families};
    CDBConnection db;
    qint64 partyId = db.value(QStringLiteral("SELECT PartyID FROM Parties WHERE PrimaryFlag = 1")).toLongLong();
};

Wedding& wedding()
{
    // Built on first use and kept, so invitations changed by one benchmark are still there for the
    // next.
    static Wedding w;
    return w;
}

invitations::InviteView loadAll(const Wedding& w)
{
    return invitations::loadInviteRows(w.db, w.partyId, invitations::allFamiliesAndFriends());
}

// The grid's rows for "All Family and Friends": read, counted and sorted.
void BM_LoadInviteRows(benchmark::State& state)
{
    Wedding& w = wedding();
    std::size_t rows = 0;
    for (auto _ : state) {
        const invitations::InviteView view = loadAll(w);
        if (!view.result)
            state.SkipWithError(qPrintable(view.result.message()));
        rows = view.rows.size();
    }
    // Checked after the loop against the row count of the last load.
    if (rows != std::size_t(Families))
        state.SkipWithError("the view does not hold every family");
    state.counters["families"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadInviteRows)->Unit(benchmark::kMillisecond);

void BM_InviteAll(benchmark::State& state)
{
    Wedding& w = wedding();
    const auto yes = [](const QString&) { return true; };
    invitations::InviteCounts counts;
    for (auto _ : state) {
        state.PauseTiming();
        invitations::InviteView view = loadAll(w);
        invitations::UnInviteAll(w.db, w.partyId, view.rows, view.counts, yes);
        state.ResumeTiming();
        const invitations::BulkResult done = invitations::InviteAll(w.db, w.partyId, view.rows, view.counts);
        if (!done.result)
            state.SkipWithError(qPrintable(done.result.message()));
        counts = view.counts;
    }
    state.counters["families"] = counts.invitations;
    state.counters["persons"] = counts.invitees;
}
BENCHMARK(BM_InviteAll)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));

void BM_UnInviteAll(benchmark::State& state)
{
    Wedding& w = wedding();
    const auto yes = [](const QString&) { return true; };
    for (auto _ : state) {
        state.PauseTiming();
        invitations::InviteView view = loadAll(w);
        invitations::InviteAll(w.db, w.partyId, view.rows, view.counts);
        // Reloaded so UnInviteAll acts on the rows as they stand after InviteAll, with every
        // family invited.
        view = loadAll(w);
        state.ResumeTiming();
        const invitations::BulkResult done = invitations::UnInviteAll(w.db, w.partyId, view.rows, view.counts, yes);
        if (!done.result)
            state.SkipWithError(qPrintable(done.result.message()));
        if (view.counts.invitations != 0)
            state.SkipWithError("a family is still invited");
    }
}
BENCHMARK(BM_UnInviteAll)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));

} // namespace
