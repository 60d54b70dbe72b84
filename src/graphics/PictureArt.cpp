/*
 * Draws the picture library's images in code, each onto a white canvas with QPainter. Picture
 * pairs an image with a painter and can fill the whole canvas with a palette gradient; the drawing
 * routines add the motifs and the two-line word mark. banner picks its layout from the size's
 * aspect ratio, and the fixed pictures use palette 0. Every picture ends in done(), which closes
 * the painter and passes the image through finished, so callers receive 24-bit images.
 */
#include "graphics/PictureArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <array>

namespace graphics::art {
namespace {
const QString WordMarkSmall = QStringLiteral("Palveros'");
const QString WordMark = QStringLiteral("Lumisca");

QImage canvas(QSize size)
{
    // Painting happens on a premultiplied ARGB canvas; finished converts it to the stored format
    // once painting is over.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

void fillBackground(QPainter& painter, const QRectF& area, const Palette& colours, Qt::Orientation direction)
{
    // The end point sets the direction: the top-right corner for a horizontal run, the bottom-left
    // for a vertical one. Either way deep is at the start and light at the end.
    QLinearGradient gradient(area.topLeft(), direction == Qt::Horizontal ? area.topRight() : area.bottomLeft());
    gradient.setColorAt(0.0, colours.deep);
    gradient.setColorAt(1.0, colours.light);
    painter.fillRect(area, gradient);
}

QFont face(const QString& family, QFont::StyleHint hint, qreal pixels)
{
    QFont font(family);
    font.setStyleHint(hint);
    // The size is rounded and never drops below 1, so a tiny scaled size still gives a valid font:
    // 0.4 pixels rounds to 0 and becomes 1.
    font.setPixelSize(qMax(1, qRound(pixels)));
    return font;
}

QFont serif(qreal pixels, bool bold = false)
{
    QFont font = face(QStringLiteral("DejaVu Serif"), QFont::Serif, pixels);
    font.setBold(bold);
    return font;
}

QFont sans(qreal pixels, bool italic = false)
{
    QFont font = face(QStringLiteral("DejaVu Sans"), QFont::SansSerif, pixels);
    font.setItalic(italic);
    return font;
}

// A picture being painted: a white canvas with an antialiased painter on it, or one whose whole
// canvas is filled with the palette's background running in `direction`.
class Picture {
public:
    // image is declared before painter, so it is built first and the painter opens on a finished
    // image. Swapping the two fields would start the painter on an unconstructed image.
    explicit Picture(QSize size) : image(canvas(size)), painter(&image)
    {
        painter.setRenderHint(QPainter::Antialiasing);
    }
    Picture(QSize size, const Palette& colours, Qt::Orientation direction) : Picture(size)
    {
        fillBackground(painter, QRectF(QPointF(0, 0), QSizeF(size)), colours, direction);
    }
    QImage done()
    {
        // Ending the painter flushes every stroke into the image before it is converted, and the
        // painter stops referring to the image.
        painter.end();
        return finished(image);
    }

    QImage image;
    QPainter painter;
};

// One line of the word mark: where it goes, its letters' height in pixels, how it sits there.
struct Lettering {
    QRectF area;
    qreal pixels = 0;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The two-line word mark: the small line in sans serif, the name in bold serif.
void drawWordMark(QPainter& painter, const Lettering& small, const Lettering& name)
{
    painter.setFont(sans(small.pixels));
    painter.drawText(small.area, small.alignment, WordMarkSmall);
    painter.setFont(serif(name.pixels, true));
    painter.drawText(name.area, name.alignment, WordMark);
}

void fillPath(QPainter& painter, const QPainterPath& path, const QColor& colour)
{
    // save/restore keeps the no-pen, filled-brush state inside this call, so the caller's pen for
    // lettering is still in place afterwards.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(path);
    painter.restore();
}
} // namespace

Palette palette(int variant)
{
    static const std::array<Palette, 7> palettes{{
        {QColor(0x4a, 0x19, 0x42), QColor(0xc2, 0x57, 0x7a), QColor(0xf1, 0xd3, 0x8b), QColor(0xff, 0xf8, 0xef)},
        {QColor(0x1f, 0x3b, 0x4d), QColor(0x5f, 0x9e, 0xa0), QColor(0xf4, 0xe1, 0xc1), QColor(0xff, 0xff, 0xff)},
        {QColor(0x5b, 0x2a, 0x1c), QColor(0xd9, 0x8c, 0x5f), QColor(0xff, 0xe9, 0xb0), QColor(0xff, 0xfa, 0xf0)},
        {QColor(0x2e, 0x4a, 0x2f), QColor(0x8f, 0xb3, 0x84), QColor(0xfb, 0xf4, 0xea), QColor(0xff, 0xff, 0xff)},
        {QColor(0x3b, 0x2f, 0x63), QColor(0x9b, 0x8a, 0xc4), QColor(0xf6, 0xc6, 0xd8), QColor(0xff, 0xff, 0xff)},
        {QColor(0x6d, 0x1f, 0x2f), QColor(0xe0, 0x7a, 0x8b), QColor(0xfd, 0xe2, 0xc4), QColor(0xff, 0xf5, 0xf5)},
        {QColor(0x23, 0x2b, 0x3a), QColor(0x7a, 0x86, 0x9a), QColor(0xe8, 0xc5, 0x6a), QColor(0xfa, 0xfa, 0xfa)},
    }};
    // qAbs lets negative variants map onto a palette too; variant 9 gives 9 % 7 = 2.
    return palettes[size_t(qAbs(variant)) % palettes.size()];
}

Motif motif(int variant)
{
    static const std::array<Motif, 4> motifs{Motif::Rings, Motif::Flower, Motif::Hearts, Motif::Sparkles};
    // The motif index adds variant / 7 to the variant before taking it modulo 4. Variant 5 gives
    // (0 + 5) % 4 = 1, Flower, and variant 12 gives (1 + 12) % 4 = 1, also Flower.
    return motifs[size_t(qAbs(variant) / 7 + qAbs(variant)) % motifs.size()];
}

void drawRings(QPainter& painter, QPointF centre, qreal radius, const QColor& colour)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // The pen is a fifth of the radius but at least 1.5 px, so small rings stay visible. The two
    // circles of radius 0.6r sit 0.9r apart, so they overlap.
    painter.setPen(QPen(colour, qMax(1.5, radius / 5)));
    painter.drawEllipse(centre - QPointF(radius * 0.45, 0), radius * 0.6, radius * 0.6);
    painter.drawEllipse(centre + QPointF(radius * 0.45, 0), radius * 0.6, radius * 0.6);
    painter.restore();
}

void drawFlower(QPainter& painter, QPointF centre, qreal radius, const QColor& petal, const QColor& heart)
{
    painter.save();
    // Each petal is drawn at the same offset after translating to the centre. Six turns of 60
    // degrees make a full circle, placing the petals evenly around it.
    painter.translate(centre);
    painter.setPen(Qt::NoPen);
    QColor soft = petal;
    soft.setAlpha(210);
    painter.setBrush(soft);
    for (int i = 0; i < 6; ++i) {
        painter.drawEllipse(QPointF(radius * 0.5, 0), radius * 0.5, radius * 0.24);
        painter.rotate(60);
    }
    painter.setBrush(heart);
    painter.drawEllipse(QPointF(0, 0), radius * 0.22, radius * 0.22);
    painter.restore();
}

void drawHeart(QPainter& painter, QPointF centre, qreal size, const QColor& colour)
{
    QPainterPath path;
    const qreal s = size;
    // The path starts at the bottom point, curves up over the left lobe to the top notch, then
    // down over the right lobe back to the point.
    path.moveTo(centre + QPointF(0, s * 0.35));
    path.cubicTo(centre + QPointF(-s * 0.9, -s * 0.25), centre + QPointF(-s * 0.35, -s * 0.85),
                 centre + QPointF(0, -s * 0.35));
    path.cubicTo(centre + QPointF(s * 0.35, -s * 0.85), centre + QPointF(s * 0.9, -s * 0.25),
                 centre + QPointF(0, s * 0.35));
    fillPath(painter, path, colour);
}

void drawSparkle(QPainter& painter, QPointF centre, qreal radius, const QColor& colour)
{
    QPainterPath path;
    for (int i = 0; i < 8; ++i) {
        // The eight points alternate between the full radius and 0.22 of it, 45 degrees apart,
        // starting at -90 degrees, which is straight up in screen coordinates. The result is a
        // four-pointed star.
        const qreal r = (i % 2 == 0) ? radius : radius * 0.22;
        const qreal angle = qDegreesToRadians(45.0 * i - 90.0);
        const QPointF p = centre + QPointF(r * qCos(angle), r * qSin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    fillPath(painter, path, colour);
}

void drawMotif(QPainter& painter, Motif kind, QPointF centre, qreal radius, const Palette& colours)
{
    switch (kind) {
    case Motif::Rings:
        drawRings(painter, centre, radius, colours.accent);
        drawSparkle(painter, centre + QPointF(radius * 0.9, -radius * 0.7), radius * 0.28, colours.text);
        break;
    case Motif::Flower:
        drawFlower(painter, centre, radius, colours.accent, colours.deep.lighter(160));
        break;
    case Motif::Hearts:
        drawHeart(painter, centre + QPointF(-radius * 0.3, radius * 0.1), radius * 0.9, colours.accent);
        drawHeart(painter, centre + QPointF(radius * 0.45, -radius * 0.25), radius * 0.55, colours.text);
        break;
    case Motif::Sparkles:
        drawSparkle(painter, centre, radius * 0.8, colours.accent);
        drawSparkle(painter, centre + QPointF(radius * 0.8, radius * 0.45), radius * 0.35, colours.text);
        drawSparkle(painter, centre + QPointF(-radius * 0.75, -radius * 0.5), radius * 0.3, colours.text);
        break;
    }
}

// RGB888 has no alpha channel, so any transparency left in the canvas is dropped.
QImage finished(const QImage& painted) { return painted.convertToFormat(QImage::Format_RGB888); }

QImage banner(QSize size, int variant, const QString& line)
{
    const Palette colours = palette(variant);
    // A banner is wide when its width is more than three times its height. 660 x 60 and 380 x 94
    // are wide, while 183 x 70 is not (3 x 70 = 210 > 183) and gets the stacked layout.
    const bool wide = size.width() > size.height() * 3;
    Picture picture(size, colours, wide ? Qt::Horizontal : Qt::Vertical);
    QPainter& painter = picture.painter;

    const qreal h = size.height();
    // Lettering follows the height, but never crowds a banner that is short of width.
    const qreal t = wide ? qMin(h, size.width() / 7.0) : h;
    const qreal motifRadius = h * 0.32;
    // Wide banners put the motif near the left edge at mid height; tall ones put it in the upper
    // right corner.
    const QPointF motifCentre = wide ? QPointF(h * 0.62, h / 2) : QPointF(size.width() - h * 0.42, h * 0.32);
    drawMotif(painter, motif(variant), motifCentre, motifRadius, colours);

    painter.setPen(colours.text);
    // In wide banners the lettering starts at 1.3h, clear of the motif, which reaches about 0.62h
    // + 0.32h from the left edge.
    const qreal left = wide ? h * 1.3 : size.width() * 0.07;
    if (wide) {
        const QRectF markArea(left, 0, size.width() * 0.4, h);
        // The small line is top-aligned, starting 0.42t above the middle. The name is vertically
        // centred in the rest of the area, which starts 0.18t down.
        drawWordMark(painter, {markArea.adjusted(0, h / 2 - t * 0.42, 0, 0), t * 0.2, Qt::AlignLeft | Qt::AlignTop},
                     {markArea.adjusted(0, t * 0.18, 0, 0), t * 0.5});
        if (!line.isEmpty()) {
            painter.setFont(sans(t * 0.3, true));
            // The optional line is right-aligned in a box from 42% to 97% of the width, to the
            // right of the word mark's 40%.
            painter.drawText(QRectF(size.width() * 0.42, 0, size.width() * 0.55, h), Qt::AlignRight | Qt::AlignVCenter,
                             line);
        }
    } else {
        // In the stacked layout the two word-mark lines sit at the top, and any line of text wraps
        // in the band from 0.62h downwards.
        drawWordMark(painter, {QRectF(left, h * 0.08, size.width(), h * 0.2), h * 0.13},
                     {QRectF(left, h * 0.24, size.width(), h * 0.36), h * 0.3});
        if (!line.isEmpty()) {
            painter.setFont(sans(h * 0.14, true));
            painter.drawText(QRectF(left, h * 0.62, size.width() - left, h * 0.32),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, line);
        }
    }
    return picture.done();
}

QImage installPicture()
{
    const Palette colours = palette(0);
    Picture picture(QSize(144, 216), colours, Qt::Vertical);
    QPainter& painter = picture.painter;
    drawFlower(painter, QPointF(72, 70), 44, colours.accent, colours.deep.lighter(170));
    drawRings(painter, QPointF(72, 138), 26, colours.text);
    painter.setPen(colours.text);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    // Both word-mark lines span the full 144 px width and are centred under the flower and the
    // rings.
    drawWordMark(painter, {QRectF(0, 162, 144, 16), 11, centred}, {QRectF(0, 176, 144, 30), 22, centred});
    return picture.done();
}

QImage menuBanner()
{
    const Palette colours = palette(0);
    Picture picture(QSize(200, 31), colours, Qt::Horizontal);
    QPainter& painter = picture.painter;
    drawRings(painter, QPointF(17, 15.5), 11, colours.accent);
    painter.setPen(colours.text);
    drawWordMark(painter, {QRectF(36, 0, 60, 31), 9}, {QRectF(88, 0, 108, 31), 16});
    return picture.done();
}

QImage splashPicture()
{
    const Palette colours = palette(0);
    Picture picture(QSize(500, 330));
    QPainter& painter = picture.painter;
    // The gradient covers only the upper 270 px; the band below gets its own fill.
    fillBackground(painter, QRectF(0, 0, 500, 270), colours, Qt::Horizontal);
    // The lower band stays light: the window writes its notices there in black.
    painter.fillRect(QRectF(0, 270, 500, 60), QColor(0xfb, 0xf4, 0xea));
    // The 3 px accent rule covers 268 to 271, the seam between the gradient and the light band. It
    // is drawn after the band so it stays on top.
    painter.fillRect(QRectF(0, 268, 500, 3), colours.accent);

    // A translucent white glow fades out over 150 px around nearly the rings' centre, lightening
    // the gradient behind them. It is limited to the area above the rule.
    QRadialGradient glow(QPointF(395, 120), 150);
    glow.setColorAt(0, QColor(255, 255, 255, 70));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(QRectF(0, 0, 500, 268), glow);
    drawRings(painter, QPointF(398, 118), 64, colours.accent);
    drawFlower(painter, QPointF(300, 200), 26, colours.text, colours.accent);
    drawSparkle(painter, QPointF(455, 48), 14, colours.text);
    drawSparkle(painter, QPointF(325, 60), 9, colours.accent);

    painter.setPen(colours.text);
    drawWordMark(painter, {QRectF(36, 52, 260, 30), 20}, {QRectF(32, 80, 300, 80), 54});
    painter.setFont(sans(18, true));
    painter.drawText(QRectF(36, 165, 260, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Wedding Planner"));
    return picture.done();
}

} // namespace graphics::art
