#pragma once
#include "rtf/DocumentPictures.h"
#include "rtf/PictureFiles.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

// What a picture brought into a document is, read once from its bytes as it comes: its form, its
// header (pixels, turn, whether it reads scaled), its natural size, whether its form can hold
// transparency and where it came from; its damage is judged as it is decoded (judgedPicture).
// Placing, reducing, counting and storing are handed this value, so no step reads the bytes again
// to ask what they hold.
namespace rtf {

// Where a picture came from, which decides what of its bytes may be kept.
enum class PictureOrigin {
    File,      // a file the user chose, a file list named, or a text held in its data: stored as a photograph
    ImageData, // pixels a paste offered, in whatever form the clipboard carried them: stored as a photograph
    OwnCopy,   // the program's own copy of a piece: bytes a piece stored, damaged ones kept as they are
};

struct PictureFacts {
    PictureOrigin origin = PictureOrigin::File;
    QByteArray bytes; // as they came; empty where the paste offered an image
    QImage image;     // pixels a paste offered as an image, not as a file
    PictureKind kind = PictureKind::None;
    PictureHeader header;
    QSizeF natural;            // points, as its resolution gives it
    bool alphaChannel = false; // its form holds one, so a pixel may be transparent

    QSize pixels() const { return header.upright(); }
    bool pastedPixels() const { return origin == PictureOrigin::ImageData; }
};

// The facts of the picture file `bytes`, come by `origin`.
PictureFacts pictureFacts(const QByteArray& bytes, PictureOrigin origin);
// The facts of pixels a paste offered as an image: its natural size by the resolution it carries.
PictureFacts pictureFacts(const QImage& image);

// Whether a pixel of `image` lets what lies beneath show: an alpha channel every pixel of which is
// opaque, as a clipboard commonly hands over a decoded web picture, is no transparency.
bool hasTransparency(const QImage& image);

// The form a picture of `facts` is stored in, `transparent` where a pixel of it is: a file's picture
// or pixels a paste offered as a photograph (JPEG) unless a pixel is transparent, whatever form they
// came in (a photograph saved as PNG takes many times a JPEG's bytes); the program's own copy in
// its own form, a picture that is neither PNG nor JPEG as PNG.
PictureKind storedKind(const PictureFacts& facts, bool transparent);
// The same for the decoded `image`, transparent where a pixel of it is.
PictureKind storedKind(const PictureFacts& facts, const QImage& image);

} // namespace rtf
