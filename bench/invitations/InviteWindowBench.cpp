#include "guests/GeneratedWedding.h"
#include "invitations/frmInvite.h"

#include <QApplication>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int Families = 5000;

GeneratedWedding& wedding()
{
    static GeneratedWedding w(Families);
    return w;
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
        rows = window.findChild<QTableWidget*>(QStringLiteral("vsfInvite"))->rowCount();
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
    if (rows != Families)
        state.SkipWithError("the grid does not hold every family");
    state.counters["families"] = rows;
}
BENCHMARK(BM_OpenInviteWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
