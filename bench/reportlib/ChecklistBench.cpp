// The checklist report with 10,000 tasks, from the database to a PDF file. Target: under two
// seconds and under 300 MB.
#include "platform/CDBConnection.h"
#include "platform/DbValues.h"
#include "reportlib/ReportContract.h"
#include "reportlib/layouts/rptChecklist.h"

#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <sys/resource.h>

namespace {

const int Tasks = benchsupport::sized(10000, 200);

// A copy of the shipped database holding one checklist of many tasks.
class Database {
public:
    Database()
    {
        const QString pristine = qEnvironmentVariableIsEmpty("ORV_PRISTINE_DB") ? QStringLiteral(ORV_PRISTINE_DB_DEFAULT)
                                                                                  : qEnvironmentVariable("ORV_PRISTINE_DB");
        QFile::copy(pristine, path());
        // The copy may carry permissions that keep the connection from writing, so the owner is
        // given read and write before the rows below go in.
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        CDBConnection db(path());
        // With IF NOT EXISTS, the copy's own checklist tables are kept when it already has them,
        // and are made only when it does not.
        db.execScript(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS CheckLists (CheckListID INTEGER PRIMARY KEY AUTOINCREMENT, EventID INTEGER, "
            "CheckListName TEXT COLLATE NOCASE);"
            "CREATE TABLE IF NOT EXISTS CheckListItems (ItemID INTEGER PRIMARY KEY AUTOINCREMENT, CheckListID INTEGER, "
            "Item TEXT COLLATE NOCASE, \"Date\" TEXT, \"Time\" TEXT, AssignedTo TEXT COLLATE NOCASE, "
            "Done INTEGER NOT NULL DEFAULT 0, SortOrder INTEGER NOT NULL DEFAULT 0);"));
        // The list belongs to event 1, and its new ID ties every task below to it.
        db.exec(QStringLiteral("INSERT INTO CheckLists (EventID, CheckListName) VALUES (1, 'Everything')"));
        const qint64 list = db.lastInsertId();
        // All the task rows go in under one transaction and are committed together after the loop.
        DbTransaction transaction(db);
        const QDate start(2026, 6, 1);
        // Each task's fields cycle with its index: for i = 5 the date is five days after start,
        // the time is 13:35 (8 + 5 % 10, 35 % 60), it is assigned to the bride (odd i) and it is
        // not done (5 % 3 is not 0); every fourth task has no time, and the dates repeat every 400
        // tasks.
        for (int i = 0; i < Tasks; ++i) {
            db.exec(QStringLiteral("INSERT INTO CheckListItems (CheckListID, Item, \"Date\", \"Time\", AssignedTo, Done) "
                                   "VALUES (:list, :item, :date, :time, :who, :done)"),
                    {{QStringLiteral(":list"), list},
                     {QStringLiteral(":item"), QStringLiteral("Confirm the arrangements for task number %1 with the planner").arg(i + 1)},
                     {QStringLiteral(":date"), db::date(start.addDays(i % 400))},
                     {QStringLiteral(":time"), i % 4 == 0 ? QVariant() : db::time(QTime(8 + i % 10, (i * 7) % 60))},
                     {QStringLiteral(":who"), i % 2 ? QStringLiteral("Bride") : QStringLiteral("Maid of honour")},
                     {QStringLiteral(":done"), db::yesNo(i % 3 == 0)}});
        }
        transaction.commit();
    }
    // The database and the PDF both live in m_dir, so they last only as long as this object.
    QString path() const { return m_dir.filePath(QStringLiteral("Orvelle4DB.mdb")); }
    QString pdf() const { return m_dir.filePath(QStringLiteral("checklist.pdf")); }

private:
    QTemporaryDir m_dir;
};

// Treats ru_maxrss as kilobytes, as Linux reports it, so that dividing by 1024 gives megabytes;
// the figure is the peak of the whole process, not of this benchmark alone.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void checklistToPdf(benchmark::State& state)
{
    // Each benchmark function has its own static Database, so each builds and fills its own copy
    // once, on its first call, before the timed loop.
    static Database database;
    int pages = 0;
    for (auto _ : state) {
        reportlib::rptChecklist report;
        reportlib::contract::setPropertyByName(&report, QStringLiteral("ConnectionString"), database.path());
        reportlib::contract::setPropertyByName(&report, QStringLiteral("Title"), QStringLiteral("Anna & Ben"));
        reportlib::contract::setPropertyByName(&report, QStringLiteral("ReportName"), QStringLiteral("Checklist - Tabular"));
        const QString runError = report.Run();
        // Both errors are joined into the skip message, and the loop stops at the first failing
        // pass.
        const QString pdfError = report.writePdf(database.pdf());
        if (!runError.isEmpty() || !pdfError.isEmpty()) {
            state.SkipWithError(qPrintable(runError + pdfError));
            break;
        }
        pages = report.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = peakMegabytes();
    // The size of the PDF file written on the last pass.
    state.counters["pdf_kB"] = QFile(database.pdf()).size() / 1024.0;
}
BENCHMARK(checklistToPdf)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));

// The two halves apart: reading and laying out the rows, and painting the pages into the file.
void checklistLayout(benchmark::State& state)
{
    static Database database;
    for (auto _ : state) {
        reportlib::rptChecklist report;
        reportlib::contract::setPropertyByName(&report, QStringLiteral("ConnectionString"), database.path());
        benchmark::DoNotOptimize(report.Run());
    }
}
BENCHMARK(checklistLayout)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));

void checklistPdfOnly(benchmark::State& state)
{
    static Database database;
    reportlib::rptChecklist report;
    reportlib::contract::setPropertyByName(&report, QStringLiteral("ConnectionString"), database.path());
    // The report runs once, outside the loop, so each timed pass writes the same laid-out pages
    // again.
    report.Run();
    for (auto _ : state)
        benchmark::DoNotOptimize(report.writePdf(database.pdf()));
}
BENCHMARK(checklistPdfOnly)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));

} // namespace
