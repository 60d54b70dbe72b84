#pragma once
#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

namespace rtf {

// Lays `document` out on the point surface: one unit to the point, as its formats are given.
// Qt's own layout takes a picture's size as pixels of the screen's resolution and scales it to
// the surface (a 96-pixel picture would show 72 points wide on a screen of 96 to the inch, at
// whole units); here a picture is drawn at the size in points its format gives, or at its own
// size (pictureSize). The designer, the print preview and the report engine all lay out through
// this, so a picture measures alike on each.
void layOutInPoints(QTextDocument& document);

// The layout's handler of pictures that layOutInPoints registers, owned by the document.
class PicturesInPoints : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit PicturesInPoints(QObject* parent) : QObject(parent) {}

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;
};

} // namespace rtf
