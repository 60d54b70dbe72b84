/*
 * Collects an RTF shape's edges, page and picture as the reader meets them, and turns the finished
 * shape into a FixedPicture on the document. Fixed pictures are drawn by page onto a page painter,
 * clipped into a label on a sheet, or rendered into one transparent image. Each drawing looks its
 * picture up again by resource name through a fresh image format. Pages are 1-based while read and
 * 0-based once stored.
 */
#include "rtf/FixedPictures.h"

#include "platform/Length.h"
#include "rtf/DocumentPictures.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTextFormat>
#include <algorithm>
#include <cmath>
#include <utility>

namespace rtf {

bool ShapeData::word(Word w, int value)
{
    // A shape's corners lie on or beside the largest page, so their differences stay small.
    const int most = int(LargestPage.wholeTwips());
    // Clamping to −most … 2 × most keeps right − left and bottom − top within 3 × most, far from
    // int overflow.
    static constexpr std::pair<Word, int ShapeData::*> edges[] = {
        {Word::ShapeLeft, &ShapeData::left}, {Word::ShapeTop, &ShapeData::top},
        {Word::ShapeRight, &ShapeData::right}, {Word::ShapeBottom, &ShapeData::bottom}};
    for (const auto& [edge, member] : edges) {
        if (edge == w) {
            this->*member = std::clamp(value, -most, 2 * most);
            return true;
        }
    }
    return false;
}

void ShapeData::propertyEnd()
{
    // Only this property is used; a value that is no number, or outside 1 … 1000, leaves the page
    // as it was.
    if (propertyName.trimmed() == "fixedPage") {
        bool ok = false;
        const int number = propertyValue.trimmed().toInt(&ok);
        // Beyond a thousand pages a number is damage, not a stationery document.
        if (ok && number >= 1 && number <= 1000)
            page = number;
    }
    // Cleared so the next {\sv} group starts empty.
    propertyName.clear();
    propertyValue.clear();
}

bool ShapeData::finish(Document& document, const Limits& limits, QString* error) const
{
    const QTextImageFormat format = picture.finish(*document.body, limits, error);
    // A set error means failure; an empty name means nothing to show, which is no error.
    if (!error->isEmpty())
        return false;
    if (format.name().isEmpty())
        return true;
    FixedPicture fixed;
    fixed.page = page - 1;
    fixed.name = format.name();
    fixed.position = {Length::twips(left).toPoints(), Length::twips(top).toPoints()};
    // A shape without a size of its own shows the picture at the picture's size.
    if (right > left && bottom > top)
        fixed.size = withinLargestPage({Length::twips(right - left).toPoints(), Length::twips(bottom - top).toPoints()});
    else
        fixed.size = pictureSize(*document.body, format);
    document.fixedPictures.push_back(fixed);
    return true;
}

void drawFixedPictures(QPainter& painter, const Document& document, int page)
{
    for (const FixedPicture& fixed : document.fixedPictures) {
        if (fixed.page != page)
            continue;
        QTextImageFormat format;
        format.setName(fixed.name);
        drawPicture(painter, *document.body, format, QRectF(fixed.position, fixed.size));
    }
}

void drawPieceBackground(QPainter& painter, const Document& document, const QRectF& label)
{
    painter.save();
    // Intersecting keeps any clip the caller set; save and restore undo both clip and translation.
    painter.setClipRect(label, Qt::IntersectClip);
    painter.translate(label.topLeft());
    drawFixedPictures(painter, document, 0);
    painter.restore();
}

QImage pieceBackgroundImage(const Document& document, QSizeF area, const QRectF& label)
{
    constexpr double MaxPixelsPerPoint = Length::pixelsPerPoint(600);
    constexpr double MaxPixels = 16.0 * 1024 * 1024;
    if (area.isEmpty())
        return {};
    const QRectF shown = label.intersected(QRectF(QPointF(), area));
    // A picture nothing of which decodes shows as a box: a point to a pixel is enough for it.
    double density = 0;
    for (const FixedPicture& fixed : document.fixedPictures) {
        if (fixed.page != 0 || fixed.size.isEmpty() || !QRectF(label.topLeft() + fixed.position, fixed.size).intersects(shown))
            continue;
        density = std::max(density, 1.0);
        QTextImageFormat format;
        format.setName(fixed.name);
        const QImage image = pictureImage(*document.body, format, fixed.size);
        if (!image.isNull())
            density = std::max({density, image.width() / fixed.size.width(), image.height() / fixed.size.height()});
    }
    if (density <= 0)
        return {};
    double scale = std::clamp(density, 1.0, MaxPixelsPerPoint);
    // The pixel cap wins on large areas: 612 × 792 points is 484,704 square points, and
    // √(16,777,216 / 484,704) ≈ 5.88 pixels per point.
    scale = std::min(scale, std::sqrt(MaxPixels / (area.width() * area.height())));
    QImage background(std::max(1, int(std::ceil(area.width() * scale))), std::max(1, int(std::ceil(area.height() * scale))),
                      QImage::Format_ARGB32_Premultiplied);
    if (background.isNull())
        return {};
    background.fill(Qt::transparent);
    QPainter painter(&background);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaled by the rounded-up image size, so the area's points fill the whole image.
    painter.scale(background.width() / area.width(), background.height() / area.height());
    drawPieceBackground(painter, document, label);
    return background;
}

int fixedPictureAt(const Document& document, int page, QPointF point)
{
    // Walked from last to first: drawFixedPictures paints in order, so a later picture lies on
    // top.
    for (int i = int(document.fixedPictures.size()) - 1; i >= 0; --i) {
        const FixedPicture& fixed = document.fixedPictures[size_t(i)];
        if (fixed.page == page && QRectF(fixed.position, fixed.size).contains(point))
            return i;
    }
    return -1;
}

} // namespace rtf
