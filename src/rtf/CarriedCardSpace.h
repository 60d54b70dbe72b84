#pragma once
#include "rtf/CardSpaceMark.h"

#include <QMarginsF>
#include <QSizeF>
#include <QString>

class QTextDocument;

namespace rtf {

// Earlier builds kept a card's inner space in its paragraphs: the first paragraph's space before,
// every paragraph's indents and the last one's space after. The card's own layout holds that space
// now (platform::cardInnerSpace), so a card read from a stored document gives it up where its
// paragraphs carry it whole, and its words stay where they were rather than moving in twice as
// far. Space a paragraph does not carry whole is left as it is: those words stand further in.
// `stored` is the text `body` was read from: a card this build stored says so, and keeps every
// space its paragraphs have as their own. `card` is the card's size in points: where within its
// inner space the card would run past its foot while as it was laid out before it did not, it
// keeps its paragraphs' space whole and is laid out as before, its words where they were
// (cardMargins then none). True when it took any space off.
bool dropCarriedCardSpace(const QString& stored, QTextDocument& body, QSizeF card = {});

// A card read from `stored` made ready to lay out: the space its paragraphs carried given up
// (dropCarriedCardSpace), and marked folded where it is one (markFoldedCard). Every path that
// lays a stored card out reads it through here.
void readCard(const QString& stored, QTextDocument& body, QSizeF card);

// The margins, in points, the card `body` holds is laid out within: its inner space, or none for a
// card an earlier build stored that keeps the places its words had (dropCarriedCardSpace).
QMarginsF cardMargins(const QTextDocument& body);
// Whether `body` is a card laid out as an earlier build laid it out: stored again as it is, it
// says nothing of its space, so that it reads back the same.
bool keepsEarlierPlaces(const QTextDocument& body);

} // namespace rtf
