/*
 * A flat table model for the registry window. It keeps one Row per line, each a category, an item
 * or an empty placeholder, and column 0 is left to the grid helper's marker. Data columns map to
 * texts through textIndex, which subtracts one from the column. Category rows answer the shade, a
 * bold font and the outline's roles, and only their first column has text. Item rows show their
 * texts, align number columns right and accept edits only before ReceivedCol. Every change to
 * m_rows goes through a method that emits the matching model signal.
 */
#include "gifts/RegistryGrid.h"

#include "gifts/RegistryOutline.h"
#include "platform/GridHelper.h"

#include <utility>

namespace gifts {
namespace {

// The quantities and prices stand right, as amounts do.
bool isRegistryNumberColumn(int column)
{
    // RegisteredCol, UnitPriceCol and every column from ReceivedCol on (Received and Return) are
    // right-aligned.
    return column == RegistryGrid::RegisteredCol || column == RegistryGrid::UnitPriceCol
           || column >= RegistryGrid::ReceivedCol;
}
// The received and returned quantities are only shown.
bool isRegistryEditableColumn(int column) { return column < RegistryGrid::ReceivedCol; }

} // namespace

RegistryGrid::RegistryGrid(QBrush categoryShade, QFont categoryFont, QObject* parent)
    : grid::GridModel(parent), m_shade(std::move(categoryShade)), m_font(std::move(categoryFont))
{
    // Category rows are bold whatever weight the given font had.
    m_font.setBold(true);
}

void RegistryGrid::setRows(std::vector<Row> rows)
{
    // A full reset; views drop their current index and per-row state.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void RegistryGrid::insertRow(int row, Row data)
{
    // `row` is the insert position, from 0 up to the row count; the begin call must come before
    // the vector changes.
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, std::move(data));
    endInsertRows();
}

void RegistryGrid::setRow(int row, Row data)
{
    m_rows[static_cast<std::size_t>(row)] = std::move(data);
    // Covers the row from FirstColumn to DataColumns, the last column, because columnCount is
    // DataColumns + 1.
    emit dataChanged(index(row, grid::FirstColumn), index(row, DataColumns));
}

void RegistryGrid::setText(int row, int column, const QString& text)
{
    // Column ItemCol (1) maps to texts[0] and ReturnCol (8) to texts[7].
    m_rows[static_cast<std::size_t>(row)].texts[textIndex(column)] = text;
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

int RegistryGrid::rowCount(const QModelIndex& parent) const
{
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

// One more than DataColumns for column 0: with ReturnCol = 8 the view gets 9 columns.
int RegistryGrid::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : DataColumns + 1; }

bool RegistryGrid::removeRows(int row, int count, const QModelIndex& parent)
{
    // Rejects ranges that run past the end; with 5 rows, row 3 and count 3 reach row 6 and fail.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    endRemoveRows();
    return true;
}

QVariant RegistryGrid::categoryData(const Row& category, int column, int role) const
{
    // The shade is given for every column, so the whole category row is shaded, not just its
    // label.
    if (role == Qt::BackgroundRole)
        return m_shade;
    if (column != grid::FirstColumn)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    // The text shown and edited is the arrow label from categoryLabel, built from the stored name
    // and the expanded state.
    case Qt::EditRole: return categoryLabel(category.texts[0], category.expanded);
    case Qt::FontRole: return m_font;
    case CategoryIdRole: return category.id;
    // The bare name without the arrow, which RegistryOutline reads back through CategoryNameRole.
    case CategoryNameRole: return category.texts[0];
    case ExpandedRole: return category.expanded;
    default: return {};
    }
}

QVariant RegistryGrid::cellData(int row, int column, int role) const
{
    const Row& shown = this->row(row);
    if (shown.kind == Kind::Category)
        return categoryData(shown, column, role);
    // An empty row answers no role, so it shows nothing.
    if (shown.kind == Kind::Empty)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return shown.texts[textIndex(column)];
    case Qt::TextAlignmentRole:
        return isRegistryNumberColumn(column) ? QVariant::fromValue(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default: return {};
    }
}

bool RegistryGrid::setCellData(int row, int column, int role, const QVariant& value)
{
    Row& target = m_rows[static_cast<std::size_t>(row)];
    // ExpandedRole is the only value a category row takes; RegistryOutline::showLabel writes it
    // through the model's setData.
    if (target.kind == Kind::Category && column == grid::FirstColumn && role == ExpandedRole) {
        target.expanded = value.toBool();
        const QModelIndex at = index(row, column);
        emit dataChanged(at, at);
        return true;
    }
    // Anything other than a display or edit value on an editable item column is refused.
    if (target.kind != Kind::Item || !isRegistryEditableColumn(column) || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    // Returns whatever takeEditedText reports for the new value, with the row and column passed
    // along.
    return takeEditedText(target.texts[textIndex(column)], value, row, column);
}

Qt::ItemFlags RegistryGrid::cellFlags(int row, int column) const
{
    // Category and empty rows, and the received and returned columns, can be selected but not
    // edited.
    if (this->row(row).kind == Kind::Item && isRegistryEditableColumn(column))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace gifts

#include "moc_RegistryGrid.cpp"
