#pragma once
#include "reportlib/PageModel.h"

class QFont;
class QImage;

namespace reportlib {

class ReportBase;
class Section;
class Control;

// What a section or a whole sub-report prints, relative to its own top left corner.
struct Band {
    Length height;
    std::vector<PageItem> items;
};

// Runs a report: fires its events, reads its rows and lays its sections out into pages (or, for a
// sub-report, into one band that its parent's section holds).
class LayoutEngine {
public:
    explicit LayoutEngine(ReportBase& report);
    void layoutPages(PageModel& model);
    Band layoutBand(Length width);

private:
    class Run;
    ReportBase& m_report;
};

// A surface of 72 dots per inch: measured on it, one dot is one point whatever the output device.
const QImage& pointSurface();
// The font a control's text is measured and painted in: its own, without cosmetic shaping such as
// ligatures (a PDF's text then reads the letters typed) and with unhinted advances (a line then
// measures the same on every device and under every hinting setting).
QFont textFont(const QFont& font);
// Whether a control breaks its text at its width: where it may grow, where its box holds a second
// line, or where it is turned. A box of one line keeps its text on that line, whatever the font.
bool wrapsText(const Control& control);
// One line of a control's text as it prints, in points: its text (without the break that ends it),
// how wide it is, and where its top lies below the first line's top.
struct TextLine {
    QString text;
    double width = 0;
    double top = 0;
    double ascent = 0;
    double height = 0;
};
// The lines of `text` in `font` (by textFont): its own line breaks and, where it wraps, breaks at
// `width` points. Measuring and painting both use these, so a box grown to the lines holds them.
std::vector<TextLine> textLines(const QString& text, const QFont& font, double width, bool wordWrap);
// The height `text` needs in `font` when wrapped to `width` (measured in points, device-free).
Length textHeight(const QString& text, const QFont& font, Length width, bool wordWrap = true);
// The width of the longest line of `text` in `font`.
Length textWidth(const QString& text, const QFont& font);

} // namespace reportlib
