/*
 * Paints a fixed explanatory picture of a label sheet and shows it in a dialog whose only button
 * is OK. The picture fills a desk colour, draws the sheet's top and left edges and a
 * three-by-three grid of rounded labels placed by the margin, size and pitch constants. It then
 * draws blue arrows with captions for the counts across and down, the top and left margins, the
 * horizontal and vertical pitch, and one label's width and height. Every position comes from the
 * pixel constants through labelLeft and labelTop. draw saves and restores the painter's state, so
 * it leaves a caller's painter as it found it.
 */
#include "paper/frmLabelDimensions.h"

#include "platform/WindowKit.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtMath>

namespace paper {
namespace {

// The picture's sheet: its corner, the margins to the first label, one label's size and the
// pitches between labels, in pixels of the picture. Three labels across and down show, the last
// ones cut by the picture's edges.
constexpr QSizeF PictureSize(700, 480);
// Everything is laid out from the sheet's corner. The third column spans 630 to 800, past the
// picture's 700 width, and the third row spans 390 to 480, ending at its height.
constexpr QPointF SheetCorner(160, 90);
constexpr qreal LeftMargin = 70;
constexpr qreal TopMargin = 60;
constexpr qreal LabelWidth = 170;
constexpr qreal LabelHeight = 90;
constexpr qreal HPitch = 200;
constexpr qreal VPitch = 120;
constexpr qreal ArrowHead = 8;

const QColor Desk(0xd6, 0xd9, 0xdd);
const QColor SheetEdge(0x60, 0x60, 0x60);
const QColor LabelFill(0xfb, 0xf5, 0xe4);
const QColor LabelEdge(0x9a, 0x8f, 0x74);
const QColor Measure(0x1f, 0x4e, 0x8c);
const QColor Caption(0x20, 0x20, 0x20);

// The left edge of a column: labelLeft(1) is 160 + 70 + 200 = 430, and labelTop(1) is 90 + 60 +
// 120 = 270.
qreal labelLeft(int column) { return SheetCorner.x() + LeftMargin + column * HPitch; }
qreal labelTop(int row) { return SheetCorner.y() + TopMargin + row * VPitch; }

// The head points from `from` to `tip`. back is 8 pixels along that line and side is perpendicular
// at 0.45 of it, so the triangle is 8 long and 7.2 wide. It is filled with the painter's current
// brush.
void arrowHead(QPainter& painter, QPointF tip, QPointF from)
{
    const qreal angle = qAtan2(tip.y() - from.y(), tip.x() - from.x());
    const QPointF back(qCos(angle) * ArrowHead, qSin(angle) * ArrowHead);
    const QPointF side(-back.y() * 0.45, back.x() * 0.45);
    painter.drawPolygon(QPolygonF{tip, tip - back + side, tip - back - side});
}

// A length runs from `a` to `b` with a head at each end; a count's direction has one head, at `b`.
enum class Heads { Both, End };

// Both pen and brush are set, so the heads fill solid. b always gets a head; a gets one only for
// Heads::Both. The brush stays set to Measure after the call.
void measure(QPainter& painter, QPointF a, QPointF b, Heads heads = Heads::Both)
{
    painter.setPen(QPen(Measure, 1.4));
    painter.setBrush(Measure);
    painter.drawLine(a, b);
    arrowHead(painter, b, a);
    if (heads == Heads::Both)
        arrowHead(painter, a, b);
}

// A dashed line carrying an edge out to where it is measured.
void extension(QPainter& painter, QPointF a, QPointF b)
{
    // Only the pen changes, which is all a line uses.
    painter.setPen(QPen(Measure, 1, Qt::DashLine));
    painter.drawLine(a, b);
}

enum class Align { Left, Centre, Right };

// `text` placed by its middle height at `y`, beginning, centred on or ending at `x`.
void caption(QPainter& painter, const QString& text, qreal x, qreal y, Align align)
{
    const QFontMetricsF metrics(painter.font());
    const qreal width = metrics.horizontalAdvance(text);
    // The text's advance width decides where it starts: at x, at x minus half the width, or at x
    // minus the whole width.
    const qreal left = align == Align::Left ? x : align == Align::Centre ? x - width / 2 : x - width;
    painter.setPen(Caption);
    // With the baseline at y + (ascent - descent) / 2, the text runs from y - (ascent + descent) /
    // 2 to y + (ascent + descent) / 2, centred on y.
    painter.drawText(QPointF(left, y + (metrics.ascent() - metrics.descent()) / 2), text);
}

} // namespace

LabelDimensionsPicture::LabelDimensionsPicture(QWidget* parent) : QWidget(parent)
{
    // The fixed 700 by 480 size keeps layouts from stretching the picture, whose drawing assumes
    // exactly that size.
    setFixedSize(PictureSize.toSize());
}

QSize LabelDimensionsPicture::sizeHint() const { return PictureSize.toSize(); }

void LabelDimensionsPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    draw(painter, font());
}

// Can paint with any painter and font; paintEvent passes the widget's own font.
void LabelDimensionsPicture::draw(QPainter& painter, const QFont& font)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The clip cuts the sheet and the third column at the picture's edges.
    painter.setClipRect(QRectF(QPointF(0, 0), PictureSize));
    painter.fillRect(QRectF(QPointF(0, 0), PictureSize), Desk);
    // The sheet runs from (160, 90) to (860, 570), so only its top and left edges fall inside the
    // picture and only those are drawn.
    const QRectF sheet(SheetCorner, PictureSize);
    painter.fillRect(sheet, Qt::white);
    painter.setPen(QPen(SheetEdge, 2));
    painter.drawLine(sheet.topLeft(), sheet.topRight());
    painter.drawLine(sheet.topLeft(), sheet.bottomLeft());

    painter.setPen(QPen(LabelEdge, 1.2));
    painter.setBrush(LabelFill);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            painter.drawRoundedRect(QRectF(labelLeft(column), labelTop(row), LabelWidth, LabelHeight), 8, 8);

    QFont text = font;
    text.setPointSizeF(9.5);
    painter.setFont(text);

    // Counts: across the top, labels numbered along each way.
    measure(painter, {labelLeft(0), 45}, {PictureSize.width() - 10, 45}, Heads::End);
    caption(painter, tr("Number Across"), labelLeft(0) - 8, 45, Align::Right);
    measure(painter, {45, labelTop(0)}, {45, PictureSize.height() - 10}, Heads::End);
    caption(painter, tr("Number Down"), 12, labelTop(0) - 22, Align::Left);
    for (int i = 0; i < 3; ++i) {
        const QString number = QString::number(i + 1);
        // Numbers 1 and 2 are centred on their labels: column 0 is at 230 + 85 = 315. Number 3
        // sits midway between its label's left edge and the picture's edge, (630 + 700) / 2 = 665,
        // because that label is cut; rows do the same, with (390 + 480) / 2 = 435.
        const qreal across = i < 2 ? labelLeft(i) + LabelWidth / 2 : (labelLeft(i) + PictureSize.width()) / 2;
        caption(painter, number, across, 28, Align::Centre);
        const qreal down = i < 2 ? labelTop(i) + LabelHeight / 2 : (labelTop(i) + PictureSize.height()) / 2;
        caption(painter, number, 58, down, Align::Left);
    }

    // Margins: from the sheet's edges to the first label.
    const qreal topAt = labelLeft(1) + 100;
    // topAt is 430 + 100 = 530, right of the second label. The arrow spans from the sheet's top at
    // 90 to the first label's top at 150.
    measure(painter, {topAt, SheetCorner.y()}, {topAt, labelTop(0)});
    caption(painter, tr("Top Margin"), topAt + 10, (SheetCorner.y() + labelTop(0)) / 2, Align::Left);
    // leftAt is 270 + 60 = 330, below the second row's top. The arrow spans from the sheet's left
    // at 160 to the first label's left at 230.
    const qreal leftAt = labelTop(1) + 60;
    measure(painter, {SheetCorner.x(), leftAt}, {labelLeft(0), leftAt});
    caption(painter, tr("Left Margin"), SheetCorner.x() - 8, leftAt, Align::Right);

    // Pitches: from one label's edge to the same edge of the next.
    const qreal hPitchAt = labelTop(0) - 28;
    // The dashed lines carry the first two labels' left edges up from 150 to 114, past the arrow
    // at 150 - 28 = 122, which spans the 200-pixel pitch.
    extension(painter, {labelLeft(0), labelTop(0)}, {labelLeft(0), hPitchAt - 8});
    extension(painter, {labelLeft(1), labelTop(0)}, {labelLeft(1), hPitchAt - 8});
    measure(painter, {labelLeft(0), hPitchAt}, {labelLeft(1), hPitchAt});
    caption(painter, tr("Horizontal Pitch"), (labelLeft(0) + labelLeft(1)) / 2, hPitchAt - 15, Align::Centre);
    // vPitchAt is 230 - 30 = 200. The dashed lines carry the first two rows' top edges left to
    // 192, and the arrow spans 150 to 270.
    const qreal vPitchAt = labelLeft(0) - 30;
    extension(painter, {labelLeft(0), labelTop(0)}, {vPitchAt - 8, labelTop(0)});
    extension(painter, {labelLeft(0), labelTop(1)}, {vPitchAt - 8, labelTop(1)});
    measure(painter, {vPitchAt, labelTop(0)}, {vPitchAt, labelTop(1)});
    // Rotating by -90 degrees about the arrow's midpoint makes the caption read upwards beside it.
    // restore brings back the unrotated painter for the drawing that follows.
    painter.save();
    painter.translate(vPitchAt - 14, (labelTop(0) + labelTop(1)) / 2);
    painter.rotate(-90);
    caption(painter, tr("Vertical Pitch"), 0, 0, Align::Centre);
    painter.restore();

    // One label's own size.
    const qreal widthAt = labelTop(0) + 28;
    // The width arrow lies inside the first label, at 150 + 28 = 178, and spans its 170 pixels.
    measure(painter, {labelLeft(0), widthAt}, {labelLeft(0) + LabelWidth, widthAt});
    caption(painter, tr("Label Width"), labelLeft(0) + LabelWidth / 2, widthAt + 22, Align::Centre);
    // heightAt is 230 + 170 - 22 = 378, inside the first column's right side. The arrow measures
    // the second-row label from 270 to 360.
    const qreal heightAt = labelLeft(0) + LabelWidth - 22;
    measure(painter, {heightAt, labelTop(1)}, {heightAt, labelTop(1) + LabelHeight});
    caption(painter, tr("Label Height"), heightAt - 10, labelTop(1) + LabelHeight / 2, Align::Right);
    // Matches the save at the start, so the caller's painter gets back its clip, render hints,
    // font, pen and brush.
    painter.restore();
}

} // namespace paper

frmLabelDimensions::frmLabelDimensions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmLabelDimensions"));
    setWindowTitle(tr("Label Dimensions"));
    auto* picture = new paper::LabelDimensionsPicture(this);
    picture->setObjectName(QStringLiteral("imgDimensions"));
    QPushButton* cmdOK = platform::named<QPushButton>(this, QStringLiteral("cmdOK"), tr("&OK"));
    // As the default button, OK is triggered by Enter.
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog take the size of its fixed picture and button row and not be
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

#include "moc_frmLabelDimensions.cpp"
