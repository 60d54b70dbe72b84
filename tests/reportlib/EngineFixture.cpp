/*
 * Builds the pieces the engine and checklist tests share. These are row sets filled from lists,
 * rectangles in inches, a small page, and the run of sections read off a page. FixedMeasure
 * measures text from the font's point size alone, so layouts come out the same on any machine.
 */
#include "reportlib/EngineFixture.h"

using namespace reportlib;
using platform::TextLine;

namespace enginetest {

RowSet makeRows(const QStringList& columns, const std::vector<QVariantList>& rows)
{
    RowSet set;
    set.columns = columns;
    set.rows = rows;
    return set;
}

LengthRect at(double leftInches, double widthInches, double topInches, double heightInches)
{
    // LengthRect takes left, top, width, height, while at() takes width before top. So at(2, 3,
    // 0.05, 0.2) is 2 inches in, 3 wide, 0.05 down and 0.2 high.
    return {Length::inches(leftInches), Length::inches(topInches), Length::inches(widthInches), Length::inches(heightInches)};
}

QStringList sectionSequence(const Page& page)
{
    // Consecutive items of one section collapse to one entry. A section printed again after
    // another section is listed again.
    QStringList out;
    for (const PageItem& item : page.items)
        if (out.isEmpty() || out.last() != item.section)
            out << item.section;
    return out;
}

RowSet textRows(const QString& column, const QString& prefix, int count)
{
    std::vector<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({QStringLiteral("%1 %2").arg(prefix).arg(i)});
    return makeRows({column}, rows);
}

void smallPage(ReportBase& report)
{
    PageSettings& p = report.page();
    p.paperWidth = Length::inches(6);
    p.paperHeight = Length::inches(5);
    p.leftMargin = p.rightMargin = p.topMargin = p.bottomMargin = Length::inches(0.5);
    // The print width is the paper less both margins: 6 − 0.5 − 0.5 = 5 inches.
    p.printWidth = Length::inches(5);
}

std::vector<TextLine> FixedMeasure::lines(const QString& text, const QFont& font, double width, bool wordWrap) const
{
    const double letter = font.pointSizeF() / 2;
    const double height = lineHeight(font);
    std::vector<TextLine> out;
    auto add = [&](const QString& line) {
        TextLine one;
        one.text = line;
        one.width = line.size() * letter;
        one.top = out.size() * height;
        one.ascent = height * 0.8;
        one.height = height;
        out.push_back(one);
    };
    for (const QString& paragraph : QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'))) {
        if (!wordWrap) {
            add(paragraph);
            continue;
        }
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // Wrapping is greedy. At 10 points and width 30, "ab cd" (25) fits but "ab cd ef" (40)
            // does not, so "ef" starts a new line. A single word wider than the line still gets a
            // line of its own.
            if (!line.isEmpty() && longer.size() * letter > width) {
                add(line);
                line = word;
            } else {
                line = longer;
            }
        }
        add(line);
    }
    return out;
}

double FixedMeasure::width(const QString& text, const QFont& font) const
{
    qsizetype longest = 0;
    // Takes the widest line, without wrapping: "abc\nde" at 10 points is 15.
    for (const QString& line : text.split(QLatin1Char('\n')))
        longest = std::max(longest, line.size());
    return longest * font.pointSizeF() / 2;
}

QStringList allTexts(const ReportBase& report, const QString& control)
{
    QStringList out;
    for (const Page& page : report.pageModel().pages)
        out += page.textsOf(control);
    return out;
}

} // namespace enginetest
