/*
 * GridModel holds a marker column at index 0 whose only state is the marked row, kept in step on
 * resets, inserts and removals. All other columns go through cellData, setCellData and cellFlags.
 * Horizontal header values are kept per section and role. RowsModel keeps its cells in one
 * row-major vector, dataColumns per row, where model column c sits at offset c-1. Check columns
 * hold no text. Only edits arriving through setData emit edited; setText and setChecked only emit
 * dataChanged.
 */
#include "platform/GridRowsModel.h"

#include "platform/GridLook.h"

#include <utility>

namespace grid {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent)
{
    // The marker goes with its row, and with every row when they are all replaced.
    connect(this, &QAbstractItemModel::modelReset, this, [this] { m_markedRow = -1; });
    // Marked row 7 with rows 2 to 4 removed becomes 4; a marked row inside the removed range loses
    // its marker.
    connect(this, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        if (m_markedRow > last)
            m_markedRow -= last - first + 1;
        else if (m_markedRow >= first)
            m_markedRow = -1;
    });
    // Marked row 5 with rows 5 to 6 inserted moves to 7.
    connect(this, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (m_markedRow >= first)
            m_markedRow += last - first + 1;
    });
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The marker column shows only the marker text, and only on the marked row.
    if (index.column() == 0)
        return role == Qt::DisplayRole && index.row() == m_markedRow ? QVariant(markerText()) : QVariant();
    return cellData(index.row(), index.column(), role);
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    if (index.column() != 0)
        return setCellData(index.row(), index.column(), role, value);
    // Any non-empty text marks this row and moves the marker from any other row. Empty text clears
    // the marker only where it stands.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return false;
    const int before = m_markedRow;
    if (!value.toString().isEmpty())
        m_markedRow = index.row();
    else if (m_markedRow == index.row())
        m_markedRow = -1;
    // The row that had the marker is repainted as well, so the marker no longer shows there.
    if (before != m_markedRow) {
        if (before >= 0)
            emit dataChanged(this->index(before, 0), this->index(before, 0), {Qt::DisplayRole});
        emit dataChanged(index, index, {Qt::DisplayRole});
    }
    return true;
}

// By default every written cell is refused.
bool GridModel::setCellData(int, int, int, const QVariant&) { return false; }

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Marker cells are enabled but neither selectable nor editable.
    return index.column() == 0 ? Qt::ItemIsEnabled : cellFlags(index.row(), index.column());
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    const auto roles = m_headers.constFind(section);
    if (roles == m_headers.constEnd())
        return {};
    // EditRole is folded onto DisplayRole here and in setHeaderData, so either role reaches the
    // same value.
    const auto found = roles->constFind(role == Qt::EditRole ? int(Qt::DisplayRole) : role);
    return found == roles->constEnd() ? QVariant() : found.value();
}

bool GridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return false;
    m_headers[section][role == Qt::EditRole ? int(Qt::DisplayRole) : role] = value;
    emit headerDataChanged(orientation, section, section);
    return true;
}

void GridModel::editedThroughView(int row, int column)
{
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at);
    if (onEdited)
        onEdited(row, column);
}

// The value is taken only when it differs; true comes back even when nothing changed, so the view
// treats the edit as accepted.
bool GridModel::takeEditedText(QString& text, const QVariant& value, int row, int column)
{
    if (value.toString() != text) {
        text = value.toString();
        editedThroughView(row, column);
    }
    return true;
}

// Both vectors have dataColumns plus one entries, so a model column indexes them directly and
// entry 0 belongs to the marker.
RowsModel::RowsModel(int dataColumns, QObject* parent)
    : GridModel(parent),
      m_dataColumns(dataColumns),
      m_checkColumns(static_cast<size_t>(dataColumns) + 1, false),
      m_alignments(static_cast<size_t>(dataColumns) + 1)
{
}

// at throws std::out_of_range for a column past dataColumns.
void RowsModel::setCheckColumn(int column) { m_checkColumns.at(static_cast<size_t>(column)) = true; }

void RowsModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_alignments.at(static_cast<size_t>(column)) = QVariant::fromValue(int(alignment));
}

void RowsModel::setRows(std::vector<Cell> cells)
{
    // The cells fill whole rows: 12 cells over 3 columns give 4 rows.
    Q_ASSERT(m_dataColumns > 0 && cells.size() % static_cast<size_t>(m_dataColumns) == 0);
    beginResetModel();
    m_cells = std::move(cells);
    endResetModel();
}

bool RowsModel::isCheckColumn(int column) const
{
    return column > 0 && column <= m_dataColumns && m_checkColumns[static_cast<size_t>(column)];
}

RowsModel::Cell& RowsModel::cell(int row, int column)
{
    // With 3 data columns, row 2, column 1 lands at offset 6.
    return m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_dataColumns) + static_cast<size_t>(column - 1)];
}

const RowsModel::Cell& RowsModel::cell(int row, int column) const
{
    return m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_dataColumns) + static_cast<size_t>(column - 1)];
}

const QString& RowsModel::text(int row, int column) const { return cell(row, column).text; }

void RowsModel::setText(int row, int column, const QString& text)
{
    cell(row, column).text = text;
    changed(row, column, Qt::DisplayRole);
}

bool RowsModel::isChecked(int row, int column) const { return cell(row, column).checked; }

void RowsModel::setChecked(int row, int column, bool checked)
{
    cell(row, column).checked = checked;
    changed(row, column, Qt::CheckStateRole);
}

void RowsModel::changed(int row, int column, int role)
{
    const QModelIndex at = index(row, column);
    // A text change is announced for EditRole too, since both roles read the same text.
    emit dataChanged(at, at, role == Qt::DisplayRole ? QList<int>{Qt::DisplayRole, Qt::EditRole} : QList<int>{role});
}

int RowsModel::rowCount(const QModelIndex& parent) const
{
    // The zero check keeps the division below from dividing by zero.
    return parent.isValid() || m_dataColumns == 0 ? 0 : static_cast<int>(m_cells.size()) / m_dataColumns;
}

int RowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_dataColumns + 1; }

QVariant RowsModel::cellData(int row, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return isCheckColumn(column) ? QVariant() : QVariant(cell(row, column).text);
    case Qt::CheckStateRole:
        return isCheckColumn(column) ? QVariant(int(cell(row, column).checked ? Qt::Checked : Qt::Unchecked)) : QVariant();
    case Qt::TextAlignmentRole:
        return m_alignments[static_cast<size_t>(column)];
    default:
        return {};
    }
}

bool RowsModel::setCellData(int row, int column, int role, const QVariant& value)
{
    Cell& target = cell(row, column);
    if (role == Qt::CheckStateRole && isCheckColumn(column)) {
        // Only Qt::Checked counts as checked; a partial state reads as unchecked.
        const bool checked = value.toInt() == Qt::Checked;
        // An unchanged value succeeds without any signal.
        if (target.checked == checked)
            return true;
        target.checked = checked;
    } else if ((role == Qt::EditRole || role == Qt::DisplayRole) && !isCheckColumn(column)) {
        const QString text = value.toString();
        if (target.text == text)
            return true;
        target.text = text;
    } else {
        return false;
    }
    // This is the only place that emits edited, so changes made by code through setText or
    // setChecked do not emit it.
    changed(row, column, role == Qt::CheckStateRole ? role : int(Qt::DisplayRole));
    emit edited(row, column);
    return true;
}

Qt::ItemFlags RowsModel::cellFlags(int, int column) const
{
    if (isCheckColumn(column))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool RowsModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || count <= 0 || row < 0 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    const auto width = static_cast<std::ptrdiff_t>(m_dataColumns);
    // With width 3, row 1 and count 2 erase offsets 3 to 8.
    m_cells.erase(m_cells.begin() + row * width, m_cells.begin() + (row + count) * width);
    endRemoveRows();
    return true;
}

} // namespace grid

#include "moc_GridRowsModel.cpp"
