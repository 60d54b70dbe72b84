#pragma once

class QTextDocument;

namespace rtf {

// Takes each table that stands in a cell of another table, both within [from, to) of `document`,
// out of its cell and puts in its cells' paragraphs, each cell in its turn, as the reader takes a
// table inside a cell of a file: a stationery document holds no table inside a cell. Joined to the
// last undo step. A table in [from, to) that stands in a cell of a table around the range is left:
// the text put into that cell is refused whole, as a table inserted there is.
void flattenNestedTables(QTextDocument& document, int from, int to);

} // namespace rtf
