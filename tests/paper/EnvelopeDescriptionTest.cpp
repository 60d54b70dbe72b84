#include "paper/PageSetupRules.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// A #10 envelope, 4.125 by 9.5 inches, with the recipient at 0.5 by 1 inch and the return address
// at 0.25 inch by 90 twips when they are placed by hand.
TEST(EnvelopeDescriptionTest, SizePositionsAndOrientationInTheUnitAndLocale)
{
    struct Case {
        const char* what;
        paper::Unit unit;
        qint32 contentPosition;
        qint32 returnPosition;
        qint32 orientation;
        QLocale locale;
        const char* expected;
    };
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const Case cases[] = {
        {"automatic, in inches", paper::Unit::Inches, 0, 0, 2, us,
         "Envelope Dimensions:\r\n   4.125 in.  x 9.5 in.\r\nLabel Postion:\r\n   Auto Position (Centered)\r\n"
         "Return Address Position:\r\n   Auto Position (Top Left)\r\nOrientation: Landscape"},
        {"recipient placed, in millimetres", paper::Unit::Millimetres, 1, 0, 1, us,
         "Envelope Dimensions:\r\n   105 mm.  x 241 mm.\r\nLabel Postion:\r\n   Top Margin: 13mm.\r\n"
         "   Left Margin: 25mm.\r\nReturn Address Position:\r\n   Auto Position (Top Left)\r\nOrientation: Portrait"},
        // No line break after the last line, whichever address is placed by hand.
        {"return address placed, in millimetres", paper::Unit::Millimetres, 0, 1, 2, us,
         "Envelope Dimensions:\r\n   105 mm.  x 241 mm.\r\nLabel Postion:\r\n   Auto Position (Centered)\r\n"
         "Return Address Position:\r\n   Top Margin: 6mm.\r\n   Left Margin: 2mm.\r\nOrientation: Landscape"},
        // 90 twips is 0.0625 in.: to the even 0.062.
        {"both placed, in inches and German", paper::Unit::Inches, 1, 1, 1, QLocale(QLocale::German, QLocale::Germany),
         "Envelope Dimensions:\r\n   4,125 in.  x 9,5 in.\r\nLabel Postion:\r\n   Top Margin: 0,5in.\r\n"
         "   Left Margin: 1in.\r\nReturn Address Position:\r\n   Top Margin: 0,25in.\r\n   Left Margin: 0,062in.\r\n"
         "Orientation: Portrait"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDocument settings;
        settings.Height = Length::twips(5940);
        settings.Width = Length::twips(13680);
        settings.Orientation = c.orientation;
        const paper::EnvelopePositions positions{c.contentPosition, Length::twips(720), Length::twips(1440),
                                                 c.returnPosition, Length::twips(360), Length::twips(90)};
        EXPECT_EQ(paper::envelopeDescription(settings, positions, c.unit, c.locale), QString::fromUtf8(c.expected));
    }
}

} // namespace
