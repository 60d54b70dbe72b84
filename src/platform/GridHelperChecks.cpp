#include "platform/GridHelper.h"

#include "platform/GridHelperDelegate.h"
#include "platform/GridHelperState.h"
#include "platform/DialogSeam.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <vector>

// Cell checks: the watcher that runs a grid's check when the user leaves an edited cell, and the
// calls that finish, leave or drop an edit on the program's behalf.
namespace grid {
namespace {

using detail::editorText;
using detail::EditorIndex;
using detail::EditorMark;
using detail::GridState;
using detail::stateOf;
using detail::requireState;

QModelIndex editedIndex(const QTableView& table, const QWidget& editor)
{
    // The cell the delegate made the editor for; an editor grown wider than its cell (a long
    // text) reaches over the next cells, so one of a window's own delegate is found by the corner
    // it grows from.
    const QPersistentModelIndex made = editor.property(EditorIndex).value<QPersistentModelIndex>();
    if (made.isValid())
        return made;
    const QRect box = editor.geometry();
    const int inset = std::min(2, box.height() / 2);
    const QPoint start = editor.layoutDirection() == Qt::RightToLeft ? box.topRight() + QPoint(-inset, inset)
                                                                     : box.topLeft() + QPoint(inset, inset);
    const QModelIndex at = table.indexAt(start);
    return at.isValid() ? at : table.currentIndex();
}

void commitAndClose(QTableView& table, QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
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
bool checkEdit(QTableView& table, GridState& state, QWidget* editor)
{
    if (!state.checksEdits() || !editor)
        return true;
    const QModelIndex index = editedIndex(table, *editor);
    const QString text = editorText(editor);
    if (!index.isValid() || text == state.shownText(index))
        return true;
    const auto limit = state.limits.find(index.column());
    const bool tooLong = limit != state.limits.end() && !limit->second.fits(text);
    if (!tooLong && !state.check)
        return true;
    QPointer<QWidget> guard(editor);
    QPointer<GridState> stateGuard(&state);
    const QPersistentModelIndex cell(index);
    state.checking = true;
    Verdict verdict = Verdict::KeepTyped;
    if (tooLong)
        platform::msgBox(&table, platform::tooLongText(limit->second), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
    else
        verdict = state.check(index.row(), index.column(), text);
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

// checkEdit where a refusal keeps the user in the cell: the refused editor takes back the focus
// the check's message box took. True when the edit was accepted.
bool checkEditOrRefocus(QTableView& table, GridState& state, QWidget* editor)
{
    QPointer<QWidget> guard(editor);
    if (checkEdit(table, state, editor))
        return true;
    if (guard)
        guard->setFocus(Qt::OtherFocusReason);
    return false;
}

// Sees the events of open editors and of the viewports of grids with cell checks before the
// delegates and views do, so that a refused edit is caught before anything commits or closes it,
// and the focus changes that a message box causes are not taken for the user leaving the cell.
class CheckWatcher final : public QObject {
public:
    static void watch(QTableView& table)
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
        // A grid whose destruction has begun is dropped before anything of it is called: the focus
        // changes its widgets' destruction causes still come through here, but by then it is no
        // longer a whole QTableView (qobject_cast asks its current class, which is safe to ask).
        std::erase_if(m_tables, [](const QPointer<QObject>& table) { return !asTable(table); });
        // A copy: a check's message box may open a window whose grid joins the list.
        const std::vector<QPointer<QObject>> watched = m_tables;
        for (const QPointer<QObject>& entry : watched) {
            QTableView* table = asTable(entry);
            GridState* state = table ? stateOf(*table) : nullptr;
            if (!state || !state->checksEdits())
                continue;
            if (mouse) {
                if (widget == table->viewport())
                    return mouseEvent(*table, *state, static_cast<QMouseEvent*>(event));
                continue;
            }
            // A key the editor left alone reaches the grid, which would move to another cell.
            if (widget == table && type == QEvent::KeyPress) {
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

    static QTableView* asTable(const QPointer<QObject>& entry) { return qobject_cast<QTableView*>(entry.data()); }

    static QWidget* editorHolding(const QTableView& table, QWidget* widget)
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

    static bool keyPress(QTableView& table, GridState& state, QWidget* editor, QKeyEvent* event)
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

    static bool leaveCellByKey(QTableView& table, GridState& state, QWidget* editor)
    {
        if (state.checking)
            return true;
        return !checkEditOrRefocus(table, state, editor);
    }

    static bool focusOut(QTableView& table, GridState& state, QWidget* editor, QFocusEvent* event)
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

    static bool mouseEvent(QTableView& table, GridState& state, QMouseEvent* event)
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
        if (checkEditOrRefocus(table, state, editor))
            return false;
        state.swallowRelease = true;
        return true;
    }

    // Held as QObjects: a QPointer<QTableView> would cast a grid under destruction to a class
    // it no longer has.
    std::vector<QPointer<QObject>> m_tables;
};

// The view's state is protected; a member pointer taken through a derived class reads it.
struct ViewState : QTableView {
    static bool editing(const QAbstractItemView& view)
    {
        return (view.*(&ViewState::state))() == EditingState;
    }
};

} // namespace

void setCellCheck(QTableView& table, CellCheck check)
{
    GridState& state = requireState(table);
    const bool first = !state.checksEdits();
    state.check = std::move(check);
    if (first && state.checksEdits())
        CheckWatcher::watch(table);
}

void setColumnLimit(QTableView& table, int column, const platform::TextLimit& limit)
{
    GridState& state = requireState(table);
    if (limit.length <= 0)
        return;
    const bool first = !state.checksEdits();
    state.limits[column] = limit;
    if (first)
        CheckWatcher::watch(table);
}

void setColumnLimits(QTableView& table, const CDBConnection& db, const QString& dbTable,
                     std::initializer_list<LimitedColumn> columns)
{
    for (const LimitedColumn& limited : columns)
        setColumnLimit(table, limited.column, platform::textLimit(db, dbTable, limited.dbColumn, limited.field));
}

QWidget* openEditor(const QTableView& table)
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

bool isEditing(const QTableView& table) { return openEditor(table) != nullptr; }

bool finishEdit(QTableView& table)
{
    QWidget* editor = openEditor(table);
    if (!editor)
        return true;
    GridState* state = stateOf(table);
    if (state && state->checking)
        return false;
    QPointer<QWidget> guard(editor);
    if (state && !checkEditOrRefocus(table, *state, editor))
        return false;
    if (guard)
        commitAndClose(table, guard, QAbstractItemDelegate::NoHint);
    return true;
}

void leaveEdit(QTableView& table)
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

void discardEdit(QTableView& table)
{
    if (QWidget* editor = openEditor(table))
        commitAndClose(table, editor, QAbstractItemDelegate::RevertModelCache);
}

} // namespace grid
