#include "reportlib/PagePainter.h"

#include "platform/Length.h"
#include "platform/PageSink.h"
#include "platform/TextMeasure.h"
#include "reportlib/TextFit.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace reportlib::painting {
namespace {

// Qt turns a font's point size into device pixels by the device's resolution, and the painter's
// scale then applies once more; the font is shrunk by that resolution so the scale counts once.
// The painter keeps the last font set, since a page sets the same few many times over.
class TextState {
public:
    explicit TextState(QPainter& painter) : m_painter(painter) {}

    void use(const QFont& font, const QColor& color)
    {
        if (!m_hasFont || !(font == m_font)) {
            m_font = font;
            m_hasFont = true;
            QFont adjusted = platform::textFont(font);
            const double dpi = m_painter.device() ? m_painter.device()->logicalDpiY() : Length::PointsPerInch;
            adjusted.setPointSizeF(font.pointSizeF() * Length::PointsPerInch / dpi);
            m_painter.setFont(adjusted);
        }
        // Text fills its glyphs with the pen's colour; the pen's width plays no part, so the pen a
        // check box or rule left in the same colour serves as it is, and no new pen state is written.
        const QPen& pen = m_painter.pen();
        if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || pen.color() != color)
            m_painter.setPen(QPen(color, 0));
    }
    // Anything else may have changed the painter's font.
    void forget() { m_hasFont = false; }

private:
    QPainter& m_painter;
    QFont m_font;
    bool m_hasFont = false;
};

QRectF pointRect(const LengthRect& r)
{
    return {r.left.toPoints(), r.top.toPoints(), r.width.toPoints(), r.height.toPoints()};
}

void drawBorders(QPainter& painter, const PageItem& item, const QRectF& rect)
{
    if (!item.borderTop && !item.borderBottom)
        return;
    painter.setPen(QPen(item.color, item.lineWidth.toPoints()));
    if (item.borderTop)
        painter.drawLine(rect.topLeft(), rect.topRight());
    if (item.borderBottom)
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
}

void drawLines(QPainter& painter, TextState& state, const PageItem& item, const QRectF& rect, const TextFits& fits)
{
    // A text a check asked about is drawn as it fitted there; any other is fitted here.
    std::optional<FittedText> own;
    const FittedText* kept = fits.kept(item, rect.size());
    if (!kept)
        kept = &own.emplace(fitText(item, rect.size(), fits.measure()));
    const FittedText& fit = *kept;
    const std::vector<platform::TextLine>& lines = fit.painted.lines;
    if (lines.empty())
        return;
    state.use(fit.font, item.color);
    for (size_t i = 0; i < lines.size(); ++i) {
        const platform::TextLine& line = lines[i];
        const double scale = fit.scales[i];
        const QPointF origin = lineBox(fit, i, item, rect).topLeft() + QPointF(0, line.ascent);
        // A line as measured prints from the glyphs the measure shaped; one shortened to fit has
        // other letters and is shaped anew.
        const bool asMeasured = fit.asMeasured[i];
        if (scale == 1) {
            if (!asMeasured || !fit.painted.drawLine(painter, i, origin))
                painter.drawText(origin, line.text);
            continue;
        }
        painter.save();
        painter.translate(origin);
        painter.scale(scale, 1);
        if (!asMeasured || !fit.painted.drawLine(painter, i, QPointF(0, 0)))
            painter.drawText(QPointF(0, 0), line.text);
        painter.restore();
    }
}

// The box a text's lines run in: its own, or for a quarter turn the box with its sides swapped.
QSizeF linesBox(const PageItem& item, const QRectF& rect)
{
    const bool quarter = std::abs(std::fmod(item.angle / 10.0, 180.0)) == 90.0;
    return quarter ? QSizeF(rect.height(), rect.width()) : rect.size();
}

void drawText(QPainter& painter, TextState& state, const PageItem& item, const TextFits& fits)
{
    const QRectF rect = pointRect(item.rect);
    if (item.background.isValid())
        painter.fillRect(rect, item.background);
    if (item.borderTop || item.borderBottom) {
        drawBorders(painter, item, rect);
        state.forget();
    }
    if (item.text.isEmpty())
        return;
    if (item.angle == 0) {
        drawLines(painter, state, item, rect, fits);
        return;
    }
    // Turned text: the rectangle is the box the turned text fills; its lines run along the turned
    // width and are broken and fitted by the same measure as unturned text.
    painter.save();
    const double degrees = item.angle / 10.0;
    painter.translate(rect.center());
    painter.rotate(-degrees);
    const QSizeF size = linesBox(item, rect);
    drawLines(painter, state, item, QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), fits);
    painter.restore();
    // The restore took back the font set for the turned text.
    state.forget();
}

// A check box's square: at most 9 points, centred on its box's height, and the gap to its caption.
constexpr double CheckSquarePoints = 9.0;
constexpr double CheckCaptionGap = 4.0;

double checkSquareSide(const QRectF& rect) { return std::min({rect.height(), rect.width(), CheckSquarePoints}); }

// The squares and ticks of a page's check boxes, stroked together: each change of pen makes Qt's
// PDF engine write its graphics state again, and a page of RSVPs holds hundreds of boxes. They are
// stroked before anything that could cover them (a filled box, a picture, rich text), so nothing
// changes places with a box where the two overlap.
class CheckMarks {
public:
    void add(QPainter& painter, const PageItem& item)
    {
        if (!m_squares.empty() && item.color != m_color)
            stroke(painter);
        m_color = item.color;
        const QRectF rect = pointRect(item.rect);
        const double side = checkSquareSide(rect);
        const QRectF box(rect.left(), rect.top() + (rect.height() - side) / 2, side, side);
        m_squares.push_back(box);
        if (item.checked) {
            m_ticks.moveTo(box.left() + side * 0.2, box.top() + side * 0.55);
            m_ticks.lineTo(box.left() + side * 0.42, box.top() + side * 0.78);
            m_ticks.lineTo(box.left() + side * 0.82, box.top() + side * 0.22);
        }
    }

    void stroke(QPainter& painter)
    {
        if (m_squares.empty())
            return;
        painter.setPen(QPen(m_color, 0.75));
        painter.setBrush(Qt::NoBrush);
        painter.drawRects(m_squares.data(), int(m_squares.size()));
        if (!m_ticks.isEmpty()) {
            painter.setPen(QPen(m_color, 1.2));
            painter.drawPath(m_ticks);
        }
        m_squares.clear();
        m_ticks.clear();
    }

private:
    QColor m_color;
    std::vector<QRectF> m_squares;
    QPainterPath m_ticks;
};

void drawCheckBox(QPainter& painter, TextState& state, CheckMarks& marks, const PageItem& item, const TextFits& fits)
{
    marks.add(painter, item);
    if (!item.text.isEmpty()) {
        // The caption fits beside the box as any text fits its box; one that grows wraps.
        PageItem caption = item;
        caption.kind = PageItem::Kind::Text;
        caption.align = HAlign::Left;
        caption.valign = VAlign::Middle;
        drawLines(painter, state, caption, checkBoxCaption(pointRect(item.rect)), fits);
    }
}

void drawRichText(QPainter& painter, const PageItem& item, const TextFits& fits)
{
    const QRectF rect = pointRect(item.rect);
    if (item.document) {
        painter.save();
        painter.translate(rect.topLeft());
        platform::drawTextPage(painter, *item.document, 0);
        painter.restore();
        return;
    }
    // A rich text a check read is drawn from the layout it read; any other is laid out here.
    std::shared_ptr<QTextDocument> own;
    const QTextDocument* document = fits.keptRichText(item);
    if (!document) {
        own = layRichText(item);
        document = own.get();
    }
    painter.save();
    painter.translate(rect.topLeft());
    // drawContents takes a document it may lay out; this one is laid out already and stays so.
    const_cast<QTextDocument*>(document)->drawContents(&painter, QRectF(0, 0, rect.width(), rect.height()));
    painter.restore();
}

} // namespace

PrintedText printedText(const PageItem& item, TextFits& fits)
{
    if (item.kind != PageItem::Kind::Text || item.text.isEmpty())
        return {};
    const QRectF rect = pointRect(item.rect);
    const QSizeF size = linesBox(item, rect);
    const QRectF box(QPointF(-size.width() / 2, -size.height() / 2), size);
    const FittedText& fit = fits.keep(item, size);
    QRectF covered;
    for (size_t i = 0; i < fit.painted.lines.size(); ++i)
        covered |= lineBox(fit, i, item, box);
    // As drawText turns it about the box's centre.
    QTransform onPage;
    onPage.translate(rect.center().x(), rect.center().y());
    onPage.rotate(-item.angle / 10.0);
    return {!fit.lost, onPage.mapRect(covered)};
}

void scaleToPoints(QPainter& painter, double zoom)
{
    const double dpi = painter.device() ? painter.device()->logicalDpiX() : Length::PointsPerInch;
    const double scale = dpi / Length::PointsPerInch * zoom;
    painter.scale(scale, scale);
}

QRectF checkBoxCaption(const QRectF& box)
{
    const double side = checkSquareSide(box);
    return {box.left() + side + CheckCaptionGap, box.top(), std::max(0.0, box.width() - side - CheckCaptionGap), box.height()};
}

void paintPage(QPainter& painter, const Page& page, const TextFits& fits)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    TextState state(painter);
    CheckMarks marks;
    for (const PageItem& item : page.items) {
        const bool covers = item.kind == PageItem::Kind::Image || item.kind == PageItem::Kind::RichText
            || (item.kind == PageItem::Kind::Text && item.background.isValid());
        if (covers)
            marks.stroke(painter);
        switch (item.kind) {
        case PageItem::Kind::Text:
            drawText(painter, state, item, fits);
            break;
        case PageItem::Kind::Line:
            state.forget();
            painter.setPen(QPen(item.color, item.lineWidth.toPoints()));
            painter.drawLine(QPointF(item.rect.left.toPoints(), item.rect.top.toPoints()),
                             QPointF(item.rect.right().toPoints(), item.rect.bottom().toPoints()));
            break;
        case PageItem::Kind::CheckBox:
            drawCheckBox(painter, state, marks, item, fits);
            break;
        case PageItem::Kind::Image:
            if (item.image && !item.image->isNull())
                painter.drawImage(pointRect(item.rect), *item.image);
            break;
        case PageItem::Kind::RichText:
            drawRichText(painter, item, fits);
            state.forget();
            break;
        }
    }
    marks.stroke(painter);
    painter.restore();
}

QString paintAll(const PageModel& model, QPagedPaintDevice& device, const QPageRanges& ranges)
{
    std::vector<size_t> chosen;
    for (size_t i = 0; i < model.pages.size(); ++i)
        if (ranges.isEmpty() || ranges.contains(static_cast<int>(i) + 1))
            chosen.push_back(i);
    if (chosen.empty())
        return {};
    // The paper as it feeds (a standard size where it is one) and the page turned on it, so a
    // printer gets landscape letter rather than a custom size 11 inches wide.
    auto pageLayout = [](const Page& page) {
        QSizeF paper(page.width.toPoints(), page.height.toPoints());
        if (page.landscape)
            paper.transpose();
        return QPageLayout(QPageSize(paper, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                           page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    };
    device.setPageLayout(pageLayout(model.pages[chosen.front()]));
    const QString failed = QCoreApplication::translate("reportlib", "The pages could not be sent to the printer or file.");
    QPainter painter;
    if (!painter.begin(&device))
        return failed;
    for (const size_t i : chosen) {
        if (i != chosen.front()) {
            device.setPageLayout(pageLayout(model.pages[i]));
            if (!device.newPage())
                return failed;
        }
        painter.save();
        scaleToPoints(painter);
        paintPage(painter, model.pages[i], fitsOf(model));
        painter.restore();
    }
    // A job can still fail as it ends, when the last pages are handed over.
    return painter.end() ? QString() : failed;
}

QString print(const PageModel& model, QPrinter& printer)
{
    platform::keepPageBuffersInTheHeap();
    printer.setFullPage(true);
    return paintAll(model, printer, printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges());
}

QString writePdf(const PageModel& model, const QString& path)
{
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        return QCoreApplication::translate("reportlib", "The file %1 could not be written: %2").arg(path, probe.errorString());
    probe.close();
    platform::keepPageBuffersInTheHeap();
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("OrvReports"));
    return paintAll(model, writer);
}

} // namespace reportlib::painting
