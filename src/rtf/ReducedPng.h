#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// A PNG read row by row straight to the size it is stored or shown at: each pixel of the result is
// the average of the file's pixels it covers, added up as their rows come, so reading a camera's
// photograph saved as PNG holds the file, a few rows and the result, never its whole pixels.
namespace rtf {

struct ReducedPng {
    // Format_RGB32 where every pixel is opaque; Format_ARGB32_Premultiplied where one is not. Null
    // when the file does not decode.
    QImage image;
    bool transparent = false; // a pixel of `image` has an alpha below full: what is stored, not what was left out
    QString error;            // the decoder's words when it does not decode
};

// The PNG `bytes` decoded to `pixels` (each side at most the file's; the file's own size where
// empty), whatever its colour type, depth, palette or transparency chunk. An interlaced PNG's last
// pass holds every other row whole: one reduced to half its height or less is read from that pass
// alone, its transparency that of those rows; one reduced less, within `wholePixels`,
// is decoded whole first, and one past them from its last pass, its height short of what is asked.
ReducedPng reducedPng(const QByteArray& bytes, QSize pixels = {}, qint64 wholePixels = qint64(48) << 20);

// Pixels decoded already (an image a paste offered) averaged to `pixels` as reducedPng averages a
// file's rows, so the same picture comes to the same pixels whether it came as an image or as its
// PNG. `transparent` as of `image`'s own pixels.
ReducedPng reducedImage(const QImage& image, QSize pixels);

} // namespace rtf
