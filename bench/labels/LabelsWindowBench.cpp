#include "guests/GeneratedWedding.h"
#include "labels/NameGridModel.h"
#include "labels/frmLabels.h"
#include "platform/Edition.h"
#include "support/RecordingHost.h"
#include "support/StatementCapture.h"

#include "LabelPiece.h"

#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

const int Families = benchsupport::sized(5000, 200);

// Opening the labels window on the largest party: makers and sheets, the party's pieces, the first
// piece's name rows regenerated (one a family) and shown in the grid with its rows sized.
void BM_OpenLabelsWindow(benchmark::State& state)
{
    GeneratedWedding& w = benchmarkWedding(Families);
    RecordingHost host;
    host.currentParty = labelledParty();
    int rows = 0;
    for (auto _ : state) {
        frmLabels window;
        window.setEventID(w.eventId);
        window.resize(1024, 720);
        window.Load();
        rows = window.names().rowCount();
    }
    if (rows == 0)
        state.SkipWithError("no name row is shown");
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenLabelsWindow)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));

// The same opening beside the window's SELECTs in plain SQLite over the same file; the name rows it
// writes again at every opening are the window's cost.
void BM_OpenLabelsWindowBesidePlainSqlite(benchmark::State& state)
{
    GeneratedWedding& w = benchmarkWedding(Families);
    RecordingHost host;
    host.currentParty = labelledParty();
    const int families = CDBConnection()
                             .value(QStringLiteral("SELECT count(DISTINCT GroupID) FROM PartyDetails INNER JOIN Parties "
                                                   "ON Parties.PartyID = PartyDetails.PartyID WHERE PartyName = :party"),
                                    {{QStringLiteral(":party"), host.currentParty}})
                             .toInt();
    benchsupport::windowBesideItsSelects(state, edition::databasePath(), families, [&] {
        frmLabels window;
        window.setEventID(w.eventId);
        window.resize(1024, 720);
        window.Load();
        return window.names().rowCount();
    });
}
BENCHMARK(BM_OpenLabelsWindowBesidePlainSqlite)->Iterations(5)->Apply(benchsupport::ratioRuns);

} // namespace
