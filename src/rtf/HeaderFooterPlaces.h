#pragma once
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QTextDocument;

// Where a page's or a card's header and footer stand, and the room its text keeps between them:
// one placing for the designer, its Print, the preview and the stationery sheet, so that each
// prints them where the designer shows them. A card is laid out within its inner space
// (platform::cardInnerSpace) as its margins: the header stands in its top space, half an inch from
// the edge, the footer at its foot space, and the text moves down below the header and up above the
// footer, rather than the two printing over each other or at the card's very edge.
namespace rtf {

// How far the header and the footer stand from the sheet's edge where the margin has room: half
// an inch, as RTF places them by default.
inline constexpr double HeaderFooterFromEdge = 36;
// Between the header and the text below it, and between the text and the footer.
inline constexpr double HeaderFooterGap = 6;
// The least room a picture of the header's is fitted to within the margin; a margin that leaves
// less gives the header room of its own, as tall as MostHeaderShare of the page.
inline constexpr double SmallestHeaderRoom = 18;
// How tall a header or a footer may be beyond what its margin holds: a quarter of the page. On the
// smallest card (an escort card, 2 in.) that is two lines of the dialog's words, and the card's
// words keep the room between them.
inline constexpr double MostHeaderShare = 0.25;

struct PageParts {
    QRectF header;  // where the header stands, as tall as it is laid out; empty without one
    QRectF footer;  // the same for the footer
    QMarginsF text; // the page's margins, grown where the header or the footer reaches into them
};

// The parts of a page of `page` points with `margins` (points; a card's: its inner space), its
// header and footer (null or empty: none) laid out in points across the width they stand in.
PageParts pageParts(QSizeF page, QMarginsF margins, QTextDocument* header, QTextDocument* footer);

// The room a picture of the header (`header` true) or the footer is fitted to, in points: the
// margin beside it where that has room, else as far as the header may reach.
QSizeF headerFooterRoom(QSizeF page, QMarginsF margins, bool header);

// Why `header` or `footer` do not fit the page (`card`: a card) without covering its text: the
// part, its height and the most it may take, in inches; empty when both fit.
QString headerFooterRoomRefusal(QSizeF page, QMarginsF margins, QTextDocument* header, QTextDocument* footer,
                                bool card);

} // namespace rtf
