#include "guests/GuestWindowSupport.h"

#include "platform/ComboHelpers.h"
#include "platform/SortedInsert.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QListWidget>
#include <QLocale>

namespace guests {

QListWidgetItem* insertFamilyEntry(QListWidget& list, const QString& text, qint64 groupId)
{
    auto* item = new QListWidgetItem(text);
    item->setData(GroupIdRole, groupId);
    platform::insertSorted(list, item);
    return item;
}

void offerToSortedList(QComboBox& combo, const QString& text)
{
    const int before = combo.count();
    const QString shown = combo.currentText();
    platform::AddComboItem(combo, text);
    if (combo.count() == before)
        return;
    // AddComboItem appends; the entry moves to its place in the sorted list.
    const int last = combo.count() - 1;
    const QVariant data = combo.itemData(last);
    const int position =
        platform::sortedPosition(platform::listCollator(), last, [&combo](int i) { return combo.itemText(i); }, text);
    if (position == last)
        return;
    combo.removeItem(last);
    combo.insertItem(position, text, data);
    if (combo.isEditable() && combo.currentText() != shown)
        combo.setCurrentText(shown);
}

} // namespace guests
