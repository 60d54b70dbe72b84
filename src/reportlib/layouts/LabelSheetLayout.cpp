#include "reportlib/layouts/LabelSheetLayout.h"

#include "reportlib/ReportBase.h"

#include <QCoreApplication>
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

namespace {

// A stored sheet whose labels cannot lie apart on its paper, or run past it, is said, not printed
// over itself or lost at the edge.
void refuseUnfit(const PageSettings& page, const platform::LabelSheet& sheet)
{
    const char* said = nullptr;
    switch (sheet.faultOn(page.paperWidth, page.paperHeight)) {
    case platform::SheetFault::None:
        return;
    case platform::SheetFault::LengthOutOfRange:
        said = "The label sheet holds a length below zero, a label of no size, or a length past 22 inches.";
        break;
    case platform::SheetFault::LabelWiderThanPaper:
        said = "The labels of the sheet are wider than its paper.";
        break;
    case platform::SheetFault::LabelTallerThanPaper:
        said = "The labels of the sheet are taller than its paper.";
        break;
    case platform::SheetFault::AcrossPitchBelowLabel:
        said = "The labels of the sheet would print over each other: its horizontal pitch is less than the label's width.";
        break;
    case platform::SheetFault::DownPitchBelowLabel:
        said = "The labels of the sheet would print over each other: its vertical pitch is less than the label's height.";
        break;
    case platform::SheetFault::FirstRowPastPaper:
        said = "The top margin of the label sheet leaves no room on its paper for the first row of labels.";
        break;
    case platform::SheetFault::RowsPastPaper:
        said = "The rows of labels of the sheet run past the bottom of its paper.";
        break;
    case platform::SheetFault::FirstColumnPastPaper:
        said = "The left margin of the label sheet leaves no room on its paper for the first label of a row.";
        break;
    case platform::SheetFault::ColumnsPastPaper:
        said = "The labels of a row of the sheet run past the right edge of its paper.";
        break;
    }
    throw ReportError(QCoreApplication::translate("reportlib", said) + QLatin1Char(' ') +
                      QCoreApplication::translate("reportlib", "Correct the sheet in Page Setup."));
}

} // namespace

void placeLabels(PageSettings& page, Section& detail, Section& rowGapBand, const platform::LabelSheet& sheet)
{
    refuseUnfit(page, sheet);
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
