/*
 * Rewrites the main window's date and time format texts into Qt's format strings. Dates only lose
 * the tokens Qt lacks; times are scanned token by token.
 */
#include "platform/FormatMapping.h"

namespace platform {

QString qtDateFormat(const QString& dateFormat)
{
    QString result = dateFormat;
    // Era and other tokens Qt does not know are dropped rather than shown as letters.
    result.remove(QStringLiteral("gg"));
    return result;
}

QString qtTimeFormat(const QString& timeFormat)
{
    QString result;
    const int size = static_cast<int>(timeFormat.size());
    for (int i = 0; i < size;) {
        const QStringView rest = QStringView(timeFormat).mid(i);
        // Longer tokens are tested first, so "AMPM" is not read as "AP" then "MP". Each designator
        // form becomes Qt's "AP": "h:nn AMPM" gives "h:mm AP".
        if (rest.startsWith(QLatin1String("AMPM"))) {
            result += QLatin1String("AP");
            i += 4;
        } else if (rest.startsWith(QLatin1String("AP")) || rest.startsWith(QLatin1String("tt"))) {
            result += QLatin1String("AP");
            i += 2;
        } else if (rest.startsWith(QLatin1Char('t'))) {
            result += QLatin1String("AP");
            i += 1;
        } else if (rest.startsWith(QLatin1Char('n'))) {
            result += QLatin1Char('m');
            i += 1;
        } else {
            result += timeFormat.at(i);
            i += 1;
        }
    }
    return result;
}

} // namespace platform
