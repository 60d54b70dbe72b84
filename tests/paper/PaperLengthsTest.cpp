#include "paper/PaperLengths.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using paper::Places;
using paper::Rounding;
using paper::Unit;

TEST(PaperLengths, TwipsShowInInchesToThreeDecimalsAndWholeMillimetres)
{
    struct Case {
        double twips;
        const char* inches;
        const char* millimetres;
        const char* paperInches;
    };
    const Case cases[] = {
        {1440, "1", "25", "1"},
        {720, "0.5", "13", "0.5"},
        {100, "0.069", "2", "0.07"},
        // 0.0625 in.: the exact half goes to the even neighbour, in decimal, not in binary.
        {90, "0.062", "2", "0.06"},
        {5940, "4.125", "105", "4.12"},
        {15840, "11", "279", "11"},
        {-720, "-0.5", "-13", "-0.5"},
        {0, "0", "0", "0"},
        {1447.2, "1.005", "26", "1.01"},
    };
    const QLocale c(QLocale::C);
    for (const Case& x : cases) {
        SCOPED_TRACE(x.twips);
        const Length length = Length::twips(x.twips);
        EXPECT_EQ(paper::lengthText(length, Unit::Inches, Places::Length, c), QLatin1String(x.inches));
        EXPECT_EQ(paper::lengthText(length, Unit::Millimetres, Places::Length, c), QLatin1String(x.millimetres));
        EXPECT_EQ(paper::lengthText(length, Unit::Inches, Places::PaperSize, c), QLatin1String(x.paperInches));
    }
    EXPECT_EQ(paper::lengthText(Length::twips(720), Unit::Inches, Places::Length, QLocale(QLocale::German)),
              QStringLiteral("0,5"));
}

// A length past an edge shows each as its figure, or as many decimals as tell the two apart: a
// twip past A4's 11906 twips is not "210 mm." past "210 mm.".
TEST(PaperLengths, ALengthPastAnEdgeShowsWhereTheyDiffer)
{
    const struct {
        double reach, edge;
        Unit unit;
        const char* past;
        const char* at;
    } cases[] = {
        {11907, 11906, Unit::Millimetres, "210 mm.", "209.98 mm."},
        {16000, 15840, Unit::Millimetres, "282.19 mm.", "279.37 mm."},
        {12241, 12240, Unit::Inches, "8.501 in.", "8.5 in."},
        {12240.5, 12240, Unit::Inches, "8.5003 in.", "8.5 in."},
        {17280, 15840, Unit::Inches, "12 in.", "11 in."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.past);
        const auto [past, at] = paper::pastEdgeTexts(Length::twips(c.reach), Length::twips(c.edge), c.unit, QLocale::c());
        EXPECT_EQ(past, QLatin1String(c.past));
        EXPECT_EQ(at, QLatin1String(c.at));
    }
}

// A length shows as the figure typed for it, kept to the fraction of a twip or stored in whole
// twips, never rounded up through twips: 0.5 mm. (28.35 twips, stored 28) is "0.5", not "0"; the
// papers as they are named, Letter 215.9 x 279.4 mm. and A4 210 x 297 mm.
TEST(PaperLengths, ALengthShowsAsTheFigureTypedForIt)
{
    const auto typed = [](const char* text, Unit unit) {
        return *paper::lengthFromText(QLatin1String(text), unit, Rounding::Exact, QLocale::c());
    };
    const struct {
        const char* name;
        Length length;
        Unit unit;
        const char* shown;
    } cases[] = {
        {"0.5 mm. kept", typed("0.5", Unit::Millimetres), Unit::Millimetres, "0.5"},
        {"0.5 mm. stored", Length::twips(28), Unit::Millimetres, "0.5"},
        {"0.01 mm. kept", typed("0.01", Unit::Millimetres), Unit::Millimetres, "0.01"},
        {"0.01 mm. stored", Length::twips(1), Unit::Millimetres, "0.02"},
        {"105.0176375 mm. kept", typed("105.0176375", Unit::Millimetres), Unit::Millimetres, "105.0176375"},
        {"Letter's width in mm.", Length::inches(8.5).remeasuredInMillimetres(), Unit::Millimetres, "215.9"},
        {"Letter's width in mm., judged", Length::twips(12242), Unit::Millimetres, "215.9"},
        {"Letter's height in mm.", Length::inches(11).remeasuredInMillimetres(), Unit::Millimetres, "279.4"},
        {"A4's width", Length::twips(11907), Unit::Millimetres, "210"},
        {"A4's height", Length::twips(16840), Unit::Millimetres, "297"},
        {"A4's width in inches", Length::twips(11907), Unit::Inches, "8.269"},
        {"Letter's width", Length::twips(12240), Unit::Inches, "8.5"},
        {"0.0125 in. stored", Length::twips(18), Unit::Inches, "0.0125"},
        {"half a twip no figure stands for", Length::twips(12240.5), Unit::Inches, "8.5"},
        {"0.003125 in. kept", typed("0.003125", Unit::Inches), Unit::Inches, "0.003125"},
        {"no length", Length::twips(std::numeric_limits<double>::infinity()), Unit::Inches, "inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paper::typedText(c.length, c.unit, QLocale::c()), QLatin1String(c.shown));
    }
    EXPECT_EQ(paper::typedText(typed("210.5", Unit::Millimetres), Unit::Millimetres, QLocale(QLocale::German)),
              QStringLiteral("210,5"));
}

// The reach of labels summed from lengths as typed is said as typed past the paper as named: two
// labels of 105 mm. at 105 mm. pitch on A4 with a left margin of 0.01, 0.05 or 0.5 mm., kept as
// typed or stored in whole twips; on Letter, and in inches.
TEST(PaperLengths, AReachSummedFromTypedLengthsIsSaidAsTyped)
{
    const auto typed = [](const char* text, Unit unit) {
        return *paper::lengthFromText(QLatin1String(text), unit, Rounding::Exact, QLocale::c());
    };
    const auto stored = [&](const char* text, Unit unit) { return typed(text, unit).inWholeTwips(); };
    const Length a4 = Length::twips(11907);
    const Length letterInMillimetres = Length::inches(8.5).remeasuredInMillimetres();
    const Unit mm = Unit::Millimetres;
    const struct {
        const char* name;
        Length reach, edge;
        Unit unit;
        const char* past;
        const char* at;
    } cases[] = {
        {"A4, 0.01 mm.", typed("0.01", mm) + typed("105", mm) * 2, a4, mm, "210.01 mm.", "210 mm."},
        {"A4, 0.05 mm.", typed("0.05", mm) + typed("105", mm) * 2, a4, mm, "210.05 mm.", "210 mm."},
        {"A4, 0.5 mm.", typed("0.5", mm) + typed("105", mm) * 2, a4, mm, "210.5 mm.", "210 mm."},
        {"A4, 0.5 mm. stored", paper::asTyped(stored("0.5", mm), mm) + paper::asTyped(stored("105", mm), mm) * 2, a4, mm,
         "210.5 mm.", "210 mm."},
        {"Letter, 0.01 mm.", typed("0.01", mm) + typed("107.95", mm) * 2, letterInMillimetres, mm, "215.91 mm.",
         "215.9 mm."},
        {"Letter, 0.5 mm.", typed("0.5", mm) + typed("107.95", mm) * 2, letterInMillimetres, mm, "216.4 mm.", "215.9 mm."},
        {"Letter, 0.01 in.", typed("0.01", Unit::Inches) + typed("4.25", Unit::Inches) * 2, Length::twips(12240),
         Unit::Inches, "8.51 in.", "8.5 in."},
        {"A4 in inches, 0.01 in.", typed("0.01", Unit::Inches) + typed("4.1345", Unit::Inches) * 2, a4, Unit::Inches,
         "8.279 in.", "8.269 in."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [past, at] = paper::pastEdgeTexts(c.reach, c.edge, c.unit, QLocale::c());
        EXPECT_EQ(past, QLatin1String(c.past));
        EXPECT_EQ(at, QLatin1String(c.at));
    }
}

TEST(PaperLengths, TypedLengthsBecomeTwips)
{
    struct Case {
        const char* text;
        Unit unit;
        Rounding rounding;
        double twips;
    };
    const Case cases[] = {
        {"0.5", Unit::Inches, Rounding::WholeTwips, 720},
        {"10", Unit::Millimetres, Rounding::WholeTwips, 567},
        {"25", Unit::Millimetres, Rounding::WholeTwips, 1418},
        {"25", Unit::Millimetres, Rounding::Exact, 1417.5},
        // 4.5 twips exactly, though 0.003125 has no exact binary form.
        {"0.003125", Unit::Inches, Rounding::WholeTwips, 4},
        {"0.003125", Unit::Inches, Rounding::Exact, 4.5},
        {" 1 ", Unit::Inches, Rounding::WholeTwips, 1440},
        {"-2", Unit::Inches, Rounding::WholeTwips, -2880},
        {"0", Unit::Millimetres, Rounding::WholeTwips, 0},
    };
    const QLocale c(QLocale::C);
    for (const Case& x : cases) {
        SCOPED_TRACE(x.text);
        const auto typed = paper::lengthFromText(QLatin1String(x.text), x.unit, x.rounding, c);
        ASSERT_TRUE(typed.has_value());
        EXPECT_EQ(typed->toTwips(), x.twips);
    }
}

TEST(PaperLengths, TextThatIsNoNumberIsNoLength)
{
    for (const char* text : {"", "  ", "abc", "1.2.3", "12mm"})
        EXPECT_FALSE(paper::lengthFromText(QLatin1String(text), Unit::Inches, Rounding::WholeTwips, QLocale(QLocale::C)))
            << text;
    EXPECT_FALSE(paper::countFromText(QStringLiteral("2.5"), QLocale(QLocale::C)));
    EXPECT_EQ(paper::countFromText(QStringLiteral(" 3 "), QLocale(QLocale::C)), 3);
}

TEST(PaperLengths, ShownLengthsReadBackAsTheLengthsShown)
{
    const QLocale c(QLocale::C);
    for (const double twips : {0.0, 1.0, 89.0, 90.0, 720.0, 1417.0, 1440.0, 12240.0, 15840.0}) {
        SCOPED_TRACE(twips);
        const QString shown = paper::lengthText(Length::twips(twips), Unit::Inches, Places::Length, c);
        const auto back = paper::lengthFromText(shown, Unit::Inches, Rounding::WholeTwips, c);
        ASSERT_TRUE(back);
        EXPECT_EQ(paper::lengthText(*back, Unit::Inches, Places::Length, c), shown);
    }
}

} // namespace

// A stored length past any paper (an older piece's 1e20 inches, an infinity) shows as the number
// it is, never as a wrapped whole count such as "-0", and the range refuses it.
TEST(PaperLengths, LengthsPastAnyPaperShowAsTheNumberTheyAre)
{
    using paper::Unit;
    struct Case {
        double twips;
        Unit unit;
        const char* shown;
    };
    const Case cases[] = {
        {1.44e23, Unit::Inches, "1e+20"},
        {-1.44e23, Unit::Inches, "-1e+20"},
        {std::numeric_limits<double>::infinity(), Unit::Inches, "inf"},
        {5.67e22, Unit::Millimetres, "1e+21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const Length length = Length::twips(c.twips);
        EXPECT_EQ(paper::lengthText(length, c.unit, paper::Places::Length, QLocale::c()), QLatin1String(c.shown));
        EXPECT_FALSE(paper::inRange(length, c.unit, paper::Least::Zero));
    }
}
