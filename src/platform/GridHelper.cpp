#include "platform/GridHelper.h"

#include "platform/GridHelperDelegate.h"
#include "platform/GridHelperPictures.h"
#include "platform/GridHelperState.h"
#include "platform/GridLook.h"

#include <QHeaderView>
#include <QTableWidget>

// The grid's set-up, its marker, lists, values and shading. The delegate, the cell checks and the
// cell pictures have files of their own (GridHelperDelegate, GridHelperChecks, GridHelperPictures).
namespace grid {
namespace detail {

GridState* stateOf(const QTableWidget& table)
{
    return table.findChild<GridState*>(QStringLiteral("gridState"), Qt::FindDirectChildrenOnly);
}

GridState& requireState(QTableWidget& table)
{
    GridState* state = stateOf(table);
    Q_ASSERT_X(state, "grid", "grid::setup() must be called first");
    return *state;
}

} // namespace detail

namespace {

using detail::GridState;
using detail::requireState;
using detail::stateOf;

void moveMarker(QTableWidget& table, GridState& state, int row)
{
    if (state.markedRow == row)
        return;
    if (state.markedRow >= 0 && state.markedRow < table.rowCount())
        if (QTableWidgetItem* old = table.item(state.markedRow, MarkerColumn))
            old->setText(QString());
    state.markedRow = row;
    if (row < 0 || row >= table.rowCount())
        return;
    QTableWidgetItem* item = table.item(row, MarkerColumn);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        table.setItem(row, MarkerColumn, item);
    }
    item->setText(markerText());
}

} // namespace

void setup(QTableWidget& table, const std::vector<Column>& columns)
{
    auto* state = new GridState(table);
    state->columns.push_back({QString(), ReadOnly});
    state->columns.insert(state->columns.end(), columns.begin(), columns.end());

    table.setHorizontalHeader(detail::makePictureHeader(table));
    table.setColumnCount(static_cast<int>(state->columns.size()));
    QStringList captions;
    for (const Column& column : state->columns)
        captions << column.caption;
    table.setHorizontalHeaderLabels(captions);
    table.verticalHeader()->hide();
    table.setColumnWidth(MarkerColumn, markerColumnWidth(table.fontMetrics()));
    table.horizontalHeader()->setSectionResizeMode(MarkerColumn, QHeaderView::Fixed);
    table.setItemDelegate(detail::makeDelegate(table, *state));

    QObject::connect(&table, &QTableWidget::currentCellChanged, state,
                     [&table, state](int row, int column, int, int) {
                         moveMarker(table, *state, row);
                         // The marker column is never the current cell: the row's first data cell is.
                         if (column == MarkerColumn && row >= 0 && table.columnCount() > FirstColumn)
                             table.setCurrentCell(row, FirstColumn);
                     });
    QObject::connect(table.model(), &QAbstractItemModel::rowsRemoved, state, [&table, state] {
        state->markedRow = -1;
        moveMarker(table, *state, table.currentRow());
    });
}

void setColumnList(QTableWidget& table, int column, const QStringList& items)
{
    requireState(table).columnLists[column] = items;
}

void setCellList(QTableWidget& table, int row, int column, const QStringList& items)
{
    GridState& state = requireState(table);
    if (items.isEmpty())
        state.cellLists.erase({row, column});
    else
        state.cellLists[{row, column}] = items;
}

QStringList listFor(const QTableWidget& table, int row, int column)
{
    const GridState* state = stateOf(table);
    if (!state)
        return {};
    if (const auto cell = state->cellLists.find({row, column}); cell != state->cellLists.end())
        return cell->second;
    if (const auto col = state->columnLists.find(column); col != state->columnLists.end())
        return col->second;
    return {};
}

void setColumnEntries(QTableWidget& table, int column, std::vector<Entry> entries)
{
    requireState(table).columnEntries[column] = std::move(entries);
}

namespace {
QTableWidgetItem& cellItem(QTableWidget& table, int row, int column)
{
    QTableWidgetItem* item = table.item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table.setItem(row, column, item);
    }
    return *item;
}
} // namespace

void setCellValue(QTableWidget& table, int row, int column, const QVariant& value)
{
    QString text;
    const GridState& state = requireState(table);
    if (const auto entries = state.columnEntries.find(column); entries != state.columnEntries.end() && value.isValid())
        for (const Entry& entry : entries->second)
            if (entry.value == value) {
                text = entry.text;
                break;
            }
    QTableWidgetItem& item = cellItem(table, row, column);
    item.setText(text);
    item.setData(Qt::UserRole, value);
}

QVariant cellValue(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->data(Qt::UserRole) : QVariant();
}

void setChecked(QTableWidget& table, int row, int column, bool checked)
{
    QTableWidgetItem& item = cellItem(table, row, column);
    item.setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item.setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool isChecked(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    return item && item->checkState() == Qt::Checked;
}

void setTotalsRow(QTableWidget& table, int row, bool totals)
{
    GridState& state = requireState(table);
    if (totals)
        state.totalsRows.insert(row);
    else
        state.totalsRows.erase(row);
    table.viewport()->update();
}

void setCellButton(QTableWidget& table, int column, CellButtonHandler handler)
{
    requireState(table).buttons[column] = std::move(handler);
}

void setDateTimeFormats(QTableWidget& table, const QString& dateFormat, const QString& timeFormat)
{
    GridState& state = requireState(table);
    state.dateFormat = dateFormat;
    state.timeFormat = timeFormat;
}

bool isReadOnly(const QTableWidget& table, int row, int column)
{
    const GridState* state = stateOf(table);
    if (!state)
        return false;
    return column == MarkerColumn || state->kindOf(column) == ReadOnly || state->totalsRows.count(row) > 0;
}

QBrush cellBrush(const QTableWidget& table, int row, int column)
{
    if (!isReadOnly(table, row, column))
        return {};
    return shadedBrush(table.palette());
}

} // namespace grid
