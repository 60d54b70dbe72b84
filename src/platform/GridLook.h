#pragma once
#include <QBrush>
#include <QFontMetrics>
#include <QPalette>
#include <QString>

class QAbstractItemView;
class QFont;

// What every grid shows alike, whether it goes through the grid helper (a QTableWidget) or is a
// model of its own over a QTableView (the name grid of labels and envelopes): the marker beside the
// current row and the shading of cells that cannot be edited.
namespace grid {

inline QString markerText() { return QStringLiteral(">"); }
// The width of the fixed marker column.
inline int markerColumnWidth(const QFontMetrics& metrics) { return metrics.horizontalAdvance(markerText()) * 3; }
// The background of read-only cells: the button face.
inline QBrush shadedBrush(const QPalette& palette) { return palette.brush(QPalette::Button); }

// The height a line of text in `font` needs to show whole, centred as views centre it: its ascent
// and descent, and more where a mark above a capital ("Å", "É") or below the line reaches
// past them.
int wholeTextHeight(const QFont& font);
// A row's height for such a line, with the room views give around a cell's text.
int wholeRowHeight(const QFont& font);
// Makes `view`'s rows at least wholeRowHeight of its font high, now and when its font changes: a
// table's by its row header (called again after a window sets its own row height), a list's or a
// tree's by its delegate (a window's own delegate is left to size its rows itself).
void showRowsWhole(QAbstractItemView& view);

} // namespace grid
