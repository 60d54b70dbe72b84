#pragma once
#include "platform/Collation.h"
#include "platform/WindowParts.h"

#include <QString>
#include <QVariant>

// The one sorted insert of the program's windows: an entry goes where the user's alphabetical
// order puts it (Collation.h), after the entries equal to it.
namespace platform {

// Inserts `item` (taking it over) into `list`; returns its row.
int insertSorted(QListWidget& list, QListWidgetItem* item, const ListCollator& collator = listCollator());
// Inserts an entry with `data` into the combo box's list; returns its index.
int insertSorted(QComboBox& combo, const QString& text, const QVariant& data = {},
                 const ListCollator& collator = listCollator());

} // namespace platform
