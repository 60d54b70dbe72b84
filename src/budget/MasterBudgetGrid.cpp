/*
 * Table model for the master budget grid: setRows swaps in the categories, the totals caption and
 * the totals texts in one model reset, dropping every picture set on a cell. cellData hands the
 * totals row to totalsData; on other rows each column maps to a field of Row, with amount columns
 * indexed from ColSuggestedBudget. setCellData stores per-cell pictures on any row, takes check
 * changes of the required column, and passes text edits to takeEditedText.
 */
#include "budget/MasterBudgetGrid.h"

#include "platform/GridHelper.h"

#include <QFont>
#include <algorithm>

namespace budget {

using namespace masterbudget;

void MasterBudgetGrid::setRows(std::vector<Row> rows, QString totalsCaption,
                               std::array<QString, AmountColumns> totals)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_totalsCaption = std::move(totalsCaption);
    m_totals = std::move(totals);
    // Per-cell pictures are keyed by row and column, so they are dropped once the rows they
    // referred to are replaced.
    m_pictures.clear();
    endResetModel();
}

// Neither a reset nor a dataChanged signal is emitted here.
void MasterBudgetGrid::setButtons(std::vector<int> columns, QPixmap picture)
{
    m_buttonColumns = std::move(columns);
    m_button = std::move(picture);
}

QString MasterBudgetGrid::category(int row) const
{
    return row == totalsRow() ? m_totalsCaption : m_rows[static_cast<std::size_t>(row)].category;
}

int MasterBudgetGrid::rowCount(const QModelIndex& parent) const
{
    // With no categories the grid has no rows at all, not even a totals row; with 3 it has 4, the
    // totals at index 3.
    return parent.isValid() || m_rows.empty() ? 0 : static_cast<int>(m_rows.size()) + 1;
}

// Columns run from the marker column 0 to ColOverUnder (9), ten in all.
int MasterBudgetGrid::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColOverUnder + 1; }

bool MasterBudgetGrid::isButton(int column) const
{
    return std::find(m_buttonColumns.begin(), m_buttonColumns.end(), column) != m_buttonColumns.end();
}

QVariant MasterBudgetGrid::totalsData(int column, int role) const
{
    // The marker and ID columns of the totals row give nothing, not even the bold font.
    if (column < ColVendorRequired)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (column == ColCategory)
            return m_totalsCaption;
        // Totals are indexed from the first amount column: ColActual (6) minus ColSuggestedBudget
        // (4) reads m_totals[2].
        return column >= ColSuggestedBudget ? QVariant(m_totals[static_cast<std::size_t>(column - ColSuggestedBudget)])
                                            : QVariant();
    case Qt::FontRole: {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    case Qt::TextAlignmentRole:
        return column >= ColSuggestedBudget ? QVariant::fromValue(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

QVariant MasterBudgetGrid::cellData(int row, int column, int role) const
{
    if (row == totalsRow())
        return totalsData(column, role);
    const Row& shown = m_rows[static_cast<std::size_t>(row)];
    // A cell's own picture is checked before the button columns. The totals row returns earlier
    // through totalsData, which has no picture role, so it never shows a button.
    if (role == grid::PictureRole) {
        if (const auto own = m_pictures.find({row, column}); own != m_pictures.end())
            return own->second;
        return isButton(column) ? QVariant(m_button) : QVariant();
    }
    switch (column) {
    case ColVendorRequired:
        return role == Qt::CheckStateRole ? QVariant(int(shown.required ? Qt::Checked : Qt::Unchecked)) : QVariant();
    case ColCategory:
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(shown.category) : QVariant();
    case ColCategoryID:
        return {};
    default:
        break;
    }
    switch (role) {
    case Qt::DisplayRole:
    // ColBalanceDue (8) reads amounts[4].
    case Qt::EditRole: return shown.amounts[static_cast<std::size_t>(column - ColSuggestedBudget)];
    case Qt::TextAlignmentRole: return QVariant::fromValue(int(Qt::AlignRight | Qt::AlignVCenter));
    default: return {};
    }
}

bool MasterBudgetGrid::setCellData(int row, int column, int role, const QVariant& value)
{
    if (role == grid::PictureRole) {
        // An invalid value is stored as an empty pixmap so that the cell keeps an entry of its own
        // and shows nothing, instead of falling back to the button picture.
        m_pictures[{row, column}] = value.isValid() ? value : QVariant(QPixmap());
        const QModelIndex at = index(row, column);
        emit dataChanged(at, at, {role});
        return true;
    }
    if (row == totalsRow())
        return false;
    Row& target = m_rows[static_cast<std::size_t>(row)];
    if (column == ColVendorRequired && role == Qt::CheckStateRole) {
        const bool required = value.toInt() == Qt::Checked;
        // Only a real change is reported through editedThroughView; setting the same state still
        // returns true.
        if (required != target.required) {
            target.required = required;
            editedThroughView(row, column);
        }
        return true;
    }
    if (column >= ColCategory && (role == Qt::EditRole || role == Qt::DisplayRole))
        return takeEditedText(column == ColCategory ? target.category
                                                    : target.amounts[static_cast<std::size_t>(column - ColSuggestedBudget)],
                              value, row, column);
    return false;
}

Qt::ItemFlags MasterBudgetGrid::cellFlags(int row, int column) const
{
    // The totals row is enabled only, so it can be neither selected nor edited.
    if (row == totalsRow())
        return Qt::ItemIsEnabled;
    if (column == ColVendorRequired)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

} // namespace budget
