#include "rtf/DocumentPictures.h"

#include "platform/Length.h"
#include "rtf/DecodedPictures.h"
#include "rtf/PictureFiles.h"
#include "rtf/RtfDocument.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QtEndian>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <cmath>

namespace rtf {

namespace {

QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return png;
}

// The resolution a PNG's pHYs chunk or a JPEG's JFIF header names, in dots to the inch across and
// down; empty when the file names none (a JFIF density without a unit is only an aspect ratio).
QSizeF namedResolution(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (pictureKind(bytes) == PictureKind::Png) {
        // The chunk stands before the pixels: length, type, data, check sum.
        for (qsizetype at = 8; at + 8 <= size;) {
            const quint32 length = qFromBigEndian<quint32>(data + at);
            const QByteArray type = bytes.mid(at + 4, 4);
            if (type == "IDAT" || type == "IEND" || length > quint32(size - at - 8))
                break;
            if (type == "pHYs" && length >= 9 && data[at + 16] == 1) {
                const quint32 across = qFromBigEndian<quint32>(data + at + 8);
                const quint32 down = qFromBigEndian<quint32>(data + at + 12);
                // Dots to the metre are a whole number: 3780 stands for 96 to the inch.
                if (across > 0 && down > 0)
                    return {std::round(across / Length::perMetre(1)), std::round(down / Length::perMetre(1))};
            }
            at += 12 + qsizetype(length);
        }
    } else if (pictureKind(bytes) == PictureKind::Jpeg && size >= 18 && data[3] == 0xe0 && bytes.mid(6, 5) == QByteArray("JFIF", 5)) {
        const int unit = data[13];
        const double across = qFromBigEndian<quint16>(data + 14);
        const double down = qFromBigEndian<quint16>(data + 16);
        if (across > 0 && down > 0 && (unit == 1 || unit == 2)) {
            const double perInch = unit == 1 ? 1.0 : Length::inches(1).toCentimetres();
            return {across * perInch, down * perInch};
        }
    }
    return {};
}

// Pixels at a resolution (dots to the inch) to points; no resolution means 96 to the inch.
QSizeF pointsOf(QSize pixels, QSizeF resolution = {})
{
    if (resolution.isEmpty())
        resolution = QSizeF(Length::ScreenDotsPerInch, Length::ScreenDotsPerInch);
    return {Length::pixels(pixels.width(), resolution.width()).toPoints(),
            Length::pixels(pixels.height(), resolution.height()).toPoints()};
}

// The natural size of the picture `format` shows, read from its file's header, or from the
// picture itself where it is held as one: never encoded to be measured, as layout asks at every
// line it lays out.
QSizeF naturalSizeOf(const QTextDocument& document, const QTextImageFormat& format)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    switch (resource.typeId()) {
    case QMetaType::QByteArray:
        return naturalSize(resource.toByteArray());
    case QMetaType::QImage:
        return pointsOf(resource.value<QImage>().size());
    case QMetaType::QPixmap:
        return pointsOf(resource.value<QPixmap>().size());
    default:
        return {};
    }
}

} // namespace

PictureKind pictureKind(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return PictureKind::Png;
    if (bytes.startsWith("\xff\xd8\xff"))
        return PictureKind::Jpeg;
    return bytes.isEmpty() ? PictureKind::None : PictureKind::Other;
}

QString mimeType(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Png:
        return QStringLiteral("image/png");
    case PictureKind::Jpeg:
        return QStringLiteral("image/jpeg");
    case PictureKind::None:
    case PictureKind::Other:
        break;
    }
    return QStringLiteral("application/octet-stream");
}

QSizeF naturalSize(const QByteArray& bytes)
{
    return naturalSize(bytes, pictureHeader(bytes));
}

QSizeF naturalSize(const QByteArray& bytes, const PictureHeader& header)
{
    if (header.upright().isEmpty())
        return {};
    // A resolution names the stored pixels' sides; a picture turned a quarter takes them swapped.
    const QSizeF resolution = namedResolution(bytes);
    const bool turned = header.turn.testFlag(QImageIOHandler::TransformationRotate90);
    return pointsOf(header.upright(), turned ? resolution.transposed() : resolution);
}

QString contentName(const QByteArray& stored)
{
    return QStringLiteral("orvpict:") + QString::fromLatin1(QCryptographicHash::hash(stored, QCryptographicHash::Sha1).toHex());
}

QTextImageFormat addPicture(QTextDocument& document, const QByteArray& bytes, QSizeF size)
{
    QByteArray stored = bytes;
    const PictureKind kind = pictureKind(bytes);
    if (kind == PictureKind::None)
        return {};
    if (kind == PictureKind::Other) {
        stored = pngOf(uprightPicture(bytes));
        if (stored.isEmpty())
            return {};
    }
    if (size.isEmpty()) {
        size = naturalSize(stored);
        if (size.isEmpty())
            return {};
        size = withinLargestPage(size);
    }
    // Named by content, so the same picture twice is held once.
    const QString name = contentName(stored);
    document.addResource(QTextDocument::ImageResource, QUrl(name), stored);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(size.width());
    format.setHeight(size.height());
    return format;
}

QByteArray pictureBytes(const QTextDocument& document, const QTextImageFormat& format)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    switch (resource.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = resource.toByteArray();
        const PictureKind kind = pictureKind(bytes);
        if (kind == PictureKind::Png || kind == PictureKind::Jpeg)
            return bytes;
        return pngOf(uprightPicture(bytes));
    }
    case QMetaType::QImage:
        return pngOf(resource.value<QImage>());
    case QMetaType::QPixmap:
        return pngOf(resource.value<QPixmap>().toImage());
    default:
        return {};
    }
}

QSizeF pictureSize(const QTextDocument& document, const QTextImageFormat& format)
{
    if (format.width() > 0 && format.height() > 0)
        return {format.width(), format.height()};
    const QSizeF size = naturalSizeOf(document, format);
    // One side given: the other keeps the picture's proportions.
    if (format.width() > 0 && !size.isEmpty())
        return {format.width(), format.width() * size.height() / size.width()};
    if (format.height() > 0 && !size.isEmpty())
        return {format.height() * size.width() / size.height(), format.height()};
    return size;
}

QImage pictureImage(const QTextDocument& document, const QTextImageFormat& format, QSizeF points)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    switch (resource.typeId()) {
    case QMetaType::QByteArray:
        return decodedPicture(format.name(), resource.toByteArray(), points);
    case QMetaType::QImage:
        return resource.value<QImage>();
    case QMetaType::QPixmap:
        return resource.value<QPixmap>().toImage();
    default:
        return {};
    }
}

void drawPicture(QPainter& painter, const QTextDocument& document, const QTextImageFormat& format, const QRectF& target)
{
    // The painter draws in points wherever a picture is drawn: the target's size is its printed size.
    const QImage image = pictureImage(document, format, target.size());
    if (image.isNull()) {
        drawPictureBox(painter, target);
        return;
    }
    // A picture drawn smaller than its pixels (a preview, a zoomed-out view) is smoothed; one
    // drawn larger keeps its pixels' edges.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF onDevice = painter.worldTransform().mapRect(target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          smooth || onDevice.width() < image.width() || onDevice.height() < image.height());
    painter.drawImage(target, image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void drawPictureBox(QPainter& painter, const QRectF& target)
{
    painter.save();
    // A hairline frame half a point inside the box, so the whole frame shows within it.
    QPen frame(QColor(128, 128, 128), 1);
    frame.setCosmetic(false);
    painter.setPen(frame);
    painter.setBrush(QColor(240, 240, 240));
    painter.drawRect(target.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.drawLine(target.topLeft() + QPointF(0.5, 0.5), target.bottomRight() - QPointF(0.5, 0.5));
    painter.drawLine(target.topRight() + QPointF(-0.5, 0.5), target.bottomLeft() + QPointF(0.5, -0.5));
    painter.restore();
}

QSizeF withinLargestPage(QSizeF size)
{
    const double most = LargestPage.toPoints();
    const double larger = std::max(size.width(), size.height());
    if (!(larger > most))
        return size;
    return size * (most / larger);
}

} // namespace rtf
