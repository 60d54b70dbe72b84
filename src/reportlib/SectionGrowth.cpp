/*
 * Grows a section for controls that need more height than stored. Boxes are visited top to bottom,
 * and each box moves down by the largest shift-plus-growth of the boxes wholly above it. The
 * section's height becomes the lowest grown bottom, or the stored height if that is greater.
 */
#include "reportlib/SectionGrowth.h"

#include <algorithm>
#include <numeric>

namespace reportlib {

GrownSection growSection(Length storedHeight, const std::vector<GrowingBox>& boxes)
{
    GrownSection out;
    out.height = storedHeight;
    out.shifts.assign(boxes.size(), Length());
    std::vector<size_t> byTop(boxes.size());
    std::iota(byTop.begin(), byTop.end(), size_t(0));
    // A stable sort keeps boxes with equal tops in their given order, and every box above is
    // visited first, so its shift is final when it is read.
    std::stable_sort(byTop.begin(), byTop.end(), [&](size_t a, size_t b) { return boxes[a].top < boxes[b].top; });
    for (size_t i = 0; i < byTop.size(); ++i) {
        const GrowingBox& box = boxes[byTop[i]];
        Length& shift = out.shifts[byTop[i]];
        for (size_t j = 0; j < i; ++j) {
            const GrowingBox& above = boxes[byTop[j]];
            // A box pushes only if it ends at or above this box's top. For example, a box at top
            // 0, height 10, grown 15 pushes a box at top 10 down by 5, but does not push one at
            // top 8.
            if (above.top + above.height > box.top)
                continue;
            // A box that shrank gives zero growth, never a negative pull upward.
            const Length growth = std::max(Length(), above.grown - above.height);
            shift = std::max(shift, out.shifts[byTop[j]] + growth);
        }
        out.height = std::max(out.height, box.top + shift + box.grown);
    }
    return out;
}

} // namespace reportlib
