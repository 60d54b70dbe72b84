// Where the machine's fonts break a text into lines, and what the measure keeps between questions.
#include "platform/TextMeasure.h"

#include <QFont>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The lines, trimmed, joined by " | ".
std::string linesOf(const QString& text, const QFont& font, double width)
{
    QStringList out;
    for (const platform::TextLine& line : platform::textLines(text, font, width, true))
        out << line.text.trimmed();
    return out.join(QStringLiteral(" | ")).toStdString();
}

} // namespace

TEST(TextMeasure, aLongWordBreaksAfterItsPunctuationFirstAndNeverLeavesItsLastLetterAlone)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    // Each text wraps in the width of `fits` (a little more): the width that once left one letter over.
    const struct {
        const char* text;
        const char* fits;
        const char* lines;
    } cases[] = {
        {"kenji.abbott@example.org", "kenji.abbott@example.or", "kenji.abbott@example. | org"},
        {"kenji.abbott@example.org", "kenji.abbott@", "kenji.abbott@ | example.org"},
        {"kenji.abbott@example.org", "kenji.abbott", "kenji. | abbott@ | example. | org"},
        {"first_last-name", "first_last-nam", "first_last- | name"},
        {"Dropoff?", "Dropoff", "Dropof | f?"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstuvwx | yz"},
        // A word that fits its line is not broken at its punctuation.
        {"Mail kenji.abbott@example.org", "kenji.abbott@example.org", "Mail | kenji.abbott@example.org"},
        // A word with nothing to break after breaks where it must.
        {"Featherstonehaugh", "Feathersto", "Feathersto | nehaugh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const double width = platform::textWidth(QString::fromLatin1(c.fits), font).toPoints() + 0.1;
        EXPECT_EQ(linesOf(QString::fromLatin1(c.text), font, width), c.lines);
    }
}

TEST(TextMeasure, aBrokenWordMeasuresAsItsLettersWithNoMarkLeftInItsLines)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    const QString mail = QStringLiteral("zoe.henderson@mail.example.net");
    const double width = platform::textWidth(QStringLiteral("zoe.henderson@mai"), font).toPoints();
    const auto lines = platform::textLines(mail, font, width, true);
    QString joined;
    for (const platform::TextLine& line : lines) {
        joined += line.text;
        EXPECT_LE(line.width, width) << qPrintable(line.text);
        EXPECT_NEAR(line.width, platform::textWidth(line.text, font).toPoints(), 0.01) << qPrintable(line.text);
    }
    EXPECT_EQ(joined, mail);
    // Unwrapped, the text is one line as it was given.
    EXPECT_EQ(platform::textLines(mail, font, width, false).size(), 1u);
}

namespace {

QFont arialAt(double points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The measure keeps what it measured last: each question must still get its own answer, whatever
// was asked before it and however often.
TEST(TextMeasure, eachTextFontAndWidthKeepsItsOwnLines)
{
    const QString words = QStringLiteral("alpha beta gamma delta epsilon");
    struct Case { const char* what; QString text; QFont font; double width; bool wordWrap; size_t lines; };
    const Case cases[] = {
        {"wide box", words, arialAt(10), 400, true, 1},
        {"narrow box wraps", words, arialAt(10), 60, true, 3},
        {"narrow box without wrapping", words, arialAt(10), 60, false, 1},
        {"larger size wraps sooner", words, arialAt(20), 200, true, 2},
        {"bold at the wide box", words, arialAt(10, true), 400, true, 1},
        {"own line breaks", QStringLiteral("one\ntwo\nthree"), arialAt(10), 400, false, 3},
    };
    const std::shared_ptr<const platform::TextMeasure> measure = platform::TextMeasure::standard();
    std::vector<std::vector<platform::TextLine>> first;
    for (const Case& c : cases)
        first.push_back(measure->lines(c.text, c.font, c.width, c.wordWrap));
    // Asked again in the other order, each answer is the first one.
    for (size_t i = std::size(cases); i-- > 0;) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const auto again = measure->lines(c.text, c.font, c.width, c.wordWrap);
        ASSERT_GE(again.size(), c.lines);
        if (c.lines == 1) {
            EXPECT_EQ(again.size(), 1u);
        }
        ASSERT_EQ(again.size(), first[i].size());
        for (size_t line = 0; line < again.size(); ++line) {
            EXPECT_EQ(again[line].text, first[i][line].text);
            EXPECT_DOUBLE_EQ(again[line].width, first[i][line].width);
            EXPECT_DOUBLE_EQ(again[line].top, first[i][line].top);
        }
    }
    const double plain = measure->lines(words, arialAt(10), 400, true).front().width;
    EXPECT_GT(measure->lines(words, arialAt(10, true), 400, true).front().width, plain);
    EXPECT_NEAR(measure->lines(words, arialAt(20), 1000, true).front().width, 2 * plain, 0.05 * plain);
}

// More fonts and texts than the measure keeps: once it starts over, no answer belongs to another font.
TEST(TextMeasure, answersHoldPastWhatTheMeasureKeeps)
{
    const std::shared_ptr<const platform::TextMeasure> measure = platform::TextMeasure::standard();
    const QString text = QStringLiteral("Confirm the arrangements");
    std::vector<double> widths;
    for (int points = 8; points < 48; ++points)
        widths.push_back(measure->lines(text, arialAt(points), 1000, true).front().width);
    for (int points = 47; points >= 8; --points) {
        SCOPED_TRACE(points);
        const auto lines = measure->lines(text, arialAt(points), 1000, true);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_DOUBLE_EQ(lines.front().width, widths[size_t(points - 8)]);
        if (points > 8) {
            EXPECT_GT(widths[size_t(points - 8)], widths[size_t(points - 9)]);
        }
    }
    const double before = measure->lines(text, arialAt(10), 1000, true).front().width;
    for (int i = 0; i < 5000; ++i)
        measure->lines(QString::number(i), arialAt(10), 1000, true);
    EXPECT_DOUBLE_EQ(measure->lines(text, arialAt(10), 1000, true).front().width, before);
}

} // namespace

TEST(TextMeasure, linesToPaintAreTheLinesMeasuredAndKeepGlyphsOnlyForOnePlainLine)
{
    // Painting takes plain one-line texts from the face's glyphs without a layout, and texts of
    // plain lines line by line from the face's advances; every text, in every font and width, must
    // still get the lines the layout gives, to the last 64th of a point.
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9);
    QFont bold = arial;
    bold.setBold(true);
    bold.setPointSizeF(10.5);
    QFont italic = arial;
    italic.setItalic(true);
    QFont unkerned = arial;
    unkerned.setKerning(false);
    QFont underlined = arial;
    underlined.setUnderline(true);
    // Sizes at which Qt's layout counts the last letter's overhang into the width.
    QFont small = arial;
    small.setPointSizeF(8);
    QFont large = arial;
    large.setPointSizeF(11);
    const struct {
        const char* text;
        bool plain; // one line of Latin letters: glyphs kept where it fits
    } texts[] = {
        {"AVATAR Wave To Yvonne", true},
        {"Zo\u00eb \u00c5ngstr\u00f6m-\u0141ukasz", true},
        {"Trailing blanks   ", true},
        {"Hire a photographer ", true},
        {"of  ", true},
        {"   ", false},
        {"Hire a photographer", true},
        {"of", true},
        {"Wave 1", true},
        {"12/31/2027  $1,234.56", true},
        {"kenji.abbott@example.org", true},
        {"Two\nlines", false},
        {"Anna and Al Abbott\n12 Oak Lane\nSpringfield, IL 62701", false},
        {"Zo\u00eb Wave\nTo Yvonne\nAVATAR", false},
        {"Two  \nlines", false},
        {"Gap\n\nbelow", false},
        {"Caf\u00e9 \u4e2d\u6587", false},
        {"\u05e9\u05dc\u05d5\u05dd", false},
        {"soft\u00adhyphen", false},
        {"e\u0301 combined", false},
    };
    for (const QFont& font : {arial, bold, italic, unkerned, underlined, small, large}) {
        for (const auto& t : texts) {
            const QString text = QString::fromUtf8(t.text);
            const double natural = platform::textWidth(text, font).toPoints();
            for (const double width : {1000.0, natural + 0.01, natural - 0.01, natural / 2}) {
                for (const bool wrap : {true, false}) {
                    SCOPED_TRACE(testing::Message() << t.text << " in " << font.toString().toStdString() << " at " << width
                                                    << (wrap ? " wrapped" : ""));
                    const auto measured = platform::textLines(text, font, width, wrap);
                    const auto painted = platform::TextMeasure::standard()->linesToPaint(text, font, width, wrap);
                    ASSERT_EQ(painted.lines.size(), measured.size());
                    for (size_t i = 0; i < measured.size(); ++i) {
                        EXPECT_EQ(painted.lines[i].text, measured[i].text);
                        EXPECT_NEAR(painted.lines[i].width, measured[i].width, 1.0 / 64);
                        EXPECT_DOUBLE_EQ(painted.lines[i].top, measured[i].top);
                        EXPECT_DOUBLE_EQ(painted.lines[i].ascent, measured[i].ascent);
                        EXPECT_DOUBLE_EQ(painted.lines[i].height, measured[i].height);
                    }
                    if (width == 1000.0 && !font.underline()) {
                        EXPECT_EQ(!painted.glyphs.glyphIndexes().isEmpty(), t.plain);
                    }
                }
            }
        }
    }
}
