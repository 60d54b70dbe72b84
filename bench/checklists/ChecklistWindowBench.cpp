// Loading a checklist of 10,000 tasks into the checklists window's grid, as "Sort Checklist" does:
// the read, the rows and the column sizes (target: under 0.3 s).
#include "checklists/ChecklistBenchDatabase.h"
#include "checklists/frmCheckLists.h"
#include "support/StatementCapture.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

void LoadChecklistIntoGrid(benchmark::State& state)
{
    checklistbench::database();
    frmCheckLists window;
    window.setEventID(1);
    window.setDateFormat(QStringLiteral("MM/dd/yyyy"));
    window.setTimeFormat(QStringLiteral("h:nn AP"));
    window.setGridTimeFormat(QStringLiteral("h:mm AMPM"));
    window.resize(1024, 720);
    window.Load();
    window.show();
    auto* refresh = window.findChild<QPushButton*>(QStringLiteral("cmdRefresh"));
    auto* grid = window.findChild<QTableView*>(QStringLiteral("vsfChecklist"));
    for (auto _ : state) {
        refresh->click();
        QApplication::processEvents();
    }
    if (grid->model()->rowCount() != checklistbench::Tasks)
        state.SkipWithError("the grid does not hold every task");
}
BENCHMARK(LoadChecklistIntoGrid)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));


// Opening the window on the 10,000 tasks beside its SELECTs in plain SQLite, with their ratio.
void BM_OpenChecklistWindowBesidePlainSqlite(benchmark::State& state)
{
    checklistbench::database();
    benchsupport::windowBesideItsSelects(state, edition::databasePath(), checklistbench::Tasks, [] {
        frmCheckLists window;
        window.setEventID(1);
        window.setDateFormat(QStringLiteral("MM/dd/yyyy"));
        window.setTimeFormat(QStringLiteral("h:nn AP"));
        window.setGridTimeFormat(QStringLiteral("h:mm AMPM"));
        window.resize(1024, 720);
        window.Load();
        return window.findChild<QTableView*>(QStringLiteral("vsfChecklist"))->model()->rowCount();
    });
}
BENCHMARK(BM_OpenChecklistWindowBesidePlainSqlite)->Iterations(5)->Apply(benchsupport::ratioRuns);

} // namespace
