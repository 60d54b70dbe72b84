/*
 * Lets code ask which printers exist through a seam that can be replaced, and sets a printer up
 * for an envelope. printers() returns the seam last given to setPrinters, or else one that asks
 * the system. FakePrinters installs itself when built and restores the seam before it when
 * destroyed, so fakes nest when destroyed in reverse order.
 */
#include "reports/PrinterSeam.h"

#include "platform/Length.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace reports {
namespace {

class SystemPrinters : public PrinterSeam {
public:
    QStringList installed() override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultPrinter() override { return QPrinterInfo::defaultPrinterName(); }
};

PrinterSeam*& current()
{
    static PrinterSeam* seam = nullptr;
    return seam;
}

// Driver paper codes from 256 on are sizes of the piece's own.
constexpr int FirstCustomPaper = 256;

} // namespace

PrinterSeam& printers()
{
    static SystemPrinters system;
    return current() ? *current() : system;
}

void setPrinters(PrinterSeam* seam) { current() = seam; }

FakePrinters::FakePrinters() : m_previous(current()) { setPrinters(this); }

FakePrinters::~FakePrinters() { setPrinters(m_previous); }

void applyEnvelopePaper(QPrinter& printer, const EnvelopePaper& paper)
{
    // paperBin counts from 1, so bin 1 becomes paper source 0; a value outside that range leaves
    // the source as it was.
    if (paper.paperBin >= 1 && paper.paperBin <= int(QPrinter::CustomSource) + 1)
        printer.setPaperSource(QPrinter::PaperSource(paper.paperBin - 1));
    if (paper.paperSize >= FirstCustomPaper) {
        // Held upright; landscape turns it.
        const double a = Length::twips(paper.width).toPoints();
        const double b = Length::twips(paper.height).toPoints();
        // The shorter side becomes the width: 8000 by 5000 twips gives 250 by 400 points.
        printer.setPageSize(QPageSize(QSizeF(std::min(a, b), std::max(a, b)), QPageSize::Point, QString(),
                                      QPageSize::ExactMatch));
    } else if (paper.paperSize > 0) {
        printer.setPageSize(QPageSize(QPageSize::id(paper.paperSize)));
    }
    // Every envelope is turned landscape, even when a size code of 0 or less keeps the printer's
    // page size.
    printer.setPageOrientation(QPageLayout::Landscape);
}

} // namespace reports
