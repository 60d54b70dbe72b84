#pragma once
// Reports a test lays out itself, on paper of its own, for the print checks to judge.
#include "reportlib/ReportBase.h"

#include <memory>

namespace stationerytest {

inline reportlib::LengthRect inches(double left, double top, double width, double height)
{
    return {Length::inches(left), Length::inches(top), Length::inches(width), Length::inches(height)};
}

// An empty report on paper `width` by `height`, half an inch in at its top and sides and 0.3 in. at
// its foot, 7 in. of it printed across.
inline std::unique_ptr<reportlib::ReportBase> reportOnPaper(Length width, Length height)
{
    auto report = std::make_unique<reportlib::ReportBase>();
    reportlib::PageSettings& page = report->page();
    page.paperWidth = width;
    page.paperHeight = height;
    page.leftMargin = page.rightMargin = page.topMargin = Length::inches(0.5);
    page.bottomMargin = Length::inches(0.3);
    page.printWidth = Length::inches(7);
    return report;
}

} // namespace stationerytest
