#pragma once
#include <QAbstractItemModel>
#include <QString>
#include <QTableView>

// Reading and driving a grid through its model, as its view does: the same for a QTableWidget
// and for a QTableView over a model of plain rows.
namespace gridtest {

inline QModelIndex cell(const QTableView& grid, int row, int column) { return grid.model()->index(row, column); }
inline QString cellText(const QTableView& grid, int row, int column) { return cell(grid, row, column).data().toString(); }
inline int rowCount(const QTableView& grid) { return grid.model()->rowCount(); }
inline int currentRow(const QTableView& grid)
{
    const QModelIndex current = grid.currentIndex();
    return current.isValid() ? current.row() : -1;
}
// The first row whose cell in `column` shows `text`, or -1.
inline int rowShowing(const QTableView& grid, int column, const QString& text)
{
    for (int row = 0; row < rowCount(grid); ++row)
        if (cellText(grid, row, column) == text)
            return row;
    return -1;
}
inline void setCurrentCell(QTableView& grid, int row, int column) { grid.setCurrentIndex(cell(grid, row, column)); }
// Opens the cell's editor as a double click does.
inline void editCell(QTableView& grid, int row, int column)
{
    setCurrentCell(grid, row, column);
    grid.edit(cell(grid, row, column));
}
inline void setCheckState(QTableView& grid, int row, int column, Qt::CheckState state)
{
    grid.model()->setData(cell(grid, row, column), state, Qt::CheckStateRole);
}

} // namespace gridtest
