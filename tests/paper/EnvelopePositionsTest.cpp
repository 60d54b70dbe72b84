#include "PaperTestSupport.h"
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

// An address placed by hand lies on the envelope as it prints, from 0 to the far edge less the room
// it keeps (none here; upright, the 10 twips its box keeps above the bottom edge); an address placed
// automatically keeps whatever positions it holds.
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
        {"the far corner", envelope(), content(5930, 13680), std::nullopt},
        {"a twip into the foot", envelope(), content(5931, 0), EnvelopeBox::ContentTop},
        {"5 in. down a 4.125 in. envelope", envelope(), content(7200, 1440), EnvelopeBox::ContentTop},
        {"21.99 in. down", envelope(), content(31666, 1440), EnvelopeBox::ContentTop},
        {"above the top edge", envelope(), content(-1, 1440), EnvelopeBox::ContentTop},
        {"a twip past the right edge", envelope(), content(0, 13681), EnvelopeBox::ContentLeft},
        {"the return address 5 in. down", envelope(), sender(7200, 360), EnvelopeBox::ReturnTop},
        {"the return address past the right edge", envelope(), sender(360, 14400), EnvelopeBox::ReturnLeft},
        {"both placed automatically, off the envelope", envelope(),
         {0, Length::twips(31666), Length::twips(31666), 0, Length::twips(-5), Length::twips(31666)}, std::nullopt},
        {"portrait: 9.5 in. tall", envelope(20, 1), content(13670, 5940), std::nullopt},
        {"portrait: a twip past 4.125 in. across", envelope(20, 1), content(0, 5941), EnvelopeBox::ContentLeft},
        // Turned text measures its top from the left edge and its left from the bottom edge.
        {"turned: the top across the width", envelope(20, 2, 90), content(13680, 5940), std::nullopt},
        {"turned: the left up past the height", envelope(20, 2, 90), content(0, 5941), EnvelopeBox::ContentLeft},
        // An envelope of its own size is turned on the page by landscape.
        {"own size, landscape: 9.5 in. tall", envelope(256, 2), content(13670, 5940), std::nullopt},
        {"own size, landscape: 4.125 in. wide", envelope(256, 2), content(0, 5941), EnvelopeBox::ContentLeft},
        {"own size, portrait", envelope(256, 1), content(5941, 0), EnvelopeBox::ContentTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(paper::positionOffEnvelope(c.settings, c.positions, paper::AddressRoom{Length(), Length()}), c.off);
    }
}

// A position leaves room for the address: one line (0.25 in. here) below its top, and upright the
// foot its printed box keeps above the bottom edge; an inch along its lines. The refusal names the box and the range, which ends at the last length the box shows
// within the limit, so that what it names is taken back; and it parts the envelope's size, as the
// window shows it (4.125 in., 105 mm; 9.5 in., 241 mm), into the range and the room.
TEST(EnvelopePositionsTest, APositionLeavesRoomForTheAddressAndItsRangeAddsUpToTheEnvelope)
{
    const paper::AddressRoom room{Length::twips(360), Length::inches(1)};
    const QString top = QStringLiteral("From top edge of envelope");
    const QString left = QStringLiteral("From left edge of envelope");
    const auto said = [](const char* range, const QString& what, const char* rest) {
        return QStringLiteral("Please enter a length from 0 to %1 in the box \"%2\": %3").arg(QLatin1String(range), what,
                                                                                              QLatin1String(rest));
    };
    struct Case {
        const char* name;
        CDocument settings;
        EnvelopeBox box;
        paper::Unit unit;
        double limit; // twips
        QString said;
    };
    const Case cases[] = {
        // Upright, the delivery address's box keeps a line and 10 twips above the bottom edge.
        {"top, inches", envelope(), EnvelopeBox::ContentTop, paper::Unit::Inches, 5210,
         said("3.618 in.", top, "the envelope is 4.125 in. tall, and one line of the address needs 0.507 in. of it.")},
        {"top, millimetres", envelope(), EnvelopeBox::ContentTop, paper::Unit::Millimetres, 5210,
         said("91.8 mm.", top, "the envelope is 104.775 mm. tall, and one line of the address needs 12.975 mm. of it.")},
        {"left, inches", envelope(), EnvelopeBox::ContentLeft, paper::Unit::Inches, 12240,
         said("8.5 in.", left, "the envelope is 9.5 in. wide, and the address needs 1 in. of it.")},
        {"left, millimetres", envelope(), EnvelopeBox::ContentLeft, paper::Unit::Millimetres, 12240,
         said("215.8 mm.", left, "the envelope is 241.3 mm. wide, and the address needs 25.5 mm. of it.")},
        // The return address's box keeps 110 twips.
        {"return top, millimetres", envelope(), EnvelopeBox::ReturnTop, paper::Unit::Millimetres, 5470,
         said("96.4 mm.", top, "the envelope is 104.775 mm. tall, and one line of the address needs 8.375 mm. of it.")},
        // Turned, the top runs across the width and the left up the height.
        {"turned top, inches", envelope(20, 2, 90), EnvelopeBox::ContentTop, paper::Unit::Inches, 13320,
         said("9.25 in.", top, "the envelope is 9.5 in. wide, and one line of the address needs 0.25 in. of it.")},
        {"turned left, inches", envelope(20, 2, 90), EnvelopeBox::ContentLeft, paper::Unit::Inches, 4500,
         said("3.125 in.", left, "the envelope is 4.125 in. tall, and the address needs 1 in. of it.")},
        {"portrait, top", envelope(20, 1), EnvelopeBox::ContentTop, paper::Unit::Inches, 12950,
         said("8.993 in.", top, "the envelope is 9.5 in. tall, and one line of the address needs 0.507 in. of it.")},
    };
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Length limit = paper::positionLimit(c.settings, c.box, room);
        EXPECT_DOUBLE_EQ(limit.toTwips(), c.limit);
        const bool isTop = c.box == EnvelopeBox::ContentTop || c.box == EnvelopeBox::ReturnTop;
        const CDocument shown = papertest::envelopeAsNamed(c.settings, c.unit == paper::Unit::Millimetres);
        EXPECT_EQ(paper::positionRangeText(c.settings, shown, c.box, room, c.unit, isTop ? top : left, us).toStdString(),
                  c.said.toStdString());
        // The end named, typed back, lies within the limit; a twip more does not.
        const Length end = *paper::lengthFromText(paper::typedText(paper::shownWithin(limit, c.unit), c.unit, us), c.unit,
                                                  paper::Rounding::WholeTwips, us);
        const bool content = c.box == EnvelopeBox::ContentTop || c.box == EnvelopeBox::ContentLeft;
        const auto placedAt = [&](Length position, std::optional<paper::Unit> unit = std::nullopt) {
            paper::EnvelopePositions positions{content ? 1 : 0, Length(), Length(), content ? 0 : 1, Length(), Length()};
            const bool down = isTop;
            (content ? (down ? positions.contentTopMargin : positions.contentLeftMargin)
                     : (down ? positions.returnTopMargin : positions.returnLeftMargin)) = position;
            return paper::positionOffEnvelope(c.settings, positions, room, unit);
        };
        EXPECT_EQ(placedAt(end), std::nullopt);
        EXPECT_EQ(placedAt(limit), std::nullopt);
        EXPECT_EQ(placedAt(limit + Length::twips(1)), c.box);
        // Judged as the box shows it, the page setup takes the end it names and nothing past it.
        EXPECT_EQ(placedAt(end, c.unit), std::nullopt);
        if (end < limit) {
            EXPECT_EQ(placedAt(end + Length::twips(1), c.unit), c.box);
        }
    }
    // An address at the envelope's edge, as typed before: 4.1 in. down a 4.125 in. envelope, 9.03 in.
    // along a 9.5 in. one.
    EXPECT_EQ(paper::positionOffEnvelope(envelope(), {1, Length::inches(4.1), Length::inches(1), 0, Length(), Length()}, room),
              EnvelopeBox::ContentTop);
    EXPECT_EQ(paper::positionOffEnvelope(envelope(), {1, Length::inches(1), Length::inches(9.03), 0, Length(), Length()}, room),
              EnvelopeBox::ContentLeft);
}

// A page's margins leave room between them on the paper (letter, 12240 x 15840 twips): the box
// named is one that can give room (the other margin alone leaves some): the one changed when it can,
// else the one that can, else the larger of the pair.
TEST(PageMarginsTest, MarginsThatLeaveNoRoomNameTheirBox)
{
    using paper::MarginBox;
    const auto page = [](double top, double bottom, double left, double right) {
        CDocument settings;
        settings.Width = Length::twips(12240);
        settings.Height = Length::twips(15840);
        settings.TopMargin = Length::twips(top);
        settings.BottomMargin = Length::twips(bottom);
        settings.LeftMargin = Length::twips(left);
        settings.RightMargin = Length::twips(right);
        return settings;
    };
    const struct {
        const char* name;
        CDocument page;
        std::optional<MarginBox> changed;
        std::optional<MarginBox> named;
    } cases[] = {
        {"an inch each", page(1440, 1440, 1440, 1440), std::nullopt, std::nullopt},
        {"a twip of room down", page(14399, 1440, 1440, 1440), MarginBox::Top, std::nullopt},
        {"top and bottom take the height", page(14400, 1440, 1440, 1440), MarginBox::Top, MarginBox::Top},
        {"the bottom changed", page(14400, 1440, 1440, 1440), MarginBox::Bottom, MarginBox::Bottom},
        {"12 in. down an 11 in. page, nothing changed", page(17280, 1440, 1440, 1440), std::nullopt, MarginBox::Top},
        {"the bottom the larger", page(1440, 17280, 1440, 1440), std::nullopt, MarginBox::Bottom},
        {"equal: the top", page(7920, 7920, 1440, 1440), std::nullopt, MarginBox::Top},
        {"a twip of room across", page(1440, 1440, 1440, 10799), MarginBox::Right, std::nullopt},
        {"left and right take the width", page(1440, 1440, 1440, 10800), MarginBox::Right, MarginBox::Right},
        {"the right the larger", page(1440, 1440, 1440, 10800), std::nullopt, MarginBox::Right},
        {"both ways: the changed box's pair first", page(17280, 1440, 12240, 0), MarginBox::Left, MarginBox::Left},
        {"both ways: down first", page(17280, 1440, 12240, 0), std::nullopt, MarginBox::Top},
        {"a change of the other pair", page(17280, 1440, 1440, 1440), MarginBox::Left, MarginBox::Top},
        // A box gives room only where the other margin alone leaves some: one of 0 never does.
        {"the top changed to 0, the bottom past the page", page(0, 17280, 1440, 1440), MarginBox::Top, MarginBox::Bottom},
        {"the top changed, the bottom alone past the page", page(1440, 17280, 1440, 1440), MarginBox::Top, MarginBox::Bottom},
        {"nothing changed, the top 0 and the bottom past", page(0, 17280, 1440, 1440), std::nullopt, MarginBox::Bottom},
        {"the left changed to 0, the right the whole width", page(1440, 1440, 0, 12240), MarginBox::Left, MarginBox::Right},
        {"both past the page: the changed one", page(1440, 1440, 12240, 12240), MarginBox::Right, MarginBox::Right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paper::marginWithoutRoom(c.page, c.changed), c.named);
    }
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // Letter's height as millimetres name it.
    CDocument letter = page(17280, 1440, 1440, 1440);
    letter.Height = Length::inches(11).remeasuredInMillimetres();
    EXPECT_EQ(paper::marginRoomText(letter, MarginBox::Top, paper::Unit::Millimetres,
                                    QStringLiteral("Top Margin"), us),
              QStringLiteral("The top and bottom margins together (330.16 mm.) leave no room on the page, which is 279.4 mm. "
                             "tall.  Please enter a smaller \"Top Margin\"."));
    // Typed in millimetres: 105.3 and 104.9 mm. across A4 are 210.2 mm., not 210 mm.
    CDocument a4 = page(1440, 1440, 0, 0);
    a4.PaperSize = 9;
    a4.Width = Length::twips(11907);
    a4.LeftMargin = Length::millimetres(105.3).inWholeTwips();
    a4.RightMargin = Length::millimetres(104.9).inWholeTwips();
    EXPECT_EQ(paper::marginRoomText(a4, MarginBox::Left, paper::Unit::Millimetres, QStringLiteral("Left Margin"), us),
              QStringLiteral("The left and right margins together (210.2 mm.) leave no room on the page, which is 210 mm. "
                             "wide.  Please enter a smaller \"Left Margin\"."));
    // 104.99 and 105 mm. as typed leave room, though each rounded to whole twips they take it all:
    // the sum is judged as typed, rounded once, and said as typed, never as the page it is short of.
    a4.LeftMargin = Length::millimetres(104.99);
    a4.RightMargin = Length::millimetres(105);
    EXPECT_EQ(paper::marginWithoutRoom(a4), std::nullopt);
    a4.RightMargin = Length::millimetres(105.02);
    ASSERT_EQ(paper::marginWithoutRoom(a4), MarginBox::Right);
    EXPECT_EQ(paper::marginRoomText(a4, MarginBox::Right, paper::Unit::Millimetres, QStringLiteral("Right Margin"), us),
              QStringLiteral("The left and right margins together (210.01 mm.) leave no room on the page, which is 210 mm. "
                             "wide.  Please enter a smaller \"Right Margin\"."));
}

} // namespace
