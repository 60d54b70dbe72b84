#pragma once
#include <QCoreApplication>
#include <QString>

namespace platform {

// A message of the platform's own, in the user's language: the files that speak for the platform
// itself (not for one window or seam) share the one translation context "platform".
inline QString platformText(const char* text) { return QCoreApplication::translate("platform", text); }

} // namespace platform
