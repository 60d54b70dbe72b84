#pragma once
#include "platform/Length.h"

#include <QList>
#include <QTextLength>
#include <QTextTableFormat>

class QTextCursor;
class QTextTable;
class QTextTableCell;

namespace rtf {

// The format of a table as the document stores it: no spacing between cells, the stored gap of
// 108 twips halved on each side of a cell's text, rules `rule` points wide (0: none), the columns
// `columns` wide. A table made in the designer takes the same format, so it lays out alike when the
// piece is saved and opened again.
QTextTableFormat storedTableFormat(const QList<QTextLength>& columns, double rule, Qt::Alignment alignment);

// `count` columns of equal width sharing `width`, each in whole twips, as the document stores them.
QList<QTextLength> equalColumns(Length width, int count);

// Inserts a table of `rows` by `columns` equal columns sharing `width` at `caret`, as one undo step,
// and leaves the caret in its first cell. The paragraph it is put in stays as it was made: the text
// after the caret goes on below the table in that paragraph's alignment and spacing, and a table put
// in where a paragraph begins follows the text before it, as a stored table is read.
QTextTable* insertMadeTable(QTextCursor& caret, int rows, int columns, Length width);

enum class Along { Row, Column };

// Inserts a row (or column) of `table` at index `at`, its cells typing in the format the text of
// `beside`, the cell it is added from, begins in: the text layer gives new cells at the table's end
// the format of what follows the table. One undo step.
void insertCellsBeside(QTextTable& table, const QTextTableCell& beside, Along along, int at);

} // namespace rtf
