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

// Why the file is not taken, saying what to do, when Qt cannot make a picture of it: a form it does
// not read (a phone's HEIC), or a file damaged or cut short.
QString unreadable(const QByteArray& file)
{
    switch (pictureDamage(file)) {
    case PictureDamage::CutShort:
        return rtfText(QT_TRANSLATE_NOOP("rtf", "The picture file ends before its picture does, as a copy or download "
                                                "that was cut short leaves it; copy or download it again"));
    case PictureDamage::Damaged:
        return damaged();
    case PictureDamage::None:
        break;
    }
    if (!pixelSize(file).isEmpty())
        return {};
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

// How a picture comes to the door: a file's bytes, counted as they come, or pixels a paste
// offers, in whatever form the clipboard carries them, counted as they are stored.
enum class Came { AsAFile, AsPixels };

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
    }
    return picture;
}

InsertedPicture throughTheDoor(const QByteArray& file, QSizeF area, const Limits& limits, const PicturePlacing& placing,
                               QSizeF asked, Came came)
{
    InsertedPicture picture;
    const PictureHeader header = pictureHeader(file);
    const QSize source = header.upright();
    if (pixelsOf(source) > limits[Limit::PicturePixels]) {
        picture.error = refusal(Limit::PicturePixels, pixelsOf(source), limits);
        return picture;
    }
    if (picture.error = unreadable(file); !picture.error.isEmpty())
        return picture;
    picture.points = fittedSize(askedSize(naturalSize(file), asked), area);
    if (placing && !picture.points.isEmpty())
        picture.points = placing(picture.points);
    // Decoded once here, before the document takes it: a file that says it is a picture and is not
    // is refused. A picture its file turns is stored upright, so that every reader of the document
    // shows it so.
    const QSize needed = decodedPixels(source, picture.points);
    const bool reduced = pixelsOf(source) > ReducedAbove * pixelsOf(needed);
    const bool turned = header.turn != QImageIOHandler::TransformationNone;
    const QImage image = uprightPicture(file, reduced ? needed : QSize());
    if (image.isNull()) {
        picture.error = damaged();
        return picture;
    }
    // Pixels made smaller, or offered in a form larger than a picture may be stored (a 16-bit PNG,
    // a bitmap), are a photograph's: stored as one, whatever form the clipboard carried them in.
    const bool oversize = came == Came::AsPixels && file.size() > limits[Limit::PictureBytes];
    const PictureKind kind = came == Came::AsPixels && (reduced || oversize) && !image.hasAlphaChannel()
                                 ? PictureKind::Jpeg
                                 : pictureKind(file);
    picture.bytes = reduced || turned || oversize ? encoded(image, picture.points, kind) : file;
    picture.pixels = pixelsOf(image.size());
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
    if (file.size() > limits[Limit::PictureBytes]) {
        refused.error = refusal(Limit::PictureBytes, file.size(), limits);
        return refused;
    }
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
    if (file.size() > limits[Limit::PictureBytes]) {
        InsertedPicture picture;
        picture.error = refusal(Limit::PictureBytes, file.size(), limits);
        return picture;
    }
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
    if (pixelsOf(image.size()) > limits[Limit::PicturePixels]) {
        picture.error = refusal(Limit::PicturePixels, pixelsOf(image.size()), limits);
        return picture;
    }
    // Its size as the resolution it came with gives it, as a file's.
    const double perInch = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() / Length::perMetre(1)
                                                     : Length::ScreenDotsPerInch;
    const QSizeF natural(Length::inches(image.width() / perInch).toPoints(), Length::inches(image.height() / perInch).toPoints());
    picture.points = fittedSize(askedSize(natural, asked), area);
    if (placing && !picture.points.isEmpty())
        picture.points = placing(picture.points);
    const QSize needed = decodedPixels(image.size(), picture.points);
    const bool reduced = pixelsOf(image.size()) > ReducedAbove * pixelsOf(needed);
    const QImage stored = reduced ? image.scaled(needed, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : image;
    const bool photograph = !stored.hasAlphaChannel();
    picture.bytes = encoded(stored, picture.points, reduced && photograph ? PictureKind::Jpeg : PictureKind::Png);
    // All its pixels needed, and past the limit as PNG: a photograph's, stored as one.
    if (photograph && picture.bytes.size() > limits[Limit::PictureBytes])
        picture.bytes = encoded(stored, picture.points, PictureKind::Jpeg);
    picture.pixels = pixelsOf(stored.size());
    return counted(std::move(picture), limits);
}

} // namespace rtf
