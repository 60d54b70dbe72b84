/*
 * Converts a length in twips to the text a dialog shows for it and back, in the unit picked by
 * code 0, 1 or 2. Both public functions look the unit up first and, for any other code, report an
 * internal error through `error` and return an empty text or 0. Text is read by `leadingNumber`,
 * which tolerates trailing junk.
 */
#include "platform/CTextFunctions.h"

#include "platform/Length.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// The length of one unit of `code`, or nothing for a code the class does not know.
std::optional<Length> unitLength(int code)
{
    switch (code) {
    case 0: return Length::inches(1);
    case 1: return Length::centimetres(1);
    case 2: return Length::millimetres(1);
    default: return std::nullopt;
    }
}

void internalError(const char* procedure, QString* error)
{
    if (error)
        *error = QCoreApplication::translate("CTextFunctions", "Internal Error in %1()").arg(QLatin1String(procedure));
}

// The number at the start of `text`: blanks skipped, an optional sign, digits with at most one
// ".", an optional exponent; reading stops at the first character that cannot go on, and a text
// without a number gives 0.
double leadingNumber(const QString& text)
{
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    QString number;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        number += text[i++];
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        // QChar::isDigit also accepts digits of other scripts, so only ASCII ones are kept.
        if (text[i].isDigit() && text[i].unicode() < 128) {
            number += text[i];
            digits = true;
        } else if (text[i] == QLatin1Char('.') && !point) {
            number += text[i];
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or "." has no digits and reads as 0.
    if (!digits)
        return 0;
    // An exponent counts only if digits follow the "e" and its sign, so "3.5e+x" reads as 3.5.
    if (i + 1 < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        int j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            exponent += text[j++];
        const int firstDigit = j;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128)
            exponent += text[j++];
        if (j > firstDigit)
            number += exponent;
    }
    return number.toDouble();
}

} // namespace

QString CTextFunctions::Twips2DlgString(float twips, int lngCurrentUnits, QString* error)
{
    const auto unit = unitLength(lngCurrentUnits);
    if (!unit) {
        internalError("Twips2DlgString", error);
        return {};
    }
    const double value = Length::twips(static_cast<double>(twips) + 0.0005) / *unit;
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // For example, 1440 twips at unit 0 (one inch) gives "1.00", or "1,00" in a locale whose
    // decimal sign is a comma.
    return locale.toString(value, 'f', 2);
}

qint32 CTextFunctions::DlgString2Twips(const QString& sDlg, int lngCurrentUnits, QString* error)
{
    const auto unit = unitLength(lngCurrentUnits);
    if (!unit) {
        internalError("DlgString2Twips", error);
        return 0;
    }
    QString text = sDlg;
    // Only the first comma changes, so "1,234,5" becomes "1.234,5" and reads as 1.234.
    const auto comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text[comma] = QLatin1Char('.');
    const double twips = std::nearbyint((*unit * leadingNumber(text)).toTwips());
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    // The value is clamped while still a double, because converting an out-of-range double to
    // qint32 is undefined.
    return static_cast<qint32>(std::clamp(twips, lowest, highest));
}
