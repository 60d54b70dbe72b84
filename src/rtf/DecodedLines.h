#pragma once
#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <functional>
#include <vector>

namespace rtf {

// A picture's lines made smaller as they come, each pixel the average of the area of the lines it
// covers, as Qt's smooth scaling makes them (a colour a level apart at most): a photograph decoded
// a line at a time is stored smaller without being held whole at its decoded size, which for a
// camera's photo is a fresh 27 MB written and read once more.
class ScaledLines {
public:
    // Lines `from` large (each no smaller than `to` either way) made `to` large; each finished
    // line of `to` handed to `finished` with its row.
    ScaledLines(QSize from, QSize to, std::function<void(int row, const QRgb* line)> finished);

    // The next line of `from.width()` pixels.
    void add(const QRgb* line);

private:
    void narrow(const QRgb* line);
    void sumDown(quint32 part);
    void finishRow();
    void finishPixels(size_t x);

    QSize m_from;
    QSize m_to;
    std::function<void(int, const QRgb*)> m_finished;
    int m_taps = 2;                   // input pixels an output pixel's share is taken of, at most
    std::vector<int> m_first;         // of each output pixel across, the first input pixel it covers
    std::vector<quint16> m_across;    // the shares of the `m_taps` pixels from it, in 1/16384
    std::vector<QRgb> m_padded;       // the input line, and as many pixels after it
    std::vector<quint32> m_sum;       // the output line being summed, four channels a pixel
    std::vector<quint32> m_line;      // a line made narrower, four channels a pixel, in 1/128
    std::vector<QRgb> m_out;
    int m_in = 0;                     // input lines taken
    int m_row = 0;                    // the output line being summed
};

// Lines written into a picture's image turned a quarter either way as they come, a band of them at
// a time, so that each of the image's lines is written a run of pixels at a time: a camera's
// upright photograph is decoded into the one image it is stored from.
class TurnedRows {
public:
    // Rows of `width` pixels, `image.height()` of them, written into `image` (as tall as they are
    // wide) turned by `turn`, TransformationRotate90 or TransformationRotate270.
    TurnedRows(QImage& image, QImageIOHandler::Transformations turn, int width);
    TurnedRows(const TurnedRows&) = delete;
    TurnedRows& operator=(const TurnedRows&) = delete;

    // The next row, `row` counting from the top of the lines as they come.
    void put(int row, const QRgb* line);
    // The rows put and not yet written, written.
    void finish();

private:

    static constexpr int BandRows = 16;
    QImage& m_image;
    bool m_clockwise;
    int m_width;
    int m_height;
    int m_first = 0; // the band's first row
    int m_rows = 0;  // rows in the band
    std::vector<QRgb> m_band;
};

} // namespace rtf
