#include "platform/PrinterSeam.h"

#include <QPrinterInfo>

namespace platform {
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

} // namespace

PrinterSeam& printers()
{
    static SystemPrinters system;
    return current() ? *current() : system;
}

void setPrinters(PrinterSeam* seam) { current() = seam; }

FakePrinters::FakePrinters() : m_previous(current()) { setPrinters(this); }

FakePrinters::~FakePrinters() { setPrinters(m_previous); }

} // namespace platform
