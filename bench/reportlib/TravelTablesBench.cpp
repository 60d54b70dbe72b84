// The table and travel reports on a generated wedding of 5,000 families, from the database to the
// page model. Targets: "Table Assignments By Table" under 2 s on 500 tables, "Guest Travel Summary"
// (a rooms sub-report per family) under 3 s.
#include "CatalogueBench.h"

#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

#include <algorithm>

namespace {

using cataloguebench::runReport;

constexpr int AllTables = 500;

// The generator seats a party at no more than 99 tables. The party with the most attending guests
// is seated anew, ten to a table, at as many tables as make 500 in the whole wedding.
void seatAtFiveHundredTables()
{
    static const bool seated = [] {
        (void)cataloguebench::wedding();
        CDBConnection db;
        const QVariant party = db.value(QStringLiteral("SELECT PartyID FROM Invitees WHERE Attending = -1 GROUP BY PartyID ORDER BY Count(1) DESC LIMIT 1"));
        const int others = db.value(QStringLiteral("SELECT Count(1) FROM Tables WHERE PartyID <> :p"), {{QStringLiteral(":p"), party}}).toInt();
        const int tables = AllTables - others;
        if (tables <= 0)
            qFatal("the other parties have %d tables already", others);
        const int attending = db.value(QStringLiteral("SELECT Count(1) FROM Invitees WHERE PartyID = :p AND Attending = -1"),
                                       {{QStringLiteral(":p"), party}}).toInt();
        const int perTable = std::max(1, (attending + tables - 1) / tables);
        const SqlParams params{{QStringLiteral(":p"), party}, {QStringLiteral(":per"), perTable}, {QStringLiteral(":tables"), tables}};
        const char* const steps[] = {
            "CREATE TEMP TABLE Ranked AS SELECT GuestID, ROW_NUMBER() OVER (ORDER BY GuestID) - 1 AS n "
            "FROM Invitees WHERE PartyID = :p AND Attending = -1",
            "UPDATE Invitees SET TableID = (SELECT n / :per + 1 FROM Ranked WHERE Ranked.GuestID = Invitees.GuestID), "
            "Seat = (SELECT n % :per + 1 FROM Ranked WHERE Ranked.GuestID = Invitees.GuestID) "
            "WHERE PartyID = :p AND Attending = -1",
            "DELETE FROM Tables WHERE PartyID = :p",
            "WITH RECURSIVE Numbers(t) AS (SELECT 1 UNION ALL SELECT t + 1 FROM Numbers WHERE t < :tables) "
            "INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) SELECT :p, t, 'Table ' || t, :per FROM Numbers",
            "DROP TABLE Ranked",
        };
        for (const char* step : steps) {
            SqlParams used;
            for (const auto& param : params)
                if (QString::fromLatin1(step).contains(param.first))
                    used.push_back(param);
            if (const DbResult result = db.exec(QString::fromLatin1(step), used); !result)
                qFatal("cannot seat the wedding at %d tables: %s", AllTables, qPrintable(result.message()));
        }
        const int total = db.value(QStringLiteral("SELECT Count(1) FROM Tables")).toInt();
        if (total != AllTables)
            qFatal("the wedding has %d tables, not %d", total, AllTables);
        return true;
    }();
    (void)seated;
}

void tablesByTable(benchmark::State& state)
{
    seatAtFiveHundredTables();
    runReport(state, "Table Assignments By Table");
    state.counters["tables"] = AllTables;
}
void travelSummary(benchmark::State& state) { runReport(state, "Guest Travel Summary"); }

} // namespace

BENCHMARK(tablesByTable)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));
BENCHMARK(travelSummary)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));
