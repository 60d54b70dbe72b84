#include "stationery/DocumentPrintJob.h"

#include "platform/DialogSeam.h"
#include "platform/PrinterSeamSystem.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>

namespace stationery {

void printDocument(QWidget* parent, platform::PageSource& document, qint32 orientation, qint32 paperBin,
                   const PageSinkFactory& makeSink, const std::function<void(QPainter&, int)>& decorate)
{
    const int pages = document.pageCount();
    QPrinter printer;
    printer.setCopyCount(1);
    printer.setFromTo(1, pages);
    printer.setFullPage(true);
    const QSizeF page = document.pageSize();
    const QSizeF upright(std::min(page.width(), page.height()), std::max(page.width(), page.height()));
    printer.setPageSize(QPageSize(upright, QPageSize::Point, QString(), QPageSize::ExactMatch));
    printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!platform::dialogs().print(parent, printer))
        return;
    platform::PageRun run{1, pages, std::max(1, printer.copyCount()), printer.collateCopies(),
                          printer.pageOrder() == QPrinter::LastPageFirst};
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        run.first = printer.fromPage();
        run.last = std::min(pages, printer.toPage());
    }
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
}

void printDocument(QWidget* parent, QTextDocument& document, qint32 orientation, qint32 paperBin,
                   const PageSinkFactory& makeSink, const std::function<void(QPainter&, int)>& decorate)
{
    platform::DocumentPages pages(document);
    printDocument(parent, pages, orientation, paperBin, makeSink, decorate);
}

} // namespace stationery
