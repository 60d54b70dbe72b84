#include "paper/PageSetupRules.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using paper::DescriptionForm;

// A #10 envelope, 4.125 by 9.5 inches, with the recipient at 0.5 by 1 inch and the return address
// at 0.25 inch by 90 twips when they are placed by hand. The envelopes window says it in its own
// words on loading a piece; the page setup in its words, with the orientation, after OK.
TEST(EnvelopeDescriptionTest, SizePositionsAndOrientationInEachFormUnitAndLocale)
{
    struct Case {
        const char* what;
        DescriptionForm form;
        paper::Unit unit;
        qint32 contentPosition;
        qint32 returnPosition;
        qint32 orientation;
        QLocale locale;
        const char* expected;
    };
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const Case cases[] = {
        {"page setup: automatic, in inches", DescriptionForm::PageSetup, paper::Unit::Inches, 0, 0, 2, us,
         "Envelope Dimensions:\r\n   4.125 in.  x 9.5 in.\r\nLabel Postion:\r\n   Auto Position (Centered)\r\n"
         "Return Address Position:\r\n   Auto Position (Top Left)\r\nOrientation: Landscape"},
        {"page setup: recipient placed, in millimetres", DescriptionForm::PageSetup, paper::Unit::Millimetres, 1, 0, 1, us,
         "Envelope Dimensions:\r\n   104.76 mm.  x 241.27 mm.\r\nLabel Postion:\r\n   Top Margin: 12.7mm.\r\n"
         "   Left Margin: 25.4mm.\r\nReturn Address Position:\r\n   Auto Position (Top Left)\r\nOrientation: Portrait"},
        // No line break after the last line, whichever address is placed by hand.
        {"page setup: return address placed, in millimetres", DescriptionForm::PageSetup, paper::Unit::Millimetres, 0, 1,
         2, us,
         "Envelope Dimensions:\r\n   104.76 mm.  x 241.27 mm.\r\nLabel Postion:\r\n   Auto Position (Centered)\r\n"
         "Return Address Position:\r\n   Top Margin: 6.35mm.\r\n   Left Margin: 1.59mm.\r\nOrientation: Landscape"},
        // 90 twips is 0.0625 in., said whole: it was rounded to the even 0.062.
        {"page setup: both placed, in inches and German", DescriptionForm::PageSetup, paper::Unit::Inches, 1, 1, 1,
         QLocale(QLocale::German, QLocale::Germany),
         "Envelope Dimensions:\r\n   4,125 in.  x 9,5 in.\r\nLabel Postion:\r\n   Top Margin: 0,5in.\r\n"
         "   Left Margin: 1in.\r\nReturn Address Position:\r\n   Top Margin: 0,25in.\r\n   Left Margin: 0,0625in.\r\n"
         "Orientation: Portrait"},
        // The window's six lines: no orientation, whichever the envelope has.
        {"window: automatic, in inches", DescriptionForm::Window, paper::Unit::Inches, 0, 0, 2, us,
         "Envelope Dimensions:\r\n4.125 in. x 9.5 in.\r\nLabel Postion:\r\n   Auto Position (Centered)\r\n"
         "Return Address Position:\r\n   Auto Position (Top Left)"},
        {"window: recipient placed, in millimetres", DescriptionForm::Window, paper::Unit::Millimetres, 1, 0, 1, us,
         "Envelope Dimensions:\r\n104.76 mm x 241.27 mm\r\nLabel Postion:\r\n   Top Margin: 12.7 mm\r\n   Left Margin: 25.4 mm\r\n"
         "Return Address Position:\r\n   Auto Position (Top Left)"},
        // A return address placed by hand ends each of its lines, the last one too.
        {"window: both placed, in inches and German", DescriptionForm::Window, paper::Unit::Inches, 1, 1, 2,
         QLocale(QLocale::German, QLocale::Germany),
         "Envelope Dimensions:\r\n4,125 in. x 9,5 in.\r\nLabel Postion:\r\n   Top Margin: 0,5 in.\r\n"
         "   Left Margin: 1 in.\r\nReturn Address Position:\r\n   Top Margin: 0,25 in.\r\n   Left Margin: 0,0625 in.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDocument settings;
        settings.Height = Length::twips(5940);
        settings.Width = Length::twips(13680);
        settings.Orientation = c.orientation;
        const paper::EnvelopePositions positions{c.contentPosition, Length::twips(720), Length::twips(1440),
                                                 c.returnPosition, Length::twips(360), Length::twips(90)};
        EXPECT_EQ(paper::envelopeDescription(c.form, settings, positions, c.unit, c.locale), QString::fromUtf8(c.expected));
    }
}

} // namespace
