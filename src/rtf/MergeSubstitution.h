#pragma once
#include "rtf/MergeFields.h"
#include "rtf/RtfDocument.h"

#include <map>
#include <vector>

// The one merge of the program: the stationery sheet report, the stationery print preview and
// the exports fill placeholders through it, in the parsed document, so a value is always text and
// never RTF. A label holding \, { or } changes no formatting and no structure.
namespace rtf {

// What each placeholder becomes; a placeholder without a value becomes empty text.
using MergeValues = std::map<Placeholder, QString>;

// The placeholders whose text occurs in the document, as a field or typed, in the order of
// AllPlaceholders.
std::vector<Placeholder> placeholdersIn(const Document& document);

// Replaces every occurrence of each placeholder's text, by case-sensitive search, field or typed,
// with its value as it prints (text::printedLines: no trailing blanks, so "<Guest's Name Here>,"
// reads "Mr. Smith,"); a line break in a value (CR LF, LF or CR) starts a new line of its
// paragraph, never a new paragraph. The value takes the character format of the placeholder's
// first character, without the field. A value that itself holds a placeholder's text is left as
// it is. Values read as written: a table's name that already says the word before its placeholder
// ("Table " before "Table 01") takes the place of that word, and a table or seat without a value
// takes along the few words that introduce it (a guest without a table gets no "Table , seat"); a
// line left with no letter or digit is emptied. Returns how many were replaced.
int substitute(QTextDocument& document, const MergeValues& values);
// The same in the body, header and footer.
int substitute(Document& document, const MergeValues& values);

} // namespace rtf
