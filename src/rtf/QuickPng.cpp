/*
 * Writes a QImage as PNG bytes. The image is first converted to RGBA8888 or RGB888, then come the
 * IHDR chunk, an iCCP chunk if it has a colour profile and a pHYs chunk if it has a resolution.
 * Rows are Paeth-filtered in batches of about a megabyte and fed to one Deflater, whose single
 * zlib stream is cut into IDAT chunks before IEND. appendChunk frames every chunk. The Deflater
 * collects all its output in deflated() and must be told `last` only on the final part.
 */
#include "rtf/QuickPng.h"

#include "rtf/PngFilters.h"

#include <QColorSpace>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

namespace rtf {

namespace {

void appendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    uchar length[4];
    qToBigEndian<quint32>(quint32(data.size()), length);
    png.append(reinterpret_cast<const char*>(length), 4);
    // `from` marks the chunk type, because the CRC covers the type and the data but not the
    // length.
    const qsizetype from = png.size();
    png.append(type, 4);
    png.append(data);
    uchar crc[4];
    qToBigEndian<quint32>(crc32_gzip_refl(0, reinterpret_cast<const uchar*>(png.constData() + from), quint64(png.size() - from)), crc);
    png.append(reinterpret_cast<const char*>(crc), 4);
}

// A zlib stream deflated by ISA-L at its quickest level, fed a part at a time.
class Deflater {
public:
    Deflater() : m_stream(std::make_unique<isal_zstream>()), m_levelBuffer(ISAL_DEF_LVL1_DEFAULT)
    {
        isal_deflate_init(m_stream.get());
        // Level 1 needs a level buffer of ISAL_DEF_LVL1_DEFAULT bytes, set up here before the
        // first add.
        m_stream->level = 1;
        m_stream->level_buf = m_levelBuffer.data();
        m_stream->level_buf_size = quint32(m_levelBuffer.size());
        m_stream->gzip_flag = IGZIP_ZLIB;
    }

    // False where ISA-L refuses the stream.
    bool add(const uchar* bytes, size_t length, bool last)
    {
        m_stream->next_in = const_cast<uchar*>(bytes);
        m_stream->avail_in = quint32(length);
        m_stream->end_of_stream = last ? 1 : 0;
        m_stream->flush = NO_FLUSH;
        // Each round grows the output by Step and gives back what went unused. On the last part it
        // keeps going until the stream reaches ZSTATE_END, so the zlib trailer is written too.
        do {
            const qsizetype before = m_out.size();
            m_out.resize(before + Step);
            m_stream->next_out = reinterpret_cast<uchar*>(m_out.data() + before);
            m_stream->avail_out = quint32(Step);
            if (isal_deflate(m_stream.get()) != COMP_OK)
                return false;
            m_out.resize(m_out.size() - qsizetype(m_stream->avail_out));
        } while (m_stream->avail_in > 0 || (last && m_stream->internal_state.state != ZSTATE_END));
        return true;
    }

    QByteArray& deflated() { return m_out; }

private:
    static constexpr qsizetype Step = qsizetype(1) << 18;
    std::unique_ptr<isal_zstream> m_stream;
    std::vector<uchar> m_levelBuffer;
    QByteArray m_out;
};

// Each byte of `row` less the Paeth guess from the bytes to its left, above and above-left.
void paethFiltered(const uchar* row, const uchar* prior, uchar* out, size_t length, size_t pixel)
{
    size_t i = 0;
    // The first pixel's bytes have no left neighbour: with left and above-left taken as zero, the
    // Paeth guess is the byte above.
    for (; i < pixel && i < length; ++i)
        out[i] = uchar(row[i] - prior[i]);
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    // Eight bytes are widened to 16-bit lanes. Masking the difference to its low byte keeps packus
    // from saturating, so it wraps as the scalar loop does: 10 − 200 = −190, masked to 66.
    for (; i + 8 <= length; i += 8) {
        const auto eight = [&zero](const uchar* at) {
            return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), zero);
        };
        const __m128i guess = paethGuesses(eight(row + i - pixel), eight(prior + i), eight(prior + i - pixel));
        const __m128i difference = _mm_sub_epi16(eight(row + i), guess);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i),
                         _mm_packus_epi16(_mm_and_si128(difference, _mm_set1_epi16(0xff)), zero));
    }
#endif
    // This finishes the bytes after the last whole eight, or every byte where SSE2 is absent.
    for (; i < length; ++i) {
        out[i] = uchar(row[i] - paethGuess(row[i - pixel], prior[i], prior[i - pixel]));
    }
}

} // namespace

QByteArray quickPng(const QImage& image)
{
    if (image.isNull())
        return {};
    const bool alpha = image.hasAlphaChannel();
    const QImage rows = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const size_t pixel = alpha ? 4 : 3;
    const size_t rowBytes = size_t(rows.width()) * pixel;
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header(13, '\0');
    auto* fields = reinterpret_cast<uchar*>(header.data());
    qToBigEndian<quint32>(quint32(rows.width()), fields);
    qToBigEndian<quint32>(quint32(rows.height()), fields + 4);
    // The header is bit depth 8 and colour type 6 (RGBA) or 2 (RGB). Its last three bytes stay
    // zero: deflate, adaptive filtering, no interlace.
    fields[8] = 8;
    fields[9] = alpha ? 6 : 2;
    appendChunk(png, "IHDR", header);
    if (const QByteArray profile = image.colorSpace().isValid() ? image.colorSpace().iccProfile() : QByteArray();
        !profile.isEmpty()) {
        Deflater deflater;
        if (!deflater.add(reinterpret_cast<const uchar*>(profile.constData()), size_t(profile.size()), true))
            return {};
        // The 12-byte literal includes the name's terminating zero. The added zero is the
        // compression method byte (deflate).
        appendChunk(png, "iCCP", QByteArray("ICC Profile", 12) + '\0' + deflater.deflated());
    }
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        QByteArray physical(9, '\0');
        qToBigEndian<quint32>(quint32(image.dotsPerMeterX()), physical.data());
        qToBigEndian<quint32>(quint32(image.dotsPerMeterY()), physical.data() + 4);
        // pHYs is written only when both resolutions are positive.
        physical[8] = 1; // a metre
        appendChunk(png, "pHYs", physical);
    }
    // A few dozen rows at a time, each with its filter's byte before it.
    Deflater deflater;
    // This row of zeros stands as the row above the first one.
    const std::vector<uchar> none(rowBytes, 0);
    // This is about a megabyte of filtered bytes per batch, at least one row. For example, 4000
    // RGB pixels give 12001 bytes a row, so 87 rows.
    const int rowsAtOnce = std::max(1, int((size_t(1) << 20) / (rowBytes + 1)));
    std::vector<uchar> filtered(size_t(rowsAtOnce) * (rowBytes + 1));
    for (int y = 0; y < rows.height();) {
        uchar* out = filtered.data();
        const int end = std::min(rows.height(), y + rowsAtOnce);
        for (; y < end; ++y, out += rowBytes + 1) {
            out[0] = 4; // Paeth
            paethFiltered(rows.constScanLine(y), y > 0 ? rows.constScanLine(y - 1) : none.data(), out + 1, rowBytes, pixel);
        }
        // The stream is ended only once the final batch reaches the last row; a refused stream
        // yields an empty result.
        if (!deflater.add(filtered.data(), size_t(out - filtered.data()), y == rows.height()))
            return {};
    }
    // The data in chunks of a megabyte, as writers commonly cut it.
    const QByteArray& data = deflater.deflated();
    for (qsizetype at = 0; at < data.size(); at += qsizetype(1) << 20)
        appendChunk(png, "IDAT", data.mid(at, qsizetype(1) << 20));
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace rtf
