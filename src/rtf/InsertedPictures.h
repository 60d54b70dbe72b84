#pragma once
#include "rtf/DocumentLimits.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <functional>

// A picture file made ready to go into a document. A phone's photograph is far larger than any
// page and holds many times the pixels a page prints: it is placed at the largest size the page's
// text area takes, and what it holds beyond its placed size at 300 to the inch is left out, as word
// processors do, so a card takes several photographs within the document's length and the pixels
// its pictures may have together.
namespace rtf {

struct PictureFacts;

// `natural` made as large as fits `area`, its proportions kept; `natural` itself where it fits.
QSizeF fittedSize(QSizeF natural, QSizeF area);

struct InsertedPicture {
    QByteArray bytes; // what the document stores: the file's own bytes, or a reduced copy
    QSizeF points;    // the size it is placed at
    qint64 pixels = 0; // the stored picture's, as the limit of all pictures' pixels counts them
    QString error;    // why it is refused, without a full stop of its own; empty when it is taken
};

// Where the picture goes may place it smaller than it fits the text area: given the fitted size,
// the size it is placed at (the same proportions, no larger).
using PicturePlacing = std::function<QSizeF(QSizeF fitted)>;

// The one placing every door gives a picture of `natural` size (points) in a text area of `area`
// points: the size asked of it (`asked`, one side alone keeping its proportions) or its natural
// size, fitted to the area, then as `placing` places it.
QSizeF placedSize(QSizeF natural, QSizeF area, const PicturePlacing& placing = {}, QSizeF asked = {});

// The picture of the file at `path` ready to be placed in a text area of `area` points, upright as
// its file says: read within what reading may cost (a JPEG, progressive or not, decoded at a
// smaller scale as it is read and a PNG row by row, a camera's photograph of 50 million pixels; a
// picture decoded whole, such as a bitmap, up to a quarter of that), whole (a file cut short or
// damaged is refused saying what to do), reduced when it holds more than a quarter more pixels than
// its placed size needs, stored as a JPEG unless a pixel of it is transparent (then as a PNG), upright
// when its file turns it, and then held to the limits of one picture by what it stores.
InsertedPicture insertedPicture(const QString& path, QSizeF area, const Limits& limits = {},
                                const PicturePlacing& placing = {});
// The same from the file's bytes. `asked`: the size (points) the text that brings the picture gives
// it, in place of its natural size; one side alone keeps the picture's proportions.
InsertedPicture insertedPicture(const QByteArray& file, QSizeF area, const Limits& limits = {},
                                const PicturePlacing& placing = {}, QSizeF asked = {});

// The picture `facts` tells of, from whatever door it came by: placed by the one placing, reduced to
// what it is placed at, and stored as its origin says (PictureFacts).
InsertedPicture insertedPicture(const PictureFacts& facts, QSizeF area, const Limits& limits = {},
                                const PicturePlacing& placing = {}, QSizeF asked = {});

// Pixels a paste or a drop offers as image data, in whatever form the clipboard carries them (a
// PNG, a JPEG, an image Qt made): ready as a file's picture is, reduced before anything is counted
// but its pixels, and the bytes it stores counted by the limit of one picture. Reduced or not, a
// picture without a transparent pixel is stored as a photograph (JPEG): a clipboard names no form
// of the picture's own, and a photograph's pixels as PNG take many times a JPEG's bytes.
InsertedPicture insertedPixels(const QByteArray& data, QSizeF area, const Limits& limits = {},
                               const PicturePlacing& placing = {}, QSizeF asked = {});
InsertedPicture insertedPixels(const QImage& image, QSizeF area, const Limits& limits = {},
                               const PicturePlacing& placing = {}, QSizeF asked = {});

// Why a door refuses the picture `facts` tells of before decoding it: a file longer than it reads,
// no picture it reads, or more pixels than it decodes in the picture's form; empty when it goes on
// to decode it.
QString refusalUnread(const PictureFacts& facts, const Limits& limits = {});

// How many pictures the doors have decoded since the program started; for tests.
int doorDecodings();

} // namespace rtf
