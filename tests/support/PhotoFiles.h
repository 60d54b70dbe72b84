#pragma once
// Pictures as phones make them, for the tests and benchmarks that insert, show and print them.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QTransform>
#include <QImage>
#include <QImageWriter>
#include <QRect>
#include <algorithm>
#include <cstdlib>

namespace testsupport {

// `image` as a JPEG of `quality`, as Qt writes it: without EXIF.
inline QByteArray jpegOf(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// The pixels of a photograph of `width` by `height`: light falling across the frame and the grain of
// a phone's sensor and the detail of a scene. The grain keeps it from compressing as flat colour
// does: 12 million pixels as a JPEG of quality 90 take about as many bytes as a phone's own
// photograph, as a PNG about 18 MB. Each `seed` makes another
// photograph, so pictures alike in everything but their pixels are not one picture to a cache.
inline QImage photoPixels(int width, int height, quint32 seed = 0)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 2463534242u ^ (seed * 2654435761u);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int down = y * 200 / height;
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int across = x * 200 / width;
            // Grain of a pixel, and of patches a few pixels wide that stay when the photograph is
            // made smaller.
            const quint32 patch = (quint32(x / 5) * 73856093u ^ quint32(y / 5) * 19349663u ^ seed) * 2654435761u;
            const auto grain = [&state, patch](int shift) {
                return int((state >> shift) & 15) - 8 + int((patch >> shift) & 31) - 16;
            };
            line[x] = qRgb(std::clamp(30 + across + grain(0), 0, 255), std::clamp(40 + down + grain(8), 0, 255),
                           std::clamp(120 + grain(16), 0, 255));
        }
    }
    return image;
}

// photoPixels as a JPEG of quality 90.
inline QByteArray photoJpeg(int width, int height, quint32 seed = 0) { return jpegOf(photoPixels(width, height, seed), 90); }

// The forms a photograph comes in from outside: a camera's or phone's JPEG, an editor's "for the
// web" progressive JPEG, a browser's or viewer's PNG with or without an alpha channel every pixel
// of which is opaque, a PNG with a transparent corner, a bitmap.
enum class PhotoForm { Jpeg, ProgressiveJpeg, Png, PngOpaqueAlpha, PngSeeThroughCorner, Bmp };

// `pixels` saved in `form`: a JPEG of quality 90, a PNG at zlib's fastest level (a photograph
// takes about as many bytes at any level), a 24-bit bitmap. The see-through corner is the top left
// tenth each way, fully transparent.
inline QByteArray photoIn(PhotoForm form, const QImage& pixels)
{
    QImage image = pixels;
    if (form == PhotoForm::PngOpaqueAlpha || form == PhotoForm::PngSeeThroughCorner)
        image.convertTo(QImage::Format_ARGB32);
    if (form == PhotoForm::PngSeeThroughCorner)
        for (int y = 0; y < image.height() / 10; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width() / 10; ++x)
                line[x] = qRgba(0, 0, 0, 0);
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool jpeg = form == PhotoForm::Jpeg || form == PhotoForm::ProgressiveJpeg;
    QImageWriter writer(&buffer, jpeg ? "JPEG" : form == PhotoForm::Bmp ? "BMP" : "PNG");
    if (jpeg)
        writer.setQuality(90);
    else if (form != PhotoForm::Bmp)
        writer.setQuality(80); // Qt's way of asking zlib's fastest level
    writer.setProgressiveScanWrite(form == PhotoForm::ProgressiveJpeg);
    writer.write(image);
    return bytes;
}

// The mean of one channel over every third pixel of `band` of `image`: enough to tell which way a
// photograph's colour ramps run.
inline double bandMean(const QImage& image, QRect band, int (*channel)(QRgb))
{
    qint64 sum = 0;
    qint64 count = 0;
    for (int y = band.top(); y <= band.bottom(); y += 3)
        for (int x = band.left(); x <= band.right(); x += 3, ++count)
            sum += channel(image.pixel(x, y));
    return count > 0 ? double(sum) / double(count) : 0.0;
}

// Whether `image` is a photograph of photoJpeg turned upright as EXIF Orientation 6 turns it: the
// red that grows across the stored frame grows down the upright one, and the green that grows down
// the stored frame grows to the upright one's left.
inline bool isPhotoTurnedAsSix(const QImage& image)
{
    const auto mean = [&image](QRect band, int (*channel)(QRgb)) { return bandMean(image, band, channel); };
    const int w = image.width();
    const int h = image.height();
    const QRect top(0, 0, w, h / 10), bottom(0, h - h / 10, w, h / 10);
    const QRect left(0, 0, w / 10, h), right(w - w / 10, 0, w / 10, h);
    return mean(bottom, qRed) > mean(top, qRed) + 100 && mean(left, qGreen) > mean(right, qGreen) + 100;
}

// A phone's photograph of 12 million pixels, made once for the program.
inline const QByteArray& phonePhoto()
{
    static const QByteArray made = photoJpeg(4000, 3000);
    return made;
}

// A photograph of 3 million pixels, made once for the program.
inline const QByteArray& smallPhoto()
{
    static const QByteArray made = photoJpeg(2000, 1500);
    return made;
}

// A photograph's pixels as a browser hands a decoded web picture to the clipboard: `format`
// ("PNG" or "BMP") written quickly, with an alpha channel where `alpha` says, every pixel opaque
// unless `transparentCorner` clears the top left eighth of each side.
inline QByteArray offeredPixels(int width, int height, const char* format = "PNG", bool alpha = true,
                                bool transparentCorner = false)
{
    QImage image = QImage::fromData(photoJpeg(width, height, quint32(width))).convertToFormat(
        alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (transparentCorner)
        for (int y = 0; y < height / 8; ++y)
            for (int x = 0; x < width / 8; ++x)
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setCompression(1);
    writer.write(image);
    return bytes;
}

// The most two pictures of one size differ by in any channel of any pixel, each taken with its
// colours premultiplied by its opacity.
inline int largestDifference(const QImage& first, const QImage& second)
{
    const QImage a = first.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = second.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int most = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

// `jpeg` with an EXIF block naming `orientation` (1 to 8), as a phone writes it: an APP1 segment
// after the JFIF header. Qt writes no EXIF of its own.
inline QByteArray withOrientation(const QByteArray& jpeg, int orientation)
{
    QByteArray tiff("MM\0\x2a\0\0\0\x08", 8); // big-endian; the first directory at 8
    tiff += QByteArray("\0\x01", 2);             // one entry:
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8); // Orientation, a SHORT, one of it
    tiff += char(0);
    tiff += char(orientation);
    tiff += QByteArray(2, '\0'); // the value's padding
    tiff += QByteArray(4, '\0'); // no further directory
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1", 2);
    segment += char((body.size() + 2) >> 8);
    segment += char((body.size() + 2) & 0xff);
    segment += body;
    qsizetype at = 2;
    if (jpeg.size() > 6 && uchar(jpeg[2]) == 0xff && uchar(jpeg[3]) == 0xe0)
        at = 4 + (uchar(jpeg[4]) << 8 | uchar(jpeg[5]));
    return jpeg.left(at) + segment + jpeg.mid(at);
}

// The colours of the marks on an upright test picture: a band across its top, a block at its
// bottom left.
inline bool isTopMark(QColor c) { return c.red() > 160 && c.green() < 90 && c.blue() < 90; }
inline bool isCornerMark(QColor c) { return c.blue() > 160 && c.red() < 90 && c.green() < 90; }

// A JPEG whose picture, turned as EXIF `orientation` says, stands `upright` pixels large with a red
// band across its top fifth and a blue block at its bottom left; its pixels are stored turned the
// other way, as a phone stores them.
inline QByteArray markedPhoto(QSize upright, int orientation)
{
    QImage image(upright, QImage::Format_RGB32);
    image.fill(QColor(235, 235, 235));
    for (int y = 0; y < upright.height(); ++y)
        for (int x = 0; x < upright.width(); ++x) {
            if (y < upright.height() / 5)
                image.setPixel(x, y, qRgb(220, 20, 20));
            else if (y >= upright.height() * 3 / 5 && x < upright.width() / 4)
                image.setPixel(x, y, qRgb(20, 20, 220));
        }
    // The pixels stored are what the orientation turns upright: its turn undone.
    const auto quarter = [](const QImage& from, int degrees) { return from.transformed(QTransform().rotate(degrees)); };
    QImage stored;
    switch (orientation) {
    case 2: stored = image.mirrored(true, false); break;
    case 3: stored = quarter(image, 180); break;
    case 4: stored = image.mirrored(false, true); break;
    case 5: stored = quarter(image, 270).mirrored(false, true); break;
    case 6: stored = quarter(image, 270); break;
    case 7: stored = quarter(image, 270).mirrored(true, false); break;
    case 8: stored = quarter(image, 90); break;
    default: stored = image; break;
    }
    return withOrientation(jpegOf(stored, 95), orientation);
}

// Damage as files come to have it. A JPEG whole but for its 2-byte end marker, or with 2 stray
// bytes before its scan's marker, decodes whole (the decoder warns and skips); one with garbage
// inside its scan (20 KB without a 0xff byte) decodes with its lower part wrong.
inline QByteArray withoutEndMarker(const QByteArray& jpeg) { return jpeg.chopped(2); }
inline QByteArray withStrayBytesBeforeScan(const QByteArray& jpeg)
{
    QByteArray stray = jpeg;
    stray.insert(jpeg.indexOf(QByteArray("\xff\xda", 2)), QByteArray("\x12\x34", 2));
    return stray;
}
inline QByteArray withGarbageInScan(const QByteArray& jpeg)
{
    QByteArray garbage(20000, '\0');
    quint32 state = 1;
    for (char& byte : garbage) {
        state = state * 1664525u + 1013904223u;
        byte = char(std::min<quint32>(state >> 24, 0xfe));
    }
    QByteArray damaged = jpeg;
    damaged.insert(jpeg.size() / 2, garbage);
    return damaged;
}
// A JPEG with 4 KB of its scan overwritten by random bytes, 0xff among them as in any random run:
// the decoder meets markers that are none with the file's data still to come.
inline QByteArray withRandomBytesInScan(const QByteArray& jpeg)
{
    QByteArray damaged = jpeg;
    quint32 state = 7;
    for (qsizetype i = jpeg.size() / 2; i < jpeg.size() / 2 + 4096; ++i) {
        state = state * 1664525u + 1013904223u;
        damaged[i] = char(state >> 24);
    }
    return damaged;
}

// A PNG of `side` by `side` pixels of grain, every pixel its own, which no PNG compresses: about
// three bytes a pixel, however few it holds, four where its alpha is grain too. An opaque one is
// stored as a photograph; one that lets what lies beneath show is kept a PNG, all its bytes.
enum class Grain { Opaque, SeeThrough };
inline QByteArray grainPng(int side, Grain grain = Grain::Opaque)
{
    QImage noise(side, side, grain == Grain::Opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    quint32 state = 1;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            noise.setPixel(x, y, grain == Grain::Opaque ? state >> 8 : (state >> 8) | ((state & 0x7f) + 0x80) << 24);
        }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "PNG");
    return png;
}

// A phone's HEIC file as far as its signature goes: a form Qt does not read.
inline QByteArray heicFile() { return QByteArray("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24) + QByteArray(400, '\x11'); }

} // namespace testsupport
