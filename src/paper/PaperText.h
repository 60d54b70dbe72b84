#pragma once
#include <QCoreApplication>
#include <QString>

namespace paper {

// The paper rules' messages, translated in the "paper" context they share.
inline QString paperText(const char* text) { return QCoreApplication::translate("paper", text); }

} // namespace paper
