/*
 * Turns the locale's Qt formats into the program's tokens (fromQtFormat) and widens or rewrites
 * them into the date, time-box and grid-column formats; each function works on its own copy of the
 * text and keeps no state.
 */
#include "shell/DateTimeFormats.h"

#include <QLocale>

namespace shell {

QString deriveDateFormat(const QString& shortDateFormat)
{
    QString format = shortDateFormat;
    // Each widening runs only when the long form is absent, so "d/M/yy" becomes "d/M/yyyy", then
    // "d/MM/yyyy", then "dd/MM/yyyy", while a format already holding "yyyy" is not widened again.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    if (!format.contains(QLatin1String("MM")))
        format.replace(QLatin1String("M"), QLatin1String("MM"));
    if (!format.contains(QLatin1String("dd")))
        format.replace(QLatin1String("d"), QLatin1String("dd"));
    return format;
}

TimeFormats deriveTimeFormats(const QString& timeFormat)
{
    TimeFormats result;
    result.gridTimeFormat = timeFormat;
    result.gridTimeFormat.replace(QLatin1String("tt"), QLatin1String("AMPM"));
    result.gridTimeFormat.remove(QLatin1String(":ss"));

    result.timeFormat = timeFormat;
    // Every lowercase m becomes n, so "h:mm tt" gives "h:nn tt" and then "h:nn AP".
    result.timeFormat.replace(QLatin1Char('m'), QLatin1Char('n'));
    result.timeFormat.replace(QLatin1String("tt"), QLatin1String("AP"));
    result.timeFormat.remove(QLatin1String(":ss"));
    return result;
}

QString fromQtFormat(const QString& qtFormat)
{
    QString result;
    const int size = static_cast<int>(qtFormat.size());
    bool quoted = false;
    for (int i = 0; i < size;) {
        const QChar c = qtFormat.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            result += c;
            ++i;
            continue;
        }
        if (!quoted && (c == QLatin1Char('A') || c == QLatin1Char('a'))) {
            // A two-letter marker (AP, ap, Ap or aP) or a lone A or a becomes one "tt"; inside
            // quotes, text is copied as it stands.
            const bool pair = i + 1 < size && qtFormat.at(i + 1).toUpper() == QLatin1Char('P');
            result += QLatin1String("tt");
            i += pair ? 2 : 1;
            continue;
        }
        if (!quoted && c == QLatin1Char('t')) {
            // A time zone: drop it with the blank before it.
            while (i < size && qtFormat.at(i) == QLatin1Char('t'))
                ++i;
            if (result.endsWith(QLatin1Char(' ')))
                result.chop(1);
            continue;
        }
        result += c;
        ++i;
    }
    return result;
}

QString GetShortDateFormat(const QLocale& locale) { return fromQtFormat(locale.dateFormat(QLocale::ShortFormat)); }

QString GetTimeFormat(const QLocale& locale) { return fromQtFormat(locale.timeFormat(QLocale::ShortFormat)); }

} // namespace shell
