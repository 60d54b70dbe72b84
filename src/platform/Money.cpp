/*
 * Converts money between doubles, text and whole ten-thousandths, and does arithmetic on it that
 * refuses to leave the range. A double can come in two ways: by llround, which rounds halves away
 * from zero, or through its shortest decimal text, which rounds halves to the even neighbour. Text
 * is split at the decimal point by hand. The checked operations return nullopt instead of
 * wrapping, and both text outputs first round to whole cents through divideHalfEven, which every
 * half-even path shares.
 */
#include "platform/Money.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace {

// `value` / `divisor` rounded to a whole number, halves to the even neighbour.
std::int64_t divideHalfEven(std::int64_t value, std::int64_t divisor)
{
    // C++ division truncates toward zero, so the quotient moves one step away from zero only when
    // the remainder is over half the divisor, or exactly half with an odd quotient: 25/10 gives 2,
    // 35/10 gives 4, -25/10 gives -2.
    std::int64_t quotient = value / divisor;
    const std::int64_t rest = std::llabs(value % divisor);
    const std::int64_t twice = rest * 2;
    if (twice > divisor || (twice == divisor && quotient % 2 != 0))
        quotient += value < 0 ? -1 : 1;
    return quotient;
}

} // namespace

Money Money::fromDouble(double value)
{
    // Scales in double, then llround takes halves away from zero: a scaled 2.5 gives 3 and -2.5
    // gives -3.
    return Money(static_cast<std::int64_t>(std::llround(value * Scale)));
}

Money Money::fromDoubleHalfEven(double value)
{
    // NaN and infinities give zero.
    if (!std::isfinite(value))
        return Money();
    // The shortest text that reads back as `value`: digits and a power of ten, exactly.
    char text[64];
    // Shortest round-trip scientific text: 1234.5 writes "1.2345e+03" and 0.00005 writes "5e-05".
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    const std::string_view digits(text, static_cast<std::size_t>(written.ptr - text));
    const std::size_t e = digits.find('e');
    std::int64_t mantissa = 0;
    // The exponent follows the 'e' with its sign: "-05" reads as -5.
    int exponent = std::atoi(std::string(digits.substr(e + 1)).c_str());
    bool negative = false;
    // The mantissa gathers the digits without the point, so "1.2345" gives 12345; a shortest
    // round-trip text has at most 17 digits, which fit in int64.
    for (const char c : digits.substr(0, e)) {
        if (c == '-')
            negative = true;
        else if (c != '.')
            mantissa = mantissa * 10 + (c - '0');
    }
    // Digits after the point lower the power of ten.
    if (const std::size_t point = digits.find('.'); point != std::string_view::npos && point < e)
        exponent -= static_cast<int>(e - point - 1);
    if (negative)
        mantissa = -mantissa;

    // Worked: "1.2345e+03" gives mantissa 12345 and exponent 3-4 = -1, so shift 3 multiplies by
    // 1000 to 12345000, which is 1234.5. "5e-05" gives shift -1 and divisor 10, and 5/10 rounds
    // half-even to 0; "1.5e-04" gives 15/10, which rounds to 2.
    int shift = exponent + 4; // to ten-thousandths
    if (shift >= 0) {
        for (; shift > 0; --shift) {
            // Checked before each multiply, so a value too large for the range stops at the int64
            // limit of its own sign instead of wrapping.
            if (std::llabs(mantissa) > std::numeric_limits<std::int64_t>::max() / 10)
                return Money(mantissa < 0 ? std::numeric_limits<std::int64_t>::min()
                                          : std::numeric_limits<std::int64_t>::max());
            mantissa *= 10;
        }
        return Money(mantissa);
    }
    // A divisor of 10^19 would overflow int64; with at most 17 mantissa digits such a value is
    // below 10^-6 in size, so it rounds to zero anyway.
    if (shift < -18)
        return Money();
    std::int64_t divisor = 1;
    for (; shift < 0; ++shift)
        divisor *= 10;
    return Money(divideHalfEven(mantissa, divisor));
}

std::optional<Money> Money::parse(const QString& input, const QLocale& locale)
{
    QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    // Accounting parentheses mean negative; a minus inside them flips the sign back, so "(-5)"
    // reads as 5.
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    // The currency symbol and '$' are removed wherever they stand, before or after the digits.
    text.remove(locale.currencySymbol());
    text.remove(QLatin1Char('$'));
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(locale.negativeSign())) {
        negative = !negative;
        text = text.mid(1).trimmed();
    }
    // Group separators are dropped wherever they stand, not only every three digits: "1,2,3" reads
    // as 123 where the separator is a comma.
    text.remove(locale.groupSeparator());

    // Split at the decimal point by hand so that no binary rounding enters the amount.
    const QString point = locale.decimalPoint();
    QString units = text;
    QString fraction;
    if (const int at = text.indexOf(point); at >= 0) {
        units = text.left(at);
        fraction = text.mid(at + point.size());
    } else if (point != QLatin1String(".") && text.count(QLatin1Char('.')) == 1) {
        const int dot = text.indexOf(QLatin1Char('.'));
        units = text.left(dot);
        fraction = text.mid(dot + 1);
    }
    if (units.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Only ASCII digits pass: QChar::isDigit also accepts other scripts' digits, which the test on
    // 127 refuses, and stray signs or letters give nullopt too.
    for (const QChar c : units + fraction)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    // Fourteen whole digits keep whole * Scale below 10^18, inside int64; a fifth decimal is
    // refused, not rounded.
    if (units.size() > WholeDigits || fraction.size() > DecimalDigits)
        return std::nullopt;
    const std::int64_t whole = units.isEmpty() ? 0 : units.toLongLong();
    // The fraction is padded to four places: ".5" becomes "5000", so 1234.5 is raw 12345000.
    const std::int64_t frac = (fraction + QStringLiteral("0000")).left(4).toLongLong();
    const std::int64_t raw = whole * Scale + frac;
    return Money(negative ? -raw : raw);
}

// A rate of 7.5 multiplies by 0.075.
std::optional<Money> Money::percent(double rate) const { return times(rate * 0.01); }

std::optional<Money> Money::times(double factor) const
{
    // NaN must be refused here, because the range test below compares false both ways and would
    // let it through.
    if (!std::isfinite(factor))
        return std::nullopt;
    // Long double holds every raw value exactly, so the product is judged before it is narrowed.
    const long double product = std::roundl(static_cast<long double>(m_raw) * factor);
    // roundl rounds halves away from zero before the test: raw 10000 (1.0000) times 0.075 gives
    // 750, which is 0.075.
    if (product > static_cast<long double>(maximum().m_raw) || product < static_cast<long double>(minimum().m_raw))
        return std::nullopt;
    return Money(static_cast<std::int64_t>(product));
}

std::optional<Money> Money::plus(Money other) const
{
    std::int64_t sum = 0;
    // __builtin_add_overflow reports a sum that wraps int64; the second test refuses INT64_MIN,
    // which lies below minimum() and could not be negated.
    if (__builtin_add_overflow(m_raw, other.m_raw, &sum) || sum < minimum().m_raw)
        return std::nullopt;
    return Money(sum);
}

std::optional<Money> Money::minus(Money other) const
{
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(m_raw, other.m_raw, &difference) || difference < minimum().m_raw)
        return std::nullopt;
    return Money(difference);
}

Money Money::roundedHalfEven(int decimals) const
{
    // Four or more places is the stored precision already.
    if (decimals >= 4)
        return *this;
    std::int64_t divisor = 1;
    // Negative places count as 0, and the divisor is 10^(4 - decimals): to cents, raw 1250 (0.125)
    // divides by 100 to 12.5, rounds to 12, and comes back as 1200, which is 0.12.
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d)
        divisor *= 10;
    return Money(divideHalfEven(m_raw, divisor) * divisor);
}

QString Money::toCurrencyString(const QLocale& locale) const
{
    // Rounded to a cent count in integers, so only whole cents reach the double: raw 123550
    // (12.355) gives 1235.5, which rounds to 1236, shown as 12.36.
    const std::int64_t cents = divideHalfEven(m_raw, 100);
    return locale.toCurrencyString(static_cast<double>(cents) / 100.0, QString(), 2);
}

QString Money::toPlainString() const
{
    const std::int64_t cents = divideHalfEven(m_raw, 100);
    const std::int64_t absCents = cents < 0 ? -cents : cents;
    // Built from the absolute cent count with the sign in front, so -5 cents shows "-0.05" and the
    // sign is kept even though the whole part is zero.
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(absCents / 100)
        .arg(absCents % 100, 2, 10, QLatin1Char('0'));
}
