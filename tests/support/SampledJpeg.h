#pragma once
// Progressive JPEGs of every colour sampling, as photo editors export them: Qt's writer codes
// colour at half the resolution each way only.
#include <QByteArray>
#include <QImage>

namespace testsupport {

// How a JPEG codes colour against brightness: at half the resolution each way (4:2:0, as cameras
// code it), half across (4:2:2), or full (4:4:4, an editor's highest quality).
enum class ColourSampling { HalfEachWay, HalfAcross, Full };

// `image` as a progressive JPEG of `quality` whose colour is sampled as `sampling` says.
QByteArray progressiveJpegOf(const QImage& image, int quality, ColourSampling sampling);

// `jpeg` decoded at `eighths` eighths of its size by libjpeg as it is, every coefficient kept in its
// own memory, as 32-bit RGB.
QImage decodedAtEighths(const QByteArray& jpeg, int eighths);

} // namespace testsupport
