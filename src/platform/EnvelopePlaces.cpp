/*
 * Works out, in twips, the box each envelope address prints in, whether it is placed automatically
 * or by hand and upright or turned, and whether the two boxes come within a line of each other.
 * deliveryMeetsReturn builds on the two box functions: it deepens each box to its printed depth,
 * then passes both to addressBoxesMeet. The placed-delivery functions pick the largest font size
 * at which an upright address placed by hand still prints whole above the envelope's bottom edge.
 */
#include "platform/EnvelopePlaces.h"

#include "platform/PrintedSizes.h"
#include "platform/SheetGeometry.h"

#include <algorithm>

namespace platform {
namespace {

// The automatic places: the return address a quarter inch in from the top left (turned, from the
// bottom left), the delivery address centred across the envelope, upright starting one line above
// its middle.
constexpr Length ReturnInset = Length::twips(360);
constexpr Length TurnedReturnInset = Length::twips(300);

// Width, height and the longest line go through this before the sums below, so both callers start
// from the same whole twips.
Length whole(Length length) { return length.inWholeTwips(); }

// The depth across the lines is lineHeight times the line count, with at least one line: 3 lines
// of 240 twips give 720, and 0 lines still give 240.
double across(const EnvelopeAddressPlaces& places, const AddressMeasure& address)
{
    return (places.lineHeight * static_cast<double>(std::max(address.lines, 1))).toTwips();
}

} // namespace

QRectF deliveryAddressPrinted(const EnvelopeAddressPlaces& places, const AddressMeasure& delivery)
{
    const Length width = whole(places.width);
    const Length height = whole(places.height);
    const Length along = whole(delivery.longest);
    const double lines = across(places, delivery);
    const Length middle = width / 2;
    // Upright automatic: the box is centred across the envelope with its top one line above the
    // middle. On an envelope 13680 wide, a 4000-long line starts at 6840 - 2000 = 4840.
    if (places.deliveryAutomatic && !places.turned)
        return {(middle - along / 2).toTwips(), (height / 2 - places.lineHeight).toTwips(), along.toTwips(), lines};
    // Turned automatic: width and height swap, so the box is the lines' depth wide and the longest
    // line tall, centred both ways.
    if (places.deliveryAutomatic)
        return {middle.toTwips() - lines / 2, (height / 2 - along / 2).toTwips(), lines, along.toTwips()};
    if (!places.turned)
        return {places.deliveryLeft.toTwips(), places.deliveryTop.toTwips(), along.toTwips(), lines};
    // Turned by hand: deliveryTop counts from the left edge and deliveryLeft from the bottom, so
    // the box's top is the height less that offset and the line's length.
    return {places.deliveryTop.toTwips(), (height - places.deliveryLeft - along).toTwips(), lines, along.toTwips()};
}

QRectF returnAddressPrinted(const EnvelopeAddressPlaces& places, const AddressMeasure& sender)
{
    const Length height = whole(places.height);
    // The slack is added before rounding, so the box is as long as the box the return address
    // prints in, not just its text.
    const Length along = whole(sender.longest + AddressBoxSlack);
    const double lines = across(places, sender);
    if (!places.turned) {
        const Length top = places.returnAutomatic ? ReturnInset : places.returnTop;
        const Length left = places.returnAutomatic ? ReturnInset : places.returnLeft;
        return {left.toTwips(), top.toTwips(), along.toTwips(), lines};
    }
    // Turned, its lines run up the envelope from the bottom of its box.
    if (places.returnAutomatic)
        return {TurnedReturnInset.toTwips(), (height - along - ReturnInset).toTwips(), lines, along.toTwips()};
    // Here the rounding comes after the subtraction, so the box's top lands on a whole twip.
    return {places.returnTop.toTwips(), whole(height - places.returnLeft - along).toTwips(), lines, along.toTwips()};
}

bool deliveryMeetsReturn(const EnvelopeAddressPlaces& places, const AddressMeasure& delivery, const AddressMeasure& sender)
{
    // Upright the lines follow each other down the envelope, turned across it to the right.
    const auto withGaps = [&places](QRectF box, const AddressMeasure& address) {
        const double depth = address.depth.toTwips();
        // Turned lines stack to the right, so depth widens the box; upright lines stack down, so
        // depth deepens it. A box already larger is kept.
        if (places.turned)
            box.setWidth(std::max(box.width(), depth));
        else
            box.setHeight(std::max(box.height(), depth));
        return box;
    };
    return addressBoxesMeet(withGaps(deliveryAddressPrinted(places, delivery), delivery),
                            withGaps(returnAddressPrinted(places, sender), sender), places.lineHeight.toTwips());
}

bool addressBoxesMeet(const QRectF& delivery, const QRectF& sender, double line)
{
    // A box with zero width and height never counts as meeting the other.
    if (delivery.isNull() || sender.isNull())
        return false;
    // Only the return box grows, by `line` on every side, so any gap under one line counts as
    // meeting. Boxes that merely touch do not intersect, so boxes exactly a line apart pass.
    return delivery.intersects(sender.adjusted(-line, -line, line, line));
}

Length placedDeliveryBox(Length height, Length top, Length line)
{
    // Clamped at zero when the top, a line and the foot already reach past the bottom edge.
    return std::max(height - top - line - DeliveryAddressFoot, Length());
}

// Lines shallower than one line still count a full line, so a one-line address at a 300-twip line
// needs 300 + 300 + DeliveryAddressFoot.
Length placedDeliveryRoom(Length line, Length depth) { return std::max(depth, line) + line + DeliveryAddressFoot; }

std::optional<double> placedDeliverySize(double setPoints, Length height, Length top,
                                         const std::function<AddressDepth(double points)>& measured)
{
    // The set size comes first, then each size smallerSizes returns, in its order; the first that
    // fits is returned, so a size that already fits is never shrunk.
    std::vector<double> sizes{setPoints};
    const std::vector<double> smaller = smallerSizes(setPoints);
    sizes.insert(sizes.end(), smaller.begin(), smaller.end());
    for (const double points : sizes) {
        const AddressDepth address = measured(points);
        // Fits when top plus room is at most the height. With height 6480 and top 3000, the room
        // may be up to 3480.
        if (top + placedDeliveryRoom(address.line, address.depth) <= height)
            return points;
    }
    return std::nullopt;
}

} // namespace platform
