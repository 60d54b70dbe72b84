// How long the budget's totals take to follow their worksheets, and the quote comparison to build.
#include "budget/BudgetTotals.h"
#include "budget/QuoteComparison.h"
#include "platform/DbValues.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Each of the Categories gets 40 budget lines plus 60 more, either three quotes of 20 or one
// actual-cost sheet of 60, so every category holds 100 lines whatever its kind.
constexpr int Categories = 20;
constexpr int LinesPerCategory = 100; // 2,000 lines in all
constexpr int ComparedQuotes = 10;
constexpr int LinesPerQuote = 200;

// Uses the ORV_PRISTINE_DB environment variable when it is set and non-empty, and the compile-time
// ORV_PRISTINE_DB_DEFAULT path otherwise.
QString pristineDatabase()
{
    const QString fromEnv = qEnvironmentVariable("ORV_PRISTINE_DB");
    return fromEnv.isEmpty() ? QStringLiteral(ORV_PRISTINE_DB_DEFAULT) : fromEnv;
}

// Any failed result ends the process through qFatal with its message, so no benchmark goes on
// timing a half-built database or a failed computation.
void must(const DbResult& r)
{
    if (!r)
        qFatal("%s", qPrintable(r.message()));
}

// A fresh copy of the shipped database in a folder of its own.
struct FreshDatabase {
    QTemporaryDir dir;
    // Declared after dir, so the connection is destroyed before the temporary folder and its file
    // are removed.
    std::unique_ptr<CDBConnection> db;

    FreshDatabase()
    {
        const QString path = dir.filePath(QStringLiteral("Orvelle4DB.mdb"));
        if (!QFile::copy(pristineDatabase(), path))
            qFatal("cannot copy %s", qPrintable(pristineDatabase()));
        // Gives the owner read and write rights on the copy, so it can be written even when the
        // source file is read-only.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db = std::make_unique<CDBConnection>(path);
    }

    // Every category belongs to event 1; the new row's id comes from lastInsertId right after the
    // insert.
    qint64 addCategory(int n, bool vendorRequired)
    {
        must(db->exec(QStringLiteral("INSERT INTO SPCategories (EventID, Category, VendorRequired) VALUES (1, :n, :vr)"),
                      {{":n", QStringLiteral("Category %1").arg(n)}, {":vr", db::yesNo(vendorRequired)}}));
        return db->lastInsertId();
    }

    // Every sheet gets the same tax of 8.25, tip of 15 and a deposit of 100 whole units; type is
    // the WorksheetType, given as 0 for the budget sheet, 1 for actual amounts and 2 for a
    // professional's quote by the callers below.
    qint64 addSheet(qint64 categoryId, int type, const QString& company, bool selected)
    {
        must(db->exec(QStringLiteral("INSERT INTO Vendors (CategoryID, WorksheetType, CompanyName, Selected, Tax, Tip, "
                                     "Deposit, DepositPaid) VALUES (:c, :t, :n, :s, 8.25, 15, :d, -1)"),
                      {{":c", categoryId},
                       {":t", type},
                       {":n", company},
                       {":s", db::yesNo(selected)},
                       {":d", db::money(Money::whole(100))}}));
        return db->lastInsertId();
    }

    void addLines(qint64 vendorId, int count)
    {
        for (int i = 0; i < count; ++i)
            must(db->exec(QStringLiteral("INSERT INTO Items (VendorID, Item, Price, Qty, Tax, Tip, Purchased) "
                                         "VALUES (:v, :i, :p, :q, :tax, :tip, :pur)"),
                          {{":v", vendorId},
                           {":i", QStringLiteral("Item %1").arg(i, 4, 10, QLatin1Char('0'))},
                           {":p", db::money(Money::fromRaw(1234567 + 7919 * i))},
                           {":q", 1 + i % 7},
                           {":tax", db::yesNo(i % 2 == 0)},
                           {":tip", db::yesNo(i % 3 == 0)},
                           {":pur", db::yesNo(i % 4 == 0)}}));
    }
};

// 20 categories, half priced by professionals (three quotes, one chosen), the others by an
// actual-cost worksheet; 100 lines each, 40 on the budget worksheet.
struct Budget : FreshDatabase {
    // One pair per category in insertion order: its id and whether it is priced by professionals.
    std::vector<std::pair<qint64, bool>> categories;

    Budget()
    {
        // All inserts share one transaction, committed at the end; a failed commit is fatal.
        DbTransaction transaction(*db);
        for (int n = 0; n < Categories; ++n) {
            // Even-numbered categories need a vendor, which is 10 of the 20.
            const bool vendorRequired = n % 2 == 0;
            const qint64 id = addCategory(n, vendorRequired);
            categories.emplace_back(id, vendorRequired);
            addLines(addSheet(id, 0, QStringLiteral("Budget"), false), 40);
            if (vendorRequired) {
                for (int q = 0; q < 3; ++q)
                    addLines(addSheet(id, 2, QStringLiteral("Pro %1").arg(q), q == 1), 20);
            } else {
                addLines(addSheet(id, 1, QStringLiteral("Actual Amounts"), true), 60);
            }
        }
        must(transaction.commit());
    }
};

void BM_RecomputeAllCategories(benchmark::State& state)
{
    // Built on the first run and never freed, so later runs reuse the same database and its setup
    // is not inside the timed loop.
    static Budget* wedding = new Budget;
    for (auto _ : state) {
        for (const auto& [id, vendorRequired] : wedding->categories) {
            // Each category is recomputed twice per iteration, first with the flags true and
            // false, then with false and its own vendorRequired, so 20 categories make 40 calls.
            must(budget::UpdateMasterBudget(*wedding->db, id, true, false).result);
            must(budget::UpdateMasterBudget(*wedding->db, id, false, vendorRequired).result);
        }
    }
    state.counters["categories"] = static_cast<double>(wedding->categories.size());
    // The line count is read from the Items table after timing ends, not taken from the constants.
    state.counters["lines"] = wedding->db->value(QStringLiteral("SELECT count(*) FROM Items")).toDouble();
}
BENCHMARK(BM_RecomputeAllCategories)->Unit(benchmark::kMillisecond);

// One category with ten quotes of 200 lines each.
struct Quotes : FreshDatabase {
    qint64 categoryId = 0;

    Quotes()
    {
        DbTransaction transaction(*db);
        categoryId = addCategory(1, true);
        for (int q = 0; q < ComparedQuotes; ++q)
            addLines(addSheet(categoryId, 2, QStringLiteral("Professional %1").arg(q), q == 0), LinesPerQuote);
        must(transaction.commit());
    }
};

void BM_CompareQuotes(benchmark::State& state)
{
    static Quotes* wedding = new Quotes;
    std::size_t rows = 0;
    for (auto _ : state) {
        const DbRow<budget::QuoteComparison> c = budget::compareQuotes(*wedding->db, wedding->categoryId);
        must(c.result);
        // Keeps the row count from the last iteration for the counter; DoNotOptimize stops the
        // compiler from discarding the comparison's result.
        rows = c.row->rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["quotes"] = ComparedQuotes;
}
BENCHMARK(BM_CompareQuotes)->Unit(benchmark::kMillisecond);

} // namespace
