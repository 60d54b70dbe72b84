// Opening the families window beside the statements it runs, in plain SQLite over the same file,
// at 500, 5,000 and 20,000 families: the statements are taken from the window's own connection
// as it opens (with their values) and run again, each to its last row, on a plain connection.
#include "guests/frmGuests.h"
#include "guests/GeneratedWedding.h"
#include "platform/Edition.h"
#include "support/PlainSqlite.h"
#include "support/StatementCapture.h"

#include <QListView>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Wedding {
    explicit Wedding(int families) : generated(families), folder(edition::programFolder()) {}
    GeneratedWedding generated;
    QString folder;
};

Wedding& wedding(int families)
{
    static std::map<int, std::unique_ptr<Wedding>> weddings;
    auto& w = weddings[families];
    if (!w)
        w = std::make_unique<Wedding>(families);
    edition::setProgramFolder(w->folder);
    return *w;
}

int openWindow(const Wedding& w)
{
    frmGuests window;
    window.setEventTypeID(1);
    window.setEventID(w.generated.eventId);
    window.Load();
    return window.findChild<QListView*>(QStringLiteral("lstPGuests"))->model()->rowCount();
}

void BM_OpenFamiliesWindowBesidePlainSqlite(benchmark::State& state)
{
    if (!benchsupport::followConnections()) {
        state.SkipWithError("cannot follow the window's statements");
        return;
    }
    const int families = static_cast<int>(state.range(0));
    const Wedding& w = wedding(families);
    // The first open adds what showing a family needs; the statements are those of the next.
    openWindow(w);
    int listed = 0;
    const std::vector<std::string> statements = benchsupport::statementsOf([&] { listed = openWindow(w); });
    if (listed != families)
        state.SkipWithError("the list does not hold every family");

    benchsupport::RatioClock clock;
    for (auto _ : state) {
        clock.program([&] { openWindow(w); });
        clock.plain([&] { benchsupport::runPlain(edition::databasePath(), statements); });
        clock.iterationDone(state);
    }
    clock.report(state);
    state.counters["statements"] = static_cast<double>(statements.size());
}
// The part of an opening that does not grow with the wedding: building the window's controls and
// closing it again, without reading anything.
void BM_BuildAndCloseFamiliesWindowAlone(benchmark::State& state)
{
    for (auto _ : state) {
        frmGuests window;
        benchmark::DoNotOptimize(window.findChild<QListView*>(QStringLiteral("lstPGuests")));
    }
}
BENCHMARK(BM_BuildAndCloseFamiliesWindowAlone)->Repetitions(benchsupport::repetitions(5))->Unit(benchmark::kMillisecond);

BENCHMARK(BM_OpenFamiliesWindowBesidePlainSqlite)->ArgsProduct({benchsupport::arguments({500, 5000, 20000})})->Iterations(5)->Apply(benchsupport::ratioRuns);

} // namespace
