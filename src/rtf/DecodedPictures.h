#pragma once
#include "rtf/DocumentLimits.h"
#include "rtf/PictureFiles.h"
#include "rtf/RtfDocument.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

// A picture is shown and printed from pixels decoded to its printed size at 300 dots to the inch
// (never more than the file holds), not from all of its own: a photograph of 12 million pixels
// printed 3 inches wide takes 900 pixels across. The decoded pixels are kept in one cache for the
// whole program, keyed by the picture's bytes and the pixels, so every window and report that
// shows the same piece, and every merged copy of it, draws from one decoding. The stored bytes are
// never touched: the document is written back as it came.
namespace rtf {

// The resolution a picture is decoded to for its printed size: a printer's, finer than a screen's.
inline constexpr double DecodedDotsPerInch = 300;

// The pixels a picture of `source` pixels is decoded to when it is shown `points` large: its
// printed size at DecodedDotsPerInch, each side at most the source's. The source's own pixels when
// `points` is empty.
QSize decodedPixels(QSize source, QSizeF points);

// The picture of `bytes` (PNG, JPEG or another file Qt reads) decoded to show `points` large.
// `name` is the picture's name in its document: a name made from the bytes (addPicture) keys the
// cache without reading them again. A null image when the bytes do not decode.
QImage decodedPicture(const QString& name, const QByteArray& bytes, QSizeF points);

// How many decodings the cache has made since the program started; for tests and benchmarks.
int pictureDecodings();
// Empties the cache; for tests and benchmarks that measure a path from its first decoding.
void forgetDecodedPictures();

// The pixels every picture of `document` holds, added up: each picture in the text of its body,
// header and footer and each fixed on its pages, as often as it stands there. Their decoding costs
// time and memory in proportion, whatever size they print at.
qint64 picturePixels(const Document& document);
// The pixels of the picture named `name` in `part`, whether it holds the picture's file or, put in
// by the editor, the picture itself; 0 when it holds neither.
qint64 picturePixels(const QTextDocument& part, const QString& name);
// The pixels of a picture `size` large; 0 when it is empty.
qint64 pixelsOf(QSize size);

} // namespace rtf
