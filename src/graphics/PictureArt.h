#pragma once
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

// The drawing routines behind the library's pictures. Each picture is drawn once, the first time
// the library hands one out, from a palette and a motif; nothing is read from a file.
namespace graphics::art {

struct Palette {
    QColor deep;   // background, darker end
    QColor light;  // background, lighter end
    QColor accent; // motifs
    QColor text;   // lettering
};
enum class Motif { Rings, Flower, Hearts, Sparkles };

// The house palettes, picked by `variant` modulo their number.
Palette palette(int variant);
Motif motif(int variant);

void drawRings(QPainter& painter, QPointF centre, qreal radius, const QColor& colour);
void drawFlower(QPainter& painter, QPointF centre, qreal radius, const QColor& petal, const QColor& heart);
void drawHeart(QPainter& painter, QPointF centre, qreal size, const QColor& colour);
void drawSparkle(QPainter& painter, QPointF centre, qreal radius, const QColor& colour);
void drawMotif(QPainter& painter, Motif motif, QPointF centre, qreal radius, const Palette& colours);

// A banner of `size` in the palette and motif of `variant`, with the edition's word mark and an
// optional line of text under it.
QImage banner(QSize size, int variant, const QString& line);
QImage installPicture();
QImage menuBanner();
QImage splashPicture();

// Pictures are kept with 24 bits per pixel.
QImage finished(const QImage& painted);

} // namespace graphics::art
