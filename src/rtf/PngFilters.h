#pragma once
#include <QtGlobal>

#include <cstddef>

// The filters a PNG's rows are written through, undone: each byte of a row was stored as its
// difference from a guess made of the bytes before it (to its left a pixel back, above, or both).
namespace rtf {

// Sets `row` (`length` bytes, without its filter byte) right from its filter `filter` (0 to 4) and
// `prior`, the row above as set right (zeros above the first). `pixelBytes` is the bytes of a whole
// pixel, at least 1. False for a filter no PNG has; the row is left as it was.
bool unfilterPngRow(uchar* row, const uchar* prior, size_t length, int pixelBytes, int filter);

} // namespace rtf
