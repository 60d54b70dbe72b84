// The guest reports on a generated wedding of 5,000 families, from the database to the page model.
// Targets: "RSVPs - Detailed" (a sub-report per family) under 3 s, "Guest List - with notes" under 2 s.
#include "CatalogueBench.h"

#include <benchmark/benchmark.h>
#include "support/RunOnce.h"


namespace {

using cataloguebench::runReport;

void rsvpDetailed(benchmark::State& state) { runReport(state, "RSVPs - Detailed"); }
void guestListWithNotes(benchmark::State& state) { runReport(state, "Guest List - with notes"); }

} // namespace

BENCHMARK(rsvpDetailed)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));
BENCHMARK(guestListWithNotes)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));
