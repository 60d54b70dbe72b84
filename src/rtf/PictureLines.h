#pragma once

#include <functional>

class QTextCursor;
class QTextDocument;

namespace rtf {

// Puts each picture in [from, to) of `document` that is not small beside its text (taller than two
// of its lines) on a line of its own: a line break before it where text stands before it in its
// line, and one after it where text follows it (after the spaces that end the picture's line).
// Pictures side by side stay together. The breaks go in the paragraph, so its alignment and spacing
// hold for every line, and such a picture sits on the foot of its line, so the line is as tall as
// the picture whatever ends it; joined to the last undo step. Needs no layout: a document read is put right
// as it is read, whatever lays it out later. `caret`, when given, is a position in the document kept
// with the text beside each break (before a break that goes in where it stands before a picture).
// Returns the breaks made.
int standTallPicturesAlone(QTextDocument& document, int from, int to, int* caret = nullptr);

// True when the line break at `position` of `document` parts a picture standing alone (as above)
// from text on its other side: taken out, the rule would have to put it back.
bool partsPictureFromText(QTextDocument& document, int position);

// Breaks the line before each picture in [from, to) of `document` that its layout wraps below what
// stands before it in the line, joined to the last undo step: the layout gives a line the height of
// a picture that wraps out of it, and the text would stand that far down, a page of its own where
// the picture is tall. With the break, the line before keeps its own height and the picture stands
// on a line of its own in the same paragraph, its alignment and spacing kept. `caret` as above.
// Returns the breaks made.
int breakLinesBeforeWrappedPictures(QTextDocument& document, int from, int to, int* caret = nullptr);

// Both, as a picture put in at the caret is placed: the line rule first, then the layout's wraps.
// Returns the breaks made.
int placePictureLines(QTextDocument& document, int from, int to, int* caret = nullptr);

// Runs `put`, which puts something in at `caret` in place of its selection (letters typed, a paste,
// a file's text, a merge field, a picture), then places the pictures beside what came in as
// placePictureLines does, the caret kept with its text: every insertion stands as typed text
// stands, on the lines the reader gives it when the piece is saved and opened again. Returns the
// breaks made.
int putInAsTyped(QTextCursor& caret, const std::function<void(QTextCursor&)>& put);

} // namespace rtf
