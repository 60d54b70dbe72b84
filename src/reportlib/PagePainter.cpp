#include "PagePainter.h"

#include "LayoutEngine.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>
#include <cmath>

namespace reportlib::painting {
namespace {

// Qt turns a font's point size into device pixels by the device's resolution, and the painter's
// scale then applies once more; the font is shrunk by that resolution so the scale counts once.
QFont deviceFont(const QFont& font, const QPainter& painter)
{
    QFont adjusted = font;
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 72;
    adjusted.setPointSizeF(font.pointSizeF() * 72.0 / dpi);
    return adjusted;
}

QRectF pointRect(const LengthRect& r)
{
    return {r.left.toPoints(), r.top.toPoints(), r.width.toPoints(), r.height.toPoints()};
}

int textFlags(const PageItem& item)
{
    int flags = 0;
    switch (item.align) {
    case HAlign::Left: flags |= Qt::AlignLeft; break;
    case HAlign::Right: flags |= Qt::AlignRight; break;
    case HAlign::Center: flags |= Qt::AlignHCenter; break;
    }
    switch (item.valign) {
    case VAlign::Top: flags |= Qt::AlignTop; break;
    case VAlign::Middle: flags |= Qt::AlignVCenter; break;
    case VAlign::Bottom: flags |= Qt::AlignBottom; break;
    }
    if (item.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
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

void drawText(QPainter& painter, const PageItem& item)
{
    const QRectF rect = pointRect(item.rect);
    if (item.background.isValid())
        painter.fillRect(rect, item.background);
    drawBorders(painter, item, rect);
    if (item.text.isEmpty())
        return;
    painter.setFont(deviceFont(item.font, painter));
    painter.setPen(item.color);
    if (item.angle == 0) {
        painter.drawText(rect, textFlags(item), item.text);
        return;
    }
    // Turned text: the rectangle is the box the turned text fills; its lines run along the turned width.
    painter.save();
    const double degrees = item.angle / 10.0;
    painter.translate(rect.center());
    painter.rotate(-degrees);
    const bool quarter = std::abs(std::fmod(degrees, 180.0)) == 90.0;
    const QSizeF size = quarter ? QSizeF(rect.height(), rect.width()) : rect.size();
    painter.drawText(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), textFlags(item), item.text);
    painter.restore();
}

void drawCheckBox(QPainter& painter, const PageItem& item)
{
    const QRectF rect = pointRect(item.rect);
    const double side = std::min({rect.height(), rect.width(), 9.0});
    const QRectF box(rect.left(), rect.top() + (rect.height() - side) / 2, side, side);
    painter.setPen(QPen(item.color, 0.75));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    if (item.checked) {
        painter.setPen(QPen(item.color, 1.2));
        const QPointF points[] = {{box.left() + side * 0.2, box.top() + side * 0.55},
                                  {box.left() + side * 0.42, box.top() + side * 0.78},
                                  {box.left() + side * 0.82, box.top() + side * 0.22}};
        painter.drawPolyline(points, 3);
    }
    if (!item.text.isEmpty()) {
        painter.setFont(deviceFont(item.font, painter));
        painter.setPen(item.color);
        painter.drawText(QRectF(box.right() + 4, rect.top(), rect.width() - side - 4, rect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, item.text);
    }
}

void drawRichText(QPainter& painter, const PageItem& item)
{
    const QRectF rect = pointRect(item.rect);
    QTextDocument document;
    document.setDocumentMargin(0);
    // Laid out on the point surface, the document's units are points, as the painter's are.
    document.documentLayout()->setPaintDevice(const_cast<QImage*>(&pointSurface()));
    document.setDefaultFont(item.font);
    document.setHtml(item.text);
    document.setTextWidth(rect.width());
    painter.save();
    painter.translate(rect.topLeft());
    document.drawContents(&painter, QRectF(0, 0, rect.width(), rect.height()));
    painter.restore();
}

} // namespace

void scaleToPoints(QPainter& painter, double zoom)
{
    const int dpi = painter.device() ? painter.device()->logicalDpiX() : 72;
    const double scale = dpi / 72.0 * zoom;
    painter.scale(scale, scale);
}

void paintPage(QPainter& painter, const Page& page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text:
            drawText(painter, item);
            break;
        case PageItem::Kind::Line:
            painter.setPen(QPen(item.color, item.lineWidth.toPoints()));
            painter.drawLine(QPointF(item.rect.left.toPoints(), item.rect.top.toPoints()),
                             QPointF(item.rect.right().toPoints(), item.rect.bottom().toPoints()));
            break;
        case PageItem::Kind::CheckBox:
            drawCheckBox(painter, item);
            break;
        case PageItem::Kind::Image:
            if (item.image && !item.image->isNull())
                painter.drawImage(pointRect(item.rect), *item.image);
            break;
        case PageItem::Kind::RichText:
            drawRichText(painter, item);
            break;
        }
    }
    painter.restore();
}

QString paintAll(const PageModel& model, QPagedPaintDevice& device)
{
    if (model.pages.empty())
        return {};
    auto pageLayout = [](const Page& page) {
        return QPageLayout(QPageSize(QSizeF(page.width.toPoints(), page.height.toPoints()), QPageSize::Point),
                           QPageLayout::Portrait, QMarginsF());
    };
    device.setPageLayout(pageLayout(model.pages.front()));
    QPainter painter;
    if (!painter.begin(&device))
        return QCoreApplication::translate("reportlib", "The pages could not be sent to the printer or file.");
    for (size_t i = 0; i < model.pages.size(); ++i) {
        if (i > 0) {
            device.setPageLayout(pageLayout(model.pages[i]));
            device.newPage();
        }
        painter.save();
        scaleToPoints(painter);
        paintPage(painter, model.pages[i]);
        painter.restore();
    }
    painter.end();
    return {};
}

QString print(const PageModel& model, QPrinter& printer)
{
    printer.setFullPage(true);
    return paintAll(model, printer);
}

QString writePdf(const PageModel& model, const QString& path)
{
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        return QCoreApplication::translate("reportlib", "The file %1 could not be written: %2").arg(path, probe.errorString());
    probe.close();
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("OrvReports"));
    return paintAll(model, writer);
}

} // namespace reportlib::painting
