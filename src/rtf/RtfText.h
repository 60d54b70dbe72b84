#pragma once
#include <QCoreApplication>
#include <QString>

namespace rtf {

// A message of the document core's own, in the user's language: its files share the one
// translation context "rtf".
inline QString rtfText(const char* text) { return QCoreApplication::translate("rtf", text); }

} // namespace rtf
