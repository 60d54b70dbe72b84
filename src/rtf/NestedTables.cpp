#include "rtf/NestedTables.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <vector>

namespace rtf {

namespace {

// Whether the frame, its bounds too, came in with [from, to): a caret in a table's first cell stands
// at the table's first position.
bool within(const QTextFrame& frame, int from, int to)
{
    return frame.firstPosition() - 1 >= from && frame.lastPosition() + 1 <= to;
}

// The tables in cells of tables within [from, to), under `frame`, innermost first: a table is taken
// apart once nothing inside it is a table.
void gatherNested(QTextFrame& frame, bool inCell, int from, int to, std::vector<QTextTable*>& nested)
{
    for (QTextFrame* child : frame.childFrames()) {
        auto* table = qobject_cast<QTextTable*>(child);
        gatherNested(*child, inCell || (table && within(*table, from, to)), from, to, nested);
        if (table && inCell && within(*table, from, to))
            nested.push_back(table);
    }
}

// Puts the paragraphs of `table`'s cells where it stands, row by row, and takes it out.
void flatten(QTextDocument& document, QTextTable& table)
{
    std::vector<QTextDocumentFragment> cells;
    for (int row = 0; row < table.rows(); ++row)
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (cell.row() != row || cell.column() != column)
                continue; // covered by a merged cell, which is taken once
            QTextCursor holds = cell.firstCursorPosition();
            holds.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            cells.push_back(holds.selection());
        }
    QTextCursor at(&document);
    at.setPosition(table.firstPosition() - 1);
    at.setPosition(table.lastPosition() + 1, QTextCursor::KeepAnchor);
    at.removeSelectedText();
    // The table stood between paragraphs, which its going would join: the cells' paragraphs go
    // between them.
    const bool textBefore = !at.atBlockStart();
    const bool textAfter = !at.atBlockEnd();
    if (textBefore)
        at.insertBlock();
    for (size_t cell = 0; cell < cells.size(); ++cell) {
        if (cell > 0)
            at.insertBlock();
        at.insertFragment(cells[cell]);
    }
    if (textAfter)
        at.insertBlock();
}

} // namespace

void flattenNestedTables(QTextDocument& document, int from, int to)
{
    std::vector<QTextTable*> nested;
    gatherNested(*document.rootFrame(), false, from, to, nested);
    if (nested.empty())
        return;
    QTextCursor step(&document);
    step.joinPreviousEditBlock();
    for (QTextTable* table : nested)
        flatten(document, *table);
    step.endEditBlock();
}

} // namespace rtf
