/*
 * Gathers what a picture is from its file bytes or a decoded QImage, and chooses whether it is
 * stored as JPEG or PNG; storedKind relies on the alpha flag set here, and its QImage form scans
 * pixels only when that flag is set.
 */
#include "rtf/PictureFacts.h"

#include "platform/Length.h"

#include <QtEndian>

namespace rtf {

namespace {

// Whether a PNG's pixels carry alpha: a colour type with an alpha channel, or a transparency chunk
// before the pixels.
bool pngHoldsAlpha(const QByteArray& bytes)
{
    // The signature (8), IHDR length and type (8), width and height (8) and bit depth put the
    // colour type at byte 25; 4 and 6 are grey and colour with alpha.
    if (bytes.size() < 26)
        return false;
    const int colourType = uchar(bytes.at(25));
    if (colourType == 4 || colourType == 6)
        return true;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    // Walks the chunks after the signature: length, type, data and CRC, so the next chunk starts
    // 12 + length further on.
    for (qsizetype at = 8; at + 8 <= bytes.size();) {
        const quint32 length = qFromBigEndian<quint32>(data + at);
        const QByteArray type = bytes.mid(at + 4, 4);
        if (type == "tRNS")
            return true;
        // tRNS must come before the pixel data, so reaching IDAT or IEND, or a length running past
        // the bytes, ends the search.
        if (type == "IDAT" || type == "IEND" || length > quint32(bytes.size() - at - 8))
            return false;
        at += 12 + qsizetype(length);
    }
    return false;
}

} // namespace

PictureFacts pictureFacts(const QByteArray& bytes, PictureOrigin origin)
{
    PictureFacts facts;
    facts.origin = origin;
    facts.bytes = bytes;
    facts.kind = pictureKind(bytes);
    facts.header = pictureHeader(bytes);
    facts.natural = naturalSize(bytes, facts.header);
    // A JPEG holds no alpha; any other form may, and is judged once decoded.
    facts.alphaChannel = facts.kind == PictureKind::Png ? pngHoldsAlpha(bytes) : facts.kind != PictureKind::Jpeg;
    return facts;
}

PictureFacts pictureFacts(const QImage& image)
{
    PictureFacts facts;
    facts.origin = PictureOrigin::ImageData;
    facts.image = image;
    facts.header.stored = image.size();
    facts.alphaChannel = image.hasAlphaChannel();
    // Without a stored resolution the screen's is assumed; a 960 pixel wide image at 96 per inch
    // is 10 inches, 720 points.
    const double perInch = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() / Length::perMetre(1) : Length::ScreenDotsPerInch;
    facts.natural = QSizeF(Length::inches(image.width() / perInch).toPoints(), Length::inches(image.height() / perInch).toPoints());
    return facts;
}

bool hasTransparency(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return false;
    // Other formats are converted so that every pixel reads as a QRgb; one alpha below 255 is
    // enough.
    const QImage argb = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

PictureKind storedKind(const PictureFacts& facts, bool transparent)
{
    // An own copy keeps a JPEG as JPEG and makes anything else PNG; other origins become PNG only
    // when their alpha is really used.
    if (facts.origin == PictureOrigin::OwnCopy)
        return facts.kind == PictureKind::Jpeg ? PictureKind::Jpeg : PictureKind::Png;
    return facts.alphaChannel && transparent ? PictureKind::Png : PictureKind::Jpeg;
}

PictureKind storedKind(const PictureFacts& facts, const QImage& image)
{
    return storedKind(facts, facts.alphaChannel && hasTransparency(image));
}

} // namespace rtf
