// Reading a checklist of 10,000 tasks for the checklists window, the rules' share of loading the
// grid (target for the whole load: under 0.3 s), and one month of it for the calendar.
#include "checklists/CheckListTasks.h"
#include "checklists/MonthlyCalendar.h"
#include "platform/CDBConnection.h"
#include "platform/DbValues.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int Tasks = 10000;
const QDate Wedding(2027, 6, 12);

// A copy of the shipped database holding one checklist of many tasks.
class Database {
public:
    Database()
    {
        const QString pristine = qEnvironmentVariableIsEmpty("ORV_PRISTINE_DB") ? QStringLiteral(ORV_PRISTINE_DB_DEFAULT)
                                                                                  : qEnvironmentVariable("ORV_PRISTINE_DB");
        QFile::copy(pristine, path());
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        CDBConnection db(path());
        db.exec(QStringLiteral("INSERT INTO CheckLists (EventID, CheckListName) VALUES (1, 'Everything')"));
        m_list = db.lastInsertId();
        DbTransaction transaction(db);
        const QDate start = Wedding.addDays(-400);
        for (int i = 0; i < Tasks; ++i) {
            db.exec(QStringLiteral("INSERT INTO CheckListItems (CheckListID, Item, \"Date\", \"Time\", AssignedTo, Done, "
                                   "SortOrder) VALUES (:list, :item, :date, :time, :who, :done, :sort)"),
                    {{QStringLiteral(":list"), m_list},
                     {QStringLiteral(":item"), QStringLiteral("Confirm the arrangements for task number %1 with the planner").arg(i + 1)},
                     {QStringLiteral(":date"), i % 50 == 0 ? QVariant() : db::date(start.addDays(i % 400))},
                     {QStringLiteral(":time"), i % 4 == 0 ? QVariant() : db::time(QTime(8 + i % 10, (i * 7) % 60))},
                     {QStringLiteral(":who"), i % 2 ? QStringLiteral("Bride") : QStringLiteral("Maid of honour")},
                     {QStringLiteral(":done"), db::yesNo(i % 3 == 0)},
                     {QStringLiteral(":sort"), i % 7}});
        }
        transaction.commit();
    }

    QString path() const { return m_dir.filePath(QStringLiteral("Orvelle.db")); }
    qint64 list() const { return m_list; }

private:
    QTemporaryDir m_dir;
    qint64 m_list = 0;
};

Database& database()
{
    static Database db;
    return db;
}

void LoadChecklistAll(benchmark::State& state)
{
    CDBConnection db(database().path());
    const checklists::TaskFilter filter; // count-down "All", every task
    for (auto _ : state) {
        const checklists::TaskLoad load = checklists::LoadChecklist(db, database().list(), filter, Wedding);
        if (load.tasks.rows.size() != Tasks)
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

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
