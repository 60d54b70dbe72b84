// The budget reports on a budget of 2,000 lines in 20 categories with 40 quotes (4 for each of the
// 10 categories priced by professionals), from the database to the page model. Target: "Budget
// Summary", "Budget Worksheets" and the quote comparison of the whole budget each under 0.3 s.
#include "GeneratedBudget.h"
#include "CatalogueBench.h"
#include "reportlib/ReportMessages.h"

#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

qint64 eventWithBudget()
{
    static const qint64 eventId = [] {
        GeneratedWedding& wedding = benchmarkWedding(40);
        budgetbench::generateBudget(wedding.eventId, 20, 4, 2000);
        return qint64(wedding.eventId);
    }();
    return eventId;
}

void runReport(benchmark::State& state, const char* name)
{
    const qint64 eventId = eventWithBudget();
    // The whole budget's comparison has more columns than print: its message is answered here.
    reportlib::ScriptedMessages messages;
    cataloguebench::runOnProgramDatabase(state, name, {{QStringLiteral("EventID"), eventId}});
}

void budgetSummary(benchmark::State& state) { runReport(state, "Budget Summary"); }
void budgetWorksheets(benchmark::State& state) { runReport(state, "Budget Worksheets"); }
void quoteComparison(benchmark::State& state) { runReport(state, "Wedding Pros - Quote Comparison"); }

} // namespace

BENCHMARK(budgetSummary)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(5));
BENCHMARK(budgetWorksheets)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(5));
BENCHMARK(quoteComparison)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(5));
