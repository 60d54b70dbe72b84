// How long the worksheet editor takes from Edit to its window on screen, on a long worksheet.
#include "budget/frmQuote.h"
#include "platform/DbValues.h"
#include "platform/Edition.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int Lines = 1000;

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
        must(transaction.commit());
    }
};

// Edit up to its window shown, lines, totals and payment fields loaded; Cancel closes it.
void BM_OpenLongWorksheet(benchmark::State& state)
{
    static LongWorksheet sheet;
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
BENCHMARK(BM_OpenLongWorksheet)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
