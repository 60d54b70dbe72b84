#include "rtf/PngStream.h"

#include "rtf/PngFilters.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include <isa-l/igzip_lib.h>

namespace rtf {

class PngStream::Inflating {
public:
    Inflating(const uchar* data, size_t size) : m_data(data), m_size(size)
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

    // Whether the picture's rows, set right here, can be taken straight from the inflating.
    bool givesRows() const { return m_inflated && m_rowBytes > 0 && (m_inflating || m_ended); }

    // Hands `rows` rows to `visit`, each without its filter byte, inflating as far as they need;
    // false where the data is damaged or ends first.
    bool eachRow(quint32 rows, const std::function<void(const uchar*)>& visit)
    {
        const size_t line = m_rowBytes + 1;
        for (quint32 done = 0;;) {
            for (; m_held - m_given >= line && done < rows; m_given += line, ++done)
                visit(m_rows.data() + m_given + 1);
            if (done == rows)
                return true;
            if (m_ended || m_rowBytes == 0) {
                error = QStringLiteral("the picture's data ends before its rows do");
                return false;
            }
            bool finished = false;
            if (!inflateRows(&finished))
                return false;
            m_held = m_rows.size() - m_inflate->avail_out;
            m_given = 0;
            unfilterRows(m_rows.data(), m_held);
            m_ended = finished;
            if (m_rowBytes == 0) {
                error = QStringLiteral("a row of the picture names a filter no PNG has");
                return false;
            }
        }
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
        m_held = inflated;
        m_given = 0;
        m_ended = finished;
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
    size_t m_held = 0;   // the bytes of m_rows inflated
    size_t m_given = 0;  // of them, those handed to eachRow
    bool m_ended = false; // the stream has inflated to its end
};

PngStream::PngStream(const uchar* data, size_t size) : m_inflating(std::make_unique<Inflating>(data, size)) {}

PngStream::~PngStream() = default;

bool PngStream::read(uchar* out, size_t length)
{
    return m_inflating->read(out, length);
}

bool PngStream::givesRows() const
{
    return m_inflating->givesRows();
}

bool PngStream::eachRow(quint32 rows, const std::function<void(const uchar*)>& visit)
{
    return m_inflating->eachRow(rows, visit);
}

QString& PngStream::error()
{
    return m_inflating->error;
}

} // namespace rtf
