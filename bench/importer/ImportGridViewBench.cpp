// Showing a 10,000-row file in the import grid: the grid loaded, the view told, the columns sized.
// Beside it the same with the columns resized to their contents by Qt, as the grid was sized before.
#include "guests/DelimitedText.h"
#include "guests/ImportGrid.h"
#include "guests/ImportGridView.h"

#include <QApplication>
#include <QString>
#include <QTableView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"
#include <vector>

namespace {

guests::DelimitedRows fileRows(int rows)
{
    const char* const first[] = {"John", "Mary", "Ann", "Robert", "Linda", "James", "Zoë", "Jürgen", "Siobhán", "Kenji"};
    const char* const last[] = {"Smith", "O'Neil", "García", "Müller", "Lee", "Nowak", "Brown", "Dupré", "Watanabe", "Hansen"};
    guests::DelimitedRows records;
    records.push_back({QStringLiteral("Title"), QStringLiteral("First Name"), QStringLiteral("Last Name"),
                       QStringLiteral("Address"), QStringLiteral("City"), QStringLiteral("State"), QStringLiteral("Zip"),
                       QStringLiteral("Phone"), QStringLiteral("E-mail"), QStringLiteral("Partner")});
    // First names cycle every record and last names every ten records, so 100 records pass before
    // a name pair repeats; every third record (i % 3 == 0) is a couple with partner Jane.
    for (int i = 0; i < rows; ++i) {
        const QString given = QString::fromUtf8(first[i % 10]);
        const QString family = QString::fromUtf8(last[(i / 10) % 10]);
        records.push_back({i % 3 == 0 ? QStringLiteral("Mr. and Mrs.") : QStringLiteral("Ms."), given, family,
                           QStringLiteral("%1 Oak Street, Apt %2").arg(i + 1).arg(i % 40), QStringLiteral("Springfield"),
                           QStringLiteral("IL"), QStringLiteral("62704"), QStringLiteral("555-%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
                           QStringLiteral("%1.%2%3@example.com").arg(given, family).arg(i + 1),
                           i % 3 == 0 ? QStringLiteral("Jane") : QString()});
    }
    return records;
}

// The grid, model and view are built and shown, and pending events are handled, before the timed
// loop, so the first show is not measured; each iteration then loads, fits and paints the same
// records again.
template <typename Fit>
void showGrid(benchmark::State& state, Fit&& fit)
{
    const guests::DelimitedRows rows = fileRows(static_cast<int>(state.range(0)));
    guests::ImportGrid grid;
    guests::ImportGridModel model(grid);
    guests::ImportGridView view(model);
    view.resize(1000, 500);
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        // The records are loaded again on every iteration, so each showing starts from the same
        // file.
        grid.load(rows);
        grid.numberRows(guests::FirstRow::ColumnNames);
        model.gridChanged();
        fit(view);
        view.setFrozenRows(2);
        // Handling events inside the loop puts the view's layout and painting into the measured
        // time.
        QApplication::processEvents();
    }
    // The model must hold two rows beyond the file's records, for example 10,002 for 10,000
    // records.
    if (model.rowCount() != state.range(0) + 2)
        state.SkipWithError("the grid does not hold every row");
}

constexpr int Extra = 7; // the padding the import window adds to each column

// 10,000 rows, five repetitions of five showings, with their least and greatest.
void runs(benchmark::internal::Benchmark* b)
{
    // The "min" and "max" statistics are computed over the repetitions' results and reported
    // beside the library's usual aggregates.
    b->Arg(benchsupport::sized(10000, 200))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(benchsupport::iterations(5))
        ->Repetitions(benchsupport::repetitions(5))
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

void BM_ShowImportGrid(benchmark::State& state)
{
    showGrid(state, [](guests::ImportGridView& view) { view.fitColumns(Extra); });
}
BENCHMARK(BM_ShowImportGrid)->Apply(runs);

// The former sizing: both views resized to their contents by Qt, the wider of the two kept.
void BM_ShowImportGridResizedByQt(benchmark::State& state)
{
    // The frozen view's widths are recorded before the main table is resized. Each column keeps
    // the wider of the two widths plus Extra, for example frozen 80 and table 120 give 127.
    showGrid(state, [](guests::ImportGridView& view) {
        auto* frozen = view.findChild<QTableView*>(QStringLiteral("vsfImportFrozen"));
        QTableView& table = view.table();
        frozen->resizeColumnsToContents();
        std::vector<int> widths;
        for (int column = 0; column < table.model()->columnCount(); ++column)
            widths.push_back(frozen->columnWidth(column));
        table.resizeColumnsToContents();
        for (int column = 0; column < table.model()->columnCount(); ++column)
            table.setColumnWidth(column, std::max(table.columnWidth(column), widths[static_cast<std::size_t>(column)]) + Extra);
    });
}
BENCHMARK(BM_ShowImportGridResizedByQt)->Apply(runs);

} // namespace
