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

bool runsOffPaper(SheetFault fault, SheetWay way)
{
    if (way == SheetWay::Down)
        return fault == SheetFault::FirstRowPastPaper || fault == SheetFault::RowsPastPaper;
    return fault == SheetFault::FirstColumnPastPaper || fault == SheetFault::ColumnsPastPaper;
}

Length LabelSheet::reach(SheetWay way) const
{
    // As labelRect() steps: a pitch below the label steps by the label.
    const bool down = way == SheetWay::Down;
    const Length margin = (down ? topMargin : leftMargin).inWholeTwips();
    const Length size = (down ? labelHeight : labelWidth).inWholeTwips();
    const Length step = std::max((down ? verticalPitch : horizontalPitch).inWholeTwips(), size);
    const int count = std::max(down ? this->down : across, 1);
    return margin + step * (count - 1) + size;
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
    // Labels past the paper's edge are lost without a word: the printer prints none of them.
    const Length height = paperHeight.inWholeTwips();
    const Length width = paperWidth.inWholeTwips();
    if (topMargin.inWholeTwips() + labelHeight.inWholeTwips() > height)
        return SheetFault::FirstRowPastPaper;
    if (reach(SheetWay::Down) > height)
        return SheetFault::RowsPastPaper;
    if (leftMargin.inWholeTwips() + labelWidth.inWholeTwips() > width)
        return SheetFault::FirstColumnPastPaper;
    if (reach(SheetWay::Across) > width)
        return SheetFault::ColumnsPastPaper;
    return SheetFault::None;
}

} // namespace platform
