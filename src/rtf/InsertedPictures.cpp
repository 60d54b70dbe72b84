#include "rtf/InsertedPictures.h"

#include "platform/Length.h"
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentPictures.h"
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

// The picture decoded to `pixels`, under Qt's allocation limit for one picture; a JPEG is decoded
// smaller at once. A null image with `error` set when it does not decode.
QImage decoded(const QByteArray& bytes, QSize pixels, const Limits& limits, QString* error)
{
    QImageReader::setAllocationLimit(pictureAllocationMegabytes(limits));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (pixels.isValid())
        reader.setScaledSize(pixels);
    QImage image = reader.read();
    if (image.isNull())
        *error = reader.errorString();
    return image;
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

} // namespace

QSizeF fittedSize(QSizeF natural, QSizeF area)
{
    if (natural.isEmpty() || area.isEmpty() || (natural.width() <= area.width() && natural.height() <= area.height()))
        return natural;
    return natural.scaled(area, Qt::KeepAspectRatio);
}

InsertedPicture insertedPicture(const QString& path, QSizeF area, const Limits& limits)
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
    return insertedPicture(bytes, area, limits);
}

InsertedPicture insertedPicture(const QByteArray& file, QSizeF area, const Limits& limits)
{
    InsertedPicture picture;
    if (file.size() > limits[Limit::PictureBytes]) {
        picture.error = refusal(Limit::PictureBytes, file.size(), limits);
        return picture;
    }
    const QSize source = pixelSize(file);
    if (pixelsOf(source) > limits[Limit::PicturePixels]) {
        picture.error = refusal(Limit::PicturePixels, pixelsOf(source), limits);
        return picture;
    }
    // Decoded once here, before the document takes it: a file that says it is a picture and is not
    // is refused in the decoder's words.
    picture.points = fittedSize(naturalSize(file), area);
    const QSize needed = decodedPixels(source, picture.points);
    const bool reduced = pixelsOf(source) > ReducedAbove * pixelsOf(needed);
    const QImage image = decoded(file, reduced ? needed : QSize(), limits, &picture.error);
    if (image.isNull()) {
        if (picture.error.isEmpty())
            picture.error = rtfText(QT_TRANSLATE_NOOP("rtf", "the picture cannot be shown"));
        return picture;
    }
    const PictureKind kind = pictureKind(file);
    picture.bytes = reduced ? encoded(image, picture.points, kind) : file;
    picture.pixels = pixelsOf(image.size());
    if (picture.bytes.isEmpty() || picture.points.isEmpty())
        picture.error = rtfText(QT_TRANSLATE_NOOP("rtf", "the picture cannot be shown"));
    return picture;
}

} // namespace rtf
