#include "guests/ImportGrid.h"
#include "guests/ImportGridView.h"

#include <QApplication>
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

// Scrolled fully right, each column of the mapping row stands over its data (the data used to
// end up 14 pixels to the left, by the width of their vertical scroll bar), and the row numbers
// stay in view beside both, whatever the names row and however many rows there are.
TEST(ImportGridColumns, scrolledFullyRightTheMappingRowStandsOverItsDataBesideTheRowNumbers)
{
    struct Case {
        const char* name;
        int dataRows;
        int frozenRows;
    };
    const Case cases[] = {
        {"rows enough to scroll, names row kept", 60, 2},
        {"rows enough to scroll, mapping row only", 60, 1},
        {"too few rows to scroll", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DelimitedRows rows(static_cast<std::size_t>(c.dataRows) + 1);
        for (int column = 0; column < 12; ++column) {
            rows[0].push_back(QStringLiteral("Column %1").arg(column));
            for (int row = 1; row <= c.dataRows; ++row)
                rows[static_cast<std::size_t>(row)].push_back(QStringLiteral("a rather long value %1").arg(column));
        }
        ShownGrid shown(rows);
        shown.view.resize(400, 300);
        shown.view.setFrozenRows(c.frozenRows);
        shown.view.fitColumns(Extra);
        QApplication::processEvents();
        QTableView& mapping = shown.frozen();
        QTableView& data = shown.view.table();
        EXPECT_EQ(data.verticalScrollBar()->isVisible(), c.dataRows > 10);
        data.horizontalScrollBar()->setValue(data.horizontalScrollBar()->maximum());
        QApplication::processEvents();
        ASSERT_GT(data.horizontalScrollBar()->value(), 0);
        EXPECT_EQ(mapping.horizontalScrollBar()->value(), data.horizontalScrollBar()->value());

        const int mappingRow = guests::ImportGridModel::viewRow(guests::MappingRow);
        const int firstData = c.frozenRows;
        for (int column = 1; column < shown.model.columnCount(); ++column) {
            SCOPED_TRACE(column);
            const QRect above = mapping.visualRect(shown.model.index(mappingRow, column));
            const QRect below = data.visualRect(shown.model.index(firstData, column));
            EXPECT_EQ(mapping.viewport()->mapTo(&shown.view, above.topLeft()).x(),
                      data.viewport()->mapTo(&shown.view, below.topLeft()).x());
            EXPECT_EQ(above.width(), below.width());
        }
        EXPECT_EQ(mapping.viewport()->width(), data.viewport()->width());

        // The row numbers, and "Column Name:", stay at the left, not scrolled away.
        for (QTableView* view : {&mapping, &data}) {
            EXPECT_TRUE(view->verticalHeader()->isVisible());
            EXPECT_EQ(view->verticalHeader()->mapTo(&shown.view, QPoint(0, 0)).x(), view->frameWidth());
        }
        EXPECT_GE(mapping.verticalHeader()->width(),
                  mapping.fontMetrics().horizontalAdvance(QStringLiteral("Column Name:")));
        EXPECT_EQ(mapping.verticalHeader()->width(), data.verticalHeader()->width());
        EXPECT_EQ(shown.model.headerData(mappingRow, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("Column Name:"));
        const int firstNumbered = guests::ImportGridModel::viewRow(3); // below the names row
        EXPECT_EQ(shown.model.headerData(firstNumbered, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("1"));
        EXPECT_EQ(data.verticalHeader()->visualIndexAt(data.verticalHeader()->sectionViewportPosition(firstNumbered)),
                  firstNumbered);
    }
}

} // namespace
