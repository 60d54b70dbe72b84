#include "rtf/JpegCoefficients.h"
#include "rtf/LargePages.h"
#include "rtf/ProgressiveScans.h"

#include <QDir>
#include <QTemporaryFile>
#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>
#include <sys/mman.h>
#include <unistd.h>

namespace rtf {

namespace {

// The rows of blocks of every component that wait in the file held in memory at once, counted
// within the bound: forward a window at a time, each a few megabytes read or written in one call.
constexpr qint64 WindowBytes = qint64(16) << 20;

// A photograph's file held beside its coefficients within the bound, as a 48-Mpx phone photograph
// at a quality cameras use (colour at half each way) comes: a longer file leaves as much less of
// its 144 MB of coefficients in memory. With the picture decoded and reduced (about 24 MB at 2000
// by 1500) a reading by any door peaks under 190 MB.
constexpr qint64 FileBesideCoefficients = qint64(8) << 20;

// The coefficients the decoder's inverse transform reads of a block it writes `size` pixels
// across: the first `size` each way, but for its halved and quartered sizes, which skip the
// even ones it leaves out; every one at full size (none kept apart). The others' values never
// reach a pixel: only whether they are zero matters, to read the later scans that refine them.
quint64 readCoefficients(int size)
{
    int ways = 0; // of the eight rows (and as many columns), those read
    switch (size) {
    case 1:
        ways = 0b1;
        break;
    case 2:
        ways = 0b10101011; // 0, 1, 3, 5, 7
        break;
    case 4:
        ways = 0b11101111; // all but 4
        break;
    case 3:
    case 5:
    case 6:
    case 7:
        ways = (1 << size) - 1;
        break;
    default:
        return 0;
    }
    quint64 read = 0;
    for (int row = 0; row < DCTSIZE; ++row)
        for (int column = 0; column < DCTSIZE; ++column)
            if ((ways >> row & 1) && (ways >> column & 1))
                read |= quint64(1) << (row * DCTSIZE + column);
    return read;
}

// Memory as the system maps it, zero already: not written over once more before the decoder writes
// it, and in large pages where the system gives them, as a fault for every small page of a
// hundred megabytes touched once costs more than the decoding.
template <typename T>
class Zeroed {
public:
    Zeroed() = default;
    Zeroed(const Zeroed&) = delete;
    Zeroed& operator=(const Zeroed&) = delete;
    ~Zeroed() { release(); }

    bool make(size_t count)
    {
        release();
        m_bytes = std::max<size_t>(count, 1) * sizeof(T) + LargePage;
        void* mapped = ::mmap(nullptr, m_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) {
            m_bytes = 0;
            return false;
        }
        m_mapped = static_cast<char*>(mapped);
        char* aligned = m_mapped + (LargePage - reinterpret_cast<std::uintptr_t>(m_mapped) % LargePage) % LargePage;
        adviseLargePages(aligned, qint64(m_bytes - size_t(aligned - m_mapped)));
        m_data = reinterpret_cast<T*>(aligned);
        return true;
    }
    T* get() const { return m_data; }

private:
    static constexpr size_t LargePage = size_t(2) << 20;
    void release()
    {
        if (m_mapped)
            ::munmap(m_mapped, m_bytes);
        m_mapped = nullptr;
        m_data = nullptr;
    }
    char* m_mapped = nullptr;
    size_t m_bytes = 0;
    T* m_data = nullptr;
};

// A component's blocks kept short, all in memory: the coefficients its inverse transform reads, in
// full, and whether each other is zero. The scans are read straight into them; the decoder is
// handed the rows it asks for to decode written out whole in a few rows of its own.
struct ShortBlocks {
    quint64 read = 0;              // the coefficients kept in full; none where blocks are kept whole
    std::vector<int> places;       // their places in a block, in order
    Zeroed<JCOEF> values;          // each block's kept coefficients
    Zeroed<quint64> nonZero;       // each block's coefficients that are not zero
    ShortComponent blocks;         // the two as the scans' reader writes them
    std::vector<JCOEF> written;    // the rows handed to the decoder
    std::vector<JBLOCKROW> rowsOut;

    static qint64 blockBytes(quint64 read)
    {
        return qint64(std::popcount(read)) * qint64(sizeof(JCOEF)) + qint64(sizeof(quint64));
    }
};

// One component's blocks: its first rows held in memory throughout, the rest in the file but for a
// window of consecutive rows of them.
struct BlockRows {
    JDIMENSION blocksPerRow = 0;
    JDIMENSION rows = 0;
    JDIMENSION mostAccessed = 0; // rows the decoder asks for at once
    JDIMENSION resident = 0;     // the first rows, never in the file
    JDIMENSION windowRows = 0;   // of the rows after them; none where every row is resident
    JDIMENSION first = 0;        // the first row of the window
    bool dirty = false;          // the window holds what the file does not yet
    qint64 offset = 0;           // of its rows past the resident ones in the file
    Zeroed<JCOEF> held;          // the resident rows, then the window
    std::vector<JBLOCKROW> rowsAt; // every row, a window's row where the window now stands
    ShortBlocks shortened;

    qint64 rowBytes() const { return qint64(blocksPerRow) * qint64(sizeof(JBLOCK)); }
    bool isShort() const { return shortened.read != 0; }
    qint64 shortBytes(quint64 read) const
    {
        return qint64(blocksPerRow) * rows * ShortBlocks::blockBytes(read) + rowBytes() * mostAccessed;
    }
    JBLOCKROW rowIn(size_t row) { return reinterpret_cast<JBLOCKROW>(held.get() + row * blocksPerRow * DCTSIZE2); }
    // The window's rows at its place.
    void placeWindow()
    {
        for (JDIMENSION row = 0; row < windowRows; ++row)
            rowsAt[first + row] = rowIn(size_t(resident) + row);
    }
};

// The rows from `first` written out whole for the decoder to decode: the kept coefficients, zeros
// elsewhere (the rows' other places are never written).
JBLOCKARRAY handOut(BlockRows& array, JDIMENSION first, JDIMENSION count)
{
    ShortBlocks& kept = array.shortened;
    const size_t perBlock = kept.places.size();
    for (JDIMENSION row = 0; row < count; ++row) {
        JCOEF* block = kept.written.data() + size_t(row) * array.blocksPerRow * DCTSIZE2;
        const JCOEF* values = kept.values.get() + size_t(first + row) * array.blocksPerRow * perBlock;
        for (JDIMENSION b = 0; b < array.blocksPerRow; ++b, block += DCTSIZE2, values += perBlock)
            for (size_t k = 0; k < perBlock; ++k)
                block[kept.places[k]] = values[k];
    }
    return kept.rowsOut.data();
}

bool isNoRoom(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

} // namespace

struct CoefficientsAside::Held : ProgressiveScanReader {
    std::deque<BlockRows> arrays; // their addresses stand for the decoder's arrays
    QTemporaryFile file;
    qint64 inMemory = 0;
    AsideFault fault = AsideFault::None;
    void (*libraryRealize)(j_common_ptr) = nullptr;

    static Held& of(j_common_ptr common)
    {
        return static_cast<Held&>(*static_cast<ProgressiveScanReader*>(common->client_data));
    }

    static jvirt_barray_ptr request(j_common_ptr common, int pool, boolean, JDIMENSION blocksPerRow, JDIMENSION rows,
                                    JDIMENSION mostAccessed)
    {
        if (pool != JPOOL_IMAGE)
            ERREXIT1(common, JERR_BAD_POOL_ID, pool);
        BlockRows& array = of(common).arrays.emplace_back();
        array.blocksPerRow = blocksPerRow;
        array.rows = rows;
        array.mostAccessed = mostAccessed;
        return reinterpret_cast<jvirt_barray_ptr>(&array);
    }

    // Where the picture is decoded smaller, each component's blocks kept short, if all of them so
    // kept fit; else (and for a component decoded at full size) kept whole as below. Where the
    // scans cannot be read into short blocks (coded arithmetically, which no photo program writes,
    // or on a processor that cannot count bits), every block is kept whole.
    static qint64 shorten(j_common_ptr common, Held& held)
    {
        if (!common->is_decompressor)
            return 0;
        auto& info = *reinterpret_cast<j_decompress_ptr>(common);
        if (held.arrays.size() != size_t(info.num_components) || !ProgressiveScanReader::reads(info))
            return 0;
        qint64 bytes = 0;
        for (size_t c = 0; c < held.arrays.size(); ++c)
            if (const quint64 read = readCoefficients(info.comp_info[c].DCT_scaled_size))
                bytes += held.arrays[c].shortBytes(read);
        if (bytes == 0 || bytes > held.inMemory)
            return 0;
        std::array<ShortComponent*, MAX_COMPONENTS> shortened{};
        for (size_t c = 0; c < held.arrays.size(); ++c) {
            BlockRows& array = held.arrays[c];
            ShortBlocks& kept = array.shortened;
            kept.read = readCoefficients(info.comp_info[c].DCT_scaled_size);
            if (!kept.read)
                continue;
            for (int place = 0; place < DCTSIZE2; ++place)
                if (kept.read >> place & 1)
                    kept.places.push_back(place);
            const size_t blocks = size_t(array.blocksPerRow) * array.rows;
            if (!kept.values.make(blocks * kept.places.size()) || !kept.nonZero.make(blocks))
                ERREXIT1(common, JERR_OUT_OF_MEMORY, 10);
            kept.blocks.keep(kept.read);
            kept.blocks.values = kept.values.get();
            kept.blocks.nonZero = kept.nonZero.get();
            kept.blocks.blocks = blocks;
            shortened[c] = &kept.blocks;
            kept.written.resize(size_t(array.mostAccessed) * array.blocksPerRow * DCTSIZE2);
            for (JDIMENSION row = 0; row < array.mostAccessed; ++row)
                kept.rowsOut.push_back(reinterpret_cast<JBLOCKROW>(kept.written.data() + size_t(row) * array.blocksPerRow * DCTSIZE2));
        }
        held.takeOver(info, shortened);
        return bytes;
    }

    // Each array's window as many times its rows asked at once as the windows' bytes allow, at
    // least once; the arrays in the order asked (brightness first) resident as far as the bound
    // leaves room beside the windows of those after them; the rest in the file, each array's after
    // the arrays' before it.
    static void realize(j_common_ptr common)
    {
        Held& held = of(common);
        held.libraryRealize(common);
        qint64 room = held.inMemory - shorten(common, held);
        qint64 leastWindow = 0;
        for (const BlockRows& array : held.arrays)
            if (!array.isShort())
                leastWindow += array.rowBytes() * array.mostAccessed;
        const qint64 times = std::max<qint64>(1, WindowBytes / std::max<qint64>(1, leastWindow));
        const auto windowOf = [times](const BlockRows& array) {
            return std::min<qint64>(array.rows, qint64(array.mostAccessed) * times);
        };
        qint64 laterWindows = 0;
        for (const BlockRows& array : held.arrays)
            if (!array.isShort())
                laterWindows += windowOf(array) * array.rowBytes();
        qint64 offset = 0;
        for (BlockRows& array : held.arrays) {
            if (array.isShort())
                continue;
            const qint64 window = windowOf(array) * array.rowBytes();
            laterWindows -= window;
            const qint64 whole = array.rowBytes() * array.rows;
            if (whole + laterWindows <= room) {
                array.resident = array.rows;
            } else {
                const qint64 rows = (room - laterWindows - window) / std::max<qint64>(1, array.rowBytes());
                array.resident = JDIMENSION(std::clamp<qint64>(rows, 0, qint64(array.rows) - 1));
                array.windowRows = JDIMENSION(std::min<qint64>(array.rows - array.resident, windowOf(array)));
            }
            room -= array.rowBytes() * (array.resident + array.windowRows);
            array.first = array.resident;
            array.offset = offset;
            offset += array.rowBytes() * (array.rows - array.resident);
            if (!array.held.make(size_t(array.resident + array.windowRows) * array.blocksPerRow * DCTSIZE2))
                ERREXIT1(common, JERR_OUT_OF_MEMORY, 11);
            array.rowsAt.resize(array.rows);
            for (JDIMENSION row = 0; row < array.resident; ++row)
                array.rowsAt[row] = array.rowIn(row);
            array.placeWindow();
        }
        if (offset > 0 && !held.file.open()) {
            held.fault = isNoRoom(errno) ? AsideFault::NoRoom : AsideFault::Unwritable;
            ERREXIT(common, JERR_TFILE_CREATE);
        }
    }

    // The window's rows written to the file, or read from it (rows never written read as zero).
    static void move(j_common_ptr common, BlockRows& array, bool writing)
    {
        Held& held = of(common);
        const int handle = held.file.handle();
        auto* data = reinterpret_cast<char*>(array.rowIn(array.resident));
        const qint64 bytes = array.rowBytes() * array.windowRows;
        const qint64 at = array.offset + array.rowBytes() * (array.first - array.resident);
        qint64 done = 0;
        while (done < bytes) {
            const ssize_t moved = writing ? ::pwrite(handle, data + done, size_t(bytes - done), off_t(at + done))
                                          : ::pread(handle, data + done, size_t(bytes - done), off_t(at + done));
            if (moved < 0 || (writing && moved == 0)) {
                held.fault = moved < 0 && !isNoRoom(errno) ? AsideFault::Unwritable : AsideFault::NoRoom;
                ERREXIT(common, writing ? JERR_TFILE_WRITE : JERR_TFILE_READ);
            }
            if (moved == 0)
                break; // past the file's end: never written
            done += moved;
        }
        if (!writing)
            std::memset(data + done, 0, size_t(bytes - done));
    }

    static JBLOCKARRAY access(j_common_ptr common, jvirt_barray_ptr pointer, JDIMENSION start, JDIMENSION count,
                              boolean writable)
    {
        BlockRows& array = *reinterpret_cast<BlockRows*>(pointer);
        const JDIMENSION end = start + count;
        if (array.isShort()) {
            if (end > array.rows || count > array.mostAccessed)
                ERREXIT(common, JERR_BAD_VIRTUAL_ACCESS);
            if (!writable)
                return handOut(array, start, count);
            // A scan read into the short blocks themselves: the rows handed out only name them.
            array.shortened.blocks.window = array.shortened.written.data();
            array.shortened.blocks.windowFirst = size_t(start) * array.blocksPerRow;
            return array.shortened.rowsOut.data();
        }
        if (end > array.rows || count > array.mostAccessed || array.rowsAt.empty())
            ERREXIT(common, JERR_BAD_VIRTUAL_ACCESS);
        if (end > array.resident) {
            const JDIMENSION from = std::max(start, array.resident);
            if (from < array.first || end > array.first + array.windowRows) {
                if (array.dirty)
                    move(common, array, true);
                array.dirty = false;
                // Forward from the rows asked, or back so that they end the window; within the rows
                // past the resident ones.
                array.first = from > array.first ? from : std::max(array.resident, end - std::min(end, array.windowRows));
                array.first = std::min(array.first, array.rows - array.windowRows);
                move(common, array, false);
                array.placeWindow();
            }
            if (writable)
                array.dirty = true;
        }
        return array.rowsAt.data() + start;
    }
};

qint64 coefficientRoom(qint64 inMemory, qint64 fileBytes)
{
    return std::max<qint64>(0, inMemory - std::max<qint64>(0, fileBytes - FileBesideCoefficients));
}

qint64 heldCoefficientBytes(qint64 coefficientBytes, qint64 inMemory)
{
    return coefficientBytes <= inMemory ? coefficientBytes : std::min(coefficientBytes, std::max(inMemory, WindowBytes));
}

QString coefficientsFolder()
{
    return QDir::toNativeSeparators(QDir::tempPath());
}

CoefficientsAside::CoefficientsAside() = default;
CoefficientsAside::~CoefficientsAside() = default;

void CoefficientsAside::holdFor(jpeg_decompress_struct& info, qint64 inMemory)
{
    if (!info.progressive_mode)
        return;
    m_held = std::make_unique<Held>();
    m_held->inMemory = inMemory;
    m_held->file.setFileTemplate(QDir::tempPath() + QStringLiteral("/orvelle-coefficients-XXXXXX"));
    m_held->libraryRealize = info.mem->realize_virt_arrays;
    info.client_data = static_cast<ProgressiveScanReader*>(m_held.get());
    info.mem->request_virt_barray = Held::request;
    info.mem->realize_virt_arrays = Held::realize;
    info.mem->access_virt_barray = Held::access;
}

AsideFault CoefficientsAside::fault() const
{
    return m_held ? m_held->fault : AsideFault::None;
}

} // namespace rtf
