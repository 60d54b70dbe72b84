/*
 * Writes test pictures as progressive JPEGs through libjpeg, with a chosen quality, sampling, scan
 * script and restart spacing, and decodes JPEGs through libjpeg at a chosen scale. The
 * ColourSampling overload only fills a ProgressiveForm, and scansOf expands bands into the scan
 * list a form carries. Both coders work in memory: the writer returns a copy of libjpeg's output
 * buffer, and the reader fills a QImage row by row.
 */
#include "support/SampledJpeg.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace testsupport {

QByteArray progressiveJpegOf(const QImage& image, int quality, ColourSampling sampling)
{
    ProgressiveForm form;
    form.quality = quality;
    // Brightness is sampled twice as densely where needed while colour keeps factor 1: Full gives
    // 1×1 (4:4:4), HalfAcross 2×1 (4:2:2), HalfEachWay 2×2 (4:2:0).
    form.across = sampling == ColourSampling::Full ? 1 : 2;
    form.down = sampling == ColourSampling::HalfEachWay ? 2 : 1;
    return progressiveJpegOf(image, form);
}

std::vector<JpegScan> scansOf(const std::vector<JpegBand>& bands, int components)
{
    std::vector<JpegScan> scans;
    for (const JpegBand& band : bands) {
        // Only a DC band not marked apart becomes one interleaved scan; for example, bands DC 0..0
        // and AC 1..63 on 3 components give 1 + 3 = 4 scans.
        if (band.first == 0 && !band.apart) {
            JpegScan scan{{}, band.first, band.last, band.high, band.low};
            for (int c = 0; c < components; ++c)
                scan.components.push_back(c);
            scans.push_back(scan);
            continue;
        }
        for (int c = 0; c < components; ++c)
            scans.push_back({{c}, band.first, band.last, band.high, band.low});
    }
    return scans;
}

QByteArray progressiveJpegOf(const QImage& image, const ProgressiveForm& form)
{
    // Converted so that each scan line holds exactly input_components bytes per pixel, as
    // jpeg_write_scanlines reads them.
    const QImage pixels = image.convertToFormat(form.grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors); // the writer's own exit: a test's pictures always code
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates `out` with malloc and sets `size` when compression finishes; it is freed
    // below once copied.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(pixels.width());
    info.image_height = JDIMENSION(pixels.height());
    info.input_components = form.grey ? 1 : 3;
    info.in_color_space = form.grey ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space must come first, and it resets
    // sampling factors, so those are set after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, form.quality, TRUE);
    info.comp_info[0].h_samp_factor = form.across;
    info.comp_info[0].v_samp_factor = form.down;
    for (int c = 1; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = form.colourAcross;
        info.comp_info[c].v_samp_factor = form.colourDown;
    }
    // Declared outside the branch because libjpeg keeps pointing at this array until compression
    // finishes.
    std::vector<jpeg_scan_info> script;
    if (form.scans.empty()) {
        jpeg_simple_progression(&info);
    } else {
        for (const JpegScan& scan : form.scans) {
            jpeg_scan_info one{};
            one.comps_in_scan = int(scan.components.size());
            for (size_t c = 0; c < scan.components.size(); ++c)
                one.component_index[c] = scan.components[c];
            one.Ss = scan.first;
            one.Se = scan.last;
            one.Ah = scan.high;
            one.Al = scan.low;
            script.push_back(one);
        }
        info.scan_info = script.data();
        info.num_scans = int(script.size());
    }
    info.restart_interval = unsigned(form.restartMcus);
    // In libjpeg a nonzero restart_in_rows overrides restart_interval; with both at 0, no restart
    // markers are written.
    info.restart_in_rows = form.restartRows;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* line = const_cast<JSAMPLE*>(pixels.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

QImage decodedAtEighths(const QByteArray& jpeg, int eighths)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors); // a test's own pictures always decode
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
    // The header is read before scale and colour space are set, since reading it fills in their
    // defaults.
    jpeg_read_header(&info, TRUE);
    info.scale_num = unsigned(eighths);
    info.scale_denom = 8;
    // Each of these byte orders matches Format_RGB32's memory layout on that endianness, so rows
    // decode straight into the image.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&info);
    // libjpeg rounds scaled sizes up: a 100-pixel-wide picture at 3 eighths comes out ceil(37.5) =
    // 38 wide.
    QImage image(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPLE* line = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &line, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

} // namespace testsupport
