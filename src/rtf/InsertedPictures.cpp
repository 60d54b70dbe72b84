#include "rtf/InsertedPictures.h"

#include "platform/Length.h"
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/PictureFiles.h"
#include "rtf/RtfText.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cmath>

namespace rtf {

namespace {

// A photograph made smaller is written as a photograph again; a quality of 90 keeps it as sharp
// as the eye sees on paper at a third of the bytes of a phone's own.
constexpr int ReducedJpegQuality = 90;
// A picture holding this much more than it needs is reduced; one nearer its size keeps its own
// bytes, as coding it again would cost sharpness for little.
constexpr double ReducedAbove = 1.25;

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
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (const double inches = Length::points(points.width()).toInches(); inches > 0) {
        const int perMetre = int(std::lround(Length::perMetre(image.width() / inches)));
        image.setDotsPerMeterX(perMetre);
        image.setDotsPerMeterY(perMetre);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, kind == PictureKind::Jpeg ? "JPEG" : "PNG");
    if (kind == PictureKind::Jpeg)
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

// How a picture comes to the door: a file's bytes, or pixels a paste offers, in whatever form the
// clipboard carries them.
enum class Came { AsAFile, AsPixels };

// Why a picture is not read at all: past what reading it may cost in the pixels its form is decoded
// to, a JPEG at a smaller scale, any other picture whole. Empty when it is read.
QString readingRefusal(const PictureHeader& header, const Limits& limits)
{
    return refusalPast(header.scalable ? Limit::ReadScaledPixels : Limit::ReadWholePixels, pixelsOf(header.upright()),
                       limits);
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

// Whether a pixel of `image` lets what is under it show through: an alpha channel whose every
// pixel is opaque is none.
bool isTransparent(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return false;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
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

InsertedPicture throughTheDoor(const QByteArray& file, QSizeF area, const Limits& limits, const PicturePlacing& placing,
                               QSizeF asked, Came came)
{
    InsertedPicture picture;
    if (picture.error = refusalPast(Limit::ReadPictureBytes, file.size(), limits); !picture.error.isEmpty())
        return picture;
    const PictureHeader header = pictureHeader(file);
    const QSize source = header.upright();
    if (source.isEmpty()) {
        picture.error = unreadable(file);
        return picture;
    }
    if (picture.error = readingRefusal(header, limits); !picture.error.isEmpty())
        return picture;
    picture.points = fittedSize(askedSize(naturalSize(file), asked), area);
    if (placing && !picture.points.isEmpty())
        picture.points = placing(picture.points);
    // Read once here, before the document takes it: judged whole or damaged, and decoded at what it
    // is stored at (a JPEG at a smaller scale as it is read). A picture its file turns is stored
    // upright, so that every reader of the document shows it so.
    const QSize needed = storedPixels(source, picture.points, limits);
    const bool reduced = isReduced(source, needed, limits);
    const bool turned = header.turn != QImageIOHandler::TransformationNone;
    const JudgedPicture judged = judgedPicture(file, reduced ? needed : QSize());
    if (picture.error = damageSentence(judged.damage); !picture.error.isEmpty())
        return picture;
    if (judged.image.isNull()) {
        picture.error = damaged();
        return picture;
    }
    // Its own bytes past what a picture may store (a file of a camera's finest JPEG, pixels offered
    // as a 16-bit PNG or a bitmap): coded again, as what it is stored at is counted. Pixels made
    // smaller, or offered so, are a photograph's unless one of them is transparent: stored as one,
    // whatever form the clipboard carried them in.
    const bool oversize = file.size() > limits[Limit::PictureBytes];
    const bool photograph = came == Came::AsPixels && (reduced || oversize) && !isTransparent(judged.image);
    const PictureKind kind = photograph ? PictureKind::Jpeg : pictureKind(file);
    picture.bytes = reduced || turned || oversize ? encoded(judged.image, picture.points, kind) : file;
    picture.pixels = pixelsOf(judged.image.size());
    return counted(std::move(picture), limits);
}

} // namespace

QSizeF fittedSize(QSizeF natural, QSizeF area)
{
    if (natural.isEmpty() || area.isEmpty() || (natural.width() <= area.width() && natural.height() <= area.height()))
        return natural;
    return natural.scaled(area, Qt::KeepAspectRatio);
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
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        refused.error = rtfText(QT_TRANSLATE_NOOP("rtf", "the file cannot be read"));
        return refused;
    }
    return insertedPicture(bytes, area, limits, placing);
}

InsertedPicture insertedPicture(const QByteArray& file, QSizeF area, const Limits& limits, const PicturePlacing& placing,
                                QSizeF asked)
{
    return throughTheDoor(file, area, limits, placing, asked, Came::AsAFile);
}

InsertedPicture insertedPixels(const QByteArray& data, QSizeF area, const Limits& limits, const PicturePlacing& placing,
                               QSizeF asked)
{
    return throughTheDoor(data, area, limits, placing, asked, Came::AsPixels);
}

InsertedPicture insertedPixels(const QImage& image, QSizeF area, const Limits& limits, const PicturePlacing& placing,
                               QSizeF asked)
{
    InsertedPicture picture;
    // Decoded already, by the program that offers them: made smaller at the cost of a scaled reading.
    if (picture.error = refusalPast(Limit::ReadScaledPixels, pixelsOf(image.size()), limits); !picture.error.isEmpty())
        return picture;
    // Its size as the resolution it came with gives it, as a file's.
    const double perInch = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() / Length::perMetre(1)
                                                     : Length::ScreenDotsPerInch;
    const QSizeF natural(Length::inches(image.width() / perInch).toPoints(), Length::inches(image.height() / perInch).toPoints());
    picture.points = fittedSize(askedSize(natural, asked), area);
    if (placing && !picture.points.isEmpty())
        picture.points = placing(picture.points);
    const QSize needed = storedPixels(image.size(), picture.points, limits);
    const bool reduced = isReduced(image.size(), needed, limits);
    const QImage stored = reduced ? image.scaled(needed, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : image;
    const bool photograph = !isTransparent(stored);
    picture.bytes = encoded(stored, picture.points, reduced && photograph ? PictureKind::Jpeg : PictureKind::Png);
    // All its pixels needed, and past the limit as PNG: a photograph's, stored as one.
    if (photograph && picture.bytes.size() > limits[Limit::PictureBytes])
        picture.bytes = encoded(stored, picture.points, PictureKind::Jpeg);
    picture.pixels = pixelsOf(stored.size());
    return counted(std::move(picture), limits);
}

} // namespace rtf
