// How long a large wedding takes to write, and to read back through the attendance query.
#include "weddinggen/WeddingGen.h"
#include "support/PristineDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"
#include <memory>

namespace {

const int Families = benchsupport::sized(5000, 200);

// A fresh copy of the shipped database in a folder of its own.
struct FreshDatabase {
    // The connection is declared after the folder, so it closes before the folder and its copy are
    // removed.
    QTemporaryDir dir;
    std::unique_ptr<CDBConnection> db;

    FreshDatabase()
    {
        const QString path = dir.filePath(QStringLiteral("Orvelle4DB.mdb"));
        if (!QFile::copy(benchsupport::pristineDatabase(), path))
            qFatal("cannot copy %s", qPrintable(benchsupport::pristineDatabase()));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db = std::make_unique<CDBConnection>(path);
    }
};

// A failed generation ends the process with the error message instead of timing an incomplete
// wedding.
void generateInto(CDBConnection& db, int families)
{
    weddinggen::Options options;
    options.families = families;
    const DbResult result = weddinggen::generate(db, options);
    if (!result)
        qFatal("generating the wedding failed: %s", qPrintable(result.message()));
}

void BM_GenerateWedding(benchmark::State& state)
{
    // The family count comes from the benchmark argument, registered as Families below.
    const int families = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Timing is paused around the copy, the counts and the reset, so only generateInto is
        // measured, on a fresh database each iteration.
        state.PauseTiming();
        auto fresh = std::make_unique<FreshDatabase>();
        state.ResumeTiming();
        generateInto(*fresh->db, families);
        state.PauseTiming();
        // Counters are overwritten each iteration and so report the last generated wedding.
        state.counters["persons"] = fresh->db->value(QStringLiteral("SELECT count(*) FROM GuestNames")).toDouble();
        state.counters["invitees"] = fresh->db->value(QStringLiteral("SELECT count(*) FROM Invitees")).toDouble();
        fresh.reset();
        state.ResumeTiming();
    }
    state.counters["families"] = families;
}
BENCHMARK(BM_GenerateWedding)->Arg(Families)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));

// The party-attendance report's rows: one per attending person and party, grouped per person
// with a count, as the report's cross table reads them.
void BM_GuestPartyAttendance(benchmark::State& state)
{
    // The lambda builds the generated wedding once, before the first timed loop, and the object is
    // never freed.
    static FreshDatabase* wedding = [] {
        auto* w = new FreshDatabase;
        generateInto(*w->db, Families);
        return w;
    }();
    // Groups the view's rows per category and name: count(Attending) counts only non-null
    // Attending values, and group_concat joins the party names with '|'.
    const QString sql = QStringLiteral(
        "SELECT Category, Name, count(Attending) AS TotalOfAttending, "
        "group_concat(PartyName, '|') AS Parties FROM GuestPartyAttendance "
        "GROUP BY Category, Name ORDER BY Category, Name");
    qint64 rows = 0;
    for (auto _ : state) {
        // Reset each iteration, so the counter reports the rows of one pass.
        rows = 0;
        if (!wedding->db->forEachRow(sql, {}, [&](const QSqlQuery&) { ++rows; }))
            qFatal("the attendance query failed");
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
    // The ungrouped row count of the view, to set beside the grouped rows above.
    state.counters["attendanceRows"] =
        wedding->db->value(QStringLiteral("SELECT count(*) FROM GuestPartyAttendance")).toDouble();
}
BENCHMARK(BM_GuestPartyAttendance)->Unit(benchmark::kMillisecond);

} // namespace
