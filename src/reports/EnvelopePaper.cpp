#include "reports/EnvelopePaper.h"

#include "platform/Length.h"
#include "platform/PaperSize.h"
#include "platform/PrinterSeamSystem.h"

#include <QPrinter>

namespace reports {

QPageLayout envelopeLayout(const QPrinter& printer, const EnvelopePaper& paper)
{
    QPageLayout layout = printer.pageLayout();
    // An envelope always prints turned, so a size of its own is set with the short side across
    // whichever way round its row keeps it, and landscape turns it.
    if (const auto size = platform::PaperSize::fromCode(paper.paperSize, Length::twips(paper.width),
                                                        Length::twips(paper.height)))
        layout.setPageSize(size->shortSideAcross().pageSize());
    layout.setOrientation(QPageLayout::Landscape);
    return layout;
}

void applyEnvelopePaper(QPrinter& printer, const EnvelopePaper& paper)
{
    if (paper.paperBin >= 1 && paper.paperBin <= int(QPrinter::CustomSource) + 1)
        printer.setPaperSource(QPrinter::PaperSource(paper.paperBin - 1));
    platform::setPaper(printer, envelopeLayout(printer, paper));
}

} // namespace reports
