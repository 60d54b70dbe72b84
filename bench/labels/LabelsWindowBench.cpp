#include "guests/GeneratedWedding.h"
#include "labels/NameGridModel.h"
#include "labels/frmLabels.h"
#include "platform/Edition.h"
#include "support/RecordingHost.h"
#include "support/StatementCapture.h"

#include "LabelPiece.h"

#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

const int Families = benchsupport::sized(5000, 200);

int familiesOfParty(const QString& party)
{
    return CDBConnection()
        .value(QStringLiteral("SELECT count(DISTINCT GroupID) FROM PartyDetails INNER JOIN Parties "
                              "ON Parties.PartyID = PartyDetails.PartyID WHERE PartyName = :party"),
               {{QStringLiteral(":party"), party}})
        .toInt();
}

int openLabelsWindow(qint64 eventId)
{
    frmLabels window;
    window.setEventID(eventId);
    window.resize(1024, 720);
    window.Load();
    return window.names().rowCount();
}

// Opening the labels window on the largest party: makers and sheets, the party's pieces, the first
// piece's name rows composed (one a family) and found as stored, shown in the grid with its rows
// sized.
void BM_OpenLabelsWindow(benchmark::State& state)
{
    GeneratedWedding& w = benchmarkWedding(Families);
    RecordingHost host;
    host.currentParty = labelledParty();
    int rows = 0;
    for (auto _ : state)
        rows = openLabelsWindow(w.eventId);
    if (rows == 0)
        state.SkipWithError("no name row is shown");
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenLabelsWindow)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));

// The same opening beside the window's SELECTs in plain SQLite over the same file, nothing changed
// since the last: the name rows are composed and found as stored.
void BM_OpenLabelsWindowBesidePlainSqlite(benchmark::State& state)
{
    GeneratedWedding& w = benchmarkWedding(Families);
    RecordingHost host;
    host.currentParty = labelledParty();
    benchsupport::windowBesideItsSelects(state, edition::databasePath(), familiesOfParty(host.currentParty),
                                         [&] { return openLabelsWindow(w.eventId); });
}
BENCHMARK(BM_OpenLabelsWindowBesidePlainSqlite)->Iterations(5)->Apply(benchsupport::ratioRuns);

// The same after a guest of the party was renamed since the last opening: that family's row is
// written again.
void BM_OpenLabelsWindowAfterAGuestRenamedBesidePlainSqlite(benchmark::State& state)
{
    GeneratedWedding& w = benchmarkWedding(Families);
    RecordingHost host;
    host.currentParty = labelledParty();
    CDBConnection db;
    const qint64 guest = db.value(QStringLiteral("SELECT min(Invitees.GuestID) FROM Invitees "
                                                 "INNER JOIN Parties ON Parties.PartyID = Invitees.PartyID "
                                                 "INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                                                 "WHERE PartyName = :party AND GuestNames.\"Type\" = 0"),
                                  {{QStringLiteral(":party"), host.currentParty}})
                             .toLongLong();
    const QString firstName = db.value(QStringLiteral("SELECT GFName FROM GuestNames WHERE GuestID = :guest"),
                                       {{QStringLiteral(":guest"), guest}})
                                  .toString();
    int renamed = 0;
    benchsupport::windowBesideItsSelects(
        state, edition::databasePath(), familiesOfParty(host.currentParty), [&] { return openLabelsWindow(w.eventId); },
        [&] {
            db.exec(QStringLiteral("UPDATE GuestNames SET GFName = :name WHERE GuestID = :guest"),
                    {{QStringLiteral(":name"), firstName + QString::number(++renamed % 2)}, {QStringLiteral(":guest"), guest}});
        });
    db.exec(QStringLiteral("UPDATE GuestNames SET GFName = :name WHERE GuestID = :guest"),
            {{QStringLiteral(":name"), firstName}, {QStringLiteral(":guest"), guest}});
}
BENCHMARK(BM_OpenLabelsWindowAfterAGuestRenamedBesidePlainSqlite)->Iterations(5)->Apply(benchsupport::ratioRuns);

} // namespace
