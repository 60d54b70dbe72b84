#include "rtf/TableFormats.h"

#include "platform/TableRules.h"
#include "platform/TextMeasure.h"
#include "rtf/MergeFields.h"
#include "rtf/TypingFormat.h"

#include <QBrush>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <algorithm>
#include <cmath>

namespace rtf {

QTextTableFormat storedTableFormat(const QList<QTextLength>& columns, double rule, Qt::Alignment alignment)
{
    QTextTableFormat format;
    format.setCellSpacing(0);
    // Padding and widths in the units the layout scales to points (platform::layoutUnits).
    format.setCellPadding(platform::layoutUnits(Length::twips(108) / 2));
    platform::setTableRules(format, rule);
    format.setBorderBrush(QBrush(Qt::black));
    format.setAlignment(alignment);
    if (!columns.isEmpty())
        format.setColumnWidthConstraints(columns);
    return format;
}

QList<QTextLength> equalColumns(Length width, int count)
{
    QList<QTextLength> columns;
    if (count <= 0)
        return columns;
    // Whole twips, as they are written: read back, each is as wide as it was made.
    const double share = std::max(1.0, std::floor(width.toTwips() / count));
    for (int column = 0; column < count; ++column)
        columns << QTextLength(QTextLength::FixedLength, platform::layoutUnits(Length::twips(share)));
    return columns;
}

namespace {

// Cell `cell` types in `text`, its own format kept otherwise.
void typesIn(QTextTableCell cell, const QTextCharFormat& text)
{
    QTextCharFormat format = cell.format();
    format.merge(text);
    cell.setFormat(format);
}

} // namespace

QTextTable* insertMadeTable(QTextCursor& caret, int rows, int columns, Length width)
{
    caret.beginEditBlock();
    if (caret.hasSelection())
        caret.removeSelectedText();
    const QTextBlockFormat paragraph = caret.blockFormat();
    const QTextCharFormat paragraphMark = caret.blockCharFormat();
    const bool atStart = caret.atBlockStart() && caret.block().length() > 1;
    const QTextCharFormat text = withoutField(typingFormat(caret));
    QTextTable* table = caret.insertTable(rows, columns, storedTableFormat(equalColumns(width, columns), 0, {}));
    // The text layer makes each cell in no format, and what is typed there would take the
    // document's default font: it takes the paragraph's text at the caret, as it would have
    // there. Held by the cell itself, so rows and columns added later take it as well.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            typesIn(table->cellAt(row, column), text);
    // The text layer hands the text after the table a paragraph of its own, in no format.
    QTextCursor after = table->lastCursorPosition();
    after.movePosition(QTextCursor::NextBlock);
    after.setBlockFormat(paragraph);
    after.setBlockCharFormat(paragraphMark);
    // Where a paragraph began it leaves an empty one before the table; the paragraph before takes
    // its place, as it does when a stored table is read.
    QTextCursor before(table->firstCursorPosition());
    before.movePosition(QTextCursor::PreviousBlock);
    const QTextBlock empty = before.block();
    if (atStart && empty.length() == 1 && empty.previous().isValid()
        && QTextCursor(empty.previous()).currentFrame() == before.currentFrame()) {
        before.deletePreviousChar();
    }
    caret.endEditBlock();
    caret = table->cellAt(0, 0).firstCursorPosition();
    return table;
}

void insertCellsBeside(QTextTable& table, const QTextTableCell& beside, Along along, int at)
{
    const QTextCharFormat text = withoutField(typingFormat(beside.firstCursorPosition()));
    QTextCursor step = beside.firstCursorPosition();
    step.beginEditBlock();
    if (along == Along::Row) {
        table.insertRows(at, 1);
        for (int column = 0; column < table.columns(); ++column)
            if (const QTextTableCell cell = table.cellAt(at, column); cell.row() == at)
                typesIn(cell, text);
    } else {
        table.insertColumns(at, 1);
        for (int row = 0; row < table.rows(); ++row)
            if (const QTextTableCell cell = table.cellAt(row, at); cell.column() == at)
                typesIn(cell, text);
    }
    step.endEditBlock();
}

} // namespace rtf
