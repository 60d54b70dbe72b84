#pragma once
#include <QString>

namespace stationery::rtf {

// Plain text as RTF text: backslash and braces escaped, a tab as \tab, every character beyond
// 7-bit ASCII as \uN? (RTF counts in signed 16-bit units, so a surrogate pair is two of them);
// other control characters are left out. The result holds only 7-bit characters.
QString rtfEscaped(const QString& text);

} // namespace stationery::rtf
