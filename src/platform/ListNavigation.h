#pragma once

class QAbstractItemView;
class QWidget;

namespace platform {

// Alt+Up and Alt+Down anywhere in `window` save the field being edited (platform::validateFocused)
// and then move `list`'s current row up or down by one; a refused field keeps the selection.
void installListNavigation(QWidget& window, QAbstractItemView& list);

} // namespace platform
