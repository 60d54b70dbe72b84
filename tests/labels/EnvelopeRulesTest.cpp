#include "labels/EnvelopeRules.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

labels::EnvelopeRow tenEnvelope()
{
    labels::EnvelopeRow row;
    row.height = 5940;
    row.width = 13680;
    return row;
}

TEST(EnvelopeRulesTest, DescriptionOfAutomaticPositionsInInches)
{
    EXPECT_EQ(labels::envelopeDescription(tenEnvelope(), QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("Envelope Dimensions:\r\n4.125 in. x 9.5 in.\r\nLabel Postion:\r\n"
                             "   Auto Position (Centered)\r\nReturn Address Position:\r\n   Auto Position (Top Left)"));
}

TEST(EnvelopeRulesTest, DescriptionOfGivenPositionsInMillimetresAndTheLocale)
{
    struct Case {
        qint32 units;
        qint32 contentPosition;
        qint32 returnPosition;
        QLocale locale;
        const char* expected;
    };
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const Case cases[] = {
        {1, 1, 0, us,
         "Envelope Dimensions:\r\n105 mm x 241 mm\r\nLabel Postion:\r\n   Top Margin: 13 mm\r\n   Left Margin: 25 mm\r\n"
         "Return Address Position:\r\n   Auto Position (Top Left)"},
        // A given return position ends with a line break.
        {1, 0, 1, us,
         "Envelope Dimensions:\r\n105 mm x 241 mm\r\nLabel Postion:\r\n   Auto Position (Centered)\r\n"
         "Return Address Position:\r\n   Top Margin: 6 mm\r\n   Left Margin: 13 mm\r\n"},
        // 90 twips is 0.0625 in.: to the even 0.062.
        {0, 1, 1, QLocale(QLocale::German, QLocale::Germany),
         "Envelope Dimensions:\r\n4,125 in. x 9,5 in.\r\nLabel Postion:\r\n   Top Margin: 0,5 in.\r\n   Left Margin: 1 in.\r\n"
         "Return Address Position:\r\n   Top Margin: 0,25 in.\r\n   Left Margin: 0,062 in.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        labels::EnvelopeRow row = tenEnvelope();
        row.unitsOfMeasure = c.units;
        row.contentPosition = c.contentPosition;
        row.contentTopMargin = 720;
        row.contentLeftMargin = 1440;
        row.returnPosition = c.returnPosition;
        row.returnTopMargin = c.units == 0 ? 360 : 360;
        row.returnLeftMargin = c.units == 0 ? 90 : 720;
        EXPECT_EQ(labels::envelopeDescription(row, c.locale), QString::fromUtf8(c.expected));
    }
}

TEST(EnvelopeRulesTest, TruthValuesOfTheFileReadAsTrue)
{
    EXPECT_TRUE(labels::truthOf(-1));
    EXPECT_TRUE(labels::truthOf(QStringLiteral("True")));
    EXPECT_FALSE(labels::truthOf(QStringLiteral("False")));
    EXPECT_FALSE(labels::truthOf(0));
    EXPECT_FALSE(labels::truthOf(QVariant()));
}

} // namespace
