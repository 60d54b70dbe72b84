#pragma once
#include "platform/CDBConnection.h"
#include "platform/SheetGeometry.h"
#include "reportlib/PageSettings.h"
#include "reportlib/Section.h"

namespace reportlib {
class ReportBase;
}

// What the label sheet and the stationery sheet reports share: their lengths arrive in twips and
// are placed in whole twips, and their labels stand where the sheet's geometry puts them.
namespace reportlib::sheet {

// Whole twips, halves to the even neighbour.
Length whole(Length length);
Length whole(double twips);
Length atLeastZero(Length length);

// The sheet as the labels and stationery windows hand it over (twips), the lengths as given.
platform::LabelSheet asGiven(double topMargin, double leftMargin, double labelWidth, double labelHeight, double hPitch,
                             double vPitch, int across, int down);

// How the sheet's unit measures its paper: a sheet typed in millimetres measures a paper a driver
// gives in inches in millimetres, a little longer than its twips (platform::PaperSize).
struct SheetPaperUnit {
    bool millimetres = false;
    int paperSize = 0;
};
// The unit and paper size of the sheet `sql` reads (one row: UnitsOfMeasure, PaperSize) through
// the report's look-ups; inches when it reads none.
SheetPaperUnit sheetPaperUnit(ReportBase& report, const QString& sql, const SqlParams& params);

// Where the rows the stored sheet `sql` reads (one row: UnitsOfMeasure, PaperSize, Width, Height,
// TopMargin, LabelHeight, VPitch, NumberDown) run past the bottom of its paper: a report handed no
// count of rows would print fewer a sheet, or one row a sheet where the pitch passes the paper,
// without a word. None for a row storing no count of rows, or lengths of no label, which are left
// to the other checks.
platform::SheetFault storedRowsPastPaper(ReportBase& report, const QString& sql, const SqlParams& params);

// Lays `detail` out as the labels of `given`, across then down, each a label high and wide, as
// many rows a page as the sheet prints on it (platform::LabelSheet::rowsOn), and sizes the group
// band `rowGapBand` to the gap between rows. A sheet whose labels cannot lie apart on the page's
// paper is refused with one sentence naming every way it fails (ReportError), judged on its
// lengths as given against the paper as `unit` measures it, so that a grid typed to end on the
// paper's edge prints; `storedRows` (storedRowsPastPaper) is said with them where `given` holds no
// fault down the paper. The labels are placed in whole twips, and the sheet so placed is returned.
// The page's margins are the sheet's. The gap between rows is the engine's row spacing: a band
// below each label would end its row after one label.
platform::LabelSheet placeLabels(PageSettings& page, Section& detail, Section& rowGapBand, const platform::LabelSheet& given,
                                 const SheetPaperUnit& unit = {},
                                 platform::SheetFault storedRows = platform::SheetFault::None);

} // namespace reportlib::sheet
