// The compaction every start runs, beside a plain VACUUM INTO of the same large wedding in the
// same run: locking, flushing, checking and renaming should cost little over the copy itself.
#include "shell/DatabaseCompaction.h"
#include "weddinggen/WeddingGen.h"
#include "support/PristineDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int Families = 5000;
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

void BM_StartupCompaction(benchmark::State& state)
{
    weddingDatabase();
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = freshFolder();
        state.ResumeTiming();
        const shell::CompactionResult result = shell::compactDatabase(dir->path(), DatabaseName);
        if (!result.ok())
            qFatal("compaction failed: %s", qPrintable(result.description));
        state.PauseTiming();
        state.counters["bytes"] = double(QFileInfo(dir->filePath(DatabaseName)).size());
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupCompaction)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_PlainVacuumInto(benchmark::State& state)
{
    weddingDatabase();
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = freshFolder();
        const QByteArray target = dir->filePath(QStringLiteral("temp.mdb")).toUtf8();
        state.ResumeTiming();
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(dir->filePath(DatabaseName).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            qFatal("cannot open the wedding");
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, target.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            qFatal("VACUUM INTO failed: %s", sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        state.PauseTiming();
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlainVacuumInto)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace
