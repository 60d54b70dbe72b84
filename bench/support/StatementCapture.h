#pragma once
#include "support/PlainSqlite.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <cstring>
#include <strings.h>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <vector>

// The other half of a window's benchmark pair: the statements a window runs as it opens, taken
// from its own connection (with their values) and run again, each to its last row, on a plain
// connection over the same file.
namespace benchsupport {

namespace detail {

inline std::vector<std::string>*& capturing()
{
    static std::vector<std::string>* target = nullptr;
    return target;
}

inline int noteStatement(unsigned, void*, void* statement, void*)
{
    if (!capturing())
        return 0;
    if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement))) {
        if (std::strncmp(sql, "--", 2) != 0)
            capturing()->emplace_back(sql);
        sqlite3_free(sql);
    }
    return 0;
}

inline int traceConnection(sqlite3* db, char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, noteStatement, nullptr);
    return SQLITE_OK;
}

} // namespace detail

// Follows every connection opened from now on; false when SQLite refuses.
inline bool followConnections()
{
    static const bool traced =
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(detail::traceConnection)) == SQLITE_OK;
    return traced;
}

// The statements run by `work`, in order, on connections opened after followConnections().
template <typename Work>
std::vector<std::string> statementsOf(Work&& work)
{
    std::vector<std::string> statements;
    detail::capturing() = &statements;
    work();
    detail::capturing() = nullptr;
    return statements;
}

inline bool startsWith(const std::string& sql, const char* word)
{
    const std::size_t start = sql.find_first_not_of(" \t\r\n(");
    return start != std::string::npos && strncasecmp(sql.c_str() + start, word, std::strlen(word)) == 0;
}

// Runs `statements` on a new plain connection to `path`, each to its last row. The PRAGMAs the
// program issues are its own cost, not the anchor's, and are left out. The rows read.
inline int runPlain(const QString& path, const std::vector<std::string>& statements)
{
    const PlainDb db(path);
    int rows = 0;
    for (const std::string& sql : statements)
        if (!startsWith(sql, "PRAGMA"))
            rows += PlainStatement(db, sql.c_str()).run();
    return rows;
}

// Only the statements that read: a window's writes (a placeholder row, a flag) are the program's
// own and not its queries.
inline std::vector<std::string> selectsOf(const std::vector<std::string>& statements)
{
    std::vector<std::string> selects;
    for (const std::string& sql : statements)
        if (startsWith(sql, "SELECT") || startsWith(sql, "WITH"))
            selects.push_back(sql);
    return selects;
}

// The pair for a window: `open` opens it once to take its SELECTs, then every iteration opens it
// and runs those statements in plain SQLite over `path`. `open` returns the rows it shows, which
// must be `rows`. `change`, outside the measure, runs before each opening: what a user did since
// the window was last open.
template <typename Open, typename Change>
void windowBesideItsSelects(benchmark::State& state, const QString& path, int rows, Open&& open, Change&& change)
{
    if (!followConnections()) {
        state.SkipWithError("cannot follow the window's statements");
        return;
    }
    change();
    open(); // the first open may add what showing needs; the statements are those of the next
    int shown = 0;
    change();
    const std::vector<std::string> selects = selectsOf(statementsOf([&] { shown = open(); }));
    if (shown != rows)
        state.SkipWithError("the window does not show every row");
    RatioClock clock;
    for (auto _ : state) {
        change();
        clock.program([&] { open(); });
        clock.plain([&] { runPlain(path, selects); });
        clock.iterationDone(state);
    }
    clock.report(state);
    state.counters["selects"] = static_cast<double>(selects.size());
}

template <typename Open>
void windowBesideItsSelects(benchmark::State& state, const QString& path, int rows, Open&& open)
{
    windowBesideItsSelects(state, path, rows, std::forward<Open>(open), [] {});
}

} // namespace benchsupport
