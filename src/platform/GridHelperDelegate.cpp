/*
 * Supplies the item delegate that makeDelegate gives a grid, driven by that grid's shared
 * GridState (column kinds, lists, entries, limits, button handlers, formats). createEditor builds
 * the editor from the column's kind and tags it with EditorMark and the cell's persistent index
 * under EditorIndex, which the check watcher reads to find the open editor and its cell.
 * setEditorData loads the cell's shown text and setModelData writes the edit back, both
 * dispatching on the editor's class. The delegate also flips Check cells itself, paints a cell's
 * picture in a strip at the right edge, shades read-only cells, and keeps a date or time editor
 * open while its input is invalid. editorText reads the typed text from any of these editors for
 * the cell checks.
 */
#include "platform/GridHelperDelegate.h"

#include "platform/GridHelper.h"
#include "platform/GridHelperPictures.h"
#include "platform/GridHelperState.h"
#include "platform/NullableDateTimeEdit.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <functional>

namespace grid::detail {
namespace {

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
        // The button takes no focus, so a click on it leaves the focus in the text box and does
        // not count as leaving the editor.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(edit);
        layout->addWidget(button);
        // Focus given to the editor goes on to the text box, where typing lands.
        setFocusProxy(edit);
        QObject::connect(button, &QToolButton::clicked, this, [clicked] { clicked(); });
    }
    QLineEdit* edit = nullptr;
};

class GridDelegate final : public QStyledItemDelegate {
public:
    // Parented to the table; it keeps references to the table and its state, not copies, so both
    // must live as long as the delegate does.
    GridDelegate(QTableView& table, GridState& state) : QStyledItemDelegate(&table), m_table(table), m_state(state) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = makeEditor(parent, option, index);
        if (editor) {
            // The limit goes on the editor's text box, so typing stops at the database column's
            // length.
            if (const auto limit = m_state.limits.find(index.column()); limit != m_state.limits.end())
                limitEditor(editor, limit->second.length);
            // These two properties are how openEditor and editedIndex find this editor and the
            // cell it was made for, even after it grows wider than its cell.
            editor->setProperty(EditorMark, true);
            editor->setProperty(EditorIndex, QVariant::fromValue(QPersistentModelIndex(index)));
        }
        return editor;
    }

    QWidget* makeEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        const int row = index.row();
        const int column = index.column();
        // No editor means no edit: read-only columns and shaded totals rows never open one.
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
            // Value entries come first, then a stored-name column's list shown single-blanked,
            // then the plain list of the cell or its column.
            if (const auto entries = m_state.columnEntries.find(column); entries != m_state.columnEntries.end())
                for (const Entry& entry : entries->second)
                    combo->addItem(entry.text, entry.value);
            else if (m_state.showsStoredNames(column))
                for (const QString& item : listFor(m_table, row, column))
                    combo->addItem(text::singleBlanked(item));
            else
                combo->addItems(listFor(m_table, row, column));
            return combo;
        }
        case Check:
            // A Check cell opens no editor; editorEvent flips it in place.
            return nullptr;
        case Button: {
            // The table is guarded because the editor's handler can outlive it; row and column are
            // captured as they were when the editor opened.
            QPointer<QTableView> table(&m_table);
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

    static void limitEditor(QWidget* editor, int length)
    {
        // ButtonEditor is found with dynamic_cast because it declares no Q_OBJECT of its own for
        // qobject_cast. A plain Combo's lineEdit() is null, so only a ComboText combo is limited,
        // and date and time boxes get no limit.
        QLineEdit* edit = qobject_cast<QLineEdit*>(editor);
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            edit = combo->lineEdit();
        else if (auto* button = dynamic_cast<ButtonEditor*>(editor))
            edit = button->edit;
        if (edit)
            edit->setMaxLength(length);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = m_state.shownText(index);
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (m_state.columnEntries.count(index.column()) > 0) {
                const QVariant value = index.data(Qt::UserRole);
                // findData gives -1 when no entry holds the kept value, so the combo then shows
                // nothing picked.
                combo->setCurrentIndex(value.isValid() ? combo->findData(value) : -1);
            } else {
                // MatchFixedString matches without regard to case; an editable combo then shows
                // the exact text even when no list item matched it.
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
        // A stored name's text box gets the single-blanked text, not the stored one, so leaving it
        // untouched compares equal and writes nothing.
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && m_state.showsStoredNames(index.column())) {
            line->setText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // A stored name left as it shows keeps its stored blanks.
        if (m_state.showsStoredNames(index.column()) && editorText(editor) == m_state.shownText(index))
            return;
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
                // Invalid input writes nothing. Valid input is set back from its parsed date
                // first, so the text written is the box's own rendering of that date rather than
                // the keystrokes.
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
        // Other kinds, and Check cells that are read-only, get the default handling.
        if (m_state.kindOf(index.column()) != Check || isReadOnly(m_table, index.row(), index.column()))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        // The whole cell is the box: a left click anywhere in it, or the space bar, flips it.
        bool flip = false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A left press or double click is consumed so the view does not act on it; the flip
            // happens on the release.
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
        // Checked becomes Unchecked; any other state becomes Checked.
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
        // The strip takes the cell's shading, or the base colour where there is none, so the
        // picture sits on the cell's own background.
        painter->fillRect(strip, brush.style() != Qt::NoBrush ? brush : option.palette.base());
        paintPicture(painter, option.rect, picture);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_state.showsStoredNames(index.column()))
            option->text = text::singleBlanked(option->text);
        const QBrush brush = cellBrush(m_table, index.row(), index.column());
        // Read-only and totals cells get the button-face brush from cellBrush; others keep the
        // default background.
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
            // Swallowing the focus-out keeps the view from committing and closing an editor with
            // bad input.
            if (event->type() == QEvent::FocusOut)
                return true;
            if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                // A commit key instead runs the box's own check, which shows the message, and goes
                // no further, so the editor stays.
                if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                    if (date)
                        date->checkInput();
                    else
                        time->checkInput();
                    return true;
                }
            }
        }
        // Valid input, and every other event, takes the default path, where Tab, Enter and Escape
        // commit or close as usual.
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QTableView& m_table;
    GridState& m_state;
};

} // namespace

// The caller installs the returned delegate; it is owned by the table.
QAbstractItemDelegate* makeDelegate(QTableView& table, GridState& state) { return new GridDelegate(table, state); }

QString editorText(const QWidget* editor)
{
    // The combo is asked first, so an editable combo yields its current text. The spin box case
    // covers any other editor built on QAbstractSpinBox, and an unknown editor yields an empty
    // string.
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

} // namespace grid::detail
