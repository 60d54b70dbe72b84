#pragma once
#include <QFont>
#include <QTextCharFormat>

#include <functional>

class QTextDocument;

namespace rtf {

// The size in points `format` draws its text at, its unsaid properties being `byDefault`'s: a
// point size as given, a web page's pixel size at 96 to the inch (16 px is 12 pt), a relative size
// ("large", <font size=5>) as the text layer scales it.
double pointSizeOf(const QTextCharFormat& format, const QFont& byDefault);

// `format` with its size given in points, as the document keeps it: a pixel or relative size
// stands as the points pointSizeOf finds. A format without a size of its own is left as it is.
QTextCharFormat withSizeInPoints(const QTextCharFormat& format, const QFont& byDefault);

// The font `format` draws its text in, whole: family, size in points, weight, slant, underline
// and strike-out, and the family's own name of the style of that weight and slant ("Book", not
// "Condensed Italic"), by which a font dialog shows it.
QFont drawnFont(const QTextCharFormat& format, const QFont& byDefault);

// The size shown for text drawn at `points`, as a font dialog of whole points shows it: 11.25 and
// 10.5 as 11, never a fraction a narrow box would cut.
int shownPointSize(double points);

// What a font dialog's answer `chosen` changes of `shown`, the font it was opened on: only the
// properties that differ, so that a new size leaves the weight and slant as they were.
QTextCharFormat fontChange(const QFont& shown, const QFont& chosen);

// Gives each run of text in [from, to) of `document` the format `recast` makes of its own, joined
// to the document's last undo step (what came in and its settling are one step). True when any
// run changed.
bool recastCharacters(QTextDocument& document, int from, int to,
                      const std::function<QTextCharFormat(const QTextCharFormat&)>& recast);

} // namespace rtf
