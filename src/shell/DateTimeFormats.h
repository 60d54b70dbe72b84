#pragma once
#include <QString>

class QLocale;

// The three format texts the main window derives once from the user's locale and hands to every
// window: DateFormat ("MM/dd/yyyy"), TimeFormat ("h:nn AP", for time boxes) and GridTimeFormat
// ("h:mm AMPM", for grid columns). Locale formats are read in the tokens "yyyy", "MM", "dd", "h",
// "mm", "ss", "tt" (the morning/afternoon designator); platform::qtDateFormat and qtTimeFormat turn
// the results back into Qt's.
namespace shell {

struct TimeFormats {
    QString timeFormat;
    QString gridTimeFormat;
};

// Four-digit year, two-digit month and day, keeping the user's order and separators.
QString deriveDateFormat(const QString& shortDateFormat);
// Seconds are dropped where written ":ss"; "tt" becomes "AP" (TimeFormat) or "AMPM" (GridTimeFormat);
// in TimeFormat every "m" (minutes) becomes "n".
TimeFormats deriveTimeFormats(const QString& timeFormat);

// A Qt locale format in the tokens above ("AP"/"ap"/"A"/"a" become "tt"; a time zone is dropped).
QString fromQtFormat(const QString& qtFormat);

// The locale's short date and time formats in the tokens above.
QString GetShortDateFormat(const QLocale& locale);
QString GetTimeFormat(const QLocale& locale);

} // namespace shell
