#pragma once
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QTextDocument;

// Where a page's or a card's header and footer stand, and the room its text keeps between them:
// one placing for the designer, its Print, the preview and the stationery sheet, so that each
// prints them where the designer shows them. A card's margins are often none at all (its words
// keep their own space inside the card): the header and footer then stand the card's inner space
// from its edges and the text moves down below the header, rather than the two printing over each
// other or at the card's very edge.
namespace rtf {

// How far the header and the footer stand from the sheet's edge where the margin has room: half
// an inch, as RTF places them by default.
inline constexpr double HeaderFooterFromEdge = 36;
// A card's inner space, where its margins are narrower: what its words, header and footer keep
// clear of its edges. Home printers' descriptions keep up to 0.5 in. clear at the top of the paper
// (the generic PDF printer's) and up to 0.25 in. at its sides; most keep less than 0.3 in. at its
// foot. The card keeps a little more than each: 0.55 in. at its top, 0.3 in. at its sides and foot.
inline constexpr double CardInnerTop = 39.6;
inline constexpr double CardInnerSpace = 21.6;
// Between the header and the text below it, and between the text and the footer.
inline constexpr double HeaderFooterGap = 6;
// The least room a picture of the header's is fitted to within the margin; a margin that leaves
// less gives the header room of its own, as far down as MostHeaderShare of the page.
inline constexpr double SmallestHeaderRoom = 18;
// How far down the page (up from its foot for the footer) the header may reach: a quarter of it.
inline constexpr double MostHeaderShare = 0.25;

struct PageParts {
    QRectF header;  // where the header stands, as tall as it is laid out; empty without one
    QRectF footer;  // the same for the footer
    QMarginsF text; // the page's margins, grown where the header or the footer reaches into them
};

// The parts of a page of `page` points with `margins` (points), its header and footer (null or
// empty: none) laid out in points across the width they stand in.
PageParts pageParts(QSizeF page, QMarginsF margins, QTextDocument* header, QTextDocument* footer);

// The room a picture of the header (`header` true) or the footer is fitted to, in points: the
// margin beside it where that has room, else as far as the header may reach.
QSizeF headerFooterRoom(QSizeF page, QMarginsF margins, bool header);

// Why `header` or `footer` do not fit the page (`card`: a card) without covering its text: the
// part, its height and the most it may take, in inches; empty when both fit.
QString headerFooterRoomRefusal(QSizeF page, QMarginsF margins, QTextDocument* header, QTextDocument* footer,
                                bool card);

} // namespace rtf
