#pragma once

class QTextBlockFormat;
class QTextCursor;
class QTextDocumentFragment;
class QTextDocument;
class QTextFrame;

namespace rtf {

// What came in at [from, to) of `document` into the paragraph of format `paragraph`, in `frame`:
// the paragraphs after its first stand at least as far inside the page as that paragraph, and the
// last, which carries that paragraph's end, keeps its space after, all joined to the last undo
// step. A card's inner space stays whatever is pasted where.
void keepInnerSpace(QTextDocument& document, int from, int to, const QTextBlockFormat& paragraph, const QTextFrame* frame);
// Puts `fragment` in at `at`, in place of its selection, keeping the inner space as above.
void insertKeepingInnerSpace(QTextCursor& at, const QTextDocumentFragment& fragment);

} // namespace rtf
