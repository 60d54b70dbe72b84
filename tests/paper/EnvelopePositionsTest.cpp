#include "paper/PageSetupRules.h"
#include "paper/PaperLengths.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using paper::EnvelopeBox;

// A #10 envelope (5940 x 13680 twips) of the driver's size, landscape as stored for a new party:
// it prints 9.5 in. wide and 4.125 in. tall.
// The page setup holds a driver's size as the orientation turns it, and an own size as typed.
CDocument envelope(qint32 paperSize = 20, qint32 orientation = 2, qint32 textAngle = 0)
{
    CDocument settings;
    settings.PaperSize = paperSize;
    settings.Orientation = orientation;
    settings.TextAngle = textAngle;
    const bool upright = paperSize < 256 && orientation == 1;
    settings.Height = Length::twips(upright ? 13680 : 5940);
    settings.Width = Length::twips(upright ? 5940 : 13680);
    return settings;
}

// An address placed by hand lies on the envelope as it prints, from 0 to the far edge; an address
// placed automatically keeps whatever positions it holds.
TEST(EnvelopePositionsTest, AnAddressPlacedByHandLiesOnTheEnvelopeAsItPrints)
{
    struct Case {
        const char* what;
        CDocument settings;
        paper::EnvelopePositions positions;
        std::optional<EnvelopeBox> off;
    };
    const auto content = [](double top, double left) {
        return paper::EnvelopePositions{1, Length::twips(top), Length::twips(left), 0, Length(), Length()};
    };
    const auto sender = [](double top, double left) {
        return paper::EnvelopePositions{0, Length(), Length(), 1, Length::twips(top), Length::twips(left)};
    };
    const Case cases[] = {
        {"the corner", envelope(), content(0, 0), std::nullopt},
        {"the far corner", envelope(), content(5940, 13680), std::nullopt},
        {"a twip below the bottom edge", envelope(), content(5941, 0), EnvelopeBox::ContentTop},
        {"5 in. down a 4.125 in. envelope", envelope(), content(7200, 1440), EnvelopeBox::ContentTop},
        {"21.99 in. down", envelope(), content(31666, 1440), EnvelopeBox::ContentTop},
        {"above the top edge", envelope(), content(-1, 1440), EnvelopeBox::ContentTop},
        {"a twip past the right edge", envelope(), content(0, 13681), EnvelopeBox::ContentLeft},
        {"the return address 5 in. down", envelope(), sender(7200, 360), EnvelopeBox::ReturnTop},
        {"the return address past the right edge", envelope(), sender(360, 14400), EnvelopeBox::ReturnLeft},
        {"both placed automatically, off the envelope", envelope(),
         {0, Length::twips(31666), Length::twips(31666), 0, Length::twips(-5), Length::twips(31666)}, std::nullopt},
        {"portrait: 9.5 in. tall", envelope(20, 1), content(13680, 5940), std::nullopt},
        {"portrait: a twip past 4.125 in. across", envelope(20, 1), content(0, 5941), EnvelopeBox::ContentLeft},
        // Turned text measures its top from the left edge and its left from the bottom edge.
        {"turned: the top across the width", envelope(20, 2, 90), content(13680, 5940), std::nullopt},
        {"turned: the left up past the height", envelope(20, 2, 90), content(0, 5941), EnvelopeBox::ContentLeft},
        // An envelope of its own size is turned on the page by landscape.
        {"own size, landscape: 9.5 in. tall", envelope(256, 2), content(13680, 5940), std::nullopt},
        {"own size, landscape: 4.125 in. wide", envelope(256, 2), content(0, 5941), EnvelopeBox::ContentLeft},
        {"own size, portrait", envelope(256, 1), content(5941, 0), EnvelopeBox::ContentTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(paper::positionOffEnvelope(c.settings, c.positions), c.off);
    }
}

// The box's refusal names the box and the range of the envelope as the box shows lengths: what it
// shows as the far edge is taken back on the envelope (105 mm would be 14 twips past 5940).
TEST(EnvelopePositionsTest, TheRefusalNamesTheBoxAndTheEnvelopesRangeInItsUnit)
{
    struct Case {
        EnvelopeBox box;
        paper::Unit unit;
        const char* said;
    };
    const Case cases[] = {
        {EnvelopeBox::ContentTop, paper::Unit::Inches, "from 0 to 4.125 in. in the box \"From top edge of envelope\""},
        {EnvelopeBox::ContentTop, paper::Unit::Millimetres, "from 0 to 104 mm. in the box \"From top edge of envelope\""},
        {EnvelopeBox::ReturnLeft, paper::Unit::Inches, "from 0 to 9.5 in. in the box \"From left edge of envelope\""},
        {EnvelopeBox::ReturnLeft, paper::Unit::Millimetres, "from 0 to 241 mm. in the box \"From left edge of envelope\""},
    };
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    for (const Case& c : cases) {
        const Length limit = paper::positionLimit(envelope(), c.box);
        const bool top = c.box == EnvelopeBox::ContentTop;
        const QString what = top ? QStringLiteral("From top edge of envelope") : QStringLiteral("From left edge of envelope");
        EXPECT_EQ(paper::outOfRangeText(what, c.unit, paper::Least::Zero, limit, us),
                  QStringLiteral("Please enter a length %1.").arg(QLatin1String(c.said)));
        const Length shown = *paper::lengthFromText(paper::lengthText(paper::shownWithin(limit, c.unit), c.unit),
                                                    c.unit, paper::Rounding::WholeTwips);
        EXPECT_TRUE(paper::inRange(shown, c.unit, paper::Least::Zero, limit)) << c.said;
    }
}

} // namespace
