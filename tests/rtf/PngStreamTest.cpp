// A PNG's picture data is one zlib stream cut into chunks however its writer chose: at any level,
// in chunks of any size, the stream's header split between two of them, bytes after its end, its
// own check sum wrong. Each reads to the same pixels as the file written plainly; a stream damaged
// within its chunks, or cut short, reads to nothing and says why, never to a picture half read.
#include "rtf/ReducedPng.h"
#include "support/PhotoFiles.h"

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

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
                     const std::function<void(QByteArray&)>& change = {})
{
    const QByteArray rows = inflatedRows(png);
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
    const QImage photo = testsupport::photoPixels(300, 200, 12);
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReducedPng read = reducedPng(c.png, QSize(97, 61));
        EXPECT_TRUE(read.image.isNull());
        EXPECT_FALSE(read.error.isEmpty());
    }
}

} // namespace
