// A PNG's picture data is one zlib stream cut into chunks however its writer chose: at any level,
// in chunks of any size, the stream's header split between two of them, bytes after its end, its
// own check sum wrong. Each reads to the same pixels as the file written plainly; a stream damaged
// within its chunks, or cut short, reads to nothing and says why, never to a picture half read.
#include "rtf/QuickPng.h"
#include "rtf/ReducedPng.h"
#include "PngWriting.h"
#include "support/PhotoFiles.h"

#include <QBuffer>
#include <QColorSpace>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <functional>
#include <vector>

using rtf::ReducedPng;
using rtf::reducedPng;

namespace {

struct PngChunk {
    QByteArray type;
    QByteArray data;
};

std::vector<PngChunk> chunksOf(const QByteArray& png)
{
    std::vector<PngChunk> chunks;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const auto length = qsizetype(qFromBigEndian<quint32>(png.constData() + at));
        chunks.push_back({png.mid(at + 4, 4), png.mid(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

QByteArray chunkBytes(const QByteArray& type, const QByteArray& data)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), bytes.data());
    const QByteArray checked = type + data;
    bytes += checked;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(checked.constData()), uInt(checked.size()))),
                          crc.data());
    return bytes + crc;
}

// The filtered rows a PNG's picture data inflates to.
QByteArray inflatedRows(const QByteArray& png)
{
    QByteArray stream;
    for (const PngChunk& chunk : chunksOf(png))
        if (chunk.type == "IDAT")
            stream += chunk.data;
    QByteArray rows(256 << 20 >> 4, '\0');
    uLongf length = uLongf(rows.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &length, reinterpret_cast<const Bytef*>(stream.constData()),
                         uLong(stream.size())),
              Z_OK);
    rows.truncate(qsizetype(length));
    return rows;
}

// `png` written again: its rows deflated at `level`, the stream changed by `change`, cut into data
// chunks of `piece` bytes.
QByteArray rewritten(const QByteArray& png, int level, qsizetype piece,
                     const std::function<void(QByteArray&)>& change = {},
                     const std::function<void(QByteArray&)>& changeRows = {})
{
    QByteArray rows = inflatedRows(png);
    if (changeRows)
        changeRows(rows);
    QByteArray stream(qsizetype(compressBound(uLong(rows.size()))), '\0');
    uLongf length = uLongf(stream.size());
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(stream.data()), &length, reinterpret_cast<const Bytef*>(rows.constData()),
                        uLong(rows.size()), level),
              Z_OK);
    stream.truncate(qsizetype(length));
    if (change)
        change(stream);
    QByteArray bytes = png.left(8);
    bool written = false;
    for (const PngChunk& chunk : chunksOf(png)) {
        if (chunk.type != "IDAT") {
            bytes += chunkBytes(chunk.type, chunk.data);
            continue;
        }
        if (written)
            continue;
        written = true;
        for (qsizetype at = 0; at < stream.size(); at += piece)
            bytes += chunkBytes("IDAT", stream.mid(at, piece));
    }
    return bytes;
}

// Each filter undone for each size of pixel a file may have, against Qt's whole decoding: any
// byte set wrong carries on down and across the picture.
TEST(PngStream, EveryFilterIsUndoneForEveryPixelSize)
{
    QImage photo = testsupport::photoPixels(37, 29, 13).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, (photo.pixel(x, y) & 0x00ffffff) | (quint32(255 - (x * 7 + y * 3) % 200) << 24));
    const struct {
        const char* what;
        int colourType;
        int depth;
    } shapes[] = {
        {"a palette of four bits", PNG_COLOR_TYPE_PALETTE, 4},
        {"grey", PNG_COLOR_TYPE_GRAY, 8},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"RGB", PNG_COLOR_TYPE_RGB, 8},
        {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"RGB, 16 bits", PNG_COLOR_TYPE_RGB, 16},
        {"RGBA, 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16},
    };
    const struct {
        const char* what;
        int filter;
    } filters[] = {{"none", PNG_FILTER_NONE}, {"sub", PNG_FILTER_SUB}, {"up", PNG_FILTER_UP},
                   {"average", PNG_FILTER_AVG}, {"Paeth", PNG_FILTER_PAETH}};
    for (const auto& shape : shapes)
        for (const auto& filter : filters) {
            SCOPED_TRACE(std::string(shape.what) + ", " + filter.what);
            const QByteArray png = libpngWritten(photo, shape.colourType, shape.depth, filter.filter);
            const QImage whole = QImage::fromData(png).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            ASSERT_EQ(whole.size(), photo.size());
            const ReducedPng read = reducedPng(png);
            ASSERT_FALSE(read.image.isNull()) << qPrintable(read.error);
            EXPECT_LE(testsupport::largestDifference(read.image, whole), 1);
        }
}

TEST(PngStream, EveryWayAStreamIsCutIntoChunksReadsToTheSamePixels)
{
    const QImage photo = testsupport::photoPixels(300, 200, 11);
    const QByteArray plain = [&photo] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        photo.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
        return bytes;
    }();
    const struct {
        const char* what;
        QByteArray png;
    } cases[] = {
        {"stored blocks only", rewritten(plain, 0, 1 << 20)},
        {"the fastest level", rewritten(plain, 1, 1 << 20)},
        {"the smallest level", rewritten(plain, 9, 1 << 20)},
        {"the stream's header split between two chunks", rewritten(plain, 6, 1)},
        {"chunks of seven bytes", rewritten(plain, 6, 7)},
        {"chunks of 8 KB", rewritten(plain, 6, 8192)},
        {"bytes after the stream's end", rewritten(plain, 6, 4096, [](QByteArray& stream) { stream += "extra bytes"; })},
        {"the stream's own check sum wrong",
         rewritten(plain, 6, 4096, [](QByteArray& stream) { stream[stream.size() - 1] = char(stream.back() ^ 0x5a); })},
    };
    for (const QSize pixels : {QSize(300, 200), QSize(97, 61)}) {
        SCOPED_TRACE(pixels.width());
        const ReducedPng expected = reducedPng(plain, pixels);
        ASSERT_FALSE(expected.image.isNull()) << qPrintable(expected.error);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const ReducedPng read = reducedPng(c.png, pixels);
            ASSERT_FALSE(read.image.isNull()) << qPrintable(read.error);
            EXPECT_TRUE(read.image == expected.image);
            EXPECT_FALSE(read.transparent);
        }
    }
}

TEST(PngStream, AStreamDamagedWithinItsChunksOrCutShortReadsToNothingAndSaysWhy)
{
    // Taller than the rows inflated with the header, so that a row past them is read on its own.
    const QImage photo = testsupport::photoPixels(300, 800, 12);
    QByteArray plain;
    QBuffer buffer(&plain);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    const struct {
        const char* what;
        QByteArray png;
    } cases[] = {
        // The chunks' own check sums are right: only the stream tells.
        {"a block of an unknown kind", rewritten(plain, 6, 4096, [](QByteArray& stream) { stream[2] = char(0x07); })},
        {"a last block, empty, before the rows",
         rewritten(plain, 1, 4096, [](QByteArray& stream) { stream.insert(2, QByteArray::fromHex("0300")); })},
        {"the stream cut off halfway", rewritten(plain, 6, 4096, [](QByteArray& stream) { stream.truncate(stream.size() / 2); })},
        {"a preset dictionary asked for", rewritten(plain, 6, 4096, [](QByteArray& stream) {
             const int flags = (quint8(stream[1]) & 0xc0) | 0x20;
             stream[1] = char(flags | (31 - (quint8(stream[0]) * 256 + flags) % 31) % 31);
         })},
        {"the file cut within its picture's data", plain.left(plain.size() / 2)},
        // Row 600 of 800, past the rows inflated with the header, names filter 7.
        {"a row of a filter no PNG has",
         rewritten(plain, 6, 4096, {}, [](QByteArray& rows) { rows[600 * (300 * 3 + 1)] = char(7); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReducedPng read = reducedPng(c.png, QSize(97, 61));
        EXPECT_TRUE(read.image.isNull());
        EXPECT_FALSE(read.error.isEmpty());
    }
}

// Each pixel of a reduced picture is its block's mean rounded to the nearest, exactly, for blocks of
// a few pixels and of a whole picture.
TEST(PngStream, EachReducedPixelIsTheRoundedMeanOfItsBlock)
{
    QImage noise(600, 400, QImage::Format_RGB32);
    quint32 state = 0x9e3779b9u;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            noise.setPixel(x, y, 0xff000000u | (state >> 8));
        }
    for (const QSize pixels : {QSize(1, 1), QSize(200, 100), QSize(40, 25), QSize(600, 400)}) {
        SCOPED_TRACE(pixels.width());
        const QImage got = rtf::reducedImage(noise, pixels).image;
        ASSERT_EQ(got.size(), pixels);
        const int stepX = 600 / pixels.width(), stepY = 400 / pixels.height();
        const qint64 n = qint64(stepX) * stepY;
        int wrong = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                qint64 sums[3] = {};
                for (int dy = 0; dy < stepY; ++dy)
                    for (int dx = 0; dx < stepX; ++dx) {
                        const QRgb p = noise.pixel(x * stepX + dx, y * stepY + dy);
                        sums[0] += qRed(p), sums[1] += qGreen(p), sums[2] += qBlue(p);
                    }
                const QRgb mine = got.pixel(x, y);
                wrong += qRed(mine) != (sums[0] + n / 2) / n || qGreen(mine) != (sums[1] + n / 2) / n
                         || qBlue(mine) != (sums[2] + n / 2) / n;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A picture kept as PNG reads back as it was written, every pixel, at any width (the filter's
// wide steps and their ends), with and without alpha, with its resolution and colour space, and
// libpng finds every chunk's check sum right.
TEST(PngStream, AKeptPictureWrittenQuicklyReadsBackAsItWas)
{
    for (const int width : {1, 2, 3, 9, 37, 300}) {
        for (const bool alpha : {false, true}) {
            SCOPED_TRACE(std::to_string(width) + (alpha ? " RGBA" : " RGB"));
            QImage image = testsupport::photoPixels(width, 23, quint32(width)).convertToFormat(
                alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            if (alpha)
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < width; ++x)
                        image.setPixel(x, y, (image.pixel(x, y) & 0x00ffffff) | (quint32((x * 37 + y * 11) % 256) << 24));
            image.setDotsPerMeterX(11811);
            image.setDotsPerMeterY(11811);
            image.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
            const QByteArray png = rtf::quickPng(image);
            QImage read;
            ASSERT_TRUE(read.loadFromData(png, "PNG"));
            EXPECT_EQ(read.hasAlphaChannel(), alpha);
            EXPECT_TRUE(read.convertToFormat(image.format()) == image);
            EXPECT_EQ(read.dotsPerMeterX(), 11811);
            EXPECT_EQ(read.colorSpace(), QColorSpace(QColorSpace::DisplayP3));
        }
    }
}

} // namespace
