#include "rtf/PictureFiles.h"

#include "rtf/DecodedLines.h"
#include "rtf/DocumentLimits.h"
#include "rtf/DocumentPictures.h"
#include "rtf/JpegCoefficients.h"
#include "rtf/LargePages.h"
#include "rtf/PictureFacts.h"
#include "rtf/ReducedPng.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QTransform>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

// The decoder Qt reads JPEG with, asked directly: only it tells damaged data from warnings.
#include <jerror.h>
#include <jpeglib.h>
#include <isa-l/crc.h>

namespace rtf {

namespace {

// Qt's limit is one for the whole program: set once, to what the largest picture a document may
// hold needs. A document's own lower limits are counted by the pixels its file names before any
// decoding.
void limitPictureAllocation()
{
    static const bool limited = [] {
        QImageReader::setAllocationLimit(pictureAllocationMegabytes());
        return true;
    }();
    (void)limited;
}

// The pixels of `image` turned and mirrored as `turn` says, as Qt's own auto-transform does.
QImage turned(QImage image, QImageIOHandler::Transformations turn)
{
    if (turn == QImageIOHandler::TransformationNone)
        return image;
    if (turn == QImageIOHandler::TransformationRotate270)
        return image.transformed(QTransform().rotate(270));
    if (turn & (QImageIOHandler::TransformationMirror | QImageIOHandler::TransformationFlip))
        image = image.mirrored(turn.testFlag(QImageIOHandler::TransformationMirror),
                               turn.testFlag(QImageIOHandler::TransformationFlip));
    if (turn.testFlag(QImageIOHandler::TransformationRotate90))
        image = image.transformed(QTransform().rotate(90));
    return image;
}

QImageIOHandler::Transformations turnOf(QImageReader& reader, const QByteArray& bytes)
{
    return pictureKind(bytes) == PictureKind::Png ? QImageIOHandler::TransformationNone : reader.transformation();
}

// How a colour picture's decoded lines are written into its image: turned a quarter either way
// (a camera's upright photograph), and made smaller to the stored size, as they come. Neither takes
// a second image nor a second pass over the pixels. One the stored size is larger than either way
// is decoded whole and scaled after (and, turned, scaled upright).
struct LinesWritten {
    bool turned = false;
    bool scaled = false;
};

LinesWritten linesWritten(QSize decoded, QSize pixels, QImageIOHandler::Transformations turn, QImage::Format format)
{
    if (format != QImage::Format_RGB32)
        return {};
    return {turn == QImageIOHandler::TransformationRotate90 || turn == QImageIOHandler::TransformationRotate270,
            !pixels.isEmpty() && pixels != decoded && pixels.width() <= decoded.width()
                && pixels.height() <= decoded.height()};
}

// A JPEG judged as its decoder judges it, listening to what the decoder warns of as it decodes the
// whole picture. A missing end marker, or a few stray bytes between segments, are warned of and skipped: the
// picture decodes whole. Coded data that ends early, does not decode, or leaves more than a few
// bytes over at the end of a scan (garbage inside it) is damage.
struct JudgedDecoder {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf failed{};
    bool ended = false;    // the data ran out (a missing end marker, or a file cut short)
    bool cutShort = false; // a scan's coded data ended before its blocks did
    bool corrupt = false;
    bool scanning = false; // the first scan has begun
    LinesWritten written;  // how the decoded lines are written into the image
    int scans = 0;
};

// A progressive JPEG takes ten scans or so, each a pass over every block; thousands of them, each
// costing that pass however little it holds, are made to hold a reader up and are damage.
constexpr int MostScans = 200;

// Stray bytes this many or fewer after a scan's coded data are an encoder's slip, not damage.
constexpr int StrayBytesAfterScan = 16;

void judgedWarning(j_common_ptr common, int level)
{
    auto* judged = reinterpret_cast<JudgedDecoder*>(common);
    if (level >= 0) { // trace messages
        if (common->err->msg_code == JTRC_SOS && ++judged->scans > MostScans)
            std::longjmp(judged->failed, 1);
        return;
    }
    switch (common->err->msg_code) {
    case JWRN_JPEG_EOF:
        judged->ended = true;
        break;
    case JWRN_HIT_MARKER:
        // A scan stopped by a marker: the end the source makes up when its data runs out (a file
        // cut short), or a marker's two bytes among random ones, with data still to come (damage).
        (judged->ended ? judged->cutShort : judged->corrupt) = true;
        break;
    case JWRN_EXTRANEOUS_DATA:
        if (judged->scanning && common->err->msg_parm.i[0] > StrayBytesAfterScan)
            judged->corrupt = true;
        break;
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
        judged->corrupt = true;
        break;
    default:
        break;
    }
}

[[noreturn]] void judgedFailure(j_common_ptr common)
{
    std::longjmp(reinterpret_cast<JudgedDecoder*>(common)->failed, 1);
}

void silent(j_common_ptr) {}

// Whether every coefficient of every component has come to its full precision: a progressive JPEG
// whose data ends between its scans decodes, coarser than it is, without a warning but the end.
bool progressionComplete(const jpeg_decompress_struct& info)
{
    if (!info.progressive_mode || !info.coef_bits)
        return true;
    for (int component = 0; component < info.num_components; ++component)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (info.coef_bits[component][k] != 0)
                return false;
    return true;
}

// The JPEG's pixels go straight into the image's lines where the decoder can write them so: grey,
// or red, green and blue in the order of a QRgb with its alpha full; CMYK through a line of its own.
void readLine(jpeg_decompress_struct& info, JSAMPARRAY cmykLine, uchar* out)
{
    if (info.out_color_space != JCS_CMYK) {
        jpeg_read_scanlines(&info, &out, 1);
        return;
    }
    jpeg_read_scanlines(&info, cmykLine, 1);
    // As Adobe writes it, inverted: the ink's absence.
    const uchar* in = cmykLine[0];
    auto* pixel = reinterpret_cast<QRgb*>(out);
    for (JDIMENSION x = 0; x < info.output_width; ++x, in += 4) {
        const int k = in[3];
        pixel[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
    }
}

// The decoder set to decode at the smallest eighth of the stored size that holds `pixels` (the
// stored size where none is asked), in full quality, and `image` made for its lines written as
// `*written` says; false when the image cannot be made.
bool prepareImage(jpeg_decompress_struct& info, QSize pixels, QImage& image, QImageIOHandler::Transformations turn,
                  LinesWritten* written)
{
    if (!pixels.isEmpty() && info.image_width > 0 && info.image_height > 0) {
        const double smaller = std::min(double(info.image_width) / pixels.width(), double(info.image_height) / pixels.height());
        info.scale_num = std::clamp(int(std::ceil(8 / smaller)), 1, 8);
        info.scale_denom = 8;
    }
    QImage::Format format = QImage::Format_RGB32;
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
        info.out_color_space = JCS_GRAYSCALE;
        format = QImage::Format_Grayscale8;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        info.out_color_space = JCS_CMYK;
        break;
    default:
        info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
        break;
    }
    jpeg_calc_output_dimensions(&info);
    const QSize decoded(int(info.output_width), int(info.output_height));
    *written = linesWritten(decoded, pixels, turn, format);
    const QSize lines = written->scaled ? pixels : decoded;
    if (!QImageIOHandler::allocateImage(written->turned ? lines.transposed() : lines, format, &image))
        return false;
    adviseLargePages(image.bits(), image.sizeInBytes());
    JOCTET* icc = nullptr;
    unsigned int iccLength = 0;
    if (jpeg_read_icc_profile(&info, &icc, &iccLength)) {
        image.setColorSpace(QColorSpace::fromIccProfile(QByteArray::fromRawData(reinterpret_cast<const char*>(icc), int(iccLength))));
        std::free(icc);
    }
    return true;
}

// A JPEG judged as its decoder judges it, and decoded into `image` when one is given (else only
// judged, at an eighth of its size with the blocks' fine detail left out: the coded data is read
// whole all the same), turned as `turn` says and scaled to `pixels` where `*written` tells so.
PictureDamage judgedJpeg(const uchar* data, qsizetype size, QImage* image = nullptr, QSize pixels = {},
                         QImageIOHandler::Transformations turn = {}, LinesWritten* written = nullptr)
{
    if (size < 4 || static_cast<unsigned long long>(size) > ULONG_MAX)
        return PictureDamage::Damaged;
    JudgedDecoder judged;
    CoefficientsAside aside;
    // Made before the decoder's failures may jump back here: a jump passes by no object's end.
    std::vector<QRgb> decodedLine;
    std::optional<TurnedRows> turnedRows;
    std::optional<ScaledLines> scaledLines;
    jpeg_decompress_struct& info = judged.info;
    info.err = jpeg_std_error(&judged.errors);
    judged.errors.error_exit = judgedFailure;
    judged.errors.emit_message = judgedWarning;
    judged.errors.output_message = silent;
    jpeg_create_decompress(&info);
    if (setjmp(judged.failed)) {
        const bool ended = judged.ended;
        jpeg_destroy_decompress(&info);
        if (image)
            *image = QImage();
        switch (aside.fault()) {
        case AsideFault::NoRoom:
            return PictureDamage::NoRoomAside;
        case AsideFault::Unwritable:
            return PictureDamage::UnwritableAside;
        case AsideFault::None:
            break;
        }
        if (judged.errors.msg_code == JERR_OUT_OF_MEMORY)
            return PictureDamage::NoMemory;
        return ended ? PictureDamage::CutShort : PictureDamage::Damaged;
    }
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (image)
        jpeg_save_markers(&info, JPEG_APP0 + 2, 0xffff); // a colour profile
    jpeg_read_header(&info, TRUE);
    aside.holdFor(info, coefficientRoom(Limits()[Limit::ReadCoefficientBytes], size));
    judged.scanning = true;
    if (!image) {
        info.scale_num = 1;
        info.scale_denom = 8;
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
        info.do_block_smoothing = FALSE;
    } else if (!prepareImage(info, pixels, *image, written ? turn : QImageIOHandler::TransformationNone,
                             &judged.written)) {
        jpeg_destroy_decompress(&info);
        *image = QImage();
        return PictureDamage::None;
    }
    jpeg_start_decompress(&info);
    JSAMPARRAY line = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * info.output_components, 1);
    const auto decoding = [&judged] { return !judged.cutShort && !judged.corrupt; };
    if (judged.written.turned || judged.written.scaled) {
        const int width = int(info.output_width);
        decodedLine.resize(size_t(width));
        const int rowWidth = judged.written.scaled ? pixels.width() : width;
        if (judged.written.turned)
            turnedRows.emplace(*image, turn, rowWidth);
        const auto put = [&](int row, const QRgb* written) {
            if (turnedRows)
                turnedRows->put(row, written);
            else
                std::copy(written, written + rowWidth, reinterpret_cast<QRgb*>(image->scanLine(row)));
        };
        if (judged.written.scaled)
            scaledLines.emplace(QSize(width, int(info.output_height)), pixels, put);
        while (info.output_scanline < info.output_height && decoding()) {
            const int row = int(info.output_scanline);
            readLine(info, line, reinterpret_cast<uchar*>(decodedLine.data()));
            if (scaledLines)
                scaledLines->add(decodedLine.data());
            else
                put(row, decodedLine.data());
        }
        if (turnedRows)
            turnedRows->finish();
    }
    while (info.output_scanline < info.output_height && decoding()) {
        if (image)
            readLine(info, line, image->scanLine(int(info.output_scanline)));
        else
            jpeg_read_scanlines(&info, line, 1);
    }
    const bool whole = progressionComplete(info);
    if (!judged.cutShort && !judged.corrupt)
        jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    const PictureDamage damage = judged.corrupt                  ? PictureDamage::Damaged
                                 : judged.cutShort || !whole     ? PictureDamage::CutShort
                                                                 : PictureDamage::None;
    if (image && damage != PictureDamage::None)
        *image = QImage();
    if (written)
        *written = judged.written;
    return damage;
}

// How a JPEG's frame is coded: in sequential scans, which a decoder reads once in order; in
// progressive ones, for which it keeps every block's coefficients, two bytes each, until the last
// scan; or in a way this decoder does not read (lossless, hierarchical), or no frame at all.
struct JpegFrame {
    enum Coding { Sequential, Progressive, Other } coding = Other;
    qint64 coefficientBytes = 0; // what a progressive frame's decoder keeps
};

// The blocks' coefficients a frame of `data` (its length first) keeps: each component's blocks
// at its sampling, whole coding units of them.
qint64 coefficientBytesOf(const uchar* data, qsizetype size)
{
    if (size < 8)
        return 0;
    const qint64 height = qFromBigEndian<quint16>(data + 3);
    const qint64 width = qFromBigEndian<quint16>(data + 5);
    const int components = data[7];
    if (size < 8 + 3 * components || components == 0)
        return 0;
    int widest = 1;
    int tallest = 1;
    for (int c = 0; c < components; ++c) {
        widest = std::max(widest, data[8 + 3 * c + 1] >> 4);
        tallest = std::max(tallest, data[8 + 3 * c + 1] & 15);
    }
    const auto blocks = [](qint64 length, int sampling, int most) {
        const qint64 samples = (length * std::max(sampling, 1) + most - 1) / most;
        const qint64 units = (samples + 8 * qint64(std::max(sampling, 1)) - 1) / (8 * qint64(std::max(sampling, 1)));
        return units * std::max(sampling, 1);
    };
    qint64 bytes = 0;
    for (int c = 0; c < components; ++c) {
        const int sampling = data[8 + 3 * c + 1];
        bytes += blocks(width, sampling >> 4, widest) * blocks(height, sampling & 15, tallest) * DCTSIZE2 * qint64(sizeof(JCOEF));
    }
    return bytes;
}

// The first frame marker before any scan, past the segments before it.
JpegFrame jpegFrame(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    qsizetype at = 2;
    while (at + 4 <= bytes.size() && data[at] == 0xff) {
        const uchar marker = data[at + 1];
        if (marker == 0xff || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
            at += marker == 0xff ? 1 : 2; // fill, or a marker without a length
            continue;
        }
        // Baseline, extended and arithmetic sequential frames; progressive ones, Huffman or
        // arithmetic; any other frame is lossless or hierarchical, and a scan or the end before a
        // frame is no picture.
        if (marker == 0xc0 || marker == 0xc1 || marker == 0xc9)
            return {JpegFrame::Sequential, 0};
        if (marker == 0xc2 || marker == 0xca)
            return {JpegFrame::Progressive, coefficientBytesOf(data + at + 2, bytes.size() - at - 2)};
        if ((marker >= 0xc3 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) || marker == 0xd9
            || marker == 0xda)
            return {};
        at += 2 + qFromBigEndian<quint16>(data + at + 2);
    }
    return {};
}

// The check sum a PNG chunk carries over its type and data, by ISA-L's carry-less multiplying:
// zlib's table, eight bytes a step, took a twelfth of a PNG photograph's reading.
quint32 pngCrc(const uchar* data, qsizetype size)
{
    return crc32_gzip_refl(0, data, quint64(size));
}

// A PNG is its signature and chunks of length, type, data and check sum: the header first, data,
// and the end chunk last.
PictureDamage pngDamage(const uchar* data, qsizetype size)
{
    qsizetype at = 8;
    bool pixels = false;
    for (;;) {
        if (at + 8 > size)
            return PictureDamage::CutShort;
        const quint32 length = qFromBigEndian<quint32>(data + at);
        const uchar* type = data + at + 4;
        for (int i = 0; i < 4; ++i)
            if (!((type[i] >= 'a' && type[i] <= 'z') || (type[i] >= 'A' && type[i] <= 'Z')))
                return PictureDamage::Damaged;
        if (length > quint32(INT_MAX))
            return PictureDamage::Damaged;
        if (qsizetype(length) + 12 > size - at)
            return PictureDamage::CutShort;
        if (pngCrc(type, 4 + qsizetype(length)) != qFromBigEndian<quint32>(type + 4 + length))
            return PictureDamage::Damaged;
        const bool first = at == 8;
        if (first != (std::memcmp(type, "IHDR", 4) == 0))
            return PictureDamage::Damaged;
        if (std::memcmp(type, "IEND", 4) == 0)
            return pixels ? PictureDamage::None : PictureDamage::Damaged;
        pixels = pixels || std::memcmp(type, "IDAT", 4) == 0;
        at += 12 + qsizetype(length);
    }
}

} // namespace

PictureHeader pictureHeader(const QByteArray& bytes)
{
    PictureHeader header;
    // A PNG names its size in its first chunk; Qt's reader wants more of the file before it tells.
    if (pictureKind(bytes) == PictureKind::Png && bytes.size() >= 24 && bytes.mid(12, 4) == "IHDR") {
        const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
        const quint32 width = qFromBigEndian<quint32>(data + 16);
        const quint32 height = qFromBigEndian<quint32>(data + 20);
        header.stored = QSize(int(std::min<quint32>(width, INT_MAX)), int(std::min<quint32>(height, INT_MAX)));
        header.scalable = true; // read row by row
        return header;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return header;
    header.stored = reader.size();
    header.turn = turnOf(reader, bytes);
    if (pictureKind(bytes) == PictureKind::Jpeg) {
        const JpegFrame frame = jpegFrame(bytes);
        header.scalable = frame.coding != JpegFrame::Other;
        header.coefficientBytes = heldCoefficientBytes(
            frame.coefficientBytes, coefficientRoom(Limits()[Limit::ReadCoefficientBytes], bytes.size()));
    }
    return header;
}

QSize pixelSize(const QByteArray& bytes)
{
    return pictureHeader(bytes).upright();
}

QImage uprightPicture(const QByteArray& bytes, QSize pixels, QString* error)
{
    if (pictureKind(bytes) == PictureKind::Png && !pixels.isEmpty()) {
        ReducedPng reduced = reducedPng(bytes, pixels, Limits()[Limit::ReadWholePixels]);
        if (error && reduced.image.isNull())
            *error = reduced.error;
        return reduced.image;
    }
    limitPictureAllocation();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    const QImageIOHandler::Transformations turn = turnOf(reader, bytes);
    // The pixels as stored are scaled before they are turned. A JPEG is decoded smaller at once;
    // any other picture is decoded whole and then scaled, which Qt's PNG reader, asked to scale
    // as it reads, does at twice the cost.
    const QSize stored = turn.testFlag(QImageIOHandler::TransformationRotate90) ? pixels.transposed() : pixels;
    const bool jpeg = pictureKind(bytes) == PictureKind::Jpeg;
    if (!pixels.isEmpty() && jpeg)
        reader.setScaledSize(stored);
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = reader.errorString();
        return {};
    }
    if (!pixels.isEmpty() && !jpeg && image.size() != stored)
        image = image.scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return turned(std::move(image), turn);
}

PictureDamage pictureDamage(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    switch (pictureKind(bytes)) {
    case PictureKind::Jpeg:
        return judgedJpeg(data, bytes.size());
    case PictureKind::Png:
        return pngDamage(data, bytes.size());
    case PictureKind::None:
    case PictureKind::Other:
        break;
    }
    return PictureDamage::None;
}

JudgedPicture judgedPicture(const QByteArray& bytes, QSize pixels)
{
    return judgedPicture(pictureFacts(bytes, PictureOrigin::File), pixels);
}

JudgedPicture judgedPicture(const PictureFacts& facts, QSize pixels)
{
    const QByteArray& bytes = facts.bytes;
    JudgedPicture judged;
    if (facts.kind == PictureKind::Png) {
        if ((judged.damage = pictureDamage(bytes)) != PictureDamage::None)
            return judged;
        ReducedPng reduced = reducedPng(bytes, pixels, Limits()[Limit::ReadWholePixels]);
        judged.image = std::move(reduced.image);
        judged.transparent = reduced.transparent;
        return judged;
    }
    if (facts.kind != PictureKind::Jpeg) {
        if ((judged.damage = pictureDamage(bytes)) == PictureDamage::None)
            judged.image = uprightPicture(bytes, pixels);
        judged.transparent = hasTransparency(judged.image);
        return judged;
    }
    limitPictureAllocation();
    const QImageIOHandler::Transformations turn = facts.header.turn;
    // The pixels as stored are scaled before they are turned.
    const QSize stored = turn.testFlag(QImageIOHandler::TransformationRotate90) ? pixels.transposed() : pixels;
    QImage image;
    LinesWritten written;
    judged.damage =
        judgedJpeg(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(), &image, stored, turn, &written);
    if (image.isNull())
        return judged;
    if (written.turned) {
        if (!pixels.isEmpty() && image.size() != pixels)
            image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        judged.image = std::move(image);
        return judged;
    }
    if (!stored.isEmpty() && image.size() != stored)
        image = image.scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    judged.image = turned(std::move(image), turn);
    return judged;
}

} // namespace rtf
