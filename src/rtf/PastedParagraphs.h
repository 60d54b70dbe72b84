#pragma once
#include <QTextDocumentFragment>
#include <optional>

class QMimeData;
class QTextDocument;

namespace rtf {

// The text a paste or a drop of `source` brings into `into`: rich text where `rich` (another Qt
// program's before HTML), else the plain text; none where it holds neither. What the HTML names (a
// picture, a background, a style sheet) is not fetched, and its lengths are held to the page
// (holdToPage) before any layout sees them: a web page's style may name any.
std::optional<QTextDocumentFragment> pastedText(const QMimeData& source, const QTextDocument& into, bool rich);

} // namespace rtf
