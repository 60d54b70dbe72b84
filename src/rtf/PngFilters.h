#pragma once
#include <QtGlobal>

#include <cstddef>
#include <cstdlib>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The filters a PNG's rows are written through, undone: each byte of a row was stored as its
// difference from a guess made of the bytes before it (to its left a pixel back, above, or both).
namespace rtf {

// Sets `row` (`length` bytes, without its filter byte) right from its filter `filter` (0 to 4) and
// `prior`, the row above as set right (zeros above the first). `pixelBytes` is the bytes of a whole
// pixel, at least 1. False for a filter no PNG has; the row is left as it was.
bool unfilterPngRow(uchar* row, const uchar* prior, size_t length, int pixelBytes, int filter);

// The Paeth guess of a byte from the byte to its left, above and above-left: whichever lies nearest
// to left + above - aboveLeft, left before above before above-left.
inline uchar paethGuess(int left, int above, int aboveLeft)
{
    const int towardLeft = std::abs(above - aboveLeft);
    const int towardAbove = std::abs(left - aboveLeft);
    const int towardAboveLeft = std::abs(left + above - 2 * aboveLeft);
    if (towardLeft <= towardAbove && towardLeft <= towardAboveLeft)
        return uchar(left);
    return uchar(towardAbove <= towardAboveLeft ? above : aboveLeft);
}

#ifdef __SSE2__
// The Paeth guess of each of eight bytes, widened to 16 bits a lane, from the byte to its left `a`,
// above `b` and above-left `c`: whichever lies nearest to a + b - c, a before b before c.
inline __m128i paethGuesses(__m128i a, __m128i b, __m128i c)
{
    const __m128i zero = _mm_setzero_si128();
    const auto absolute = [&zero](__m128i value) { return _mm_max_epi16(value, _mm_sub_epi16(zero, value)); };
    const __m128i towardLeftSigned = _mm_sub_epi16(b, c);
    const __m128i towardAboveSigned = _mm_sub_epi16(a, c);
    const __m128i towardLeft = absolute(towardLeftSigned);
    const __m128i towardAbove = absolute(towardAboveSigned);
    const __m128i towardAboveLeft = absolute(_mm_add_epi16(towardLeftSigned, towardAboveSigned));
    const __m128i least = _mm_min_epi16(towardAboveLeft, _mm_min_epi16(towardLeft, towardAbove));
    const __m128i takeLeft = _mm_cmpeq_epi16(towardLeft, least);
    const __m128i takeAbove = _mm_cmpeq_epi16(towardAbove, least);
    const __m128i aboveOrAboveLeft = _mm_or_si128(_mm_and_si128(takeAbove, b), _mm_andnot_si128(takeAbove, c));
    return _mm_or_si128(_mm_and_si128(takeLeft, a), _mm_andnot_si128(takeLeft, aboveOrAboveLeft));
}
#endif

} // namespace rtf
