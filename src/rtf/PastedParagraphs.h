#pragma once
#include <QTextDocumentFragment>
#include <optional>

class QMimeData;
class QTextBlockFormat;
class QTextCursor;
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

// The text a paste or a drop of `source` brings into `into`: rich text where `rich` (another Qt
// program's before HTML), else the plain text; none where it holds neither. What the HTML names (a
// picture, a background, a style sheet) is not fetched, and its lengths are held to the page
// (holdToPage) before any layout sees them: a web page's style may name any.
std::optional<QTextDocumentFragment> pastedText(const QMimeData& source, const QTextDocument& into, bool rich);

} // namespace rtf
