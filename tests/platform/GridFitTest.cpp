#include "platform/GridHelper.h"
#include "platform/GridHelperFit.h"
#include "platform/GridLook.h"

#include <QHeaderView>
#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QTableWidgetItem* textItem(const QString& text) { return new QTableWidgetItem(text); }

// A grid of the program's kind, with a short and a long caption, texts of every length, a bold
// cell, an icon and a check box, so that every part of a cell's width is measured.
void fillSmallGrid(QTableWidget& table)
{
    grid::setup(table, {{QStringLiteral("Name"), grid::Editable},
                        {QStringLiteral("A caption wider than its cells"), grid::ReadOnly},
                        {QStringLiteral("Done"), grid::Check}});
    const QStringList names{QStringLiteral("Ann"), QStringLiteral("Wolfgang Amadeus Mozart-Smythe"), QStringLiteral("iiiii"),
                            QStringLiteral("WWWW"), QString()};
    table.setRowCount(static_cast<int>(names.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        table.setItem(row, 1, textItem(names[row]));
        table.setItem(row, 2, textItem(QString::number(row)));
        table.setItem(row, 3, textItem({}));
        grid::setChecked(table, row, 3, row % 2 == 0);
    }
    QFont bold = table.item(3, 1)->font();
    bold.setBold(true);
    table.item(3, 1)->setFont(bold);
    QPixmap dot(12, 12);
    dot.fill(Qt::red);
    table.item(1, 2)->setIcon(QIcon(dot));
}

// Where every cell is in the sample, the widths are Qt's own resize to contents, column by column.
TEST(GridFitTest, SmallGridGetsTheWidthsOfResizeToContents)
{
    QTableWidget measured;
    QTableWidget fitted;
    fillSmallGrid(measured);
    fillSmallGrid(fitted);
    measured.resizeColumnsToContents();
    grid::fitColumns(fitted, grid::MarkerColumn, fitted.columnCount() - 1);
    for (int column = 0; column < measured.columnCount(); ++column)
        EXPECT_EQ(fitted.columnWidth(column), measured.columnWidth(column)) << "column " << column;
    EXPECT_GT(fitted.columnWidth(1), fitted.columnWidth(3));
}

// A large grid: the longest text is found wherever it is (Qt looks at the first thousand rows
// only), and hidden rows do not count.
TEST(GridFitTest, LongestTextCountsWhereverItIsAndHiddenRowsDoNot)
{
    QTableWidget table;
    table.setColumnCount(2);
    table.setRowCount(3000);
    for (int row = 0; row < table.rowCount(); ++row)
        table.setItem(row, 1, textItem(QStringLiteral("Row %1").arg(row)));
    const int plain = grid::fittedWidth(table, 1);
    table.item(2500, 1)->setText(QStringLiteral("A much longer text than every other row holds"));
    table.item(2999, 1)->setText(QStringLiteral("A much longer text than every other row holds, hidden"));
    table.setRowHidden(2999, true);

    QTableWidget alone;
    alone.setColumnCount(2);
    alone.setRowCount(1);
    alone.setItem(0, 1, textItem(QStringLiteral("A much longer text than every other row holds")));
    alone.resizeColumnToContents(1);

    grid::fitColumns(table, 1, 1);
    EXPECT_GT(table.columnWidth(1), plain);
    EXPECT_EQ(table.columnWidth(1), alone.columnWidth(1));
}

// Lengths told by the filler pick the same cells as lengths read back from them.
TEST(GridFitTest, ToldLengthsGiveTheWidthsOfReadLengths)
{
    QTableWidget read;
    QTableWidget told;
    fillSmallGrid(read);
    fillSmallGrid(told);
    read.setRowCount(40);
    told.setRowCount(40);
    for (int row = 5; row < 40; ++row) {
        const QString text = QString(row % 7 + 1, row % 2 ? QLatin1Char('W') : QLatin1Char('i'));
        read.setItem(row, 1, textItem(text));
        told.setItem(row, 1, textItem(text));
    }
    told.setRowHidden(12, true);
    read.setRowHidden(12, true);
    grid::fitColumns(read, grid::MarkerColumn, read.columnCount() - 1);
    grid::fitColumns(told, grid::MarkerColumn, told.columnCount() - 1, [&told](int row, int column) -> qsizetype {
        const QTableWidgetItem* item = told.item(row, column);
        return item ? item->text().size() : 0;
    });
    for (int column = 0; column < read.columnCount(); ++column)
        EXPECT_EQ(told.columnWidth(column), read.columnWidth(column)) << "column " << column;
}

// A view over any model: its cells' width is what Qt measures over every row of a small model,
// and a long text far down a large one is found.
TEST(GridFitTest, CellsOfAModelViewAreMeasuredLikeQtDoes)
{
    QStandardItemModel model(5, 2);
    const QStringList texts{QStringLiteral("Ann"), QStringLiteral("Wolfgang Amadeus Mozart-Smythe"), QStringLiteral("iiiii"),
                            QStringLiteral("WWWW"), QString()};
    for (int row = 0; row < 5; ++row)
        model.setItem(row, 1, new QStandardItem(texts[row]));
    QTableView view;
    view.setModel(&model);
    const auto measured = [&view](int column) { return static_cast<const QAbstractItemView&>(view).sizeHintForColumn(column); };
    EXPECT_EQ(grid::cellsWidth(view, 1), measured(1));
    EXPECT_EQ(grid::cellsWidth(view, 0), measured(0));
    view.setShowGrid(false);
    EXPECT_EQ(grid::cellsWidth(view, 1), measured(1));

    model.setRowCount(3000);
    for (int row = 5; row < 3000; ++row)
        model.setItem(row, 1, new QStandardItem(QStringLiteral("Row %1").arg(row)));
    const QString longest = QStringLiteral("A much longer text than every other row holds");
    model.setItem(2500, 1, new QStandardItem(longest));
    EXPECT_GE(grid::cellsWidth(view, 1), view.sizeHintForIndex(model.index(2500, 1)).width());
    view.setRowHidden(2500, true);
    EXPECT_LT(grid::cellsWidth(view, 1), view.sizeHintForIndex(model.index(2500, 1)).width());
}

} // namespace

// A grid's and a list's rows are as high as their font's marks need: the ring of "Å" above the
// ascent and the tail of "ç" below the descent fit in the row, at the grid's first font and after
// the font grows, with a window's own taller rows kept.
TEST(GridRows, AreAsHighAsTheMarksOfTheirFontNeed)
{
    QTableWidget table;
    grid::setup(table, {{QStringLiteral("Name"), grid::Editable}});
    QListWidget list;
    list.addItem(QStringLiteral("\u00c5ngstr\u00f6m"));
    grid::showRowsWhole(list);
    for (const int points : {9, 14}) {
        SCOPED_TRACE(points);
        QFont font = table.font();
        font.setPointSize(points);
        table.setFont(font);
        list.setFont(font);
        const QFontMetrics metrics(font);
        const QRect ring = metrics.tightBoundingRect(QStringLiteral("\u00c5"));
        const QRect tail = metrics.tightBoundingRect(QStringLiteral("\u00e7g"));
        // Centred as views centre a line: the larger of the overhangs counts on both sides.
        const int overhang = std::max(std::max(0, -ring.top() - metrics.ascent()), std::max(0, tail.bottom() + 1 - metrics.descent()));
        EXPECT_GE(grid::wholeTextHeight(font), metrics.ascent() + metrics.descent() + 2 * overhang);
        EXPECT_GE(table.verticalHeader()->defaultSectionSize(), grid::wholeRowHeight(font));
        EXPECT_GE(list.sizeHintForRow(0), grid::wholeRowHeight(font));
    }
    table.verticalHeader()->setDefaultSectionSize(80);
    grid::showRowsWhole(table);
    EXPECT_EQ(table.verticalHeader()->defaultSectionSize(), 80) << "a window's own taller rows stay";
}
