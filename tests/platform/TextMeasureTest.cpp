#include "platform/TextMeasure.h"

#include <gtest/gtest.h>

#include <QFont>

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
