// The RSVP window opened on the party with the most invited families, beside the SELECTs it runs
// in plain SQLite over the same file, with their ratio.
#include "guests/GeneratedWedding.h"
#include "invitations/frmRSVPs.h"
#include "platform/Edition.h"
#include "support/RecordingHost.h"
#include "support/StatementCapture.h"

#include <QListWidget>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

const int Families = benchsupport::sized(5000, 200);

// Parties, categories, the family list, the first family's guests, travel and rooms, the counts.
int openRsvpWindow(qint64 eventId)
{
    frmRSVPs window;
    window.setEventID(eventId);
    window.resize(1024, 720);
    window.Load();
    return window.findChild<QListWidget*>(QStringLiteral("lstInvitees"))->count();
}

void BM_OpenRsvpWindowBesidePlainSqlite(benchmark::State& state)
{
    GeneratedWedding& w = benchmarkWedding(Families);
    RecordingHost host; // the window preselects the party picked last
    host.currentParty = mostInvitedParty();
    const int listed = openRsvpWindow(w.eventId);
    if (listed == 0) {
        state.SkipWithError("no family is listed");
        return;
    }
    benchsupport::windowBesideItsSelects(state, edition::databasePath(), listed,
                                         [&] { return openRsvpWindow(w.eventId); });
    state.counters["families"] = listed;
}
BENCHMARK(BM_OpenRsvpWindowBesidePlainSqlite)->Iterations(5)->Apply(benchsupport::ratioRuns);

} // namespace
