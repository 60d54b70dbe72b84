#pragma once
#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QTextFormat>

class QPainter;
class QRectF;
class QTextDocument;

// Pictures of a stationery document live among the document's resources as the bytes of a PNG or
// JPEG file, so they are written back as they came, without decoding and encoding again. The
// image format in the text names the resource and gives the picture's size in points.
namespace rtf {

struct PictureHeader;

enum class PictureKind { None, Png, Jpeg, Other };

// What the bytes hold, by their signature.
PictureKind pictureKind(const QByteArray& bytes);
QString mimeType(PictureKind kind);

// The size in points a picture shows at when nothing gives it one: its pixels at the resolution
// its file names (a PNG's pHYs chunk, a JPEG's JFIF density), else at 96 to the inch. Empty when
// the bytes are no picture Qt reads.
QSizeF naturalSize(const QByteArray& bytes);
// The same where the file's header was read already.
QSizeF naturalSize(const QByteArray& bytes, const PictureHeader& header);

// The name a document holds the picture of the stored bytes `stored` under: made from its content.
QString contentName(const QByteArray& stored);

// Adds a picture to `document` and returns the format that shows it `size` points large (its
// natural size when `size` is empty). Bytes that are neither PNG nor
// JPEG but a picture Qt reads (BMP, GIF) are stored as PNG. An unreadable picture gives an
// invalid format.
QTextImageFormat addPicture(QTextDocument& document, const QByteArray& bytes, QSizeF size = {});

// The stored bytes of the picture `format` shows: PNG or JPEG, or a picture that was put in the
// document as an image, encoded as PNG. Empty when the document does not hold it.
QByteArray pictureBytes(const QTextDocument& document, const QTextImageFormat& format);

// The picture's size in points as the format gives it, or its natural size (one side given, the
// other keeps the picture's proportions).
QSizeF pictureSize(const QTextDocument& document, const QTextImageFormat& format);

// The picture `format` shows, decoded to be drawn `points` large (decodedPicture).
QImage pictureImage(const QTextDocument& document, const QTextImageFormat& format, QSizeF points);

// Draws the picture `format` shows into `target`, points on the painter, from its pixels decoded for
// that size; smoothed when it is drawn smaller than its pixels. As far as it decodes, or a box.
void drawPicture(QPainter& painter, const QTextDocument& document, const QTextImageFormat& format, const QRectF& target);

// What stands for a picture nothing of which decodes (a stored picture damaged beyond its header):
// a framed box of its size, so the picture is seen to be there and can be deleted.
void drawPictureBox(QPainter& painter, const QRectF& target);

// `size` (points) made small enough for the largest page, its proportions kept.
QSizeF withinLargestPage(QSizeF size);

} // namespace rtf
