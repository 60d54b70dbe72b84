#pragma once
#include "platform/Length.h"

#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

// Lengths on paper as the page setup shows and takes them: in inches or in millimetres, while every
// stored length stays in twips. Rounding works on the exact value of the length, not on a binary
// approximation of it, so a half goes to the even neighbour: 90 twips (0.0625 in.) shows 0.062.
namespace paper {

enum class Unit { Inches = 0, Millimetres = 1 };

// The unit of a stored `UnitsOfMeasure`; none for a value that names no unit.
std::optional<Unit> unitOf(qint32 unitsOfMeasure);
// The unit a stored `UnitsOfMeasure` is shown in where a value that names no unit cannot be
// refused (the windows that only show a piece): millimetres.
Unit shownUnitOf(qint32 unitsOfMeasure);
// A length stored in twips, as every length column holds it.
Length storedLength(const QVariant& twips);

// The caption beside each length box: "in." or "mm.".
QString unitCaption(Unit unit);

// How finely a box shows a length in inches: lengths to 3 decimals, paper sizes to 2. Millimetres
// are always whole.
enum class Places { Length, PaperSize };

// `length` rounded for `unit`, halves to the even neighbour, as the shortest decimal text with the
// locale's decimal separator: 720 twips is "0.5" or "13".
QString lengthText(Length length, Unit unit, Places places = Places::Length, const QLocale& locale = QLocale());
// The same to `decimals` places.
QString lengthTextTo(Length length, Unit unit, int decimals, const QLocale& locale = QLocale());
// The figure `length` stands for in `unit`, to the fewest decimals that give it back: a length in
// whole twips (as stored) the first figure that reads back as those twips, any other the decimal
// it was typed as (0.5 mm. kept as typed, or stored as 28 twips, is "0.5").
QString typedText(Length length, Unit unit, const QLocale& locale = QLocale());
// That figure as a length, exactly.
Length asTyped(Length length, Unit unit);
// A length that runs past an edge and the edge, each with its unit's caption, each shown as its
// figure: "210.5 mm." past "210 mm.", the paper's "215.9 mm." as it is named. Where the two figures
// would not read as past (a reach summed from rounded twips), both are shown to as many decimals as
// make them differ, never "210 mm." past "210 mm.".
std::pair<QString, QString> pastEdgeTexts(Length reach, Length edge, Unit unit, const QLocale& locale = QLocale());

// Whether a typed length is kept as typed or made whole twips (halves to the even neighbour).
enum class Rounding { WholeTwips, Exact };

// The length typed as `text` in `unit`; none when the text is no number.
std::optional<Length> lengthFromText(const QString& text, Unit unit, Rounding rounding,
                                     const QLocale& locale = QLocale());

// What a length box takes, from zero (a margin, a position, a pitch) or only above it (the size of
// a paper or a label), up to what the largest paper holds: 22 inches, or 559 mm as the box shows it.
enum class Least { Zero, AboveZero };
// The longest length a box takes when it shows `unit`.
Length longestLength(Unit unit);
// The longest length `unit` shows to a thousandth of an inch or a tenth of a millimetre that is no
// longer than `limit`: for 5940 twips 4.125 in., but 104.7 mm, as 104.8 mm is longer.
Length shownWithin(Length limit, Unit unit);
bool inRange(Length length, Unit unit, Least least);
// The sentence refusing a length out of range in the box `what`:
// "Please enter a length from 0 to 22 in. in the box "Top Margin"."
QString outOfRangeText(const QString& what, Unit unit, Least least, const QLocale& locale = QLocale());

// A typed whole count; none when the text is no whole number.
std::optional<qint32> countFromText(const QString& text, const QLocale& locale = QLocale());

} // namespace paper
