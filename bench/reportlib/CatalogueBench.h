#pragma once
// What the catalogue-report benchmarks share: a generated wedding of 5,000 families, made once per
// program, and a run of one catalogue report on it to the page model.
#include "guests/GeneratedWedding.h"
#include "platform/Edition.h"
#include "reportlib/layouts/LayoutTable.h"
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"

#include <benchmark/benchmark.h>
#include "support/RunOnce.h"
#include <utility>
#include <vector>

namespace cataloguebench {

inline const int Families = benchsupport::sized(5000, 200);

inline GeneratedWedding& wedding()
{
    static GeneratedWedding generated{Families};
    return generated;
}

// Runs catalogue report `name` on the database of the program folder, to the page model, with
// `properties` set after the connection and date format.
inline void runOnProgramDatabase(benchmark::State& state, const char* name,
                                 const std::vector<std::pair<QString, QVariant>>& properties = {})
{
    const QString connection = edition::databasePath();
    int pages = 0;
    for (auto _ : state) {
        reportlib::Report factory;
        std::unique_ptr<reportlib::ReportBase> report(static_cast<reportlib::ReportBase*>(factory.GetNewReport(QString::fromLatin1(name))));
        if (!report) {
            state.SkipWithError("the report could not be made");
            return;
        }
        reportlib::contract::setPropertyByName(report.get(), QStringLiteral("ConnectionString"), connection);
        reportlib::contract::setPropertyByName(report.get(), QStringLiteral("DateFormat"), QStringLiteral("mm/dd/yyyy"));
        for (const auto& [property, value] : properties)
            reportlib::contract::setPropertyByName(report.get(), property, value);
        const QString error = report->Run();
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        pages = report->pageCount();
    }
    state.counters["pages"] = pages;
}

// Runs catalogue report `name` on the generated wedding.
inline void runReport(benchmark::State& state, const char* name)
{
    (void)wedding(); // makes its folder the program folder
    runOnProgramDatabase(state, name);
}

} // namespace cataloguebench
