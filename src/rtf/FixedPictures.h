#pragma once
#include "rtf/RtfDocument.h"
#include "rtf/RtfPicture.h"
#include "rtf/RtfWords.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// Pictures fixed on the page. In RTF each is a shape ({\shp{\*\shpinst ...}}) placed against the
// page (\shpbxpage, \shpbypage) by \shpleft, \shptop, \shpright and \shpbottom in twips, its
// picture in the "pib" property (or a \shppict group) and its page, 1-based, in the property
// "fixedPage"; a shape without one stands on the first page.
namespace rtf {

// One shape as the reader collects it.
struct ShapeData {
    int left = 0, top = 0, right = 0, bottom = 0; // twips from the page's top left corner
    int page = 1;
    QByteArray propertyName;
    QByteArray propertyValue;
    PictureData picture;

    // Takes a word of the shape instruction; false when it is not one of the shape's.
    bool word(Word w, int value);
    // A {\sv} group ended: the property it held takes effect.
    void propertyEnd();
    // Adds the shape's picture to `document` as a fixed picture; false with `error` set when the
    // picture is beyond the limits. A shape without a picture that can be shown adds nothing.
    bool finish(Document& document, const Limits& limits, QString* error) const;
};

// Draws the fixed pictures of page `page` (0-based) of `document` onto a painter whose origin is
// that page's top-left corner, one unit to the point.
void drawFixedPictures(QPainter& painter, const Document& document, int page);

// Several pieces to a sheet: a piece is one label, so the fixed pictures of its first page print
// as the piece's background at their place inside `label` (points on the sheet), clipped to it;
// pictures on later pages have no label to go to and do not print.
void drawPieceBackground(QPainter& painter, const Document& document, const QRectF& label);

// The same background as one picture for a page that only places pictures (the sheet report): an
// `area` in points, with the label at `label` inside it, drawn by drawPieceBackground, transparent
// elsewhere, at the finest resolution of the pictures that show (within 72 to 600 to the inch and
// 16 million pixels). A null image when no first-page picture shows in the area.
QImage pieceBackgroundImage(const Document& document, QSizeF area, const QRectF& label);

// The index of the topmost fixed picture under `point` (points from the page's top-left corner)
// on page `page`; -1 when none.
int fixedPictureAt(const Document& document, int page, QPointF point);

} // namespace rtf
