/*
 * Turns a table view or table widget into a grid: a leading marker column, captions, a picture
 * header, a delegate and Tab handling, with per-grid settings held in a GridState child. Functions
 * that store settings reach the state through requireState and expect setup to have run first;
 * readers use stateOf and give a plain answer without it. Values, check states and the marker go
 * into items on a QTableWidget and into the model's data on any other view. The marker follows the
 * current row through the connections setup makes.
 */
#include "platform/GridHelper.h"

#include "platform/GridHelperDelegate.h"
#include "platform/GridHelperPictures.h"
#include "platform/GridHelperState.h"
#include "platform/GridLook.h"
#include "platform/TabOrder.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QTableWidget>

// The grid's set-up, its marker, lists, values and shading. The delegate, the cell checks and the
// cell pictures have files of their own (GridHelperDelegate, GridHelperChecks, GridHelperPictures).
namespace grid {
namespace detail {

GridState* stateOf(const QTableView& table)
{
    // Only direct children are searched, by object name; the result is null when setup has not run
    // on this table.
    return table.findChild<GridState*>(QStringLiteral("gridState"), Qt::FindDirectChildrenOnly);
}

GridState& requireState(QTableView& table)
{
    GridState* state = stateOf(table);
    // Every setter that reaches the state this way needs setup to have run on this table first.
    Q_ASSERT_X(state, "grid", "grid::setup() must be called first");
    return *state;
}

} // namespace detail

namespace {

using detail::GridState;
using detail::requireState;
using detail::stateOf;

int rowsOf(const QTableView& table) { return table.model() ? table.model()->rowCount() : 0; }
int columnsOf(const QTableView& table) { return table.model() ? table.model()->columnCount() : 0; }

// A grid of items keeps the marker in an item of its own that only shows; a grid over a model
// tells the model (grid::RowsModel keeps the marked row).
void setMarkerText(QTableView& table, int row, const QString& text)
{
    // On a widget, an item is created only when there is text to show, so clearing a row that
    // never had a marker creates nothing. The item is only enabled, so it cannot be selected or
    // edited.
    if (auto* widget = qobject_cast<QTableWidget*>(&table)) {
        QTableWidgetItem* item = widget->item(row, MarkerColumn);
        if (!item) {
            if (text.isEmpty())
                return;
            item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            widget->setItem(row, MarkerColumn, item);
        }
        item->setText(text);
        return;
    }
    // On a model, the text goes through setData with the default EditRole.
    table.model()->setData(table.model()->index(row, MarkerColumn), text);
}

void moveMarker(QTableView& table, GridState& state, int row)
{
    // The old row is cleared only while it is still within the row count.
    if (state.markedRow == row)
        return;
    if (state.markedRow >= 0 && state.markedRow < rowsOf(table))
        setMarkerText(table, state.markedRow, QString());
    // markedRow records the row even when it is out of range, such as -1 for no current cell, so a
    // repeat call for that row does nothing.
    state.markedRow = row;
    if (row < 0 || row >= rowsOf(table))
        return;
    setMarkerText(table, row, markerText());
}

// The marker column is never the current cell: the row's first data cell is.
void leaveMarkerColumn(QTableView& table, int row, int column)
{
    // Acts only on the marker column, with a valid row, and only when a data column exists to move
    // to.
    if (column != MarkerColumn || row < 0 || columnsOf(table) <= FirstColumn)
        return;
    if (auto* widget = qobject_cast<QTableWidget*>(&table))
        widget->setCurrentCell(row, FirstColumn);
    else
        table.setCurrentIndex(table.model()->index(row, FirstColumn));
}

// Tab moves from cell to cell, and on from the last cell to the next control (Shift+Tab from the
// first cell back to the one before), so the grid never holds the focus for good.
class TabLeave final : public QObject {
public:
    explicit TabLeave(QTableView& table) : QObject(&table), m_table(table) { table.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_table || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab with Ctrl or Alt is left to other handlers.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const bool back = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (!back && key->key() != Qt::Key_Tab)
            return false;
        // Inside the grid, Tab goes on to the view's own cell-to-cell handling; only at the last
        // cell (first, going back) does the focus leave.
        if (!atEnd(back))
            return false;
        // The key is consumed only when focusPastWidget reports that it moved the focus; otherwise
        // the grid handles it.
        return platform::focusPastWidget(m_table, back ? platform::TabDirection::Backward : platform::TabDirection::Forward);
    }

private:
    bool atEnd(bool back) const
    {
        const QModelIndex current = m_table.currentIndex();
        const int row = current.isValid() ? current.row() : -1;
        const int column = current.isValid() ? current.column() : -1;
        // No current cell counts as the end, so Tab leaves the grid at once.
        if (row < 0 || column < 0)
            return true;
        const int step = back ? -1 : 1;
        // First a visible column is sought further along the same row, stopping before the marker
        // column; then any visible row beyond. Tab forward from the last visible column of the
        // last visible row reaches the end.
        for (int c = column + step; c >= FirstColumn && c < columnsOf(m_table); c += step)
            if (!m_table.isColumnHidden(c))
                return false;
        for (int r = row + step; r >= 0 && r < rowsOf(m_table); r += step)
            if (!m_table.isRowHidden(r))
                return false;
        return true;
    }

    QTableView& m_table;
};

} // namespace

void setup(QTableView& table, const std::vector<Column>& columns)
{
    auto* state = new GridState(table);
    // An uncaptioned read-only column goes ahead of the caller's columns, so the state's column
    // list always includes the marker.
    state->columns.push_back({QString(), ReadOnly});
    state->columns.insert(state->columns.end(), columns.begin(), columns.end());

    table.setHorizontalHeader(detail::makePictureHeader(table));
    auto* widget = qobject_cast<QTableWidget*>(&table);
    if (widget) {
        widget->setColumnCount(static_cast<int>(state->columns.size()));
    } else {
        // A plain view must already have its model, with exactly as many columns as the caller's
        // plus the marker, since the view's columns cannot be set here.
        Q_ASSERT_X(table.model() && columnsOf(table) == static_cast<int>(state->columns.size()), "grid",
                   "a view's model is set, with its columns, before grid::setup()");
    }
    QStringList captions;
    for (const Column& column : state->columns)
        captions << column.caption;
    if (widget)
        widget->setHorizontalHeaderLabels(captions);
    else
        for (int column = 0; column < captions.size(); ++column)
            table.model()->setHeaderData(column, Qt::Horizontal, captions[column]);
    table.verticalHeader()->hide();
    // The marker column's width comes from the font and stays fixed.
    table.setColumnWidth(MarkerColumn, markerColumnWidth(table.fontMetrics()));
    table.horizontalHeader()->setSectionResizeMode(MarkerColumn, QHeaderView::Fixed);
    table.setItemDelegate(detail::makeDelegate(table, *state));
    showRowsWhole(table);
    // TabLeave installs itself as the table's event filter and is parented to it, so no pointer to
    // it is kept.
    new TabLeave(table);

    const auto currentMoved = [&table, state](int row, int column) {
        moveMarker(table, *state, row);
        leaveMarkerColumn(table, row, column);
    };
    // The connections use the state as their context, so they end when the state is destroyed.
    if (widget)
        QObject::connect(widget, &QTableWidget::currentCellChanged, state,
                         [currentMoved](int row, int column, int, int) { currentMoved(row, column); });
    else
        QObject::connect(table.selectionModel(), &QItemSelectionModel::currentChanged, state,
                         [currentMoved](const QModelIndex& current) {
                             currentMoved(current.isValid() ? current.row() : -1,
                                          current.isValid() ? current.column() : -1);
                         });
    if (!widget)
        // New rows: the model has dropped its marker with the old ones.
        QObject::connect(table.model(), &QAbstractItemModel::modelReset, state, [state] { state->markedRow = -1; });
    QObject::connect(table.model(), &QAbstractItemModel::rowsRemoved, state, [&table, state] {
        // Removed rows shift the numbers, so the old marked row is forgotten instead of cleared;
        // the marker then goes to whatever row is now current.
        state->markedRow = -1;
        moveMarker(table, *state, table.currentIndex().isValid() ? table.currentIndex().row() : -1);
    });
}

void setStoredNameColumn(QTableView& table, int column) { requireState(table).storedNameColumns.insert(column); }

QString shownText(const QTableView& table, int row, int column)
{
    const QModelIndex index = table.model()->index(row, column);
    const GridState* state = stateOf(table);
    return state ? state->shownText(index) : index.data(Qt::EditRole).toString();
}

void setColumnList(QTableView& table, int column, const QStringList& items)
{
    requireState(table).columnLists[column] = items;
}

void setCellList(QTableView& table, int row, int column, const QStringList& items)
{
    GridState& state = requireState(table);
    // An empty list drops the cell's own list, so the column's list applies to it again.
    if (items.isEmpty())
        state.cellLists.erase({row, column});
    else
        state.cellLists[{row, column}] = items;
}

QStringList listFor(const QTableView& table, int row, int column)
{
    const GridState* state = stateOf(table);
    if (!state)
        return {};
    // A cell's own list wins over its column's; with neither, the list is empty.
    if (const auto cell = state->cellLists.find({row, column}); cell != state->cellLists.end())
        return cell->second;
    if (const auto col = state->columnLists.find(column); col != state->columnLists.end())
        return col->second;
    return {};
}

void setColumnEntries(QTableView& table, int column, std::vector<Entry> entries)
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

void setCellValue(QTableView& table, int row, int column, const QVariant& value)
{
    QString text;
    const GridState& state = requireState(table);
    // The shown text is the first entry whose value equals the given one. With no match or an
    // invalid value the text is empty, but the value itself is still stored under UserRole, where
    // cellValue reads it back.
    if (const auto entries = state.columnEntries.find(column); entries != state.columnEntries.end() && value.isValid())
        for (const Entry& entry : entries->second)
            if (entry.value == value) {
                text = entry.text;
                break;
            }
    if (auto* widget = qobject_cast<QTableWidget*>(&table)) {
        QTableWidgetItem& item = cellItem(*widget, row, column);
        item.setText(text);
        item.setData(Qt::UserRole, value);
        return;
    }
    const QModelIndex index = table.model()->index(row, column);
    // Both roles are set in one setItemData call.
    table.model()->setItemData(index, {{Qt::EditRole, text}, {Qt::UserRole, value}});
}

QVariant cellValue(const QTableView& table, int row, int column)
{
    return table.model()->index(row, column).data(Qt::UserRole);
}

void setChecked(QTableView& table, int row, int column, bool checked)
{
    const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
    if (auto* widget = qobject_cast<QTableWidget*>(&table)) {
        QTableWidgetItem& item = cellItem(*widget, row, column);
        // These flags replace the item's own, making it checkable and selectable but not editable.
        item.setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item.setCheckState(state);
        return;
    }
    table.model()->setData(table.model()->index(row, column), state, Qt::CheckStateRole);
}

bool isChecked(const QTableView& table, int row, int column)
{
    // Only Qt::Checked reads true; unchecked, partly checked or no check state reads false.
    return table.model()->index(row, column).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void setTotalsRow(QTableView& table, int row, bool totals)
{
    GridState& state = requireState(table);
    if (totals)
        state.totalsRows.insert(row);
    else
        state.totalsRows.erase(row);
    // The viewport is repainted so that the shading from cellBrush changes at once.
    table.viewport()->update();
}

void setCellButton(QTableView& table, int column, CellButtonHandler handler)
{
    requireState(table).buttons[column] = std::move(handler);
}

void setDateTimeFormats(QTableView& table, const QString& dateFormat, const QString& timeFormat)
{
    GridState& state = requireState(table);
    state.dateFormat = dateFormat;
    state.timeFormat = timeFormat;
}

bool isReadOnly(const QTableView& table, int row, int column)
{
    const GridState* state = stateOf(table);
    if (!state)
        return false;
    // Without grid state nothing is read-only; with it, the marker column, ReadOnly columns and
    // totals rows are.
    return column == MarkerColumn || state->kindOf(column) == ReadOnly || state->totalsRows.count(row) > 0;
}

QBrush cellBrush(const QTableView& table, int row, int column)
{
    if (!isReadOnly(table, row, column))
        return {};
    // Editable cells get an empty brush, read-only ones the palette's shaded brush.
    return shadedBrush(table.palette());
}

} // namespace grid
