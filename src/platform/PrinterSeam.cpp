/*
 * Keeps the printer seam in force, names paper sizes, and provides a fake set of printers for
 * tests. printers() returns the installed seam, or a fallback that lists no printers and refuses
 * every question; setPrinters replaces the seam. paperSizeName asks printers for a code's name in
 * a fixed order and falls back to Qt's name through commonPaperName. FakePrinters answers from its
 * public members and calls faultOf before each question, so a refused or faulting printer returns
 * its fault and an empty value.
 */
#include "platform/PrinterSeam.h"

#include "platform/PaperSize.h"

#include <QCoreApplication>
#include <QPageSize>
#include <algorithm>

namespace platform {
namespace {

class NoPrinters : public PrinterSeam {
public:
    QStringList installed() override { return {}; }
    QString defaultPrinter() override { return {}; }
    PrinterAnswer<std::vector<PrinterChoice>> paperSizes(const QString& printer) override
    {
        return {{}, printerRefused(printer)};
    }
    PrinterAnswer<std::optional<PaperDimensions>> paperDimensions(const QString& printer, qint32, qint32) override
    {
        return {{}, printerRefused(printer)};
    }
    PrinterAnswer<std::vector<PrinterChoice>> paperBins(const QString& printer) override
    {
        return {{}, printerRefused(printer)};
    }
};

// This one slot is shared by printers(), setPrinters and the ScopedSeam that FakePrinters builds
// on.
PrinterSeam*& current() { return installedSeam<PrinterSeam>(); }

} // namespace

PrinterSeam& printers()
{
    static NoPrinters none;
    return current() ? *current() : none;
}

void setPrinters(PrinterSeam* seam) { current() = seam; }

QString paperSizeName(qint32 code, const QString& printer)
{
    if (code <= 0 || code >= PaperSize::FirstOwnSize)
        return {};
    // Printers are asked in this order: the given printer, then the default, then every installed
    // one. Empty names (no printer given, no default) are dropped, and repeats are removed so that
    // each printer is asked once.
    QStringList asked{printer, printers().defaultPrinter()};
    asked << printers().installed();
    asked.removeAll(QString());
    asked.removeDuplicates();
    for (const QString& each : asked) {
        const auto sizes = printers().paperSizes(each);
        const auto listed = std::find_if(sizes.value.begin(), sizes.value.end(),
                                         [code](const PrinterChoice& size) { return size.code == code; });
        // A faulted answer is never used, even if it listed sizes.
        if (sizes && listed != sizes.value.end())
            return listed->name;
    }
    return commonPaperName(code);
}

QString commonPaperName(qint32 code)
{
    if (code <= 0 || code >= PaperSize::FirstOwnSize)
        return {};
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (id == QPageSize::Custom)
        return {};
    // Qt joins a size's other names to its first ("Letter / ANSI A") and calls the US envelopes
    // "Envelope US 10" where drivers say "Envelope #10".
    QString name = QPageSize::name(id).section(QStringLiteral(" / "), 0, 0);
    name.replace(QStringLiteral("Envelope US "), QStringLiteral("Envelope #"));
    return name;
}

PrinterFault printerRefused(const QString& printer)
{
    // A refused fault always has number 0.
    return {true, 0, QCoreApplication::translate("platform", "The printer \"%1\" cannot be used.").arg(printer)};
}

FakePaper FakePaper::standard(qint32 code, const QString& name)
{
    const auto size = PaperSize::fromCode(code);
    // A code that Qt does not know still gives a fake paper, listed under its name with empty
    // lengths.
    return size ? FakePaper{name, code, size->width(), size->height()} : FakePaper{name, code, {}, {}};
}

FakePrinters::FakePrinters() : ScopedSeam(current(), setPrinters) {}

void FakePrinters::add(const QString& name, std::vector<FakePaper> sizes, std::vector<PrinterChoice> bins_)
{
    // names is a list, so adding the same name twice lists it twice, while the maps keep only the
    // last sizes and bins.
    names << name;
    papers[name] = std::move(sizes);
    bins[name] = std::move(bins_);
}

std::optional<PrinterFault> FakePrinters::faultOf(const QString& printer) const
{
    // A name that is not listed counts as refused even if it has papers. A refused printer returns
    // the refused fault, not its entry in faults.
    if (!names.contains(printer) || refused.contains(printer))
        return printerRefused(printer);
    if (const auto fault = faults.find(printer); fault != faults.end())
        return fault->second;
    return std::nullopt;
}

PrinterAnswer<std::vector<PrinterChoice>> FakePrinters::paperSizes(const QString& printer)
{
    PrinterAnswer<std::vector<PrinterChoice>> answer;
    answer.fault = faultOf(printer);
    if (answer.fault)
        return answer;
    if (const auto listed = papers.find(printer); listed != papers.end())
        for (const FakePaper& paper : listed->second)
            answer.value.push_back({paper.name, paper.code});
    return answer;
}

PrinterAnswer<std::optional<PaperDimensions>> FakePrinters::paperDimensions(const QString& printer, qint32 code,
                                                                            qint32 orientation)
{
    // The count goes up before any check, so refused printers and own-size codes are counted too.
    ++dimensionRequests;
    PrinterAnswer<std::optional<PaperDimensions>> answer;
    answer.fault = faultOf(printer);
    // An own-size code returns neither a value nor a fault.
    if (answer.fault || code >= PaperSize::FirstOwnSize)
        return answer;
    const auto listed = papers.find(printer);
    if (listed == papers.end())
        return answer;
    const auto paper = std::find_if(listed->second.begin(), listed->second.end(),
                                    [code](const FakePaper& each) { return each.code == code; });
    if (paper == listed->second.end())
        return answer;
    // Any orientation other than 2 counts as portrait. PaperDimensions lists height first, so a
    // paper 8.5 across and 11 down gives height 11 and width 8.5 in portrait, and height 8.5 and
    // width 11 in landscape.
    const bool landscape = orientation == 2;
    answer.value = PaperDimensions{landscape ? paper->width : paper->height, landscape ? paper->height : paper->width};
    return answer;
}

PrinterAnswer<std::vector<PrinterChoice>> FakePrinters::paperBins(const QString& printer)
{
    PrinterAnswer<std::vector<PrinterChoice>> answer;
    answer.fault = faultOf(printer);
    // A faulting printer returns no bins; a listed printer with no entry in bins returns an empty
    // list without a fault.
    if (!answer.fault)
        if (const auto listed = bins.find(printer); listed != bins.end())
            answer.value = listed->second;
    return answer;
}

} // namespace platform
