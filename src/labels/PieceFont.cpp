/*
 * Converts a piece's stored font and colour to Qt's forms and back. Colours pack red, green and
 * blue into the low three bytes. Fonts are built from, or reduced to, PieceFontValues, with a
 * missing size read back as 8 points.
 */
#include "labels/PieceFont.h"

namespace labels {

QColor colorFromStored(qint32 stored)
{
    const auto bits = static_cast<quint32>(stored);
    // With stored 0x00336699 this gives red 0x99, green 0x66 and blue 0x33; the top byte is
    // ignored.
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

qint32 storedFromColor(const QColor& color)
{
    return static_cast<qint32>(quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16));
}

QString styleText(bool bold, bool italic)
{
    if (bold && italic)
        return QStringLiteral("Bold Italic");
    if (bold)
        return QStringLiteral("Bold");
    if (italic)
        return QStringLiteral("Italic");
    return QStringLiteral("Regular");
}

QString sizeText(double points) { return QString::number(static_cast<float>(points)); }

QFont qfontOf(const PieceFontValues& font)
{
    QFont made(font.name);
    // A size of 0 or less keeps QFont's default size instead of the stored one.
    if (font.size > 0)
        made.setPointSizeF(font.size);
    made.setBold(font.bold);
    made.setItalic(font.italic);
    return made;
}

PieceFontValues valuesOf(const QFont& font, qint32 color)
{
    return {font.family(), font.pointSizeF() > 0 ? font.pointSizeF() : 8.0, font.bold(), font.italic(), color};
}

} // namespace labels
