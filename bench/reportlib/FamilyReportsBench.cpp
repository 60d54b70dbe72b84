// The family directory and the party attendance on a generated wedding of 5,000 families, from
// the database to the page model. Targets: "Family And Friends" under 2 s, "Guest Party
// Attendance" over 12 parties under 1 s.
#include "CatalogueBench.h"

#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

using cataloguebench::runReport;

// The generated wedding has three parties; nine more, each attended by a third of the guests,
// make the twelve of the attendance target.
void addNineParties()
{
    static const bool added = [] {
        (void)cataloguebench::wedding();
        CDBConnection db;
        DbTransaction transaction(db);
        for (int i = 1; i <= 9; ++i) {
            DbResult result = db.exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (:event, :name)"),
                                      {{QStringLiteral(":event"), cataloguebench::wedding().eventId}, {QStringLiteral(":name"), QStringLiteral("Party %1").arg(i)}});
            if (result)
                result = db.exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, Attending) SELECT :party, GuestID, -1 FROM GuestNames "
                                                "WHERE GuestID % 3 = :third"),
                                 {{QStringLiteral(":party"), db.lastInsertId()}, {QStringLiteral(":third"), i % 3}});
            if (!result)
                qFatal("cannot add the parties: %s", qPrintable(result.message()));
        }
        if (!transaction.commit())
            qFatal("cannot add the parties");
        return true;
    }();
    (void)added;
}

void familyAndFriends(benchmark::State& state) { runReport(state, "Family And Friends"); }

void partyAttendance(benchmark::State& state)
{
    addNineParties();
    runReport(state, "Guest Party Attendance");
}

} // namespace

BENCHMARK(familyAndFriends)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));
BENCHMARK(partyAttendance)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));
