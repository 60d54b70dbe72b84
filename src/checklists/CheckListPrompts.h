#pragma once
#include "checklists/CreateCheckLists.h"

class QWidget;

namespace checklists {

// The generator's questions and notice as the program's message boxes, through the dialog seam.
Prompts messageBoxPrompts(QWidget* parent);

} // namespace checklists
