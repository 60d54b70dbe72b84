#pragma once
#include "platform/Length.h"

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
};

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
    // At least one of each way, whatever the row says.
    int labelsPerSheet() const;
    // Label `index` (0-based, across then down) on its sheet; an index past one sheet's labels
    // takes the same place on a later sheet.
    LengthRect labelRect(int index) const;
    // The first rule the sheet breaks on paper of that size; `down` 0 counts as many rows.
    SheetFault faultOn(Length paperWidth, Length paperHeight) const;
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
// From the edge, 0, to the far edge.
inline bool onEnvelope(Length position, EnvelopeEdge edge, Length width, Length height, bool turned)
{
    return position >= Length() && position <= envelopeSpan(edge, width, height, turned);
}

} // namespace platform
