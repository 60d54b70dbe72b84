#include "reports/FakeReport.h"

#include "reportlib/ReportContract.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// Page margins in points; cell n of a line starts at Left + n * CellWidth.
constexpr double Left = 72;
constexpr double Top = 72;
constexpr double LineHeight = 16;
constexpr double CellWidth = 160;

} // namespace

FakeReport::FakeReport(QList<PageLines> pages, QObject* parent) : QObject(parent), pages(std::move(pages))
{
    setObjectName(QStringLiteral("FakeReport"));
}

QList<FakeReport::PageLines> FakeReport::numberedPages(int count)
{
    QList<PageLines> pages;
    // Each page holds one line with one cell: count 2 gives "Page 1" and "Page 2", and a count of
    // zero or less gives no pages.
    for (int page = 1; page <= count; ++page)
        pages.append({{QStringLiteral("Page %1").arg(page)}});
    return pages;
}

QString FakeReport::Run()
{
    m_hasRun = true;
    // stopped is checked before each round, so a Stop called from a runProgress handler ends the
    // loop after that round; runRounds 3 emits 1, 2, 3.
    for (int round = 1; round <= runRounds && !stopped; ++round)
        emit runProgress(round);
    return failure;
}

QSizeF FakeReport::pageSizePoints(int page) const
{
    // Every valid page has the same size; an index outside the pages gives an empty size.
    return page >= 0 && page < pages.size() ? pageSize : QSizeF();
}

void FakeReport::paintPage(QPainter* painter, int page) const
{
    if (!painter || page < 0 || page >= pages.size())
        return;
    // 10 points on the page: the painter is scaled to points, so the device's resolution counts once.
    QFont font(QStringLiteral("Liberation Sans"));
    // A 300 dpi device gives 2.4, and a painter with no device keeps 10.
    font.setPointSizeF(10.0 * 72 / (painter->device() ? painter->device()->logicalDpiY() : 72));
    painter->setFont(font);
    double top = Top;
    for (const Line& line : pages[page]) {
        int height = 1;
        for (int cell = 0; cell < line.size(); ++cell) {
            // The box is six lines tall and 8 points narrower than its column, which leaves a gap
            // between neighbouring cells.
            const QRectF box(Left + cell * CellWidth, top, CellWidth - 8, LineHeight * 6);
            painter->drawText(box, Qt::AlignLeft | Qt::AlignTop, line[cell]);
            // A cell holding two '\n' spans three lines, so the whole line is three heights tall.
            height = std::max<int>(height, int(line[cell].count(QLatin1Char('\n'))) + 1);
        }
        // An empty line still advances two line heights; otherwise top moves down by the tallest
        // cell.
        top += LineHeight * (line.isEmpty() ? 2 : height);
    }
}

QVariantMap FakeReport::pageItems(int page) const
{
    QList<reportlib::contract::PrintedItem> items;
    if (page < 0 || page >= pages.size())
        return reportlib::contract::printedItemsValue(items);
    double top = Top;
    for (const Line& line : pages[page]) {
        int height = 1;
        for (int cell = 0; cell < line.size(); ++cell) {
            const QStringList pieces = line[cell].split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                // Empty pieces produce no item but still count toward the height below, matching
                // paintPage's count of '\n' plus one.
                if (pieces[i].isEmpty())
                    continue;
                reportlib::contract::PrintedItem item;
                item.left = Left + cell * CellWidth;
                // The second piece of a cell sits one LineHeight below the top of its line.
                item.top = top + double(i) * LineHeight;
                item.width = CellWidth - 8;
                item.height = LineHeight;
                item.text = pieces[i];
                items.append(item);
            }
            height = std::max<int>(height, int(pieces.size()));
        }
        top += LineHeight * (line.isEmpty() ? 2 : height);
    }
    return reportlib::contract::printedItemsValue(items);
}

QString FakeReport::printTo(QPrinter* printer) const
{
    // The pages of the printer's range, as every report prints them.
    const bool ranged = printer->printRange() == QPrinter::PageRange && !printer->pageRanges().isEmpty();
    QPainter painter;
    if (!painter.begin(printer))
        return QStringLiteral("The printer could not be opened.");
    bool first = true;
    for (int page = 0; page < pages.size(); ++page) {
        if (ranged && !printer->pageRanges().contains(page + 1))
            continue;
        // newPage is called only between printed pages, so a skipped first page leaves no blank
        // sheet.
        if (!first)
            printer->newPage();
        first = false;
        // Maps points onto printer units: 600 dpi gives a scale of about 8.33.
        const double scale = printer->resolution() / 72.0;
        painter.save();
        painter.scale(scale, scale);
        paintPage(&painter, page);
        painter.restore();
    }
    painter.end();
    return {};
}

QString FakeReport::writePdf(const QString& path) const
{
    // The file is left holding a truncated header before the error is returned; a failure to open
    // it is ignored.
    if (!pdfFailure.isEmpty()) {
        QFile half(path);
        if (half.open(QIODevice::WriteOnly))
            half.write("%PDF-1.4 half");
        return pdfFailure;
    }
    QPdfWriter writer(path);
    // At 72 dpi one device unit is one point, so paintPage needs no scaling here.
    writer.setResolution(72);
    QPainter painter;
    if (!painter.begin(&writer))
        return QStringLiteral("The file %1 could not be written.").arg(path);
    for (int page = 0; page < pages.size(); ++page) {
        if (page > 0)
            writer.newPage();
        paintPage(&painter, page);
    }
    painter.end();
    return {};
}

#include "moc_FakeReport.cpp"
