#include "platform/Money.h"

#include <cmath>

Money Money::fromDouble(double value)
{
    return Money(static_cast<std::int64_t>(std::llround(value * Scale)));
}

std::optional<Money> Money::parse(const QString& input, const QLocale& locale)
{
    QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    text.remove(locale.currencySymbol());
    text.remove(QLatin1Char('$'));
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(locale.negativeSign())) {
        negative = !negative;
        text = text.mid(1).trimmed();
    }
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
    for (const QChar c : units + fraction)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    if (units.size() > 14 || fraction.size() > 4)
        return std::nullopt;
    const std::int64_t whole = units.isEmpty() ? 0 : units.toLongLong();
    const std::int64_t frac = (fraction + QStringLiteral("0000")).left(4).toLongLong();
    const std::int64_t raw = whole * Scale + frac;
    return Money(negative ? -raw : raw);
}

Money Money::percent(double rate) const { return times(rate * 0.01); }

Money Money::times(double factor) const
{
    const long double product = static_cast<long double>(m_raw) * static_cast<long double>(factor);
    return Money(static_cast<std::int64_t>(std::llround(static_cast<double>(product))));
}

QString Money::toCurrencyString(const QLocale& locale) const
{
    // Round to cents for display, halves away from zero.
    const std::int64_t cents = (m_raw >= 0 ? m_raw + 50 : m_raw - 50) / 100;
    return locale.toCurrencyString(static_cast<double>(cents) / 100.0, QString(), 2);
}

QString Money::toPlainString() const
{
    const std::int64_t cents = (m_raw >= 0 ? m_raw + 50 : m_raw - 50) / 100;
    const std::int64_t absCents = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(absCents / 100)
        .arg(absCents % 100, 2, 10, QLatin1Char('0'));
}
