#pragma once
#include <QString>

#include <optional>

class QTextDocument;
class QTextFrameFormat;

// A folded card stands as a tent: its guest reads the half below the fold. Its words, whatever
// their number of lines, stand centred on that half (platform::foldedFront), as the card's own
// layout places them rather than a paragraph's space: the designer, the preview, the merged
// copies and the sheet all lay the card out through setPageTop, which asks centredTop.
namespace rtf {

// Marks `body`, read from `stored`, as a folded card where its stored text says it is one. A card
// stored by an earlier build says nothing: it counts as folded where its first paragraph's space
// put its words below the fold, the earlier build's one way to print there.
void markFoldedCard(const QString& stored, QTextDocument& body);
bool isFoldedCard(const QTextDocument& body);

// How `body` was marked (none: 0), to mark it so again where its page becomes a card once more
// after the Page Setup made it a page of its own, which no fold centres.
int foldMark(const QTextDocument& body);
void setFoldMark(QTextDocument& body, int mark);

// `stored` said to be a folded card's, as this build stores one (a group other readers skip).
QString withFold(const QString& stored);
// `stored` of `body` as this build stores it: said to be folded where `body` is.
QString withFoldOf(const QString& stored, const QTextDocument& body);

// The top of a folded card's words in the layout's units: centred in the front half of the page
// `document` is laid out on, and no higher than `pageTop`; none for a document that is no folded
// card, or has no page yet. `root` is the root frame's format as it will be.
std::optional<double> centredTop(const QTextFrameFormat& root, const QTextDocument& document, double pageTop);

} // namespace rtf
