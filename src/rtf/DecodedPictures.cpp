#include "rtf/DecodedPictures.h"

#include "platform/Length.h"
#include "rtf/DocumentPictures.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <list>

namespace rtf {

namespace {

// The pictures decoded last, the latest first. Together they hold no more than a document at the
// limit of its pictures needs, so showing one document never decodes a picture twice, and what
// pieces shown before left behind stays bounded.
class Cache {
public:
    QImage find(const QString& key, QSize pixels)
    {
        const QMutexLocker lock(&m_mutex);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->key == key && it->image.size() == pixels) {
                m_entries.splice(m_entries.begin(), m_entries, it);
                return it->image;
            }
        return {};
    }

    void keep(const QString& key, const QImage& image)
    {
        const QMutexLocker lock(&m_mutex);
        ++m_decodings;
        m_entries.push_front({key, image});
        m_bytes += image.sizeInBytes();
        const qint64 most = 4 * Limits()[Limit::AllPicturePixels];
        while (m_bytes > most && m_entries.size() > 1) {
            m_bytes -= m_entries.back().image.sizeInBytes();
            m_entries.pop_back();
        }
    }

    int decodings()
    {
        const QMutexLocker lock(&m_mutex);
        return m_decodings;
    }

    void clear()
    {
        const QMutexLocker lock(&m_mutex);
        m_entries.clear();
        m_bytes = 0;
    }

private:
    struct Entry {
        QString key;
        QImage image;
    };
    QMutex m_mutex;
    std::list<Entry> m_entries;
    qint64 m_bytes = 0;
    int m_decodings = 0;
};

Cache& cache()
{
    static Cache made;
    return made;
}

// What names the bytes in the cache: the name addPicture gave them, which is made from them, or
// else a digest of them.
QString keyOf(const QString& name, const QByteArray& bytes)
{
    if (name.startsWith(QLatin1String("orvpict:")))
        return name;
    return QStringLiteral("sha1:") + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

} // namespace

qint64 pixelsOf(QSize size)
{
    return size.isEmpty() ? 0 : qint64(size.width()) * size.height();
}

// The pixels of the picture named `name` in `part`, whether it holds the picture's file or, put
// in by the editor, the picture itself.
qint64 picturePixels(const QTextDocument& part, const QString& name)
{
    const QVariant resource = part.resource(QTextDocument::ImageResource, QUrl(name));
    switch (resource.typeId()) {
    case QMetaType::QByteArray:
        return pixelsOf(pixelSize(resource.toByteArray()));
    case QMetaType::QImage:
        return pixelsOf(resource.value<QImage>().size());
    case QMetaType::QPixmap:
        return pixelsOf(resource.value<QPixmap>().size());
    default:
        return 0;
    }
}

QSize decodedPixels(QSize source, QSizeF points)
{
    if (source.isEmpty() || points.isEmpty())
        return source;
    const double perPoint = Length::pixelsPerPoint(DecodedDotsPerInch);
    // Rounded up, so the printed picture has at least the resolution asked for.
    const auto side = [perPoint](double length, int most) {
        return std::clamp(int(std::min(std::ceil(length * perPoint - 1e-6), double(most))), 1, most);
    };
    return {side(points.width(), source.width()), side(points.height(), source.height())};
}

QImage decodedPicture(const QString& name, const QByteArray& bytes, QSizeF points)
{
    const QSize source = pixelSize(bytes);
    const QSize pixels = decodedPixels(source, points);
    if (pixels.isEmpty())
        return {};
    const QString key = keyOf(name, bytes);
    if (QImage kept = cache().find(key, pixels); !kept.isNull())
        return kept;
    // A JPEG is decoded smaller at once, a PNG row by row into its smaller size.
    QImage image = uprightPicture(bytes, pixels != source ? pixels : QSize());
    if (image.isNull())
        return {};
    // In the form the painters draw fastest, once rather than at every drawing.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    cache().keep(key, image);
    return image;
}

int pictureDecodings()
{
    return cache().decodings();
}

void forgetDecodedPictures()
{
    cache().clear();
}

qint64 picturePixels(const Document& document)
{
    qint64 pixels = 0;
    for (const QTextDocument* part : document.parts())
        for (QTextBlock block = part->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat())
                    pixels += picturePixels(*part, format.toImageFormat().name()) * it.fragment().length();
    for (const FixedPicture& fixed : document.fixedPictures)
        pixels += picturePixels(*document.body, fixed.name);
    return pixels;
}

} // namespace rtf
