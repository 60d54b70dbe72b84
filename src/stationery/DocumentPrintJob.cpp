#include "stationery/DocumentPrintJob.h"

#include "platform/DialogSeam.h"
#include "platform/PrinterSeamSystem.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QTextDocument>
#include <algorithm>

namespace stationery {

void printDocument(QWidget* parent, platform::PageSource& document, const QString& jobName, qint32 paperBin,
                   const PageSinkFactory& makeSink, const std::function<void(QPainter&, int)>& decorate)
{
    const int pages = document.pageCount();
    QPrinter printer;
    printer.setDocName(jobName);
    printer.setCopyCount(1);
    printer.setFromTo(1, pages);
    printer.setFullPage(true);
    if (!platform::printOnPaper(parent, printer, platform::paperAsItFeeds(document.pageSize())))
        return;
    const platform::PageChoice chosen = platform::takePageChoice(printer);
    const std::vector<int> wanted = chosen.pagesOf(pages);
    if (wanted.empty()) {
        platform::sayNoPageChosen(parent, chosen, pages);
        return;
    }
    platform::PageRun run{1, pages, std::max(1, printer.copyCount()), printer.collateCopies(),
                          printer.pageOrder() == QPrinter::LastPageFirst, wanted};
    // The job draws every copy in the order chosen, so the print system is asked for one copy in
    // page order: a queue would otherwise repeat or reorder what was drawn.
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
    printer.setPageOrder(QPrinter::FirstPageFirst);
    platform::choosePaperSource(printer, paperBin);
    std::unique_ptr<platform::PageSink> sink = makeSink ? makeSink(printer) : std::make_unique<platform::PagedDeviceSink>(printer);
    const QString failed = platform::printTextPages(document, run, *sink, decorate);
    if (!failed.isEmpty())
        platform::msgBox(parent,
                         QCoreApplication::translate("frmStationeryDesign",
                                                     "The document could not be printed; the print job was stopped.  %1")
                             .arg(failed),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    else if (!makeSink && !platform::printSystemTookJob(printer))
        platform::sayPrintingFailed(parent);
}

void printDocument(QWidget* parent, QTextDocument& document, const QString& jobName, qint32 paperBin,
                   const PageSinkFactory& makeSink, const std::function<void(QPainter&, int)>& decorate)
{
    platform::DocumentPages pages(document);
    printDocument(parent, pages, jobName, paperBin, makeSink, decorate);
}

} // namespace stationery
