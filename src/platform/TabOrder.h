#pragma once

class QWidget;

// Tab follows the screen: the controls of a window are visited top to bottom and left to right,
// whatever order the window made them in. A window is read in bands across it, each band in columns
// (a list beside a form is read before the form), each column again in bands, down to single rows.
namespace platform {

// Sets the focus chain of the controls inside `window` in reading order. The pages of a tab panel
// or another stack follow each other, page by page, where the stack stands.
void orderTabsByPlace(QWidget& window);

// Whether `a` and `b` stand on one row of the screen: they share at least half the height of the
// lower one.
bool onOneRow(int topA, int heightA, int topB, int heightB);

// Moves the focus from `from` to the next (or previous) control that takes Tab and is not inside
// `from`; false when there is none.
enum class TabDirection { Forward, Backward };
bool focusPastWidget(QWidget& from, TabDirection direction);

} // namespace platform
