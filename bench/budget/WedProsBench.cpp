// How long the wedding professionals window takes to open: the tree of every category with its
// quotes and the first category's summary, with the quotes compared line by line.
#include "budget/frmWedPros.h"
#include "platform/CDBConnection.h"
#include "platform/DbValues.h"
#include "platform/Edition.h"

#include <QApplication>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

constexpr int Categories = 200;
constexpr int QuotesPerCategory = 5;
constexpr int LinesPerQuote = 20;

void must(const DbResult& r)
{
    if (!r)
        qFatal("%s", qPrintable(r.message()));
}

// The program folder with a fresh copy of the shipped database, 200 categories priced by
// professionals, each with five quotes of twenty lines.
struct ManyQuotes {
    QTemporaryDir dir;

    ManyQuotes()
    {
        const QString fromEnv = qEnvironmentVariable("ORV_PRISTINE_DB");
        const QString pristine = fromEnv.isEmpty() ? QStringLiteral(ORV_PRISTINE_DB_DEFAULT) : fromEnv;
        edition::setProductName(QString::fromLatin1(edition::MainProduct));
        edition::setProgramFolder(dir.path());
        const QString path = edition::databasePath();
        if (!QFile::copy(pristine, path))
            qFatal("cannot copy %s", qPrintable(pristine));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        CDBConnection db;
        DbTransaction transaction(db);
        // The three statements are prepared once and rerun with new bindings for every row.
        DbStatement category = db.statement(
            QStringLiteral("INSERT INTO SPCategories (EventID, Category, VendorRequired) VALUES (1, :n, -1)"));
        DbStatement sheet = db.statement(QStringLiteral(
            "INSERT INTO Vendors (CategoryID, WorksheetType, CompanyName, Selected, Tax, City) VALUES (:c, :t, :n, :s, 8.25, :city)"));
        DbStatement line = db.statement(QStringLiteral(
            "INSERT INTO Items (VendorID, Item, Price, Qty, Tax) VALUES (:v, :i, :p, :q, :tax)"));
        for (int c = 0; c < Categories; ++c) {
            // Names are padded to three digits, so category 7 becomes "Category 007" and names
            // sort in insertion order.
            must(category.run({{":n", QStringLiteral("Category %1").arg(c, 3, 10, QLatin1Char('0'))}}));
            const qint64 categoryId = db.lastInsertId();
            // The bound is <= on purpose: q == 0 adds the category's budget sheet (type 0), and q
            // from 1 to 5 add the five quotes (type 2), so six sheets per category and 200 * 6 *
            // 20 = 24,000 lines.
            for (int q = 0; q <= QuotesPerCategory; ++q) {
                // Only the first quote (q == 1) is marked selected; cities cycle over 40 names,
                // e.g. c = 1, q = 2 gives (7 + 2) % 40 = 9, "City 9".
                must(sheet.run({{":c", categoryId},
                                {":t", q == 0 ? 0 : 2},
                                {":n", q == 0 ? QStringLiteral("Budget") : QStringLiteral("Vendor %1-%2").arg(c).arg(q)},
                                {":s", db::yesNo(q == 1)},
                                {":city", QStringLiteral("City %1").arg((c * 7 + q) % 40)}}));
                const qint64 vendorId = db.lastInsertId();
                for (int i = 0; i < LinesPerQuote; ++i)
                    must(line.run({{":v", vendorId},
                                   {":i", QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0'))},
                                   {":p", db::money(Money::fromCents(1000 + 37 * i + 11 * q))},
                                   {":q", 1 + i % 3},
                                   {":tax", db::yesNo(i % 2 == 0)}}));
            }
        }
        must(transaction.commit());
    }
};

// The function-local static builds the data on the first call and keeps it for the rest of the
// program; BM_OpenWedPros calls it before its loop so the setup is not timed.
ManyQuotes& data()
{
    static ManyQuotes quotes;
    return quotes;
}

void BM_OpenWedPros(benchmark::State& state)
{
    data();
    int nodes = 0;
    int columns = 0;
    for (auto _ : state) {
        frmWedPros window;
        window.Load();
        auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("tvwVendors"));
        // Assumes every category has as many children as the first: with 200 categories of five
        // quote nodes, 200 + 5 * 200 = 1,200, which is what the check below expects as 200 * (1 +
        // 5).
        nodes = tree->topLevelItemCount() + tree->topLevelItem(0)->childCount() * tree->topLevelItemCount();
        // The comparison grid is expected to have 2 + 5 = 7 columns, two beyond the one per quote.
        columns = window.findChild<QTableWidget*>(QStringLiteral("vsfCompare"))->columnCount();
    }
    // Checked once after the loop, against the window built in the last iteration.
    if (nodes != Categories * (1 + QuotesPerCategory) || columns != 2 + QuotesPerCategory)
        state.SkipWithError("the tree or the first summary is incomplete");
    state.counters["categories"] = Categories;
}
BENCHMARK(BM_OpenWedPros)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));

} // namespace
