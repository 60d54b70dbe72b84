#include "rtf/DecodedLines.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace rtf {

namespace {

// Shares are counted in 1/16384, a line made narrower in 1/128 of a colour's level: both fit the
// 16 bits the processor multiplies pairs of at once, and a sum down the picture stays within 32.
constexpr int ShareBits = 14;
constexpr int LineBits = 7;

quint32 share(qint64 covered, qint64 whole)
{
    return quint32((covered << ShareBits) / whole);
}

} // namespace

// Positions are counted in units that make both sizes whole: an input pixel spans `to` of them, an
// output pixel `from`, so every share is a whole number of units and no rounding drifts along a
// line or down the picture. Each output pixel takes the same number of input pixels, those it does
// not cover with no share, so that every pixel is summed alike.
ScaledLines::ScaledLines(QSize from, QSize to, std::function<void(int row, const QRgb* line)> finished)
    : m_from(from), m_to(to), m_finished(std::move(finished))
{
    const qint64 in = to.width();    // units an input pixel spans
    const qint64 out = from.width(); // units an output pixel spans
    m_taps = int((out + in - 1) / in) + 1;
    m_padded.resize(size_t(from.width() + m_taps));
    m_first.resize(size_t(to.width()));
    m_across.assign(size_t(to.width()) * size_t(m_taps), 0);
    for (int x = 0; x < to.width(); ++x) {
        const qint64 left = x * out;
        const qint64 right = left + out;
        m_first[size_t(x)] = int(left / in);
        for (int tap = 0; tap < m_taps; ++tap) {
            const qint64 pixel = m_first[size_t(x)] + tap;
            const qint64 covered = std::min(right, (pixel + 1) * in) - std::max(left, pixel * in);
            if (covered > 0 && pixel < from.width())
                m_across[size_t(x) * size_t(m_taps) + size_t(tap)] = quint16(share(covered, out));
        }
    }
    m_sum.assign(size_t(to.width()) * 4, 0);
    m_line.assign(size_t(to.width()) * 4, 0);
    m_out.resize(size_t(to.width()));
}

void ScaledLines::add(const QRgb* line)
{
    if (m_row >= m_to.height())
        return;
    // Read from a copy that runs on past the line's end, so that the last pixels' taps with no
    // share read pixels that are there.
    std::copy(line, line + m_from.width(), m_padded.begin());
    narrow(m_padded.data());
    // This line spans [m_in * to, (m_in + 1) * to) down; output row r spans [r * from, (r + 1) * from).
    const qint64 in = m_to.height();
    const qint64 out = m_from.height();
    const qint64 top = m_in * in;
    const qint64 bottom = top + in;
    while (m_row < m_to.height()) {
        const qint64 rowBottom = (m_row + 1) * out;
        sumDown(share(std::min(bottom, rowBottom) - std::max(top, m_row * out), out));
        if (rowBottom > bottom)
            break;
        finishRow();
        if (rowBottom == bottom)
            break;
    }
    ++m_in;
}

#ifdef __SSE2__

// Each output pixel's taps two at a time: the pixels' colours as 16-bit pairs, multiplied by their
// shares and summed pairwise in one instruction.
void ScaledLines::narrow(const QRgb* line)
{
    const __m128i zero = _mm_setzero_si128();
    const quint16* shares = m_across.data();
    const auto colours = [zero](QRgb pixel) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(pixel)), zero); };
    for (size_t x = 0; x < m_first.size(); ++x) {
        const QRgb* pixel = line + m_first[x];
        __m128i sum = zero;
        int tap = 0;
        for (; tap + 1 < m_taps; tap += 2, shares += 2) {
            const __m128i parts = _mm_set1_epi32(int(shares[0] | quint32(shares[1]) << 16));
            sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi16(colours(pixel[tap]), colours(pixel[tap + 1])), parts));
        }
        if (tap < m_taps) {
            sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi16(colours(pixel[tap]), zero), _mm_set1_epi32(*shares)));
            ++shares;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(m_line.data() + 4 * x), _mm_srli_epi32(sum, ShareBits - LineBits));
    }
}

void ScaledLines::sumDown(quint32 part)
{
    const __m128i parts = _mm_set1_epi32(int(part));
    for (size_t i = 0; i < m_sum.size(); i += 4) {
        const __m128i line = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_line.data() + i));
        auto* sum = reinterpret_cast<__m128i*>(m_sum.data() + i);
        _mm_storeu_si128(sum, _mm_add_epi32(_mm_loadu_si128(sum), _mm_madd_epi16(line, parts)));
    }
}

// Four pixels at a time: each sum shifted to its level, packed to bytes, made opaque.
void ScaledLines::finishRow()
{
    constexpr int Bits = ShareBits + LineBits;
    const __m128i opaque = _mm_set1_epi32(int(0xff000000));
    const auto level = [this](size_t at) {
        return _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(m_sum.data() + at)), Bits);
    };
    size_t x = 0;
    for (; x + 4 <= m_out.size(); x += 4) {
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(level(4 * x), level(4 * x + 4)),
                                               _mm_packs_epi32(level(4 * x + 8), level(4 * x + 12)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(m_out.data() + x), _mm_or_si128(bytes, opaque));
    }
    finishPixels(x);
}

#else

void ScaledLines::narrow(const QRgb* line)
{
    const quint16* shares = m_across.data();
    for (size_t x = 0; x < m_first.size(); ++x) {
        const QRgb* pixel = line + m_first[x];
        quint32 sum[4] = {};
        for (int tap = 0; tap < m_taps; ++tap, ++shares)
            for (int c = 0; c < 4; ++c)
                sum[c] += quint32(*shares) * (pixel[tap] >> (8 * c) & 0xff);
        for (int c = 0; c < 4; ++c)
            m_line[4 * x + size_t(c)] = sum[c] >> (ShareBits - LineBits);
    }
}

void ScaledLines::sumDown(quint32 part)
{
    for (size_t i = 0; i < m_sum.size(); ++i)
        m_sum[i] += part * m_line[i];
}

void ScaledLines::finishRow()
{
    finishPixels(0);
}

#endif

// The pixels of the output line from `x` on, one at a time, opaque whatever the shares' truncation
// makes of their opacity; the line handed on.
void ScaledLines::finishPixels(size_t x)
{
    constexpr int Bits = ShareBits + LineBits;
    for (; x < m_out.size(); ++x) {
        QRgb pixel = 0xff000000;
        for (int c = 0; c < 3; ++c)
            pixel |= std::min<quint32>(255, m_sum[4 * x + size_t(c)] >> Bits) << (8 * c);
        m_out[x] = pixel;
    }
    m_finished(m_row, m_out.data());
    std::fill(m_sum.begin(), m_sum.end(), 0);
    ++m_row;
}

TurnedRows::TurnedRows(QImage& image, QImageIOHandler::Transformations turn, int width)
    : m_image(image), m_clockwise(turn == QImageIOHandler::TransformationRotate90), m_width(width),
      m_height(image.width()), m_band(size_t(width) * BandRows)
{
}

void TurnedRows::put(int row, const QRgb* line)
{
    if (m_rows == BandRows)
        finish();
    if (m_rows == 0)
        m_first = row;
    std::copy(line, line + m_width, m_band.begin() + ptrdiff_t(m_rows) * m_width);
    ++m_rows;
}

void TurnedRows::finish()
{
    for (int x = 0; x < m_width; ++x) {
        const QRgb* from = m_band.data() + x;
        if (m_clockwise) { // the first row becomes the last column
            QRgb* to = reinterpret_cast<QRgb*>(m_image.scanLine(x)) + (m_height - 1 - m_first);
            for (int row = 0; row < m_rows; ++row, from += m_width)
                *to-- = *from;
        } else { // the first row becomes the first column, its last pixel at the top
            QRgb* to = reinterpret_cast<QRgb*>(m_image.scanLine(m_width - 1 - x)) + m_first;
            for (int row = 0; row < m_rows; ++row, from += m_width)
                *to++ = *from;
        }
    }
    m_rows = 0;
}

} // namespace rtf
