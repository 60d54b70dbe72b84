// The gift reports on a generated wedding of 5,000 families, from the database to the page model.
// Targets: "Gifts by Party" with two other gifts per family and party under 2 s; "Gift Registry by
// Category" with 5,000 registry items under 1 s.
#include "CatalogueBench.h"

#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

const int Families = benchsupport::sized(5000, 200);
const int RegistryItems = benchsupport::sized(5000, 100);

void check(const DbResult& result)
{
    if (!result)
        qFatal("cannot prepare the gifts: %s", qPrintable(result.message()));
}

// The generated wedding with exactly two other gifts per family and party, and a registry of
// 5,000 items in 25 categories at the generated stores (every tenth item without a store); the
// categories, like the generated stores, take consecutive keys.
GeneratedWedding& wedding()
{
    static GeneratedWedding& generated = [] () -> GeneratedWedding& {
        GeneratedWedding& w = benchmarkWedding(Families);
        CDBConnection db;
        check(db.exec(QStringLiteral("DELETE FROM OtherGifts")));
        for (const char* gift : {"INSERT INTO OtherGifts (PartyGroupID, Item, Qty) SELECT PartyGroupID, 'Vase', 2 FROM PartyDetails",
                                 "INSERT INTO OtherGifts (PartyGroupID, Item, Description, Qty) "
                                 "SELECT PartyGroupID, 'Lamp', 'Brass', 1 FROM PartyDetails"})
            check(db.exec(QString::fromLatin1(gift)));
        check(db.exec(QStringLiteral("DELETE FROM Registry")));
        check(db.exec(QStringLiteral("DELETE FROM RegistryCategories")));
        check(db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25) "
                                     "INSERT INTO RegistryCategories (Category) SELECT 'Category ' || i FROM n")));
        check(db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :items) "
                                     "INSERT INTO Registry (CategoryID, Item, Manufacturer, Description, Rgstrd, Rcvd, \"Unit Price\", StoreID) "
                                     "SELECT (SELECT min(CategoryID) FROM RegistryCategories) + i % 25, "
                                     "'Item ' || i, 'Maker', 'A registry item', 2, 1, 129900, "
                                     "CASE WHEN i % 10 = 0 THEN 0 ELSE (SELECT min(StoreID) FROM Stores) + i % (SELECT Count(1) FROM Stores) END "
                                     "FROM n"),
                      {{QStringLiteral(":items"), RegistryItems}}));
        return w;
    }();
    return generated;
}

void runReport(benchmark::State& state, const char* name)
{
    (void)wedding(); // makes its folder the program folder
    cataloguebench::runOnProgramDatabase(state, name);
}

void giftsByParty(benchmark::State& state) { runReport(state, "Gifts by Party"); }
void registryByCategory(benchmark::State& state) { runReport(state, "Gift Registry by Category"); }

// Every family's gifts in the order of the givers' names.
void giftsByGuests(benchmark::State& state) { runReport(state, "Gifts by Guests"); }
BENCHMARK(giftsByGuests)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));

} // namespace

BENCHMARK(giftsByParty)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));
BENCHMARK(registryByCategory)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));
