/*
 * Holds the import window's grid as rows of strings plus one split mark per row, with header rows
 * above and a number column left of the file's fields. load rebuilds the grid from parsed records,
 * leaving two blank top rows and a blank first column, then writes the mapping row's head and the
 * captions. numberRows, appendColumn, removeRow and removeColumn edit the grid afterwards, keeping
 * the cells, the marks and the column count in step. pickList builds the mapping drop-down from
 * importColumnNames minus the names other columns chose, and fileRows gives back every row from
 * the mapping row on, without column 0.
 */
#include "guests/ImportGrid.h"

#include <algorithm>

namespace guests {

const QStringList& importColumnNames()
{
    // Built once on first call; its order is the order pickList offers.
    static const QStringList names{
        QString(mapping::Title),
        QString(mapping::FirstName),
        QString(mapping::LastName),
        QStringLiteral("Suffix"),
        QStringLiteral("Address (Line 1)"),
        QStringLiteral("Address (Line 2)"),
        QStringLiteral("City"),
        QStringLiteral("State"),
        QStringLiteral("Postal Code"),
        QStringLiteral("Country"),
        QStringLiteral("Casual Name"),
        QStringLiteral("Category"),
        QStringLiteral("Home Phone"),
        QStringLiteral("Work Phone"),
        QStringLiteral("Fax"),
        QStringLiteral("Mobile Phone"),
        QStringLiteral("E-Mail"),
        QString(mapping::PartnerTitle),
        QString(mapping::PartnerFirstName),
        QString(mapping::PartnerLastName),
        QString(mapping::PartnerCasualName),
    };
    return names;
}

// The grid starts at 50 rows by 10 columns, all cells empty, with no captions or marks.
ImportGrid::ImportGrid() { clear(50, 10); }

const QString& ImportGrid::cell(int row, int column) const
{
    // A static empty string lets out-of-range reads return a reference that outlives the call.
    static const QString none;
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
        return none;
    return m_cells[static_cast<size_t>(row)][column];
}

void ImportGrid::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
        return;
    m_cells[static_cast<size_t>(row)][column] = text;
}

int ImportGrid::splitMark(int row) const
{
    return row >= 0 && row < rowCount() ? m_marks[static_cast<size_t>(row)] : 0;
}

void ImportGrid::setSplitMark(int row, int mark)
{
    if (row >= 0 && row < rowCount())
        m_marks[static_cast<size_t>(row)] = mark;
}

// Unlike load, this writes no captions and no mapping-row head; every row gets `columns` empty
// cells and mark 0.
void ImportGrid::clear(int rows, int columns)
{
    m_columns = columns;
    QStringList empty;
    for (int k = 0; k < columns; ++k)
        empty.append(QString());
    m_cells.assign(static_cast<size_t>(rows), empty);
    m_marks.assign(static_cast<size_t>(rows), 0);
}

void ImportGrid::load(const DelimitedRows& records)
{
    qsizetype widest = 0;
    for (const QStringList& record : records)
        widest = std::max(widest, record.size());
    // One more than the widest record, for column 0: records of 3 and 5 fields give 6 columns, and
    // shorter records are padded with empty cells.
    m_columns = static_cast<int>(widest) + 1;
    m_cells.clear();
    // Two extra rows for the caption row and the mapping row pushed first.
    m_cells.reserve(records.size() + 2);
    QStringList empty;
    for (int k = 0; k < m_columns; ++k)
        empty.append(QString());
    m_cells.push_back(empty);
    m_cells.push_back(empty);
    for (const QStringList& record : records) {
        QStringList row;
        row.reserve(m_columns);
        // The empty number cell comes first, so the record's fields start at column 1.
        row.append(QString());
        row.append(record);
        while (row.size() < m_columns)
            row.append(QString());
        m_cells.push_back(std::move(row));
    }
    // One mark per row, header rows included, so row indexes match m_cells.
    m_marks.assign(m_cells.size(), 0);
    m_cells[MappingRow][NumberColumn] = QStringLiteral("Column Name:");
    // Captions are written only now, once the caption row exists with its final width.
    renumberCaptions();
}

void ImportGrid::numberRows(FirstRow firstRow)
{
    // Numbering starts at 1 whatever the first row: with ColumnNames, row 3 gets "1".
    int number = 1;
    for (int row = firstDataRow(firstRow); row < rowCount(); ++row)
        m_cells[static_cast<size_t>(row)][NumberColumn] = QString::number(number++);
}

int ImportGrid::appendColumn(const QString& name, Caption caption)
{
    // Every row grows by one so each row's length still equals m_columns.
    for (QStringList& row : m_cells)
        row.append(QString());
    const int column = m_columns++;
    if (rowCount() > MappingRow)
        m_cells[MappingRow][column] = name;
    if (caption == Caption::Numbered && rowCount() > CaptionRow)
        m_cells[CaptionRow][column] = QStringLiteral("Column %1").arg(column);
    return column;
}

void ImportGrid::removeRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    m_cells.erase(m_cells.begin() + row);
    // Marks are erased with their row so they stay aligned with m_cells.
    m_marks.erase(m_marks.begin() + row);
}

void ImportGrid::removeColumn(int column)
{
    // Column 0 is never removed; later columns keep their old captions until renumberCaptions
    // runs.
    if (column <= NumberColumn || column >= m_columns)
        return;
    for (QStringList& row : m_cells)
        row.removeAt(column);
    --m_columns;
}

void ImportGrid::renumberCaptions()
{
    if (rowCount() <= CaptionRow)
        return;
    for (int column = 1; column < m_columns; ++column)
        m_cells[CaptionRow][column] = QStringLiteral("Column %1").arg(column);
}

QStringList ImportGrid::pickList(int column) const
{
    // The leading " |" gives the blank first entry and the trailing "||" two empty ones: names A
    // and B give " |A|B||", which splits into " ", "A", "B", "" and "".
    QString list = QStringLiteral(" |") + importColumnNames().join(u'|') + QStringLiteral("||");
    for (int other = 1; other < m_columns; ++other) {
        if (other == column)
            continue;
        const QString& chosen = cell(MappingRow, other);
        if (chosen.isEmpty())
            continue;
        // Each name another column chose is cut out together with the "|" after it; a name not
        // found leaves the list unchanged.
        const qsizetype at = list.indexOf(chosen + u'|');
        if (at >= 0)
            list.remove(at, chosen.size() + 1);
    }
    return list.split(u'|');
}

DelimitedRows ImportGrid::fileRows() const
{
    DelimitedRows rows;
    rows.reserve(m_cells.size());
    // Starting at MappingRow drops the caption row, and mid(1) drops the number column.
    for (int row = MappingRow; row < rowCount(); ++row)
        rows.push_back(m_cells[static_cast<size_t>(row)].mid(1));
    return rows;
}

} // namespace guests
