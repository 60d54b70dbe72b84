#pragma once
#include <QTextCharFormat>

class QTextCursor;

namespace rtf {

// The format text put in at `caret` takes: the caret's own, unless that is a picture's (a caret
// takes the format of the character before it, or of its paragraph's first at the paragraph's
// start). A picture lends none: the text takes the format of its paragraph's text nearest before
// the caret, else after it, else the paragraph's own; never a field's marks.
QTextCharFormat typingFormat(const QTextCursor& caret);

// Whether the caret's own format is a picture's, which text put in there must not take.
bool formatIsPicture(const QTextCursor& caret);

} // namespace rtf
