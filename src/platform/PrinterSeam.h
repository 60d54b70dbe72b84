#pragma once
#include "platform/Length.h"
#include "platform/ScopedSeam.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <map>
#include <optional>
#include <vector>

// The installed printers, through a seam that tests replace with a fixed list. This part needs no
// printing module, so page code below the windows can ask it too; the system's printers are a
// seam of the widgets part (platform/PrinterSeamSystem.h), which the program installs at start.
//
// Printers are known by device name. Paper sizes and bins carry the driver codes the page settings
// store: a size's code is its Windows paper-size id (256 and up: a size of the piece's own), a bin's
// code its Windows paper-source id.
namespace platform {

// A paper size or a bin as a printer offers it: the name shown and the code stored.
struct PrinterChoice {
    QString name;
    qint32 code = 0;

    bool operator==(const PrinterChoice&) const = default;
};

// The height and width of a sheet as it lies in the printer for one orientation.
struct PaperDimensions {
    Length height;
    Length width;
};

// Why a printer could not be asked: `refused` when it cannot be used at all (gone, or never there),
// otherwise an error of the print system with its number and description.
struct PrinterFault {
    bool refused = false;
    qint32 number = 0;
    QString description;
};

// What a printer answered, or the fault that stopped it.
template <typename T>
struct PrinterAnswer {
    T value{};
    std::optional<PrinterFault> fault;

    explicit operator bool() const { return !fault.has_value(); }
};

class PrinterSeam {
public:
    virtual ~PrinterSeam() = default;
    // Device names in the system's order.
    virtual QStringList installed() = 0;
    // The default printer's name; empty when there is none.
    virtual QString defaultPrinter() = 0;
    // The paper sizes of `printer` in the driver's order.
    virtual PrinterAnswer<std::vector<PrinterChoice>> paperSizes(const QString& printer) = 0;
    // The sheet of size `code` on `printer` for `orientation` (1 portrait, 2 landscape); none for a
    // code of 256 or more, whose height and width are the piece's own.
    virtual PrinterAnswer<std::optional<PaperDimensions>> paperDimensions(const QString& printer, qint32 code,
                                                                          qint32 orientation) = 0;
    // The bins of `printer`; empty when it has none to choose.
    virtual PrinterAnswer<std::vector<PrinterChoice>> paperBins(const QString& printer) = 0;
};

// The seam in force. Until one is installed it knows no printers at all.
PrinterSeam& printers();
// Installs `seam` (not owned); nullptr puts back the seam that knows no printers.
void setPrinters(PrinterSeam* seam);

// Paper size `code` named as the page setup lists it: by the name `printer` gives it, else by the
// name the first installed printer offering it gives it (the default printer asked first), else
// by its common name ("Letter" where Qt says "Letter / ANSI A"). Empty for a size of a piece's own
// or a code no driver gives.
QString paperSizeName(qint32 code, const QString& printer = {});
// Paper size `code` by its common name alone, whatever a queue calls it ("Letter", "Envelope #10");
// empty where paperSizeName is.
QString commonPaperName(qint32 code);

// The fault of asking a printer that is not installed or cannot be used.
PrinterFault printerRefused(const QString& printer);

// A paper size as a fake printer offers it, given upright (width across, height down).
struct FakePaper {
    QString name;
    qint32 code = 0;
    Length width;
    Length height;

    // The driver's size of `code` under `name`, measured as the page settings measure it.
    static FakePaper standard(qint32 code, const QString& name);
};

// A fixed list of printers; installs itself and puts the previous seam back when it goes. A name in
// `names` without an entry in `papers` or `bins` offers none of them.
class FakePrinters : public ScopedSeam<PrinterSeam> {
public:
    FakePrinters();

    // Adds printer `name` with its sizes and bins after the printers already listed.
    void add(const QString& name, std::vector<FakePaper> sizes, std::vector<PrinterChoice> bins = {});

    QStringList names;
    QString defaultName;
    std::map<QString, std::vector<FakePaper>> papers;
    std::map<QString, std::vector<PrinterChoice>> bins;
    // Printers listed but refused when asked, and printers whose questions fail with a fault.
    QStringList refused;
    std::map<QString, PrinterFault> faults;
    // How often a size's dimensions were asked for, codes from 256 on included.
    int dimensionRequests = 0;

    QStringList installed() override { return names; }
    QString defaultPrinter() override { return defaultName; }
    PrinterAnswer<std::vector<PrinterChoice>> paperSizes(const QString& printer) override;
    PrinterAnswer<std::optional<PaperDimensions>> paperDimensions(const QString& printer, qint32 code,
                                                                  qint32 orientation) override;
    PrinterAnswer<std::vector<PrinterChoice>> paperBins(const QString& printer) override;

private:
    std::optional<PrinterFault> faultOf(const QString& printer) const;
};

} // namespace platform
