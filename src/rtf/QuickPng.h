#pragma once
#include <QByteArray>
#include <QImage>

// A picture the program stores as a PNG (one with a transparent pixel, or one that came in no
// photograph's form), written quickly: each row through the Paeth filter, deflated by ISA-L. Qt's
// writer tries every filter on every row and deflates with zlib, which took most of a second for
// a page-wide photograph; a photograph's pixels come to about as many bytes either way.
namespace rtf {

// `image` as a PNG of eight bits a channel: RGBA where it has an alpha channel, else RGB; its
// resolution (pHYs) and colour space (iCCP) as the image holds them. Empty for a null image.
QByteArray quickPng(const QImage& image);

} // namespace rtf
