/*
 * Prints either a page source or a QTextDocument through platform::printPages. The pages are first
 * wrapped in an adapter that draws the PageOverlay after each page and adds the overlay's
 * out-of-sheet lines to the page's own. The QTextDocument overload wraps the document in
 * DocumentPages and forwards to the other. The job's name, paper bin, sink factory and terms are
 * copied from the arguments.
 */
#include "stationery/DocumentPrintJob.h"

#include <QPrinter>
#include <QString>
#include <QTextDocument>

namespace stationery {

namespace {

// Pages with their overlay drawn over them, and its words among their lines.
class OverlaidPages : public platform::PageSource {
public:
    // Holds both by reference; it lives only for the duration of one printDocument call.
    OverlaidPages(platform::PageSource& pages, const PageOverlay& overlay) : m_pages(pages), m_overlay(overlay) {}
    int pageCount() const override { return m_pages.pageCount(); }
    QSizeF pageSize() const override { return m_pages.pageSize(); }
    void drawPage(QPainter& painter, int index) override
    {
        // The page is drawn first, so the overlay lands on top of the text; an empty draw function
        // is skipped.
        m_pages.drawPage(painter, index);
        if (m_overlay.draw)
            m_overlay.draw(painter, index);
    }
    std::vector<platform::PrintedLine> linesOutside(int index, const QRectF& sheet) override
    {
        // The page's own lines come first, followed by any the overlay reports.
        std::vector<platform::PrintedLine> lines = m_pages.linesOutside(index, sheet);
        if (m_overlay.linesOutside)
            for (platform::PrintedLine& line : m_overlay.linesOutside(index, sheet))
                lines.push_back(std::move(line));
        return lines;
    }
    // The overlay keeps within the page as the text does: its header and footer are placed in it.
    bool drawsWithinPage() const override { return m_pages.drawsWithinPage(); }

private:
    platform::PageSource& m_pages;
    const PageOverlay& m_overlay;
};

} // namespace

void printDocument(QWidget* parent, platform::PageSource& document, const QString& jobName, qint32 paperBin,
                   const PageSinkFactory& makeSink, const PageOverlay& overlay,
                   const platform::SheetTerms& terms)
{
    // A new printer for each call, configured by printPages and its dialog.
    QPrinter printer;
    platform::PrintJob job;
    job.name = jobName;
    job.paperBin = paperBin;
    job.makeSink = makeSink;
    job.terms = terms;
    OverlaidPages pages(document, overlay);
    platform::printPages(parent, printer, pages, job);
}

void printDocument(QWidget* parent, QTextDocument& document, const QString& jobName, qint32 paperBin,
                   const PageSinkFactory& makeSink, const PageOverlay& overlay,
                   const platform::SheetTerms& terms)
{
    // Adapts the document to a page source for the overload above.
    platform::DocumentPages pages(document);
    printDocument(parent, pages, jobName, paperBin, makeSink, overlay, terms);
}

} // namespace stationery
