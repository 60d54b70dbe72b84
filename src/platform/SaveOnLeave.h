#pragma once
#include <functional>

class QWidget;

// Detail fields of list-and-detail windows have no Save button: each field validates and saves
// itself when the user leaves it for another control of the same window. A field that refuses
// (its handler shows the message and returns false) keeps the focus. Before switching record, tab
// or tool, printing or closing, the window calls validateFocused() so that the field being edited
// is saved first.
namespace platform {

// Validates and saves the field; false refuses the leave and keeps the focus in the field. The
// handler shows its own message (through the dialog seam).
using LeaveHandler = std::function<bool()>;

enum class SaveWhen {
    Always,  // on every leave
    Changed, // only when the field's text differs from what it held when the focus entered it
};

// Runs `handler` when the focus leaves `field` (or a control inside it, such as a combo box's
// editor) for another control of the same top-level window. Handlers of one field run in the order
// added; the first refusal stops the rest. The nullable date and time editors add their own input
// check first, so a field's save handler only ever sees valid input.
void onLeave(QWidget& field, LeaveHandler handler, SaveWhen when = SaveWhen::Always);

// A mouse press on `control` (a Cancel button) lets the field being edited go without its handlers:
// what the field holds is thrown away with the window. Tabbing onto the control still checks it.
void leavesFieldsUnchecked(QWidget& control);

// Runs the leave handlers of the field holding the focus inside `window`, as if the user had left
// it. True when there is no such field or it accepted; false when it refused (the focus stays).
bool validateFocused(QWidget& window);

// Runs the leave handlers of `field` now, whether it has the focus or not.
bool validateField(QWidget& field);

// Refuses the leave under way, whatever its handlers return: the database refused what the field
// saves because another program held it, so the field keeps its text and the focus, and leaving it
// again, once the database is free, saves it. Outside a leave it does nothing.
void refuseLeave();

} // namespace platform
