#include "rtf/ReducedPng.h"

#include "rtf/PngFilters.h"

#include <QColorSpace>
#include <QImageIOHandler>
#include <QtEndian>
#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <isa-l/igzip_lib.h>
#include <png.h>

namespace rtf {

namespace {

// Rows of red, green, blue and, with four channels, alpha, added up into the pixels of a smaller
// picture: each source pixel counts whole for the one result pixel its place falls in, so every
// result pixel is the mean of a block of one or two widths and heights. A pixel not fully opaque
// counts by its alpha (premultiplied), so a transparent pixel lends no colour to its neighbours.
// The rows of a block are added column by column first, a whole row in a few wide steps, and the
// columns into the block's pixels once a result row is done.
class RowAverager {
public:
    RowAverager(int sourceWidth, int sourceHeight, QSize result)
        : m_sourceHeight(sourceHeight), m_runs(size_t(result.width()) + 1, 0), m_columns(size_t(sourceWidth) * 4, 0),
          m_row(size_t(sourceWidth) * 4)
    {
        if (!QImageIOHandler::allocateImage(result, QImage::Format_ARGB32_Premultiplied, &m_image))
            return;
        // The source columns of result column `bin` are [m_runs[bin], m_runs[bin + 1]).
        for (int bin = 0; bin <= result.width(); ++bin)
            m_runs[size_t(bin)] = int((qint64(bin) * sourceWidth + result.width() - 1) / result.width());
    }

    bool ready() const { return !m_image.isNull(); }
    bool transparent() const { return m_transparent; }

    // The next source row, `row` its index among the source's rows, `channels` 3 or 4 a pixel.
    void add(const uchar* pixels, int row, int channels)
    {
        const int line = int(qint64(row) * m_image.height() / m_sourceHeight);
        if (line != m_line)
            flush();
        m_line = line;
        ++m_rows;
        const size_t width = m_columns.size() / 4;
        if (channels == 3) {
            uchar* out = m_row.data();
            for (size_t x = 0; x < width; ++x, pixels += 3, out += 4) {
                out[0] = pixels[0];
                out[1] = pixels[1];
                out[2] = pixels[2];
                out[3] = 255;
            }
            pixels = m_row.data();
        } else if (!opaque(pixels, width)) {
            m_transparent = true;
            pixels = premultipliedRow(pixels, width);
        }
        addColumns(pixels, m_columns.data(), width * 4);
    }

    // The result, opaque in form where every pixel is.
    QImage finish()
    {
        flush();
        if (!m_transparent)
            m_image.reinterpretAsFormat(QImage::Format_RGB32);
        return std::move(m_image);
    }

private:
    static quint32 premultiplied(quint32 value, quint32 alpha)
    {
        const quint32 product = value * alpha + 128;
        return (product + (product >> 8)) >> 8;
    }

    // Whether every pixel of a row of four channels has a full alpha.
    static bool opaque(const uchar* pixels, size_t width)
    {
        size_t x = 0;
        uchar all = 255;
#ifdef __SSE2__
        __m128i wide = _mm_set1_epi8(char(0xff));
        for (; x + 4 <= width; x += 4)
            wide = _mm_and_si128(wide, _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x * 4)));
        alignas(16) uchar lanes[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), wide);
        all = lanes[3] & lanes[7] & lanes[11] & lanes[15];
#endif
        for (; x < width; ++x)
            all &= pixels[x * 4 + 3];
        return all == 255;
    }

    const uchar* premultipliedRow(const uchar* pixels, size_t width)
    {
        uchar* out = m_row.data();
        for (size_t x = 0; x < width; ++x, pixels += 4, out += 4) {
            const quint32 a = pixels[3];
            for (int channel = 0; channel < 3; ++channel)
                out[channel] = uchar(a == 255 ? pixels[channel] : premultiplied(pixels[channel], a));
            out[3] = uchar(a);
        }
        return m_row.data();
    }

    // Each byte of `bytes` added to its column's sum.
    static void addColumns(const uchar* bytes, quint32* sums, size_t count)
    {
        size_t at = 0;
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        for (; at + 16 <= count; at += 16) {
            const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
            const __m128i low = _mm_unpacklo_epi8(sixteen, zero);
            const __m128i high = _mm_unpackhi_epi8(sixteen, zero);
            auto* to = reinterpret_cast<__m128i*>(sums + at);
            _mm_storeu_si128(to, _mm_add_epi32(_mm_loadu_si128(to), _mm_unpacklo_epi16(low, zero)));
            _mm_storeu_si128(to + 1, _mm_add_epi32(_mm_loadu_si128(to + 1), _mm_unpackhi_epi16(low, zero)));
            _mm_storeu_si128(to + 2, _mm_add_epi32(_mm_loadu_si128(to + 2), _mm_unpacklo_epi16(high, zero)));
            _mm_storeu_si128(to + 3, _mm_add_epi32(_mm_loadu_si128(to + 3), _mm_unpackhi_epi16(high, zero)));
        }
#endif
        for (; at < count; ++at)
            sums[at] += bytes[at];
    }

    // Dividing by a count as a multiplying and a shift, exact for every sum a block may have
    // (below 2^33 with half the count added for rounding): the multiplier is 2^(33 + l) / count,
    // rounded up, where 2^l is the least power of two not below the count.
    struct Divisor {
        quint32 count = 0;
        quint64 multiplier = 0;
        int shift = 0;

        explicit Divisor(quint32 by = 1) : count(by)
        {
            int bits = 0;
            while ((quint64(1) << bits) < by)
                ++bits;
            shift = 33 + bits;
            multiplier = quint64(((unsigned __int128)(1) << shift) / by) + 1;
        }
        // `sum` / count, rounded to the nearest.
        int mean(quint32 sum) const
        {
            const quint64 rounded = quint64(sum) + count / 2;
            return int(quint64(((unsigned __int128)(rounded) * multiplier) >> shift));
        }
    };

    void flush()
    {
        if (m_rows == 0 || m_line < 0)
            return;
        auto* out = reinterpret_cast<QRgb*>(m_image.scanLine(m_line));
        const quint32* column = m_columns.data();
        Divisor divisor;
        for (size_t bin = 0; bin + 1 < m_runs.size(); ++bin) {
            quint32 sums[4] = {0, 0, 0, 0};
            const int columns = m_runs[bin + 1] - m_runs[bin];
#ifdef __SSE2__
            __m128i added = _mm_setzero_si128();
            for (int x = 0; x < columns; ++x, column += 4)
                added = _mm_add_epi32(added, _mm_loadu_si128(reinterpret_cast<const __m128i*>(column)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sums), added);
#else
            for (int x = 0; x < columns; ++x, column += 4)
                for (int channel = 0; channel < 4; ++channel)
                    sums[channel] += column[channel];
#endif
            const quint32 count = quint32(columns) * quint32(m_rows);
            if (count == 0) {
                out[bin] = 0;
                continue;
            }
            if (count != divisor.count)
                divisor = Divisor(count);
            out[bin] = qRgba(divisor.mean(sums[0]), divisor.mean(sums[1]), divisor.mean(sums[2]), divisor.mean(sums[3]));
        }
        std::fill(m_columns.begin(), m_columns.end(), 0);
        m_rows = 0;
    }

    int m_sourceHeight;
    std::vector<int> m_runs;
    std::vector<quint32> m_columns; // each source column's channels added down the rows of a block
    std::vector<uchar> m_row;       // a row in four channels, premultiplied where it is not opaque
    QImage m_image;
    int m_line = -1;
    int m_rows = 0;
    bool m_transparent = false;
};

// A PNG's bytes as libpng asks for them: its chunks as they stand, but for the picture's data,
// which is inflated here and handed on in stored blocks that the zlib within libpng only copies.
// Inflating takes most of a PNG photograph's reading, and ISA-L's inflater takes well under half of
// zlib's time for it. Where the data does not open as the deflate data a PNG holds, it goes on as
// it stands, for libpng to judge.
class PngSource {
public:
    PngSource(const uchar* data, size_t size) : m_data(data), m_size(size)
    {
        // An interlaced picture's passes have rows of their own widths: libpng sets those right.
        m_rows.resize(StoredBlock);
        if (size < 33 || !chunkIs(8, "IHDR") || bigEndian(data + 8) != 13 || data[28] != 0)
            return;
        const quint32 width = bigEndian(data + 16);
        const int depth = data[24];
        const int colourType = data[25];
        const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
        const quint64 rowBytes = (quint64(width) * quint64(channels) * quint64(depth) + 7) / 8;
        if (width == 0 || depth < 1 || depth > 16 || rowBytes > RowsAtOnce)
            return;
        m_rowBytes = size_t(rowBytes);
        m_pixelBytes = std::max(1, channels * depth / 8);
        m_prior.assign(m_rowBytes, 0);
        // Whole rows, as many as come to about a chunk's worth.
        m_rows.resize(std::max<size_t>(1, RowsAtOnce / (m_rowBytes + 1)) * (m_rowBytes + 1));
    }

    // `length` bytes of the stream into `out`; false where it ends first or its data is damaged.
    bool read(uchar* out, size_t length)
    {
        while (length > 0) {
            if (m_pieceAt == m_piece.size() && !nextPiece())
                return false;
            const size_t taken = std::min(length, m_piece.size() - m_pieceAt);
            std::memcpy(out, m_piece.data() + m_pieceAt, taken);
            m_pieceAt += taken;
            out += taken;
            length -= taken;
        }
        return true;
    }

    QString error;

private:
    // A stored block holds at most this many bytes.
    static constexpr size_t StoredBlock = 65535;
    // What is inflated at a time where rows are set right here; a row longer than this is left to
    // libpng.
    static constexpr size_t RowsAtOnce = size_t(1) << 18;

    static quint32 bigEndian(const uchar* at) { return qFromBigEndian<quint32>(at); }

    bool chunkIs(size_t at, const char* type) const { return at + 8 <= m_size && std::memcmp(m_data + at + 4, type, 4) == 0; }
    size_t chunkEnd(size_t at) const { return size_t(std::min<quint64>(quint64(at) + 12 + bigEndian(m_data + at), m_size)); }
    // The data of the chunk at `at`, as far as the file holds it.
    std::span<const uchar> dataOf(size_t at) const
    {
        const size_t from = std::min(at + 8, m_size);
        return {m_data + from, size_t(std::min<quint64>(quint64(from) + bigEndian(m_data + at), m_size)) - from};
    }

    // The next piece of the stream: the signature and a chunk as they stand, or a chunk of the
    // picture's data inflated.
    bool nextPiece()
    {
        m_pieceAt = 0;
        if (m_inflating)
            return nextInflated();
        if (m_at >= m_size)
            return false;
        size_t end = m_at == 0 ? std::min<size_t>(8, m_size) : m_size;
        if (m_at > 0 && m_at + 8 <= m_size) {
            end = chunkEnd(m_at);
            if (chunkIs(m_at, "IDAT") && !m_inflated) {
                m_inflated = true;
                if (startInflating())
                    return nextInflated();
            }
        }
        m_piece = std::span<const uchar>(m_data + m_at, end - m_at);
        m_at = end;
        return true;
    }

    // Starts on the run of data chunks at m_at where their data opens as a PNG's zlib stream does:
    // deflate with a window of at most 32 KB and no preset dictionary.
    bool startInflating()
    {
        const std::span<const uchar> data = dataOf(m_at);
        if (data.size() < 2)
            return false;
        const uchar method = data[0];
        const uchar flags = data[1];
        if ((method & 0x0f) != 8 || (method >> 4) > 7 || (method * 256 + flags) % 31 != 0 || (flags & 0x20) != 0)
            return false;
        m_inflate = std::make_unique<inflate_state>();
        isal_inflate_init(m_inflate.get());
        // Without its header and check sum: the stored stream's is of what it hands on.
        m_inflate->crc_flag = ISAL_DEFLATE;
        m_inflate->next_in = const_cast<uchar*>(data.data() + 2);
        m_inflate->avail_in = quint32(data.size() - 2);
        m_at = chunkEnd(m_at);
        m_inflating = true;
        m_first = true;
        return true;
    }

    // Inflates into m_rows until it is full or the stream ends; false where the data is damaged
    // or the file ends first.
    bool inflateRows(bool* finished)
    {
        m_inflate->next_out = m_rows.data();
        m_inflate->avail_out = quint32(m_rows.size());
        while (m_inflate->avail_out > 0) {
            if (m_inflate->avail_in == 0 && chunkIs(m_at, "IDAT")) {
                const std::span<const uchar> data = dataOf(m_at);
                m_inflate->next_in = const_cast<uchar*>(data.data());
                m_inflate->avail_in = quint32(data.size());
                m_at = chunkEnd(m_at);
            }
            const quint32 before = m_inflate->avail_out;
            if (isal_inflate(m_inflate.get()) < 0) {
                error = QStringLiteral("the picture's data is damaged");
                return false;
            }
            if (m_inflate->block_state == ISAL_BLOCK_FINISH) {
                *finished = true;
                return true;
            }
            if (m_inflate->avail_out == before && m_inflate->avail_in == 0 && !chunkIs(m_at, "IDAT")) {
                error = QStringLiteral("the file ends before its picture does");
                return false;
            }
        }
        return true;
    }

    // The whole rows of `rows` set right, their filter bytes made 0, so that libpng's own filters,
    // a byte at a time, have nothing to do. A row of a filter no PNG has stops this, for libpng to
    // refuse as it would.
    void unfilterRows(uchar* rows, size_t length)
    {
        const size_t line = m_rowBytes + 1;
        for (; m_rowBytes > 0 && length >= line; rows += line, length -= line) {
            if (!unfilterPngRow(rows + 1, m_prior.data(), m_rowBytes, m_pixelBytes, rows[0])) {
                m_rowBytes = 0;
                return;
            }
            rows[0] = 0;
            std::memcpy(m_prior.data(), rows + 1, m_rowBytes);
        }
    }

    // The next data chunk: what inflates next as stored blocks, whole rows set right where the
    // picture is not interlaced, the stream's header before the first, its check sum after the
    // last. The chunks' own check sums are not read (PNG_CRC_QUIET_USE).
    bool nextInflated()
    {
        bool finished = false;
        if (!inflateRows(&finished))
            return false;
        const size_t inflated = m_rows.size() - m_inflate->avail_out;
        unfilterRows(m_rows.data(), inflated);
        m_adler = isal_adler32(m_adler, m_rows.data(), inflated);
        const size_t blocks = std::max<size_t>(1, (inflated + StoredBlock - 1) / StoredBlock);
        const size_t length = (m_first ? 2 : 0) + blocks * 5 + inflated + (finished ? 4 : 0);
        m_buffer.resize(8 + length + 4);
        uchar* at = m_buffer.data();
        qToBigEndian<quint32>(quint32(length), at);
        std::memcpy(at + 4, "IDAT", 4);
        at += 8;
        if (m_first) {
            *at++ = 0x78; // deflate, a 32 KB window, no dictionary
            *at++ = 0x01;
            m_first = false;
        }
        for (size_t block = 0, from = 0; block < blocks; ++block) {
            const size_t stored = std::min(StoredBlock, inflated - from);
            *at++ = finished && block + 1 == blocks ? 1 : 0;
            qToLittleEndian<quint16>(quint16(stored), at);
            qToLittleEndian<quint16>(quint16(~stored), at + 2);
            std::memcpy(at + 4, m_rows.data() + from, stored);
            at += 4 + stored;
            from += stored;
        }
        if (finished) {
            qToBigEndian<quint32>(m_adler, at);
            at += 4;
            // What the data chunks hold past the stream is not read, as libpng would not use it.
            while (chunkIs(m_at, "IDAT"))
                m_at = chunkEnd(m_at);
            m_inflating = false;
            m_inflate.reset();
        }
        std::memset(at, 0, 4);
        at += 4;
        m_piece = std::span<const uchar>(m_buffer.data(), size_t(at - m_buffer.data()));
        return true;
    }

    const uchar* m_data;
    size_t m_size;
    size_t m_at = 0; // the next byte of the file not yet handed on or inflated
    std::span<const uchar> m_piece;
    size_t m_pieceAt = 0;
    std::vector<uchar> m_buffer; // the chunk handed on
    std::vector<uchar> m_rows;   // what inflated for it
    std::vector<uchar> m_prior;  // the last row set right
    size_t m_rowBytes = 0;       // a row's bytes without its filter byte, where rows are set right here
    int m_pixelBytes = 1;
    quint32 m_adler = 1;         // of what is handed on
    std::unique_ptr<inflate_state> m_inflate;
    bool m_inflating = false;
    bool m_inflated = false; // only the first run of data chunks is inflated here
    bool m_first = false;
};

void readPngBytes(png_structp png, png_bytep out, size_t length)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (!source->read(out, length))
        png_error(png, source->error.isEmpty() ? "the file ends before its picture does" : qPrintable(source->error));
}

[[noreturn]] void pngFailed(png_structp png, png_const_charp message)
{
    static_cast<PngSource*>(png_get_error_ptr(png))->error = QString::fromUtf8(message);
    png_longjmp(png, 1);
}

void pngWarned(png_structp, png_const_charp) {}

// How many result pixels a source block may fold into one without its sums passing 32 bits.
constexpr qint64 MostBlockPixels = std::numeric_limits<quint32>::max() / 255;

// The size the rows are averaged to: `pixels`, or larger where a block would be too large to sum,
// to be made smaller afterwards.
QSize averagedSize(QSize source, QSize pixels)
{
    QSize size = pixels;
    while (qint64((source.width() + size.width() - 1) / size.width()) * ((source.height() + size.height() - 1) / size.height())
           > MostBlockPixels)
        size = QSize(std::min(source.width(), size.width() * 2), std::min(source.height(), size.height() * 2));
    return size;
}

// The reading itself, apart from the objects it makes, so that a jump back from libpng leaves
// nothing of its own on the stack to unwind.
struct PngReading {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uchar> row;
    std::vector<uchar> whole;
    std::vector<png_bytep> wholeRows;
    RowAverager* averager = nullptr;
    int channels = 4;
    bool transparent = false; // seen in a row the averager does not take
};

bool anyTransparent(const uchar* pixels, png_uint_32 width, int channels)
{
    if (channels != 4)
        return false;
    for (png_uint_32 x = 0; x < width; ++x)
        if (pixels[x * 4 + 3] != 255)
            return true;
    return false;
}

enum class Interlace { None, LastPass, Whole };

// Reads the picture's rows into `reading.averager`; false where libpng stopped it.
bool readRows(PngReading& reading, Interlace interlace, png_uint_32 width, png_uint_32 height)
{
    if (setjmp(png_jmpbuf(reading.png)))
        return false;
    png_structp png = reading.png;
    if (interlace == Interlace::Whole) {
        const int passes = png_set_interlace_handling(png);
        (void)passes;
        png_read_update_info(png, reading.info);
        png_read_image(png, reading.wholeRows.data());
        for (png_uint_32 y = 0; y < height; ++y)
            reading.averager->add(reading.wholeRows[y], int(y), reading.channels);
    } else if (interlace == Interlace::LastPass) {
        png_read_update_info(png, reading.info);
        // Without interlace handling libpng hands each pass's rows as they are coded; the last
        // pass holds the odd rows, every pixel of them.
        for (int pass = 0; pass < 7; ++pass) {
            const png_uint_32 rows = PNG_PASS_ROWS(height, pass);
            const png_uint_32 columns = PNG_PASS_COLS(width, pass);
            if (rows == 0 || columns == 0)
                continue;
            for (png_uint_32 y = 0; y < rows; ++y) {
                png_read_row(png, reading.row.data(), nullptr);
                if (pass == 6)
                    reading.averager->add(reading.row.data(), int(y), reading.channels);
                else if (!reading.transparent)
                    reading.transparent = anyTransparent(reading.row.data(), columns, reading.channels);
            }
        }
    } else {
        png_read_update_info(png, reading.info);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, reading.row.data(), nullptr);
            reading.averager->add(reading.row.data(), int(y), reading.channels);
        }
    }
    png_read_end(png, nullptr);
    return true;
}

// Sets the reading's header and transformations; false where libpng stopped it.
bool readHeader(PngReading& reading, png_uint_32* width, png_uint_32* height, bool* interlaced, QByteArray* icc)
{
    if (setjmp(png_jmpbuf(reading.png)))
        return false;
    png_structp png = reading.png;
    png_infop info = reading.info;
    png_read_info(png, info);
    int depth = 0;
    int colourType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, width, height, &depth, &colourType, &interlace, nullptr, nullptr);
    *interlaced = interlace != PNG_INTERLACE_NONE;
    // Red, green, blue and alpha where the file has any, a byte each, whatever the file holds.
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    const bool transparencyChunk = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparencyChunk)
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_scale_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    reading.channels = (colourType & PNG_COLOR_MASK_ALPHA) || transparencyChunk ? 4 : 3;
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 profileLength = 0;
    if (png_get_iCCP(png, info, &name, &compression, &profile, &profileLength) != 0 && profile && profileLength > 0)
        *icc = QByteArray(reinterpret_cast<const char*>(profile), qsizetype(profileLength));
    return true;
}

} // namespace

ReducedPng reducedPng(const QByteArray& bytes, QSize pixels, qint64 wholePixels)
{
    ReducedPng result;
    PngSource source(reinterpret_cast<const uchar*>(bytes.constData()), size_t(bytes.size()));
    PngReading reading;
    reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, pngFailed, pngWarned);
    if (!reading.png)
        return result;
    reading.info = png_create_info_struct(reading.png);
    png_set_read_fn(reading.png, &source, readPngBytes);
    // The chunks' check sums are judged before a picture is read (pictureDamage), and cover the
    // compressed data: neither they nor its own check sum are computed again.
    png_set_crc_action(reading.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(reading.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON); // the data's chunks' check sums hold
#endif
    png_set_user_limits(reading.png, 0x7fffffff, 0x7fffffff);
    const auto done = [&reading] { png_destroy_read_struct(&reading.png, &reading.info, nullptr); };
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool interlaced = false;
    QByteArray icc;
    if (!reading.info || !readHeader(reading, &width, &height, &interlaced, &icc) || width == 0 || height == 0
        || width > png_uint_32(std::numeric_limits<int>::max() / 4) || height > png_uint_32(std::numeric_limits<int>::max())) {
        result.error = source.error;
        done();
        return result;
    }
    const QSize stored{int(width), int(height)};
    QSize wanted = pixels.isEmpty() ? stored : pixels.boundedTo(stored);
    Interlace interlace = Interlace::None;
    QSize rowsRead = stored;
    if (interlaced) {
        const bool halfOrLess = height >= 2 && qint64(wanted.height()) * 2 <= qint64(height);
        interlace = halfOrLess || qint64(width) * height > wholePixels ? Interlace::LastPass : Interlace::Whole;
        if (interlace == Interlace::LastPass) {
            if (height < 2) // the last pass holds no row
                interlace = Interlace::Whole;
            else
                rowsRead.setHeight(int(height / 2));
        }
    }
    const QSize averaged = averagedSize(rowsRead, wanted.boundedTo(rowsRead));
    RowAverager averager(rowsRead.width(), rowsRead.height(), averaged);
    reading.averager = &averager;
    reading.row.resize(size_t(width) * 4);
    if (interlace == Interlace::Whole) {
        const size_t rowBytes = size_t(width) * size_t(reading.channels);
        reading.whole.resize(rowBytes * height);
        for (png_uint_32 y = 0; y < height; ++y)
            reading.wholeRows.push_back(reading.whole.data() + rowBytes * y);
    }
    if (!averager.ready() || !readRows(reading, interlace, width, height)) {
        result.error = source.error;
        done();
        return result;
    }
    done();
    result.transparent = averager.transparent() || reading.transparent;
    QImage image = averager.finish();
    if (result.transparent && !image.hasAlphaChannel())
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied); // transparent only where a pass left out lay
    if (image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!icc.isEmpty())
        image.setColorSpace(QColorSpace::fromIccProfile(icc));
    result.image = std::move(image);
    return result;
}

ReducedPng reducedImage(const QImage& image, QSize pixels)
{
    ReducedPng result;
    if (image.isNull())
        return result;
    const QSize wanted = pixels.isEmpty() ? image.size() : pixels.boundedTo(image.size());
    const bool alpha = image.hasAlphaChannel();
    const QImage source =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                || image.format() == QImage::Format_ARGB32_Premultiplied
            ? image
            : image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const bool premultiplied = source.format() == QImage::Format_ARGB32_Premultiplied;
    const QSize averaged = averagedSize(source.size(), wanted);
    RowAverager averager(source.width(), source.height(), averaged);
    if (!averager.ready())
        return result;
    std::vector<uchar> row(size_t(source.width()) * 4);
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = row.data();
        for (int x = 0; x < source.width(); ++x, out += 4) {
            const QRgb pixel = premultiplied ? qUnpremultiply(line[x]) : line[x];
            out[0] = uchar(qRed(pixel));
            out[1] = uchar(qGreen(pixel));
            out[2] = uchar(qBlue(pixel));
            out[3] = alpha ? uchar(qAlpha(pixel)) : 255;
        }
        averager.add(row.data(), y, 4);
    }
    result.transparent = averager.transparent();
    QImage reduced = averager.finish();
    if (reduced.size() != wanted)
        reduced = reduced.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    reduced.setColorSpace(image.colorSpace());
    result.image = std::move(reduced);
    return result;
}

} // namespace rtf
