#pragma once
#include "platform/Length.h"

#include <QFont>
#include <QGlyphRun>
#include <QString>
#include <memory>
#include <vector>

class QImage;
class QPainter;
class QPointF;

namespace platform {

// One line of a text as it prints, in points: its text (without the break that ends it), how wide
// it is, and where its top lies below the first line's top.
struct TextLine {
    QString text;
    double width = 0;
    double top = 0;
    double ascent = 0;
    double height = 0;
};

// The lines of a text laid out for painting, and where the measure keeps them, the glyphs it
// measured a single line with: drawn from these, the line is not shaped a second time.
struct PaintedLines {
    std::vector<TextLine> lines;
    QGlyphRun glyphs; // the first line's, from its baseline's left end; empty where not kept

    // Draws line `index` as measured with its baseline starting at `origin`; false where there are
    // no glyphs to draw it from (the caller then draws the line's text).
    bool drawLine(QPainter& painter, size_t index, const QPointF& origin) const;
};

// How wide and tall texts are. Report layout, painting, and the reports that size boxes to their
// text all ask one of these, so a page's boxes hold the lines painted into them, and tests can
// hand the engine a measure that does not depend on the fonts a machine has.
class TextMeasure {
public:
    virtual ~TextMeasure();

    // The lines of `text` in `font`: its own line breaks and, where it wraps, breaks at `width` points.
    virtual std::vector<TextLine> lines(const QString& text, const QFont& font, double width, bool wordWrap) const = 0;
    // lines(), with the glyphs to draw them where the measure keeps them.
    virtual PaintedLines linesToPaint(const QString& text, const QFont& font, double width, bool wordWrap) const;
    // The width of the longest line of `text`, in points.
    virtual double width(const QString& text, const QFont& font) const = 0;
    // The height of one line and the gap the font puts between lines, in points.
    virtual double lineHeight(const QFont& font) const = 0;
    virtual double leading(const QFont& font) const = 0;

    // The height `text` needs when wrapped to `width` (an empty text takes one line).
    Length textHeight(const QString& text, const QFont& font, Length width, bool wordWrap = true) const;
    Length textWidth(const QString& text, const QFont& font) const { return Length::points(width(text, font)); }

    // The fonts of this machine, measured device-free on a surface of one dot per point.
    static std::shared_ptr<const TextMeasure> standard();
};

// A surface of 72 dots per inch: measured on it, one dot is one point whatever the output device.
const QImage& pointSurface();
// Qt's text layout takes the lengths of frames, tables, tabs, the space between paragraphs and a
// line height given as a length as pixels of the screen's resolution and scales them by this to
// the point surface: 72 over the screen's dots to the inch.
double layoutScale();
// `length` in those units, so that the layout makes it `length` on the point surface; and back.
double layoutUnits(Length length);
Length fromLayoutUnits(double units);
// The font a control's text is measured and painted in: its own, without cosmetic shaping such as
// ligatures (a PDF's text then reads the letters typed) and with unhinted advances (a line then
// measures the same on every device and under every hinting setting).
QFont textFont(const QFont& font);

// The standard measure's answers, for code that has no report at hand.
std::vector<TextLine> textLines(const QString& text, const QFont& font, double width, bool wordWrap);
Length textHeight(const QString& text, const QFont& font, Length width, bool wordWrap = true);
Length textWidth(const QString& text, const QFont& font);

} // namespace platform
