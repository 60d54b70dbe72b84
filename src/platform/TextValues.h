#pragma once
#include <QString>

// Text as the program stores and shows it.
namespace text {

// Leading and trailing blanks removed, and nothing else: line breaks and tabs inside or around a
// text stay, as composed names and addresses need them.
QString trimBlanks(const QString& text);

} // namespace text
