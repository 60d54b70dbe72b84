/*
 * Tests the label rules that need no window. It covers the sheet's size text in inches or
 * millimetres for a locale, and stored colours against QColor. It also covers the font filled in
 * for an empty name or size and the size and style texts. The last cases are lookups of a piece by
 * name or a choice by id in a list, each falling back to the first entry and giving -1 for an
 * empty list.
 */
#include "labels/LabelRules.h"
#include "labels/PieceFont.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The boxes rounded a stored 2-5/8 in. label to "2.62 in.": each length is shown to the decimals
// that read back as it is stored.
TEST(LabelRulesTest, SheetInfoShowsEachLengthAsStoredInTheLocale)
{
    using labels::PaperGiven;
    // One sheet per row: its unit, its four stored lengths, how the paper is given, the locale,
    // and the three texts expected.
    struct Case {
        qint32 units;
        double twips[4]; // label height and width, paper width and height
        PaperGiven given;
        QLocale locale;
        const char* height;
        const char* width;
        const char* paper;
    };
    // Two locales, so the same lengths show the decimal point in one and the comma in the other.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // With 1440 twips to the inch, 3780 twips is 2.625 in. and 12240 by 15840 twips is 8.5 by 11
    // in.; 180 twips is 0.125 in.
    const Case cases[] = {
        {0, {1440, 3780, 12240, 15840}, PaperGiven::InInches, us, "1 in.", "2.625 in.", "8.5 x 11 in."},
        {0, {1440, 3780, 12240, 15840}, PaperGiven::InInches, german, "1 in.", "2,625 in.", "8,5 x 11 in."},
        {0, {180, 4860, 5940, 13680}, PaperGiven::InInches, us, "0.125 in.", "3.375 in.", "4.125 x 9.5 in."},
        // A twip more than 1 in. needs the third decimal to read back.
        {0, {1441, 90, 12240, 15840}, PaperGiven::InInches, us, "1.001 in.", "0.0625 in.", "8.5 x 11 in."},
        {1, {567, 3780, 11907, 16840}, PaperGiven::AsStored, us, "10 mm", "66.67 mm", "210 x 297 mm"},
        // Letter in millimetres as it is named, not as its twips measure.
        {1, {1417.5, 3780, 12240, 15840}, PaperGiven::InInches, us, "25 mm", "66.67 mm", "215.9 x 279.4 mm"},
        {1, {1417.5, 3780, 12240, 15840}, PaperGiven::AsStored, us, "25 mm", "66.67 mm", "215.87 x 279.37 mm"},
        // Any unit other than 0 is millimetres.
        {7, {1417.5, 5670, 11907, 16840}, PaperGiven::AsStored, german, "25 mm", "100 mm", "210 x 297 mm"},
        {1, {1431.675, 5670, 8392, 11907}, PaperGiven::AsStored, german, "25,25 mm", "100 mm", "148 x 210 mm"},
    };
    // The trace names the locale, height and paper, so a failing row can be told from the others.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " " + c.height + " " + c.paper);
        // Only the unit and the four lengths are set, so only they can change the texts compared.
        CDocument sheet;
        sheet.UnitsOfMeasure = c.units;
        sheet.LabelHeight = Length::twips(c.twips[0]);
        sheet.LabelWidth = Length::twips(c.twips[1]);
        sheet.Width = Length::twips(c.twips[2]);
        sheet.Height = Length::twips(c.twips[3]);
        const labels::SheetInfoText text = labels::sheetInfoText(sheet, c.given, c.locale);
        EXPECT_EQ(text.labelHeight, QLatin1String(c.height));
        EXPECT_EQ(text.labelWidth, QLatin1String(c.width));
        EXPECT_EQ(text.paperSize, QLatin1String(c.paper));
    }
}

// A stored colour has red in its lowest byte, green in the next and blue above them: 0x00FF8000
// reads as red 0x00, green 0x80, blue 0xFF.
TEST(LabelRulesTest, StoredColoursAreBlueGreenRed)
{
    EXPECT_EQ(labels::colorFromStored(0x00FF8000), QColor(0x00, 0x80, 0xFF));
    EXPECT_EQ(labels::storedFromColor(QColor(0x12, 0x34, 0x56)), 0x00563412);
    // Reading a stored value and storing it again gives back the same integer.
    EXPECT_EQ(labels::storedFromColor(labels::colorFromStored(0x00ABCDEF)), 0x00ABCDEF);
}

TEST(LabelRulesTest, FontShownAndPrintedFillsAnEmptyNameAndSize)
{
    // A name of blanks and a size of 0 are filled in as Arial at 8 points.
    const labels::PieceFontValues shown = labels::effectiveFont({QStringLiteral("  "), 0, true, false, 5});
    EXPECT_EQ(shown.name, QStringLiteral("Arial"));
    EXPECT_EQ(shown.size, 8.0);
    // Sizes show no trailing fraction when whole: 8 is "8", 10.5 is "10.5".
    EXPECT_EQ(labels::sizeText(10.5), QStringLiteral("10.5"));
    EXPECT_EQ(labels::sizeText(8), QStringLiteral("8"));
    EXPECT_EQ(labels::styleText(true, true), QStringLiteral("Bold Italic"));
    EXPECT_EQ(labels::styleText(false, true), QStringLiteral("Italic"));
    EXPECT_EQ(labels::styleText(false, false), QStringLiteral("Regular"));
}

TEST(LabelRulesTest, PieceNamedByTheDialogIsFoundWithoutRegardToCase)
{
    const std::vector<labels::Choice> pieces = {{1, QStringLiteral("Invitation Labels")}, {50, QStringLiteral("Guest Labels")}};
    // "GUEST labels" matches "Guest Labels" at index 1, and a name not in the list falls back to
    // index 0.
    EXPECT_EQ(labels::pieceIndexOf(pieces, QStringLiteral("GUEST labels")), 1);
    EXPECT_EQ(labels::pieceIndexOf(pieces, QStringLiteral("Other")), 0);
    EXPECT_EQ(labels::pieceIndexOf({}, QStringLiteral("Other")), -1);
}

TEST(LabelRulesTest, ChoiceIsFoundByIdOrFallsBackToTheFirst)
{
    const std::vector<labels::Choice> makers = {{4, QStringLiteral("Acme")}, {9, QStringLiteral("Brand")}};
    // Id 9 is found at index 1, an id not present falls back to index 0, and an empty list gives
    // -1.
    EXPECT_EQ(labels::choiceIndexOf(makers, 9), 1);
    EXPECT_EQ(labels::choiceIndexOf(makers, 0), 0);
    EXPECT_EQ(labels::choiceIndexOf({}, 9), -1);
}

} // namespace
