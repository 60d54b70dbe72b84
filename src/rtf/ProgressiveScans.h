#pragma once
// Included only by sources kept out of the unity batches: libjpeg's headers define macros.
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

// libjpeg reads a progressive JPEG's refining scans a coefficient at a time, zero or not, for
// every block of every scan: for a 48-Mpx photograph coded at full colour, most of a second. Where
// a picture is decoded smaller, its blocks are kept short (the coefficients the smaller inverse
// transform reads, and of the others whether each is zero), and the scans' coded data is read here
// straight into them: a refining scan passes over the coefficients that are not zero alone,
// reading past the correction bits of those no pixel reads at once. Every bit is taken from the
// data, and every warning raised, where libjpeg's own reading takes and raises it, so a picture is
// judged and decoded as libjpeg alone would.
namespace rtf {

// One component's blocks kept short.
struct ShortComponent {
    JCOEF* values = nullptr;     // each block's kept coefficients, `perBlock` of them
    quint64* nonZero = nullptr;  // each block's coefficients past the first that are not zero,
                                 // a bit each at its place in the zigzag order
    size_t perBlock = 0;
    size_t blocks = 0;
    std::array<signed char, DCTSIZE2> keptAt{}; // by place in the zigzag order: the kept index, or -1
    quint64 kept = 0;                           // the kept places in the zigzag order
    const JCOEF* window = nullptr;              // the rows last handed to the decoder for a scan
    size_t windowFirst = 0;                     // the first of their blocks

    // Keeps the coefficients `read` marks, a bit each at its place in a block, in `values`, in
    // the block's order.
    void keep(quint64 read);
};

// Where the scans of a Huffman-coded progressive JPEG are read into short blocks. The decoder's
// `client_data` points at it.
class ProgressiveScanReader {
public:
    // Whether `info`'s scans can be read here: Huffman-coded progressive ones, on a processor
    // that counts bits.
    static bool reads(const jpeg_decompress_struct& info);

    // Reads every DC scan, and every AC scan of a component kept short (`components[c]` set), from
    // the scan after this on; the others as libjpeg does. Called once the decoder's virtual arrays
    // are realized, before its first scan starts.
    void takeOver(jpeg_decompress_struct& info, const std::array<ShortComponent*, MAX_COMPONENTS>& components);

    struct Table {
        int maxCode[18]{};
        int valueOffset[18]{};
        quint16 lookahead[1 << 8]{}; // a code of 8 bits or fewer: its length << 8 | its value
        quint16 quick[1 << 10]{};    // a code of 10 bits or fewer, the same; 0 for a longer one
        const UINT8* values = nullptr;
    };

    struct Scan {
        quint64 bits = 0;
        int bitsLeft = 0;
        unsigned int endOfBands = 0;
        int lastDc[MAX_COMPS_IN_SCAN]{};
        unsigned int restartsToGo = 0;
        Table dc[NUM_HUFF_TBLS];
        Table ac;
        ShortComponent* inScan[MAX_COMPS_IN_SCAN]{}; // null for a component kept whole
    };

    Scan scan; // the scan now read

private:
    static void startPass(j_decompress_ptr info);
    std::array<ShortComponent*, MAX_COMPONENTS> m_components{};
    void (*m_libraryStartPass)(j_decompress_ptr) = nullptr;
};

} // namespace rtf
