/*
 * Picks and reads one clipboard form for a pasted picture: a converting owner's by the size its
 * JPEG header gives, else the first image type that yields bytes, else Qt's decoded QImage, else
 * nothing.
 */
#include "rtf/OfferedPictures.h"

#include "rtf/PictureFiles.h"

#include <QImage>
#include <QSet>
#include <algorithm>

namespace rtf {

OfferedPicture offeredPicture(const QMimeData& source)
{
    const QStringList formats = source.formats();
    const auto isImageForm = [](const QString& type) { return type.startsWith(QLatin1String("image/")); };
    // Offering more than one image/ form is what marks a converting owner.
    const bool converted = std::count_if(formats.begin(), formats.end(), isImageForm) > 1;
    QSet<QString> asked;
    // Gives empty bytes for a form not offered or already asked, so the later loops skip forms the
    // converting branch has read.
    const auto read = [&source, &formats, &asked](const QString& type) {
        if (!formats.contains(type) || asked.contains(type))
            return QByteArray();
        asked.insert(type);
        return source.data(type);
    };
    const QString jpeg = QStringLiteral("image/jpeg");
    const QString png = QStringLiteral("image/png");
    if (converted) {
        // The JPEG's header tells the picture's size before its PNG is asked for.
        const QByteArray asJpeg = read(jpeg);
        const QSize pixels = pixelSize(asJpeg);
        // A 4000 by 3000 photo has 12,000,000 pixels, over 2,097,152, so it stays JPEG.
        if (!pixels.isEmpty() && qint64(pixels.width()) * pixels.height() > MostPixelsTakenAsPng)
            return {jpeg, asJpeg};
        if (QByteArray asPng = read(png); !asPng.isEmpty())
            return {png, asPng};
        // No PNG came, but the JPEG's header read, so the JPEG is used.
        if (!pixels.isEmpty())
            return {jpeg, asJpeg};
    }
    static const char* const inOrder[] = {"image/jpeg", "image/png", "image/gif", "image/bmp", "image/webp", "image/tiff"};
    for (const char* type : inOrder)
        if (QByteArray bytes = read(QLatin1String(type)); !bytes.isEmpty())
            return {QLatin1String(type), bytes};
    for (const QString& type : formats)
        if (isImageForm(type))
            if (QByteArray bytes = read(type); !bytes.isEmpty())
                return {type, bytes};
    if (!source.hasImage())
        return {};
    const QImage image = qvariant_cast<QImage>(source.imageData());
    if (image.isNull())
        return {};
    return {QStringLiteral("application/x-qt-image"), image};
}

} // namespace rtf
