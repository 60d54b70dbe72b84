#include "paper/PaperLengths.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace paper {
namespace {

// Wide enough to hold a length scaled to whole units of 2^-64 twips times a thousand.
using Wide = __int128;

constexpr int FractionBits = 64;

// The ratio of twips to one unit, as numerator and denominator: the whole twips of the fewest units
// that make whole twips, 1440 for one inch and 567 for ten millimetres, both from Length.
struct Ratio {
    Wide twips;
    Wide units;
};

Ratio ratioOf(Unit unit)
{
    constexpr int WholeInches = 1;
    constexpr int WholeMillimetres = 10;
    if (unit == Unit::Inches)
        return {static_cast<Wide>(Length::inches(WholeInches).toTwips()), WholeInches};
    return {static_cast<Wide>(Length::millimetres(WholeMillimetres).toTwips()), WholeMillimetres};
}

Wide powerOfTen(int exponent)
{
    Wide result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// `numerator` / `denominator` (> 0) to the nearest whole number, halves to the even neighbour.
Wide roundedQuotient(Wide numerator, Wide denominator)
{
    Wide quotient = numerator / denominator;
    Wide remainder = numerator % denominator;
    if (remainder < 0) {
        remainder += denominator;
        quotient -= 1;
    }
    const Wide twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        quotient += 1;
    return quotient;
}

// Past this many twips the exact arithmetic would overflow; such lengths round in binary.
constexpr double ExactLimit = 1125899906842624.0; // 2^50
// Past this a rounded length no longer fits a whole count.
constexpr double WholeLimit = 9007199254740992.0; // 2^53

constexpr double LongestInches = 22;

// A typed figure is read back to within this many twips: far finer than the last decimal figures
// are shown to (0.0000001 mm. is 0.00000567 twips), coarser than a sum of such lengths strays in
// binary.
constexpr double TypedTolerance = 1e-8;
// Figures are shown to at most this many decimals.
constexpr int MostTypedDecimals = 7;

// A whole number of tenths, hundredths ... as text: 62 with 3 places is "0.062", 500 is "0.5".
QString decimalText(qint64 value, int places, const QLocale& locale)
{
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    if (static_cast<int>(digits.size()) <= places)
        digits.insert(0, static_cast<std::size_t>(places + 1) - digits.size(), '0');
    std::string fraction = digits.substr(digits.size() - static_cast<std::size_t>(places));
    const std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(places));
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    QString text = QString::fromStdString(whole);
    if (!fraction.empty())
        text += locale.decimalPoint() + QString::fromStdString(fraction);
    if (negative && value != 0)
        text.prepend(locale.negativeSign());
    return text;
}

// A typed number as digits and a power of ten: 0.5 is 5 x 10^-1. Taken from the shortest text
// that reads back as the same double, which is the text typed for any number of up to 15 digits.
struct Decimal {
    Wide digits = 0;
    int exponent = 0;
};

Decimal decimalOf(double value)
{
    const QString text = QString::number(value, 'e', QLocale::FloatingPointShortest);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    QString mantissa = text.left(e);
    Decimal decimal;
    decimal.exponent = text.mid(e + 1).toInt();
    const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        decimal.exponent -= static_cast<int>(mantissa.size() - point - 1);
        mantissa.remove(point, 1);
    }
    const bool negative = mantissa.startsWith(QLatin1Char('-'));
    decimal.digits = static_cast<Wide>(mantissa.remove(QLatin1Char('-')).toLongLong());
    if (negative)
        decimal.digits = -decimal.digits;
    return decimal;
}

} // namespace

std::optional<Unit> unitOf(qint32 unitsOfMeasure)
{
    if (unitsOfMeasure == 0)
        return Unit::Inches;
    if (unitsOfMeasure == 1)
        return Unit::Millimetres;
    return std::nullopt;
}

Length storedLength(const QVariant& twips) { return Length::twips(twips.toDouble()); }

Unit shownUnitOf(qint32 unitsOfMeasure) { return unitOf(unitsOfMeasure).value_or(Unit::Millimetres); }

QString unitCaption(Unit unit)
{
    return unit == Unit::Inches ? QStringLiteral("in.") : QStringLiteral("mm.");
}

QString lengthText(Length length, Unit unit, Places places, const QLocale& locale)
{
    return lengthTextTo(length, unit, unit == Unit::Millimetres ? 0 : (places == Places::PaperSize ? 2 : 3), locale);
}

namespace {

// The fewest decimals whose figure of `length` reads back as `length` itself (`rounding` Exact) or
// as its whole twips; none up to MostTypedDecimals.
std::optional<int> decimalsReadingBack(Length length, Unit unit, Rounding rounding)
{
    const QLocale c = QLocale::c();
    const double whole = static_cast<double>(length.wholeTwips());
    for (int decimals = 0; decimals <= MostTypedDecimals; ++decimals) {
        const auto back = lengthFromText(lengthTextTo(length, unit, decimals, c), unit, rounding, c);
        if (back && (rounding == Rounding::WholeTwips ? back->toTwips() == whole
                                                      : std::fabs((*back - length).toTwips()) <= TypedTolerance))
            return decimals;
    }
    return std::nullopt;
}

// How many decimals typedText shows: a length of a fraction of a twip no decimal stands for (not
// typed so) as its whole twips.
int typedDecimals(Length length, Unit unit)
{
    const double twips = length.toTwips();
    if (!std::isfinite(twips) || std::fabs(twips) >= ExactLimit)
        return 0;
    if (twips != std::nearbyint(twips))
        if (const auto typed = decimalsReadingBack(length, unit, Rounding::Exact))
            return *typed;
    return decimalsReadingBack(length, unit, Rounding::WholeTwips).value_or(MostTypedDecimals);
}

} // namespace

QString typedText(Length length, Unit unit, const QLocale& locale)
{
    return lengthTextTo(length, unit, typedDecimals(length, unit), locale);
}

Length asTyped(Length length, Unit unit)
{
    const QLocale c = QLocale::c();
    return lengthFromText(typedText(length, unit, c), unit, Rounding::Exact, c).value_or(length);
}

std::pair<QString, QString> pastEdgeTexts(Length reach, Length edge, Unit unit, const QLocale& locale)
{
    const QString caption = QLatin1Char(' ') + unitCaption(unit);
    if (asTyped(reach, unit) > asTyped(edge, unit))
        return {typedText(reach, unit, locale) + caption, typedText(edge, unit, locale) + caption};
    // A whole twip past the edge shows at three decimals of a millimetre or four of an inch.
    const int least = unit == Unit::Millimetres ? 0 : 3;
    QString past;
    QString at;
    for (int decimals = least; decimals <= least + 3 && past == at; ++decimals) {
        past = lengthTextTo(reach, unit, decimals, locale);
        at = lengthTextTo(edge, unit, decimals, locale);
    }
    return {past + caption, at + caption};
}

QString lengthTextTo(Length length, Unit unit, int decimals, const QLocale& locale)
{
    const Ratio ratio = ratioOf(unit);
    const double twips = length.toTwips();
    qint64 rounded = 0;
    if (std::isfinite(twips) && std::fabs(twips) < ExactLimit) {
        // The length is exactly a whole number of 2^-64 twips, so this quotient is exact too.
        const Wide scaled = static_cast<Wide>(std::ldexp(twips, FractionBits));
        const Wide numerator = scaled * ratio.units * powerOfTen(decimals);
        const Wide denominator = ratio.twips << FractionBits;
        rounded = static_cast<qint64>(roundedQuotient(numerator, denominator));
    } else {
        // A stored length past any paper is shown as the number it is; it converts to no whole count.
        const double units = twips * static_cast<double>(ratio.units) / static_cast<double>(ratio.twips);
        const double scaled = std::nearbyint(units * std::pow(10.0, decimals));
        if (!(std::fabs(scaled) < WholeLimit))
            return locale.toString(units, 'g', 6);
        rounded = static_cast<qint64>(scaled);
    }
    return decimalText(rounded, decimals, locale);
}

std::optional<Length> lengthFromText(const QString& text, Unit unit, Rounding rounding, const QLocale& locale)
{
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const Ratio ratio = ratioOf(unit);
    const Decimal decimal = decimalOf(value);
    const bool exact = std::fabs(value) < 1e12 && decimal.exponent >= -30 && decimal.exponent <= 12;
    if (!exact) {
        const Length typed = unit == Unit::Inches ? Length::inches(value) : Length::millimetres(value);
        return rounding == Rounding::WholeTwips ? Length::twips(static_cast<double>(typed.wholeTwips())) : typed;
    }
    Wide numerator = decimal.digits * ratio.twips;
    Wide denominator = ratio.units;
    if (decimal.exponent >= 0)
        numerator *= powerOfTen(decimal.exponent);
    else
        denominator *= powerOfTen(-decimal.exponent);
    if (rounding == Rounding::WholeTwips)
        return Length::twips(static_cast<double>(roundedQuotient(numerator, denominator)));
    return Length::twips(static_cast<double>(static_cast<long double>(numerator) / static_cast<long double>(denominator)));
}

Length longestLength(Unit unit)
{
    // As the box shows 22 inches, so that the longest length shown is taken back as it is shown.
    const Length longest = Length::inches(LongestInches);
    return *lengthFromText(lengthText(longest, unit, Places::Length, QLocale::c()), unit, Rounding::Exact, QLocale::c());
}

Length shownWithin(Length limit, Unit unit)
{
    const QLocale c = QLocale::c();
    // A tenth of a millimetre, as a box of millimetres takes it, or a thousandth of an inch.
    const int decimals = unit == Unit::Inches ? 3 : 1;
    const Length shown = *lengthFromText(lengthTextTo(limit, unit, decimals, c), unit, Rounding::Exact, c);
    if (shown <= limit)
        return shown;
    const Length step = unit == Unit::Inches ? Length::inches(0.001) : Length::millimetres(0.1);
    return *lengthFromText(lengthTextTo(shown - step, unit, decimals, c), unit, Rounding::Exact, c);
}

bool inRange(Length length, Unit unit, Least least)
{
    const double twips = length.toTwips();
    const bool fromBelow = least == Least::Zero ? twips >= 0 : twips > 0;
    return fromBelow && twips <= longestLength(unit).toTwips();
}

QString outOfRangeText(const QString& what, Unit unit, Least least, const QLocale& locale)
{
    const QString longest = lengthText(longestLength(unit), unit, Places::Length, locale) + QLatin1Char(' ') + unitCaption(unit);
    const QString range = least == Least::Zero ? QStringLiteral("from 0 to %1").arg(longest)
                                               : QStringLiteral("greater than 0 and at most %1").arg(longest);
    return QStringLiteral("Please enter a length %1 in the box \"%2\".").arg(range, what);
}

std::optional<qint32> countFromText(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const int value = locale.toInt(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace paper
