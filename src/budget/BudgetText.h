#pragma once
#include <QCoreApplication>
#include <QString>

namespace budget {

// The budget rules' messages, translated in the "budget" context they share.
inline QString budgetText(const char* text) { return QCoreApplication::translate("budget", text); }

} // namespace budget
