#include "guests/frmGuests.h"
#include "guests/GeneratedWedding.h"

#include <QListView>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

const int Families = benchsupport::sized(5000, 200);

GeneratedWedding& wedding()
{
    return benchmarkWedding(Families);
}

// Opening the families window on the wedding of 5,000 families: the connection, the pick lists,
// the filter, the list filled in order and the first family loaded.
void BM_OpenFamiliesWindow(benchmark::State& state)
{
    GeneratedWedding& w = wedding();
    int listed = 0;
    for (auto _ : state) {
        frmGuests window;
        window.setEventTypeID(1);
        window.setEventID(w.eventId);
        window.Load();
        listed = window.findChild<QListView*>(QStringLiteral("lstPGuests"))->model()->rowCount();
    }
    if (listed != Families)
        state.SkipWithError("the list does not hold every family");
    state.counters["families"] = listed;
}
BENCHMARK(BM_OpenFamiliesWindow)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));

// The list alone, as FillGuestList gives it to the window.
void BM_FillGuestList(benchmark::State& state)
{
    wedding();
    CDBConnection db;
    for (auto _ : state) {
        const guests::GuestList list = guests::FillGuestList(db, guests::AllCategories);
        benchmark::DoNotOptimize(list.entries.size());
    }
}
BENCHMARK(BM_FillGuestList)->Unit(benchmark::kMillisecond);

} // namespace
