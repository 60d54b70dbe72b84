/*
 * Checks the Length value type, which converts between twips and inches, points, centimetres,
 * millimetres and pixels at a given dot density, rounds to whole twips, and supports arithmetic
 * and ordering.
 */
#include "platform/Length.h"

#include <gtest/gtest.h>

TEST(Length, namedUnitsMeetInTwips)
{
    struct Case { const char* what; Length length; double twips; };
    const Case cases[] = {
        {"one inch", Length::inches(1), 1440},
        {"one and a half inches", Length::inches(1.5), 2160},
        {"one point", Length::points(1), 20},
        {"one centimetre", Length::centimetres(1), 567},
        {"twenty millimetres", Length::millimetres(20), 1134},
        {"720 twips", Length::twips(720), 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 1440 twips make an inch and 20 a point; a centimetre counts as exactly 567 twips, so 20
        // millimetres are 1134.
        EXPECT_DOUBLE_EQ(c.length.toTwips(), c.twips);
    }
}

TEST(Length, convertsOutToEveryUnit)
{
    const Length halfInch = Length::twips(720);
    EXPECT_DOUBLE_EQ(halfInch.toInches(), 0.5);
    // Half an inch is 720 twips, and 720 over 20 twips per point gives 36 points.
    EXPECT_DOUBLE_EQ(halfInch.toPoints(), 36);
    EXPECT_DOUBLE_EQ(Length::twips(567).toMillimetres(), 10);
    EXPECT_DOUBLE_EQ(Length::twips(567).toCentimetres(), 1);
    EXPECT_DOUBLE_EQ(Length::inches(1).toPixels(300), 300);
    EXPECT_DOUBLE_EQ(Length::pixels(150, 300).toTwips(), 720);
    // Pixels per point is dots per inch over points per inch, so twice PointsPerInch gives 2.
    EXPECT_DOUBLE_EQ(Length::pixelsPerPoint(Length::PointsPerInch * 2), 2);
}

TEST(Length, aScreenDotIsExactlyFifteenTwips)
{
    // Window designs are measured in twips of the screen: a whole number of dots must come back
    // whole, or a rounding of the result moves a control by a pixel.
    for (int dots : {1, 7, 96, 1023, 4097}) {
        SCOPED_TRACE(dots);
        // Compared with EXPECT_EQ rather than the near form, so both directions must come out
        // exact.
        EXPECT_EQ(Length::pixels(dots, Length::ScreenDotsPerInch).toTwips(), dots * 15.0);
        EXPECT_EQ(Length::twips(dots * 15.0).toPixels(Length::ScreenDotsPerInch), dots);
    }
}

TEST(Length, wholeTwipsRoundHalvesToEven)
{
    struct Case { double twips; long long whole; };
    // Halves go to the even neighbour, 2.5 to 2, 3.5 to 4 and -2.5 to -2; other values go to the
    // nearest whole twip.
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {1439.6, 1440}, {10.49, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twips);
        EXPECT_EQ(Length::twips(c.twips).wholeTwips(), c.whole);
    }
}

TEST(Length, arithmeticAndOrder)
{
    // 36 points are 720 twips, so one inch plus them is 1440 plus 720, 2160.
    const Length a = Length::inches(1) + Length::points(36);
    EXPECT_DOUBLE_EQ(a.toTwips(), 2160);
    // 71 points are 1420 twips, just under an inch's 1440.
    EXPECT_LT(Length::points(71), Length::inches(1));
    EXPECT_DOUBLE_EQ((Length::inches(3) / 2).toInches(), 1.5);
    // Dividing one Length by another gives a plain ratio: 3 inches over 1.5 inches is 2.
    EXPECT_DOUBLE_EQ(Length::inches(3) / Length::inches(1.5), 2);
}
