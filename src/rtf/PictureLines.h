#pragma once

class QTextDocument;

namespace rtf {

// Breaks the line before each picture in [from, to) of `document` that its layout wraps below what
// stands before it in the line, joined to the last undo step: the layout gives a line the height of
// a picture that wraps out of it, and the text would stand that far down, a page of its own where
// the picture is tall. With the break, the line before keeps its own height and the picture stands
// on a line of its own in the same paragraph, its alignment and spacing kept. Returns the breaks made.
int breakLinesBeforeWrappedPictures(QTextDocument& document, int from, int to);

} // namespace rtf
