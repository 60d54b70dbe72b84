#pragma once
#include "platform/TextMeasure.h"
#include "reportlib/ReportBase.h"

#include <QStringList>
#include <functional>

// Pieces the engine tests share: a report built in the test and fed with rows directly, places in
// inches, small pages, and a text measure that does not depend on the fonts of the machine.
namespace enginetest {

class TestReport : public reportlib::ReportBase {
public:
    std::function<void()> onStart;
    std::function<void()> onNoData;
    std::function<void()> onPageStart;
    std::function<void()> onEnd;

protected:
    void reportStart() override { if (onStart) onStart(); }
    void noData() override { if (onNoData) onNoData(); }
    void pageStart() override { if (onPageStart) onPageStart(); }
    void reportEnd() override { if (onEnd) onEnd(); }
};

reportlib::RowSet makeRows(const QStringList& columns, const std::vector<QVariantList>& rows);

reportlib::LengthRect at(double leftInches, double widthInches, double topInches = 0, double heightInches = 0.2);

// 6 by 5 inches with half-inch margins, so a few rows fill a page.
void smallPage(reportlib::ReportBase& report);

// Every letter is half the font's size wide and a line is 1.2 times its size high, with no gap
// between lines; words wrap at blanks. A 10-point line is 12 points (1/6 inch) high.
class FixedMeasure : public platform::TextMeasure {
public:
    std::vector<platform::TextLine> lines(const QString& text, const QFont& font, double width, bool wordWrap) const override;
    double width(const QString& text, const QFont& font) const override;
    double lineHeight(const QFont& font) const override { return font.pointSizeF() * 1.2; }
    double leading(const QFont&) const override { return 0; }
};

// The sections that printed on `page`, in the order of their items, each run of items once.
QStringList sectionSequence(const reportlib::Page& page);

// One column `column` of `count` rows: "`prefix` 1", "`prefix` 2", ...
reportlib::RowSet textRows(const QString& column, const QString& prefix, int count);

// The texts printed by `control` over every page.
QStringList allTexts(const reportlib::ReportBase& report, const QString& control);

} // namespace enginetest
