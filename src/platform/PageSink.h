#pragma once
#include "platform/LostTexts.h"

#include <QMarginsF>
#include <QSizeF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

// Where printed pages go, one sheet at a time: a printer, a PDF file, or in tests a counter. The
// page loop asks for a new sheet, draws on it in points, and ends the job, so a test counts the
// sheets a print makes without a printer.
namespace platform {

// Qt's PDF engine, under the printer too, takes two 10 MB buffers for every page it closes. By
// default glibc hands such blocks back to the kernel each time, and every page then pays for fresh
// page faults, which tripled the time of a long report. Keeping them in the heap makes each page
// reuse the last page's buffers. Set once, for the whole process; every paged job calls it.
void keepPageBuffersInTheHeap();

class PageSink {
public:
    virtual ~PageSink();
    // Starts the next sheet (the first call starts the first); false when the device refused it.
    virtual bool newPage() = 0;
    // The painter of the current sheet, one unit to the point from the sheet's top-left corner.
    virtual QPainter& painter() = 0;
    // Ends the job; false when the device reported a failure.
    virtual bool finish() = 0;
    // Drops the job: nothing more reaches the device.
    virtual void abort() = 0;
    // Why the last step failed, in a sentence.
    virtual QString error() const = 0;
};

// A sink over a paged device (a printer or a PDF writer) whose page is already set up.
class PagedDeviceSink : public PageSink {
public:
    explicit PagedDeviceSink(QPagedPaintDevice& device);
    ~PagedDeviceSink() override;
    PagedDeviceSink(const PagedDeviceSink&) = delete;
    PagedDeviceSink& operator=(const PagedDeviceSink&) = delete;

    bool newPage() override;
    QPainter& painter() override;
    bool finish() override;
    void abort() override;
    QString error() const override { return m_error; }

private:
    QPagedPaintDevice& m_device;
    std::unique_ptr<QPainter> m_painter;
    bool m_started = false;
    QString m_error;
};

// Which pages to print, 1-based and inclusive, and how many copies of the run: collated, each copy
// whole in turn (1 2 3 1 2 3), or each page's copies together (1 1 2 2 3 3); reversed, from the
// last page on. Where `only` names pages, just those of them between first and last print.
// Printed on both sides of the sheet, copies never share a sheet, as a printer making the copies
// itself prints them: collated, a copy of an odd count of pages ends on a blank back (1 2 3 - 1 2 3);
// page by page, each sheet's copies come together (1 2 1 2 3 - 3); reversed, the sheets come last
// first, each still with its two pages (3 - 1 2). A blank back that would end the job is left to
// the printer.
struct PageRun {
    int first = 1;
    int last = 1;
    int copies = 1;
    bool collate = true;
    bool reverse = false;
    std::vector<int> only{};
    bool twoSided = false;
};

// Draws one page of a document onto a painter in points: page `index` (0-based) of a document
// laid out in points with its page size set.
void drawTextPage(QPainter& painter, QTextDocument& document, int index);

// Pages of one size, each drawn on its own: a laid-out document's, or pages made only when they are
// reached, so that a job of many pages never holds them all.
class PageSource {
public:
    virtual ~PageSource();
    virtual int pageCount() const = 0;
    // Every page's size in points.
    virtual QSizeF pageSize() const = 0;
    // Draws page `index` (0-based) in points from the painter's origin.
    virtual void drawPage(QPainter& painter, int index) = 0;
    // The lines of text page `index` prints outside `sheet` (points from the page's top-left), in
    // reading order, each as the reader reads it. None where the pages cannot say.
    virtual std::vector<PrintedLine> linesOutside(int index, const QRectF& sheet);
    // Whether every page draws within its own size, so that a sheet at least as large needs no look
    // at what the pages draw.
    virtual bool drawsWithinPage() const { return false; }
};

// The pages of a document laid out in points with its page size set.
class DocumentPages : public PageSource {
public:
    explicit DocumentPages(QTextDocument& document) : m_document(document) {}
    int pageCount() const override;
    QSizeF pageSize() const override;
    void drawPage(QPainter& painter, int index) override { drawTextPage(painter, m_document, index); }
    std::vector<PrintedLine> linesOutside(int index, const QRectF& sheet) override;
    // drawTextPage clips to the page.
    bool drawsWithinPage() const override { return true; }

private:
    QTextDocument& m_document;
};

// The box around the lines of text each page of `document` (laid out in points with its page size
// set) prints, in points from the page's top-left corner, one a page; null for a page of none.
std::vector<QRectF> wordsByPage(QTextDocument& document);

// Prints `run` of `pages` onto `sink`: its copies in the run's order, a new sheet before every
// page, no sheet after the last. `decorate`, when given, draws over each page (its 0-based index)
// after the page. On the first failure the job is aborted and the sink's sentence returned; an
// empty text when every sheet printed.
QString printTextPages(PageSource& pages, const PageRun& run, PageSink& sink,
                       const std::function<void(QPainter&, int)>& decorate = {});
// The same for a document laid out in points with its page size set.
QString printTextPages(QTextDocument& document, const PageRun& run, PageSink& sink,
                       const std::function<void(QPainter&, int)>& decorate = {});

} // namespace platform
