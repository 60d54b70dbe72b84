#pragma once
#include <QTextFormat>

class QPainter;
class QRectF;
class QTextDocument;

// The lines round the cells of a table, drawn at their width in points. Qt's own table borders are
// laid out in whole units of the surface (points here, after a scale of 72/96 on most screens), so
// a border under about a point vanishes and a wider one prints at another width; a table whose
// rules are set here has no border of Qt's and is ruled by drawTableRules after its text.
namespace platform {

// The rule width in points of a table, 0 when it has none of its own.
double tableRuleWidth(const QTextTableFormat& format);
// Rules every cell of the table `width` points wide (no rules at 0), in place of Qt's border.
void setTableRules(QTextTableFormat& format, double width);

// Draws the rules of the tables of `document`, laid out on the point surface, onto a painter in
// its units; only what meets `clip` (document units) is drawn.
void drawTableRules(QPainter& painter, const QTextDocument& document, const QRectF& clip);

} // namespace platform
