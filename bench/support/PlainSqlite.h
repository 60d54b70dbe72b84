#pragma once
#include "platform/LocaleCollation.h"
#include "support/RunOnce.h"

#include <QByteArray>
#include <QtGlobal>
#include <QFile>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <sqlite3.h>
#include <vector>

// The plain-SQLite side of a benchmark pair: the statements the program runs, through SQLite's C
// interface straight, each prepared once, over the same file. What the program costs beyond them
// (Qt's driver, our connection, the rules' own work) is the ratio of the two.
namespace benchsupport {

[[noreturn]] inline void plainFailed(sqlite3* db, const char* what)
{
    std::fprintf(stderr, "plain SQLite: %s: %s\n", what, db ? sqlite3_errmsg(db) : "no connection");
    std::abort();
}

// A connection set up as the program's own: foreign keys on, a busy timeout, the same page cache,
// and the collation its queries name ("COLLATE LOCALE"), registered as the program registers it.
class PlainDb {
public:
    explicit PlainDb(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            plainFailed(m_db, "open");
        registerLocaleCollation(m_db);
        sqlite3_busy_timeout(m_db, 5000);
        exec("PRAGMA foreign_keys = ON");
        exec("PRAGMA cache_size = -65536");
    }
    ~PlainDb() { sqlite3_close_v2(m_db); }
    PlainDb(const PlainDb&) = delete;
    PlainDb& operator=(const PlainDb&) = delete;

    sqlite3* handle() const { return m_db; }
    void exec(const char* sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            plainFailed(m_db, sql);
    }

private:
    sqlite3* m_db = nullptr;
};

// One statement prepared once; bind by position, run, and it is ready for the next values.
class PlainStatement {
public:
    PlainStatement(const PlainDb& db, const char* sql) : m_db(db.handle())
    {
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK)
            plainFailed(m_db, sql);
    }
    ~PlainStatement() { sqlite3_finalize(m_stmt); }
    PlainStatement(const PlainStatement&) = delete;
    PlainStatement& operator=(const PlainStatement&) = delete;

    PlainStatement& bind(int index, qint64 value)
    {
        sqlite3_bind_int64(m_stmt, index, value);
        return *this;
    }
    PlainStatement& bind(int index, const QString& text)
    {
        // UTF-8, the database's own encoding: SQLite converts nothing.
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    PlainStatement& bindUtf8(int index, std::string_view text)
    {
        sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        return *this;
    }
    PlainStatement& bind(int index, const QVariant& value)
    {
        if (value.isNull())
            sqlite3_bind_null(m_stmt, index);
        else if (value.typeId() == QMetaType::QString)
            bind(index, value.toString());
        else
            bind(index, value.toLongLong());
        return *this;
    }

    // Steps to the end; `onRow` sees each row. The rows read.
    template <typename OnRow>
    int run(OnRow&& onRow)
    {
        int rows = 0;
        int rc = 0;
        while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
            ++rows;
            onRow(m_stmt);
        }
        if (rc != SQLITE_DONE)
            plainFailed(m_db, sqlite3_sql(m_stmt));
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        return rows;
    }
    // Runs it, reading every column of every row in its stored type, the least a reader does.
    int run()
    {
        return run([](sqlite3_stmt* stmt) {
            for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c)
                readStored(stmt, c);
        });
    }

    static void readStored(sqlite3_stmt* stmt, int column)
    {
        switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(stmt, column)); break;
        case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(stmt, column)); break;
        case SQLITE_TEXT: benchmark::DoNotOptimize(sqlite3_column_text(stmt, column)); break;
        case SQLITE_BLOB: benchmark::DoNotOptimize(sqlite3_column_blob(stmt, column)); break;
        default: break;
        }
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

// The program's time and its plain counterpart's, summed over the iterations of one repetition;
// the benchmark's own time is the program's, and the counters give both and their ratio.
class RatioClock {
public:
    using Clock = std::chrono::steady_clock;

    // Never inlined: bench/callgrind.sh counts the instructions of each side by these names.
    template <typename Work>
    [[gnu::noinline]] void program(Work&& work)
    {
        sideStarts();
        m_program += timed(work);
        programEnds();
    }
    template <typename Work>
    [[gnu::noinline]] void plain(Work&& work)
    {
        sideStarts();
        m_plain += timed(work);
        plainEnds();
    }
    // Never inlined and never empty: bench/figures.sh dumps the counts as each returns, where a row
    // counts every thread from the start of a side to its end.
    [[gnu::noinline]] static void sideStarts() { asm volatile(""); }
    [[gnu::noinline]] static void programEnds() { asm volatile(""); }
    [[gnu::noinline]] static void plainEnds() { asm volatile(""); }
    // Call once per iteration, after both sides ran: the iteration's time is the program's.
    void iterationDone(benchmark::State& state)
    {
        state.SetIterationTime(m_program - m_reported);
        m_reported = m_program;
    }
    double programSeconds() const { return m_program; }
    double plainSeconds() const { return m_plain; }
    void report(benchmark::State& state) const
    {
        const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["program_ms"] = 1000.0 * m_program / iterations;
        state.counters["plain_ms"] = 1000.0 * m_plain / iterations;
        state.counters["ratio"] = m_plain > 0 ? m_program / m_plain : 0.0;
    }

private:
    template <typename Work>
    static double timed(Work& work)
    {
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    double m_program = 0;
    double m_plain = 0;
    double m_reported = 0;
};

// A pair benchmark run as five repetitions, each reported, with the min, median and max over
// them: BENCHMARK(BM_x)->Iterations(n)->Apply(benchsupport::ratioRuns). The test suite's run makes
// one iteration of one repetition.
inline void ratioRuns(benchmark::internal::Benchmark* b)
{
    // ORV_BENCH_REPETITIONS=1 for a count of instructions, which does not vary between runs.
    const int repetitions = qEnvironmentVariableIntValue("ORV_BENCH_REPETITIONS");
    if (runningOnce())
        b->Iterations(1);
    b->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(benchsupport::repetitions(repetitions > 0 ? repetitions : 5))
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

} // namespace benchsupport
