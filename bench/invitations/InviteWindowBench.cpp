#include "guests/GeneratedWedding.h"
#include "invitations/frmInvite.h"
#include "invitations/frmRSVPs.h"
#include "support/RecordingHost.h"
#include "platform/Edition.h"
#include "support/StatementCapture.h"

#include <QListWidget>
#include <QTableView>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

const int Families = benchsupport::sized(5000, 200);

GeneratedWedding& wedding()
{
    return benchmarkWedding(Families);
}

// Opening the window: parties, categories, and the grid filled and sorted on "All Family and Friends".
void BM_OpenInviteWindow(benchmark::State& state)
{
    GeneratedWedding& w = wedding();
    int rows = 0;
    for (auto _ : state) {
        frmInvite window;
        window.setEventID(w.eventId);
        window.resize(1024, 720);
        window.Load();
        rows = window.findChild<QTableView*>(QStringLiteral("vsfInvite"))->model()->rowCount();
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
    if (rows != Families)
        state.SkipWithError("the grid does not hold every family");
    state.counters["families"] = rows;
}
BENCHMARK(BM_OpenInviteWindow)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));

// The RSVP window opened on the party with the most invited families: parties, categories, the
// family list, the first family and the counts.
void BM_OpenRsvpWindow(benchmark::State& state)
{
    GeneratedWedding& w = wedding();
    RecordingHost host; // the window preselects the party picked last
    host.currentParty = mostInvitedParty();
    int families = 0;
    for (auto _ : state) {
        frmRSVPs window;
        window.setEventID(w.eventId);
        window.resize(1024, 720);
        window.Load();
        families = window.findChild<QListWidget*>(QStringLiteral("lstInvitees"))->count();
    }
    if (families == 0)
        state.SkipWithError("no family is listed");
    state.counters["families"] = families;
}
BENCHMARK(BM_OpenRsvpWindow)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));


// The same open beside the window's SELECTs in plain SQLite over the same file, with their ratio.
void BM_OpenInviteWindowBesidePlainSqlite(benchmark::State& state)
{
    GeneratedWedding& w = wedding();
    benchsupport::windowBesideItsSelects(state, edition::databasePath(), Families, [&] {
        frmInvite window;
        window.setEventID(w.eventId);
        window.resize(1024, 720);
        window.Load();
        return window.findChild<QTableView*>(QStringLiteral("vsfInvite"))->model()->rowCount();
    });
}
BENCHMARK(BM_OpenInviteWindowBesidePlainSqlite)->Iterations(5)->Apply(benchsupport::ratioRuns);

} // namespace
