#include "platform/PrinterSeamSystem.h"

#include "platform/PaperSize.h"
#include "platform/PrinterSeam.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QPageSize>
#include <QPrinterInfo>
#include <array>
#include <cups/cups.h>
#include <memory>
#include <string_view>
#include <utility>

namespace platform {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("platform", text); }

// The paper sources of the Internet Printing Protocol, numbered once: those with a Windows bin code
// keep it, the others follow from 512 on. A numbered tray n is 256 + n, the first codes a driver
// gives its own trays; a source no table names comes after all of them, by its place in the list.
constexpr std::array<std::pair<std::string_view, qint32>, 27> SourceCodes{{
    {"top", 1},
    {"bottom", 2},
    {"middle", 3},
    {"manual", 4},
    {"envelope", 5},
    {"by-pass-tray", 6},
    {"auto", 7},
    {"large-capacity", 11},
    {"main", 15},
    {"alternate", 512},
    {"alternate-roll", 513},
    {"center", 514},
    {"disc", 515},
    {"hagaki", 516},
    {"left", 517},
    {"main-roll", 518},
    {"photo", 519},
    {"rear", 520},
    {"right", 521},
    {"side", 522},
    {"roll-1", 530},
    {"roll-2", 531},
    {"roll-3", 532},
    {"roll-4", 533},
    {"roll-5", 534},
    {"roll-6", 535},
    {"roll-7", 536},
}};
constexpr qint32 FirstTrayCode = 256;
constexpr qint32 FirstUnnamedSourceCode = 1024;

qint32 sourceCode(std::string_view keyword, qint32 place)
{
    for (const auto& [name, code] : SourceCodes)
        if (name == keyword)
            return code;
    constexpr std::string_view tray = "tray-";
    if (keyword.substr(0, tray.size()) == tray) {
        const QByteArray number(keyword.data() + tray.size(), static_cast<qsizetype>(keyword.size() - tray.size()));
        bool ok = false;
        const int n = number.toInt(&ok);
        if (ok && n > 0 && n < FirstTrayCode)
            return FirstTrayCode + n;
    }
    return FirstUnnamedSourceCode + place;
}

struct DestsFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

class SystemPrinters : public PrinterSeam {
public:
    QStringList installed() override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultPrinter() override { return QPrinterInfo::defaultPrinterName(); }

    PrinterAnswer<std::vector<PrinterChoice>> paperSizes(const QString& printer) override
    {
        PrinterAnswer<std::vector<PrinterChoice>> answer;
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        if (info.isNull()) {
            answer.fault = printerRefused(printer);
            return answer;
        }
        for (const QPageSize& size : info.supportedPageSizes())
            answer.value.push_back({size.name(), PaperSize::codeOf(size)});
        return answer;
    }

    PrinterAnswer<std::optional<PaperDimensions>> paperDimensions(const QString& printer, qint32 code,
                                                                  qint32 orientation) override
    {
        PrinterAnswer<std::optional<PaperDimensions>> answer;
        if (QPrinterInfo::printerInfo(printer).isNull()) {
            answer.fault = printerRefused(printer);
            return answer;
        }
        if (code >= PaperSize::FirstOwnSize)
            return answer;
        const auto size = PaperSize::fromCode(code);
        if (!size) {
            answer.fault = PrinterFault{false, code, tr("The paper size %1 is not known.").arg(code)};
            return answer;
        }
        const bool landscape = orientation == 2;
        answer.value = PaperDimensions{size->pageHeight(landscape), size->pageWidth(landscape)};
        return answer;
    }

    // The bins are the printer's media sources as the print system describes them.
    PrinterAnswer<std::vector<PrinterChoice>> paperBins(const QString& printer) override
    {
        PrinterAnswer<std::vector<PrinterChoice>> answer;
        const QByteArray name = printer.toUtf8();
        const std::unique_ptr<cups_dest_t, DestsFree> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr));
        if (!dest || QPrinterInfo::printerInfo(printer).isNull()) {
            answer.fault = printerRefused(printer);
            return answer;
        }
        const std::unique_ptr<cups_dinfo_t, InfoFree> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
        if (!info) {
            answer.fault = PrinterFault{false, static_cast<qint32>(cupsLastError()),
                                        QString::fromUtf8(cupsLastErrorString())};
            return answer;
        }
        ipp_attribute_t* sources = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_SOURCE);
        const int count = sources ? ippGetCount(sources) : 0;
        for (int i = 0; i < count; ++i) {
            const char* keyword = ippGetString(sources, i, nullptr);
            if (!keyword)
                continue;
            const char* shown =
                cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_SOURCE, keyword);
            answer.value.push_back({QString::fromUtf8(shown ? shown : keyword), sourceCode(keyword, i)});
        }
        return answer;
    }
};

} // namespace

void useSystemPrinters()
{
    static SystemPrinters system;
    setPrinters(&system);
}

} // namespace platform
