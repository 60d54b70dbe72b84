#pragma once
// PNG files written by libpng itself, in the shapes other programs write and Qt's writer does not.
#include <QByteArray>
#include <QImage>

#include <png.h>

#include <vector>

// `image` as libpng itself writes it where Qt's writer would not: as `colourType` of `depth` bits a
// channel (grey from its colours; a palette's picture is the indices of sixteen colours in a
// pattern of its own), every row through `filter` (PNG_FILTER_NONE ... PNG_FILTER_PAETH, or
// libpng's own choice where negative), interlaced where asked.
inline QByteArray libpngWritten(const QImage& image, int colourType, int depth, int filter = -1,
                                int interlace = PNG_INTERLACE_NONE)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp writing, png_bytep data, size_t length) {
            static_cast<QByteArray*>(png_get_io_ptr(writing))->append(reinterpret_cast<const char*>(data), qsizetype(length));
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(rgba.width()), png_uint_32(rgba.height()), depth, colourType, interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    for (int i = 0; i < 16; ++i)
        colours.push_back({png_byte(i * 16), png_byte(255 - i * 16), png_byte(i * 9)});
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, colours.data(), int(colours.size()));
    if (filter >= 0)
        png_set_filter(png, 0, filter);
    png_write_info(png, info);
    const int channels = colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_PALETTE ? 1
                         : colourType == PNG_COLOR_TYPE_GRAY_ALPHA                               ? 2
                         : colourType == PNG_COLOR_TYPE_RGB                                      ? 3
                                                                                                 : 4;
    const size_t rowBytes = size_t(rgba.width()) * 8 + 8;
    std::vector<png_byte> rows(rowBytes * size_t(rgba.height()), 0);
    std::vector<png_bytep> starts;
    for (int y = 0; y < rgba.height(); ++y) {
        png_byte* row = rows.data() + rowBytes * size_t(y);
        starts.push_back(row);
        const uchar* pixel = rgba.constScanLine(y);
        for (int x = 0; x < rgba.width(); ++x, pixel += 4) {
            const int grey = (pixel[0] * 11 + pixel[1] * 16 + pixel[2] * 5) / 32;
            const int values[4] = {channels <= 2 ? grey : pixel[0], channels <= 2 ? pixel[3] : pixel[1], pixel[2], pixel[3]};
            if (colourType == PNG_COLOR_TYPE_PALETTE) {
                const int index = (x / 3 + y / 2) % 16;
                row[size_t(x) / 2] |= png_byte(x % 2 == 0 ? index << 4 : index);
                continue;
            }
            for (int channel = 0; channel < channels; ++channel) {
                const size_t at = (size_t(x) * size_t(channels) + size_t(channel)) * size_t(depth / 8);
                if (depth == 16) {
                    row[at] = png_byte(values[channel]);
                    row[at + 1] = png_byte(values[channel] ^ 0x5a);
                } else {
                    row[at] = png_byte(values[channel]);
                }
            }
        }
    }
    png_set_interlace_handling(png);
    png_write_image(png, starts.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}
