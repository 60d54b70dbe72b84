#pragma once
#include <QCoreApplication>
#include <QString>

namespace reports {

// A message of the report catalogue, its loading and its exports, in the user's language: they
// share the one translation context "reports".
inline QString reportsText(const char* text) { return QCoreApplication::translate("reports", text); }

} // namespace reports
