#pragma once
#include <cmath>
#include <vector>

// The sizes a text set too large for its room is tried at, shared by every fit so that a check
// and the painting, or a dialog and the report, try the same ones.
namespace platform {

// The least size that reads on paper: a text no size holds whole is cut there, not smaller.
inline constexpr double SmallestPrintedPoints = 6.0;
// Half a point at a time: the measure takes a half size as the whole size above it, so a line is
// measured a little wide, never narrow.
inline constexpr double ShrinkStepPoints = 0.5;

// The sizes below `points`, largest first, down to the smallest that reads.
inline std::vector<double> smallerSizes(double points)
{
    std::vector<double> sizes;
    for (double size = std::ceil(points / ShrinkStepPoints - 1) * ShrinkStepPoints; size >= SmallestPrintedPoints;
         size -= ShrinkStepPoints)
        sizes.push_back(size);
    return sizes;
}

} // namespace platform
