#include "stationery/DocumentPrintJob.h"

#include <QPrinter>
#include <QString>
#include <QTextDocument>

namespace stationery {

void printDocument(QWidget* parent, platform::PageSource& document, const QString& jobName, qint32 paperBin,
                   const PageSinkFactory& makeSink, const std::function<void(QPainter&, int)>& decorate,
                   const platform::SheetTerms& terms)
{
    QPrinter printer;
    platform::PrintJob job;
    job.name = jobName;
    job.paperBin = paperBin;
    job.makeSink = makeSink;
    job.decorate = decorate;
    job.terms = terms;
    platform::printPages(parent, printer, document, job);
}

void printDocument(QWidget* parent, QTextDocument& document, const QString& jobName, qint32 paperBin,
                   const PageSinkFactory& makeSink, const std::function<void(QPainter&, int)>& decorate,
                   const platform::SheetTerms& terms)
{
    platform::DocumentPages pages(document);
    printDocument(parent, pages, jobName, paperBin, makeSink, decorate, terms);
}

} // namespace stationery
