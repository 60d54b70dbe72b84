#include "rtf/PictureFiles.h"

#include "rtf/DocumentLimits.h"
#include "rtf/DocumentPictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QTransform>
#include <QtEndian>
#include <array>
#include <climits>
#include <cstring>

namespace rtf {

namespace {

// Qt's limit is one for the whole program: set once, to what the largest picture a document may
// hold needs. A document's own lower limits are counted by the pixels its file names before any
// decoding.
void limitPictureAllocation()
{
    static const bool limited = [] {
        QImageReader::setAllocationLimit(pictureAllocationMegabytes());
        return true;
    }();
    (void)limited;
}

// The pixels of `image` turned and mirrored as `turn` says, as Qt's own auto-transform does.
QImage turned(QImage image, QImageIOHandler::Transformations turn)
{
    if (turn == QImageIOHandler::TransformationNone)
        return image;
    if (turn == QImageIOHandler::TransformationRotate270)
        return image.transformed(QTransform().rotate(270));
    if (turn & (QImageIOHandler::TransformationMirror | QImageIOHandler::TransformationFlip))
        image = image.mirrored(turn.testFlag(QImageIOHandler::TransformationMirror),
                               turn.testFlag(QImageIOHandler::TransformationFlip));
    if (turn.testFlag(QImageIOHandler::TransformationRotate90))
        image = image.transformed(QTransform().rotate(90));
    return image;
}

QImageIOHandler::Transformations turnOf(QImageReader& reader, const QByteArray& bytes)
{
    return pictureKind(bytes) == PictureKind::Png ? QImageIOHandler::TransformationNone : reader.transformation();
}

// A JPEG is a run of marker segments; each scan's coded data runs to the next marker that is neither
// a stuffed 0xff nor a restart. Whole when its end marker is reached after a scan.
PictureDamage jpegDamage(const uchar* data, qsizetype size)
{
    if (size < 4 || data[0] != 0xff || data[1] != 0xd8)
        return PictureDamage::Damaged;
    qsizetype at = 2;
    bool scanned = false;
    for (;;) {
        if (at >= size)
            return PictureDamage::CutShort;
        if (data[at] != 0xff)
            return PictureDamage::Damaged;
        while (at < size && data[at] == 0xff) // fill bytes before a marker
            ++at;
        if (at >= size)
            return PictureDamage::CutShort;
        const uchar code = data[at++];
        if (code == 0xd9)
            return scanned ? PictureDamage::None : PictureDamage::Damaged;
        if (code == 0x01 || (code >= 0xd0 && code <= 0xd7))
            continue; // markers without a length
        if (code == 0x00 || code == 0xd8)
            return PictureDamage::Damaged;
        if (at + 2 > size)
            return PictureDamage::CutShort;
        const int length = data[at] << 8 | data[at + 1];
        if (length < 2)
            return PictureDamage::Damaged;
        if (at + length > size)
            return PictureDamage::CutShort;
        at += length;
        if (code != 0xda)
            continue;
        scanned = true;
        for (;;) {
            const auto* mark = static_cast<const uchar*>(std::memchr(data + at, 0xff, size_t(size - at)));
            if (!mark || mark + 1 >= data + size)
                return PictureDamage::CutShort;
            at = mark - data;
            const uchar next = mark[1];
            if (next == 0x00 || (next >= 0xd0 && next <= 0xd7))
                at += 2;
            else if (next == 0xff)
                at += 1;
            else
                break; // the next segment's marker
        }
    }
}

constexpr std::array<quint32, 256> crcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// The check sum a PNG chunk carries over its type and data.
quint32 pngCrc(const uchar* data, qsizetype size)
{
    static constexpr std::array<quint32, 256> table = crcTable();
    quint32 c = 0xffffffffu;
    for (qsizetype i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// A PNG is its signature and chunks of length, type, data and check sum: the header first, data,
// and the end chunk last.
PictureDamage pngDamage(const uchar* data, qsizetype size)
{
    qsizetype at = 8;
    bool pixels = false;
    for (;;) {
        if (at + 8 > size)
            return PictureDamage::CutShort;
        const quint32 length = qFromBigEndian<quint32>(data + at);
        const uchar* type = data + at + 4;
        for (int i = 0; i < 4; ++i)
            if (!((type[i] >= 'a' && type[i] <= 'z') || (type[i] >= 'A' && type[i] <= 'Z')))
                return PictureDamage::Damaged;
        if (length > quint32(INT_MAX))
            return PictureDamage::Damaged;
        if (qsizetype(length) + 12 > size - at)
            return PictureDamage::CutShort;
        if (pngCrc(type, 4 + qsizetype(length)) != qFromBigEndian<quint32>(type + 4 + length))
            return PictureDamage::Damaged;
        const bool first = at == 8;
        if (first != (std::memcmp(type, "IHDR", 4) == 0))
            return PictureDamage::Damaged;
        if (std::memcmp(type, "IEND", 4) == 0)
            return pixels ? PictureDamage::None : PictureDamage::Damaged;
        pixels = pixels || std::memcmp(type, "IDAT", 4) == 0;
        at += 12 + qsizetype(length);
    }
}

} // namespace

PictureHeader pictureHeader(const QByteArray& bytes)
{
    PictureHeader header;
    // A PNG names its size in its first chunk; Qt's reader wants more of the file before it tells.
    if (pictureKind(bytes) == PictureKind::Png && bytes.size() >= 24 && bytes.mid(12, 4) == "IHDR") {
        const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
        const quint32 width = qFromBigEndian<quint32>(data + 16);
        const quint32 height = qFromBigEndian<quint32>(data + 20);
        header.stored = QSize(int(std::min<quint32>(width, INT_MAX)), int(std::min<quint32>(height, INT_MAX)));
        return header;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return header;
    header.stored = reader.size();
    header.turn = turnOf(reader, bytes);
    return header;
}

QSize pixelSize(const QByteArray& bytes)
{
    return pictureHeader(bytes).upright();
}

QImage uprightPicture(const QByteArray& bytes, QSize pixels, QString* error)
{
    limitPictureAllocation();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    const QImageIOHandler::Transformations turn = turnOf(reader, bytes);
    // The reader scales the pixels as stored, before they are turned.
    if (!pixels.isEmpty())
        reader.setScaledSize(turn.testFlag(QImageIOHandler::TransformationRotate90) ? pixels.transposed() : pixels);
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = reader.errorString();
        return {};
    }
    return turned(std::move(image), turn);
}

PictureDamage pictureDamage(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    switch (pictureKind(bytes)) {
    case PictureKind::Jpeg:
        return jpegDamage(data, bytes.size());
    case PictureKind::Png:
        return pngDamage(data, bytes.size());
    case PictureKind::None:
    case PictureKind::Other:
        break;
    }
    return PictureDamage::None;
}

} // namespace rtf
