#include "platform/PrinterSeamSystem.h"

#include "platform/DialogSeam.h"
#include "platform/PaperSize.h"
#include "platform/PlatformText.h"
#include "platform/PrinterSeam.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cups/cups.h>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace platform {
namespace {

// The paper sources of the Internet Printing Protocol, numbered once: those with a Windows bin code
// keep it, the others follow from 512 on. A numbered tray n is 256 + n, the first codes a driver
// gives its own trays, and roll n is 600 + n; a source no table names comes after all of them, by
// its place in the printer's list. The names are shown where the print system has none of its own.
struct Source {
    std::string_view keyword;
    qint32 code;
    const char* name;
};
constexpr std::array<Source, 20> Sources{{
    {"top", 1, QT_TRANSLATE_NOOP("platform", "Upper Tray")},
    {"bottom", 2, QT_TRANSLATE_NOOP("platform", "Lower Tray")},
    {"middle", 3, QT_TRANSLATE_NOOP("platform", "Middle Tray")},
    {"manual", 4, QT_TRANSLATE_NOOP("platform", "Manual Feed")},
    {"envelope", 5, QT_TRANSLATE_NOOP("platform", "Envelope Feeder")},
    {"by-pass-tray", 6, QT_TRANSLATE_NOOP("platform", "Bypass Tray")},
    {"auto", 7, QT_TRANSLATE_NOOP("platform", "Automatically Select")},
    {"large-capacity", 11, QT_TRANSLATE_NOOP("platform", "Large Capacity Tray")},
    {"main", 15, QT_TRANSLATE_NOOP("platform", "Main Tray")},
    {"alternate", 512, QT_TRANSLATE_NOOP("platform", "Alternate Tray")},
    {"alternate-roll", 513, QT_TRANSLATE_NOOP("platform", "Alternate Roll")},
    {"center", 514, QT_TRANSLATE_NOOP("platform", "Center Tray")},
    {"disc", 515, QT_TRANSLATE_NOOP("platform", "Disc Tray")},
    {"hagaki", 516, QT_TRANSLATE_NOOP("platform", "Hagaki Tray")},
    {"left", 517, QT_TRANSLATE_NOOP("platform", "Left Tray")},
    {"main-roll", 518, QT_TRANSLATE_NOOP("platform", "Main Roll")},
    {"photo", 519, QT_TRANSLATE_NOOP("platform", "Photo Tray")},
    {"rear", 520, QT_TRANSLATE_NOOP("platform", "Rear Tray")},
    {"right", 521, QT_TRANSLATE_NOOP("platform", "Right Tray")},
    {"side", 522, QT_TRANSLATE_NOOP("platform", "Side Tray")},
}};
constexpr qint32 FirstTrayCode = 256;
constexpr qint32 FirstRollCode = 600;
constexpr qint32 FirstUnnamedSourceCode = 1024;

// The number n of a keyword `prefix`n, or none.
std::optional<int> numbered(std::string_view keyword, std::string_view prefix)
{
    if (keyword.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    const QByteArray digits(keyword.data() + prefix.size(), static_cast<qsizetype>(keyword.size() - prefix.size()));
    bool ok = false;
    const int n = digits.toInt(&ok);
    return ok && n > 0 && n < 100 ? std::optional<int>(n) : std::nullopt;
}

} // namespace

PrinterChoice binOfSource(std::string_view keyword, qint32 place, const QString& shown)
{
    const QString own = QString::fromUtf8(keyword.data(), static_cast<qsizetype>(keyword.size()));
    // The print system gives the keyword back when it has no name for it.
    const bool named = !shown.isEmpty() && shown != own;
    for (const Source& source : Sources)
        if (source.keyword == keyword)
            return {named ? shown : platformText(source.name), source.code};
    if (const auto tray = numbered(keyword, "tray-"))
        return {named ? shown : platformText("Tray %1").arg(*tray), FirstTrayCode + *tray};
    if (const auto roll = numbered(keyword, "roll-"))
        return {named ? shown : platformText("Roll %1").arg(*roll), FirstRollCode + *roll};
    return {named ? shown : own, FirstUnnamedSourceCode + place};
}

namespace {

struct DestsFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

// Calls `each` with the keyword, place and shown name of every paper source of `printer`, in the
// print system's order. A fault when the print system does not know the printer or its sources.
std::optional<PrinterFault> forEachSource(const QString& printer,
                                          const std::function<void(const char* keyword, int place, const QString& shown)>& each)
{
    const QByteArray name = printer.toUtf8();
    const std::unique_ptr<cups_dest_t, DestsFree> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr));
    if (!dest || QPrinterInfo::printerInfo(printer).isNull())
        return printerRefused(printer);
    const std::unique_ptr<cups_dinfo_t, InfoFree> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        return PrinterFault{false, static_cast<qint32>(cupsLastError()), QString::fromUtf8(cupsLastErrorString())};
    ipp_attribute_t* sources = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_SOURCE);
    const int count = sources ? ippGetCount(sources) : 0;
    for (int i = 0; i < count; ++i) {
        const char* keyword = ippGetString(sources, i, nullptr);
        if (!keyword)
            continue;
        each(keyword, i,
             QString::fromUtf8(cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_SOURCE, keyword)));
    }
    return std::nullopt;
}

// The key under which Qt's print engine keeps the options it hands CUPS with a job (name and value
// in turn); Qt names it only in a private header.
constexpr auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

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
        // Only sizes with a driver code can be stored by it; the others are typed as "Custom".
        for (const QPageSize& size : info.supportedPageSizes()) {
            const qint32 code = PaperSize::codeOf(size);
            const bool listed = std::any_of(answer.value.begin(), answer.value.end(),
                                            [code](const PrinterChoice& each) { return each.code == code; });
            if (code < PaperSize::FirstOwnSize && !listed)
                answer.value.push_back({size.name(), code});
        }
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
            answer.fault = PrinterFault{false, code, platformText("The paper size %1 is not known.").arg(code)};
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
        if (auto fault = forEachSource(printer, [&](const char* keyword, int place, const QString& shown) {
                answer.value.push_back(binOfSource(keyword, place, shown));
            }))
            answer.fault = std::move(*fault);
        return answer;
    }
};

} // namespace

void useSystemPrinters()
{
    static SystemPrinters system;
    setPrinters(&system);
}

void choosePaperSource(QPrinter& printer, qint32 bin)
{
    if (bin <= 0 || printer.outputFormat() != QPrinter::NativeFormat)
        return;
    QPrintEngine* engine = printer.printEngine();
    QStringList options = engine->property(CupsOptionsKey).toStringList();
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        if (options[i] == QLatin1String("InputSlot") || options[i] == QLatin1String(CUPS_MEDIA_SOURCE))
            return;
    QString source;
    forEachSource(printer.printerName(), [&](const char* keyword, int place, const QString&) {
        if (source.isEmpty() && binOfSource(keyword, place, {}).code == bin)
            source = QString::fromUtf8(keyword);
    });
    if (source.isEmpty())
        return;
    options << QStringLiteral(CUPS_MEDIA_SOURCE) << source;
    engine->setProperty(CupsOptionsKey, options);
}

std::vector<int> PageChoice::pagesOf(int count) const
{
    std::vector<int> pages;
    for (int page = 1; page <= count; ++page) {
        const bool inSet = set == Set::All || (page % 2 == 1) == (set == Set::Odd);
        if (inSet && (ranges.isEmpty() || ranges.contains(page)))
            pages.push_back(page);
    }
    return pages;
}

PageChoice takePageChoice(QPrinter& printer)
{
    PageChoice choice;
    if (printer.printRange() == QPrinter::PageRange)
        choice.ranges = printer.pageRanges();
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return choice;
    QPrintEngine* engine = printer.printEngine();
    const QStringList options = engine->property(CupsOptionsKey).toStringList();
    QStringList kept;
    QString pageSet;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] == QLatin1String("page-set"))
            pageSet = options[i + 1];
        else if (options[i] != QLatin1String("page-ranges"))
            kept << options[i] << options[i + 1];
    }
    if (pageSet == QLatin1String("odd"))
        choice.set = PageChoice::Set::Odd;
    else if (pageSet == QLatin1String("even"))
        choice.set = PageChoice::Set::Even;
    // The dialog names the set by the pages of a job that starts at the range's first page, which it
    // expects the program to renumber from 1: from an even page, its odd pages are the document's even ones.
    if (choice.set != PageChoice::Set::All && !choice.ranges.isEmpty() && choice.ranges.firstPage() % 2 == 0)
        choice.set = choice.set == PageChoice::Set::Odd ? PageChoice::Set::Even : PageChoice::Set::Odd;
    engine->setProperty(CupsOptionsKey, kept);
    return choice;
}

void sayNoPageChosen(QWidget* parent, const PageChoice& chosen, int count)
{
    const bool outside = !chosen.ranges.isEmpty() && chosen.ranges.firstPage() > count;
    QString text;
    if ((outside || chosen.set == PageChoice::Set::All) && count == 1)
        text = platformText("Nothing was printed: the pages chosen (%1) are not in the document, which has one page.")
                   .arg(chosen.ranges.toString());
    else if (outside || chosen.set == PageChoice::Set::All)
        text = platformText("Nothing was printed: the pages chosen (%1) are not in the document, which has %2 pages.")
                   .arg(chosen.ranges.toString())
                   .arg(count);
    else if (chosen.set == PageChoice::Set::Odd)
        text = platformText("Nothing was printed: none of the pages chosen is an odd page.");
    else
        text = platformText("Nothing was printed: none of the pages chosen is an even page.");
    msgBox(parent, text, MsgButtons::Ok, MsgIcon::Exclamation);
}

void sayPagesUnreadable(QWidget* parent, const QString& typed)
{
    msgBox(
        parent,
        platformText(
            "Nothing was printed: the pages chosen (%1) could not be read.  Type pages and ranges from the first page to "
            "the last, separated by commas, such as 1-3,5.")
            .arg(typed.trimmed()),
        MsgButtons::Ok, MsgIcon::Exclamation);
}

QPageLayout paperAsItFeeds(const QSizeF& page)
{
    const QSizeF upright(std::min(page.width(), page.height()), std::max(page.width(), page.height()));
    QPageLayout paper(QPageSize(upright, QPageSize::Point, QString(), QPageSize::ExactMatch),
                      page.width() > page.height() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    // The page is drawn from the sheet's corner.
    paper.setMode(QPageLayout::FullPageMode);
    return paper;
}

void setPaper(QPrinter& printer, const QPageLayout& paper)
{
    printer.setPageSize(paper.pageSize());
    printer.setPageOrientation(paper.orientation());
    printer.setFullPage(paper.mode() == QPageLayout::FullPageMode);
}

QString paperName(const QPageSize& paper, const QString&)
{
    // By its size and its common name, not by the name a queue gives it ("ANSI A", "Com 10"), so
    // the question names a paper as the program's own paper list does.
    if (paper.id() != QPageSize::Custom) {
        const QString common = commonPaperName(paper.windowsId());
        return common.isEmpty() ? QPageSize(paper.id()).name() : common;
    }
    const QSizeF inches = paper.size(QPageSize::Inch);
    const auto number = [](double value) { return QString::number(std::round(value * 100) / 100, 'g', 6); };
    return platformText("%1 x %2 in.").arg(number(inches.width()), number(inches.height()));
}

bool printerOffersPaper(const QPrinter& printer, const QPageSize& paper)
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return true;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer.printerName());
    if (info.isNull() || info.supportsCustomPageSizes())
        return true;
    const QList<QPageSize> offered = info.supportedPageSizes();
    return offered.isEmpty() ||
           std::any_of(offered.begin(), offered.end(), [&paper](const QPageSize& each) { return each.isEquivalentTo(paper); });
}

QMarginsF unprintableMargins(const QPrinter& printer)
{
    // A file keeps every mark; a file's layout may still carry the margins of the printer chosen before.
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return {};
    // Qt's print system reads the printable area of the paper chosen from the printer's description
    // into the layout's least margins.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF least = layout.minimumMargins();
    const double left = std::max(0.0, least.left());
    const double top = std::max(0.0, least.top());
    const double right = std::max(0.0, least.right());
    const double bottom = std::max(0.0, least.bottom());
    if (layout.orientation() == QPageLayout::Portrait)
        return {left, top, right, bottom};
    // The description gives the sheet's margins as it feeds, upright, and the layout keeps them so when
    // turned. The print system turns a landscape page a quarter anticlockwise onto the sheet: the
    // page's top lies along the sheet's left edge, its left along the sheet's bottom.
    return {bottom, left, top, right};
}

bool printSystemTookJob(const QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return true;
    // Qt hands the finished job to the print system as the painter ends, on this thread, through
    // the same library: its last answer is the answer to that job.
    return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

void sayPrintingFailed(QWidget* parent)
{
    msgBox(parent, platformText("An error has occurred while printing.  Make sure that the printer is on-line."),
           MsgButtons::Ok, MsgIcon::Exclamation);
}

} // namespace platform
