#include "guests/GuestWindowSupport.h"

#include "platform/ComboHelpers.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QListWidget>
#include <QLocale>

namespace guests {

namespace {

int sortedPosition(const QComboBox& combo, const QString& text, int count)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    int position = 0;
    while (position < count && collator.compare(combo.itemText(position), text) <= 0)
        ++position;
    return position;
}

} // namespace

void insertSorted(QComboBox& combo, const QString& text, const QVariant& data)
{
    combo.insertItem(sortedPosition(combo, text, combo.count()), text, data);
}

QListWidgetItem* insertFamilyEntry(QListWidget& list, const QString& text, qint64 groupId)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    int row = 0;
    while (row < list.count() && collator.compare(list.item(row)->text(), text) <= 0)
        ++row;
    auto* item = new QListWidgetItem(text);
    item->setData(GroupIdRole, groupId);
    list.insertItem(row, item);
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
    const int position = sortedPosition(combo, text, last);
    if (position == last)
        return;
    combo.removeItem(last);
    combo.insertItem(position, text, data);
    if (combo.isEditable() && combo.currentText() != shown)
        combo.setCurrentText(shown);
}

} // namespace guests
