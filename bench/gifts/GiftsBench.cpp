#include "gifts/frmGiftSelection.h"
#include "gifts/frmGifts.h"
#include "gifts/frmRegistry.h"
#include "guests/GeneratedWedding.h"
#include "support/RecordingHost.h"
#include "platform/Edition.h"
#include "support/StatementCapture.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTimer>
#include <QTableView>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

const int Families = benchsupport::sized(5000, 200);
constexpr int Categories = 100;
constexpr int ItemsPerCategory = 50;

// The generated wedding of 5,000 families with its registry replaced by 5,000 items in 100
// categories, each with a maker, a description, a price and a store.
GeneratedWedding& wedding()
{
    GeneratedWedding& w = benchmarkWedding(Families);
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
        rows = window.findChild<QTableView*>(QStringLiteral("vsfItems"))->model()->rowCount();
    }
    if (rows != Categories * (ItemsPerCategory + 1))
        state.SkipWithError("the outline does not hold every row");
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenRegistryWindow)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));

struct LargestParty {
    QString name;
    qint64 families = 0;
    qint64 firstFamily = 0;
};

LargestParty largestParty()
{
    CDBConnection db;
    LargestParty largest;
    db.forEachRow(QStringLiteral("SELECT Parties.PartyName, COUNT(*), MIN(PartyDetails.PartyGroupID) FROM Parties "
                                 "INNER JOIN PartyDetails ON PartyDetails.PartyID = Parties.PartyID "
                                 "GROUP BY Parties.PartyID ORDER BY COUNT(*) DESC LIMIT 1"),
                  {}, [&largest](const QSqlQuery& q) {
                      largest = {q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toLongLong()};
                  });
    return largest;
}

// Opening the gifts received window on the wedding's largest party: the parties, the families
// listed in order and the first family loaded with its other gifts.
void BM_OpenGiftsWindow(benchmark::State& state)
{
    const GeneratedWedding& w = wedding();
    const LargestParty party = largestParty();
    RecordingHost host;
    host.eventId = 1;
    host.dateFormat = QStringLiteral("MM/dd/yyyy");
    int listed = 0;
    for (auto _ : state) {
        host.currentParty = party.name;
        frmGifts window;
        window.setEventID(w.eventId);
        window.Load();
        listed = window.findChild<QListWidget*>(QStringLiteral("lstInvitees"))->count();
    }
    if (listed == 0 || host.currentParty != party.name)
        state.SkipWithError("the largest party was not opened");
    state.counters["families"] = listed;
}
BENCHMARK(BM_OpenGiftsWindow)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));

// Opens the registry gift selection for the party's first family and closes it as soon as it is
// on screen; the number of its rows.
int openGiftSelection(const LargestParty& party)
{
    int rows = 0;
    QTimer::singleShot(0, [&rows] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            rows = dialog->findChild<QTableWidget*>(QStringLiteral("vsfRegistry"))->rowCount();
            dialog->reject();
        }
    });
    QString description;
    frmGiftSelection::SelectGifts(QStringLiteral("Smith"), 0, party.firstFamily, description);
    return rows;
}

// The registry gift selection on 5,000 items, from the call until the dialog is on screen.
void BM_OpenGiftSelection(benchmark::State& state)
{
    wedding();
    const LargestParty party = largestParty();
    int rows = 0;
    for (auto _ : state)
        rows = openGiftSelection(party);
    if (rows != Categories * (ItemsPerCategory + 1))
        state.SkipWithError("the dialog does not list every item");
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenGiftSelection)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));


// The registry window's open beside its SELECTs in plain SQLite over the same file, with their ratio.
void BM_OpenRegistryWindowBesidePlainSqlite(benchmark::State& state)
{
    wedding();
    benchsupport::windowBesideItsSelects(state, edition::databasePath(), Categories * (ItemsPerCategory + 1), [] {
        frmRegistry window;
        window.Load();
        return window.findChild<QTableView*>(QStringLiteral("vsfItems"))->model()->rowCount();
    });
}
BENCHMARK(BM_OpenRegistryWindowBesidePlainSqlite)->Iterations(5)->Apply(benchsupport::ratioRuns);

// The gifts received window's open on the largest party beside its SELECTs in plain SQLite.
void BM_OpenGiftsWindowBesidePlainSqlite(benchmark::State& state)
{
    const GeneratedWedding& w = wedding();
    const LargestParty party = largestParty();
    RecordingHost host;
    host.eventId = 1;
    host.dateFormat = QStringLiteral("MM/dd/yyyy");
    const auto open = [&] {
        host.currentParty = party.name;
        frmGifts window;
        window.setEventID(w.eventId);
        window.Load();
        return window.findChild<QListWidget*>(QStringLiteral("lstInvitees"))->count();
    };
    const int listed = open();
    if (listed == 0) {
        state.SkipWithError("the largest party lists no families");
        return;
    }
    benchsupport::windowBesideItsSelects(state, edition::databasePath(), listed, open);
}
BENCHMARK(BM_OpenGiftsWindowBesidePlainSqlite)->Iterations(5)->Apply(benchsupport::ratioRuns);

// The registry gift selection on 5,000 items, until the dialog is on screen, beside its SELECTs.
void BM_OpenGiftSelectionBesidePlainSqlite(benchmark::State& state)
{
    wedding();
    const LargestParty party = largestParty();
    benchsupport::windowBesideItsSelects(state, edition::databasePath(), Categories * (ItemsPerCategory + 1),
                                         [&party] { return openGiftSelection(party); });
}
BENCHMARK(BM_OpenGiftSelectionBesidePlainSqlite)->Iterations(5)->Apply(benchsupport::ratioRuns);

} // namespace
