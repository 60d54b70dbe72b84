#include "rtf/JpegCoefficients.h"

#include <QDir>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>
#include <unistd.h>

namespace rtf {

namespace {

// The rows of blocks of every component held in memory at once where the rest lie in the file.
constexpr qint64 WindowBytes = qint64(16) << 20;

// One component's blocks: rows of them in the file, a window of consecutive rows in memory.
struct BlockRows {
    JDIMENSION blocksPerRow = 0;
    JDIMENSION rows = 0;
    JDIMENSION mostAccessed = 0; // rows the decoder asks for at once
    JDIMENSION windowRows = 0;
    JDIMENSION first = 0; // the first row of the window
    bool dirty = false;   // the window holds what the file does not yet
    qint64 offset = 0;    // of its rows in the file
    std::vector<JCOEF> window; // its blocks, row after row
    std::vector<JBLOCKROW> windowRowsAt;

    qint64 rowBytes() const { return qint64(blocksPerRow) * qint64(sizeof(JBLOCK)); }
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

} // namespace

struct CoefficientsAside::Held {
    std::deque<BlockRows> arrays; // their addresses stand for the decoder's arrays
    QTemporaryFile file;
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

    // Each array's window as many times its rows asked at once as the window's bytes allow, at
    // least once; its rows in the file after the arrays' before it.
    static void realize(j_common_ptr common)
    {
        Held& held = of(common);
        held.libraryRealize(common);
        qint64 leastWindow = 0;
        for (const BlockRows& array : held.arrays)
            leastWindow += array.rowBytes() * array.mostAccessed;
        const qint64 times = std::max<qint64>(1, WindowBytes / std::max<qint64>(1, leastWindow));
        if (!held.file.open())
            ERREXIT(common, JERR_TFILE_CREATE);
        qint64 offset = 0;
        for (BlockRows& array : held.arrays) {
            array.windowRows = JDIMENSION(std::min<qint64>(array.rows, qint64(array.mostAccessed) * times));
            array.offset = offset;
            offset += array.rowBytes() * array.rows;
            array.window.assign(size_t(array.windowRows) * array.blocksPerRow * DCTSIZE2, 0);
            array.windowRowsAt.resize(array.windowRows);
            for (JDIMENSION row = 0; row < array.windowRows; ++row)
                array.windowRowsAt[row] =
                    reinterpret_cast<JBLOCKROW>(array.window.data() + size_t(row) * array.blocksPerRow * DCTSIZE2);
        }
    }

    // The window's rows written to the file, or read from it (rows never written read as zero).
    static void move(j_common_ptr common, BlockRows& array, bool writing)
    {
        const int handle = of(common).file.handle();
        auto* data = reinterpret_cast<char*>(array.window.data());
        const qint64 bytes = array.rowBytes() * array.windowRows;
        const qint64 at = array.offset + array.rowBytes() * array.first;
        if (!writing)
            std::memset(data, 0, size_t(bytes));
        for (qint64 done = 0; done < bytes;) {
            const ssize_t moved = writing ? ::pwrite(handle, data + done, size_t(bytes - done), off_t(at + done))
                                          : ::pread(handle, data + done, size_t(bytes - done), off_t(at + done));
            if (moved < 0 || (writing && moved == 0))
                ERREXIT(common, writing ? JERR_TFILE_WRITE : JERR_TFILE_READ);
            if (moved == 0)
                break; // past the file's end: never written
            done += moved;
        }
    }

    static JBLOCKARRAY access(j_common_ptr common, jvirt_barray_ptr pointer, JDIMENSION start, JDIMENSION count,
                              boolean writable)
    {
        BlockRows& array = *reinterpret_cast<BlockRows*>(pointer);
        const JDIMENSION end = start + count;
        if (end > array.rows || count > array.mostAccessed || array.window.empty())
            ERREXIT(common, JERR_BAD_VIRTUAL_ACCESS);
        if (start < array.first || end > array.first + array.windowRows) {
            if (array.dirty)
                move(common, array, true);
            array.dirty = false;
            // Forward from the rows asked, or back so that they end the window; within the array.
            array.first = start > array.first ? start : (end > array.windowRows ? end - array.windowRows : 0);
            array.first = std::min(array.first, array.rows - array.windowRows);
            move(common, array, false);
        }
        if (writable)
            array.dirty = true;
        return array.windowRowsAt.data() + (start - array.first);
    }
};

qint64 heldCoefficientBytes(qint64 coefficientBytes, qint64 inMemory)
{
    return coefficientBytes <= inMemory ? coefficientBytes : std::min(coefficientBytes, WindowBytes);
}

CoefficientsAside::CoefficientsAside() = default;
CoefficientsAside::~CoefficientsAside() = default;

void CoefficientsAside::holdFor(jpeg_decompress_struct& info, qint64 inMemory)
{
    if (!info.progressive_mode || coefficientBytesOf(info) <= inMemory)
        return;
    m_held = std::make_unique<Held>();
    m_held->file.setFileTemplate(QDir::tempPath() + QStringLiteral("/orvelle-coefficients-XXXXXX"));
    m_held->libraryRealize = info.mem->realize_virt_arrays;
    info.client_data = m_held.get();
    info.mem->request_virt_barray = Held::request;
    info.mem->realize_virt_arrays = Held::realize;
    info.mem->access_virt_barray = Held::access;
}

} // namespace rtf
