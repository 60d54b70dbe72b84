#pragma once
// Pictures as phones make them, for the tests and benchmarks that insert, show and print them.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <algorithm>

namespace testsupport {

// A photograph of `width` by `height` pixels: light falling across the frame and the grain of a
// phone's sensor and the detail of a scene, as a JPEG of quality 90. The grain keeps it from compressing as flat colour does:
// 12 million pixels take about as many bytes as a phone's own photograph. Each `seed` makes another
// photograph, so pictures alike in everything but their pixels are not one picture to a cache.
inline QByteArray photoJpeg(int width, int height, quint32 seed = 0)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 2463534242u ^ (seed * 2654435761u);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int down = y * 200 / height;
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int across = x * 200 / width;
            // Grain of a pixel, and of patches a few pixels wide that stay when the photograph is
            // made smaller.
            const quint32 patch = (quint32(x / 5) * 73856093u ^ quint32(y / 5) * 19349663u ^ seed) * 2654435761u;
            const auto grain = [&state, patch](int shift) {
                return int((state >> shift) & 15) - 8 + int((patch >> shift) & 31) - 16;
            };
            line[x] = qRgb(std::clamp(30 + across + grain(0), 0, 255), std::clamp(40 + down + grain(8), 0, 255),
                           std::clamp(120 + grain(16), 0, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(90);
    writer.write(image);
    return bytes;
}

// A phone's photograph of 12 million pixels, made once for the program.
inline const QByteArray& phonePhoto()
{
    static const QByteArray made = photoJpeg(4000, 3000);
    return made;
}

// A photograph of 3 million pixels, made once for the program.
inline const QByteArray& smallPhoto()
{
    static const QByteArray made = photoJpeg(2000, 1500);
    return made;
}

} // namespace testsupport
