#pragma once
#include "platform/Length.h"

#include <QMarginsF>

// A card's inner space: what its words, tables, pictures, header and footer keep clear of its
// edges. A card printed several to a sheet has no page margins of its own, and its sheet's cards
// often reach the paper's edge; the card's own layout holds this space as a page's margins hold a
// letter's, so that whatever is typed, deleted, pasted or merged onto the card stays inside it.
// Home printers' descriptions keep up to 0.5 in. clear at the top of the paper (the generic PDF
// printer's) and up to 0.25 in. at its sides; most keep less than 0.3 in. at its foot. The card
// keeps a little more than each: 0.55 in. at its top, 0.3 in. at its sides and foot.
namespace platform {

struct CardSpace {
    Length top;
    Length sides;
    Length foot;
};

// The inner space of every card, the one place that decides it.
CardSpace cardInnerSpace();
// The same as the margins a card is laid out within, in points (left, top, right, bottom).
QMarginsF cardInnerMargins();

// A folded card (a place card standing as a tent) shows the guest the half below its fold, the
// middle of the card: its words stand there, centred between a little below the fold and the
// card's foot space. The room they are centred in, from the card's top.
struct FrontHalf {
    Length top;
    Length bottom;
};
FrontHalf foldedFront(Length cardHeight);

} // namespace platform
