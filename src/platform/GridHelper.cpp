#include "platform/GridHelper.h"

#include "platform/NullableDateTimeEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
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
    std::map<int, std::vector<Entry>> columnEntries;
    std::map<std::pair<int, int>, QStringList> cellLists;
    std::set<int> totalsRows;
    std::map<int, CellButtonHandler> buttons;
    QString dateFormat = QStringLiteral("MM/dd/yyyy");
    QString timeFormat = QStringLiteral("h:nn AP");
    int markedRow = -1;
    CellCheck check;
    bool checking = false;      // a check (and its message box) is running
    bool swallowPress = false;  // the click that a refusal just answered
    bool swallowRelease = false;
    bool closing = false;       // an edit is being closed on purpose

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

// The delegate marks the editors it makes, with the cell each edits: a cell widget is no edit.
constexpr const char* EditorMark = "orvGridEditor";
constexpr const char* EditorIndex = "orvGridEditorIndex"; // the cell it edits
constexpr int PictureRole = Qt::UserRole + 0x4F0;

QPixmap pictureOf(const QVariant& value) { return value.value<QPixmap>(); }

void paintPicture(QPainter* painter, const QRect& cell, const QPixmap& picture)
{
    if (picture.isNull())
        return;
    const QSize size = picture.deviceIndependentSize().toSize();
    const QRect target(cell.right() - size.width(), cell.top() + (cell.height() - size.height()) / 2, size.width(),
                       size.height());
    painter->drawPixmap(target, picture);
}

// The header paints the pictures of its cells like the grid does.
class PictureHeader final : public QHeaderView {
public:
    explicit PictureHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        if (model())
            paintPicture(painter, rect, pictureOf(model()->headerData(logicalIndex, Qt::Horizontal, PictureRole)));
    }
};

class GridDelegate final : public QStyledItemDelegate {
public:
    GridDelegate(QTableWidget& table, GridState& state) : QStyledItemDelegate(&table), m_table(table), m_state(state) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = makeEditor(parent, option, index);
        if (editor) {
            editor->setProperty(EditorMark, true);
            editor->setProperty(EditorIndex, QVariant::fromValue(QPersistentModelIndex(index)));
        }
        return editor;
    }

    QWidget* makeEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        const int row = index.row();
        const int column = index.column();
        if (isReadOnly(m_table, row, column))
            return nullptr;
        switch (m_state.kindOf(column)) {
        case Combo:
        case ComboText: {
            auto* combo = new QComboBox(parent);
            if (m_state.kindOf(column) == ComboText) {
                combo->setEditable(true);
                // What is typed goes to the cell, not into the list.
                combo->setInsertPolicy(QComboBox::NoInsert);
            }
            if (const auto entries = m_state.columnEntries.find(column); entries != m_state.columnEntries.end())
                for (const Entry& entry : entries->second)
                    combo->addItem(entry.text, entry.value);
            else
                combo->addItems(listFor(m_table, row, column));
            return combo;
        }
        case Check:
            return nullptr;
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
            if (m_state.columnEntries.count(index.column()) > 0) {
                const QVariant value = index.data(Qt::UserRole);
                combo->setCurrentIndex(value.isValid() ? combo->findData(value) : -1);
            } else {
                combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
                if (combo->isEditable())
                    combo->setEditText(text);
            }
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
            if (m_state.columnEntries.count(index.column()) > 0) {
                // Text and value change together, in one itemChanged; nothing picked writes nothing.
                if (combo->currentIndex() >= 0 && combo->currentData() != index.data(Qt::UserRole))
                    model->setItemData(index, {{Qt::EditRole, combo->currentText()},
                                               {Qt::UserRole, combo->currentData()}});
                return;
            }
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

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (m_state.kindOf(index.column()) != Check || isReadOnly(m_table, index.row(), index.column()))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        // The whole cell is the box: a left click anywhere in it, or the space bar, flips it.
        bool flip = false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        case QEvent::MouseButtonRelease:
            flip = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            flip = key == Qt::Key_Space || key == Qt::Key_Select;
            break;
        }
        default:
            break;
        }
        if (!flip)
            return false;
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QPixmap picture = pictureOf(index.data(PictureRole));
        if (picture.isNull()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The text keeps clear of the picture at the right edge.
        const int width = picture.deviceIndependentSize().toSize().width();
        QStyleOptionViewItem narrowed(option);
        narrowed.rect.setRight(option.rect.right() - width);
        QStyledItemDelegate::paint(painter, narrowed, index);
        const QRect strip(narrowed.rect.right() + 1, option.rect.top(), width, option.rect.height());
        const QBrush brush = cellBrush(m_table, index.row(), index.column());
        painter->fillRect(strip, brush.style() != Qt::NoBrush ? brush : option.palette.base());
        paintPicture(painter, option.rect, picture);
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


QString editorText(const QWidget* editor)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(editor))
        return combo->currentText();
    if (const auto* button = dynamic_cast<const ButtonEditor*>(editor))
        return button->edit->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(editor))
        return edit->text();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(editor))
        return spin->text();
    return {};
}

QModelIndex editedIndex(const QTableWidget& table, const QWidget& editor)
{
    // The cell the delegate made the editor for; an editor grown wider than its cell (a long
    // text) reaches over the next cells.
    const QPersistentModelIndex made = editor.property(EditorIndex).value<QPersistentModelIndex>();
    if (made.isValid())
        return made;
    const QModelIndex at = table.indexAt(editor.geometry().center());
    return at.isValid() ? at : table.currentIndex();
}

void commitAndClose(QTableWidget& table, QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const QModelIndex index = editedIndex(table, *editor);
    QAbstractItemDelegate* delegate = table.itemDelegateForIndex(index);
    QPointer<GridState> state = stateOf(table);
    if (state)
        state->closing = true;
    if (hint != QAbstractItemDelegate::RevertModelCache)
        emit delegate->commitData(editor);
    else if (index.isValid())
        // A dropped edit shows the cell's text again before it goes, so the editor's own check on
        // leaving (a date or time box) does not refuse the text that was dropped.
        delegate->setEditorData(editor, index);
    emit delegate->closeEditor(editor, hint);
    if (state)
        state->closing = false;
}

// Runs the table's check on the open edit; true when it was accepted. Nothing typed is accepted
// unchecked. A refusal leaves the editor as the check asked.
bool checkEdit(QTableWidget& table, GridState& state, QWidget* editor)
{
    if (!state.check || !editor)
        return true;
    const QModelIndex index = editedIndex(table, *editor);
    const QString text = editorText(editor);
    if (!index.isValid() || text == index.data(Qt::EditRole).toString())
        return true;
    QPointer<QWidget> guard(editor);
    QPointer<GridState> stateGuard(&state);
    const QPersistentModelIndex cell(index);
    state.checking = true;
    const Verdict verdict = state.check(index.row(), index.column(), text);
    if (!stateGuard)
        return false;
    state.checking = false;
    if (!guard)
        return false;
    if (verdict == Verdict::Accept)
        return true;
    if (verdict == Verdict::RestoreOld && cell.isValid())
        table.itemDelegateForIndex(cell)->setEditorData(editor, cell);
    return false;
}

// Sees the events of open editors and of the viewports of grids with cell checks before the
// delegates and views do, so that a refused edit is caught before anything commits or closes it,
// and the focus changes that a message box causes are not taken for the user leaving the cell.
class CheckWatcher final : public QObject {
public:
    static void watch(QTableWidget& table)
    {
        static QPointer<CheckWatcher> watcher;
        if (!watcher) {
            watcher = new CheckWatcher(qApp);
            qApp->installEventFilter(watcher);
        }
        watcher->m_tables.push_back(&table);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
                           || type == QEvent::MouseButtonRelease;
        if (!mouse && type != QEvent::KeyPress && type != QEvent::FocusOut)
            return false;
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget)
            return false;
        std::erase_if(m_tables, [](const QPointer<QTableWidget>& table) { return table.isNull(); });
        // A copy: a check's message box may open a window whose grid joins the list.
        const std::vector<QPointer<QTableWidget>> tables = m_tables;
        for (const QPointer<QTableWidget>& table : tables) {
            GridState* state = table ? stateOf(*table) : nullptr;
            if (!state || !state->check)
                continue;
            if (mouse) {
                if (widget == table->viewport())
                    return mouseEvent(*table, *state, static_cast<QMouseEvent*>(event));
                continue;
            }
            // A key the editor left alone reaches the grid, which would move to another cell.
            if (widget == table.data() && type == QEvent::KeyPress) {
                QWidget* editor = openEditor(*table);
                if (editor && isMoveKey(static_cast<QKeyEvent*>(event)->key()))
                    return leaveCellByKey(*table, *state, editor);
                continue;
            }
            QWidget* editor = editorHolding(*table, widget);
            if (!editor)
                continue;
            if (type == QEvent::KeyPress)
                return keyPress(*table, *state, editor, static_cast<QKeyEvent*>(event));
            return focusOut(*table, *state, editor, static_cast<QFocusEvent*>(event));
        }
        return false;
    }

private:
    explicit CheckWatcher(QObject* parent) : QObject(parent) {}

    static QWidget* editorHolding(const QTableWidget& table, QWidget* widget)
    {
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (w->parentWidget() == table.viewport())
                return w->isHidden() ? nullptr : w;
            if (w->isWindow())
                break;
        }
        return nullptr;
    }

    static bool isMoveKey(int key)
    {
        switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
        }
    }

    static bool keyPress(QTableWidget& table, GridState& state, QWidget* editor, QKeyEvent* event)
    {
        const int key = event->key();
        if (key == Qt::Key_Escape && !state.checking) {
            // Escape drops the edit unchecked; the focus going back to the grid is no leave.
            commitAndClose(table, editor, QAbstractItemDelegate::RevertModelCache);
            return true;
        }
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        return leaveCellByKey(table, state, editor);
    }

    static bool leaveCellByKey(QTableWidget& table, GridState& state, QWidget* editor)
    {
        if (state.checking)
            return true;
        QPointer<QWidget> guard(editor);
        if (checkEdit(table, state, editor))
            return false;
        if (guard)
            guard->setFocus(Qt::OtherFocusReason);
        return true;
    }

    static bool focusOut(QTableWidget& table, GridState& state, QWidget* editor, QFocusEvent* event)
    {
        // While a check's message box is up, and while another window or a popup has the focus,
        // the edit stays open.
        if (state.closing)
            return false;
        if (state.checking || event->reason() == Qt::ActiveWindowFocusReason
            || event->reason() == Qt::PopupFocusReason)
            return true;
        QWidget* now = QApplication::focusWidget();
        if (now && (now == editor || editor->isAncestorOf(now)))
            return false;
        const bool withinGrid = now && (now == &table || table.isAncestorOf(now));
        QPointer<QWidget> guard(editor);
        if (checkEdit(table, state, editor))
            return false;
        if (!guard)
            return true;
        if (withinGrid) {
            // The click that moved the focus is answered by the refusal: it moves nothing.
            state.swallowPress = true;
            QPointer<GridState> stateGuard(&state);
            QTimer::singleShot(0, &state, [stateGuard] {
                if (stateGuard)
                    stateGuard->swallowPress = false;
            });
            guard->setFocus(Qt::OtherFocusReason);
        } else {
            // Leaving the grid is never refused: the refused edit goes.
            commitAndClose(table, guard, QAbstractItemDelegate::RevertModelCache);
        }
        return true;
    }

    static bool mouseEvent(QTableWidget& table, GridState& state, QMouseEvent* event)
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const bool swallow = state.swallowRelease;
            state.swallowRelease = false;
            return swallow;
        }
        if (state.checking)
            return true;
        if (state.swallowPress) {
            state.swallowRelease = true;
            return true;
        }
        QWidget* editor = openEditor(table);
        if (!editor || table.indexAt(event->position().toPoint()) == editedIndex(table, *editor))
            return false;
        QPointer<QWidget> guard(editor);
        if (checkEdit(table, state, editor))
            return false;
        if (guard)
            guard->setFocus(Qt::OtherFocusReason);
        state.swallowRelease = true;
        return true;
    }

    std::vector<QPointer<QTableWidget>> m_tables;
};

// The view's state is protected; a member pointer taken through a derived class reads it.
struct ViewState : QTableWidget {
    static bool editing(const QAbstractItemView& view)
    {
        return (view.*(&ViewState::state))() == EditingState;
    }
};

} // namespace

void setup(QTableWidget& table, const std::vector<Column>& columns)
{
    auto* state = new GridState(table);
    state->columns.push_back({QString(), ReadOnly});
    state->columns.insert(state->columns.end(), columns.begin(), columns.end());

    table.setHorizontalHeader(new PictureHeader(&table));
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

void setCellCheck(QTableWidget& table, CellCheck check)
{
    GridState& state = requireState(table);
    const bool first = !state.check;
    state.check = std::move(check);
    if (first && state.check)
        CheckWatcher::watch(table);
}

QWidget* openEditor(const QTableWidget& table)
{
    // Only an edit in progress counts: isPersistentEditorOpen() is true for any editor open on a
    // cell, so it cannot tell a cell widget from the editor the user types in.
    if (!ViewState::editing(table))
        return nullptr;
    // The newest first: a closed editor may linger until its deletion comes round. An editor of
    // the grid's own delegate is marked; one of a window's own delegate is the newest shown.
    QWidget* newest = nullptr;
    const QObjectList children = table.viewport()->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* widget = qobject_cast<QWidget*>(*it);
        if (!widget || widget->isHidden() || widget->isWindow())
            continue;
        if (widget->property(EditorMark).toBool())
            return widget;
        if (!newest)
            newest = widget;
    }
    return newest;
}

bool isEditing(const QTableWidget& table) { return openEditor(table) != nullptr; }

bool finishEdit(QTableWidget& table)
{
    QWidget* editor = openEditor(table);
    if (!editor)
        return true;
    GridState* state = stateOf(table);
    if (state && state->checking)
        return false;
    QPointer<QWidget> guard(editor);
    if (state && !checkEdit(table, *state, editor)) {
        if (guard)
            guard->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (guard)
        commitAndClose(table, guard, QAbstractItemDelegate::NoHint);
    return true;
}

void leaveEdit(QTableWidget& table)
{
    QWidget* editor = openEditor(table);
    if (!editor)
        return;
    GridState* state = stateOf(table);
    if (state && state->checking)
        return;
    QPointer<QWidget> guard(editor);
    const bool accepted = !state || checkEdit(table, *state, editor);
    if (guard)
        commitAndClose(table, guard, accepted ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
}

void discardEdit(QTableWidget& table)
{
    if (QWidget* editor = openEditor(table))
        commitAndClose(table, editor, QAbstractItemDelegate::RevertModelCache);
}

void setCellPicture(QTableWidget& table, int row, int column, const QPixmap& picture)
{
    QTableWidgetItem* item = row == HeaderRow ? table.horizontalHeaderItem(column) : table.item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        if (row == HeaderRow)
            table.setHorizontalHeaderItem(column, item);
        else
            table.setItem(row, column, item);
    }
    item->setData(PictureRole, picture.isNull() ? QVariant() : QVariant(picture));
}

bool hasCellPicture(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = row == HeaderRow ? table.horizontalHeaderItem(column) : table.item(row, column);
    return item && !pictureOf(item->data(PictureRole)).isNull();
}

namespace {

bool onPicture(const QPixmap& picture, int rightEdge, int x)
{
    return !picture.isNull() && x <= rightEdge && rightEdge - x <= picture.deviceIndependentSize().width();
}

} // namespace

std::optional<Cell> pictureAt(const QTableWidget& table, QPoint viewportPos)
{
    const QModelIndex index = table.indexAt(viewportPos);
    if (!index.isValid())
        return std::nullopt;
    const QRect cell = table.visualRect(index);
    if (!onPicture(pictureOf(index.data(PictureRole)), cell.right(), viewportPos.x()))
        return std::nullopt;
    return Cell{index.row(), index.column()};
}

std::optional<Cell> headerPictureAt(const QTableWidget& table, QPoint headerPos)
{
    const QHeaderView* header = table.horizontalHeader();
    const int column = header->logicalIndexAt(headerPos);
    if (column < 0)
        return std::nullopt;
    const int right = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    if (!onPicture(pictureOf(table.model()->headerData(column, Qt::Horizontal, PictureRole)), right, headerPos.x()))
        return std::nullopt;
    return Cell{HeaderRow, column};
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
