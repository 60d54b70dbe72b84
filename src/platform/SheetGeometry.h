#pragma once
#include "platform/Length.h"

#include <vector>

// A sheet of labels (address labels, place cards, badges) as a value, and where each label lies.
namespace platform {

// A rectangle on paper, from the paper's top-left corner.
struct LengthRect {
    Length left;
    Length top;
    Length width;
    Length height;

    Length right() const { return left + width; }
    Length bottom() const { return top + height; }
    bool operator==(const LengthRect&) const = default;
};

// Paper-size codes from this one on are sizes of the piece's own; below it a printer driver's.
inline constexpr int FirstOwnPaperSize = 256;

// The longest length of any paper the page setup takes.
inline constexpr Length LongestPaperLength = Length::inches(22);

// Why a sheet's labels cannot print apart on its paper.
enum class SheetFault {
    None,
    LengthOutOfRange, // a length below zero, a label of no size, or one past the longest paper
    LabelWiderThanPaper,
    LabelTallerThanPaper,
    AcrossPitchBelowLabel, // more than one across, nearer than a label's width
    DownPitchBelowLabel,   // more than one down, nearer than a label's height
    FirstRowPastPaper,     // the top margin leaves no room for the first row
    RowsPastPaper,         // the first row fits, the last one runs past the paper's bottom
    FirstColumnPastPaper,  // the left margin leaves no room for the first label of a row
    ColumnsPastPaper,      // the first label fits, the last of its row runs past the paper's right edge
};

// Whether `length` ends past `edge` as printed: both in whole twips, each rounded once from its
// exact value, never a sum of lengths rounded each. Typed lengths are decimals of an inch or a
// millimetre, which binary fractions of a twip only approach, so both are first taken to the
// nearest millionth of a twip. 2 x 105 mm. (5953.5 twips each) ends on A4's edge (11907); a twip
// more is past it.
bool endsPast(Length length, Length edge);
// `length` in whole twips as endsPast takes it: a length said past an edge and the edge, each so
// taken, differ by a twip at least.
Length asJudged(Length length);

// The two ways labels follow each other on a sheet.
enum class SheetWay { Down, Across };
// The way a fault runs off its paper; none for the other faults.
bool runsOffPaper(SheetFault fault, SheetWay way);

// Labels go across, then down: the first label's corner sits at the margins, each next one a pitch
// further. A pitch below the label's size would lay labels over each other, so they then touch.
struct LabelSheet {
    Length topMargin;
    Length leftMargin;
    Length labelWidth;
    Length labelHeight;
    Length horizontalPitch;
    Length verticalPitch;
    int across = 1;
    int down = 1;

    // Between two labels of a row, and between two rows; never below zero.
    Length columnGap() const;
    Length rowGap() const;
    // The rows of labels a sheet of paper `paperHeight` high prints: the `down` the sheet has, as
    // many as fit the paper where it names none (0), never a row past the paper (endsPast), and
    // always the first row. The paper below the last row is the sheet's margin, not a row.
    int rowsOn(Length paperHeight) const;
    // The labels one sheet of that paper prints: at least one across, whatever the row says.
    int labelsOn(Length paperHeight) const;
    // Label `index` (0-based, across then down) on its sheet of paper `paperHeight` high; an index
    // past one sheet's labels takes the same place on a later sheet.
    LengthRect labelRect(int index, Length paperHeight) const;
    // How far from the paper's top (left) edge the last row (the last label of a row) ends, the
    // lengths as given. `down` 0 counts as the first row only.
    Length reach(SheetWay way) const;
    // The sheet as the reports place it: each length in whole twips.
    LabelSheet inWholeTwips() const;
    // The first rule the sheet breaks on paper of that size; `down` 0 counts as many rows as the
    // paper holds. A grid that ends on the paper's very edge fits, one a twip past it does not,
    // whatever unit its lengths were typed in (endsPast).
    SheetFault faultOn(Length paperWidth, Length paperHeight) const;
    // Every rule the sheet breaks on that paper, a fault a way: a length out of range alone, else
    // the first broken across (a label wider than the paper, a pitch below it, labels past the
    // right edge) and the first broken down, in the order of SheetFault; empty when it fits.
    std::vector<SheetFault> faultsOn(Length paperWidth, Length paperHeight) const;
};

// An address placed by hand on an envelope lies its top and its left from the envelope's edges. On
// the envelope as it prints, upright text measures its top down the height and its left across the
// width; text turned a quarter measures its top from the left edge and its left from the bottom edge.
enum class EnvelopeEdge { Top, Left };
// How far from its edge a position may lie and still be on an envelope of that size. Written here,
// as the page setup's rules take it without the painting library.
inline Length envelopeSpan(EnvelopeEdge edge, Length width, Length height, bool turned)
{
    return (edge == EnvelopeEdge::Top) != turned ? height : width;
}
// An upright address placed by hand prints in a box that stops short of the envelope's bottom edge:
// the delivery address's by one line of it and this, the return address's by ReturnAddressFoot.
inline constexpr Length DeliveryAddressFoot = Length::twips(10);
inline constexpr Length ReturnAddressFoot = Length::twips(110);
// A printed address's box is as wide as its longest line and this much more.
inline constexpr Length AddressBoxSlack = Length::twips(500);
// From the edge, 0, to the far edge.
inline bool onEnvelope(Length position, EnvelopeEdge edge, Length width, Length height, bool turned)
{
    return position >= Length() && position <= envelopeSpan(edge, width, height, turned);
}

} // namespace platform
