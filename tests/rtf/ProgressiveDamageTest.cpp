// A damaged progressive photograph read smaller, its coefficients kept short, is judged as libjpeg
// reading it whole at its full size judges it: cut short anywhere, a byte of a scan changed, its
// markers broken, stray bytes before a marker, a scan's Huffman table redefined. What is judged
// sound comes out as libjpeg keeping every coefficient makes it.
#include "ProgressiveScans.h"
#include "rtf/PictureFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace progressivetest {
namespace {

using rtf::PictureDamage;

// A scan as it stands in a file: its marker, its coded data to the next marker, the restart
// markers within, its band and bit positions, and the tables each of its components names.
struct StandingScan {
    qsizetype marker = 0;
    qsizetype data = 0;
    qsizetype end = 0;
    std::vector<qsizetype> restarts;
    int first = 0;
    int last = 0;
    int high = 0;
    int low = 0;
    std::vector<int> tables; // DC table << 4 | AC table
};

std::vector<StandingScan> scansIn(const QByteArray& jpeg)
{
    const auto byte = [&jpeg](qsizetype at) { return int(uchar(jpeg[at])); };
    std::vector<StandingScan> scans;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && byte(at) == 0xFF && byte(at + 1) != 0xD9) {
        const int length = byte(at + 2) << 8 | byte(at + 3);
        if (byte(at + 1) != 0xDA) {
            at += 2 + length;
            continue;
        }
        StandingScan scan;
        scan.marker = at;
        scan.data = at + 2 + length;
        const int components = byte(at + 4);
        for (int c = 0; c < components; ++c)
            scan.tables.push_back(byte(at + 6 + 2 * c));
        const qsizetype band = at + 5 + 2 * components;
        scan.first = byte(band);
        scan.last = byte(band + 1);
        scan.high = byte(band + 2) >> 4;
        scan.low = byte(band + 2) & 15;
        qsizetype q = scan.data;
        while (q + 1 < jpeg.size()) {
            if (byte(q) == 0xFF && byte(q + 1) != 0) {
                if (byte(q + 1) < 0xD0 || byte(q + 1) > 0xD7)
                    break;
                scan.restarts.push_back(q);
            }
            q += byte(q) == 0xFF ? 2 : 1;
        }
        scan.end = q;
        scans.push_back(scan);
        at = q;
    }
    return scans;
}

struct Damage {
    std::string what;
    QByteArray bytes;
};

// A byte near the middle of `scan`'s data that is neither a marker's nor a stuffed one's.
qsizetype plainByteIn(const QByteArray& jpeg, const StandingScan& scan)
{
    for (qsizetype at = (scan.data + scan.end) / 2; at < scan.end; ++at)
        if (uchar(jpeg[at]) != 0xFF && uchar(jpeg[at - 1]) != 0xFF && (uchar(jpeg[at]) ^ 0x5A) != 0xFF)
            return at;
    return -1;
}

// A table of class `kind` (0 DC, 1 AC) and number `id` of two codes, "0" and "10": the coded data
// soon asks for a code it lacks.
QByteArray shortTable(int kind, int id)
{
    QByteArray segment("\xFF\xC4", 2);
    segment.append(char(0)).append(char(2 + 1 + 16 + 2));
    segment.append(char(kind << 4 | id));
    segment.append(char(1)).append(char(1)).append(QByteArray(14, '\0'));
    segment.append(char(0)).append(char(1)); // DC: sizes 0 and 1; AC: end of band and a 1
    return segment;
}

std::vector<Damage> damagesOf(const QByteArray& jpeg)
{
    const std::vector<StandingScan> scans = scansIn(jpeg);
    std::vector<Damage> damages;
    const auto add = [&damages](std::string what, QByteArray bytes) { damages.push_back({std::move(what), std::move(bytes)}); };
    for (int step = 1; step < 24; ++step) {
        const qsizetype at = jpeg.size() * step / 24;
        add("cut at " + std::to_string(at), jpeg.left(at));
    }
    for (size_t s = 0; s < scans.size(); ++s)
        add("cut before scan " + std::to_string(s), jpeg.left(scans[s].marker));
    const StandingScan& dc = scans.front();
    const StandingScan* refining = nullptr;
    const StandingScan* acFirst = nullptr;
    for (const StandingScan& scan : scans) {
        if (!refining && scan.high > 0 && scan.first > 0)
            refining = &scan;
        if (!acFirst && scan.high == 0 && scan.first > 0)
            acFirst = &scan;
    }
    // A scan left out leaves its band unread or its refinements refining what never came; one
    // twice reads its band again.
    for (size_t s = 0; s < scans.size(); ++s)
        add("scan " + std::to_string(s) + " left out", QByteArray(jpeg).remove(scans[s].marker, scans[s].end - scans[s].marker));
    add("cut inside the first scan", jpeg.left((dc.data + dc.end) / 2));
    add("cut just before the end marker", jpeg.left(jpeg.size() - 2));
    add("cut in the end marker", jpeg.left(jpeg.size() - 1));
    const auto flipped = [&jpeg](const StandingScan& scan) {
        QByteArray bytes = jpeg;
        const qsizetype at = plainByteIn(jpeg, scan);
        bytes[at] = char(uchar(bytes[at]) ^ 0x5A);
        return bytes;
    };
    add("a byte changed in the DC scan", flipped(dc));
    if (refining) {
        add("cut inside a refinement scan", jpeg.left((refining->data + refining->end) / 2));
        add("a byte changed in a refinement scan", flipped(*refining));
    }
    // The stuffed zero of the first 0xFF of the largest scan's data left out.
    const StandingScan* largest = &scans.front();
    for (const StandingScan& scan : scans)
        if (scan.end - scan.data > largest->end - largest->data)
            largest = &scan;
    for (qsizetype at = largest->data; at + 1 < largest->end; ++at) {
        if (uchar(jpeg[at]) == 0xFF && jpeg[at + 1] == '\0') {
            add("a stuffed 0xFF's zero left out", QByteArray(jpeg).remove(at + 1, 1));
            break;
        }
    }
    for (const StandingScan* scan : {&dc, refining, acFirst}) {
        if (!scan || scan->restarts.empty())
            continue;
        const qsizetype marker = scan->restarts[scan->restarts.size() / 2];
        const std::string where = scan == &dc ? " in the DC scan" : scan == refining ? " in a refinement scan" : " in an AC scan";
        add("a restart marker left out" + where, QByteArray(jpeg).remove(marker, 2));
        add("a restart marker twice" + where, QByteArray(jpeg).insert(marker, jpeg.mid(marker, 2)));
    }
    // Around the most stray bytes taken for an encoder's slip: how many the reading counts hangs
    // on how far its entropy decoding read ahead.
    const StandingScan& middle = scans[scans.size() / 2];
    for (const int stray : {3, 15, 16, 17, 18, 19, 40}) {
        add(std::to_string(stray) + " stray bytes before a scan's next marker",
            QByteArray(jpeg).insert(middle.end, QByteArray(stray, '\x5A')));
        if (!middle.restarts.empty())
            add(std::to_string(stray) + " stray bytes before a restart marker",
                QByteArray(jpeg).insert(middle.restarts.front(), QByteArray(stray, '\x5A')));
    }
    for (const StandingScan* scan : {&dc, acFirst, refining})
        if (scan)
            add("a scan twice from " + std::to_string(scan->first) + " at bit " + std::to_string(scan->low),
                QByteArray(jpeg).insert(scan->end, jpeg.mid(scan->marker, scan->end - scan->marker)));
    add("the DC scan's table redefined shorter", QByteArray(jpeg).insert(dc.marker, shortTable(0, dc.tables.front() >> 4)));
    if (acFirst)
        add("an AC scan's table redefined shorter",
            QByteArray(jpeg).insert(acFirst->marker, shortTable(1, acFirst->tables.front() & 15)));
    if (refining)
        add("a refinement scan's table redefined shorter",
            QByteArray(jpeg).insert(refining->marker, shortTable(1, refining->tables.front() & 15)));
    return damages;
}

// Photographs of a few scripts, with restarts and without, of the photograph of `seed`.
std::vector<std::pair<std::string, QByteArray>> damagedPhotos(quint32 seed = 21)
{
    const QImage pixels = photo(Blocks, seed);
    const struct {
        size_t script;
        size_t sampling;
        int quality;
        int restartMcus;
        int restartRows;
    } forms[] = {
        {0, 0, 75, 0, 0}, // the simple progression, 4:2:0
        {2, 2, 90, 7, 0}, // deep successive approximation, 4:4:4, every 7 coding units
        {1, 5, 50, 1, 0}, // spectral selection, grey, every coding unit
        {4, 1, 75, 0, 1}, // the first AC band past the kept coefficients, 4:2:2, every row
        {3, 4, 100, 0, 0}, // odd bands, 4:1:1
    };
    std::vector<std::pair<std::string, QByteArray>> photos;
    for (const auto& f : forms) {
        testsupport::ProgressiveForm form = formOf(scripts()[f.script], samplings()[f.sampling], f.quality);
        form.restartMcus = f.restartMcus;
        form.restartRows = f.restartRows;
        photos.emplace_back(std::string(scripts()[f.script].what) + ", " + samplings()[f.sampling].what + ", restarts "
                                + std::to_string(f.restartMcus) + " units " + std::to_string(f.restartRows) + " rows",
                            testsupport::progressiveJpegOf(pixels, form));
    }
    return photos;
}

// Damaged photographs an earlier reading judged sound read smaller while whole it found their
// coded data damaged (a marker inside a later refinement scan): each the photograph's seed, its photo
// of the table (deep successive approximation, 4:4:4, a restart every 7 coding units) and the damage.
struct OnceMisjudged {
    quint32 seed;
    const char* damage;
};
constexpr OnceMisjudged OnceMisjudgedPhotos[] = {
    {36, "scan 9 left out"},
    {45, "a byte changed in a refinement scan"},
    {58, "scan 4 left out"},
};
constexpr size_t DeepPhoto = 1; // of damagedPhotos

void expectJudgedAlike(const std::string& what, const Damage& damage)
{
    SCOPED_TRACE(what + ": " + damage.what);
    const PictureDamage whole = rtf::judgedPicture(damage.bytes, Blocks).damage;
    EXPECT_EQ(rtf::pictureDamage(damage.bytes), whole);
    for (const int eighths : {3, 1}) {
        SCOPED_TRACE(testing::Message() << "at " << eighths << "/8");
        const rtf::JudgedPicture smaller = rtf::judgedPicture(damage.bytes, Blocks * eighths / 8);
        EXPECT_EQ(smaller.damage, whole);
        if (whole == PictureDamage::None && smaller.damage == PictureDamage::None) {
            EXPECT_EQ(differenceAt(damage.bytes, eighths).toStdString(), "");
        }
    }
}

TEST(ProgressiveScansDamaged, ADamagedPhotoReadSmallerIsJudgedAsReadWholeAtFullSize)
{
    const std::vector<std::pair<std::string, QByteArray>> photos = damagedPhotos();
    for (size_t p = 0; p < photos.size(); ++p)
        for (const Damage& damage : damagesOf(photos[p].second))
            expectJudgedAlike(photos[p].first, damage);
}

TEST(ProgressiveScansDamaged, AMarkerInsideALaterRefinementScanIsDamageReadAtAnySize)
{
    for (const OnceMisjudged& known : OnceMisjudgedPhotos) {
        const auto [what, jpeg] = damagedPhotos(known.seed)[DeepPhoto];
        for (const Damage& damage : damagesOf(jpeg))
            if (damage.what == known.damage)
                expectJudgedAlike("seed " + std::to_string(known.seed) + ", " + what, damage);
    }
}

} // namespace
} // namespace progressivetest
