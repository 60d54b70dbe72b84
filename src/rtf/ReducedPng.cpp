#include "rtf/ReducedPng.h"

#include <QColorSpace>
#include <QImageIOHandler>
#include <QtEndian>
#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <limits>
#include <vector>

#include <png.h>

namespace rtf {

namespace {

// Rows of four bytes a pixel in QRgb's order, added up into the pixels of a smaller picture: each
// source pixel counts whole for the one result pixel its place falls in, so every result pixel is
// the mean of a block of one or two widths and heights. A pixel not fully opaque counts by its
// alpha (premultiplied), so a transparent pixel lends no colour to its opaque neighbours.
class RowAverager {
public:
    RowAverager(int sourceWidth, int sourceHeight, QSize result)
        : m_sourceHeight(sourceHeight), m_binOf(size_t(sourceWidth)), m_columns(size_t(result.width()), 0),
          m_sums(size_t(result.width()) * 4, 0)
    {
        if (!QImageIOHandler::allocateImage(result, QImage::Format_ARGB32_Premultiplied, &m_image))
            return;
        for (int x = 0; x < sourceWidth; ++x) {
            m_binOf[size_t(x)] = int(qint64(x) * result.width() / sourceWidth);
            ++m_columns[size_t(m_binOf[size_t(x)])];
        }
    }

    bool ready() const { return !m_image.isNull(); }
    bool transparent() const { return m_transparent; }

    // The next source row, `row` its index among the source's rows.
    void add(const uchar* pixels, int row)
    {
        const int line = int(qint64(row) * m_image.height() / m_sourceHeight);
        if (line != m_line)
            flush();
        m_line = line;
        ++m_rows;
        quint32* sums = m_sums.data();
        const int width = int(m_binOf.size());
        for (int x = 0; x < width; ++x, pixels += 4) {
            quint32* sum = sums + size_t(m_binOf[size_t(x)]) * 4;
            const quint32 alpha = pixels[3];
            if (alpha == 255) {
                sum[0] += pixels[0];
                sum[1] += pixels[1];
                sum[2] += pixels[2];
                sum[3] += 255;
                continue;
            }
            m_transparent = true;
            sum[0] += premultiplied(pixels[0], alpha);
            sum[1] += premultiplied(pixels[1], alpha);
            sum[2] += premultiplied(pixels[2], alpha);
            sum[3] += alpha;
        }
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

    void flush()
    {
        if (m_rows == 0 || m_line < 0)
            return;
        uchar* out = m_image.scanLine(m_line);
        for (size_t bin = 0; bin < m_columns.size(); ++bin) {
            const quint32 count = quint32(m_columns[bin]) * quint32(m_rows);
            quint32* sum = m_sums.data() + bin * 4;
            for (int channel = 0; channel < 4; ++channel) {
                *out++ = count > 0 ? uchar((sum[channel] + count / 2) / count) : 0;
                sum[channel] = 0;
            }
        }
        m_rows = 0;
    }

    int m_sourceHeight;
    std::vector<int> m_binOf;
    std::vector<int> m_columns;
    std::vector<quint32> m_sums;
    QImage m_image;
    int m_line = -1;
    int m_rows = 0;
    bool m_transparent = false;
};

// The file's bytes as libpng asks for them.
struct PngSource {
    const uchar* data = nullptr;
    size_t size = 0;
    size_t at = 0;
    QString error;
};

void readPngBytes(png_structp png, png_bytep out, size_t length)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->at)
        png_error(png, "the file ends before its picture does");
    std::memcpy(out, source->data + source->at, length);
    source->at += length;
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
    bool transparent = false; // seen in a row the averager does not take
};

bool anyTransparent(const uchar* pixels, png_uint_32 width)
{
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
            reading.averager->add(reading.wholeRows[y], int(y));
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
                    reading.averager->add(reading.row.data(), int(y));
                else if (!reading.transparent)
                    reading.transparent = anyTransparent(reading.row.data(), columns);
            }
        }
    } else {
        png_read_update_info(png, reading.info);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, reading.row.data(), nullptr);
            reading.averager->add(reading.row.data(), int(y));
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
    // Four bytes a pixel in QRgb's order, whatever the file holds.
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
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !transparencyChunk)
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        png_set_bgr(png);
    else
        png_set_swap_alpha(png);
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
    PngSource source{reinterpret_cast<const uchar*>(bytes.constData()), size_t(bytes.size()), 0, {}};
    PngReading reading;
    reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, pngFailed, pngWarned);
    if (!reading.png)
        return result;
    reading.info = png_create_info_struct(reading.png);
    png_set_read_fn(reading.png, &source, readPngBytes);
    // The chunks' check sums are judged before a picture is read (pictureDamage); the data's own
    // check sum still is, as it comes.
    png_set_crc_action(reading.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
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
        reading.whole.resize(size_t(width) * height * 4);
        for (png_uint_32 y = 0; y < height; ++y)
            reading.wholeRows.push_back(reading.whole.data() + size_t(y) * width * 4);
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

} // namespace rtf
