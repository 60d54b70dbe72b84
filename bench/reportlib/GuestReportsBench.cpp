// The guest reports on a generated wedding of 5,000 families, from the database to the page model.
// Targets: "RSVPs - Detailed" (a sub-report per family) under 3 s, "Guest List - with notes" under 2 s.
#include "guests/GeneratedWedding.h"
#include "platform/Edition.h"
#include "reportlib/Report.h"
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace {

constexpr int Families = 5000;

GeneratedWedding& wedding()
{
    static GeneratedWedding generated{Families};
    return generated;
}

void runReport(benchmark::State& state, const char* name)
{
    (void)wedding(); // makes its folder the program folder
    const QString connection = edition::databasePath();
    int pages = 0;
    for (auto _ : state) {
        reportlib::Report factory;
        std::unique_ptr<reportlib::ReportBase> report(static_cast<reportlib::ReportBase*>(factory.GetNewReport(QString::fromLatin1(name))));
        reportlib::contract::setPropertyByName(report.get(), QStringLiteral("ConnectionString"), connection);
        reportlib::contract::setPropertyByName(report.get(), QStringLiteral("DateFormat"), QStringLiteral("mm/dd/yyyy"));
        const QString error = report->Run();
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
        pages = report->pageCount();
    }
    state.counters["pages"] = pages;
}

void rsvpDetailed(benchmark::State& state) { runReport(state, "RSVPs - Detailed"); }
void guestListWithNotes(benchmark::State& state) { runReport(state, "Guest List - with notes"); }

} // namespace

BENCHMARK(rsvpDetailed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(guestListWithNotes)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
