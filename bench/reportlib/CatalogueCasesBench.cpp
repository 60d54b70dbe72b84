// Every catalogue entry under each criterion it offers (see cataloguecases/CatalogueCases.h) on a
// generated wedding of 5,000 families, each from the database to the page model once. Target: none
// over 1 s. Reports the slowest case and how many took longer than the target.
#include "CatalogueBench.h"
#include "cataloguecases/CatalogueCases.h"
#include "reportlib/ReportMessages.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

void everyEntryUnderEachCriterion(benchmark::State& state)
{
    (void)cataloguebench::wedding();
    const CDBConnection db;
    const std::vector<cataloguecases::Case> cases =
        cataloguecases::casesOf(db, cataloguebench::wedding().eventId, cataloguecases::Vary::Criteria);
    // "Nothing to print!" and the like are answered as the user would: with the default button.
    reportlib::ScriptedMessages messages;
    double slowest = 0;
    int overTarget = 0;
    QString slowestCase;
    for (auto _ : state) {
        for (const cataloguecases::Case& c : cases) {
            QString error;
            auto report = cataloguecases::made(c, &error);
            QElapsedTimer timer;
            timer.start();
            if (report)
                error = report->Run();
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            if (!error.isEmpty()) {
                state.SkipWithError(qPrintable(c.entry + QStringLiteral(": ") + error));
                return;
            }
            overTarget += ms > 1000 ? 1 : 0;
            if (ms > slowest) {
                slowest = ms;
                slowestCase = c.entry + QStringLiteral(" / ") + c.criteria;
            }
        }
    }
    state.counters["cases"] = double(cases.size());
    state.counters["slowest_ms"] = slowest;
    state.counters["over_1s"] = overTarget;
    state.SetLabel(slowestCase.toStdString());
}

} // namespace

BENCHMARK(everyEntryUnderEachCriterion)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(1));
