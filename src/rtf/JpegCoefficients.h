#pragma once
#include <QString>
#include <QtGlobal>
#include <memory>

struct jpeg_decompress_struct;

// A progressive JPEG's decoder keeps every block's coefficients until its last scan: a 48-Mpx
// photograph coded at full colour holds 288 MB of them, twice what one coded as cameras code it
// holds. Decoded smaller, a picture's blocks keep in full only the coefficients the smaller
// inverse transform reads, and of the others whether each is zero: a fifth as much at three
// eighths of the size. Blocks kept whole past the bound of what a picture's reading holds stay in
// memory as far as the bound allows, brightness first (most scans pass over it), and the rest wait
// in a temporary file but for a window of them, as libjpeg's own backing store would keep them
// (libjpeg-turbo builds none).
namespace rtf {

// What the decoder holds in memory of `coefficientBytes` of coefficients: all of them within
// `inMemory`, else as much as `inMemory` allows (at least its windows).
qint64 heldCoefficientBytes(qint64 coefficientBytes, qint64 inMemory);

// What the coefficients of a progressive JPEG whose file of `fileBytes` is held whole beside them
// may hold in memory: `inMemory`, less what the file takes past the few tens of megabytes a
// photograph's file is counted at beside them, so the two together keep within the bound.
qint64 coefficientRoom(qint64 inMemory, qint64 fileBytes);

// Why what is kept aside could not be: the temporary folder's disk full (or the file past what the
// system lets this program write), or the folder not written to at all.
enum class AsideFault { None, NoRoom, Unwritable };

// The folder the coefficients are kept aside in, as the user knows it.
QString coefficientsFolder();

// Set on a decoder whose header is read, before its decompression starts; lives as long as the
// decoding. A JPEG that is not progressive the decoder reads as it does of itself.
class CoefficientsAside {
public:
    CoefficientsAside();
    ~CoefficientsAside();
    CoefficientsAside(const CoefficientsAside&) = delete;
    CoefficientsAside& operator=(const CoefficientsAside&) = delete;

    void holdFor(jpeg_decompress_struct& info, qint64 inMemory);

    // Why the decoding failed where it failed keeping its coefficients aside; None otherwise.
    AsideFault fault() const;

    struct Held;

private:
    std::unique_ptr<Held> m_held;
};

} // namespace rtf
