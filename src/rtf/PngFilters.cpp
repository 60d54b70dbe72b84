#include "rtf/PngFilters.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>


namespace rtf {

namespace {

// A byte at a time, for any pixel size.
void unfilterBytes(uchar* row, const uchar* prior, size_t length, size_t pixel, int filter)
{
    switch (filter) {
    case 1:
        for (size_t i = pixel; i < length; ++i)
            row[i] = uchar(row[i] + row[i - pixel]);
        break;
    case 3:
        for (size_t i = 0; i < length; ++i)
            row[i] = uchar(row[i] + ((i >= pixel ? row[i - pixel] : 0) + prior[i]) / 2);
        break;
    case 4:
        for (size_t i = 0; i < length; ++i)
            row[i] = uchar(row[i] + (i >= pixel ? paethGuess(row[i - pixel], prior[i], prior[i - pixel]) : prior[i]));
        break;
    default:
        break;
    }
}

#ifdef __SSE2__
// Pixels of three or four bytes, one pixel a step in the low lanes: each guess needs the pixel
// before it set right, so the bytes of one pixel are all a step can take together.
// Three bytes are put together in a register: copied through memory, a word read over three byte
// writes waits for them (a stall of twenty times the step's own work).
template <int Pixel>
__m128i loadPixel(const uchar* at)
{
    if constexpr (Pixel == 4) {
        int bytes = 0;
        std::memcpy(&bytes, at, 4);
        return _mm_cvtsi32_si128(bytes);
    } else {
        return _mm_cvtsi32_si128(int(quint32(at[0]) | quint32(at[1]) << 8 | quint32(at[2]) << 16));
    }
}

template <int Pixel>
void storePixel(uchar* at, __m128i pixel)
{
    const int bytes = _mm_cvtsi128_si32(pixel);
    if constexpr (Pixel == 4) {
        std::memcpy(at, &bytes, 4);
    } else {
        at[0] = uchar(bytes);
        at[1] = uchar(bytes >> 8);
        at[2] = uchar(bytes >> 16);
    }
}

template <int Pixel>
void unfilterPixels(uchar* row, const uchar* prior, size_t length, int filter)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi8(1);
    __m128i left = zero;
    __m128i aboveLeft = zero;
    for (size_t i = 0; i + Pixel <= length; i += Pixel) {
        const __m128i above = loadPixel<Pixel>(prior + i);
        __m128i guess;
        if (filter == 1) {
            guess = left;
        } else if (filter == 3) {
            // The rounded-up mean less the bit it rounded up by.
            guess = _mm_sub_epi8(_mm_avg_epu8(left, above), _mm_and_si128(_mm_xor_si128(left, above), ones));
        } else {
            guess = _mm_packus_epi16(paethGuesses(_mm_unpacklo_epi8(left, zero), _mm_unpacklo_epi8(above, zero),
                                                  _mm_unpacklo_epi8(aboveLeft, zero)),
                                     zero);
        }
        left = _mm_add_epi8(loadPixel<Pixel>(row + i), guess);
        storePixel<Pixel>(row + i, left);
        aboveLeft = above;
    }
}
#endif

} // namespace

bool unfilterPngRow(uchar* row, const uchar* prior, size_t length, int pixelBytes, int filter)
{
    if (filter < 0 || filter > 4)
        return false;
    if (filter == 0)
        return true;
    if (filter == 2) {
        size_t i = 0;
#ifdef __SSE2__
        for (; i + 16 <= length; i += 16) {
            const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)),
                                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), sum);
        }
#endif
        for (; i < length; ++i)
            row[i] = uchar(row[i] + prior[i]);
        return true;
    }
#ifdef __SSE2__
    if (pixelBytes == 4 && length % 4 == 0) {
        unfilterPixels<4>(row, prior, length, filter);
        return true;
    }
    if (pixelBytes == 3 && length % 3 == 0) {
        unfilterPixels<3>(row, prior, length, filter);
        return true;
    }
#endif
    unfilterBytes(row, prior, length, size_t(std::max(pixelBytes, 1)), filter);
    return true;
}

} // namespace rtf
