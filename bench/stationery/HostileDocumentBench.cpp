// Documents someone sends that once hung the windows: each shape is read, laid out on a letter page
// and written when it is within the limits, or refused. Target: each well under a second.
#include "rtf/HostileDocuments.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QTextDocument>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

const std::vector<stationerytest::HostileDocument>& documents()
{
    static const std::vector<stationerytest::HostileDocument> all = stationerytest::hostileDocuments();
    return all;
}

void BM_HostileDocument(benchmark::State& state)
{
    const auto index = size_t(state.range(0));
    if (index >= documents().size()) {
        state.SkipWithError("no such document");
        return;
    }
    const stationerytest::HostileDocument& hostile = documents()[index];
    state.SetLabel(hostile.what);
    for (auto _ : state) {
        rtf::Document document;
        if (rtf::read(hostile.rtf, document)) {
            document.body->setPageSize(QSizeF(612, 792));
            benchmark::DoNotOptimize(document.body->pageCount());
            benchmark::DoNotOptimize(rtf::write(document));
        }
    }
    state.counters["rtf_MB"] = double(hostile.rtf.size()) / (1 << 20);
}
BENCHMARK(BM_HostileDocument)->DenseRange(0, 13)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));

} // namespace
