#include "platform/GridHelper.h"

#include "platform/NullableDateTimeEdit.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <map>
#include <set>

namespace grid {
namespace {

class GridState final : public QObject {
public:
    explicit GridState(QTableWidget& table) : QObject(&table) { setObjectName(QStringLiteral("gridState")); }

    std::vector<Column> columns; // index 0 is the marker column
    std::map<int, QStringList> columnLists;
    std::map<std::pair<int, int>, QStringList> cellLists;
    std::set<int> totalsRows;
    std::map<int, CellButtonHandler> buttons;
    QString dateFormat = QStringLiteral("MM/dd/yyyy");
    QString timeFormat = QStringLiteral("h:nn AP");
    int markedRow = -1;

    Kind kindOf(int column) const
    {
        return column >= 0 && column < static_cast<int>(columns.size()) ? columns[static_cast<size_t>(column)].kind
                                                                         : Editable;
    }
};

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

// A text box with a "..." button, the editor of Button columns.
class ButtonEditor final : public QWidget {
public:
    ButtonEditor(QWidget* parent, std::function<void()> clicked) : QWidget(parent)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("cellText"));
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("cellButton"));
        button->setText(QStringLiteral("..."));
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(edit);
        layout->addWidget(button);
        setFocusProxy(edit);
        QObject::connect(button, &QToolButton::clicked, this, [clicked] { clicked(); });
    }
    QLineEdit* edit = nullptr;
};

class GridDelegate final : public QStyledItemDelegate {
public:
    GridDelegate(QTableWidget& table, GridState& state) : QStyledItemDelegate(&table), m_table(table), m_state(state) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        const int column = index.column();
        if (isReadOnly(m_table, row, column))
            return nullptr;
        switch (m_state.kindOf(column)) {
        case Combo: {
            auto* combo = new QComboBox(parent);
            combo->addItems(listFor(m_table, row, column));
            return combo;
        }
        case Button: {
            QPointer<QTableWidget> table(&m_table);
            GridState* state = &m_state;
            return new ButtonEditor(parent, [table, state, row, column] {
                const auto found = state->buttons.find(column);
                if (table && found != state->buttons.end() && found->second)
                    found->second(row, column);
            });
        }
        case Date: {
            auto* edit = new platform::NullableDateEdit(parent);
            edit->setDateFormat(m_state.dateFormat);
            return edit;
        }
        case Time: {
            auto* edit = new platform::NullableTimeEdit(parent);
            edit->setTimeFormat(m_state.timeFormat);
            return edit;
        }
        default:
            return QStyledItemDelegate::createEditor(parent, option, index);
        }
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
            return;
        }
        if (auto* button = dynamic_cast<ButtonEditor*>(editor)) {
            button->edit->setText(text);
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
        if (auto* button = dynamic_cast<ButtonEditor*>(editor)) {
            model->setData(index, button->edit->text(), Qt::EditRole);
            return;
        }
        if (auto* date = qobject_cast<platform::NullableDateEdit*>(editor)) {
            if (date->hasValidInput()) {
                date->setDate(date->date());
                model->setData(index, date->text(), Qt::EditRole);
            }
            return;
        }
        if (auto* time = qobject_cast<platform::NullableTimeEdit*>(editor)) {
            if (time->hasValidInput()) {
                time->setTime(time->time());
                model->setData(index, time->text(), Qt::EditRole);
            }
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QBrush brush = cellBrush(m_table, index.row(), index.column());
        if (brush.style() != Qt::NoBrush)
            option->backgroundBrush = brush;
    }

    // A date or time cell with bad input keeps its editor: the box's own check shows the message.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* date = qobject_cast<platform::NullableDateEdit*>(object);
        auto* time = qobject_cast<platform::NullableTimeEdit*>(object);
        const bool invalid = (date && !date->hasValidInput()) || (time && !time->hasValidInput());
        if (invalid) {
            if (event->type() == QEvent::FocusOut)
                return true;
            if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                    if (date)
                        date->checkInput();
                    else
                        time->checkInput();
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QTableWidget& m_table;
    GridState& m_state;
};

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
    item->setText(QStringLiteral(">"));
}

} // namespace

void setup(QTableWidget& table, const std::vector<Column>& columns)
{
    auto* state = new GridState(table);
    state->columns.push_back({QString(), ReadOnly});
    state->columns.insert(state->columns.end(), columns.begin(), columns.end());

    table.setColumnCount(static_cast<int>(state->columns.size()));
    QStringList captions;
    for (const Column& column : state->columns)
        captions << column.caption;
    table.setHorizontalHeaderLabels(captions);
    table.verticalHeader()->hide();
    table.setColumnWidth(MarkerColumn, table.fontMetrics().horizontalAdvance(QStringLiteral(">")) * 3);
    table.horizontalHeader()->setSectionResizeMode(MarkerColumn, QHeaderView::Fixed);
    table.setItemDelegate(new GridDelegate(table, *state));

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
    return table.palette().brush(QPalette::Button);
}

} // namespace grid
