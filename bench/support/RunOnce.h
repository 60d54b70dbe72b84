#pragma once
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

// The test suite runs every benchmark program once (ORV_BENCH_ONCE=1, set by its ctest entry): each
// benchmark one iteration of one repetition at a small size, only to show that it still runs to its
// end without an error. The figures of such a run mean nothing. A benchmark states its full and its
// small size and counts through these, read wherever it is registered or sets up its data.
namespace benchsupport {

inline bool runningOnce()
{
    // Read at static initialisation too (sizes of namespace constants), so not through Qt.
    static const bool once = [] {
        const char* value = std::getenv("ORV_BENCH_ONCE");
        return value && *value && *value != '0';
    }();
    return once;
}

// `full` for a measurement, `once` for the suite's run.
template <typename Count>
Count sized(Count full, Count once)
{
    return runningOnce() ? once : full;
}

// A benchmark's fixed iterations: ->Iterations(benchsupport::iterations(5)).
inline benchmark::IterationCount iterations(benchmark::IterationCount full) { return sized<benchmark::IterationCount>(full, 1); }

// A benchmark's fixed repetitions: ->Repetitions(benchsupport::repetitions(5)).
inline int repetitions(int full) { return sized(full, 1); }

// A benchmark's least time: one iteration is always run, so the suite's run asks for next to none.
inline double minTime(double seconds) { return sized(seconds, 1e-9); }

// The arguments a benchmark runs at, or the first alone for the suite's run:
// ->ArgsProduct({benchsupport::arguments({500, 5000, 20000})}).
inline std::vector<std::int64_t> arguments(std::vector<std::int64_t> all)
{
    if (runningOnce() && all.size() > 1)
        all.resize(1);
    return all;
}

} // namespace benchsupport
