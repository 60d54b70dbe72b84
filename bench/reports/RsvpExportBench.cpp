// "RSVPs - Detailed" of a generated wedding of 60,000 families: the run to pages, then the report
// written in each export format, with the peak memory of each step (the process's resident peak,
// reset before the step).
#include "guests/GeneratedWedding.h"
#include "reports/ExportWriters.h"
#include "reports/PageRecorder.h"
#include "reports/ReportLoader.h"
#include "reports/WorkbookWriter.h"

#include <benchmark/benchmark.h>
#include "support/RunBenchmarks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

namespace {

const int Families = benchsupport::sized(60000, 200);

// The resident peak of this process in megabytes, and its reset (Linux: /proc/self/clear_refs).
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The wedding and the factory, made once; main() lets them go while Qt still runs.
struct Detailed {
    GeneratedWedding generated{Families};
    std::unique_ptr<QObject> factory;
    std::unique_ptr<QObject> report;

    ~Detailed()
    {
        report.reset();
        factory.reset();
    }
};

std::unique_ptr<Detailed>& detailed()
{
    static std::unique_ptr<Detailed> made;
    return made;
}

// A new run of the report: the earlier one is let go first, so two never hold memory together.
QString runDetailed()
{
    std::unique_ptr<Detailed>& d = detailed();
    if (!d)
        d = std::make_unique<Detailed>();
    d->report.reset();
    QString error;
    if (!d->factory)
        d->factory = reports::ReportLibrary::instance().newFactory(&error);
    if (!d->factory)
        return error;
    d->report = reports::getNewReport(*d->factory, QStringLiteral("RSVPs - Detailed"));
    if (!d->report)
        return QStringLiteral("the report could not be made");
    for (const auto& [name, value] : {std::pair<const char*, QVariant>{"ConnectionString", edition::databasePath()},
                                      {"EventID", d->generated.eventId},
                                      {"DateFormat", QStringLiteral("mm/dd/yyyy")},
                                      {"ReportName", QStringLiteral("RSVPs - Detailed")}})
        if (error = reports::setReportProperty(d->report.get(), QString::fromLatin1(name), value); !error.isEmpty())
            return error;
    return reports::runReport(*d->report);
}

// The run to the page model (0), or the whole path a user waits for (1): the run and its pages
// written as PDF.
void BM_RsvpDetailedRun(benchmark::State& state)
{
    const bool toPdf = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        // The wedding is generated outside the timing.
        if (!detailed())
            detailed() = std::make_unique<Detailed>();
        detailed()->report.reset();
        resetPeak();
        state.ResumeTiming();
        QString error = runDetailed();
        if (error.isEmpty() && toPdf)
            error = reports::writePdf(*detailed()->report, QDir(detailed()->generated.dir.path()).filePath(QStringLiteral("out.pdf")));
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    state.counters["peakMB"] = peakMegabytes();
    state.counters["pages"] = reports::pageCount(*detailed()->report);
}
BENCHMARK(BM_RsvpDetailedRun)->ArgName("toPdf")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(1));

enum class Format { Pdf, Rtf, Workbook, Html, Text };

void BM_RsvpDetailedExport(benchmark::State& state)
{
    if (!detailed() || !detailed()->report) {
        if (const QString error = runDetailed(); !error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    QObject& report = *detailed()->report;
    const QString folder = detailed()->generated.dir.path();
    const auto format = Format(state.range(0));
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        state.ResumeTiming();
        QString error;
        switch (format) {
        case Format::Pdf: error = reports::writePdf(report, QDir(folder).filePath(QStringLiteral("out.pdf"))); break;
        case Format::Rtf: error = reports::exporting::writeRtf(reports::recordPages(report), QDir(folder).filePath(QStringLiteral("out.rtf"))); break;
        case Format::Workbook:
            error = reports::exporting::writeWorkbook(reports::recordPages(report), QDir(folder).filePath(QStringLiteral("out.xlsx")),
                                                      reports::exporting::CellReading{QLocale(), {QStringLiteral("MM/dd/yyyy")}});
            break;
        case Format::Html: error = reports::exporting::writeHtml(reports::recordPages(report), folder, QStringLiteral("out.htm")); break;
        case Format::Text:
            error = reports::exporting::writeText(reports::recordPages(report), QDir(folder).filePath(QStringLiteral("out.txt")),
                                                  {QStringLiteral("\t"), QStringLiteral("\f"), true});
            break;
        }
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        peak = std::max(peak, peakMegabytes());
    }
    state.counters["peakMB"] = peak;
    state.counters["pages"] = reports::pageCount(report);
}
BENCHMARK(BM_RsvpDetailedExport)->Arg(int(Format::Pdf))->Arg(int(Format::Rtf))->Arg(int(Format::Workbook))
    ->Arg(int(Format::Html))->Arg(int(Format::Text))->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(1));

} // namespace

int main(int argc, char** argv)
{
    // Windows and reports without a screen, as the window benchmarks run; reports print the
    // currency and dates of en_US.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const int exitCode = benchsupport::runBenchmarks(argc, argv);
    detailed().reset();
    return exitCode;
}
