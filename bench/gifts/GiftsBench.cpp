#include "gifts/frmRegistry.h"
#include "guests/GeneratedWedding.h"

#include <QApplication>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int Families = 5000;
constexpr int Categories = 100;
constexpr int ItemsPerCategory = 50;

// The generated wedding of 5,000 families with its registry replaced by 5,000 items in 100
// categories, each with a maker, a description, a price and a store.
GeneratedWedding& wedding()
{
    static GeneratedWedding w = [] {
        GeneratedWedding generated(Families);
        return generated;
    }();
    static const bool filled = [] {
        CDBConnection db;
        DbTransaction transaction(db);
        db.exec(QStringLiteral("DELETE FROM RegistryCategories"));
        const qint64 store = db.value(QStringLiteral("SELECT MIN(StoreID) FROM Stores")).toLongLong();
        DbStatement category = db.statement(QStringLiteral("INSERT INTO RegistryCategories (EventID, Category) VALUES (1, :name)"));
        DbStatement item = db.statement(QStringLiteral(
            "INSERT INTO Registry (CategoryID, Item, Manufacturer, Description, Rgstrd, \"Unit Price\", StoreID) "
            "VALUES (:category, :item, :maker, :description, 2, 499900, :store)"));
        for (int c = 0; c < Categories; ++c) {
            if (!category.run({{QStringLiteral(":name"), QStringLiteral("Category %1").arg(c, 3, 10, QLatin1Char('0'))}}))
                qFatal("cannot add a category");
            const qint64 categoryId = db.lastInsertId();
            for (int i = 0; i < ItemsPerCategory; ++i)
                if (!item.run({{QStringLiteral(":category"), categoryId},
                               {QStringLiteral(":item"), QStringLiteral("Gift item %1").arg(i)},
                               {QStringLiteral(":maker"), QStringLiteral("Maker %1").arg(i % 40)},
                               {QStringLiteral(":description"), QStringLiteral("A description of item %1").arg(i)},
                               {QStringLiteral(":store"), store}}))
                    qFatal("cannot add an item");
        }
        return bool(transaction.commit());
    }();
    if (!filled)
        qFatal("cannot fill the registry");
    return w;
}

// Opening the registry window: the connection, the stores, the whole registry in the outline,
// the columns fitted and the manufacturer list.
void BM_OpenRegistryWindow(benchmark::State& state)
{
    wedding();
    int rows = 0;
    for (auto _ : state) {
        frmRegistry window;
        window.Load();
        rows = window.findChild<QTableWidget*>(QStringLiteral("vsfItems"))->rowCount();
    }
    if (rows != Categories * (ItemsPerCategory + 1))
        state.SkipWithError("the outline does not hold every row");
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenRegistryWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
