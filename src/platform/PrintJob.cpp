#include "platform/PrintJob.h"

#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/PageFit.h"
#include "platform/PlacedPages.h"
#include "platform/PlatformText.h"
#include "platform/PrinterSeamSystem.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

// The copies and their order as the dialog chose them, put back on the printer when the job is
// done: the job draws every copy itself and asks the print system for one, in page order. The
// sides stay as chosen; on two sides every copy starts on the front of a sheet of its own.
class CopiesChosen {
public:
    explicit CopiesChosen(QPrinter& printer)
        : m_printer(printer), m_copies(std::max(1, printer.copyCount())), m_collate(printer.collateCopies()),
          m_order(printer.pageOrder())
    {
    }
    ~CopiesChosen()
    {
        m_printer.setCopyCount(m_copies);
        m_printer.setCollateCopies(m_collate);
        m_printer.setPageOrder(m_order);
    }
    CopiesChosen(const CopiesChosen&) = delete;
    CopiesChosen& operator=(const CopiesChosen&) = delete;

    PageRun runOf(int count, std::vector<int> pages) const
    {
        return {1, count, m_copies, m_collate, m_order == QPrinter::LastPageFirst, std::move(pages),
                m_printer.duplex() != QPrinter::DuplexNone};
    }
    void askOneCopyInPageOrder()
    {
        m_printer.setCopyCount(1);
        m_printer.setCollateCopies(false);
        m_printer.setPageOrder(QPrinter::FirstPageFirst);
    }

private:
    QPrinter& m_printer;
    int m_copies;
    bool m_collate;
    QPrinter::PageOrder m_order;
};

// Whether the chosen pages may go to the sheet `printer` will feed: yes where every page comes out
// whole on it and every word where the printer prints, or where what leaves it was accepted before the
// preview on a sheet of the pages' own size and the printer prints every word within it; otherwise
// the one question. Where the pages may go, where on the sheet they are drawn: a card printed alone
// on paper larger than itself is moved clear of the edges the printer cannot print.
std::optional<QPointF> sheetAccepted(QWidget* parent, const QPrinter& printer, PageSource& pages, const std::vector<int>& chosen,
                                     bool edgeLossAccepted, const SheetTerms& terms)
{
    const QPageLayout sheet = printer.pageLayout();
    const bool offered = printerOffersPaper(printer, sheet.pageSize());
    const QSizeF feeds = sheet.fullRectPoints().size();
    const QSizeF own = pages.pageSize();
    const bool accepted = edgeLossAccepted && offered && std::abs(feeds.width() - own.width()) <= EdgeAllowance &&
                          std::abs(feeds.height() - own.height()) <= EdgeAllowance;
    const QMarginsF unprintable = unprintableMargins(printer);
    if (accepted && unprintable.isNull())
        return QPointF();
    const auto judged = [&](PageSource& placed) {
        return checkSheet(placed, chosen, sheet, offered, printer.printerName(), paperName(sheet.pageSize(), printer.printerName()),
                          unprintable, accepted ? EdgeLoss::Accepted : EdgeLoss::Judged, terms);
    };
    const SheetCheck check = judged(pages);
    if (terms.remedy == EdgeRemedy::LargerPaper && check.pagesCut.empty() && !check.pagesAtEdge.empty())
        if (const std::optional<QPointF> at = placeClearOf(own, check.wordsInk, feeds, unprintable)) {
            PlacedPages placed(pages, *at);
            const QString question = sheetQuestion(judged(placed));
            if (question.isEmpty())
                return at;
        }
    if (!askPrintAnyway(parent, sheetQuestion(check)))
        return std::nullopt;
    return QPointF();
}

void sayJobFailed(QWidget* parent, const QPrinter& printer, bool toPrinter, const QString& failed)
{
    // The printer refused the pages, could not be reached, or the print system did not take the job.
    if (toPrinter && (printer.printerState() == QPrinter::Error || !printSystemTookJob(printer)))
        sayPrintingFailed(parent);
    else if (!failed.isEmpty())
        msgBox(parent, platformText("The document could not be printed; the print job was stopped.  %1").arg(failed),
               MsgButtons::Ok, MsgIcon::Exclamation);
}

} // namespace

bool askPrintAnyway(QWidget* parent, const QString& question)
{
    if (question.isEmpty())
        return true;
    return dialogs().message(parent, printAnywayRequest(question, edition::productName())) == MsgAnswer::Yes;
}

void printPages(QWidget* parent, QPrinter& printer, PageSource& pages, const PrintJob& job)
{
    const int count = pages.pageCount();
    if (count == 0)
        return;
    if (!job.name.isEmpty())
        printer.setDocName(job.name);
    // The dialog offers the document's pages; it also shows a "Pages:" text only to a printer that
    // has pages to choose from.
    if (printer.pageRanges().isEmpty())
        printer.setFromTo(1, count);
    if (!printOnPaper(parent, printer, job.paper.value_or(paperAsItFeeds(pages.pageSize()))))
        return;
    const PageChoice chosen = takePageChoice(printer);
    const std::vector<int> wanted = chosen.pagesOf(count);
    if (wanted.empty()) {
        sayNoPageChosen(parent, chosen, count);
        return;
    }
    const std::optional<QPointF> at = sheetAccepted(parent, printer, pages, wanted, job.edgeLossAccepted, job.terms);
    if (!at)
        return;
    PlacedPages placed(pages, *at);
    CopiesChosen copies(printer);
    const PageRun run = copies.runOf(count, wanted);
    copies.askOneCopyInPageOrder();
    printer.setFullPage(true);
    choosePaperSource(printer, job.paperBin);
    QString failed;
    {
        std::unique_ptr<PageSink> sink = job.makeSink ? job.makeSink(printer) : std::make_unique<PagedDeviceSink>(printer);
        std::function<void(QPainter&, int)> decorate;
        if (job.decorate)
            decorate = [&job, &at](QPainter& painter, int index) {
                painter.save();
                painter.translate(*at);
                job.decorate(painter, index);
                painter.restore();
            };
        failed = printTextPages(at->isNull() ? pages : placed, run, *sink, decorate);
    }
    sayJobFailed(parent, printer, !job.makeSink, failed);
}

} // namespace platform
