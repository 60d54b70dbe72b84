// How long the budget's windows take: the worksheet editor from Edit to its window on screen on a
// long worksheet, the master budget filled with many categories, a new total spread over them.
#include "budget/MasterBudget.h"
#include "budget/frmMasterBudget.h"
#include "budget/frmQuote.h"
#include "platform/DbValues.h"
#include "platform/Edition.h"
#include "support/StatementCapture.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"
#include <chrono>

namespace {

constexpr int Lines = 1000;
constexpr int Categories = 1000;

void must(const DbResult& r)
{
    if (!r)
        qFatal("%s", qPrintable(r.message()));
}

// The program folder with a fresh copy of the shipped database and one category whose budget
// worksheet holds 1,000 lines.
struct LongWorksheet {
    QTemporaryDir dir;
    qint64 categoryId = 0;

    LongWorksheet()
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
        must(db.exec(QStringLiteral("INSERT INTO SPCategories (EventID, Category, VendorRequired) VALUES (1, 'Hall', -1)")));
        categoryId = db.lastInsertId();
        must(db.exec(QStringLiteral("INSERT INTO Vendors (CategoryID, WorksheetType, CompanyName, Tax, Tip) "
                                    "VALUES (:c, 0, 'Budget', 8.25, 15)"),
                     {{":c", categoryId}}));
        const qint64 vendorId = db.lastInsertId();
        DbStatement line = db.statement(QStringLiteral("INSERT INTO Items (VendorID, Item, Description, Price, Qty, "
                                                       "Tax, Tip, PaidBy) VALUES (:v, :i, 'A line', :p, 3, -1, 0, :b)"));
        for (int i = 0; i < Lines; ++i)
            must(line.run({{":v", vendorId},
                           {":i", QStringLiteral("Item %1").arg(i, 4, 10, QLatin1Char('0'))},
                           {":p", db::money(Money::fromCents(1999 + i))},
                           {":b", QStringLiteral("Payer %1").arg(i % 7)}}));
        DbStatement category = db.statement(QStringLiteral(
            "INSERT INTO SPCategories (EventID, Category, VendorRequired, PercentBgt, ABudget, Budget, Actual, "
            "PaymentsMade) VALUES (1, :n, :vr, 0.1, :a, :b, :c, :p)"));
        for (int i = 1; i < Categories; ++i)
            must(category.run({{":n", QStringLiteral("Category %1").arg(i, 4, 10, QLatin1Char('0'))},
                               {":vr", db::yesNo(i % 2 == 0)},
                               {":a", db::money(Money::whole(i))},
                               {":b", db::money(Money::whole(2 * i))},
                               {":c", db::money(Money::whole(3 * i))},
                               {":p", db::money(Money::whole(i))}}));
        must(transaction.commit());
    }
};

LongWorksheet& data()
{
    static LongWorksheet sheet;
    return sheet;
}

// Edit up to its window shown, lines, totals and payment fields loaded; Cancel closes it.
void BM_OpenLongWorksheet(benchmark::State& state)
{
    LongWorksheet& sheet = data();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        double seconds = 0;
        QTimer::singleShot(0, [&] {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (auto* window = QApplication::activeModalWidget())
                if (auto* cancel = window->findChild<QPushButton*>(QStringLiteral("cmdButtons(3)")))
                    cancel->click();
        });
        frmQuote::Edit(QStringLiteral("Hall"), sheet.categoryId, 0, QStringLiteral("Budget"));
        state.SetIterationTime(seconds);
    }
    state.counters["lines"] = Lines;
}
BENCHMARK(BM_OpenLongWorksheet)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));

// The master budget window loaded with 1,000 categories: the list read, the grid filled with its
// buttons and totals row, the columns sized.
void BM_FillMasterBudget(benchmark::State& state)
{
    data();
    int rows = 0;
    for (auto _ : state) {
        frmMasterBudget window;
        window.setEventID(1);
        window.Load();
        rows = window.findChild<QTableView*>(QStringLiteral("vsfBudget"))->model()->rowCount();
    }
    if (rows != Categories + 1)
        state.SkipWithError("not every category is listed");
    state.counters["categories"] = Categories;
}
BENCHMARK(BM_FillMasterBudget)->Unit(benchmark::kMillisecond);

// A new total spread over the 1,000 categories, each amount stored, inside the dialog's transaction.
void BM_SpreadTotal(benchmark::State& state)
{
    data();
    CDBConnection db;
    std::vector<budget::SuggestedRow> rows = budget::loadSuggested(db).rows;
    for (auto _ : state) {
        DbTransaction transaction(db);
        must(budget::spreadTotal(db, rows, Money::whole(25000)));
        transaction.rollback();
    }
    state.counters["categories"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_SpreadTotal)->Unit(benchmark::kMillisecond);


// The master budget's fill beside its SELECTs in plain SQLite over the same file, with their ratio.
void BM_FillMasterBudgetBesidePlainSqlite(benchmark::State& state)
{
    data();
    benchsupport::windowBesideItsSelects(state, edition::databasePath(), Categories + 1, [] {
        frmMasterBudget window;
        window.setEventID(1);
        window.Load();
        return window.findChild<QTableView*>(QStringLiteral("vsfBudget"))->model()->rowCount();
    });
}
BENCHMARK(BM_FillMasterBudgetBesidePlainSqlite)->Iterations(5)->Apply(benchsupport::ratioRuns);

} // namespace
