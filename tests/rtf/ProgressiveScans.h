#pragma once
// Progressive JPEGs written as other programs write them, for the tests that hold the reading of
// their scans at a smaller size to libjpeg's own.
#include "support/SampledJpeg.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

namespace progressivetest {

// A scan script, by its bands (testsupport::scansOf), and what it is.
struct Script {
    const char* what;
    std::vector<testsupport::JpegBand> bands;
};
const std::vector<Script>& scripts();

// A sampling of colour against brightness, or grey.
struct Sampling {
    const char* what;
    bool grey;
    int across;
    int down;
    int colourAcross = 1;
    int colourDown = 1;
};
const std::vector<Sampling>& samplings();

// A size of whole blocks that fill no coding unit of two or four blocks at its right and bottom
// edges, whose every eighth is whole pixels; and one of blocks cut short, whose eighths the
// program scales a pixel smaller each way.
constexpr QSize Blocks(200, 136);
constexpr QSize Odd(205, 133);
constexpr QSize HalfBlocks(204, 132); // whole pixels at every even eighth
QImage photo(QSize size = Blocks, quint32 seed = 3);
QImage flatColour();
QImage noise();

// `image` written with `script`'s scans (none: the simple progression) at `sampling`.
testsupport::ProgressiveForm formOf(const Script& script, const Sampling& sampling, int quality);

// What differs between `jpeg` as the program decodes it at `eighths` of its size and as libjpeg
// keeping every coefficient does (scaled as the program scales it, where the eighth is not whole
// pixels); empty when nothing does.
QString differenceAt(const QByteArray& jpeg, int eighths);

} // namespace progressivetest
