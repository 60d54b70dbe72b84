#include "gifts/RegistryOutline.h"

#include "platform/GridHelper.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>

namespace gifts {
namespace {

// Kept on the category row's first data cell.
constexpr int CategoryIdRole = Qt::UserRole + 40;
constexpr int NameRole = Qt::UserRole + 41;
constexpr int ExpandedRole = Qt::UserRole + 42;

QTableWidgetItem* headItem(const QTableWidget& table, int row)
{
    return row >= 0 && row < table.rowCount() ? table.item(row, grid::FirstColumn) : nullptr;
}

} // namespace

void limitItemColumns(QTableWidget& grid, const CDBConnection& db, const QString& dbTable, int itemColumn,
                      int manufacturerColumn, int descriptionColumn)
{
    grid::setColumnLimits(grid, db, dbTable,
                          {{itemColumn, QStringLiteral("Item"), QObject::tr("item")},
                           {manufacturerColumn, QStringLiteral("Manufacturer"), QObject::tr("manufacturer")},
                           {descriptionColumn, QStringLiteral("Description"), QObject::tr("description")}});
}

RegistryOutline::RegistryOutline(QTableWidget& table) : QObject(&table), m_table(table), m_viewport(table.viewport())
{
    m_viewport->installEventFilter(this);
    m_table.installEventFilter(this);
    // The grid helper puts its marker on every current row; a category row shows none.
    connect(&m_table, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (isCategoryRow(row))
            if (QTableWidgetItem* marker = m_table.item(row, grid::MarkerColumn))
                marker->setText(QString());
    });
}

void RegistryOutline::insertCategoryRow(int row, qint64 categoryId, const QString& name)
{
    m_table.insertRow(row);
    setCategoryRow(row, categoryId, name);
}

void RegistryOutline::setCategoryRow(int row, qint64 categoryId, const QString& name)
{
    const QBrush shade = m_table.palette().brush(QPalette::Button);
    for (int column = 0; column < m_table.columnCount(); ++column) {
        auto* item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setBackground(shade);
        m_table.setItem(row, column, item);
    }
    QTableWidgetItem* head = m_table.item(row, grid::FirstColumn);
    head->setData(CategoryIdRole, categoryId);
    head->setData(NameRole, name);
    head->setData(ExpandedRole, false);
    QFont bold = m_table.font();
    bold.setBold(true);
    head->setFont(bold);
    showLabel(row);
    m_table.setSpan(row, grid::FirstColumn, 1, m_table.columnCount() - grid::FirstColumn);
}

bool RegistryOutline::isCategoryRow(int row) const
{
    const QTableWidgetItem* head = headItem(m_table, row);
    return head && head->data(CategoryIdRole).isValid();
}

int RegistryOutline::categoryRowOf(int row) const
{
    for (int r = std::min(row, m_table.rowCount() - 1); r >= 0; --r)
        if (isCategoryRow(r))
            return r;
    return -1;
}

int RegistryOutline::endOfCategory(int categoryRow) const
{
    int row = categoryRow + 1;
    while (row < m_table.rowCount() && !isCategoryRow(row))
        ++row;
    return row;
}

qint64 RegistryOutline::categoryId(int categoryRow) const
{
    const QTableWidgetItem* head = headItem(m_table, categoryRow);
    return head ? head->data(CategoryIdRole).toLongLong() : 0;
}

QString RegistryOutline::categoryName(int categoryRow) const
{
    const QTableWidgetItem* head = headItem(m_table, categoryRow);
    return head ? head->data(NameRole).toString() : QString();
}

int RegistryOutline::rowOfCategory(qint64 id) const
{
    for (int row = 0; row < m_table.rowCount(); ++row)
        if (isCategoryRow(row) && categoryId(row) == id)
            return row;
    return -1;
}

bool RegistryOutline::isExpanded(int categoryRow) const
{
    const QTableWidgetItem* head = headItem(m_table, categoryRow);
    return head && head->data(ExpandedRole).toBool();
}

void RegistryOutline::setExpanded(int categoryRow, bool expanded)
{
    QTableWidgetItem* head = headItem(m_table, categoryRow);
    if (!head || !isCategoryRow(categoryRow))
        return;
    head->setData(ExpandedRole, expanded);
    showLabel(categoryRow);
    const int end = endOfCategory(categoryRow);
    for (int row = categoryRow + 1; row < end; ++row)
        m_table.setRowHidden(row, !expanded);
}

void RegistryOutline::collapseAll()
{
    for (int row = 0; row < m_table.rowCount(); ++row) {
        if (isCategoryRow(row)) {
            QTableWidgetItem* head = headItem(m_table, row);
            if (head->data(ExpandedRole).toBool()) {
                head->setData(ExpandedRole, false);
                showLabel(row);
            }
        } else if (!m_table.isRowHidden(row)) {
            m_table.setRowHidden(row, true);
        }
    }
}

void RegistryOutline::followCategory(int row)
{
    const int category = categoryRowOf(row);
    if (category >= 0 && category != row)
        m_table.setRowHidden(row, !isExpanded(category));
}

void RegistryOutline::showLabel(int categoryRow)
{
    QTableWidgetItem* head = headItem(m_table, categoryRow);
    const QString arrow = head->data(ExpandedRole).toBool() ? QStringLiteral("\u25BE ") : QStringLiteral("\u25B8 ");
    head->setText(arrow + head->data(NameRole).toString());
}

void RegistryOutline::toggleByUser(int categoryRow)
{
    if (beforeToggle)
        beforeToggle(categoryRow);
    if (isExpanded(categoryRow)) {
        setExpanded(categoryRow, false);
        return;
    }
    m_table.setCurrentCell(categoryRow, grid::FirstColumn);
    if (beforeExpand && !beforeExpand(categoryRow))
        return;
    setExpanded(categoryRow, true);
}

bool RegistryOutline::eventFilter(QObject* watched, QEvent* event)
{
    // The table's destruction still sends its viewport and itself events (focus, hiding) before
    // this child goes; from its start the table may not be called, so the filters go first.
    if (!qobject_cast<QTableWidget*>(parent())) {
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
            const int arrowEnd = m_table.columnViewportPosition(grid::FirstColumn)
                                 + m_table.fontMetrics().horizontalAdvance(QStringLiteral("\u25BE  ")) + 6;
            if (event->type() == QEvent::MouseButtonDblClick || at.x() <= arrowEnd) {
                toggleByUser(row);
                return true;
            }
        }
    } else if (watched == &m_table && event->type() == QEvent::KeyPress && !grid::isEditing(m_table)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = m_table.currentRow();
        if (isCategoryRow(row)) {
            const bool open = key == Qt::Key_Right || key == Qt::Key_Plus;
            const bool close = key == Qt::Key_Left || key == Qt::Key_Minus;
            if ((open && !isExpanded(row)) || (close && isExpanded(row))) {
                toggleByUser(row);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace gifts
