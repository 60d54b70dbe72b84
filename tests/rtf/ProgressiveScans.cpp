#include "ProgressiveScans.h"

#include "rtf/DecodedLines.h"
#include "rtf/PictureFiles.h"
#include "support/PhotoFiles.h"

#include <QBuffer>
#include <QColor>
#include <QImageReader>

namespace progressivetest {

using testsupport::JpegBand;

const std::vector<Script>& scripts()
{
    static const std::vector<Script> all = {
        {"the simple progression", {}},
        {"spectral selection only", {{0, 0}, {1, 2}, {3, 9}, {10, 63}}},
        // Bit positions down to 4, refined a position a scan, the refinements' bands cut otherwise
        // than the first scans' and the colour's DC refined in two steps.
        {"deep successive approximation",
         {{0, 0, 0, 2},
          {1, 5, 0, 3},
          {6, 63, 0, 4},
          {0, 0, 2, 1},
          {6, 63, 4, 3},
          {1, 5, 3, 2},
          {6, 63, 3, 2},
          {1, 9, 2, 1},
          {10, 63, 2, 1},
          {0, 0, 1, 0},
          {1, 30, 1, 0},
          {31, 63, 1, 0}}},
        {"bands split at odd points", {{0, 0}, {1, 1}, {2, 13}, {14, 63}}},
        // The first AC band holds none of what a block of 3 pixels or fewer reads; its DC a scan a
        // component.
        {"the first AC band past the kept coefficients",
         {{0, 0, 0, 1, true}, {13, 63, 0, 1}, {1, 12, 0, 0}, {0, 0, 1, 0, true}, {13, 63, 1, 0}}},
    };
    return all;
}

const std::vector<Sampling>& samplings()
{
    static const std::vector<Sampling> all = {
        {"4:2:0", false, 2, 2}, {"4:2:2", false, 2, 1}, {"4:4:4", false, 1, 1},
        {"4:4:0", false, 1, 2}, {"4:1:1", false, 4, 1}, {"grey", true, 1, 1},
        // Colour of more than a block a coding unit, and brightness and colour halved each its own way.
        {"2 x 2 against 2 x 1", false, 2, 2, 2, 1}, {"1 x 2 against 2 x 1", false, 1, 2, 2, 1},
    };
    return all;
}

QImage photo(QSize size, quint32 seed) { return testsupport::photoPixels(size.width(), size.height(), seed); }

QImage flatColour()
{
    QImage image(Blocks, QImage::Format_RGB32);
    image.fill(QColor(181, 94, 140));
    return image;
}

QImage noise()
{
    QImage image(Blocks, QImage::Format_RGB32);
    quint32 state = 88172645u;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            line[x] = 0xff000000u | (state & 0xffffffu);
        }
    }
    return image;
}

testsupport::ProgressiveForm formOf(const Script& script, const Sampling& sampling, int quality)
{
    testsupport::ProgressiveForm form;
    form.quality = quality;
    form.grey = sampling.grey;
    form.across = sampling.across;
    form.down = sampling.down;
    form.colourAcross = sampling.colourAcross;
    form.colourDown = sampling.colourDown;
    if (!script.bands.empty())
        form.scans = testsupport::scansOf(script.bands, sampling.grey ? 1 : 3);
    return form;
}

QString differenceAt(const QByteArray& jpeg, int eighths)
{
    QByteArray copy = jpeg;
    QBuffer buffer(&copy);
    const QSize stored = QImageReader(&buffer, "jpeg").size();
    // The eighth's size rounded down, so no larger eighth is chosen; where that is a pixel less
    // than the eighth, the program scales its own decoding to it, and the reference is scaled alike.
    const QSize asked(stored.width() * eighths / 8, stored.height() * eighths / 8);
    const rtf::JudgedPicture judged = rtf::judgedPicture(jpeg, asked);
    if (judged.damage != rtf::PictureDamage::None)
        return QStringLiteral("judged damaged (%1)").arg(int(judged.damage));
    QImage whole = testsupport::decodedAtEighths(jpeg, eighths);
    if (judged.image.format() == QImage::Format_Grayscale8) {
        whole = whole.convertToFormat(QImage::Format_Grayscale8);
        if (whole.size() != asked)
            whole = whole.scaled(asked, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else if (whole.size() != asked) {
        // A colour picture's lines are scaled as they are decoded.
        QImage scaled(asked, QImage::Format_RGB32);
        rtf::ScaledLines lines(whole.size(), asked, [&scaled](int row, const QRgb* line) {
            std::copy(line, line + scaled.width(), reinterpret_cast<QRgb*>(scaled.scanLine(row)));
        });
        for (int y = 0; y < whole.height(); ++y)
            lines.add(reinterpret_cast<const QRgb*>(whole.constScanLine(y)));
        whole = scaled;
    }
    if (judged.image.size() != whole.size())
        return QStringLiteral("%1 x %2 pixels, not %3 x %4")
            .arg(judged.image.width())
            .arg(judged.image.height())
            .arg(whole.width())
            .arg(whole.height());
    const QImage made = judged.image.convertToFormat(QImage::Format_RGB32);
    whole = whole.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    QString first;
    for (int y = 0; y < made.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(made.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
        for (int x = 0; x < made.width(); ++x) {
            if (a[x] == b[x])
                continue;
            if (differing++ == 0)
                first = QStringLiteral("first at (%1, %2): %3 not %4")
                            .arg(x)
                            .arg(y)
                            .arg(a[x] & 0xffffffu, 6, 16, QLatin1Char('0'))
                            .arg(b[x] & 0xffffffu, 6, 16, QLatin1Char('0'));
        }
    }
    return differing == 0 ? QString() : QStringLiteral("%1 pixels differ, %2").arg(differing).arg(first);
}

} // namespace progressivetest
