#pragma once
#include <QtGlobal>
#include <memory>

struct jpeg_decompress_struct;

// A progressive JPEG's decoder keeps every block's coefficients until its last scan: a 48-Mpx
// photograph coded at full colour holds 288 MB of them, twice what one coded as cameras code it
// holds. Past the bound of what a picture's reading holds, they are kept in a temporary file and
// only a window of rows of blocks in memory, as libjpeg's own backing store would keep them
// (libjpeg-turbo builds none).
namespace rtf {

// What the decoder holds in memory of `coefficientBytes` of coefficients: all of them within
// `inMemory`, else its window of them.
qint64 heldCoefficientBytes(qint64 coefficientBytes, qint64 inMemory);

// Set on a decoder whose header is read, before its decompression starts; lives as long as the
// decoding. Where the coefficients come to at most `inMemory` bytes, or the JPEG is not
// progressive, the decoder keeps them as it does of itself.
class CoefficientsAside {
public:
    CoefficientsAside();
    ~CoefficientsAside();
    CoefficientsAside(const CoefficientsAside&) = delete;
    CoefficientsAside& operator=(const CoefficientsAside&) = delete;

    void holdFor(jpeg_decompress_struct& info, qint64 inMemory);

    struct Held;

private:
    std::unique_ptr<Held> m_held;
};

} // namespace rtf
