/*
 * Places a new list row or combo entry where the collator orders its text among the existing
 * entries, reading each entry's text by index, inserts it there and returns that position.
 */
#include "platform/SortedInsert.h"

#include <QComboBox>
#include <QListWidget>

namespace platform {

int insertSorted(QListWidget& list, QListWidgetItem* item, const ListCollator& collator)
{
    const int row = sortedPosition(collator, list.count(), [&list](int i) { return list.item(i)->text(); }, item->text());
    list.insertItem(row, item);
    return row;
}

int insertSorted(QComboBox& combo, const QString& text, const QVariant& data, const ListCollator& collator)
{
    const int index = sortedPosition(collator, combo.count(), [&combo](int i) { return combo.itemText(i); }, text);
    combo.insertItem(index, text, data);
    return index;
}

} // namespace platform
