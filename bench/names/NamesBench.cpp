#include "COrvFunctions.h"
#include "NameConfig.h"
#include "WeddingGen.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int Families = 5000;

// The generated wedding of 5,000 families in a copy of the shipped database, made once for all benchmarks.
struct Wedding {
    QTemporaryDir dir;
    std::unique_ptr<CDBConnection> db;
    qint64 eventId = 0;
    std::vector<qint64> groupIds;

    Wedding()
    {
        const QString path = dir.filePath(QStringLiteral("wedding.mdb"));
        QString pristine = qEnvironmentVariable("ORV_PRISTINE_DB");
        if (pristine.isEmpty())
            pristine = QStringLiteral(ORV_PRISTINE_DB_DEFAULT);
        if (!QFile::copy(pristine, path))
            qFatal("cannot copy %s", qPrintable(pristine));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db = std::make_unique<CDBConnection>(path);
        fill();
    }

    void fill()
    {
        weddinggen::Options options;
        options.families = Families;
        const DbResult generated = weddinggen::generate(*db, options);
        if (!generated)
            qFatal("cannot generate the wedding: %s", qPrintable(generated.message()));
        // The program writes an emptied name as empty text, never as Null; the generator leaves
        // unused name parts Null, which the composer rightly refuses.
        const DbResult emptied = db->exec(QStringLiteral(
            "UPDATE GuestNames SET GTitle = coalesce(GTitle, ''), GFName = coalesce(GFName, ''), "
            "GLName = coalesce(GLName, ''), GCName = coalesce(GCName, ''), GSuffix = coalesce(GSuffix, '')"));
        if (!emptied)
            qFatal("cannot empty the names: %s", qPrintable(emptied.message()));
        eventId = db->value(QStringLiteral("SELECT EventID FROM Events WHERE EventTypeID = 1")).toLongLong();
        auto query = db->select(QStringLiteral("SELECT GroupID FROM GroupIDs ORDER BY GroupID"));
        while (query && query->next())
            groupIds.push_back(query->value(0).toLongLong());
    }
};

Wedding& wedding()
{
    static Wedding w;
    return w;
}

// Every family's label composed and stored, in one transaction as the setup wizard and import run it.
void BM_CreateLabelForEveryFamily(benchmark::State& state)
{
    Wedding& w = wedding();
    const names::COrvFunctions functions;
    for (auto _ : state) {
        DbTransaction transaction(*w.db);
        for (const qint64 group : w.groupIds) {
            const DbResult r = functions.CreateLabelForGroup(group, names::FamilyWindowLabelOptions,
                                                             QStringLiteral("and"), QStringLiteral("Family"), *w.db);
            if (!r) {
                state.SkipWithError(qPrintable(r.message()));
                break;
            }
        }
        transaction.commit();
    }
    state.SetItemsProcessed(state.iterations() * Families);
}
BENCHMARK(BM_CreateLabelForEveryFamily)->Unit(benchmark::kMillisecond);

// The same through the batch that reads the families in one pass.
void BM_CreateLabelsForGroups(benchmark::State& state)
{
    Wedding& w = wedding();
    const names::COrvFunctions functions;
    for (auto _ : state) {
        const DbResult r = functions.CreateLabelsForGroups(w.groupIds, names::FamilyWindowLabelOptions,
                                                           QStringLiteral("and"), QStringLiteral("Family"), *w.db);
        if (!r)
            state.SkipWithError(qPrintable(r.message()));
    }
    state.SetItemsProcessed(state.iterations() * Families);
}
BENCHMARK(BM_CreateLabelsForGroups)->Unit(benchmark::kMillisecond);

// Every family's formal names at each party of the wedding where it is invited.
void BM_UpdateFamilyNamesForEveryFamily(benchmark::State& state)
{
    Wedding& w = wedding();
    const names::COrvFunctions functions;
    const qint64 paperId = state.range(0);
    for (auto _ : state) {
        DbTransaction transaction(*w.db);
        for (const qint64 group : w.groupIds) {
            const DbResult r = functions.UpdateFamilyNames(group, paperId, w.eventId, *w.db);
            if (!r) {
                state.SkipWithError(qPrintable(r.message()));
                break;
            }
        }
        transaction.commit();
    }
    state.SetItemsProcessed(state.iterations() * Families);
}
BENCHMARK(BM_UpdateFamilyNamesForEveryFamily)->Arg(names::FormalPaperId)->Arg(names::CasualPaperId)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
