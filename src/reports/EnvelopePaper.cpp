#include "reports/EnvelopePaper.h"

#include "platform/Length.h"

#include <QPageSize>
#include <QPrinter>
#include <algorithm>

namespace reports {
namespace {

// Driver paper codes from 256 on are sizes of the piece's own.
constexpr int FirstCustomPaper = 256;

} // namespace

void applyEnvelopePaper(QPrinter& printer, const EnvelopePaper& paper)
{
    if (paper.paperBin >= 1 && paper.paperBin <= int(QPrinter::CustomSource) + 1)
        printer.setPaperSource(QPrinter::PaperSource(paper.paperBin - 1));
    if (paper.paperSize >= FirstCustomPaper) {
        // Held upright; landscape turns it.
        const double a = Length::twips(paper.width).toPoints();
        const double b = Length::twips(paper.height).toPoints();
        printer.setPageSize(QPageSize(QSizeF(std::min(a, b), std::max(a, b)), QPageSize::Point, QString(),
                                      QPageSize::ExactMatch));
    } else if (paper.paperSize > 0) {
        printer.setPageSize(QPageSize(QPageSize::id(paper.paperSize)));
    }
    printer.setPageOrientation(QPageLayout::Landscape);
}

} // namespace reports
