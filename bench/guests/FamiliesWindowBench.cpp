// Opening the families window beside the statements it runs, in plain SQLite over the same file,
// at 500, 5,000 and 20,000 families: the statements are taken from the window's own connection
// as it opens (with their values) and run again, each to its last row, on a plain connection.
#include "guests/frmGuests.h"
#include "guests/GeneratedWedding.h"
#include "support/PlainSqlite.h"

#include <QListWidget>
#include <cstring>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The statements every connection of this process starts, while a capture is under way.
std::vector<std::string>* capturing = nullptr;

int noteStatement(unsigned, void*, void* statement, void*)
{
    if (!capturing)
        return 0;
    if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement))) {
        if (std::strncmp(sql, "--", 2) != 0)
            capturing->emplace_back(sql);
        sqlite3_free(sql);
    }
    return 0;
}

int traceConnection(sqlite3* db, char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, noteStatement, nullptr);
    return SQLITE_OK;
}

struct Wedding {
    explicit Wedding(int families) : generated(families), folder(edition::programFolder()) {}
    GeneratedWedding generated;
    QString folder;
};

Wedding& wedding(int families)
{
    static std::map<int, std::unique_ptr<Wedding>> weddings;
    auto& w = weddings[families];
    if (!w)
        w = std::make_unique<Wedding>(families);
    edition::setProgramFolder(w->folder);
    return *w;
}

int openWindow(const Wedding& w)
{
    frmGuests window;
    window.setEventTypeID(1);
    window.setEventID(w.generated.eventId);
    window.Load();
    return window.findChild<QListWidget*>(QStringLiteral("lstPGuests"))->count();
}

void BM_OpenFamiliesWindowBesidePlainSqlite(benchmark::State& state)
{
    static const bool traced = sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection)) == SQLITE_OK;
    if (!traced) {
        state.SkipWithError("cannot follow the window's statements");
        return;
    }
    const int families = static_cast<int>(state.range(0));
    const Wedding& w = wedding(families);
    // The first open adds what showing a family needs; the statements are those of the next.
    openWindow(w);
    std::vector<std::string> statements;
    capturing = &statements;
    const int listed = openWindow(w);
    capturing = nullptr;
    if (listed != families)
        state.SkipWithError("the list does not hold every family");

    benchsupport::RatioClock clock;
    for (auto _ : state) {
        clock.program([&] { openWindow(w); });
        clock.plain([&] {
            const benchsupport::PlainDb db(edition::databasePath());
            for (const std::string& sql : statements)
                benchsupport::PlainStatement(db, sql.c_str()).run();
        });
        clock.iterationDone(state);
    }
    clock.report(state);
    state.counters["statements"] = static_cast<double>(statements.size());
}
BENCHMARK(BM_OpenFamiliesWindowBesidePlainSqlite)->Arg(500)->Arg(5000)->Arg(20000)->Iterations(5)->Apply(benchsupport::ratioRuns);

} // namespace
