#pragma once
#include "reportlib/PageModel.h"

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
// The height `text` needs in `font` when wrapped to `width` (measured in points, device-free).
Length textHeight(const QString& text, const QFont& font, Length width, bool wordWrap = true);
// The width of the longest line of `text` in `font`.
Length textWidth(const QString& text, const QFont& font);

} // namespace reportlib
