#include "guests/ImportGridView.h"

#include "platform/GridHelperFit.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace guests {
namespace {

// The mapping row is picked from the list of column names; every other cell is free text.
class ImportDelegate final : public QStyledItemDelegate {
public:
    ImportDelegate(const ImportGrid& grid, QObject* parent) : QStyledItemDelegate(parent), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (ImportGridModel::gridRow(index.row()) != MappingRow)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("cboMapping"));
        combo->addItems(m_grid.pickList(index.column()));
        return combo;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentIndex(std::max(0, combo->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly)));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    const ImportGrid& m_grid;
};

// Refuses to select the whole mapping row from its first cell, so that it is not dragged over at once.
class MappingTable final : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override
    {
        const QModelIndex current = currentIndex();
        if (current.isValid() && ImportGridModel::gridRow(current.row()) == MappingRow && current.column() == 1) {
            const QModelIndex end = indexAt(rect.bottomRight());
            if (end.isValid() && end.column() == model()->columnCount() - 1)
                return;
        }
        QTableView::setSelection(rect, command);
    }
};

} // namespace

ImportGridModel::ImportGridModel(ImportGrid& grid, QObject* parent) : QAbstractTableModel(parent), m_grid(grid) {}

int ImportGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(0, m_grid.rowCount() - 1);
}

int ImportGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_grid.columnCount(); }

QVariant ImportGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_grid.cell(gridRow(index.row()), index.column());
    return {};
}

bool ImportGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() == NumberColumn)
        return false;
    const int row = gridRow(index.row());
    m_grid.setCell(row, index.column(), value.toString());
    emit dataChanged(index, index);
    emit cellEdited(row, index.column());
    return true;
}

Qt::ItemFlags ImportGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == NumberColumn)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant ImportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The views show the grid's column 0 (the data row numbers) as their row headers.
    if (orientation == Qt::Vertical)
        return m_grid.cell(gridRow(section), NumberColumn);
    return m_grid.cell(CaptionRow, section);
}

void ImportGridModel::gridChanged()
{
    beginResetModel();
    endResetModel();
}

ImportGridView::ImportGridView(ImportGridModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    m_frozen = new QTableView(this);
    m_frozen->setObjectName(QStringLiteral("vsfImportFrozen"));
    m_table = new MappingTable(this);
    m_table->setObjectName(QStringLiteral("vsfImport"));
    for (QTableView* view : {m_frozen, m_table}) {
        view->setModel(&model);
        view->setItemDelegate(new ImportDelegate(model.grid(), view));
        // The row numbers stand in the row headers, which stay put while the cells scroll sideways.
        view->verticalHeader()->setSectionsClickable(false);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->setCornerButtonEnabled(false);
        view->horizontalHeader()->setResizeContentsPrecision(500);
        view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    }
    m_frozen->setSelectionModel(m_table->selectionModel());
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setFocusPolicy(Qt::StrongFocus);
    m_table->horizontalHeader()->hide();

    // The frozen rows end where the scrolling rows' vertical scroll bar begins, so that both show
    // their columns over the same width and scrolled fully right still stand one above the other.
    m_scrollBarGap = new QWidget(this);
    m_scrollBarGap->setFixedWidth(0);
    m_table->verticalScrollBar()->installEventFilter(this);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(m_frozen, 1);
    top->addWidget(m_scrollBarGap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);

    // One grid to the user: the frozen rows and the rest scroll sideways together, whichever of
    // them the keys move in, and share the widths.
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, m_frozen->horizontalScrollBar(), &QScrollBar::setValue);
    connect(m_frozen->horizontalScrollBar(), &QScrollBar::valueChanged, m_table->horizontalScrollBar(), &QScrollBar::setValue);
    connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value != 0)
            m_frozen->verticalScrollBar()->setValue(0);
    });
    connect(m_frozen->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { m_table->setColumnWidth(section, size); });
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { m_frozen->setColumnWidth(section, size); });
    connect(&model, &QAbstractItemModel::modelReset, this, &ImportGridView::layoutFrozen);
    layoutFrozen();
}

void ImportGridView::setFrozenRows(int rows)
{
    m_frozenRows = rows;
    layoutFrozen();
}

bool ImportGridView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide || type == QEvent::Resize) && watched == m_table->verticalScrollBar()) {
        const QScrollBar* bar = m_table->verticalScrollBar();
        m_scrollBarGap->setFixedWidth(bar->isVisibleTo(m_table) ? bar->width() : 0);
    }
    return QWidget::eventFilter(watched, event);
}

void ImportGridView::layoutFrozen()
{
    const int rows = m_model.rowCount();
    for (int row = 0; row < std::min(rows, 3); ++row)
        m_table->setRowHidden(row, row < m_frozenRows);
    for (QTableView* view : {m_frozen, m_table})
        view->setColumnHidden(NumberColumn, true);
    // The row headers of both as wide as the widest of them: the cells begin at one x.
    int headerWidth = 0;
    for (QTableView* view : {m_frozen, m_table}) {
        view->verticalHeader()->setMinimumWidth(0);
        view->verticalHeader()->setMaximumWidth(QWIDGETSIZE_MAX);
        headerWidth = std::max(headerWidth, view->verticalHeader()->sizeHint().width());
    }
    for (QTableView* view : {m_frozen, m_table})
        view->verticalHeader()->setFixedWidth(headerWidth);
    int height = m_frozen->horizontalHeader()->sizeHint().height() + 2 * m_frozen->frameWidth();
    for (int row = 0; row < std::min(rows, m_frozenRows); ++row)
        height += m_frozen->rowHeight(row);
    m_frozen->setFixedHeight(height);
    for (int column = 0; column < m_model.columnCount(); ++column)
        m_frozen->setColumnWidth(column, m_table->columnWidth(column));
}

void ImportGridView::fitColumns(int extraPixels)
{
    // A column is as wide as its caption and its widest cell, as resizing to contents makes it, but
    // only the longest texts are measured: a large file has thousands of rows. The frozen view holds
    // every row (the scrolling one hides the frozen ones), and the two views share their widths.
    const QHeaderView* header = m_frozen->horizontalHeader();
    for (int column = NumberColumn + 1; column < m_model.columnCount(); ++column) {
        const int width = std::max(grid::cellsWidth(*m_frozen, column), header->sectionSizeHint(column));
        m_table->setColumnWidth(column, std::clamp(width, header->minimumSectionSize(), header->maximumSectionSize())
                                            + extraPixels);
    }
}

int ImportGridView::currentRow() const
{
    const QModelIndex current = m_table->selectionModel()->currentIndex();
    return current.isValid() ? ImportGridModel::gridRow(current.row()) : MappingRow;
}

int ImportGridView::currentColumn() const
{
    const QModelIndex current = m_table->selectionModel()->currentIndex();
    return current.isValid() ? current.column() : 1;
}

QRect ImportGridView::currentBlock() const
{
    const QModelIndex current = m_table->selectionModel()->currentIndex();
    if (!current.isValid())
        return QRect(QPoint(1, MappingRow), QPoint(1, MappingRow));
    for (const QItemSelectionRange& range : m_table->selectionModel()->selection())
        if (range.contains(current))
            return QRect(QPoint(range.left(), ImportGridModel::gridRow(range.top())),
                         QPoint(range.right(), ImportGridModel::gridRow(range.bottom())));
    const int row = ImportGridModel::gridRow(current.row());
    return QRect(QPoint(current.column(), row), QPoint(current.column(), row));
}

void ImportGridView::setCurrentCell(int row, int column)
{
    const QModelIndex index = m_model.index(ImportGridModel::viewRow(row), column);
    m_table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

} // namespace guests

#include "moc_ImportGridView.cpp"
