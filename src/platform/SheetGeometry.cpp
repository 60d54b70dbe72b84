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

} // namespace platform
