// The compaction every start runs, beside a plain VACUUM INTO of the same large wedding in the
// same run: locking, flushing, checking and renaming should cost little over the copy itself. And
// the whole start beside the sqlite3 shell's VACUUM INTO.
#include "guests/GeneratedWedding.h"
#include "shell/DatabaseCompaction.h"
#include "shell/Settings.h"
#include "shell/Startup.h"
#include "support/PlainSqlite.h"
#include "support/PristineDatabase.h"
#include "weddinggen/WeddingGen.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"
#include <map>
#include <memory>

namespace {

const int Families = benchsupport::sized(5000, 200);
const QString DatabaseName = QStringLiteral("Orvelle4DB.mdb");

// The large wedding, generated once per run.
const QString& weddingDatabase()
{
    static QTemporaryDir* dir = new QTemporaryDir;
    static const QString path = [] {
        const QString file = dir->filePath(DatabaseName);
        if (!QFile::copy(benchsupport::pristineDatabase(), file))
            qFatal("cannot copy %s", qPrintable(benchsupport::pristineDatabase()));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        CDBConnection db(file);
        weddinggen::Options options;
        options.families = Families;
        const DbResult result = weddinggen::generate(db, options);
        if (!result)
            qFatal("generating the wedding failed: %s", qPrintable(result.message()));
        return file;
    }();
    return path;
}

// A fresh copy of the wedding in a program folder of its own.
std::unique_ptr<QTemporaryDir> freshFolder()
{
    auto dir = std::make_unique<QTemporaryDir>();
    if (!QFile::copy(weddingDatabase(), dir->filePath(DatabaseName)))
        qFatal("cannot copy the wedding");
    QFile::setPermissions(dir->filePath(DatabaseName), QFile::ReadOwner | QFile::WriteOwner);
    return dir;
}

// The copy as a whole process: the sqlite3 shell started on the file, as a start-up is one.
void shellVacuumInto(const QString& folder)
{
    const QString into = QDir(folder).filePath(QStringLiteral("temp.mdb"));
    if (QProcess::execute(QStringLiteral("sqlite3"), {QDir(folder).filePath(DatabaseName),
                                                     QStringLiteral("VACUUM INTO '%1'").arg(into)})
        != 0)
        qFatal("sqlite3 VACUUM INTO failed");
}

void plainVacuumInto(const QString& folder)
{
    const benchsupport::PlainDb db(QDir(folder).filePath(DatabaseName));
    benchsupport::PlainStatement vacuum(db, "VACUUM INTO ?1");
    vacuum.bind(1, QDir(folder).filePath(QStringLiteral("temp.mdb"))).run();
}

// Both in every iteration, each on a fresh copy; the ratio per repetition, and where the
// compaction's time goes besides the copy (milliseconds per iteration from each point to the next).
// The copy made by the sqlite3 shell as a whole process gives shell_ms and shell_ratio.
// Both copies are made before either side runs and both go after, and the sides take turns at
// going first: the disk's work of making and deleting the copies falls on neither side alone.
void BM_CompactionBesideVacuumInto(benchmark::State& state)
{
    weddingDatabase();
    benchsupport::RatioClock clock;
    benchsupport::RatioClock shellClock;
    std::map<std::string, double> phases;
    using Clock = std::chrono::steady_clock;
    bool programFirst = true;
    for (auto _ : state) {
        const auto programDir = freshFolder();
        const auto plainDir = freshFolder();
        const auto shellDir = freshFolder();
        Clock::time_point last;
        std::string lastName = "start";
        const shell::CompactionHook hook = [&](shell::CompactionPoint point) {
            const auto now = Clock::now();
            if (lastName != "start")
                phases[lastName] += std::chrono::duration<double, std::milli>(now - last).count();
            lastName = shell::nameOf(point);
            last = Clock::now();
            return QString();
        };
        const auto program = [&] {
            clock.program([&] {
                last = Clock::now();
                const shell::CompactionResult result = shell::compactDatabase(programDir->path(), DatabaseName, hook);
                if (!result.ok())
                    qFatal("compaction failed: %s", qPrintable(result.description));
            });
            phases[lastName] += std::chrono::duration<double, std::milli>(Clock::now() - last).count();
        };
        const auto plain = [&] { clock.plain([&] { plainVacuumInto(plainDir->path()); }); };
        if (programFirst) {
            program();
            plain();
        } else {
            plain();
            program();
        }
        shellClock.plain([&] { shellVacuumInto(shellDir->path()); });
        programFirst = !programFirst;
        clock.iterationDone(state);
    }
    clock.report(state);
    state.counters["shell_ms"] = 1000.0 * shellClock.plainSeconds() / static_cast<double>(state.iterations());
    state.counters["shell_ratio"] = clock.programSeconds() / shellClock.plainSeconds();
    for (const auto& [name, ms] : phases)
        state.counters[name] = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CompactionBesideVacuumInto)->Iterations(8)->Apply(benchsupport::ratioRuns);

// The program's start on a generated wedding up to its shown main window (one instance, the splash,
// the compaction, the main window with the families window loaded), beside the sqlite3 shell's
// VACUUM INTO of the same file as a whole process: the least a start that reads the whole file does.
void BM_StartupBesideShellVacuumInto(benchmark::State& state)
{
    const GeneratedWedding wedding(static_cast<int>(state.range(0)));
    QTemporaryDir instances;
    const QString ini = instances.filePath(QStringLiteral("settings.ini"));
    {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("%1/%2").arg(QLatin1String(shell::OptionsSection), QLatin1String(shell::ShowTipsKey)),
                          QStringLiteral("0"));
    }
    shell::setSettingsFile(ini);
    const QString folder = wedding.dir.path();
    benchsupport::RatioClock clock;
    for (auto _ : state) {
        auto startup = std::make_unique<shell::Startup>(shell::StartupSettings{instances.path(), {}});
        clock.program([&] {
            if (startup->run() != shell::Startup::Outcome::Running)
                qFatal("the program did not start: %s", qPrintable(startup->failureMessage()));
        });
        startup.reset(); // closing the program is not its start
        clock.plain([&] { shellVacuumInto(folder); });
        QFile::remove(QDir(folder).filePath(QStringLiteral("temp.mdb")));
        clock.iterationDone(state);
    }
    clock.report(state);
    shell::setSettingsFile(QString());
}
BENCHMARK(BM_StartupBesideShellVacuumInto)->Arg(benchsupport::sized(20000, 200))->Iterations(3)->Apply(benchsupport::ratioRuns);

} // namespace
