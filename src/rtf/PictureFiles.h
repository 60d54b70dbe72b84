#pragma once
#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <QString>

// A picture file read the one way every path reads it. A phone stores a portrait photograph as
// landscape pixels and an EXIF orientation that says how to turn them; the picture is what the
// orientation makes of the pixels, so its size, its placing, its reduced copy and every drawing of
// it are taken from the upright picture. Every decoding goes through here, under Qt's allocation
// limit for one picture, which is set here and nowhere else.
namespace rtf {

struct PictureFacts;

struct PictureHeader {
    QSize stored; // the pixels as the file holds them
    QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone; // as its orientation says
    // Decoded at a smaller scale as it is read: a JPEG at the smallest eighth of its size that
    // holds what is asked, a PNG row by row. Any other form is decoded whole.
    bool scalable = false;
    // What the decoder of a progressive JPEG holds in memory of every block until its last scan,
    // whatever scale it writes at: two bytes a coefficient, one and a half to three times its
    // pixels, up to the bound of a picture's reading; past it, a window of them (the rest in a
    // temporary file).
    qint64 coefficientBytes = 0;
    // The picture as it is seen: the stored pixels, their sides swapped when it is turned a quarter.
    QSize upright() const { return turn.testFlag(QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored; }
};

// The header of a picture file Qt reads, read without decoding it; an empty size when the bytes are
// no picture Qt reads. A PNG is never turned: its orientation chunk is rare and Qt does not read it.
PictureHeader pictureHeader(const QByteArray& bytes);

// The size in pixels of the upright picture, read without decoding it; empty when the bytes are no
// picture Qt reads.
QSize pixelSize(const QByteArray& bytes);

// The picture decoded upright, to `pixels` (upright) where it is given, else at its own size; a
// JPEG is decoded smaller at once, a PNG row by row. A null image when it does not decode, with `error` set to the
// decoder's words.
QImage uprightPicture(const QByteArray& bytes, QSize pixels = {}, QString* error = nullptr);

// What is wrong with a picture file, judged as its decoder judges it: a JPEG is whole when it
// decodes whole (a missing end marker or stray bytes between segments the decoder skips are no
// damage), cut short when its data ends before its picture does, damaged when the decoder finds
// data it cannot read, in a scan or anywhere else; a PNG must reach its end chunk through whole
// chunks whose check sums hold. Qt's JPEG reader only warns of such a file and fills the rest
// grey. The one judgement every door that brings a picture in asks. A progressive JPEG past what
// its reading holds in memory may also fail for want of its temporary folder (JpegCoefficients.h):
// no damage of the file's, said as what it is; so is memory the system would not give its reading.
enum class PictureDamage { None, CutShort, Damaged, NoRoomAside, UnwritableAside, NoMemory };
PictureDamage pictureDamage(const QByteArray& bytes);

// A picture file read once for what a door keeps of it: judged as pictureDamage judges it and,
// whole, decoded upright as uprightPicture decodes it. A JPEG is judged as it is decoded, at the
// smallest eighth of its size that holds `pixels`, its coded data read once; a PNG is read row by
// row to `pixels` (reducedPng). A null image when the file is damaged or does not decode.
struct JudgedPicture {
    QImage image;
    PictureDamage damage = PictureDamage::None;
    bool transparent = false; // a pixel of the file has an alpha below full, seen as it was read
};
JudgedPicture judgedPicture(const QByteArray& bytes, QSize pixels = {});
// The same of a picture whose facts were read as it came (PictureFacts): its form and its turn as
// they tell, its header not read again.
JudgedPicture judgedPicture(const PictureFacts& facts, QSize pixels = {});

} // namespace rtf
