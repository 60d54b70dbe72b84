#include "rtf/ProgressiveScans.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

#define JPEG_INTERNALS
#include <jerror.h>
#include <jpegint.h>

namespace rtf {

// The reading counts the coefficients not zero of a block many times over: with the processor's
// own instructions for it, which every 64-bit processor of the last fifteen years has, checked
// before any scan is read so.
#pragma GCC push_options
#pragma GCC target("popcnt,bmi")

namespace {

// Where each place of the zigzag order stands in a block.
constexpr std::array<int, DCTSIZE2> Natural = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// libjpeg fills its bit buffer of 64 bits to at least this many whenever it runs short; filled
// alike, the data is read as far as libjpeg reads it at every point, so the bytes a scan leaves over
// before the next marker are counted as libjpeg counts them.
constexpr int FilledBits = 57;

// A run of coefficients past the end of the band lands on the last coefficient, as in libjpeg's
// own order, which runs on past the 64th.
constexpr int placeOf(int k)
{
    return std::min(k, DCTSIZE2 - 1);
}

constexpr quint64 bit(int k)
{
    return quint64(1) << k;
}

// The places before `end` (at most 64) in the zigzag order.
constexpr quint64 placesBefore(int end)
{
    return end >= 64 ? ~quint64(0) : bit(end) - 1;
}

// The places from `first` to `last` in the zigzag order.
constexpr quint64 placesFrom(int first, int last)
{
    return placesBefore(last + 1) & ~(bit(first) - 1);
}

// Of a byte's set bits, where each stands, by its rank.
constexpr auto PlaceInByte = [] {
    std::array<std::array<quint8, 8>, 256> places{};
    for (int byte = 0; byte < 256; ++byte)
        for (int at = 0, rank = 0; at < 8; ++at)
            if (byte >> at & 1)
                places[size_t(byte)][size_t(rank++)] = quint8(at);
    return places;
}();

using Scan = ProgressiveScanReader::Scan;
using Table = ProgressiveScanReader::Table;

Scan& scanOf(j_decompress_ptr info)
{
    return static_cast<ProgressiveScanReader*>(info->client_data)->scan;
}

// The bit reader, taking bytes from the source as libjpeg's does.
struct Bits {
    j_decompress_ptr info;
    Scan& scan;

    // At least `wanted` bits, zeros past a marker (warned of once).
    void fill(int wanted)
    {
        jpeg_source_mgr& source = *info->src;
        if (info->unread_marker == 0) {
            while (scan.bitsLeft < FilledBits) {
                if (source.bytes_in_buffer >= 8 && fillWhole(source))
                    break;
                int byte = nextByte(source);
                if (byte == 0xFF) {
                    do
                        byte = nextByte(source);
                    while (byte == 0xFF);
                    if (byte != 0) {
                        info->unread_marker = byte;
                        break;
                    }
                    byte = 0xFF;
                }
                scan.bits = scan.bits << 8 | quint64(byte);
                scan.bitsLeft += 8;
            }
            if (info->unread_marker == 0)
                return;
        }
        if (wanted > scan.bitsLeft) {
            if (!info->entropy->insufficient_data) {
                WARNMS(info, JWRN_HIT_MARKER);
                info->entropy->insufficient_data = TRUE;
            }
            scan.bits <<= FilledBits - scan.bitsLeft;
            scan.bitsLeft = FilledBits;
        }
    }

    // The bytes a fill takes at once where none of them is 0xFF (a marker or a stuffed byte).
    bool fillWhole(jpeg_source_mgr& source)
    {
        const int count = (64 - scan.bitsLeft) / 8;
        quint64 word = 0;
        std::memcpy(&word, source.next_input_byte, sizeof word);
        const quint64 taken = qFromBigEndian(word) >> (64 - 8 * count);
        constexpr quint64 Ones = 0x0101010101010101;
        const quint64 inverted = ~taken; // a byte of 0xFF is a zero byte of it
        if (((inverted - Ones) & ~inverted & Ones << 7) != 0)
            return false;
        scan.bits = count == 8 ? taken : scan.bits << (8 * count) | taken;
        scan.bitsLeft += 8 * count;
        source.next_input_byte += count;
        source.bytes_in_buffer -= size_t(count);
        return true;
    }

    int nextByte(jpeg_source_mgr& source)
    {
        if (source.bytes_in_buffer == 0 && !source.fill_input_buffer(info))
            ERREXIT(info, JERR_CANT_SUSPEND); // the program's sources hold the whole file
        --source.bytes_in_buffer;
        return *source.next_input_byte++;
    }

    void need(int count)
    {
        if (scan.bitsLeft < count)
            fill(count);
    }

    int take(int count)
    {
        need(count);
        scan.bitsLeft -= count;
        return int(scan.bits >> scan.bitsLeft) & ((1 << count) - 1);
    }

    int peek(int count) const { return int(scan.bits >> (scan.bitsLeft - count)) & ((1 << count) - 1); }

    // `count` bits passed over one by one, as libjpeg takes correction bits.
    void skip(int count)
    {
        if (count <= scan.bitsLeft) [[likely]] {
            scan.bitsLeft -= count;
            return;
        }
        while (count > 0) {
            need(1);
            const int taken = std::min(count, scan.bitsLeft);
            scan.bitsLeft -= taken;
            count -= taken;
        }
    }

    // `count` bits (at most 63) taken one by one, as libjpeg takes correction bits, the first
    // highest.
    quint64 singles(int count)
    {
        if (count <= scan.bitsLeft) [[likely]] {
            scan.bitsLeft -= count;
            return (scan.bits >> scan.bitsLeft) & (count == 64 ? ~quint64(0) : bit(count) - 1);
        }
        quint64 taken = 0;
        while (count > 0) {
            need(1);
            const int part = std::min(count, scan.bitsLeft);
            scan.bitsLeft -= part;
            taken = taken << part | ((scan.bits >> scan.bitsLeft) & (part == 64 ? ~quint64(0) : bit(part) - 1));
            count -= part;
        }
        return taken;
    }

    // A code read bit by bit from `least` bits on; 0 for one no table holds.
    int slowSymbol(const Table& table, int least)
    {
        int length = least;
        int code = take(length);
        while (length <= 16 && code > table.maxCode[length]) {
            code = code << 1 | take(1);
            ++length;
        }
        if (length > 16) {
            WARNMS(info, JWRN_HUFF_BAD_CODE);
            return 0;
        }
        return table.values[std::clamp(code + table.valueOffset[length], 0, 255)];
    }

    [[gnu::always_inline]] int symbol(const Table& table)
    {
        if (scan.bitsLeft < 8) {
            fill(0);
            if (scan.bitsLeft < 8)
                return slowSymbol(table, 1);
        }
        if (scan.bitsLeft < 16) {
            if (const int look = table.lookahead[peek(8)]) {
                scan.bitsLeft -= look >> 8;
                return look & 0xFF;
            }
            return slowSymbol(table, 9);
        }
        if (const int quick = table.quick[peek(10)]) [[likely]] {
            scan.bitsLeft -= quick >> 8;
            return quick & 0xFF;
        }
        const int code = peek(16);
        for (int length = 11; length <= 16; ++length)
            if (const int prefix = code >> (16 - length); prefix <= table.maxCode[length]) {
                scan.bitsLeft -= length;
                return table.values[std::clamp(prefix + table.valueOffset[length], 0, 255)];
            }
        return slowSymbol(table, 9);
    }
};

int extended(int value, int size)
{
    return value < (1 << (size - 1)) ? value - (1 << size) + 1 : value;
}

void buildTable(j_decompress_ptr info, const JHUFF_TBL* source, Table& table)
{
    if (source == nullptr) // libjpeg's own start has refused a missing table already
        ERREXIT1(info, JERR_NO_HUFF_TABLE, 0);
    table = Table{};
    table.values = source->huffval;
    int code = 0;
    int index = 0;
    for (int length = 1; length <= 16; ++length) {
        const int count = source->bits[length];
        if (count == 0) {
            table.maxCode[length] = -1;
        } else {
            table.valueOffset[length] = index - code;
            if (code + count > 1 << length) // libjpeg refuses such a table before its first scan
                ERREXIT(info, JERR_BAD_HUFF_TABLE);
            for (int n = 0; n < count && index < 256; ++n, ++index, ++code) {
                const auto entry = quint16(length << 8 | source->huffval[index]);
                if (length <= 8)
                    for (int fill = code << (8 - length); fill < (code + 1) << (8 - length); ++fill)
                        table.lookahead[fill] = entry;
                if (length <= 10)
                    for (int fill = code << (10 - length); fill < (code + 1) << (10 - length); ++fill)
                        table.quick[fill] = entry;
            }
            table.maxCode[length] = code - 1;
        }
        code <<= 1;
    }
    table.maxCode[17] = 0xFFFFF;
}

// The block of component `component` that `pointer`, handed out of its rows, stands for.
size_t blockIndex(j_decompress_ptr info, const ShortComponent& component, const JBLOCKROW pointer)
{
    const auto* coefficients = reinterpret_cast<const JCOEF*>(pointer);
    const size_t index = component.windowFirst + size_t(coefficients - component.window) / DCTSIZE2;
    if (coefficients < component.window || index >= component.blocks)
        ERREXIT(info, JERR_BAD_VIRTUAL_ACCESS);
    return index;
}

// A restart marker read where the interval says, the scan's reading begun again after it.
void restartIfDue(j_decompress_ptr info, Scan& scan)
{
    if (info->restart_interval == 0 || scan.restartsToGo != 0)
        return;
    info->marker->discarded_bytes += unsigned(scan.bitsLeft / 8);
    scan.bitsLeft = 0;
    if (!info->marker->read_restart_marker(info))
        ERREXIT(info, JERR_CANT_SUSPEND);
    std::fill(std::begin(scan.lastDc), std::end(scan.lastDc), 0);
    scan.endOfBands = 0;
    scan.restartsToGo = info->restart_interval;
    if (info->unread_marker == 0)
        info->entropy->insufficient_data = FALSE;
}

// Sets the kept coefficient, and whether the coefficient is zero, at zigzag place `k` of a block
// whose kept coefficients are `values` and whose coefficients not zero `nonZero` marks.
[[gnu::always_inline]] inline void place(const ShortComponent& component, JCOEF* values, quint64& nonZero, int k, JCOEF value)
{
    const int at = placeOf(k);
    JCOEF unkept = 0;
    const int kept = component.keptAt[size_t(at)];
    *(kept >= 0 ? values + kept : &unkept) = value;
    const quint64 marked = at > 0 ? bit(at) : 0;
    nonZero = (nonZero & ~marked) | (value != 0 ? marked : 0);
}

// Of the places `set` marks, the `n`th (from 0); `none` where it marks no more than `n`. Most runs
// of zeros a refining scan codes are of three or fewer, found without a branch on the data; the
// others by counting bytes.
[[gnu::always_inline]] inline int nthPlace(quint64 set, int n, int none)
{
    if (n < 4) [[likely]] {
        const quint64 one = set & (set - 1);
        const quint64 two = one & (one - 1);
        const quint64 three = two & (two - 1);
        const quint64 chosen = n < 2 ? (n == 0 ? set : one) : (n == 2 ? two : three);
        return chosen != 0 ? std::countr_zero(chosen) : none;
    }
    if (std::popcount(set) <= n)
        return none;
    constexpr quint64 Ones = 0x0101010101010101;
    quint64 counts = set - ((set >> 1) & 0x5555555555555555);
    counts = (counts & 0x3333333333333333) + ((counts >> 2) & 0x3333333333333333);
    counts = ((counts + (counts >> 4)) & 0x0F0F0F0F0F0F0F0F) * Ones; // byte i: places in bytes 0..i
    const int byte = std::popcount(((quint64(n) * Ones | Ones << 7) - counts) & Ones << 7);
    const int before = int((counts << 8) >> (8 * byte) & 0xFF);
    return 8 * byte + PlaceInByte[size_t(set >> (8 * byte) & 0xFF)][size_t(n - before)];
}

boolean dcFirst(j_decompress_ptr info, JBLOCKROW* blocks)
{
    Scan& scan = scanOf(info);
    restartIfDue(info, scan);
    if (!info->entropy->insufficient_data) {
        Bits bits{info, scan};
        for (int b = 0; b < info->blocks_in_MCU; ++b) {
            const int c = info->MCU_membership[b];
            int difference = bits.symbol(scan.dc[info->cur_comp_info[c]->dc_tbl_no]);
            if (difference > 15) // libjpeg refuses such a table before its first scan
                ERREXIT(info, JERR_BAD_HUFF_TABLE);
            if (difference != 0)
                difference = extended(bits.take(difference), difference);
            int& last = scan.lastDc[c];
            if ((last >= 0 && difference > INT_MAX - last) || (last < 0 && difference < INT_MIN - last))
                ERREXIT(info, JERR_BAD_DCT_COEF);
            last += difference;
            const auto value = JCOEF(quint32(last) << info->Al);
            if (ShortComponent* component = scan.inScan[c])
                component->values[blockIndex(info, *component, blocks[b]) * component->perBlock] = value;
            else
                (*blocks[b])[0] = value;
        }
    }
    --scan.restartsToGo;
    return TRUE;
}

boolean dcRefine(j_decompress_ptr info, JBLOCKROW* blocks)
{
    Scan& scan = scanOf(info);
    restartIfDue(info, scan);
    Bits bits{info, scan};
    const int one = 1 << info->Al;
    for (int b = 0; b < info->blocks_in_MCU; ++b) {
        if (!bits.take(1))
            continue;
        ShortComponent* component = scan.inScan[info->MCU_membership[b]];
        JCOEF& dc = component ? component->values[blockIndex(info, *component, blocks[b]) * component->perBlock] : (*blocks[b])[0];
        dc = JCOEF(dc | one);
    }
    --scan.restartsToGo;
    return TRUE;
}

boolean acFirst(j_decompress_ptr info, JBLOCKROW* blocks)
{
    Scan& scan = scanOf(info);
    restartIfDue(info, scan);
    if (!info->entropy->insufficient_data) {
        if (scan.endOfBands > 0) {
            --scan.endOfBands;
        } else {
            Bits bits{info, scan};
            const ShortComponent& component = *scan.inScan[0];
            const size_t block = blockIndex(info, component, blocks[0]);
            JCOEF* values = component.values + block * component.perBlock;
            quint64 nonZero = component.nonZero[block];
            for (int k = info->Ss; k <= info->Se; ++k) {
                const int coded = bits.symbol(scan.ac);
                const int run = coded >> 4;
                const int size = coded & 15;
                if (size != 0) {
                    k += run;
                    const int value = extended(bits.take(size), size);
                    place(component, values, nonZero, k, JCOEF(quint32(value) << info->Al));
                } else if (run == 15) {
                    k += 15;
                } else {
                    scan.endOfBands = 1u << run;
                    if (run != 0)
                        scan.endOfBands += unsigned(bits.take(run));
                    --scan.endOfBands;
                    break;
                }
            }
            component.nonZero[block] = nonZero;
        }
    }
    --scan.restartsToGo;
    return TRUE;
}

// The correction bits of the coefficients at `places` (all not zero), in the zigzag order: those
// kept each added, the others passed over.
[[gnu::always_inline]] inline void correct(Bits& bits, const ShortComponent& component, JCOEF* values, quint64 places, int one)
{
    const int count = std::popcount(places);
    if ((places & component.kept) == 0) {
        bits.skip(count);
        return;
    }
    const quint64 taken = bits.singles(count);
    // Without a branch on a correction bit: they are as often one as zero.
    for (quint64 kept = places & component.kept; kept != 0; kept &= kept - 1) {
        const int k = std::countr_zero(kept);
        const int corrected = int(taken >> (count - 1 - std::popcount(places & (bit(k) - 1)))) & 1;
        JCOEF& value = values[component.keptAt[size_t(k)]];
        const int added = corrected & int((value & one) == 0);
        value = JCOEF(value + added * (value >= 0 ? one : -one));
    }
}

boolean acRefine(j_decompress_ptr info, JBLOCKROW* blocks)
{
    Scan& scan = scanOf(info);
    restartIfDue(info, scan);
    if (!info->entropy->insufficient_data) {
        Bits bits{info, scan};
        const ShortComponent& component = *scan.inScan[0];
        const size_t block = blockIndex(info, component, blocks[0]);
        JCOEF* values = component.values + block * component.perBlock;
        quint64 nonZero = component.nonZero[block];
        const int one = 1 << info->Al;
        const int last = info->Se;
        int k = info->Ss;
        if (scan.endOfBands == 0) {
            for (; k <= last; ++k) {
                const int coded = bits.symbol(scan.ac);
                const int run = coded >> 4;
                const int size = coded & 15;
                int value = 0;
                if (size != 0) {
                    if (size != 1)
                        WARNMS(info, JWRN_HUFF_BAD_CODE);
                    value = bits.take(1) ? one : -one;
                } else if (run != 15) {
                    scan.endOfBands = 1u << run;
                    if (run != 0)
                        scan.endOfBands += unsigned(bits.take(run));
                    break;
                }
                // Past the coefficients not zero and `run` zero ones, correcting the former.
                const quint64 ahead = placesFrom(k, last);
                const int target = nthPlace(~nonZero & ahead, run, last + 1);
                correct(bits, component, values, nonZero & ahead & placesBefore(target), one);
                k = target;
                if (value != 0)
                    place(component, values, nonZero, k, JCOEF(value));
            }
        }
        if (scan.endOfBands > 0) {
            if (k <= last)
                correct(bits, component, values, nonZero & placesFrom(k, last), one);
            --scan.endOfBands;
        }
        component.nonZero[block] = nonZero;
    }
    --scan.restartsToGo;
    return TRUE;
}

} // namespace

#pragma GCC pop_options

bool ProgressiveScanReader::reads(const jpeg_decompress_struct& info)
{
    static const bool counts = __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
    return counts && info.progressive_mode && !info.arith_code;
}

void ShortComponent::keep(quint64 read)
{
    keptAt.fill(-1);
    kept = 0;
    int index = 0;
    for (int place = 0; place < DCTSIZE2; ++place)
        if (read >> place & 1) {
            const int k = int(std::find(Natural.begin(), Natural.end(), place) - Natural.begin());
            keptAt[size_t(k)] = static_cast<signed char>(index++);
            kept |= bit(k);
        }
    perBlock = size_t(index);
}

void ProgressiveScanReader::takeOver(jpeg_decompress_struct& info,
                                     const std::array<ShortComponent*, MAX_COMPONENTS>& components)
{
    if (!reads(info) || info.entropy == nullptr)
        return;
    m_components = components;
    m_libraryStartPass = info.entropy->start_pass;
    info.entropy->start_pass = startPass;
}

void ProgressiveScanReader::startPass(j_decompress_ptr info)
{
    auto& reader = *static_cast<ProgressiveScanReader*>(info->client_data);
    reader.m_libraryStartPass(info); // checks the scan, counts its progression, builds libjpeg's tables
    Scan& scan = reader.scan;
    const bool dc = info->Ss == 0;
    for (int c = 0; c < info->comps_in_scan; ++c)
        scan.inScan[c] = reader.m_components[size_t(info->cur_comp_info[c]->component_index)];
    if (!dc && scan.inScan[0] == nullptr)
        return; // a component kept whole: libjpeg reads it
    scan.bits = 0;
    scan.bitsLeft = 0;
    scan.endOfBands = 0;
    std::fill(std::begin(scan.lastDc), std::end(scan.lastDc), 0);
    scan.restartsToGo = info->restart_interval;
    for (int c = 0; c < info->comps_in_scan; ++c) {
        const jpeg_component_info& component = *info->cur_comp_info[c];
        if (!dc)
            buildTable(info, info->ac_huff_tbl_ptrs[component.ac_tbl_no], scan.ac);
        else if (info->Ah == 0)
            buildTable(info, info->dc_huff_tbl_ptrs[component.dc_tbl_no], scan.dc[component.dc_tbl_no]);
    }
    info->entropy->decode_mcu = dc ? (info->Ah == 0 ? dcFirst : dcRefine) : (info->Ah == 0 ? acFirst : acRefine);
}

} // namespace rtf
