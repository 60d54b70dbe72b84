#include "platform/ListNavigation.h"

#include "platform/SaveOnLeave.h"

#include <QAbstractItemView>
#include <QListWidget>
#include <QPointer>
#include <QShortcut>
#include <QSignalBlocker>
#include <algorithm>

namespace platform {
namespace {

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
        if (view)
            step(window, *view, 1);
    });
}

void fillList(QListWidget& list, const QStringList& texts, int role, const QVariantList& values)
{
    list.clear();
    list.addItems(texts);
    // The entries are new and the values are not shown: no view needs the per-entry change signals.
    const QSignalBlocker quiet(list.model());
    for (int row = 0, count = std::min(list.count(), int(values.size())); row < count; ++row)
        list.item(row)->setData(role, values.at(row));
}

} // namespace platform
