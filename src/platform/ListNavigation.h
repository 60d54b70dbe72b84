#pragma once

#include <QStringList>
#include <QVariant>

class QAbstractItemView;
class QListWidget;
class QWidget;

namespace platform {

// Alt+Up and Alt+Down anywhere in `window` save the field being edited (platform::validateFocused)
// and then move `list`'s current row up or down by one; a refused field keeps the selection. On a
// grid cell picked from a drop-down list Alt+Down opens the list instead.
void installListNavigation(QWidget& window, QAbstractItemView& list);

// Replaces the entries of `list` with `texts` in one insertion, so the list lays itself out once
// and not once per entry; entry i keeps values[i] under `role`, a role the list does not show
// (Qt::UserRole or above). The list's own signals are left to the caller.
void fillList(QListWidget& list, const QStringList& texts, int role, const QVariantList& values);

} // namespace platform
