// Reading a checklist of 10,000 tasks for the checklists window, the rules' share of loading the
// grid (target for the whole load: under 0.3 s), and one month of it for the calendar.
#include "checklists/ChecklistBenchDatabase.h"
#include "checklists/CheckListTasks.h"
#include "checklists/MonthlyCalendar.h"

#include <benchmark/benchmark.h>


namespace {

using checklistbench::database;
using checklistbench::Tasks;
using checklistbench::Wedding;

void LoadChecklistAll(benchmark::State& state)
{
    CDBConnection db(database().path());
    const checklists::TaskFilter filter; // count-down "All", every task
    for (auto _ : state) {
        const checklists::TaskLoad load = checklists::LoadChecklist(db, database().list(), filter, Wedding);
        if (load.tasks.rows.size() != std::size_t(Tasks))
            state.SkipWithError("wrong number of tasks");
        benchmark::DoNotOptimize(load.tasks.rows.data());
    }
}
BENCHMARK(LoadChecklistAll)->Unit(benchmark::kMillisecond);

void LoadChecklistThreeMonthsToDo(benchmark::State& state)
{
    CDBConnection db(database().path());
    checklists::TaskFilter filter;
    filter.countDown = QStringLiteral("3 mos.");
    filter.display = checklists::Show::ToDo;
    for (auto _ : state) {
        const checklists::TaskLoad load = checklists::LoadChecklist(db, database().list(), filter, Wedding);
        benchmark::DoNotOptimize(load.tasks.rows.data());
    }
}
BENCHMARK(LoadChecklistThreeMonthsToDo)->Unit(benchmark::kMillisecond);

void PaintCalendarMonth(benchmark::State& state)
{
    CDBConnection db(database().path());
    for (auto _ : state) {
        const auto tasks = checklists::readMonthTasks(db, database().list(), QDate(2026, 9, 1), checklists::Show::All);
        const checklists::MonthGrid grid(QDate(2026, 9, 1), tasks.rows);
        benchmark::DoNotOptimize(grid.weekRows());
    }
}
BENCHMARK(PaintCalendarMonth)->Unit(benchmark::kMillisecond);

} // namespace
