#pragma once
#include <QCoreApplication>
#include <QString>

namespace checklists {

// The checklists rules' messages, translated in the "checklists" context they share.
inline QString checklistText(const char* text) { return QCoreApplication::translate("checklists", text); }

} // namespace checklists
