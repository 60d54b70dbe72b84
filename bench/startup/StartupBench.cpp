// The compaction every start runs, beside a plain VACUUM INTO of the same large wedding in the
// same run: locking, flushing, checking and renaming should cost little over the copy itself. And
// the whole start beside the sqlite3 shell's VACUUM INTO: an ordinary start, of a file as this
// build leaves it, and apart from it the first start of a file an earlier build wrote, which
// composes every stored name anew once.
#include "guests/GeneratedWedding.h"
#include "names/StoredNames.h"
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

// The sqlite3 shell run on `file` as a whole process, as a start-up is one. ORV_BENCH_SHELL_PREFIX
// names a command to run the shell under (bench/figures.sh counts the shell's instructions so).
void runShell(const QString& file, const QString& sql)
{
    QStringList command = QProcess::splitCommand(qEnvironmentVariable("ORV_BENCH_SHELL_PREFIX"));
    command << QStringLiteral("sqlite3") << file << sql;
    const QString program = command.takeFirst();
    if (QProcess::execute(program, command) != 0)
        qFatal("the sqlite3 shell failed: %s", qPrintable(sql));
}

// The copy as a whole process: the sqlite3 shell started on the file.
void shellVacuumInto(const QString& folder)
{
    runShell(QDir(folder).filePath(DatabaseName),
             QStringLiteral("VACUUM INTO '%1'").arg(QDir(folder).filePath(QStringLiteral("temp.mdb"))));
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

// A generated wedding in the program folder, as this build leaves it (its names composed by this
// build's rules and the file marked so), and beside it the same file as an earlier build left it:
// the names as generated, no mark.
struct StartupWedding {
    GeneratedWedding wedding;
    QTemporaryDir copies;
    QString earlier = copies.filePath(QStringLiteral("earlier.mdb"));
    QString composed = copies.filePath(QStringLiteral("composed.mdb"));

    explicit StartupWedding(int families) : wedding(families)
    {
        if (!QFile::copy(edition::databasePath(), earlier))
            qFatal("cannot copy the wedding");
        {
            CDBConnection db;
            const names::Recomposition done = names::recomposeStoredNamesOnce(db, wedding.eventId);
            if (!done.ran || db.value(QStringLiteral("PRAGMA user_version")).toInt() != names::ComposedNamesVersion)
                qFatal("the wedding's names were not composed: %s", qPrintable(done.result.message()));
            // The anchor of a first start writes the family labels and the parties' names; a piece's
            // name rows would be more to write.
            if (db.value(QStringLiteral("SELECT (SELECT count(*) FROM EnvelopeText) + (SELECT count(*) FROM LabelText) "
                                        "+ (SELECT count(*) FROM StationeryText)"))
                    .toInt()
                != 0)
                qFatal("the generated wedding has name rows");
        }
        if (!QFile::copy(edition::databasePath(), composed))
            qFatal("cannot copy the composed wedding");
    }
};

StartupWedding& startupWedding(int families)
{
    static StartupWedding wedding(families);
    return wedding;
}

// Settings that start the program without its tip of the day, in a folder of instances of its own.
struct StartupSettingsFile {
    QTemporaryDir instances;
    StartupSettingsFile()
    {
        const QString ini = instances.filePath(QStringLiteral("settings.ini"));
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("%1/%2").arg(QLatin1String(shell::OptionsSection), QLatin1String(shell::ShowTipsKey)),
                          QStringLiteral("0"));
        shell::setSettingsFile(ini);
    }
    ~StartupSettingsFile() { shell::setSettingsFile(QString()); }
    StartupSettingsFile(const StartupSettingsFile&) = delete;
    StartupSettingsFile& operator=(const StartupSettingsFile&) = delete;
};

void run(shell::Startup& startup)
{
    if (startup.run() != shell::Startup::Outcome::Running)
        qFatal("the program did not start: %s", qPrintable(startup.failureMessage()));
}

// One start of the program up to its shown main window; closing it is not its start.
void startOnce(benchsupport::RatioClock& clock, const StartupSettingsFile& settings)
{
    auto startup = std::make_unique<shell::Startup>(shell::StartupSettings{settings.instances.path(), {}});
    clock.program([&] { run(*startup); });
}

// A start before the measured ones, on the file as this build leaves it: the process's own
// once-only work (Qt loading the fonts and the glyphs the splash and the windows draw, about 46 M
// instructions of 740 M at 20,000 families) falls outside the measure, as a window benchmark opens
// its window once first, so that every measured start does the same work.
void startBeforeMeasuring(const StartupSettingsFile& settings)
{
    static bool started = false;
    if (started)
        return;
    started = true;
    auto startup = std::make_unique<shell::Startup>(shell::StartupSettings{settings.instances.path(), {}});
    run(*startup);
}

// The program's ordinary start on a generated wedding up to its shown main window (one instance,
// the splash, the compaction, the main window with the families window loaded), beside the sqlite3
// shell's VACUUM INTO of the same file as a whole process: the least a start that reads the whole
// file does. The file is as this build leaves it, so every start does the same work.
void BM_StartupBesideShellVacuumInto(benchmark::State& state)
{
    startupWedding(static_cast<int>(state.range(0)));
    const StartupSettingsFile settings;
    startBeforeMeasuring(settings);
    const QString folder = edition::programFolder();
    benchsupport::RatioClock clock;
    for (auto _ : state) {
        startOnce(clock, settings);
        clock.plain([&] { shellVacuumInto(folder); });
        QFile::remove(QDir(folder).filePath(QStringLiteral("temp.mdb")));
        clock.iterationDone(state);
    }
    clock.report(state);
}
BENCHMARK(BM_StartupBesideShellVacuumInto)->Arg(benchsupport::sized(20000, 200))->Iterations(3)->Apply(benchsupport::ratioRuns);

// Puts a copy of `from` in place of `file`, its journal files gone.
void placeCopy(const QString& from, const QString& file)
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(file + suffix);
    if (!QFile::copy(from, file))
        qFatal("cannot copy %s", qPrintable(from));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

// The same change as set-based SQL in one transaction, then the copy: every family label and
// every party's formal and casual names set to what this build composes, the file marked.
QString setBasedRecomposition(const StartupWedding& wedding, const QString& into)
{
    return QStringLiteral("ATTACH '%1' AS composed; BEGIN; "
                          "UPDATE GroupIDs SET Label = c.Label FROM composed.GroupIDs c WHERE c.GroupID = GroupIDs.GroupID; "
                          "UPDATE PartyDetails SET FormalLabel = c.FormalLabel, CasualLabel = c.CasualLabel "
                          "FROM composed.PartyDetails c WHERE c.PartyGroupID = PartyDetails.PartyGroupID; "
                          "PRAGMA user_version = %2; COMMIT; DETACH composed; VACUUM INTO '%3'")
        .arg(wedding.composed)
        .arg(names::ComposedNamesVersion)
        .arg(into);
}

// Whether `file` holds the names and the mark this build composes.
bool holdsComposedNames(const StartupWedding& wedding, const QString& file)
{
    const benchsupport::PlainDb db(file);
    benchsupport::PlainStatement attach(db, "ATTACH ?1 AS composed");
    attach.bind(1, wedding.composed).run();
    int differing = -1;
    benchsupport::PlainStatement compare(
        db, "SELECT (SELECT count(*) FROM (SELECT GroupID, Label FROM GroupIDs EXCEPT SELECT GroupID, Label FROM composed.GroupIDs)) "
            "+ (SELECT count(*) FROM (SELECT PartyGroupID, FormalLabel, CasualLabel FROM PartyDetails EXCEPT "
            "SELECT PartyGroupID, FormalLabel, CasualLabel FROM composed.PartyDetails))");
    compare.run([&](sqlite3_stmt* row) { differing = sqlite3_column_int(row, 0); });
    int version = -1;
    benchsupport::PlainStatement mark(db, "PRAGMA main.user_version");
    mark.run([&](sqlite3_stmt* row) { version = sqlite3_column_int(row, 0); });
    return differing == 0 && version == names::ComposedNamesVersion;
}

// The first start of a file an earlier build wrote: the ordinary start and, once, every stored name
// composed anew by this build's rules. Beside the sqlite3 shell as a whole process making the same
// change as set-based SQL (the names this build composes, read from a copy composed beforehand)
// and then the copy of the ordinary start's anchor. Each iteration starts from the earlier file.
void BM_FirstStartOfEarlierBuildsFileBesideShellUpdates(benchmark::State& state)
{
    const StartupWedding& wedding = startupWedding(static_cast<int>(state.range(0)));
    const StartupSettingsFile settings;
    startBeforeMeasuring(settings);
    const QString file = edition::databasePath();
    const QTemporaryDir plainFolder;
    const QString plainFile = plainFolder.filePath(DatabaseName);
    const QString plainCopy = plainFolder.filePath(QStringLiteral("temp.mdb"));
    benchsupport::RatioClock clock;
    bool same = true;
    for (auto _ : state) {
        placeCopy(wedding.earlier, file);
        placeCopy(wedding.earlier, plainFile);
        startOnce(clock, settings);
        clock.plain([&] { runShell(plainFile, setBasedRecomposition(wedding, plainCopy)); });
        QFile::remove(plainCopy);
        same = same && holdsComposedNames(wedding, file) && holdsComposedNames(wedding, plainFile);
        clock.iterationDone(state);
    }
    clock.report(state);
    // Left as the ordinary start expects it.
    placeCopy(wedding.composed, file);
    if (!same)
        state.SkipWithError("the first start and its anchor leave different names");
}
BENCHMARK(BM_FirstStartOfEarlierBuildsFileBesideShellUpdates)
    ->Arg(benchsupport::sized(20000, 200))
    ->Iterations(3)
    ->Apply(benchsupport::ratioRuns);

} // namespace
