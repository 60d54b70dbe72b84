#include "reportlib/layouts/LabelSheetLayout.h"

#include "platform/PaperSize.h"
#include "reportlib/ReportBase.h"

#include <QCoreApplication>
#include <algorithm>

namespace reportlib::sheet {

Length whole(Length length) { return Length::twips(double(length.wholeTwips())); }

Length whole(double twips) { return whole(Length::twips(twips)); }

Length atLeastZero(Length length) { return std::max(length, Length()); }

platform::LabelSheet asGiven(double topMargin, double leftMargin, double labelWidth, double labelHeight, double hPitch,
                             double vPitch, int across, int down)
{
    using T = Length;
    return {T::twips(topMargin), T::twips(leftMargin), T::twips(labelWidth), T::twips(labelHeight), T::twips(hPitch),
            T::twips(vPitch),    across,               down};
}

namespace {

// A stored sheet whose labels cannot lie apart on its paper, or run past it, is said, not printed
// over itself or lost at the edge.
void refuseUnfit(const PageSettings& page, const platform::LabelSheet& sheet, const SheetPaperUnit& unit)
{
    const auto measured = [&](Length length) {
        return unit.millimetres ? platform::PaperSize::measuredInMillimetres(unit.paperSize, length) : length;
    };
    const char* said = nullptr;
    switch (sheet.faultOn(measured(page.paperWidth), measured(page.paperHeight))) {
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

SheetPaperUnit sheetPaperUnit(ReportBase& report, const QString& sql, const SqlParams& params)
{
    const DbTable read = report.readLookup(sql, params);
    if (read.rows.empty() || read.rows.front().size() < 2)
        return {};
    return {read.rows.front().value(0).toInt() == 1, read.rows.front().value(1).toInt()};
}

platform::LabelSheet placeLabels(PageSettings& page, Section& detail, Section& rowGapBand, const platform::LabelSheet& given,
                                 const SheetPaperUnit& unit)
{
    refuseUnfit(page, given, unit);
    const platform::LabelSheet sheet = given.inWholeTwips();
    page.topMargin = sheet.topMargin;
    page.leftMargin = sheet.leftMargin;
    detail.setHeight(sheet.labelHeight);
    detail.setColumnCount(sheet.across);
    detail.setColumnDirection(ColumnDirection::AcrossDown);
    detail.setColumnWidth(sheet.labelWidth);
    detail.setColumnSpacing(sheet.columnGap());
    detail.setRowSpacing(sheet.rowGap());
    rowGapBand.setHeight(sheet.rowGap());
    return sheet;
}

} // namespace reportlib::sheet
