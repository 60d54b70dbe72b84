// Tab and Shift+Tab in a table: from cell to cell, as word processors move.
#include "stationery/PagedTextEdit.h"

#include "rtf/TableFormats.h"

#include <QTextCursor>
#include <QTextTable>
#include <algorithm>
#include <vector>

namespace {

// The cells of `table` in reading order, each once however many rows or columns it spans.
std::vector<QTextTableCell> cellsInOrder(const QTextTable& table)
{
    std::vector<QTextTableCell> cells;
    for (int row = 0; row < table.rows(); ++row)
        for (int column = 0; column < table.columns(); ++column)
            if (const QTextTableCell cell = table.cellAt(row, column); cell.row() == row && cell.column() == column)
                cells.push_back(cell);
    return cells;
}

} // namespace

bool PagedTextEdit::moveAcrossCells(bool backward)
{
    const QTextCursor caret = textCursor();
    QTextTable* table = caret.currentTable();
    if (!table)
        return false;
    const QTextTableCell from = table->cellAt(caret.selectionStart());
    const std::vector<QTextTableCell> cells = cellsInOrder(*table);
    const auto at = std::find_if(cells.begin(), cells.end(), [&from](const QTextTableCell& cell) {
        return cell.row() == from.row() && cell.column() == from.column();
    });
    if (at == cells.end())
        return false;
    QTextTableCell to;
    if (backward) {
        // Before the first cell there is nowhere to go: the caret stays.
        if (at == cells.begin())
            return true;
        to = *std::prev(at);
    } else if (std::next(at) != cells.end()) {
        to = *std::next(at);
    } else {
        // Past the last cell a row is added, typing as the cell it is added from, where the
        // table's limits allow one.
        if (isReadOnly())
            return true;
        const int rows = table->rows();
        const QString refused = limitedEdit([&] { rtf::insertCellsBeside(*table, from, rtf::Along::Row, rows); });
        if (!refused.isEmpty()) {
            refuse(refused);
            return true;
        }
        to = table->cellAt(rows, 0);
    }
    // The cell's text selected, so what is typed next takes its place; an empty cell takes the caret.
    QTextCursor cell = to.firstCursorPosition();
    cell.setPosition(to.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    setTextCursor(cell);
    return true;
}
