#include "rtf/JpegCoefficients.h"

#include <QDir>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>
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
    std::vector<JCOEF> held;     // the resident rows, then the window
    std::vector<JBLOCKROW> rowsAt; // every row, a window's row where the window now stands

    qint64 rowBytes() const { return qint64(blocksPerRow) * qint64(sizeof(JBLOCK)); }
    JBLOCKROW rowIn(size_t row) { return reinterpret_cast<JBLOCKROW>(held.data() + row * blocksPerRow * DCTSIZE2); }
    // The window's rows at its place.
    void placeWindow()
    {
        for (JDIMENSION row = 0; row < windowRows; ++row)
            rowsAt[first + row] = rowIn(size_t(resident) + row);
    }
};

qint64 roundedUp(qint64 value, qint64 multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

// The coefficients the decoder of `info` keeps: each component's blocks, whole coding units of them.
qint64 coefficientBytesOf(const jpeg_decompress_struct& info)
{
    qint64 bytes = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        bytes += roundedUp(component.width_in_blocks, component.h_samp_factor)
                 * roundedUp(component.height_in_blocks, component.v_samp_factor) * qint64(sizeof(JBLOCK));
    }
    return bytes;
}

bool isNoRoom(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

} // namespace

struct CoefficientsAside::Held {
    std::deque<BlockRows> arrays; // their addresses stand for the decoder's arrays
    QTemporaryFile file;
    qint64 inMemory = 0;
    AsideFault fault = AsideFault::None;
    void (*libraryRealize)(j_common_ptr) = nullptr;

    static Held& of(j_common_ptr common) { return *static_cast<Held*>(common->client_data); }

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

    // Each array's window as many times its rows asked at once as the windows' bytes allow, at
    // least once; the arrays in the order asked (brightness first) resident as far as the bound
    // leaves room beside the windows of those after them; the rest in the file, each array's after
    // the arrays' before it.
    static void realize(j_common_ptr common)
    {
        Held& held = of(common);
        held.libraryRealize(common);
        qint64 leastWindow = 0;
        for (const BlockRows& array : held.arrays)
            leastWindow += array.rowBytes() * array.mostAccessed;
        const qint64 times = std::max<qint64>(1, WindowBytes / std::max<qint64>(1, leastWindow));
        const auto windowOf = [times](const BlockRows& array) {
            return std::min<qint64>(array.rows, qint64(array.mostAccessed) * times);
        };
        qint64 laterWindows = 0;
        for (const BlockRows& array : held.arrays)
            laterWindows += windowOf(array) * array.rowBytes();
        qint64 room = held.inMemory;
        qint64 offset = 0;
        for (BlockRows& array : held.arrays) {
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
            array.held.assign(size_t(array.resident + array.windowRows) * array.blocksPerRow * DCTSIZE2, 0);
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
    if (!info.progressive_mode || coefficientBytesOf(info) <= inMemory)
        return;
    m_held = std::make_unique<Held>();
    m_held->inMemory = inMemory;
    m_held->file.setFileTemplate(QDir::tempPath() + QStringLiteral("/orvelle-coefficients-XXXXXX"));
    m_held->libraryRealize = info.mem->realize_virt_arrays;
    info.client_data = m_held.get();
    info.mem->request_virt_barray = Held::request;
    info.mem->realize_virt_arrays = Held::realize;
    info.mem->access_virt_barray = Held::access;
}

AsideFault CoefficientsAside::fault() const
{
    return m_held ? m_held->fault : AsideFault::None;
}

} // namespace rtf
