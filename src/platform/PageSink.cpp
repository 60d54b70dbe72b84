#include "platform/PageSink.h"

#include "platform/Length.h"
#include "platform/TableRules.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <malloc.h>
#include <memory>
#include <vector>

namespace platform {

void keepPageBuffersInTheHeap()
{
    static const bool tuned = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)tuned;
}

PageSink::~PageSink() = default;

PagedDeviceSink::PagedDeviceSink(QPagedPaintDevice& device) : m_device(device) {}

PagedDeviceSink::~PagedDeviceSink()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

bool PagedDeviceSink::newPage()
{
    if (!m_started) {
        keepPageBuffersInTheHeap();
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(&m_device)) {
            m_error = QCoreApplication::translate("PageSink", "The printer could not start the job.");
            return false;
        }
        m_started = true;
    } else if (!m_device.newPage()) {
        m_error = QCoreApplication::translate("PageSink", "The printer refused a new sheet.");
        return false;
    }
    // One unit to the point, whatever the device's resolution.
    m_painter->resetTransform();
    m_painter->scale(Length::pixelsPerPoint(m_device.logicalDpiX()), Length::pixelsPerPoint(m_device.logicalDpiY()));
    return true;
}

QPainter& PagedDeviceSink::painter()
{
    return *m_painter;
}

bool PagedDeviceSink::finish()
{
    if (m_painter && m_painter->isActive() && !m_painter->end()) {
        m_error = QCoreApplication::translate("PageSink", "The printer could not finish the job.");
        return false;
    }
    return true;
}

void PagedDeviceSink::abort()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void drawTextPage(QPainter& painter, QTextDocument& document, int index)
{
    const QSizeF page = document.pageSize();
    const QRectF clip(0, index * page.height(), page.width(), page.height());
    painter.save();
    painter.translate(0, -clip.top());
    // drawContents clips to the page, so a line that spills over its foot is not drawn twice. A line
    // the layout moved to the next page starts exactly at this page's foot: drawn, it is clipped to
    // nothing, yet a printer darkens every dot it touches and prints a sliver of it below the page.
    // So the lines are chosen by a clip that ends a layout unit short of the foot.
    constexpr double LayoutUnit = 1.0 / 64;
    document.drawContents(&painter, clip.adjusted(0, 0, 0, -LayoutUnit));
    painter.setClipRect(clip, Qt::IntersectClip);
    drawTableRules(painter, document, clip);
    painter.restore();
}

PageSource::~PageSource() = default;

std::vector<PrintedLine> PageSource::linesOutside(int, const QRectF&) { return {}; }

namespace {

// Calls `each` with every line of text `document` prints, its page (from 0), its box in points from
// that page's top-left corner and its words: a line belongs to the page its top is on; an empty line
// prints nothing.
template <class Each>
void forEachPrintedLine(QTextDocument& document, Each each)
{
    const double pageHeight = document.pageSize().height();
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QPointF at = layout->blockBoundingRect(block).topLeft();
        const QTextLayout* text = block.layout();
        for (int i = 0; text && i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            if (line.textLength() == 0)
                continue;
            const QRectF box = line.naturalTextRect().translated(at);
            if (box.top() < 0)
                continue;
            const int page = pageHeight > 0 ? static_cast<int>(std::floor(box.top() / pageHeight)) : 0;
            each(page, box.translated(0, -page * pageHeight), [&] {
                return block.text().mid(line.textStart(), line.textLength()).trimmed();
            });
        }
    }
}

} // namespace

std::vector<PrintedLine> DocumentPages::linesOutside(int index, const QRectF& sheet)
{
    std::vector<PrintedLine> lines;
    forEachPrintedLine(m_document, [&](int page, const QRectF& box, const auto& words) {
        if (page != index || sheet.contains(box))
            return;
        if (const QString text = words(); !text.isEmpty())
            lines.push_back({text, box.top(), -1, 0, box});
    });
    return lines;
}

std::vector<QRectF> wordsByPage(QTextDocument& document)
{
    std::vector<QRectF> boxes(size_t(std::max(0, document.pageCount())));
    forEachPrintedLine(document, [&](int page, const QRectF& box, const auto& words) {
        if (page >= int(boxes.size()) || words().isEmpty())
            return;
        QRectF& all = boxes[size_t(page)];
        all = all.isNull() ? box : all.united(box);
    });
    return boxes;
}

int DocumentPages::pageCount() const { return m_document.pageCount(); }
QSizeF DocumentPages::pageSize() const { return m_document.pageSize(); }

namespace {

// The pages of a run's copies side after side, worked out as each side is reached: a long merge in
// many copies never holds the list.
class PageSequence {
public:
    PageSequence(int count, const PageRun& run)
        : m_count(count), m_copies(std::max(1, run.copies)), m_collate(run.collate), m_reverse(run.reverse),
          m_twoSided(run.twoSided)
    {
    }
    // How many sides the job prints; a blank back that would end the job is not one of them.
    qint64 sides() const
    {
        if (m_count == 0)
            return 0;
        const qint64 all = qint64(perCopy()) * m_copies;
        return pageAt(all - 1) < 0 ? all - 1 : all;
    }
    // The index in the run (page order) of the page on side `side`; -1 for a blank back.
    int pageAt(qint64 side) const
    {
        if (!m_twoSided) {
            const int at = static_cast<int>(m_collate ? side % m_count : side / m_copies);
            return m_reverse ? m_count - 1 - at : at;
        }
        // A sheet holds two pages in page order, front and back, whatever order the sheets come in;
        // page by page, each sheet's copies come before the next sheet.
        const qint64 sheets = perCopy() / 2;
        qint64 sheet = m_collate ? (side % perCopy()) / 2 : side / (2 * qint64(m_copies));
        if (m_reverse)
            sheet = sheets - 1 - sheet;
        const qint64 page = sheet * 2 + side % 2;
        return page < m_count ? static_cast<int>(page) : -1;
    }

private:
    // Sides each copy takes: both sides of every sheet where the run is two-sided.
    int perCopy() const { return m_twoSided ? m_count + m_count % 2 : m_count; }

    int m_count;
    int m_copies;
    bool m_collate;
    bool m_reverse;
    bool m_twoSided;
};

} // namespace

QString printTextPages(PageSource& pages, const PageRun& run, PageSink& sink, const std::function<void(QPainter&, int)>& decorate)
{
    const int first = std::max(1, run.first);
    const int last = std::min(pages.pageCount(), run.last);
    std::vector<int> chosen;
    if (run.only.empty()) {
        for (int page = first; page <= last; ++page)
            chosen.push_back(page);
    } else {
        // Each page named once, in page order, however the list came: a merge may run to tens of
        // thousands of pages, so the list is sorted rather than searched for each page.
        for (const int page : run.only)
            if (page >= first && page <= last)
                chosen.push_back(page);
        std::sort(chosen.begin(), chosen.end());
        chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    }
    const PageSequence sequence(static_cast<int>(chosen.size()), run);
    for (qint64 side = 0; side < sequence.sides(); ++side) {
        const int at = sequence.pageAt(side);
        if (!sink.newPage()) {
            sink.abort();
            return sink.error();
        }
        // A blank back is a sheet with nothing drawn on it, not even the decoration.
        if (at < 0)
            continue;
        const int page = chosen[static_cast<size_t>(at)];
        pages.drawPage(sink.painter(), page - 1);
        if (decorate)
            decorate(sink.painter(), page - 1);
    }
    if (!sink.finish()) {
        sink.abort();
        return sink.error();
    }
    return {};
}

QString printTextPages(QTextDocument& document, const PageRun& run, PageSink& sink,
                       const std::function<void(QPainter&, int)>& decorate)
{
    DocumentPages pages(document);
    return printTextPages(pages, run, sink, decorate);
}

} // namespace platform
