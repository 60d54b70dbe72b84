#pragma once
#include "support/RunOnce.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

// What every benchmark program's main() does once its application object stands: runs the
// benchmarks the command line names and fails (exit code 1) when one of them reported an error
// (state.SkipWithError) or none ran, so that the test suite's run of the program fails on it as it
// does on an abort or an exception.
namespace benchsupport {

// The reporter the command line asks for, counting the runs that reported an error.
template <typename Reporter>
class ErrorCountingReporter : public Reporter {
public:
    using Reporter::Reporter;
    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override
    {
        for (const benchmark::BenchmarkReporter::Run& run : runs) {
            if (run.error_occurred) {
                ++m_errors;
                std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
            }
        }
        Reporter::ReportRuns(runs);
    }
    int errors() const { return m_errors; }

private:
    int m_errors = 0;
};

inline bool hasArgument(int argc, char** argv, const char* argument)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], argument) == 0)
            return true;
    return false;
}

template <typename Reporter>
int runWith(Reporter& reporter)
{
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.errors() > 0) {
        std::fprintf(stderr, "%d benchmark run(s) reported an error\n", reporter.errors());
        return 1;
    }
    if (ran == 0) {
        std::fprintf(stderr, "no benchmark ran\n");
        return 1;
    }
    return 0;
}

inline int runBenchmarks(int argc, char** argv)
{
    // Read before benchmark::Initialize takes its flags off the command line.
    const bool json = hasArgument(argc, argv, "--benchmark_format=json");
    const bool tabular = hasArgument(argc, argv, "--benchmark_counters_tabular=true");
    std::vector<char*> arguments(argv, argv + argc);
    // The suite's run: a benchmark without iterations of its own runs one.
    static char oneIteration[] = "--benchmark_min_time=0.000000001";
    if (runningOnce())
        arguments.insert(arguments.begin() + 1, oneIteration);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    if (json) {
        ErrorCountingReporter<benchmark::JSONReporter> reporter;
        return runWith(reporter);
    }
    int options = isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None;
    if (tabular)
        options |= benchmark::ConsoleReporter::OO_Tabular;
    ErrorCountingReporter<benchmark::ConsoleReporter> reporter(static_cast<benchmark::ConsoleReporter::OutputOptions>(options));
    return runWith(reporter);
}

} // namespace benchsupport
