#pragma once
// Progressive JPEGs of every colour sampling, as photo editors export them: Qt's writer codes
// colour at half the resolution each way only.
#include <QByteArray>
#include <QImage>
#include <vector>

namespace testsupport {

// How a JPEG codes colour against brightness: at half the resolution each way (4:2:0, as cameras
// code it), half across (4:2:2), or full (4:4:4, an editor's highest quality).
enum class ColourSampling { HalfEachWay, HalfAcross, Full };

// `image` as a progressive JPEG of `quality` whose colour is sampled as `sampling` says.
QByteArray progressiveJpegOf(const QImage& image, int quality, ColourSampling sampling);

// One scan of a progressive JPEG: the components it codes (their indexes in the frame), the band
// of zigzag positions `first`..`last`, and the bit positions it codes them from (`high`, 0 on a
// band's first scan) and to (`low`).
struct JpegScan {
    std::vector<int> components;
    int first = 0;
    int last = 0;
    int high = 0;
    int low = 0;
};

// A band of a scan script: a DC band (first 0) is one scan of every component interleaved, or one
// scan each when `apart`; an AC band is one scan each, as a frame allows no other.
struct JpegBand {
    int first = 0;
    int last = 0;
    int high = 0;
    int low = 0;
    bool apart = false;
};

// The scans of `bands` in order for a frame of `components` components.
std::vector<JpegScan> scansOf(const std::vector<JpegBand>& bands, int components);

// How a progressive JPEG is written, as other writers than ours write them. Its Huffman tables
// are always its own: libjpeg writes no progressive scan with the standard ones.
struct ProgressiveForm {
    int quality = 75;
    bool grey = false; // one component, else YCbCr's three
    int across = 1;    // the brightness' sampling across and down
    int down = 1;
    int colourAcross = 1; // and the colour's, each of its two components
    int colourDown = 1;
    std::vector<JpegScan> scans; // none: libjpeg's simple progression
    int restartMcus = 0;         // a restart marker every so many coding units, or
    int restartRows = 0;         // every so many rows of them
};

// `image` written as `form` says.
QByteArray progressiveJpegOf(const QImage& image, const ProgressiveForm& form);

// `jpeg` decoded at `eighths` eighths of its size by libjpeg as it is, every coefficient kept in its
// own memory, as 32-bit RGB.
QImage decodedAtEighths(const QByteArray& jpeg, int eighths);

} // namespace testsupport
