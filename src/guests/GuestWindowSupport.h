#pragma once
#include "platform/WindowParts.h"
#include <QString>
#include <QtCore/qnamespace.h>

// Small pieces the families windows share.
namespace guests {

// The family list's entries carry the family's GroupID under this role.
inline constexpr int GroupIdRole = Qt::UserRole;

// Adds a family's entry where it belongs in the family list, in the user's alphabetical order.
QListWidgetItem* insertFamilyEntry(QListWidget& list, const QString& text, qint64 groupId);

// Offers a stored value to a sorted box's list (AddComboItem), keeping the list sorted.
void offerToSortedList(QComboBox& combo, const QString& text);

} // namespace guests
