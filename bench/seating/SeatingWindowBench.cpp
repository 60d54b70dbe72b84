#include "SeatingWindowSupport.h"
#include "seating/SeatingTree.h"
#include "seating/frmTablesAssign.h"
#include "platform/Edition.h"
#include "support/StatementCapture.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

const int Families = benchsupport::sized(5000, 200);

struct Setup {
    GeneratedWedding wedding{Families};
    RecordingHost host;
    PartyInfo party = largestParty();
    SeatedFamily family = unseatLargestFamily(party.partyId);

    Setup() { nameParty(host, party.name); }
};

Setup& setup()
{
    static Setup s;
    return s;
}

// Opening the seating window on the wedding's largest party: the party list, the seating read,
// the grid, both trees, the highlight box, the totals and captions.
void BM_OpenSeatingWindowOnLargestParty(benchmark::State& state)
{
    Setup& s = setup();
    int guests = 0;
    for (auto _ : state) {
        frmTablesAssign window;
        window.setEventID(s.wedding.eventId);
        window.Load();
        guests = window.findChild<QLineEdit*>(QStringLiteral("txtNumGuests"))->text().toInt();
    }
    if (guests != s.party.attending)
        state.SkipWithError("the window does not hold every attending guest");
    state.counters["guests"] = guests;
}
BENCHMARK(BM_OpenSeatingWindowOnLargestParty)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));

// One family dropped on a table with all the refreshes that follow (free seats, totals, captions,
// highlight); between rounds, untimed, its members go back to the unseated tree.
void BM_DropFamilyOnLargestParty(benchmark::State& state)
{
    Setup& s = setup();
    frmTablesAssign window;
    window.setEventID(s.wedding.eventId);
    window.Load();
    window.resize(1024, 720);
    window.show();
    const QString family = seating::familyKey(s.family.groupId);
    for (auto _ : state) {
        window.dropNode(seating::Tree::Unseated, family, seating::Tree::Seated, seating::tableKey(s.family.tableId));
        state.PauseTiming();
        std::vector<QString> seats;
        for (const seating::CGuest& guest : window.seatingModel()->guests())
            if (guest.GroupID == s.family.groupId && guest.seated())
                seats.push_back(seating::seatKey(guest.TableID, guest.Seat));
        if (static_cast<int>(seats.size()) != s.family.members) {
            state.SkipWithError("the family was not seated");
            break;
        }
        for (const QString& seat : seats)
            window.dropNode(seating::Tree::Seated, seat, seating::Tree::Unseated, seating::RootKey);
        state.ResumeTiming();
    }
    state.counters["members"] = s.family.members;
}
BENCHMARK(BM_DropFamilyOnLargestParty)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));


// The same open beside the window's SELECTs in plain SQLite over the same file, with their ratio.
void BM_OpenSeatingWindowBesidePlainSqlite(benchmark::State& state)
{
    Setup& s = setup();
    benchsupport::windowBesideItsSelects(state, edition::databasePath(), s.party.attending, [&] {
        frmTablesAssign window;
        window.setEventID(s.wedding.eventId);
        window.Load();
        return window.findChild<QLineEdit*>(QStringLiteral("txtNumGuests"))->text().toInt();
    });
}
BENCHMARK(BM_OpenSeatingWindowBesidePlainSqlite)->Iterations(5)->Apply(benchsupport::ratioRuns);

} // namespace
