/*
 * Draws the program's tool-bar icons as vector pictures instead of loading image files. Each icon
 * name maps to a drawing routine that paints on a 32-by-32 grid with small shared helpers and a
 * fixed palette. DrawnIcon wraps one routine as a QIconEngine; it scales the grid to whatever
 * square fits the requested rectangle and fades it when disabled. toolIcon looks a name up and
 * wraps it, and drawnToolIcons lists every name that has a picture. The helpers change the
 * painter's pen, brush and font and leave them changed, so in each drawing the order of calls
 * decides what state the next shape is drawn with.
 */
#include "shell/ToolIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QRectF>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace shell {
namespace {

// Each picture is drawn on a 32 by 32 grid; the engine scales it to the size asked for.
using Drawing = std::function<void(QPainter&)>;

// The shared palette, as RGB values, used by the helpers and the drawings; a few drawings also use
// colours of their own inline.
const QColor Ink(0x33, 0x3b, 0x4a);
const QColor Paper(0xfb, 0xfb, 0xf6);
const QColor Rose(0xc0, 0x3a, 0x5b);
const QColor Leaf(0x2e, 0x8b, 0x57);
const QColor Sky(0x2f, 0x6f, 0xb5);
const QColor Gold(0xd9, 0xa4, 0x1e);
const QColor Stone(0x8a, 0x93, 0xa3);

// Round caps and joins keep short strokes and the single points drawn with drawPoint round. The
// default width of 2 grid units is 1 pixel at 16 px and 3 pixels at 48 px, because widths scale
// with the grid.
void pen(QPainter& p, const QColor& colour, double width = 2.0)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// The thin ink outline of a shape filled with `fill`.
void outlined(QPainter& p, const QBrush& fill)
{
    // This sets both pen and brush; every shape drawn afterwards uses them until a later call
    // changes one of them.
    pen(p, Ink, 1.5);
    p.setBrush(fill);
}

// The default page spans x 7 to 25 and y 3 to 29, which centres it across the 32-unit width (7 +
// 18 = 25, leaving 7 on each side). The brush is left as Paper afterwards.
void sheet(QPainter& p, const QRectF& r = QRectF(7, 3, 18, 26))
{
    outlined(p, Paper);
    p.drawRect(r);
}

// This draws `count` horizontal rules `step` apart; for example lines(p, 7, 17, 8, 4) draws at y
// 8, 12, 16 and 20. The pen stays Stone afterwards and the brush is not touched.
void lines(QPainter& p, double left, double right, double top, int count, double step = 4.0)
{
    pen(p, Stone, 1.5);
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + i * step), QPointF(right, top + i * step));
}

// The body spans x 3 to 29 and y 8 to 25. The brush is cleared before the flap so that the V is
// only stroked, and the caller inherits no brush and an ink pen.
void envelope(QPainter& p, const QColor& body)
{
    outlined(p, body);
    p.drawRect(QRectF(3, 8, 26, 17));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(16, 18), QPointF(29, 8)}));
}

// A closed shape of two curves: from `start` to `turn` by two control points, and back to `start`
// by two more.
void curvedShape(QPainter& p, QPointF start, QPointF out1, QPointF out2, QPointF turn, QPointF back1, QPointF back2)
{
    // The shape takes whatever pen and brush the caller has set; it sets neither itself.
    QPainterPath shape;
    shape.moveTo(start);
    shape.cubicTo(out1, out2, turn);
    shape.cubicTo(back1, back2, start);
    p.drawPath(shape);
}

void tick(QPainter& p, const QColor& colour, QPointF at, double size)
{
    // The three points are left, bottom and upper right around `at`. With size 6 at (22, 25) they
    // are (16, 25), (20, 29.2) and (28, 20.2).
    pen(p, colour, 3.0);
    p.drawPolyline(QPolygonF({at + QPointF(-size, 0), at + QPointF(-size / 3, size * 0.7), at + QPointF(size, -size * 0.8)}));
}

void cross(QPainter& p, const QColor& colour, QPointF at, double size)
{
    pen(p, colour, 3.0);
    // The two diagonals span a square of side 2·size centred on `at`. Only the pen is set; the
    // brush is left as it was.
    p.drawLine(at + QPointF(-size, -size), at + QPointF(size, size));
    p.drawLine(at + QPointF(-size, size), at + QPointF(size, -size));
}

void person(QPainter& p, QPointF head, double scale, const QColor& colour)
{
    // The head is a circle of radius 4·scale. The shoulders are one curve from head + (−8s, 16s)
    // to head + (8s, 16s), and closeSubpath gives them a flat base; at scale 0.9 with the head at
    // (11, 9) that base lies at y 23.4.
    pen(p, Ink, 1.2);
    p.setBrush(colour);
    p.drawEllipse(head, 4 * scale, 4 * scale);
    QPainterPath body;
    body.moveTo(head + QPointF(-8 * scale, 16 * scale));
    body.cubicTo(head + QPointF(-8 * scale, 5 * scale), head + QPointF(8 * scale, 5 * scale), head + QPointF(8 * scale, 16 * scale));
    body.closeSubpath();
    p.drawPath(body);
}

void ring(QPainter& p, QPointF centre, const QColor& colour)
{
    pen(p, colour, 3.0);
    // Clearing the brush leaves only the band drawn. Two rings with centres 8 apart and diameters
    // of 14 overlap, which is how the banner and events pictures interlock them.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 7, 7);
}

void giftBox(QPainter& p, const QRectF& r)
{
    // The ribbon crosses the box at its centre lines. The bow is two ellipses sitting above the
    // top edge; for the box (5, 10, 22, 18) they are centred at x 13 and 19, y 7.5.
    outlined(p, Rose);
    p.drawRect(r);
    pen(p, Gold, 3.0);
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    pen(p, Gold, 2.0);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(r.center().x() - 3, r.top() - 2.5), 3, 2.5);
    p.drawEllipse(QPointF(r.center().x() + 3, r.top() - 2.5), 3, 2.5);
}

void text(QPainter& p, const QRectF& r, const QString& s, const QColor& colour, double size)
{
    // The painter's current font is copied, made bold and given a pixel size cut down to an int.
    // Both the font and a default-width pen in `colour` stay set for whatever is drawn next.
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(static_cast<int>(size));
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, s);
}

// A calendar page `r` with its rose heading band and the two rings it hangs by; what the page
// shows is drawn below the band afterwards, clear of the rings. The brush stays rose.
void calendarPage(QPainter& p, const QRectF& r)
{
    // The two hanging rings are drawn at fixed y 3 to 8, not relative to r.top(). On a page whose
    // top is at 5 or 6 they cross the upper edge of the band.
    outlined(p, Paper);
    p.drawRect(r);
    p.setBrush(Rose);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), 6));
    pen(p, Ink, 2.0);
    p.drawLine(QPointF(r.left() + 6, 3), QPointF(r.left() + 6, 8));
    p.drawLine(QPointF(r.right() - 6, 3), QPointF(r.right() - 6, 8));
}

// A disc over the whole picture with one large sign on it.
void coin(QPainter& p, const QColor& rim, const QColor& face, const QString& sign, const QColor& signColour)
{
    // The disc of radius 13 about (16, 16) and the text box both span 3 to 29, so the 20-pixel
    // sign is centred on the disc.
    pen(p, rim, 1.5);
    p.setBrush(face);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    text(p, QRectF(3, 3, 26, 26), sign, signColour, 20);
}

// A lens over `centre` with its handle to the lower right.
void magnifier(QPainter& p, QPointF centre, double radius)
{
    // The handle runs from centre + (r, r)·4/5.5 to centre + (r, r)·9/5.5. At radius 5.5 that is
    // offsets (4, 4) to (9, 9); (4, 4) lies about 5.66 from the centre, just outside the lens
    // edge.
    pen(p, Ink, 2.0);
    p.setBrush(QColor(0xe3, 0xef, 0xfb));
    p.drawEllipse(centre, radius, radius);
    pen(p, Ink, 3.5);
    p.drawLine(centre + QPointF(radius, radius) * (4 / 5.5), centre + QPointF(radius, radius) * (9 / 5.5));
}

// A thick curve from `start` to `end` with a filled head at `end`, pointing the way the curve runs.
void curvedArrow(QPainter& p, const QColor& colour, QPointF start, QPointF c1, QPointF c2, QPointF end)
{
    // The direction from c2 to `end` is the curve's tangent where it ends, so the head follows the
    // curve. It is made a unit vector with hypot, so c2 must differ from `end`. For the undo
    // arrow, c2 (17, 5) and end (9, 13) give a run of (−8, 8) and a unit direction of about
    // (−0.71, 0.71).
    pen(p, colour, 4.0);
    p.setBrush(Qt::NoBrush);
    QPainterPath curve;
    curve.moveTo(start);
    curve.cubicTo(c1, c2, end);
    p.drawPath(curve);
    const QPointF run = end - c2;
    const QPointF way = run / std::hypot(run.x(), run.y());
    const QPointF across(-way.y(), way.x());
    pen(p, colour, 1.0);
    p.setBrush(colour);
    // The head's tip lies 6 units beyond `end`, and its base is 11 units wide across `end`, drawn
    // with a thin pen and filled in the arrow's colour.
    p.drawPolygon(QPolygonF({end + way * 6, end + across * 5.5, end - across * 5.5}));
}

// The same shape mirrored left to right, for the tool that undoes what the other does.
QPointF mirrored(QPointF point) { return {32 - point.x(), point.y()}; }

const std::map<QString, Drawing>& drawings()
{
    // The function-local static builds the table once, on first use. Because std::map keeps its
    // keys sorted, drawnToolIcons lists the names in QString order, not in the order written here.
    static const std::map<QString, Drawing> pictures = {
        {QStringLiteral("lblBanner"),
         [](QPainter& p) {
             ring(p, QPointF(12, 17), Gold);
             ring(p, QPointF(20, 17), Stone);
         }},
        {QStringLiteral("btnQuillmere"),
         [](QPainter& p) {
             pen(p, Ink, 1.2);
             p.setBrush(Paper);
             // The quill's pen and brush are set just before, because curvedShape draws with
             // whatever state it finds.
             curvedShape(p, QPointF(6, 27), QPointF(10, 14), QPointF(18, 6), QPointF(28, 3), QPointF(25, 12),
                         QPointF(18, 20));
             pen(p, Sky, 1.5);
             p.drawLine(QPointF(6, 27), QPointF(20, 12));
         }},
        {QStringLiteral("btnAdd"),
         [](QPainter& p) {
             sheet(p);
             pen(p, Leaf, 4.0);
             // The plus is 12 units across, centred on (16, 16), the middle of the default page.
             p.drawLine(QPointF(16, 10), QPointF(16, 22));
             p.drawLine(QPointF(10, 16), QPointF(22, 16));
         }},
        {QStringLiteral("btnDelete"),
         [](QPainter& p) {
             // The bin, its lid line and its handle all use the 1.5 ink pen from outlined, so the
             // two lid strokes need no pen of their own.
             outlined(p, Stone);
             p.drawRect(QRectF(9, 9, 14, 19));
             p.drawLine(QPointF(6, 8), QPointF(26, 8));
             p.drawLine(QPointF(13, 5), QPointF(19, 5));
             // The cross is centred at y 18.5, the middle of the bin body (9 + 19/2).
             cross(p, Rose, QPointF(16, 18.5), 4);
         }},
        {QStringLiteral("btnEMail"),
         [](QPainter& p) {
             envelope(p, Paper);
             // The text box covers x and y 14 to 32, so the sign sits over the envelope's lower
             // right.
             text(p, QRectF(14, 14, 18, 18), QStringLiteral("@"), Sky, 16);
         }},
        {QStringLiteral("btnInternet"),
         [](QPainter& p) {
             pen(p, Sky, 1.8);
             p.setBrush(QColor(0xe3, 0xef, 0xfb));
             p.drawEllipse(QPointF(16, 16), 12, 12);
             p.setBrush(Qt::NoBrush);
             // The brush is cleared before the meridian ellipse and the latitude lines so they do
             // not cover the globe's fill.
             p.drawEllipse(QPointF(16, 16), 5, 12);
             p.drawLine(QPointF(4, 16), QPointF(28, 16));
             p.drawLine(QPointF(6, 10), QPointF(26, 10));
             p.drawLine(QPointF(6, 22), QPointF(26, 22));
         }},
        {QStringLiteral("btnDetail"),
         [](QPainter& p) {
             sheet(p, QRectF(4, 3, 16, 22));
             lines(p, 7, 17, 8, 4);
             magnifier(p, QPointF(20, 19), 5.5);
         }},
        {QStringLiteral("btnInviteAll"),
         [](QPainter& p) {
             person(p, QPointF(11, 9), 0.9, Sky);
             person(p, QPointF(21, 9), 0.9, Rose);
             // The tick comes after both figures so it is drawn over the lower right of the second
             // one.
             tick(p, Leaf, QPointF(22, 25), 6);
         }},
        {QStringLiteral("btnUnInviteAll"),
         [](QPainter& p) {
             person(p, QPointF(11, 9), 0.9, Sky);
             person(p, QPointF(21, 9), 0.9, Rose);
             cross(p, Rose, QPointF(23, 25), 4.5);
         }},
        {QStringLiteral("btnMenu"),
         [](QPainter& p) {
             pen(p, Ink, 2.0);
             p.drawLine(QPointF(10, 4), QPointF(10, 28));
             p.drawLine(QPointF(6, 4), QPointF(6, 11));
             p.drawLine(QPointF(14, 4), QPointF(14, 11));
             // Qt gives arc angles in sixteenths of a degree: a start of 180° and a span of 180°
             // trace the lower half, the bowl that joins the fork's tines.
             p.drawArc(QRectF(6, 6, 8, 8), 180 * 16, 180 * 16);
             p.setBrush(Stone);
             QPainterPath knife;
             knife.moveTo(22, 28);
             knife.lineTo(22, 4);
             // The knife's outline is left open; the Stone fill closes it for filling, while the
             // ink stroke stays open along the spine.
             knife.cubicTo(27, 8, 27, 15, 22, 17);
             p.drawPath(knife);
         }},
        {QStringLiteral("btnSongList"),
         [](QPainter& p) {
             pen(p, Ink, 2.0);
             p.setBrush(Ink);
             p.drawEllipse(QPointF(9, 24), 4, 3);
             p.drawEllipse(QPointF(23, 21), 4, 3);
             p.drawLine(QPointF(13, 24), QPointF(13, 6));
             p.drawLine(QPointF(27, 21), QPointF(27, 3));
             pen(p, Ink, 3.5);
             // The beam uses a thicker pen than the stems so that it reads as a bar at small
             // sizes.
             p.drawLine(QPointF(13, 6), QPointF(27, 3));
         }},
        {QStringLiteral("btnPrint"),
         [](QPainter& p) {
             sheet(p, QRectF(9, 3, 14, 10));
             outlined(p, Stone);
             p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
             // The lower sheet is drawn after the body so that the paper appears to come out over
             // the printer.
             sheet(p, QRectF(9, 19, 14, 10));
             lines(p, 11, 21, 23, 2, 3);
             pen(p, Leaf, 2.5);
             // A single point under the wide round pen becomes the green status light.
             p.drawPoint(QPointF(25, 15.5));
         }},
        {QStringLiteral("btnHelp"), [](QPainter& p) { coin(p, Sky, Sky, QStringLiteral("?"), Paper); }},
        {QStringLiteral("btnExit"),
         [](QPainter& p) {
             outlined(p, QColor(0xa0, 0x6a, 0x3c));
             p.drawRect(QRectF(4, 3, 14, 26));
             pen(p, Gold, 2.5);
             // A single point drawn with the wider gold pen becomes the door knob.
             p.drawPoint(QPointF(15, 16));
             pen(p, Rose, 3.0);
             p.drawLine(QPointF(19, 16), QPointF(29, 16));
             p.drawPolyline(QPolygonF({QPointF(25, 12), QPointF(29, 16), QPointF(25, 20)}));
         }},
        {QStringLiteral("btnFamilyandFriends"),
         [](QPainter& p) {
             person(p, QPointF(11, 8), 1.0, Sky);
             person(p, QPointF(22, 11), 0.85, Rose);
             // The smallest figure is drawn last so it stands in front of the other two.
             person(p, QPointF(16, 17), 0.7, Gold);
         }},
        {QStringLiteral("btnEvents"),
         [](QPainter& p) {
             ring(p, QPointF(12, 18), Gold);
             ring(p, QPointF(20, 18), Gold);
             pen(p, Sky, 1.5);
             p.setBrush(QColor(0xcf, 0xe6, 0xfb));
             p.drawPolygon(QPolygonF({QPointF(16, 3), QPointF(19, 7), QPointF(16, 10), QPointF(13, 7)}));
         }},
        {QStringLiteral("btnInvite"),
         [](QPainter& p) {
             envelope(p, Paper);
             pen(p, Rose, 1.0);
             p.setBrush(Rose);
             // The heart is one curvedShape from the point at (16, 25) up to the notch at (16, 17)
             // and back, with the two sides mirror images about x 16.
             curvedShape(p, QPointF(16, 25), QPointF(8, 19), QPointF(12, 13), QPointF(16, 17), QPointF(20, 13),
                         QPointF(24, 19));
         }},
        {QStringLiteral("btnRSVPs"),
         [](QPainter& p) {
             sheet(p, QRectF(4, 6, 24, 20));
             text(p, QRectF(4, 6, 15, 10), QStringLiteral("R"), Ink, 9);
             // outlined with no brush gives an empty ink box; the tick that follows overlays it.
             outlined(p, Qt::NoBrush);
             p.drawRect(QRectF(8, 17, 6, 6));
             tick(p, Leaf, QPointF(12, 19), 4);
             lines(p, 17, 25, 20, 1);
         }},
        {QStringLiteral("btnTableAssignments"),
         [](QPainter& p) {
             outlined(p, Paper);
             p.drawEllipse(QPointF(16, 16), 8, 8);
             p.setBrush(Sky);
             for (int i = 0; i < 6; ++i) {
                 // Six seats are placed 60° apart on radius 12 about the table; i = 0 puts the
                 // first at (28, 16).
                 const double angle = i * std::numbers::pi / 3;
                 p.drawEllipse(QPointF(16 + 12 * std::cos(angle), 16 + 12 * std::sin(angle)), 2.8, 2.8);
             }
         }},
        {QStringLiteral("btnGiftsReceived"), [](QPainter& p) { giftBox(p, QRectF(5, 10, 22, 18)); }},
        {QStringLiteral("btnGiftRegistry"),
         [](QPainter& p) {
             sheet(p, QRectF(4, 3, 18, 26));
             lines(p, 7, 19, 8, 5);
             // The gift box is drawn after the list so it overlaps the page's lower right.
             giftBox(p, QRectF(17, 20, 12, 9));
         }},
        {QStringLiteral("btnGiftStores"),
         [](QPainter& p) {
             outlined(p, Paper);
             p.drawRect(QRectF(5, 13, 22, 15));
             // The roof takes the rose brush but keeps the 1.5 ink pen set by outlined above.
             p.setBrush(Rose);
             p.drawPolygon(QPolygonF({QPointF(3, 13), QPointF(6, 5), QPointF(26, 5), QPointF(29, 13)}));
             p.setBrush(Sky);
             p.drawRect(QRectF(8, 17, 7, 11));
             p.drawRect(QRectF(18, 17, 6, 5));
         }},
        {QStringLiteral("btnMasterBudget"), [](QPainter& p) { coin(p, Ink, Gold, QStringLiteral("$"), Ink); }},
        {QStringLiteral("btnWeddingPros"),
         [](QPainter& p) {
             outlined(p, QColor(0x8b, 0x5a, 0x2b));
             p.drawRoundedRect(QRectF(3, 10, 26, 17), 2, 2);
             p.setBrush(Qt::NoBrush);
             // The brush is cleared so the handle is drawn as an outline only.
             p.drawRoundedRect(QRectF(11, 5, 10, 5), 1.5, 1.5);
             pen(p, Gold, 2.0);
             p.drawLine(QPointF(3, 17), QPointF(29, 17));
         }},
        {QStringLiteral("btnCheckLists"),
         [](QPainter& p) {
             sheet(p, QRectF(5, 3, 22, 26));
             for (int i = 0; i < 3; ++i) {
                 // Each row pairs a tick at y 10, 17 or 24 with a rule at the same height.
                 tick(p, Leaf, QPointF(11, 10 + 7 * i), 2.5);
                 lines(p, 15, 24, 10 + 7 * i, 1);
             }
         }},
        {QStringLiteral("btnCalendar"),
         [](QPainter& p) {
             calendarPage(p, QRectF(3, 6, 26, 23));
             pen(p, Stone, 1.0);
             // This is a 4 by 3 grid of day boxes at x 6, 11.5, 17 and 22.5 and y 14.5, 19 and
             // 23.5, all below the band, which ends at y 12.
             for (int x = 0; x < 4; ++x)
                 for (int y = 0; y < 3; ++y)
                     p.drawRect(QRectF(6 + 5.5 * x, 14.5 + 4.5 * y, 3, 3));
         }},
        {QStringLiteral("btnReports"),
         [](QPainter& p) {
             sheet(p);
             lines(p, 10, 22, 8, 2);
             pen(p, Ink, 1.0);
             p.setBrush(Sky);
             // The three bars all end at y 26 (20 + 6, 16 + 10, 18 + 8), so they share one
             // baseline.
             p.drawRect(QRectF(10, 20, 3, 6));
             p.setBrush(Leaf);
             p.drawRect(QRectF(14.5, 16, 3, 10));
             p.setBrush(Gold);
             p.drawRect(QRectF(19, 18, 3, 8));
         }},
        {QStringLiteral("btnStationery"),
         [](QPainter& p) {
             sheet(p, QRectF(4, 3, 18, 26));
             lines(p, 7, 19, 9, 4);
             pen(p, Ink, 1.2);
             p.setBrush(Gold);
             // The pencil is one five-point polygon with its tip at (14, 29), lying over the
             // page's lower right.
             p.drawPolygon(QPolygonF({QPointF(27, 8), QPointF(30, 11), QPointF(18, 27), QPointF(14, 29), QPointF(15, 24)}));
         }},
        {QStringLiteral("btnEnvelopes"),
         [](QPainter& p) {
             envelope(p, QColor(0xf3, 0xe6, 0xc8));
             pen(p, Rose, 1.5);
             p.setBrush(QColor(0xf6, 0xd5, 0xdc));
             // The stamp square takes the 1.5 rose pen and the pink fill set just before it.
             p.drawRect(QRectF(22, 10, 5, 5));
         }},
        {QStringLiteral("btnLabels"),
         [](QPainter& p) {
             outlined(p, QColor(0xf3, 0xe6, 0xc8));
             // The tag is a five-point shape that points left, with its hole at (11, 16) on the
             // point's axis.
             p.drawPolygon(QPolygonF({QPointF(3, 16), QPointF(11, 7), QPointF(29, 7), QPointF(29, 25), QPointF(11, 25)}));
             p.setBrush(Paper);
             p.drawEllipse(QPointF(11, 16), 2, 2);
             lines(p, 16, 25, 13, 2, 6);
         }},
        {QStringLiteral("btnBackupAndRestore"),
         [](QPainter& p) {
             outlined(p, Stone);
             p.drawRoundedRect(QRectF(3, 18, 26, 10), 2, 2);
             pen(p, Leaf, 2.5);
             p.drawPoint(QPointF(24, 23));
             pen(p, Sky, 2.5);
             p.setBrush(Qt::NoBrush);
             // An arc starting at 30° with a span of 280° leaves an 80° gap at the right. The
             // arrow head is drawn near the top end of the arc.
             p.drawArc(QRectF(9, 2, 14, 14), 30 * 16, 280 * 16);
             p.drawPolyline(QPolygonF({QPointF(19, 2.5), QPointF(22.5, 4.5), QPointF(20, 8)}));
         }},
        {QStringLiteral("btnOptions"),
         [](QPainter& p) {
             pen(p, Ink, 1.2);
             p.setBrush(Stone);
             QPainterPath gear;
             // Sixteen points, 22.5° apart, alternate between radius 13 and 10, which makes eight
             // teeth. Because QPainterPath fills with the odd-even rule by default, the added
             // inner circle stays unfilled as the hole.
             for (int i = 0; i < 16; ++i) {
                 const double angle = i * std::numbers::pi / 8;
                 const double radius = (i % 2 == 0) ? 13.0 : 10.0;
                 const QPointF point(16 + radius * std::cos(angle), 16 + radius * std::sin(angle));
                 if (i == 0)
                     gear.moveTo(point);
                 else
                     gear.lineTo(point);
             }
             gear.closeSubpath();
             gear.addEllipse(QPointF(16, 16), 4, 4);
             p.drawPath(gear);
         }},
        {QStringLiteral("btnImport"),
         [](QPainter& p) {
             outlined(p, Paper);
             p.drawPolyline(QPolygonF({QPointF(4, 18), QPointF(4, 28), QPointF(28, 28), QPointF(28, 18)}));
             pen(p, Leaf, 3.0);
             p.drawLine(QPointF(16, 3), QPointF(16, 21));
             p.drawPolyline(QPolygonF({QPointF(10, 15), QPointF(16, 21), QPointF(22, 15)}));
         }},
        {QStringLiteral("btnSupport"),
         [](QPainter& p) {
             pen(p, Ink, 1.0);
             p.setBrush(Rose);
             p.drawEllipse(QPointF(16, 16), 13, 13);
             p.setBrush(Paper);
             p.drawEllipse(QPointF(16, 16), 6, 6);
             pen(p, Paper, 4.0);
             for (int i = 0; i < 4; ++i) {
                 // The four paper bands sit at 45°, 135°, 225° and 315° and run from radius 7.5 to
                 // 12, across the rose part of the ring.
                 const double angle = std::numbers::pi / 4 + i * std::numbers::pi / 2;
                 p.drawLine(QPointF(16 + 7.5 * std::cos(angle), 16 + 7.5 * std::sin(angle)),
                            QPointF(16 + 12 * std::cos(angle), 16 + 12 * std::sin(angle)));
             }
         }},
        // The stationery designer's Standard tool bar.
        {QStringLiteral("btnOpen"),
         [](QPainter& p) {
             outlined(p, Gold);
             p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(12, 7), QPointF(14, 10), QPointF(27, 10), QPointF(27, 27),
                                      QPointF(3, 27)}));
             outlined(p, QColor(0xf3, 0xd0, 0x7a));
             // The lighter front flap is drawn after the back and reaches x 31, past the back's
             // right edge, to look tilted open.
             p.drawPolygon(QPolygonF({QPointF(3, 27), QPointF(8, 15), QPointF(31, 15), QPointF(27, 27)}));
         }},
        {QStringLiteral("btnSave"),
         [](QPainter& p) {
             outlined(p, Sky);
             p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
             outlined(p, Stone);
             // The shutter and then the label are drawn over the disk body in that order; the
             // rules are drawn on the label last.
             p.drawRect(QRectF(10, 4, 12, 8));
             outlined(p, Paper);
             p.drawRect(QRectF(8, 17, 16, 11));
             lines(p, 10, 22, 21, 2, 3);
         }},
        {QStringLiteral("btnUndo"),
         [](QPainter& p) { curvedArrow(p, Sky, QPointF(25, 26), QPointF(29, 12), QPointF(17, 5), QPointF(9, 13)); }},
        {QStringLiteral("btnRedo"),
         [](QPainter& p) {
             // Every point of the undo arrow is mirrored about x 16, for example (25, 26) to (7,
             // 26); the head's direction is worked out from the mirrored points, so it turns too.
             curvedArrow(p, Sky, mirrored(QPointF(25, 26)), mirrored(QPointF(29, 12)), mirrored(QPointF(17, 5)),
                         mirrored(QPointF(9, 13)));
         }},
        {QStringLiteral("btnCut"),
         [](QPainter& p) {
             pen(p, Stone, 3.0);
             p.drawLine(QPointF(12, 19), QPointF(22, 3));
             p.drawLine(QPointF(20, 19), QPointF(10, 3));
             pen(p, Rose, 2.5);
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(10, 23), 4.5, 4.5);
             p.drawEllipse(QPointF(22, 23), 4.5, 4.5);
             pen(p, Ink, 2.5);
             // The ink dot marks the pivot where the two blades cross near x 16.
             p.drawPoint(QPointF(16, 13));
         }},
        {QStringLiteral("btnCopy"),
         [](QPainter& p) {
             sheet(p, QRectF(4, 3, 16, 20));
             lines(p, 7, 17, 8, 3);
             // The second sheet and its rules come after the first so that they lie on top of it.
             sheet(p, QRectF(12, 9, 16, 20));
             lines(p, 15, 25, 14, 4);
         }},
        {QStringLiteral("btnPaste"),
         [](QPainter& p) {
             outlined(p, QColor(0xa0, 0x6a, 0x3c));
             p.drawRoundedRect(QRectF(5, 5, 20, 24), 2, 2);
             outlined(p, Stone);
             p.drawRoundedRect(QRectF(10, 2, 10, 6), 1.5, 1.5);
             sheet(p, QRectF(14, 12, 15, 18));
             lines(p, 17, 26, 17, 3);
         }},
        {QStringLiteral("btnFind"), [](QPainter& p) { magnifier(p, QPointF(13, 13), 9); }},
        {QStringLiteral("btnFindNext"),
         [](QPainter& p) {
             magnifier(p, QPointF(11, 11), 7);
             // All four points lie on y 26, so the arrow is straight and its head points right:
             // the run from c2 to end is (5, 0).
             curvedArrow(p, Leaf, QPointF(9, 26), QPointF(13, 26), QPointF(18, 26), QPointF(23, 26));
         }},
        {QStringLiteral("btnReplace"),
         [](QPainter& p) {
             sheet(p, QRectF(4, 3, 24, 26));
             text(p, QRectF(5, 4, 11, 12), QStringLiteral("a"), Ink, 12);
             text(p, QRectF(16, 16, 11, 12), QStringLiteral("b"), Rose, 12);
             // The short arrow bends from below the "a" towards the "b", showing one letter
             // replaced by the other.
             curvedArrow(p, Leaf, QPointF(10, 18), QPointF(10, 22), QPointF(11, 23), QPointF(14, 23));
         }},
        {QStringLiteral("btnInsertDate"),
         [](QPainter& p) {
             calendarPage(p, QRectF(4, 5, 24, 23));
             // The day number sits below the band, which ends at y 11 on this page.
             text(p, QRectF(4, 12, 24, 16), QStringLiteral("31"), Ink, 13);
         }},
        {QStringLiteral("btnInsertTime"),
         [](QPainter& p) {
             outlined(p, Paper);
             p.drawEllipse(QPointF(16, 16), 13, 13);
             pen(p, Stone, 2.0);
             for (int i = 0; i < 12; ++i) {
                 // Twelve hour dots are placed 30° apart on radius 10.5. The hands then run to
                 // (16, 8) and (22, 19), and the rose centre dot is drawn over them.
                 const double angle = i * std::numbers::pi / 6;
                 p.drawPoint(QPointF(16 + 10.5 * std::cos(angle), 16 + 10.5 * std::sin(angle)));
             }
             pen(p, Ink, 2.5);
             p.drawLine(QPointF(16, 16), QPointF(16, 8));
             p.drawLine(QPointF(16, 16), QPointF(22, 19));
             pen(p, Rose, 3.0);
             p.drawPoint(QPointF(16, 16));
         }},
        {QStringLiteral("btnInsertPicture"),
         [](QPainter& p) {
             outlined(p, Paper);
             p.drawRect(QRectF(3, 6, 26, 21));
             outlined(p, QColor(0xcf, 0xe6, 0xfb));
             p.drawRect(QRectF(6, 9, 20, 15));
             pen(p, Leaf, 1.0);
             p.setBrush(Leaf);
             // The hills are filled in leaf green over the sky rectangle, and the sun is drawn
             // last so it sits above them.
             p.drawPolygon(QPolygonF({QPointF(6, 24), QPointF(13, 14), QPointF(18, 20), QPointF(21, 17), QPointF(26, 24)}));
             pen(p, Gold, 1.0);
             p.setBrush(Gold);
             p.drawEllipse(QPointF(21, 12.5), 2.5, 2.5);
         }},
    };
    return pictures;
}

// An icon engine that holds one drawing and paints it at any size; this means no pixmaps are
// stored per size.
class DrawnIcon final : public QIconEngine {
public:
    explicit DrawnIcon(Drawing drawing) : m_drawing(std::move(drawing)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // save and restore put the caller's painter back after the scaling and the pens the
        // drawing changes.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // The drawing fills the largest centred square. A 48 by 32 rect gives side 32, an x offset
        // of 8 and scale 1; a 24 by 24 rect gives scale 0.75.
        const double side = std::min(rect.width(), rect.height());
        painter->translate((rect.width() - side) / 2, (rect.height() - side) / 2);
        painter->scale(side / 32.0, side / 32.0);
        // Only Disabled changes the look, to 35 % opacity; the other modes and both states draw
        // the same picture.
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.35);
        m_drawing(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The pixmap starts transparent so that everything outside the drawn shapes and the
        // centred square shows what is behind it.
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return picture;
    }

    // A copy of the icon gets its own engine holding a copy of the same drawing routine.
    QIconEngine* clone() const override { return new DrawnIcon(m_drawing); }

private:
    Drawing m_drawing;
};

} // namespace

QIcon toolIcon(const QString& name)
{
    // A name without a picture gives a null QIcon. Otherwise the new engine is handed to the
    // QIcon, which takes ownership of it.
    const auto found = drawings().find(name);
    return found == drawings().end() ? QIcon() : QIcon(new DrawnIcon(found->second));
}

QStringList drawnToolIcons()
{
    // Every key of the table is listed once, in the map's sorted order.
    QStringList names;
    for (const auto& entry : drawings())
        names << entry.first;
    return names;
}

} // namespace shell
