// The table and travel reports on a generated wedding of 5,000 families, from the database to the
// page model. Targets: "Table Assignments By Table" under 2 s, "Guest Travel Summary" (a rooms
// sub-report per family) under 3 s.
#include "CatalogueBench.h"

#include <benchmark/benchmark.h>


namespace {

using cataloguebench::runReport;

void tablesByTable(benchmark::State& state) { runReport(state, "Table Assignments By Table"); }
void travelSummary(benchmark::State& state) { runReport(state, "Guest Travel Summary"); }

} // namespace

BENCHMARK(tablesByTable)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(travelSummary)->Unit(benchmark::kMillisecond)->Iterations(3);
