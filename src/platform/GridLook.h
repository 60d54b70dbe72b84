#pragma once
#include <QBrush>
#include <QFontMetrics>
#include <QPalette>
#include <QString>

// What every grid shows alike, whether it goes through the grid helper (a QTableWidget) or is a
// model of its own over a QTableView (the name grid of labels and envelopes): the marker beside the
// current row and the shading of cells that cannot be edited.
namespace grid {

inline QString markerText() { return QStringLiteral(">"); }
// The width of the fixed marker column.
inline int markerColumnWidth(const QFontMetrics& metrics) { return metrics.horizontalAdvance(markerText()) * 3; }
// The background of read-only cells: the button face.
inline QBrush shadedBrush(const QPalette& palette) { return palette.brush(QPalette::Button); }

} // namespace grid
