#pragma once
#include <QMimeData>
#include <QString>
#include <QVariant>

// Which of the forms a clipboard offers a picture in a paste takes. A browser's or a mail's copy
// offers the picture in the one form it holds; an image viewer (Qt's and GTK's programs on X) holds
// the picture decoded and offers every form it writes, converting to the one asked for only when it
// is asked. Its PNG of a photograph then takes it seconds to make (a phone's 12 million pixels:
// about 7 s and 20 MB, where its JPEG takes a tenth of a second and 1.5 MB) and this program as
// long again to read whole; its JPEG is read at the placed size at once, as a photo's own file is.
// Cameras and phones make no transparent pictures: a large picture is taken as JPEG, while a
// picture small enough that its PNG is quick everywhere is taken as PNG, its pixels as they are,
// transparency kept.
namespace rtf {

// A converting owner's picture of at most this many pixels (a full-HD screen's among them) is taken
// as its PNG; a larger one as its JPEG.
inline constexpr qint64 MostPixelsTakenAsPng = 2 * 1024 * 1024;

// The form the picture was taken in: a MIME type, or application/x-qt-image where Qt handed over
// the image itself.
struct OfferedPicture {
    QString form;
    QVariant data; // the form's bytes, or a QImage; invalid when the source offers none that reads
};

// The picture image data of `source` is taken from. A source offering one image form is taken in
// it (JPEG first, which keeps its orientation and compression); a converting owner's as its JPEG
// where the picture is larger than MostPixelsTakenAsPng, else as its PNG; else the image Qt made.
// Each form is asked for once at most: over X each asking is a conversion and a transfer.
OfferedPicture offeredPicture(const QMimeData& source);

} // namespace rtf
