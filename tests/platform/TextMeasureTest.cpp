// Where the machine's fonts break a text into lines: a long word after its punctuation first.
#include "platform/TextMeasure.h"

#include <QFont>
#include <QStringList>
#include <gtest/gtest.h>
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
