#pragma once
#include "guests/DelimitedText.h"

#include <QString>
#include <QStringList>
#include <vector>

// The cells of the import grid, counted as the import window counts them: row 0 holds the column
// captions, row 1 the mapping row with the column names the user chose, rows 2 and on the lines of
// the file; column 0 holds the data row numbers, columns 1 and on the fields. Every row carries a
// split mark that couple splitting sets on the rows it split.
namespace guests {

inline constexpr int CaptionRow = 0;
inline constexpr int MappingRow = 1;
inline constexpr int NumberColumn = 0;

// The column names of the mapping row, in the order the pick list offers them.
const QStringList& importColumnNames();

// The names of importColumnNames() that the import's steps look for in the mapping row.
namespace mapping {
inline constexpr QLatin1StringView Title{"Title"};
inline constexpr QLatin1StringView FirstName{"First Name"};
inline constexpr QLatin1StringView LastName{"Last Name"};
inline constexpr QLatin1StringView PartnerTitle{"Significant Other Title"};
inline constexpr QLatin1StringView PartnerFirstName{"Significant Other First Name"};
inline constexpr QLatin1StringView PartnerLastName{"Significant Other Last Name"};
inline constexpr QLatin1StringView PartnerCasualName{"Significant Other Casual Name"};
} // namespace mapping

// Whether row 2 holds the file's own column names.
enum class FirstRow { Data, ColumnNames };

class ImportGrid {
public:
    // The empty grid shown before the first load.
    ImportGrid();

    int rowCount() const { return static_cast<int>(m_cells.size()); }
    int columnCount() const { return m_columns; }
    int lastRow() const { return rowCount() - 1; }
    int lastColumn() const { return m_columns - 1; }

    // Cells outside the grid read as empty text; writes outside it are ignored.
    const QString& cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    int splitMark(int row) const;
    void setSplitMark(int row, int mark);

    // Replaces everything with the records of a file: line n in row n + 1, captions "Column k",
    // "Column Name:" at the head of the mapping row, no split marks, no numbers yet.
    void load(const DelimitedRows& records);
    void clear(int rows, int columns);

    // The first row of data: 3 when row 2 holds column names, else 2.
    static int firstDataRow(FirstRow firstRow) { return firstRow == FirstRow::ColumnNames ? 3 : 2; }
    // "1", "2" ... in column 0 from the first data row down; rows above keep what they had.
    void numberRows(FirstRow firstRow);
    // Data rows below the mapping row, the names row included.
    int loadedRowCount() const { return rowCount() > 2 ? rowCount() - 2 : 0; }

    // Adds a column at the right end named `name` in the mapping row; with a caption "Column k"
    // when asked. Returns its index.
    enum class Caption { None, Numbered };
    int appendColumn(const QString& name, Caption caption);
    void removeRow(int row);
    void removeColumn(int column);
    void renumberCaptions();

    // The entries of the mapping row's drop-down list for `column`: a blank, the names no other
    // column has chosen, and two empty entries that unmap the column too.
    QStringList pickList(int column) const;

    // The rows from 1 on, columns from 1 on, as a file holds them: the mapping row comes first.
    DelimitedRows fileRows() const;

private:
    std::vector<QStringList> m_cells;
    std::vector<int> m_marks;
    int m_columns = 0;
};

} // namespace guests
