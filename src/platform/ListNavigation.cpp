#include "platform/ListNavigation.h"

#include "platform/SaveOnLeave.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <memory>

namespace platform {
namespace {

// Alt+Down on a grid cell picked from a drop-down list opens that list, as everywhere on the
// desktop, instead of moving to the next entry: in the cell's open editor, and on the cell itself.
// Elsewhere in the window the key moves through the list.
bool openCellList(QWidget& window, const QAbstractItemView& list)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !window.isAncestorOf(focus))
        return false;
    QComboBox* editor = nullptr;
    QAbstractItemView* grid = nullptr;
    for (QWidget* w = focus; w && w != &window && !grid; w = w->parentWidget()) {
        if (auto* combo = qobject_cast<QComboBox*>(w))
            editor = combo;
        grid = qobject_cast<QAbstractItemView*>(w);
    }
    if (!grid || grid == &list || !grid->model())
        return false;
    if (editor) {
        editor->showPopup();
        return true;
    }
    const QModelIndex cell = grid->currentIndex();
    if (focus != grid || !cell.isValid() || !(grid->model()->flags(cell) & Qt::ItemIsEditable))
        return false;
    // The cell's delegate says what edits it: a trial editor, never shown, is asked and dropped.
    QAbstractItemDelegate* delegate = grid->itemDelegateForIndex(cell);
    QStyleOptionViewItem option;
    option.initFrom(grid);
    const std::unique_ptr<QWidget> trial(delegate ? delegate->createEditor(grid->viewport(), option, cell) : nullptr);
    if (!qobject_cast<QComboBox*>(trial.get()))
        return false;
    grid->edit(cell);
    auto* opened = qobject_cast<QComboBox*>(grid->indexWidget(cell));
    if (!opened)
        return false;
    opened->showPopup();
    return true;
}

void step(QWidget& window, QAbstractItemView& list, int delta)
{
    if (!validateFocused(window))
        return;
    const QModelIndex current = list.currentIndex();
    const QAbstractItemModel* model = list.model();
    if (!model || model->rowCount(current.parent()) == 0)
        return;
    const int row = current.isValid() ? current.row() + delta : 0;
    if (row < 0 || row >= model->rowCount(current.parent()))
        return;
    const QModelIndex target = model->index(row, current.isValid() ? current.column() : 0, current.parent());
    list.setCurrentIndex(target);
    list.scrollTo(target);
}

// An entry keeping its text and its value itself, so that thousands of entries need no role list
// of their own; a text or value set later goes to the roles as on any entry.
class ListEntry : public QListWidgetItem {
public:
    ListEntry(const QString& text, int role, const QVariant& value) : m_text(text), m_value(value), m_role(role) {}
    ListEntry(const ListEntry&) = default;
    ListEntry& operator=(const ListEntry&) = delete;
    ~ListEntry() override = default;

    QVariant data(int role) const override
    {
        if (m_ownText && (role == Qt::DisplayRole || role == Qt::EditRole))
            return m_text;
        if (m_ownValue && role == m_role)
            return m_value;
        return QListWidgetItem::data(role);
    }
    void setData(int role, const QVariant& value) override
    {
        if (m_ownText && (role == Qt::DisplayRole || role == Qt::EditRole)) {
            // As a plain entry: the same text again changes nothing and tells nobody.
            if (value == QVariant(m_text))
                return;
            m_ownText = false;
        } else if (m_ownValue && role == m_role) {
            if (value == m_value)
                return;
            m_ownValue = false;
        }
        QListWidgetItem::setData(role, value);
    }
    QListWidgetItem* clone() const override { return new ListEntry(*this); }

private:
    QString m_text;
    QVariant m_value;
    int m_role = Qt::UserRole;
    bool m_ownText = true;
    bool m_ownValue = true;
};

} // namespace

void installListNavigation(QWidget& window, QAbstractItemView& list)
{
    QPointer<QAbstractItemView> view(&list);
    auto* up = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), &window);
    auto* down = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Down), &window);
    up->setContext(Qt::WidgetWithChildrenShortcut);
    down->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(up, &QShortcut::activated, &window, [&window, view] {
        if (view)
            step(window, *view, -1);
    });
    QObject::connect(down, &QShortcut::activated, &window, [&window, view] {
        if (view && !openCellList(window, *view))
            step(window, *view, 1);
    });
}

void fillList(QListWidget& list, const QStringList& texts, int role, const QVariantList& values)
{
    list.clear();
    {
        // Each entry is made whole before it joins, and joins with the model quiet: nobody is
        // told of a change per entry, and the view learns of all of them at once below.
        const QSignalBlocker quiet(list.model());
        for (qsizetype row = 0; row < texts.size(); ++row)
            list.addItem(new ListEntry(texts.at(row), role, row < values.size() ? values.at(row) : QVariant()));
    }
    list.reset();
}

} // namespace platform
