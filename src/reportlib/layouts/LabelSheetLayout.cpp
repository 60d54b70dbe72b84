#include "reportlib/layouts/LabelSheetLayout.h"

#include <algorithm>

namespace reportlib::sheet {

Length whole(Length length) { return Length::twips(double(length.wholeTwips())); }

Length whole(double twips) { return whole(Length::twips(twips)); }

Length atLeastZero(Length length) { return std::max(length, Length()); }

platform::LabelSheet inWholeTwips(double topMargin, double leftMargin, double labelWidth, double labelHeight, double hPitch,
                                  double vPitch, int across, int down)
{
    return {whole(topMargin), whole(leftMargin), whole(labelWidth), whole(labelHeight), whole(hPitch), whole(vPitch), across, down};
}

void placeLabels(PageSettings& page, Section& detail, Section& rowGapBand, const platform::LabelSheet& sheet)
{
    page.topMargin = sheet.topMargin;
    page.leftMargin = sheet.leftMargin;
    detail.setHeight(sheet.labelHeight);
    detail.setColumnCount(sheet.across);
    detail.setColumnDirection(ColumnDirection::AcrossDown);
    detail.setColumnWidth(sheet.labelWidth);
    detail.setColumnSpacing(sheet.columnGap());
    detail.setRowSpacing(sheet.rowGap());
    rowGapBand.setHeight(sheet.rowGap());
}

} // namespace reportlib::sheet
