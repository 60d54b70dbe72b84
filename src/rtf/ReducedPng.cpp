#include "rtf/ReducedPng.h"

#include "rtf/PngStream.h"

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

    // The result, opaque in form where every pixel of it is: a pixel a little short of opaque among
    // opaque ones may average to opaque.
    QImage finish()
    {
        flush();
        if (m_transparent)
            m_transparent = !opaqueImage(m_image);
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

    static bool opaqueImage(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            if (!opaque(image.constScanLine(y), size_t(image.width())))
                return false;
        return true;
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

void readPngBytes(png_structp png, png_bytep out, size_t length)
{
    // libpng jumps back past this frame: nothing here may be left to destroy, so the stream's own
    // words stay with it and libpng is given a constant.
    if (!static_cast<PngStream*>(png_get_io_ptr(png))->read(out, length))
        png_error(png, "the file ends before its picture does");
}

[[noreturn]] void pngFailed(png_structp png, png_const_charp message)
{
    // The first words said are why: the stream's, where it stopped the reading.
    if (QString& error = static_cast<PngStream*>(png_get_error_ptr(png))->error(); error.isEmpty())
        error = QString::fromUtf8(message);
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
    bool plainRows = false; // eight bits a channel of red, green, blue and alpha if any, as they stand
};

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
    reading.plainRows = depth == 8 && (colourType == PNG_COLOR_TYPE_RGB || colourType == PNG_COLOR_TYPE_RGB_ALPHA)
                        && !transparencyChunk;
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
    PngStream source(reinterpret_cast<const uchar*>(bytes.constData()), size_t(bytes.size()));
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
        result.error = source.error();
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
    // A photograph's rows need nothing of libpng: they are taken as they inflate, set right.
    const bool plain = interlace == Interlace::None && reading.plainRows && source.givesRows();
    int row = 0;
    const auto add = [&averager, &row, &reading](const uchar* pixels) { averager.add(pixels, row++, reading.channels); };
    if (!averager.ready() || !(plain ? source.eachRow(height, add) : readRows(reading, interlace, width, height))) {
        result.error = source.error();
        done();
        return result;
    }
    done();
    QImage image = averager.finish();
    result.transparent = averager.transparent();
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
    QImage reduced = averager.finish();
    result.transparent = averager.transparent();
    if (reduced.size() != wanted)
        reduced = reduced.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    reduced.setColorSpace(image.colorSpace());
    result.image = std::move(reduced);
    return result;
}

} // namespace rtf
