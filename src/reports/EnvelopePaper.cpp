#include "reports/EnvelopePaper.h"

#include "platform/Length.h"
#include "platform/PaperSize.h"

#include <QPrinter>

namespace reports {

void applyEnvelopePaper(QPrinter& printer, const EnvelopePaper& paper)
{
    if (paper.paperBin >= 1 && paper.paperBin <= int(QPrinter::CustomSource) + 1)
        printer.setPaperSource(QPrinter::PaperSource(paper.paperBin - 1));
    // An envelope always prints turned, so a size of its own is set with the short side across
    // whichever way round its row keeps it, and landscape turns it.
    if (const auto size = platform::PaperSize::fromCode(paper.paperSize, Length::twips(paper.width),
                                                        Length::twips(paper.height)))
        printer.setPageSize(size->shortSideAcross().pageSize());
    printer.setPageOrientation(QPageLayout::Landscape);
}

} // namespace reports
