/*
 * Serves the window's family rows to a Qt view as a flat, read-only table: column 0 is left empty,
 * column 1 holds the last name, and each later column holds one person's name with a box picture
 * as its decoration. The model keeps a reference to the rows rather than a copy, so the owner must
 * call rowsReplaced after replacing or rebuilding them. The owner calls personChanged after
 * flipping one person's mark.
 */
#include "invitations/InviteGridModel.h"

#include "invitations/InviteRows.h"

#include <utility>

namespace invitations {

// m_rows binds to the caller's vector, which must outlive the model. The column count is taken
// once here and again only in rowsReplaced.
InviteGridModel::InviteGridModel(const std::vector<FamilyRow>& rows, Boxes boxes, QObject* parent)
    : grid::GridModel(parent), m_rows(rows), m_boxes(std::move(boxes)), m_columns(gridColumnCount(rows))
{
}

void InviteGridModel::rowsReplaced()
{
    // The column count is recomputed between the begin and end of the reset, so views never see it
    // change outside a reset.
    beginResetModel();
    m_columns = gridColumnCount(m_rows);
    endResetModel();
}

void InviteGridModel::personChanged(int row, std::size_t cell)
{
    // Cell indexes count from the first person, so cell 0 of a row is column 2.
    const QModelIndex at = index(row, FirstPersonColumn + static_cast<int>(cell));
    emit dataChanged(at, at, {Qt::DecorationRole});
}

int InviteGridModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has rows; items have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int InviteGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns; }

QVariant InviteGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The persons' columns come and go with the rows shown; each is captioned by its place.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns)
        return columnHeader(section);
    // Vertical headers and other roles fall back to the base model.
    return grid::GridModel::headerData(section, orientation, role);
}

const PersonCell* InviteGridModel::person(int row, int column) const
{
    // The row must be in range; only the column is checked.
    const std::vector<PersonCell>& cells = m_rows[static_cast<std::size_t>(row)].cells;
    const auto cell = static_cast<std::size_t>(column - FirstPersonColumn);
    // Columns 0 and 1 give no person. Columns past a short row's cells give none too: with 2 cells
    // and 5 columns, column 4 is cell 2, which is past the end, so it is null and shows empty.
    return column >= FirstPersonColumn && cell < cells.size() ? &cells[cell] : nullptr;
}

const QIcon& InviteGridModel::boxOf(const PersonCell& person) const
{
    // An empty place (no partner) shows no box: there is nobody to invite.
    if (person.name.trimmed().isEmpty() && person.guestId == 0)
        return m_boxes.none;
    return person.invited ? m_boxes.ticked : m_boxes.empty;
}

QVariant InviteGridModel::cellData(int row, int column, int role) const
{
    // UserRole gives the family's groupId here and a person's guestId below.
    if (column == LastNameColumn) {
        const FamilyRow& family = m_rows[static_cast<std::size_t>(row)];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return family.lastName;
        case Qt::UserRole: return family.groupId;
        default: return {};
        }
    }
    const PersonCell* shown = person(row, column);
    if (!shown)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return shown->name;
    case Qt::DecorationRole: return boxOf(*shown);
    case Qt::UserRole: return shown->guestId;
    case Qt::TextAlignmentRole: return QVariant::fromValue(int(Qt::AlignLeft | Qt::AlignVCenter));
    default: return {};
    }
}

// There is no ItemIsEditable flag, so views cannot edit cells in place.
Qt::ItemFlags InviteGridModel::cellFlags(int, int) const { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }

} // namespace invitations

#include "moc_InviteGridModel.cpp"
