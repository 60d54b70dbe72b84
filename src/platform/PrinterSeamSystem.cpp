#include "platform/PrinterSeamSystem.h"

#include "platform/PrinterSeam.h"

#include <QPrinterInfo>

namespace platform {
namespace {

class SystemPrinters : public PrinterSeam {
public:
    QStringList installed() override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultPrinter() override { return QPrinterInfo::defaultPrinterName(); }
};

} // namespace

void useSystemPrinters()
{
    static SystemPrinters system;
    setPrinters(&system);
}

} // namespace platform
