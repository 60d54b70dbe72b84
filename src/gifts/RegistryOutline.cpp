/*
 * Adds outline behaviour to a QTableView: each category row heads the item rows up to the next
 * category row, and collapsing hides them in the view. A row counts as a category when its first
 * cell answers CategoryIdRole. The expanded state is stored under ExpandedRole, so the model can
 * be a QTableWidget (m_items, non-null only then) or a model such as RegistryGrid. An event filter
 * on the table and its viewport turns arrow clicks, double clicks and the +, -, Left and Right
 * keys into toggleByUser, which calls the optional beforeToggle and beforeExpand hooks.
 */
#include "gifts/RegistryOutline.h"

#include "platform/GridHelper.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <algorithm>

namespace gifts {

void limitItemColumns(QTableView& grid, const CDBConnection& db, const QString& dbTable, int itemColumn,
                      int manufacturerColumn, int descriptionColumn)
{
    // Passes the item, manufacturer and description columns, with their database column names and
    // labels, to grid::setColumnLimits for the given table.
    grid::setColumnLimits(grid, db, dbTable,
                          {{itemColumn, QStringLiteral("Item"), QObject::tr("item")},
                           {manufacturerColumn, QStringLiteral("Manufacturer"), QObject::tr("manufacturer")},
                           {descriptionColumn, QStringLiteral("Description"), QObject::tr("description")}});
}

RegistryOutline::RegistryOutline(QTableView& table)
    : QObject(&table), m_table(table), m_items(qobject_cast<QTableWidget*>(&table)), m_tableType(table.metaObject()),
      m_viewport(table.viewport())
{
    // Mouse presses arrive at the viewport and key presses at the table, so both are filtered.
    m_viewport->installEventFilter(this);
    m_table.installEventFilter(this);
    // The grid helper puts its marker on every current row; a category row shows none. The
    // selection model is the table's own while its model stays.
    connect(m_table.selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        const int row = current.row();
        if (!isCategoryRow(row))
            return;
        const QModelIndex marker = m_table.model()->index(row, grid::MarkerColumn);
        // The marker is cleared only when it has text, so an already blank cell gets no setData.
        if (!marker.data().toString().isEmpty())
            m_table.model()->setData(marker, QString());
    });
}

int RegistryOutline::rowCount() const { return m_table.model()->rowCount(); }

QVariant RegistryOutline::headData(int row, int role) const
{
    // Rows out of range, such as the -1 rowAt returns below the last row, give an invalid value,
    // so they never count as a category.
    return row >= 0 && row < rowCount() ? m_table.model()->index(row, grid::FirstColumn).data(role) : QVariant();
}

void RegistryOutline::insertCategoryRow(int row, qint64 categoryId, const QString& name)
{
    m_items->insertRow(row);
    setCategoryRow(row, categoryId, name);
}

void RegistryOutline::setCategoryRow(int row, qint64 categoryId, const QString& name)
{
    const QBrush shade = m_items->palette().brush(QPalette::Button);
    // Every column gets a non-editable item so that no cell of a category row opens an editor.
    for (int column = 0; column < m_items->columnCount(); ++column) {
        auto* item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setBackground(shade);
        m_items->setItem(row, column, item);
    }
    QTableWidgetItem* head = m_items->item(row, grid::FirstColumn);
    head->setData(CategoryIdRole, categoryId);
    head->setData(CategoryNameRole, name);
    QFont bold = m_table.font();
    bold.setBold(true);
    head->setFont(bold);
    // New category rows start collapsed; showLabel also writes the arrow label.
    showLabel(row, false);
    // The first cell spans the remaining columns so the label runs across the row.
    m_items->setSpan(row, grid::FirstColumn, 1, m_items->columnCount() - grid::FirstColumn);
}

bool RegistryOutline::isCategoryRow(int row) const
{
    return headData(row, CategoryIdRole).isValid();
}

int RegistryOutline::categoryRowOf(int row) const
{
    // The start is clamped to the last row and the scan goes upward; -1 means no category lies at
    // or above `row`.
    for (int r = std::min(row, rowCount() - 1); r >= 0; --r)
        if (isCategoryRow(r))
            return r;
    return -1;
}

int RegistryOutline::endOfCategory(int categoryRow) const
{
    // Returns the row after the category's last item: the next category row, or rowCount. With
    // categories at rows 0 and 4, endOfCategory(0) is 4.
    int row = categoryRow + 1;
    while (row < rowCount() && !isCategoryRow(row))
        ++row;
    return row;
}

qint64 RegistryOutline::categoryId(int categoryRow) const
{
    return headData(categoryRow, CategoryIdRole).toLongLong();
}

QString RegistryOutline::categoryName(int categoryRow) const
{
    return headData(categoryRow, CategoryNameRole).toString();
}

int RegistryOutline::rowOfCategory(qint64 id) const
{
    for (int row = 0; row < rowCount(); ++row)
        if (isCategoryRow(row) && categoryId(row) == id)
            return row;
    return -1;
}

bool RegistryOutline::isExpanded(int categoryRow) const
{
    return headData(categoryRow, ExpandedRole).toBool();
}

void RegistryOutline::setExpanded(int categoryRow, bool expanded)
{
    // Rows that are not categories are ignored, so item rows cannot be toggled by mistake.
    if (!isCategoryRow(categoryRow))
        return;
    showLabel(categoryRow, expanded);
    const int end = endOfCategory(categoryRow);
    for (int row = categoryRow + 1; row < end; ++row)
        m_table.setRowHidden(row, !expanded);
}

void RegistryOutline::collapseAll()
{
    // Only expanded categories get a new label and only visible item rows are hidden, which avoids
    // redundant model and view updates.
    for (int row = 0; row < rowCount(); ++row) {
        if (isCategoryRow(row)) {
            if (isExpanded(row))
                showLabel(row, false);
        } else if (!m_table.isRowHidden(row)) {
            m_table.setRowHidden(row, true);
        }
    }
}

void RegistryOutline::followCategory(int row)
{
    const int category = categoryRowOf(row);
    // An item row takes its category's visibility; category rows and rows above the first category
    // are left as they are.
    if (category >= 0 && category != row)
        m_table.setRowHidden(row, !isExpanded(category));
}

void RegistryOutline::showLabel(int categoryRow, bool expanded)
{
    const QModelIndex head = m_table.model()->index(categoryRow, grid::FirstColumn);
    // The state lives in the model under ExpandedRole; a QTableWidget item does not build the
    // label itself, so its text is rewritten here.
    m_table.model()->setData(head, expanded, ExpandedRole);
    if (m_items) {
        const QString name = head.data(CategoryNameRole).toString();
        m_items->item(categoryRow, grid::FirstColumn)->setText(categoryLabel(name, expanded));
    }
}

QString categoryLabel(const QString& name, bool expanded)
{
    // The arrow character differs between the expanded and collapsed states and is followed by a
    // space and the name.
    return (expanded ? QStringLiteral("\u25BE ") : QStringLiteral("\u25B8 ")) + name;
}

void RegistryOutline::toggleByUser(int categoryRow)
{
    // beforeToggle runs on every user toggle, whether it collapses or expands.
    if (beforeToggle)
        beforeToggle(categoryRow);
    if (isExpanded(categoryRow)) {
        setExpanded(categoryRow, false);
        return;
    }
    // The category row is made current before beforeExpand runs; if the hook returns false,
    // expansion stops but the row stays current.
    m_table.setCurrentIndex(m_table.model()->index(categoryRow, grid::FirstColumn));
    if (beforeExpand && !beforeExpand(categoryRow))
        return;
    setExpanded(categoryRow, true);
}

bool RegistryOutline::eventFilter(QObject* watched, QEvent* event)
{
    // The table's destruction still sends its viewport and itself events (focus, hiding) before
    // this child goes; from its start the table may not be called, so the filters go first.
    if (parent()->metaObject() != m_tableType) {
        if (m_viewport)
            m_viewport->removeEventFilter(this);
        parent()->removeEventFilter(this);
        return false;
    }
    if (watched == m_viewport
        && (event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseButtonPress)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        const int row = m_table.rowAt(at.y());
        if (mouse->button() == Qt::LeftButton && isCategoryRow(row)) {
            // The clickable arrow area runs from the column's left edge across the arrow and two
            // spaces, plus 6 pixels.
            const int arrowEnd = m_table.columnViewportPosition(grid::FirstColumn)
                                 + m_table.fontMetrics().horizontalAdvance(QStringLiteral("\u25BE  ")) + 6;
            // A double click anywhere on a category row toggles it, and a single press only on the
            // arrow. Returning true keeps the view from also selecting or editing the row.
            if (event->type() == QEvent::MouseButtonDblClick || at.x() <= arrowEnd) {
                toggleByUser(row);
                return true;
            }
        }
    } else if (watched == &m_table && event->type() == QEvent::KeyPress && !grid::isEditing(m_table)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = m_table.currentIndex().row();
        if (isCategoryRow(row)) {
            const bool open = key == Qt::Key_Right || key == Qt::Key_Plus;
            const bool close = key == Qt::Key_Left || key == Qt::Key_Minus;
            // Right or + only expands a collapsed category, and Left or - only collapses an
            // expanded one; any other key, such as Left on a collapsed row, reaches the table as
            // usual.
            if ((open && !isExpanded(row)) || (close && isExpanded(row))) {
                toggleByUser(row);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace gifts

#include "moc_RegistryOutline.cpp"
