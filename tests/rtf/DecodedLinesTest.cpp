// A photograph's decoded lines made smaller as they come: each pixel as Qt's smooth scaling makes it
// of the whole picture, a colour a level apart at most, opaque, every line handed on once and in
// order, however the sizes divide (a line a pixel wide, sizes a pixel apart, more than twice as
// small).
#include "rtf/DecodedLines.h"
#include "support/PhotoFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(DecodedLines, LinesScaledAsTheyComeAreAsQtScalesThePicture)
{
    const struct {
        QSize from;
        QSize to;
    } sizes[] = {
        {{300, 225}, {260, 195}}, {{333, 217}, {125, 82}}, {{640, 480}, {639, 479}}, {{100, 80}, {10, 8}},
        {{400, 300}, {195, 146}}, {{7, 5}, {3, 2}},       {{2, 2}, {1, 1}},         {{1, 9}, {1, 4}},
        {{9, 1}, {2, 1}},         {{50, 40}, {50, 13}},
    };
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.from.width() << " x " << size.from.height() << " to " << size.to.width()
                                        << " x " << size.to.height());
        const QImage picture = testsupport::photoPixels(size.from.width(), size.from.height(), 3).convertToFormat(QImage::Format_RGB32);
        QImage made(size.to, QImage::Format_RGB32);
        made.fill(Qt::black);
        std::vector<int> rows;
        rtf::ScaledLines lines(size.from, size.to, [&](int row, const QRgb* line) {
            rows.push_back(row);
            std::copy(line, line + size.to.width(), reinterpret_cast<QRgb*>(made.scanLine(row)));
        });
        for (int y = 0; y < size.from.height(); ++y)
            lines.add(reinterpret_cast<const QRgb*>(picture.constScanLine(y)));
        std::vector<int> expected(size_t(size.to.height()));
        for (int row = 0; row < size.to.height(); ++row)
            expected[size_t(row)] = row;
        EXPECT_EQ(rows, expected);
        // Compared as pictures with opacity, so a pixel made less than opaque differs by its opacity.
        const QImage qt = picture.scaled(size.to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        made.reinterpretAsFormat(QImage::Format_ARGB32);
        EXPECT_LE(testsupport::largestDifference(made, qt), 1);
    }
}

} // namespace
