// Where each label of a sheet lies, over sheets the database ships (their rows in twips).
#include "platform/SheetGeometry.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <limits>
#include <map>
#include <memory>

using platform::LabelSheet;
using platform::LengthRect;

namespace {

LabelSheet sheetInTwips(double top, double left, double width, double height, double hPitch, double vPitch, int across, int down)
{
    return {Length::twips(top),   Length::twips(left),   Length::twips(width), Length::twips(height),
            Length::twips(hPitch), Length::twips(vPitch), across,              down};
}

LengthRect twipsRect(double left, double top, double width, double height)
{
    return {Length::twips(left), Length::twips(top), Length::twips(width), Length::twips(height)};
}

::testing::AssertionResult sameRect(const LengthRect& actual, const LengthRect& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.left.toTwips() << ", " << actual.top.toTwips() << ", "
                                         << actual.width.toTwips() << " x " << actual.height.toTwips() << ") instead of ("
                                         << expected.left.toTwips() << ", " << expected.top.toTwips() << ", "
                                         << expected.width.toTwips() << " x " << expected.height.toTwips() << ")";
}

struct ShippedSheet {
    const char* partNumber;
    LabelSheet sheet;
    double paperWidth;
    double paperHeight;
    // Corners of the second label across, the first of the second row and the sheet's last label.
    double secondLeft;
    double secondRowTop;
    double lastLeft;
    double lastTop;
};

const ShippedSheet shippedSheets[] = {
    {"ADDR-30", sheetInTwips(720, 270, 3780, 1440, 3960, 1440, 3, 10), 12240, 15840, 4230, 2160, 8190, 13680},
    {"RTN-80", sheetInTwips(720, 405, 2520, 720, 2970, 720, 4, 20), 12240, 15840, 3375, 1440, 9315, 14400},
    {"A4-21", sheetInTwips(859, 408, 3600, 2160, 3744, 2160, 3, 7), 11907, 16840, 4152, 3019, 7896, 13819},
    {"A4-65", sheetInTwips(607, 264, 2160, 1202, 2302, 1202, 5, 13), 11907, 16840, 2566, 1809, 9472, 15031},
    {"A4-CARD-10", sheetInTwips(765, 850, 4820, 3062, 5386, 3062, 2, 5), 11907, 16840, 6236, 3827, 6236, 13013},
    {"CARD-10", sheetInTwips(720, 1080, 5040, 2880, 5040, 2880, 2, 5), 12240, 15840, 6120, 3600, 6120, 12240},
    {"PLACE-4", sheetInTwips(1440, 1080, 5040, 5760, 5040, 5760, 2, 2), 12240, 15840, 6120, 7200, 6120, 7200},
    // One label: the "second" across and down are the next sheet's, in the same place.
    {"FULL-1", sheetInTwips(0, 0, 12240, 15840, 12240, 15840, 1, 1), 12240, 15840, 0, 0, 0, 0},
};

} // namespace

// The labels of a row stand a pitch apart, the rows a pitch apart, the last label in the sheet's
// last column and row, every label whole on its paper, and the next sheet begins at the first place.
TEST(LabelSheetGeometry, ShippedSheetsPlaceEveryLabelAtItsPitchOnThePaper)
{
    for (const ShippedSheet& c : shippedSheets) {
        SCOPED_TRACE(c.partNumber);
        const LabelSheet& sheet = c.sheet;
        const double width = sheet.labelWidth.toTwips();
        const double height = sheet.labelHeight.toTwips();
        const int perSheet = sheet.across * sheet.down;
        const Length paper = Length::twips(c.paperHeight);
        ASSERT_EQ(sheet.labelsOn(paper), perSheet);
        EXPECT_TRUE(sameRect(sheet.labelRect(0, paper), twipsRect(sheet.leftMargin.toTwips(), sheet.topMargin.toTwips(), width, height)));
        EXPECT_TRUE(sameRect(sheet.labelRect(1, paper), twipsRect(c.secondLeft, sheet.across > 1 ? sheet.topMargin.toTwips() : c.secondRowTop, width, height)));
        EXPECT_TRUE(sameRect(sheet.labelRect(sheet.across, paper), twipsRect(sheet.leftMargin.toTwips(), c.secondRowTop, width, height)));
        EXPECT_TRUE(sameRect(sheet.labelRect(perSheet - 1, paper), twipsRect(c.lastLeft, c.lastTop, width, height)));
        EXPECT_TRUE(sameRect(sheet.labelRect(perSheet, paper), sheet.labelRect(0, paper)));
        EXPECT_TRUE(sameRect(sheet.labelRect(2 * perSheet + 1, paper), sheet.labelRect(1, paper)));
        for (int i = 0; i < perSheet; ++i) {
            const LengthRect rect = sheet.labelRect(i, paper);
            EXPECT_LE(rect.right().toTwips(), c.paperWidth) << "label " << i;
            EXPECT_LE(rect.bottom().toTwips(), c.paperHeight) << "label " << i;
        }
    }
}

// Gaps are the pitch less the label; a pitch smaller than the label (a mistyped sheet) makes the
// labels touch instead of overlapping, and a sheet whose counts are zero on paper a row high still
// holds one label.
TEST(LabelSheetGeometry, APitchBelowTheLabelMakesLabelsTouch)
{
    const struct {
        const char* name;
        LabelSheet sheet;
        double columnGap;
        double rowGap;
        LengthRect fourth; // label 3
        double paperHeight = 15840;
    } cases[] = {
        {"ADDR-30's gap across", sheetInTwips(720, 270, 3780, 1440, 3960, 1440, 3, 10), 180, 0, twipsRect(270, 2160, 3780, 1440)},
        {"pitches below the label", sheetInTwips(100, 200, 3000, 2000, 2800, 1500, 2, 3), 0, 0, twipsRect(3200, 2100, 3000, 2000)},
        {"gaps both ways", sheetInTwips(0, 0, 1000, 500, 1200, 800, 2, 2), 200, 300, twipsRect(1200, 800, 1000, 500)},
        {"no counts", sheetInTwips(300, 300, 1000, 500, 1200, 800, 0, 0), 200, 300, twipsRect(300, 300, 1000, 500), 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.sheet.columnGap().toTwips(), c.columnGap);
        EXPECT_DOUBLE_EQ(c.sheet.rowGap().toTwips(), c.rowGap);
        EXPECT_TRUE(sameRect(c.sheet.labelRect(3, Length::twips(c.paperHeight)), c.fourth));
    }
}

// ADDR-30 (3 x 10 on letter, 12240 x 15840 twips) with one length or count changed until its grid
// ends on the paper's edge, then one twip (or one label) further: the first fits, the second runs
// past the paper, said as the first row or column not fitting, or the last one not fitting. As
// printed, each length counts in whole twips.
TEST(LabelSheetGeometry, AGridFitsUpToThePapersEdgeAndNoFurther)
{
    using platform::SheetFault;
    const struct {
        const char* name;
        LabelSheet sheet;
        SheetFault fault;
    } cases[] = {
        {"as shipped", sheetInTwips(720, 270, 3780, 1440, 3960, 1440, 3, 10), SheetFault::None},
        {"top margin: last row on the edge", sheetInTwips(1440, 270, 3780, 1440, 3960, 1440, 3, 10), SheetFault::None},
        {"top margin: a twip past", sheetInTwips(1441, 270, 3780, 1440, 3960, 1440, 3, 10), SheetFault::RowsPastPaper},
        {"top margin of 12 in.", sheetInTwips(17280, 270, 3780, 1440, 3960, 1440, 3, 10), SheetFault::FirstRowPastPaper},
        {"top margin: a fraction of a twip past, printed whole", sheetInTwips(1440.4, 270, 3780, 1440, 3960, 1440, 3, 10),
         SheetFault::None},
        {"one row: label height to the edge", sheetInTwips(720, 270, 3780, 15120, 3960, 15120, 3, 1), SheetFault::None},
        {"one row: label height a twip past", sheetInTwips(720, 270, 3780, 15121, 3960, 15121, 3, 1),
         SheetFault::FirstRowPastPaper},
        {"vertical pitch: last row on the edge", sheetInTwips(720, 270, 3780, 1440, 3960, 1520, 3, 10), SheetFault::None},
        {"vertical pitch: a twip more", sheetInTwips(720, 270, 3780, 1440, 3960, 1521, 3, 10), SheetFault::RowsPastPaper},
        {"eleven down from the top edge", sheetInTwips(0, 270, 3780, 1440, 3960, 1440, 3, 11), SheetFault::None},
        {"twelve down from the top edge", sheetInTwips(0, 270, 3780, 1440, 3960, 1440, 3, 12), SheetFault::RowsPastPaper},
        {"as many rows as fit: first row on the edge", sheetInTwips(14400, 270, 3780, 1440, 3960, 1440, 3, 0),
         SheetFault::None},
        {"as many rows as fit: first row a twip past", sheetInTwips(14401, 270, 3780, 1440, 3960, 1440, 3, 0),
         SheetFault::FirstRowPastPaper},
        {"left margin: last label on the edge", sheetInTwips(720, 540, 3780, 1440, 3960, 1440, 3, 10), SheetFault::None},
        {"left margin: a twip past", sheetInTwips(720, 541, 3780, 1440, 3960, 1440, 3, 10), SheetFault::ColumnsPastPaper},
        {"left margin past the paper", sheetInTwips(720, 12000, 3780, 1440, 3960, 1440, 3, 10),
         SheetFault::FirstColumnPastPaper},
        {"one across: label width to the edge", sheetInTwips(720, 270, 11970, 1440, 11970, 1440, 1, 10), SheetFault::None},
        {"one across: label width a twip past", sheetInTwips(720, 270, 11971, 1440, 11971, 1440, 1, 10),
         SheetFault::FirstColumnPastPaper},
        {"horizontal pitch: last label on the edge", sheetInTwips(720, 270, 3780, 1440, 4095, 1440, 3, 10), SheetFault::None},
        {"horizontal pitch: a twip more", sheetInTwips(720, 270, 3780, 1440, 4096, 1440, 3, 10), SheetFault::ColumnsPastPaper},
        {"twelve across", sheetInTwips(720, 270, 3780, 1440, 3960, 1440, 12, 10), SheetFault::ColumnsPastPaper},
        {"both ways past: the rows are said first", sheetInTwips(1441, 541, 3780, 1440, 3960, 1440, 3, 10),
         SheetFault::RowsPastPaper},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SheetFault fault = c.sheet.faultOn(Length::twips(12240), Length::twips(15840));
        EXPECT_EQ(fault, c.fault);
        // The place the sheet names for its last label lies on the paper exactly when the grid fits;
        // where its rows run past, the paper prints fewer.
        const int last = std::max(c.sheet.across, 1) * std::max(c.sheet.down, 1) - 1;
        const LengthRect rect = c.sheet.labelRect(last, Length::twips(std::numeric_limits<double>::infinity()));
        const bool onPaper =
            rect.right().inWholeTwips() <= Length::twips(12240) && rect.bottom().inWholeTwips() <= Length::twips(15840);
        EXPECT_EQ(onPaper, fault == SheetFault::None);
        if (fault == SheetFault::RowsPastPaper) {
            EXPECT_LT(c.sheet.rowsOn(Length::twips(15840)), c.sheet.down);
        }
    }
}

// ADDR-30 broken both ways is said both ways at once, the first fault of each way in the order of
// the faults; a length out of range alone, as the others cannot be judged.
TEST(LabelSheetGeometry, EveryWayAGridBreaksIsFound)
{
    using platform::SheetFault;
    using Faults = std::vector<SheetFault>;
    const struct {
        const char* name;
        LabelSheet sheet;
        Faults faults;
    } cases[] = {
        {"as shipped", sheetInTwips(720, 270, 3780, 1440, 3960, 1440, 3, 10), {}},
        {"twelve across", sheetInTwips(720, 270, 3780, 1440, 3960, 1440, 12, 10), {SheetFault::ColumnsPastPaper}},
        {"twelve across, a 12 in. vertical pitch", sheetInTwips(720, 270, 3780, 1440, 3960, 17280, 12, 10),
         {SheetFault::RowsPastPaper, SheetFault::ColumnsPastPaper}},
        {"both margins past the paper", sheetInTwips(17280, 12000, 3780, 1440, 3960, 1440, 3, 10),
         {SheetFault::FirstRowPastPaper, SheetFault::FirstColumnPastPaper}},
        {"a pitch below the label across, rows past", sheetInTwips(720, 270, 3780, 1440, 3000, 1521, 3, 10),
         {SheetFault::AcrossPitchBelowLabel, SheetFault::RowsPastPaper}},
        {"a label taller than the paper, columns past", sheetInTwips(0, 270, 3780, 15841, 3960, 15841, 12, 1),
         {SheetFault::LabelTallerThanPaper, SheetFault::ColumnsPastPaper}},
        {"a length out of range, rows past", sheetInTwips(-1, 270, 3780, 1440, 3960, 17280, 12, 10),
         {SheetFault::LengthOutOfRange}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Faults faults = c.sheet.faultsOn(Length::twips(12240), Length::twips(15840));
        EXPECT_EQ(faults, c.faults);
        EXPECT_EQ(c.sheet.faultOn(Length::twips(12240), Length::twips(15840)),
                  faults.empty() ? SheetFault::None : faults.front());
    }
}

// Every sheet the database ships, as stored: on its own paper it prints the rows it has, its last
// label whole on the paper and the next sheet starting at the first place. Named no count of rows,
// each would print the rows that fit its paper, which is the same but for RTN-80, whose bottom
// margin of a pitch would take a 21st row where the sheet has no labels.
TEST(LabelSheetGeometry, EveryShippedSheetPrintsTheRowsItHas)
{
    TestProgramFolder folder;
    const std::unique_ptr<CDBConnection> db = folder.connect();
    const DbTable sheets = db->readTable(
        QStringLiteral("SELECT PartNumber, TopMargin, LeftMargin, LabelWidth, LabelHeight, HPitch, VPitch, NumberAcross, "
                       "NumberDown, Width, Height FROM LabelDefinitions ORDER BY LabelID"));
    ASSERT_TRUE(sheets.result) << qPrintable(sheets.result.message());
    ASSERT_EQ(sheets.rows.size(), 18u);
    const std::map<QString, int> rowsFittingMore = {{QStringLiteral("RTN-80"), 21}};
    for (const QVariantList& row : sheets.rows) {
        const QString part = row.value(0).toString();
        SCOPED_TRACE(part.toStdString());
        const auto at = [&row](int column) { return row.value(column).toDouble(); };
        const LabelSheet sheet = sheetInTwips(at(1), at(2), at(3), at(4), at(5), at(6), row.value(7).toInt(), row.value(8).toInt());
        const Length paperWidth = Length::twips(at(9));
        const Length paperHeight = Length::twips(at(10));
        ASSERT_GT(sheet.down, 0);
        EXPECT_EQ(sheet.faultOn(paperWidth, paperHeight), platform::SheetFault::None);
        EXPECT_EQ(sheet.rowsOn(paperHeight), sheet.down);
        const int perSheet = sheet.across * sheet.down;
        EXPECT_EQ(sheet.labelsOn(paperHeight), perSheet);
        const LengthRect last = sheet.labelRect(perSheet - 1, paperHeight);
        EXPECT_DOUBLE_EQ(last.top.toTwips(), at(1) + (sheet.down - 1) * std::max(at(6), at(4)));
        EXPECT_LE(last.bottom(), paperHeight);
        EXPECT_LE(last.right(), paperWidth);
        EXPECT_TRUE(sameRect(sheet.labelRect(perSheet, paperHeight), sheet.labelRect(0, paperHeight)));

        LabelSheet uncounted = sheet;
        uncounted.down = 0;
        const auto more = rowsFittingMore.find(part);
        EXPECT_EQ(uncounted.rowsOn(paperHeight), more == rowsFittingMore.end() ? sheet.down : more->second);
    }
}

// Sheets a user defines: the rows the sheet has where its margin leaves room for more, the rows
// that fit where it names none, and never a row past the paper (Letter, 15840 twips high, unless
// given), however the count reads.
TEST(LabelSheetGeometry, ASheetPrintsTheRowsItHasAndNoneOffItsPaper)
{
    const double unbounded = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        LabelSheet sheet;
        int rows;
        double paperHeight = 15840;
    } cases[] = {
        {"a bottom margin of two pitches", sheetInTwips(1440, 270, 3780, 1440, 3960, 1440, 3, 8), 8},
        {"the same naming no count", sheetInTwips(1440, 270, 3780, 1440, 3960, 1440, 3, 0), 10},
        {"RTN-80", sheetInTwips(720, 405, 2520, 720, 2970, 720, 4, 20), 20},
        {"RTN-80 naming no count: its margin holds a row", sheetInTwips(720, 405, 2520, 720, 2970, 720, 4, 0), 21},
        {"a count past the paper", sheetInTwips(720, 270, 3780, 1440, 3960, 1440, 3, 12), 10},
        {"the last row on the paper's edge", sheetInTwips(15840 - 10 * 1440, 270, 3780, 1440, 3960, 1440, 3, 10), 10},
        {"the last row a twip past it", sheetInTwips(15840 - 10 * 1440 + 1, 270, 3780, 1440, 3960, 1440, 3, 10), 9},
        {"a fraction of a twip past, printed whole", sheetInTwips(1440.4, 270, 3780, 1440, 3960, 1440, 3, 10), 10},
        {"a vertical pitch past the paper", sheetInTwips(720, 270, 3780, 1440, 3960, 17280, 3, 10), 1},
        {"the first row past the paper prints alone", sheetInTwips(17280, 270, 3780, 1440, 3960, 1440, 3, 0), 1},
        {"a pitch below the label steps by the label", sheetInTwips(720, 270, 3780, 2000, 3960, 1500, 3, 0), 7},
        {"ten rows of 29.7 mm. on 297 mm.",
         {Length(), Length(), Length::millimetres(50), Length::millimetres(29.7), Length::millimetres(50),
          Length::millimetres(29.7), 4, 10},
         10,
         Length::millimetres(297).toTwips()},
        {"paper without an end keeps the count", sheetInTwips(720, 270, 3780, 1440, 3960, 1440, 3, 40), 40, unbounded},
        {"a count of a million", sheetInTwips(0, 270, 3780, 1, 3960, 1, 3, 1000000), 15840},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Length paper = Length::twips(c.paperHeight);
        EXPECT_EQ(c.sheet.rowsOn(paper), c.rows);
        EXPECT_EQ(c.sheet.labelsOn(paper), std::max(c.sheet.across, 1) * c.rows);
        const LengthRect lastRow = c.sheet.labelRect(c.sheet.labelsOn(paper) - 1, paper);
        if (c.sheet.topMargin + c.sheet.labelHeight <= paper) {
            EXPECT_FALSE(platform::endsPast(lastRow.bottom(), paper));
        }
    }
}
