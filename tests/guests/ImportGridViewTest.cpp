#include "guests/ImportGrid.h"
#include "guests/ImportGridView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using guests::DelimitedRows;

constexpr int Extra = 7;

// The import grid on screen over `rows` of a file, the first of them the names row.
struct ShownGrid {
    guests::ImportGrid grid;
    guests::ImportGridModel model{grid};
    guests::ImportGridView view{model};

    explicit ShownGrid(const DelimitedRows& rows)
    {
        grid.load(rows);
        grid.numberRows(guests::FirstRow::ColumnNames);
        model.gridChanged();
        view.resize(900, 400);
        view.show();
    }
    QTableView& frozen() { return *view.findChild<QTableView*>(QStringLiteral("vsfImportFrozen")); }
    std::vector<int> widths()
    {
        std::vector<int> result;
        for (int column = 0; column < model.columnCount(); ++column)
            result.push_back(view.table().columnWidth(column));
        return result;
    }
    // Both views resized to their contents by Qt, which measures every row of a small grid, the
    // wider of the two kept and `Extra` added.
    std::vector<int> resizedToContents()
    {
        frozen().resizeColumnsToContents();
        const std::vector<int> frozenWidths = widths();
        view.table().resizeColumnsToContents();
        for (int column = 0; column < model.columnCount(); ++column)
            view.table().setColumnWidth(column, std::max(view.table().columnWidth(column),
                                                         frozenWidths[static_cast<std::size_t>(column)]) + Extra);
        return widths();
    }
};

TEST(ImportGridColumns, aSmallGridGetsTheWidthsOfResizingToContents)
{
    struct Case {
        const char* name;
        DelimitedRows rows;
        const char* mapping; // chosen for column 1
        int frozenRows;
    };
    const std::vector<Case> cases = {
        {"captions wider than the cells", {{"a", "b"}, {"c", ""}}, "", 1},
        {"the names row the widest", {{"A very long column name indeed", "x"}, {"short", "y"}}, "", 2},
        {"the mapping row the widest", {{"a", "b"}, {"c", "d"}}, "Significant Other First Name", 1},
        {"narrow letters longer than wide ones",
         {{"Name", "Note"}, {"iiiiiiiiiiiiiiiiiiii", "WWWWWWWWWW"}, {"WWWWWWWWWWWWWWW", "llllllllllllllllllllllll"}},
         "Title",
         2},
        {"an empty column and empty rows", {{"", "x", ""}, {}, {"", "y", ""}}, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownGrid shown(c.rows);
        shown.grid.setCell(guests::MappingRow, 1, QString::fromUtf8(c.mapping));
        shown.view.setFrozenRows(c.frozenRows);
        shown.view.fitColumns(Extra);
        const std::vector<int> fitted = shown.widths();
        EXPECT_EQ(fitted, shown.resizedToContents());
    }
}

TEST(ImportGridColumns, aLongTextFarDownALargeFileIsNotCut)
{
    DelimitedRows rows{{"Name", "City"}};
    for (int i = 0; i < 3000; ++i)
        rows.push_back({QStringLiteral("Guest %1").arg(i), QStringLiteral("Springfield")});
    const QString longest = QStringLiteral("Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch");
    rows[2500][1] = longest;
    ShownGrid shown(rows);
    shown.view.setFrozenRows(2);
    shown.view.fitColumns(0);
    const QModelIndex cell = shown.model.index(guests::ImportGridModel::viewRow(2502), 2);
    ASSERT_EQ(cell.data().toString(), longest);
    EXPECT_GE(shown.view.table().columnWidth(2), shown.view.table().sizeHintForIndex(cell).width());
    // Both views show the same widths.
    EXPECT_EQ(shown.frozen().columnWidth(2), shown.view.table().columnWidth(2));
}

// Tab along the mapping row past the columns on screen: the data rows below scroll with it, and
// back again with the data rows, so a column is mapped while its data shows beneath it.
TEST(ImportGridColumns, theMappingRowAndTheDataRowsScrollSidewaysTogether)
{
    DelimitedRows rows(3);
    for (int column = 0; column < 12; ++column) {
        rows[0].push_back(QStringLiteral("Column %1").arg(column));
        rows[1].push_back(QStringLiteral("a rather long value %1").arg(column));
        rows[2].push_back(QStringLiteral("another long value %1").arg(column));
    }
    ShownGrid shown(rows);
    shown.view.resize(400, 300);
    shown.view.setFrozenRows(2);
    shown.view.fitColumns(Extra);
    QTableView& mapping = shown.frozen();
    QTableView& data = shown.view.table();
    mapping.setFocus();
    mapping.setCurrentIndex(shown.model.index(guests::ImportGridModel::viewRow(guests::MappingRow), 1));
    for (int tab = 0; tab < 10; ++tab)
        QTest::keyClick(&mapping, Qt::Key_Tab);
    ASSERT_GT(mapping.horizontalScrollBar()->value(), 0) << "the mapping row did not scroll";
    EXPECT_EQ(data.horizontalScrollBar()->value(), mapping.horizontalScrollBar()->value());

    data.horizontalScrollBar()->setValue(0);
    EXPECT_EQ(mapping.horizontalScrollBar()->value(), 0);
}

} // namespace
