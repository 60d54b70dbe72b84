#pragma once
#include "labels/PieceRules.h"

#include <QColor>
#include <QFont>
#include <QString>

// The font and colour of a printed piece as the windows show them and hand them to the dialogs.
namespace labels {

// Colours are stored as the font dialog gave them, 0x00BBGGRR: these two are the only conversions.
QColor colorFromStored(qint32 stored);
qint32 storedFromColor(const QColor& color);

// "Bold Italic", "Bold", "Italic" or "Regular".
QString styleText(bool bold, bool italic);
// The size as a single-precision number in its shortest form: "8", "10.5".
QString sizeText(double points);
QFont qfontOf(const PieceFontValues& font);
// The dialog's font as stored; the colour stays `color`.
PieceFontValues valuesOf(const QFont& font, qint32 color);

} // namespace labels
