#pragma once
#include <QString>

// Text as the program stores and shows it.
namespace text {

// Leading and trailing blanks removed, and nothing else: line breaks and tabs inside or around a
// text stay, as composed names and addresses need them.
QString trimBlanks(const QString& text);

// A stored name or address block as it prints on a label, an envelope or a merged copy: its lines
// apart by LF (from CR LF, LF or CR), each without the blanks that end it (the composer leaves one
// where an empty suffix was appended) and without a comma left at either end by an empty city,
// state or postal code; so the city line of a family without an address prints empty. No line is
// taken out by default, so the lines around it keep their place on a label; a report's block,
// which grows with its lines, leaves the emptied ones out.
enum class EmptyLines { Keep, Drop };
QString printedLines(const QString& stored, EmptyLines empty = EmptyLines::Keep);

// Plain text as RTF text: backslash and braces escaped, a tab as \tab, every character beyond
// 7-bit ASCII as \uN? (RTF counts in signed 16-bit units, so a surrogate pair is two of them);
// other control characters are left out. The result holds only 7-bit characters. The document
// core writes its text with it, and the exports theirs without that core.
QString rtfEscaped(const QString& text);

} // namespace text
