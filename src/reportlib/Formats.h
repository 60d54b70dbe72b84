#pragma once
#include <QLocale>
#include <QString>
#include <QVariant>

// The named formats reports print with, and the conversion of database values to their text.
namespace reportlib {

// What a bound value is, so that its database form (ISO text, ten-thousandths, -1/0) is read right.
// NameBlock: a composed name and address block, printed as the labels print it (no lone comma of an
// empty address, no trailing blanks), its emptied lines left out so the row does not grow by them.
enum class ValueKind { Auto, Text, Number, Money, Date, Time, DateTime, YesNo, NameBlock };

namespace formats {

inline constexpr const char* Currency = "Currency";
inline constexpr const char* Percent = "Percent";
inline constexpr const char* GeneralDate = "General Date";
inline constexpr const char* MediumTime = "Medium Time";
inline constexpr const char* YesNo = "Yes/No";

// The locale's short date with a four-digit year, two-digit month and day left as the locale has them.
QString shortDateFormat(const QLocale& locale = QLocale());

// `value` (as read from the database, of `kind`) as text in `format`: one of the named formats
// above, a number pattern such as "#,##0", a date or time pattern in the caller's notation
// ("mm/dd/yyyy", "h:nn AMPM"), or empty for the value's own text. Null prints as empty text.
QString format(const QVariant& value, ValueKind kind, const QString& format, const QLocale& locale = QLocale());

// A stored text of one line as a report prints it: a category, a party, a store, a professional or
// a task stored with a tab, a wide space or a zero-width space inside (as an earlier build's wizard
// wrote them from pasted names) prints single-blanked, so no word is lost at a tab and no column is
// added to an export. A text of plain spaces only, or of several lines (a note, an address),
// prints as stored.
QString shownText(const QString& stored);

// A date or time pattern of the caller's notation (m/d/yyyy, h:nn AMPM) in Qt's notation.
QString datePatternToQt(const QString& pattern);

} // namespace formats
} // namespace reportlib
