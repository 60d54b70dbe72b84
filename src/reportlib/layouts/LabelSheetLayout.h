#pragma once
#include "platform/SheetGeometry.h"
#include "reportlib/PageSettings.h"
#include "reportlib/Section.h"

// What the label sheet and the stationery sheet reports share: their lengths arrive in twips and
// are placed in whole twips, and their labels stand where the sheet's geometry puts them.
namespace reportlib::sheet {

// Whole twips, halves to the even neighbour.
Length whole(Length length);
Length whole(double twips);
Length atLeastZero(Length length);

// The sheet as the labels and stationery windows hand it over (twips), in whole twips.
platform::LabelSheet inWholeTwips(double topMargin, double leftMargin, double labelWidth, double labelHeight, double hPitch,
                                  double vPitch, int across, int down);

// Lays `detail` out as the labels of `sheet`, across then down, each a label high and wide, and
// hides the group band `rowGapBand`. A sheet whose labels cannot lie apart on the page's paper is
// refused with a sentence (ReportError). The page's margins are the sheet's. The gap between rows is
// the engine's row spacing: a band below each label would end its row after one label.
void placeLabels(PageSettings& page, Section& detail, Section& rowGapBand, const platform::LabelSheet& sheet);

} // namespace reportlib::sheet
