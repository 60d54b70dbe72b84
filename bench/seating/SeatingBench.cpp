#include "guests/GeneratedWedding.h"
#include "seating/PartySeating.h"
#include "seating/SeatingTotals.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Families = 5000;

struct LargestParty {
    GeneratedWedding wedding{Families};
    qint32 partyId = 0;
    int attending = 0;

    LargestParty()
    {
        CDBConnection db;
        const auto read = db.readRow(QStringLiteral("SELECT PartyID, count(*) FROM Invitees WHERE Attending = -1 "
                                                    "GROUP BY PartyID ORDER BY count(*) DESC LIMIT 1"),
                                     {}, [](const QSqlQuery& row) {
                                         return std::pair{row.value(0).toInt(), row.value(1).toInt()};
                                     });
        if (!read.result || !read.row)
            qFatal("no party with attending guests: %s", qPrintable(read.result.message()));
        std::tie(partyId, attending) = *read.row;
    }
};

LargestParty& largest()
{
    static LargestParty p;
    return p;
}

// Opening the seating of the wedding's largest party as the seating window will: a connection of
// its own, the attending guests and the tables read, the guests placed, the totals and captions.
void BM_LoadLargestPartySeating(benchmark::State& state)
{
    LargestParty& p = largest();
    seating::GuestCounts counts;
    seating::TableTotals totals;
    for (auto _ : state) {
        seating::PartySeating model(std::make_unique<CDBConnection>());
        const DbResult loaded = model.Load(p.partyId);
        if (!loaded) {
            state.SkipWithError(qPrintable(loaded.message()));
            break;
        }
        totals = seating::tableTotals(model.tables());
        counts = seating::guestCounts(model.guests());
        benchmark::DoNotOptimize(seating::unseatedCaption(counts));
    }
    if (counts.attending != p.attending)
        state.SkipWithError("the model does not hold every attending guest");
    state.counters["guests"] = counts.attending;
    state.counters["seated"] = counts.seated();
    state.counters["tables"] = totals.tables;
}
BENCHMARK(BM_LoadLargestPartySeating)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Saving it back: the party's tables rewritten and every guest's seat written, in one transaction.
void BM_SaveLargestPartySeating(benchmark::State& state)
{
    LargestParty& p = largest();
    seating::PartySeating model(std::make_unique<CDBConnection>());
    if (!model.Load(p.partyId)) {
        state.SkipWithError("cannot load the party");
        return;
    }
    for (auto _ : state) {
        const DbResult saved = model.Unload();
        if (!saved) {
            state.SkipWithError(qPrintable(saved.message()));
            break;
        }
    }
}
BENCHMARK(BM_SaveLargestPartySeating)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
