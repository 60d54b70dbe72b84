#pragma once
#include "platform/Length.h"

#include <vector>

namespace reportlib {

// The vertical arithmetic of a section whose controls grow: a control that grows pushes down,
// by its growth, everything that lies wholly below its stored box (beside it or not, so a row
// of controls stays together), and the section grows to hold what moved.
struct GrowingBox {
    Length top;    // as stored in the section
    Length height; // as stored
    Length grown;  // the height it needs now (may be less than stored: it does not shrink others)
};

struct GrownSection {
    Length height;
    // Per box, in the order given: how far it moved down.
    std::vector<Length> shifts;
};

GrownSection growSection(Length storedHeight, const std::vector<GrowingBox>& boxes);

} // namespace reportlib
