#include "platform/SheetGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A millionth of a twip is finer than any decimal a box takes (0.00001 mm. is 0.000567 twips) and
// coarser than a binary approximation of a length on paper strays.
constexpr long long StepsPerTwip = 1000000;

// `length` in whole twips, halves to the even neighbour, reached from the nearest millionth.
long long wholeTwipsOf(Length length)
{
    const long long steps = std::llround(length.toTwips() * static_cast<double>(StepsPerTwip));
    long long whole = steps / StepsPerTwip;
    long long rest = steps % StepsPerTwip;
    if (rest < 0) {
        rest += StepsPerTwip;
        --whole;
    }
    if (2 * rest > StepsPerTwip || (2 * rest == StepsPerTwip && whole % 2 != 0))
        ++whole;
    return whole;
}

} // namespace

bool endsPast(Length length, Length edge)
{
    const double end = length.toTwips();
    const double limit = edge.toTwips();
    // Past a million inches no paper is meant; such lengths compare as they are.
    constexpr double Exact = 1e12;
    if (!(std::fabs(end) < Exact) || !(std::fabs(limit) < Exact))
        return end > limit;
    return wholeTwipsOf(length) > wholeTwipsOf(edge);
}

Length asJudged(Length length)
{
    const double twips = length.toTwips();
    constexpr double Exact = 1e12;
    if (!(std::fabs(twips) < Exact))
        return length;
    return Length::twips(static_cast<double>(wholeTwipsOf(length)));
}

Length LabelSheet::columnGap() const { return std::max(horizontalPitch - labelWidth, Length()); }

Length LabelSheet::rowGap() const { return std::max(verticalPitch - labelHeight, Length()); }

int LabelSheet::rowsOn(Length paperHeight) const
{
    // As labelRect() steps: a pitch below the label steps by the label.
    const Length step = std::max(verticalPitch, labelHeight);
    const auto lastRowPast = [&](int rows) { return endsPast(topMargin + step * (rows - 1) + labelHeight, paperHeight); };
    // No paper holds more rows than this; a count past it would wrap.
    constexpr int MostRows = 100000;
    int fit = 1;
    if (step > Length()) {
        const double room = (paperHeight - topMargin - labelHeight) / step;
        fit = room >= 0 ? static_cast<int>(std::min(std::floor(room), double(MostRows))) + 1 : 1;
        // The division may stray a hair either way of a row ending on the paper's very edge.
        while (fit > 1 && lastRowPast(fit))
            --fit;
        while (fit < MostRows && !lastRowPast(fit + 1))
            ++fit;
    }
    return down > 0 ? std::min(down, fit) : fit;
}

int LabelSheet::labelsOn(Length paperHeight) const { return std::max(across, 1) * rowsOn(paperHeight); }

LengthRect LabelSheet::labelRect(int index, Length paperHeight) const
{
    const int columns = std::max(across, 1);
    const int onSheet = std::max(index, 0) % labelsOn(paperHeight);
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
    const Length margin = down ? topMargin : leftMargin;
    const Length size = down ? labelHeight : labelWidth;
    const Length step = std::max(down ? verticalPitch : horizontalPitch, size);
    const int count = std::max(down ? this->down : across, 1);
    return margin + step * (count - 1) + size;
}

LabelSheet LabelSheet::inWholeTwips() const
{
    return {topMargin.inWholeTwips(),      leftMargin.inWholeTwips(),    labelWidth.inWholeTwips(),
            labelHeight.inWholeTwips(),    horizontalPitch.inWholeTwips(), verticalPitch.inWholeTwips(),
            across,                        down};
}

SheetFault LabelSheet::faultOn(Length paperWidth, Length paperHeight) const
{
    const std::vector<SheetFault> faults = faultsOn(paperWidth, paperHeight);
    return faults.empty() ? SheetFault::None : faults.front();
}

std::vector<SheetFault> LabelSheet::faultsOn(Length paperWidth, Length paperHeight) const
{
    // A box in millimetres shows the longest paper as 559 mm, a little past it.
    const Length longest = LongestPaperLength + Length::millimetres(0.5);
    const auto inRange = [&](Length length, bool aboveZero) {
        return (aboveZero ? length > Length() : length >= Length()) && length <= longest;
    };
    for (const Length size : {labelWidth, labelHeight})
        if (!inRange(size, true))
            return {SheetFault::LengthOutOfRange};
    for (const Length length : {topMargin, leftMargin, horizontalPitch, verticalPitch})
        if (!inRange(length, false))
            return {SheetFault::LengthOutOfRange};
    // Labels past the paper's edge are lost without a word: the printer prints none of them.
    SheetFault across = SheetFault::None;
    if (endsPast(labelWidth, paperWidth))
        across = SheetFault::LabelWiderThanPaper;
    else if (this->across > 1 && endsPast(labelWidth, horizontalPitch))
        across = SheetFault::AcrossPitchBelowLabel;
    else if (endsPast(leftMargin + labelWidth, paperWidth))
        across = SheetFault::FirstColumnPastPaper;
    else if (endsPast(reach(SheetWay::Across), paperWidth))
        across = SheetFault::ColumnsPastPaper;
    SheetFault down = SheetFault::None;
    if (endsPast(labelHeight, paperHeight))
        down = SheetFault::LabelTallerThanPaper;
    else if (this->down != 1 && endsPast(labelHeight, verticalPitch))
        down = SheetFault::DownPitchBelowLabel;
    else if (endsPast(topMargin + labelHeight, paperHeight))
        down = SheetFault::FirstRowPastPaper;
    else if (endsPast(reach(SheetWay::Down), paperHeight))
        down = SheetFault::RowsPastPaper;
    std::vector<SheetFault> faults;
    for (const SheetFault fault : {across, down})
        if (fault != SheetFault::None)
            faults.push_back(fault);
    std::sort(faults.begin(), faults.end());
    return faults;
}

} // namespace platform
