#include "reports/PageRecorder.h"

#include "reports/ReportLoader.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>

namespace reports {
namespace {

// Keeps every text item and picture drawn, in page points, and the check boxes (a small empty
// square, ticked by a line drawn inside it); other lines, boxes and fills are dropped.
class RecordingEngine : public QPaintEngine {
public:
    explicit RecordingEngine(exporting::ExportPage& page) : QPaintEngine(QPaintEngine::AllFeatures), m_page(page) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& baseline, const QTextItem& textItem) override
    {
        const QString text = textItem.text();
        if (text.trimmed().isEmpty())
            return;
        const QTransform transform = state->transform();
        const QFont font = textItem.font();
        const QFontMetricsF metrics(font, paintDevice());
        const double scale = std::sqrt(std::abs(transform.determinant()));
        const QPointF at = transform.map(QPointF(baseline.x(), baseline.y() - metrics.ascent()));
        exporting::TextItem item;
        item.left = at.x();
        item.top = at.y();
        item.width = metrics.horizontalAdvance(text) * scale;
        item.height = metrics.height() * scale;
        item.text = text;
        item.points = (font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize()) * scale;
        item.bold = font.bold();
        item.italic = font.italic();
        m_page.items.push_back(std::move(item));
    }

    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override
    {
        const QRectF on = state->transform().mapRect(rect);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.copy(source.toRect()).save(&buffer, "PNG");
        m_page.images.push_back({on.left(), on.top(), on.width(), on.height(), png});
    }
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override
    {
        drawImage(rect, pixmap.toImage(), source, Qt::AutoColor);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (mode != PolylineMode || m_box < 0 || count < 2)
            return;
        TextItem& box = m_page.items[size_t(m_box)];
        const QRectF tick = state->transform().map(QPolygonF(QList<QPointF>(points, points + count))).boundingRect();
        if (QRectF(box.left, box.top, box.width, box.height).contains(tick.center()))
            box.text = exporting::checkBoxText(true);
        m_box = -1;
    }
    void drawPath(const QPainterPath&) override {}
    void drawLines(const QLineF*, int) override {}
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF box = state->transform().mapRect(rects[i]);
            const bool square = std::abs(box.width() - box.height()) < 0.5;
            if (!square || box.width() < 4 || box.width() > 12 || state->brush().style() != Qt::NoBrush)
                continue;
            exporting::TextItem item;
            item.left = box.left();
            item.top = box.top();
            item.width = box.width();
            item.height = box.height();
            item.text = exporting::checkBoxText(false);
            item.points = box.height();
            m_box = int(m_page.items.size());
            m_page.items.push_back(std::move(item));
        }
    }
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}

private:
    using TextItem = exporting::TextItem;
    exporting::ExportPage& m_page;
    int m_box = -1; // the check box a tick drawn next falls in
};

// A device one unit of which is one point, as the report's page painting expects.
class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(exporting::ExportPage& page) : m_engine(page), m_page(page) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return int(m_page.width);
        case PdmHeight: return int(m_page.height);
        case PdmWidthMM: return int(m_page.width * 25.4 / 72);
        case PdmHeightMM: return int(m_page.height * 25.4 / 72);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 72;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    mutable RecordingEngine m_engine;
    exporting::ExportPage& m_page;
};

} // namespace

exporting::Pages recordPages(QObject& report)
{
    exporting::Pages pages;
    const int count = pageCount(report);
    pages.reserve(size_t(count));
    for (int index = 0; index < count; ++index) {
        exporting::ExportPage page;
        const QSizeF size = pageSizePoints(report, index);
        page.width = size.width();
        page.height = size.height();
        RecordingDevice device(page);
        QPainter painter(&device);
        paintPage(report, painter, index);
        painter.end();
        pages.push_back(std::move(page));
    }
    return pages;
}

} // namespace reports
