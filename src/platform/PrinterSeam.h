#pragma once
#include <QString>
#include <QStringList>

// The installed printers, through a seam that tests replace with a fixed list. This part needs no
// printing module, so page code below the windows can ask it too; the system's printers are a
// seam of the widgets part (platform/PrinterSeamSystem.h), which the program installs at start.
namespace platform {
class PrinterSeam {
public:
    virtual ~PrinterSeam() = default;
    // Device names in the system's order.
    virtual QStringList installed() = 0;
    // The default printer's name; empty when there is none.
    virtual QString defaultPrinter() = 0;
};

// The seam in force. Until one is installed it knows no printers at all.
PrinterSeam& printers();
// Installs `seam` (not owned); nullptr puts back the seam that knows no printers.
void setPrinters(PrinterSeam* seam);

// A fixed list of printers; installs itself and puts the previous seam back when it goes.
class FakePrinters : public PrinterSeam {
public:
    FakePrinters();
    ~FakePrinters() override;
    FakePrinters(const FakePrinters&) = delete;
    FakePrinters& operator=(const FakePrinters&) = delete;

    QStringList names;
    QString defaultName;

    QStringList installed() override { return names; }
    QString defaultPrinter() override { return defaultName; }

private:
    PrinterSeam* m_previous = nullptr;
};

} // namespace platform
