#pragma once

class QWidget;

namespace events {

// The question the menu and music editors ask before Cancel throws away their changes; true
// when the user answers Yes.
bool confirmDiscardingChanges(QWidget* editor);

} // namespace events
