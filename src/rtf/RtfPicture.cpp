#include "rtf/RtfPicture.h"

#include "platform/Length.h"
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/LargePages.h"
#include "rtf/PictureFiles.h"
#include "rtf/RtfTokenizer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QtEndian>
#include <array>
#include <cmath>
#include <memory>

namespace rtf {

namespace {

struct DibHeader {
    qint64 width = 0;
    qint64 height = 0;
    qsizetype pixelOffset = 0; // from the start of a bitmap file
};

// A device-independent bitmap is a bitmap file without its file header; the offset of the pixels
// follows from the header's size and the colour table.
bool readDibHeader(const QByteArray& dib, DibHeader* header)
{
    if (dib.size() < 40)
        return false;
    const auto* data = reinterpret_cast<const uchar*>(dib.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(data);
    if (headerSize < 40 || headerSize > quint32(dib.size()))
        return false;
    header->width = qFromLittleEndian<qint32>(data + 4);
    header->height = std::abs(qint64(qFromLittleEndian<qint32>(data + 8)));
    const quint16 bitCount = qFromLittleEndian<quint16>(data + 14);
    const quint32 compression = qFromLittleEndian<quint32>(data + 16);
    const quint32 coloursUsed = qFromLittleEndian<quint32>(data + 32);
    qint64 palette = coloursUsed != 0 ? qint64(coloursUsed) * 4 : bitCount <= 8 ? (qint64(1) << bitCount) * 4 : 0;
    if (compression == 3 && headerSize == 40)
        palette += 12; // the three bit-field masks
    const qint64 offset = 14 + qint64(headerSize) + palette;
    if (header->width <= 0 || offset > dib.size() + 14)
        return false;
    header->pixelOffset = qsizetype(offset);
    return true;
}

QByteArray pngOfDib(const QByteArray& dib, const DibHeader& header)
{
    QByteArray file("BM");
    const auto fileSize = quint32(dib.size() + 14);
    uchar fields[12] = {};
    qToLittleEndian<quint32>(fileSize, fields);
    qToLittleEndian<quint32>(quint32(header.pixelOffset), fields + 8);
    file.append(reinterpret_cast<const char*>(fields), 12);
    file.append(dib);
    const QImage image = uprightPicture(file);
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A side is its goal in twips, else the picture's natural side (points); in whole 64-bit numbers,
// so a goal and a scale of 32 bits each cannot overflow.
double sideInPoints(int goal, double natural, int scale)
{
    const qint64 percent = scale > 0 ? scale : 100;
    return goal > 0 ? Length::twips(double(qint64(goal) * percent) / 100).toPoints() : natural * double(percent) / 100;
}

// Each two characters' byte as two hexadecimal digits, first in the low half of the index; -1 where
// either is no digit.
const std::array<qint16, 1 << 16>& hexPairs()
{
    static const auto table = [] {
        auto made = std::make_unique<std::array<qint16, 1 << 16>>();
        for (int first = 0; first < 256; ++first)
            for (int second = 0; second < 256; ++second) {
                const int high = HexDigits[size_t(first)];
                const int low = HexDigits[size_t(second)];
                (*made)[size_t(first | second << 8)] = qint16((high | low) >= 0 ? high << 4 | low : -1);
            }
        return made;
    }();
    return *table;
}

// Whether the picture is turned a quarter to stand upright, as a phone's portrait photograph is.
bool turnedAQuarter(const QByteArray& bytes)
{
    return pictureHeader(bytes).turn.testFlag(QImageIOHandler::TransformationRotate90);
}

// Whether `a` has proportions nearer those of `picture` than `b` has.
bool nearerProportions(QSizeF a, QSizeF b, QSizeF picture)
{
    if (a.isEmpty() || b.isEmpty() || picture.isEmpty())
        return false;
    const double wanted = std::log(picture.width() / picture.height());
    return std::abs(std::log(a.width() / a.height()) - wanted) < std::abs(std::log(b.width() / b.height()) - wanted) - 1e-3;
}

} // namespace

void PictureData::word(Word w, int value)
{
    switch (w) {
    case Word::PngBlip:
        kind = Kind::Png;
        break;
    case Word::JpegBlip:
        kind = Kind::Jpeg;
        break;
    case Word::DibBitmap:
        kind = Kind::Dib;
        break;
    case Word::OtherPicture:
        kind = Kind::Unsupported;
        break;
    case Word::PictureGoalWidth:
        goalWidth = value;
        break;
    case Word::PictureGoalHeight:
        goalHeight = value;
        break;
    case Word::PictureScaleX:
        scaleX = value;
        break;
    case Word::PictureScaleY:
        scaleY = value;
        break;
    default:
        break;
    }
}

bool PictureData::addHex(std::string_view hex, const Limits& limits)
{
    takeHex(hex, limits, false);
    return bytes.size() <= limits[bytesLimit()];
}

size_t PictureData::takeHex(std::string_view hex, const Limits& limits, bool stopAtOther)
{
    const auto* const begin = reinterpret_cast<const unsigned char*>(hex.data());
    const auto* in = begin;
    const auto* const end = begin + hex.size();
    // A byte past the limit is enough for the caller to refuse the picture.
    const qsizetype most = limits[bytesLimit()] + 1;
    const std::array<qint16, 1 << 16>& pairs = hexPairs();
    int pending = pendingNibble;
    qsizetype size = bytes.size();
    bool stopped = false;
    while (!stopped && in < end && size < most) {
        // The room grows with what the picture holds, not with all the input that may follow it.
        const qsizetype room = std::min({qsizetype((end - in) / 2 + 1), std::max<qsizetype>(size, 1 << 16), most - size});
        bytes.resize(size + room);
        adviseLargePages(bytes.data() + size, bytes.capacity() - size); // a photograph's tens of megabytes
        // Locals throughout: a store through the output would otherwise make the compiler read
        // every member again for each byte.
        auto* const base = reinterpret_cast<unsigned char*>(bytes.data());
        auto* out = base + size;
        auto* const outEnd = out + room;
        while (in < end && out < outEnd) {
            // Two digits make a byte, looked up as one: the common case, a few instructions a byte.
            if (pending < 0) {
                while (end - in >= 2 && out < outEnd) {
                    const int byte = pairs[size_t(in[0] | in[1] << 8)];
                    if (byte < 0)
                        break;
                    *out++ = static_cast<unsigned char>(byte);
                    in += 2;
                }
                if (in >= end || out >= outEnd)
                    break;
            }
            // A line end or a space (skipped), a digit whose pair lies beyond one, or the run's end.
            const int value = HexDigits[*in];
            if (value == -2 && stopAtOther) {
                stopped = true;
                break;
            }
            ++in;
            if (value < 0)
                continue;
            if (pending < 0) {
                pending = value;
            } else {
                *out++ = static_cast<unsigned char>(pending << 4 | value);
                pending = -1;
            }
        }
        size = out - base;
    }
    pendingNibble = pending;
    bytes.resize(size);
    return size_t(in - begin);
}

void PictureData::reserveFor(qsizetype hex, const Limits& limits)
{
    constexpr qsizetype ReserveFrom = qsizetype(1) << 20;
    if (reserved || bytes.size() < ReserveFrom)
        return;
    reserved = true;
    const qsizetype size = bytes.size();
    bytes.reserve(std::min(size + hex / 2 + 1, limits[bytesLimit()] + 1));
    adviseLargePages(bytes.data() + size, bytes.capacity() - size);
}

bool PictureData::addBinary(std::string_view data, const Limits& limits)
{
    bytes.append(data.data(), qsizetype(data.size()));
    return bytes.size() <= limits[bytesLimit()];
}

QTextImageFormat PictureData::finish(QTextDocument& document, const Limits& limits, QString* error) const
{
    if (bytes.isEmpty() || kind == Kind::None || kind == Kind::Unsupported)
        return {};
    // A brought picture's pixels are the door's to judge, all but a bitmap's, which is decoded here.
    const auto tooLarge = [&](qint64 width, qint64 height, bool decodedHere) {
        if (brought && !decodedHere)
            return false;
        const Limit limit = brought ? Limit::ReadWholePixels : Limit::PicturePixels;
        if (double(width) * double(height) <= double(limits[limit]))
            return false;
        *error = refusal(limit, width * height, limits);
        return true;
    };
    QByteArray stored = bytes;
    if (kind == Kind::Dib) {
        DibHeader header;
        if (!readDibHeader(bytes, &header))
            return {};
        if (tooLarge(header.width, header.height, true))
            return {};
        stored = pngOfDib(bytes, header);
    }
    const QSize pixels = pixelSize(stored);
    if (pixels.isEmpty()) {
        // A stored picture damaged before its size (as earlier builds kept cut files) is kept as
        // it came, at the size its document gives it: shown as a box, said when the piece is
        // opened in the designer, and written back until the user deletes it.
        const PictureKind storedKind = pictureKind(stored);
        if (goalWidth <= 0 || goalHeight <= 0 || (storedKind != PictureKind::Jpeg && storedKind != PictureKind::Png))
            return {};
        return addPicture(document, stored, withinLargestPage({sideInPoints(goalWidth, 0, scaleX), sideInPoints(goalHeight, 0, scaleY)}));
    }
    if (tooLarge(pixels.width(), pixels.height(), false))
        return {};
    // A picture that does not decode whole is kept all the same: it is the user's, drawn as far as
    // it decodes, and the designer says so when it opens the piece (damagedPictures).
    const QSizeF natural = naturalSize(stored);
    QSizeF size(sideInPoints(goalWidth, natural.width(), scaleX), sideInPoints(goalHeight, natural.height(), scaleY));
    if (goalWidth > 0 && goalHeight > 0 && turnedAQuarter(stored) && nearerProportions(size.transposed(), size, natural))
        size.transpose(); // placed before the picture was turned upright: the same box, the other way up
    size = withinLargestPage(size);
    return addPicture(document, stored, size);
}

QString withPicturesBound(const QString& error, const Document& document, const Limits& limits)
{
    return error.isEmpty() ? refusalPast(Limit::AllPicturePixels, picturePixels(document), limits) : error;
}

} // namespace rtf
