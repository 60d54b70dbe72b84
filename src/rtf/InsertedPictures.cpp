#include "rtf/InsertedPictures.h"

#include "platform/Length.h"
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/JpegCoefficients.h"
#include "rtf/LargePages.h"
#include "rtf/PictureFacts.h"
#include "rtf/PictureFiles.h"
#include "rtf/QuickPng.h"
#include "rtf/ReducedPng.h"
#include "rtf/RtfText.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace rtf {

namespace {

// A photograph made smaller is written as a photograph again; a quality of 90 keeps it as sharp
// as the eye sees on paper at a third of the bytes of a phone's own.
constexpr int ReducedJpegQuality = 90;
// A picture holding this much more than it needs is reduced; one nearer its size keeps its own
// bytes, as coding it again would cost sharpness for little.
constexpr double ReducedAbove = 1.25;

std::atomic<int> decodings{0};

QString damaged()
{
    return rtfText(QT_TRANSLATE_NOOP("rtf", "The picture file is damaged; open it in a photo program, save it again as "
                                            "JPEG or PNG and insert that"));
}

// Whether `file` begins as a picture form does, read or not: a phone's HEIC or AVIF, WebP, TIFF,
// JPEG XL, or a form Qt reads. A file that does not is no picture at all.
bool isPictureForm(const QByteArray& file)
{
    static const QByteArrayList isoBrands = {"heic", "heix", "hevc", "hevx", "heim", "heis", "mif1", "msf1", "avif", "avis"};
    if (file.size() >= 12 && file.mid(4, 4) == "ftyp" && isoBrands.contains(file.mid(8, 4)))
        return true;
    if (file.startsWith("RIFF") && file.mid(8, 4) == "WEBP")
        return true;
    if (file.startsWith(QByteArray("II*\0", 4)) || file.startsWith(QByteArray("MM\0*", 4)))
        return true;
    if (file.startsWith("\xff\x0a") || file.startsWith(QByteArray("\0\0\0\x0cJXL ", 8)))
        return true;
    if (pictureKind(file) == PictureKind::Png || pictureKind(file) == PictureKind::Jpeg)
        return true;
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    return !QImageReader::imageFormat(&buffer).isEmpty();
}

// What to do about a damaged picture file; empty for one that is whole.
QString damageSentence(PictureDamage damage)
{
    switch (damage) {
    case PictureDamage::CutShort:
        return rtfText(QT_TRANSLATE_NOOP("rtf", "The picture file ends before its picture does, as a copy or download "
                                                "that was cut short leaves it; copy or download it again"));
    case PictureDamage::Damaged:
        return damaged();
    case PictureDamage::NoRoomAside:
        return rtfText(QT_TRANSLATE_NOOP("rtf", "The disk of the temporary folder %1 is full, and reading this picture "
                                                "keeps part of it there; make room on that disk, then insert the "
                                                "picture again"))
            .arg(coefficientsFolder());
    case PictureDamage::UnwritableAside:
        return rtfText(QT_TRANSLATE_NOOP("rtf", "The temporary folder %1 cannot be written to, and reading this "
                                                "picture keeps part of it there; make sure the folder is there and "
                                                "you may write in it, then insert the picture again"))
            .arg(coefficientsFolder());
    case PictureDamage::NoMemory:
        return rtfText(QT_TRANSLATE_NOOP("rtf", "The system has no memory left for reading this picture; close other "
                                                "programs or windows, then insert the picture again"));
    case PictureDamage::None:
        break;
    }
    return {};
}

// Why the file is not taken, saying what to do, when Qt cannot read its header: a form it does not
// read (a phone's HEIC), a file damaged or cut short, or no picture at all.
QString unreadable(const QByteArray& file)
{
    if (const QString damage = damageSentence(pictureDamage(file)); !damage.isEmpty())
        return damage;
    if (!isPictureForm(file))
        return rtfText(QT_TRANSLATE_NOOP("rtf", "The file is not a picture; choose a picture file, such as a JPEG or "
                                                "PNG"));
    return rtfText(QT_TRANSLATE_NOOP("rtf", "The picture is in a form this program cannot read (such as a "
                                            "phone's HEIC); save it as JPEG or PNG and insert that"));
}

// `image` written as the picture a document stores: JPEG for a photograph that came as one, PNG
// for anything else, eight bits a channel, its resolution that of `points`.
QByteArray encoded(QImage image, QSizeF points, PictureKind kind)
{
    image.convertTo(kind != PictureKind::Jpeg && image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (const double inches = Length::points(points.width()).toInches(); inches > 0) {
        const int perMetre = int(std::lround(Length::perMetre(image.width() / inches)));
        image.setDotsPerMeterX(perMetre);
        image.setDotsPerMeterY(perMetre);
    }
    if (kind != PictureKind::Jpeg)
        return quickPng(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(ReducedJpegQuality);
    if (!writer.write(image))
        return {};
    return bytes;
}

// The size a picture of `natural` size is asked to show at: `asked`, its missing side in the
// picture's proportions; `natural` when nothing is asked.
QSizeF askedSize(QSizeF natural, QSizeF asked)
{
    if (natural.isEmpty())
        return natural;
    if (asked.width() > 0 && asked.height() > 0)
        return asked;
    if (asked.width() > 0)
        return {asked.width(), asked.width() * natural.height() / natural.width()};
    if (asked.height() > 0)
        return {asked.height() * natural.width() / natural.height(), asked.height()};
    return natural;
}

// Why a picture is not read at all: past what reading it may cost in the pixels its form is decoded
// to, a JPEG or a PNG at a smaller scale, any other picture whole, or in what a progressive JPEG's
// decoder keeps of it. Empty when it is read.
QString readingRefusal(const PictureHeader& header, const Limits& limits)
{
    if (QString refused = refusalPast(header.scalable ? Limit::ReadScaledPixels : Limit::ReadWholePixels,
                                      pixelsOf(header.upright()), limits);
        !refused.isEmpty())
        return refused;
    return refusalPast(Limit::ReadCoefficientBytes, header.coefficientBytes, limits);
}

// The pixels a picture of `source` pixels is stored at when placed `points` large: what it prints at
// at 300 to the inch (its own where it has fewer), made smaller still where that is past the pixels
// one picture may have.
QSize storedPixels(QSize source, QSizeF points, const Limits& limits)
{
    QSize pixels = decodedPixels(source, points);
    if (const qint64 most = limits[Limit::PicturePixels]; pixelsOf(pixels) > most && most > 0) {
        const double smaller = std::sqrt(double(most) / double(pixelsOf(pixels)));
        pixels = QSize(std::max(1, int(pixels.width() * smaller)), std::max(1, int(pixels.height() * smaller)));
    }
    return pixels;
}

// Whether a picture of `source` pixels is reduced to `stored`: when it holds more than it needs by
// more than coding it again costs in sharpness, or more than a picture may store.
bool isReduced(QSize source, QSize stored, const Limits& limits)
{
    return source != stored
           && (pixelsOf(source) > ReducedAbove * pixelsOf(stored) || pixelsOf(source) > limits[Limit::PicturePixels]);
}

// `picture` refused when what it stores is past the limits of one picture; else as it is.
InsertedPicture counted(InsertedPicture picture, const Limits& limits)
{
    if (!picture.error.isEmpty())
        return picture;
    if (picture.bytes.isEmpty() || picture.points.isEmpty()) {
        picture.error = rtfText(QT_TRANSLATE_NOOP("rtf", "the picture cannot be shown"));
        picture.bytes.clear();
    } else if (picture.bytes.size() > limits[Limit::PictureBytes]) {
        picture.error = refusal(Limit::PictureBytes, picture.bytes.size(), limits);
        picture.bytes.clear();
    } else if (picture.pixels > limits[Limit::PicturePixels]) {
        picture.error = refusal(Limit::PicturePixels, picture.pixels, limits);
        picture.bytes.clear();
    }
    return picture;
}

InsertedPicture throughTheDoor(const PictureFacts& facts, QSizeF area, const Limits& limits, const PicturePlacing& placing,
                               QSizeF asked)
{
    InsertedPicture picture;
    if (picture.error = refusalUnread(facts, limits); !picture.error.isEmpty())
        return picture;
    const QSize source = facts.pixels();
    picture.points = placedSize(facts.natural, area, placing, asked);
    const QSize needed = storedPixels(source, picture.points, limits);
    const bool reduced = isReduced(source, needed, limits);
    const bool turned = facts.header.turn != QImageIOHandler::TransformationNone;
    const bool oversize = facts.bytes.size() > limits[Limit::PictureBytes];
    // Its own bytes past what a picture may store (a file of a camera's finest JPEG, pixels offered
    // as a 16-bit PNG or a bitmap): coded again, as what it is stored at is counted. A file's
    // picture and pixels a paste offered are stored as a photograph unless one is transparent,
    // whatever form they came in; their own bytes only where they are that form already.
    // A picture that may hold a transparent pixel is decoded to know.
    const bool keptForm =
        facts.origin == PictureOrigin::OwnCopy || (!facts.alphaChannel && storedKind(facts, false) == facts.kind);
    // A JPEG or PNG kept as it came is judged, not decoded: a JPEG's coded data read at an eighth of
    // its size, a PNG's chunks and check sums.
    const bool judgedAlone = facts.kind == PictureKind::Jpeg || facts.kind == PictureKind::Png;
    if (!reduced && !turned && !oversize && keptForm && judgedAlone) {
        const PictureDamage damage = pictureDamage(facts.bytes);
        // A piece keeps a damaged picture as it was stored, and so does its copy: placed, shown as
        // far as it reads, never coded again.
        if (damage != PictureDamage::None && facts.origin != PictureOrigin::OwnCopy) {
            picture.error = damageSentence(damage);
            return picture;
        }
        picture.bytes = facts.bytes;
        picture.pixels = pixelsOf(source);
        return counted(std::move(picture), limits);
    }
    // Read once here, before the document takes it: judged whole or damaged, and decoded at what it
    // is stored at (a JPEG at a smaller scale as it is read). A picture its file turns is stored
    // upright, so that every reader of the document shows it so.
    ++decodings;
    JudgedPicture judged = judgedPicture(facts, reduced ? needed : QSize());
    if (judged.damage != PictureDamage::None && facts.origin == PictureOrigin::OwnCopy) {
        picture.bytes = facts.bytes;
        picture.pixels = pixelsOf(source);
        return counted(std::move(picture), limits);
    }
    if (picture.error = damageSentence(judged.damage); !picture.error.isEmpty())
        return picture;
    if (judged.image.isNull()) {
        picture.error = damaged();
        return picture;
    }
    const PictureKind kind = storedKind(facts, judged.transparent);
    const bool kept =
        !reduced && !turned && !oversize && (kind == facts.kind || facts.origin == PictureOrigin::OwnCopy);
    picture.pixels = pixelsOf(judged.image.size());
    // Handed over, not shared: setting its resolution would copy every pixel of a shared one.
    picture.bytes = kept ? facts.bytes : encoded(std::move(judged.image), picture.points, kind);
    return counted(std::move(picture), limits);
}

} // namespace

QString refusalUnread(const PictureFacts& facts, const Limits& limits)
{
    if (QString refused = refusalPast(Limit::ReadPictureBytes, facts.bytes.size(), limits); !refused.isEmpty())
        return refused;
    if (facts.image.isNull() && facts.pixels().isEmpty())
        return unreadable(facts.bytes);
    return facts.image.isNull() ? readingRefusal(facts.header, limits) : QString();
}

int doorDecodings()
{
    return decodings;
}

QSizeF fittedSize(QSizeF natural, QSizeF area)
{
    if (natural.isEmpty() || area.isEmpty() || (natural.width() <= area.width() && natural.height() <= area.height()))
        return natural;
    return natural.scaled(area, Qt::KeepAspectRatio);
}

QSizeF placedSize(QSizeF natural, QSizeF area, const PicturePlacing& placing, QSizeF asked)
{
    // A picture whose header does not read (a damaged one kept) is placed at the size asked of it.
    QSizeF points = fittedSize(natural.isEmpty() ? asked : askedSize(natural, asked), area);
    if (placing && !points.isEmpty())
        points = placing(points);
    return points;
}

InsertedPicture insertedPicture(const QString& path, QSizeF area, const Limits& limits, const PicturePlacing& placing)
{
    InsertedPicture refused;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refused.error = rtfText(QT_TRANSLATE_NOOP("rtf", "the file cannot be read"));
        return refused;
    }
    if (refused.error = refusalPast(Limit::ReadPictureBytes, file.size(), limits); !refused.error.isEmpty())
        return refused;
    // Read into memory the system backs with large pages, as a photograph's file runs to tens of
    // megabytes.
    QByteArray bytes(file.size(), Qt::Uninitialized);
    adviseLargePages(bytes.data(), bytes.size());
    bytes.resize(std::max<qint64>(0, file.read(bytes.data(), bytes.size())));
    if (!file.atEnd())
        bytes += file.readAll(); // grown since its size was asked
    if (file.error() != QFileDevice::NoError) {
        refused.error = rtfText(QT_TRANSLATE_NOOP("rtf", "the file cannot be read"));
        return refused;
    }
    return insertedPicture(bytes, area, limits, placing);
}

InsertedPicture insertedPicture(const QByteArray& file, QSizeF area, const Limits& limits, const PicturePlacing& placing,
                                QSizeF asked)
{
    return throughTheDoor(pictureFacts(file, PictureOrigin::File), area, limits, placing, asked);
}

InsertedPicture insertedPicture(const PictureFacts& facts, QSizeF area, const Limits& limits, const PicturePlacing& placing,
                                QSizeF asked)
{
    if (!facts.image.isNull())
        return insertedPixels(facts.image, area, limits, placing, asked);
    return throughTheDoor(facts, area, limits, placing, asked);
}

InsertedPicture insertedPixels(const QByteArray& data, QSizeF area, const Limits& limits, const PicturePlacing& placing,
                               QSizeF asked)
{
    return throughTheDoor(pictureFacts(data, PictureOrigin::ImageData), area, limits, placing, asked);
}

InsertedPicture insertedPixels(const QImage& image, QSizeF area, const Limits& limits, const PicturePlacing& placing,
                               QSizeF asked)
{
    InsertedPicture picture;
    // Decoded already, by the program that offers them: made smaller at the cost of a scaled reading.
    if (picture.error = refusalPast(Limit::ReadScaledPixels, pixelsOf(image.size()), limits); !picture.error.isEmpty())
        return picture;
    ++decodings;
    const PictureFacts facts = pictureFacts(image);
    picture.points = placedSize(facts.natural, area, placing, asked);
    const QSize needed = storedPixels(image.size(), picture.points, limits);
    const bool reduced = isReduced(image.size(), needed, limits);
    // Averaged as a file's rows are, so the same pixels come alike by either form of a paste.
    const QImage stored = reduced ? reducedImage(image, needed).image : image;
    picture.bytes = encoded(stored, picture.points, storedKind(facts, stored));
    picture.pixels = pixelsOf(stored.size());
    return counted(std::move(picture), limits);
}

} // namespace rtf
