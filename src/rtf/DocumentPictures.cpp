#include "rtf/DocumentPictures.h"

#include "platform/Length.h"
#include "rtf/RtfDocument.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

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

QSizeF pointsOf(QSize pixels)
{
    return {Length::pixels(pixels.width(), Length::ScreenDotsPerInch).toPoints(),
            Length::pixels(pixels.height(), Length::ScreenDotsPerInch).toPoints()};
}

// Where a picture decoded for the screen keeps its bytes: the picture's own name holds the pixmap.
QUrl bytesName(const QString& name)
{
    return QUrl(name + QStringLiteral("#bytes"));
}

QSize pixelsOf(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.size();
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

QTextImageFormat addPicture(QTextDocument& document, const QByteArray& bytes, QSizeF size)
{
    QByteArray stored = bytes;
    const PictureKind kind = pictureKind(bytes);
    if (kind == PictureKind::None)
        return {};
    if (kind == PictureKind::Other) {
        stored = pngOf(QImage::fromData(bytes));
        if (stored.isEmpty())
            return {};
    }
    if (size.isEmpty()) {
        const QSize pixels = pixelsOf(stored);
        if (pixels.isEmpty())
            return {};
        size = withinLargestPage(pointsOf(pixels));
    }
    // Named by content, so the same picture twice is held once.
    const QString name = QStringLiteral("orvpict:")
                         + QString::fromLatin1(QCryptographicHash::hash(stored, QCryptographicHash::Sha1).toHex());
    document.addResource(QTextDocument::ImageResource, QUrl(name), stored);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(size.width());
    format.setHeight(size.height());
    return format;
}

QByteArray pictureBytes(const QTextDocument& document, const QTextImageFormat& format)
{
    if (const QVariant kept = document.resource(QTextDocument::ImageResource, bytesName(format.name()));
        kept.typeId() == QMetaType::QByteArray)
        return kept.toByteArray();
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    switch (resource.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = resource.toByteArray();
        const PictureKind kind = pictureKind(bytes);
        if (kind == PictureKind::Png || kind == PictureKind::Jpeg)
            return bytes;
        return pngOf(QImage::fromData(bytes));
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
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QSize pixels;
    if (resource.typeId() == QMetaType::QByteArray)
        pixels = pixelsOf(resource.toByteArray());
    else if (resource.typeId() == QMetaType::QImage)
        pixels = resource.value<QImage>().size();
    else if (resource.typeId() == QMetaType::QPixmap)
        pixels = resource.value<QPixmap>().size();
    QSizeF size = pointsOf(pixels);
    // One side given: the other keeps the picture's proportions.
    if (format.width() > 0 && !pixels.isEmpty())
        size = {format.width(), format.width() * pixels.height() / pixels.width()};
    else if (format.height() > 0 && !pixels.isEmpty())
        size = {format.height() * pixels.width() / pixels.height(), format.height()};
    return size;
}

void keepPicturesDecoded(QTextDocument& document, const QStringList& fixedNames)
{
    QStringList names = fixedNames;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat())
                names << format.toImageFormat().name();
    for (const QString& name : std::as_const(names)) {
        const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
        if (resource.typeId() != QMetaType::QByteArray)
            continue;
        const QPixmap decoded = QPixmap::fromImage(QImage::fromData(resource.toByteArray()));
        if (decoded.isNull())
            continue;
        document.addResource(QTextDocument::ImageResource, bytesName(name), resource);
        document.addResource(QTextDocument::ImageResource, QUrl(name), decoded);
    }
}

QImage pictureImage(const QTextDocument& document, const QTextImageFormat& format)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    if (resource.typeId() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    if (resource.typeId() == QMetaType::QImage)
        return resource.value<QImage>();
    return QImage::fromData(pictureBytes(document, format));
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
