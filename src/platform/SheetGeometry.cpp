#include "platform/SheetGeometry.h"

#include <algorithm>

namespace platform {

Length LabelSheet::columnGap() const { return std::max(horizontalPitch - labelWidth, Length()); }

Length LabelSheet::rowGap() const { return std::max(verticalPitch - labelHeight, Length()); }

int LabelSheet::labelsPerSheet() const { return std::max(across, 1) * std::max(down, 1); }

LengthRect LabelSheet::labelRect(int index) const
{
    const int columns = std::max(across, 1);
    const int onSheet = std::max(index, 0) % labelsPerSheet();
    const int column = onSheet % columns;
    const int row = onSheet / columns;
    return {leftMargin + (labelWidth + columnGap()) * column, topMargin + (labelHeight + rowGap()) * row, labelWidth,
            labelHeight};
}

SheetFault LabelSheet::faultOn(Length paperWidth, Length paperHeight) const
{
    // A box in millimetres shows the longest paper as 559 mm, a little past it.
    const Length longest = LongestPaperLength + Length::millimetres(0.5);
    const auto inRange = [&](Length length, bool aboveZero) {
        return (aboveZero ? length > Length() : length >= Length()) && length <= longest;
    };
    for (const Length size : {labelWidth, labelHeight})
        if (!inRange(size, true))
            return SheetFault::LengthOutOfRange;
    for (const Length length : {topMargin, leftMargin, horizontalPitch, verticalPitch})
        if (!inRange(length, false))
            return SheetFault::LengthOutOfRange;
    if (labelWidth > paperWidth)
        return SheetFault::LabelWiderThanPaper;
    if (labelHeight > paperHeight)
        return SheetFault::LabelTallerThanPaper;
    if (across > 1 && horizontalPitch < labelWidth)
        return SheetFault::AcrossPitchBelowLabel;
    if (down != 1 && verticalPitch < labelHeight)
        return SheetFault::DownPitchBelowLabel;
    return SheetFault::None;
}

} // namespace platform
