/*
 * Turns a label or stationery sheet's lengths into a report layout. placeLabels first refuses a
 * sheet that does not fit its paper, then rounds the sheet to whole twips and writes its margins,
 * label size, columns, gaps and rows per page into the page and the detail section. The fit is
 * judged on the lengths as given against the paper measured in the sheet's unit. It can also take
 * in a fault in the stored row count, which storedRowsPastPaper reads beforehand through the
 * report's look-ups. Every fault found goes into one translated sentence thrown as a ReportError.
 */
#include "reportlib/layouts/LabelSheetLayout.h"

#include "platform/PaperSize.h"
#include "reportlib/ReportBase.h"

#include <QCoreApplication>
#include <algorithm>

namespace reportlib::sheet {

// The rounding itself is Length::wholeTwips's; the result is wrapped back into a Length so every
// placed length carries no fraction of a twip.
Length whole(Length length) { return Length::twips(double(length.wholeTwips())); }

Length whole(double twips) { return whole(Length::twips(twips)); }

// Clamps a negative length to zero by Length's own ordering; zero and positive lengths pass
// unchanged.
Length atLeastZero(Length length) { return std::max(length, Length()); }

// Builds the sheet by braced initialisation without rounding anything, so the arguments must stay
// in the order platform::LabelSheet takes its members.
platform::LabelSheet asGiven(double topMargin, double leftMargin, double labelWidth, double labelHeight, double hPitch,
                             double vPitch, int across, int down)
{
    using T = Length;
    return {T::twips(topMargin), T::twips(leftMargin), T::twips(labelWidth), T::twips(labelHeight), T::twips(hPitch),
            T::twips(vPitch),    across,               down};
}

namespace {

// Paper lengths as the sheet's unit measures them.
Length measuredIn(const SheetPaperUnit& unit, Length length)
{
    // With millimetres set, the paper's length is measured again for unit.paperSize by
    // platform::PaperSize; in inches the length is returned as it is.
    return unit.millimetres ? platform::PaperSize::measuredInMillimetres(unit.paperSize, length) : length;
}

// Each sentence is English, starts with a capital and ends in a full stop, and refuseFaults
// depends on both when it joins them; None yields an empty string.
const char* faultText(platform::SheetFault fault)
{
    const char* said = "";
    switch (fault) {
    case platform::SheetFault::None:
        said = "";
        break;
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
    return said;
}

// A stored sheet whose labels cannot lie apart on its paper, or run past it, is said, not printed
// over itself or lost at the edge: every way it fails at once, so that one correction prints it.
[[noreturn]] void refuseFaults(const std::vector<platform::SheetFault>& faults)
{
    QString said;
    // Joins the faults into one sentence: with two faults, the first loses its full stop and the
    // second its capital, giving "The rows … its paper, and the labels of a row … its paper." A
    // third fault is chained the same way after that.
    for (const platform::SheetFault fault : faults) {
        const QString each = QCoreApplication::translate("reportlib", faultText(fault));
        if (said.isEmpty()) {
            said = each;
            continue;
        }
        // "The rows ... its paper, and the labels of a row ... its paper."
        said = QCoreApplication::translate("reportlib", "%1, and %2")
                   .arg(said.chopped(1), each.left(1).toLower() + each.mid(1));
    }
    // Always throws; it is only reached with at least one fault, so the sentence before the advice
    // is never empty.
    throw ReportError(said + QLatin1Char(' ') + QCoreApplication::translate("reportlib", "Correct the sheet in Page Setup."));
}

void refuseUnfit(const PageSettings& page, const platform::LabelSheet& sheet, const SheetPaperUnit& unit,
                 platform::SheetFault storedRows)
{
    // Every fault of the sheet as given, judged against the page's width and height measured in
    // the sheet's unit.
    std::vector<platform::SheetFault> faults =
        sheet.faultsOn(measuredIn(unit, page.pageWidth()), measuredIn(unit, page.pageHeight()));
    // True when the given sheet already fails down the paper: a bad length, a label taller than
    // the paper, a vertical pitch below the label, or rows running off the bottom.
    const bool downFault = std::any_of(faults.begin(), faults.end(), [](platform::SheetFault fault) {
        using F = platform::SheetFault;
        return fault == F::LengthOutOfRange || fault == F::LabelTallerThanPaper || fault == F::DownPitchBelowLabel ||
               platform::runsOffPaper(fault, platform::SheetWay::Down);
    });
    // The stored row fault is added only where the given sheet has no fault down the paper, so one
    // cause is never said twice; sorting by the enum's value keeps the clauses of the sentence in
    // a fixed order.
    if (storedRows != platform::SheetFault::None && !downFault) {
        faults.push_back(storedRows);
        std::sort(faults.begin(), faults.end());
    }
    if (!faults.empty())
        refuseFaults(faults);
}

} // namespace

// Only the first row counts. No row, or fewer than two columns, gives the default: inches and
// paper size 0. A UnitsOfMeasure of 1 means millimetres, and any other value means inches.
SheetPaperUnit sheetPaperUnit(ReportBase& report, const QString& sql, const SqlParams& params)
{
    const DbTable read = report.readLookup(sql, params);
    if (read.rows.empty() || read.rows.front().size() < 2)
        return {};
    return {read.rows.front().value(0).toInt() == 1, read.rows.front().value(1).toInt()};
}

platform::SheetFault storedRowsPastPaper(ReportBase& report, const QString& sql, const SqlParams& params)
{
    using platform::SheetFault;
    const DbTable read = report.readLookup(sql, params);
    // A row shorter than the eight columns, or with a NumberDown below 1, stores no count of rows,
    // so there is nothing to judge.
    if (read.rows.empty() || read.rows.front().size() < 8)
        return SheetFault::None;
    const QVariantList& row = read.rows.front();
    const int down = row.value(7).toInt();
    if (down < 1)
        return SheetFault::None;
    const SheetPaperUnit unit{row.value(0).toInt() == 1, row.value(1).toInt()};
    const auto twips = [&row](int column) { return Length::twips(row.value(column).toDouble()); };
    platform::LabelSheet stored;
    stored.topMargin = twips(4);
    stored.labelHeight = twips(5);
    stored.verticalPitch = twips(6);
    stored.down = down;
    // Judged down the paper only: across, the report judges the lengths it is handed.
    const Length height = measuredIn(unit, twips(3));
    // No paper height, a label of no height, or a negative margin or pitch belongs to the other
    // checks, so it yields None here.
    if (height <= Length() || stored.labelHeight <= Length() || stored.topMargin < Length() || stored.verticalPitch < Length())
        return SheetFault::None;
    // The first row alone already ends past the paper's bottom, judged by platform::endsPast as
    // the other faults are.
    if (platform::endsPast(stored.topMargin + stored.labelHeight, height))
        return SheetFault::FirstRowPastPaper;
    // Otherwise the reach of all the stored rows down the paper is compared with the same height.
    if (platform::endsPast(stored.reach(platform::SheetWay::Down), height))
        return SheetFault::RowsPastPaper;
    return SheetFault::None;
}

platform::LabelSheet placeLabels(PageSettings& page, Section& detail, Section& rowGapBand, const platform::LabelSheet& given,
                                 const SheetPaperUnit& unit, platform::SheetFault storedRows)
{
    // The refusal comes before any setter, so a sheet that does not fit leaves the page and
    // sections untouched.
    refuseUnfit(page, given, unit, storedRows);
    // Rounding comes only after the judgment; the fit itself was judged on the unrounded lengths.
    const platform::LabelSheet sheet = given.inWholeTwips();
    page.topMargin = sheet.topMargin;
    page.leftMargin = sheet.leftMargin;
    detail.setHeight(sheet.labelHeight);
    detail.setColumnCount(sheet.across);
    detail.setColumnDirection(ColumnDirection::AcrossDown);
    detail.setColumnWidth(sheet.labelWidth);
    detail.setColumnSpacing(sheet.columnGap());
    detail.setRowSpacing(sheet.rowGap());
    // The rows the sheet has: the paper below them is its margin, where a label printed is lost.
    // Judged as the faults are, so that a sheet typed to end on its paper's edge keeps its last row.
    detail.setRowsPerPage(given.rowsOn(measuredIn(unit, page.pageHeight())));
    // The band is exactly one row gap high, matching the detail's row spacing set above.
    rowGapBand.setHeight(sheet.rowGap());
    return sheet;
}

} // namespace reportlib::sheet
