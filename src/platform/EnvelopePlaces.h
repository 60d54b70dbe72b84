#pragma once
#include "platform/Length.h"

#include <QRectF>
#include <functional>
#include <optional>

// Where an envelope's two addresses print, worked out once for the label report that prints them and
// the page setup that places them, so that what the page setup accepts the report never calls an
// overlap. Lengths are measured by the caller in the addresses' font; boxes come back in twips on
// the envelope as it prints.
namespace platform {

// An envelope as it prints and how its addresses are placed: automatically, or by hand their top
// and left from its edges (turned text measures its top from the left edge, its left from the
// bottom edge).
struct EnvelopeAddressPlaces {
    Length width;
    Length height;
    bool turned = false;
    bool deliveryAutomatic = true;
    Length deliveryTop;
    Length deliveryLeft;
    bool returnAutomatic = true;
    Length returnTop;
    Length returnLeft;
    // One line of either address in their font.
    Length lineHeight;
};

// An address as it prints: the width of its longest line, its count of lines, and how deep they
// print with the gaps the font puts between them (none: a line a line).
struct AddressMeasure {
    Length longest;
    int lines = 1;
    Length depth;
};

// The box the delivery address's lines cover: as long as its longest line, a line high per line.
QRectF deliveryAddressPrinted(const EnvelopeAddressPlaces& places, const AddressMeasure& delivery);
// The box of the return address, as long as the box it prints in (its longest line and
// AddressBoxSlack), a line high per line.
QRectF returnAddressPrinted(const EnvelopeAddressPlaces& places, const AddressMeasure& sender);
// Whether the delivery address prints over the return address or less than a line of their font
// from it, so that the two would read as one block: the return address's box, a line larger on
// every side, shares more than an edge with the delivery address's, each box as deep as its lines
// print (its depth). A line's room apart is kept.
bool deliveryMeetsReturn(const EnvelopeAddressPlaces& places, const AddressMeasure& delivery, const AddressMeasure& sender);
// The same for the boxes the two addresses cover (any one unit), with the room `line` between them.
bool addressBoxesMeet(const QRectF& delivery, const QRectF& sender, double line);

// An upright delivery address placed by hand prints in a box from its top down to a line of its
// size and DeliveryAddressFoot above the envelope's bottom edge: the box at a size whose line is
// `line` high, on an envelope `height` high, placed `top` from its top; never below 0.
Length placedDeliveryBox(Length height, Length top, Length line);
// The room from its top to the bottom edge such an address needs to print whole at a size: its
// lines' depth (at least a line), a line more and the foot.
Length placedDeliveryRoom(Length line, Length depth);

// An address at one size: one line of its font, and how deep its lines print.
struct AddressDepth {
    Length line;
    Length depth;
};
// The size, from `setPoints` down to the smallest that reads, at which an upright delivery address
// placed by hand prints: the largest whose lines stand in the box that size leaves them (an address
// set large and placed low prints whole, smaller, where a smaller size holds it). `measured` gives
// the address at a size. None where no size holds it.
std::optional<double> placedDeliverySize(double setPoints, Length height, Length top,
                                         const std::function<AddressDepth(double points)>& measured);

} // namespace platform
