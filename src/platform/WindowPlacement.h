#pragma once

#include <QSize>

class QWidget;

// Dialogs open centred on their owner while the owner is on screen, and centred on the screen
// otherwise (during start-up the main window is not shown yet).
namespace platform {

// Moves the top-level `dialog` to the centre of its owner window, or of the owner's screen (the
// primary screen without an owner) while the owner is hidden. Call it just before showing.
void centreOnOwner(QWidget& dialog);
// The same for a window of no owner, centred on `over` (a window of the program, or nullptr for
// the primary screen).
void centreOn(QWidget& window, const QWidget* over);
// A window that opens maximised keeps a size of its own for when the user restores it: at least
// `minimum`, `normal` where the screen of `window` holds it, never more than that screen's free area.
void setNormalSize(QWidget& window, QSize minimum, QSize normal);

} // namespace platform
