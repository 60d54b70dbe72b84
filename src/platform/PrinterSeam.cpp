#include "platform/PrinterSeam.h"

namespace platform {
namespace {

class NoPrinters : public PrinterSeam {
public:
    QStringList installed() override { return {}; }
    QString defaultPrinter() override { return {}; }
};

PrinterSeam*& current()
{
    static PrinterSeam* seam = nullptr;
    return seam;
}

} // namespace

PrinterSeam& printers()
{
    static NoPrinters none;
    return current() ? *current() : none;
}

void setPrinters(PrinterSeam* seam) { current() = seam; }

FakePrinters::FakePrinters() : m_previous(current()) { setPrinters(this); }

FakePrinters::~FakePrinters() { setPrinters(m_previous); }

} // namespace platform
