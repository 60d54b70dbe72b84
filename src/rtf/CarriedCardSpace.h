#pragma once
#include <QString>

class QTextDocument;

namespace rtf {

// Earlier builds kept a card's inner space in its paragraphs: the first paragraph's space before,
// every paragraph's indents and the last one's space after. The card's own layout holds that space
// now (platform::cardInnerSpace), so a card read from a stored document gives it up where its
// paragraphs carry it whole, and its words stay where they were rather than moving in twice as
// far. Space a paragraph does not carry whole is left as it is: those words stand further in.
// `stored` is the text `body` was read from: a card this build stored says so, and keeps every
// space its paragraphs have as their own. True when it took any off.
bool dropCarriedCardSpace(const QString& stored, QTextDocument& body);

// A card's document as this build stores it: marked as one whose paragraphs carry only their own
// space (a group other readers skip), so that reading it again takes nothing off.
QString withCardSpaceHeld(const QString& stored);
bool holdsCardSpace(const QString& stored);

} // namespace rtf
