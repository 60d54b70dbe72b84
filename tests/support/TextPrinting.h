#pragma once
#include <QString>
#include <ostream>

// A text in a failure message reads as the text in quotes, not as GoogleTest's dump of its bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
