/*
 * Turns Money amounts into currency text by writing the digits itself and placing them inside the
 * locale's own prefix and suffix. When that cannot be shown to match, it falls back to
 * Money::toCurrencyString. The constructor reads the pieces from one formatted probe. It then
 * builds every probe amount, and the amounts half a cent either side of it, and turns building on
 * only if each matches the locale's text. of keeps one instance per thread.
 */
#include "budget/AmountTexts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace budget {

namespace {

// The amounts the built texts are checked against before any is trusted: signs, every digit
// count up to eleven, rounding of half cents, and the largest amounts money holds.
const std::int64_t ProbeCents[] = {0,           1,           5,           10,           99,           100,
                                   101,         999,         1000,        12345,        99999,        100000,
                                   123456,      999999,      1000000,     12345678,     99999999,     100000000,
                                   123456789,   1234567890,  9999999999,  123456789012, 900000000000, -1,
                                   -100,        -99999,      -100000,     -12345678,    -123456789012};

// Whole cents of `value`, halves to even, as toCurrencyString rounds.
std::int64_t roundedCents(Money value)
{
    // Raw units are ten-thousandths, so a cent is 100 of them; division truncates toward zero and
    // the doubled remainder decides the half. Example: raw 350 gives 3 with twice 100, and 3 is
    // odd, so 4; raw 250 stays 2; raw -350 becomes -4.
    const std::int64_t raw = value.raw();
    std::int64_t cents = raw / 100;
    const std::int64_t twice = 2 * std::llabs(raw % 100);
    if (twice > 100 || (twice == 100 && cents % 2 != 0))
        cents += raw < 0 ? -1 : 1;
    return cents;
}

} // namespace

AmountTexts::AmountTexts(const QLocale& locale) : m_locale(locale)
{
    // The pattern around the number, read off one amount of each sign.
    const double probe = 1234567.89;
    const QString number = m_locale.toString(probe, 'f', 2);
    const QString positive = m_locale.toCurrencyString(probe, QString(), 2);
    const QString negative = m_locale.toCurrencyString(-probe, QString(), 2);
    const qsizetype at = positive.indexOf(number);
    const qsizetype negativeAt = negative.indexOf(number);
    // Leaving here keeps m_builds false, so every amount is asked of the locale.
    if (number.isEmpty() || at < 0 || negativeAt < 0)
        return;
    m_prefix = positive.left(at);
    m_suffix = positive.mid(at + number.size());
    m_negativePrefix = negative.left(negativeAt);
    m_negativeSuffix = negative.mid(negativeAt + number.size());
    m_group = m_locale.groupSeparator();
    m_decimal = m_locale.decimalPoint();
    for (const std::int64_t cents : ProbeCents) {
        // Each probe is tried exact and half a cent above and below, so half-to-even rounding is
        // checked in both directions.
        for (const std::int64_t raw : {cents * 100, cents * 100 + 50, cents * 100 - 50}) {
            const Money value = Money::fromRaw(raw);
            if (build(value) != value.toCurrencyString(m_locale))
                return;
        }
    }
    m_builds = true;
}

const AmountTexts& AmountTexts::of(const QLocale& locale)
{
    thread_local std::optional<AmountTexts> kept;
    // The old instance is destroyed when another locale arrives, so a returned reference is good
    // only until the next call on this thread with a different locale or number options.
    if (!kept || kept->m_locale != locale || kept->m_locale.numberOptions() != locale.numberOptions())
        kept.emplace(locale);
    return *kept;
}

QString AmountTexts::operator()(Money value) const
{
    return m_builds ? build(value) : value.toCurrencyString(m_locale);
}

QString AmountTexts::build(Money value) const
{
    const std::int64_t cents = roundedCents(value);
    const bool negative = cents < 0;
    // Negating in unsigned arithmetic keeps the most negative cent count from overflowing.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    // The number from its last digit backwards, then the pattern around it.
    char16_t number[48];
    int start = 48;
    // Filled from the end: two cent digits, the decimal separator, then whole digits with a group
    // separator before every third one. The digits == 0 test writes a single 0 for amounts under
    // one unit. Example: 123456789 cents gives 89, then 1,234,567.
    number[--start] = static_cast<char16_t>(u'0' + magnitude % 10);
    number[--start] = static_cast<char16_t>(u'0' + magnitude % 100 / 10);
    for (qsizetype i = m_decimal.size() - 1; i >= 0; --i)
        number[--start] = m_decimal.at(i).unicode();
    int digits = 0;
    for (std::uint64_t whole = magnitude / 100; digits == 0 || whole > 0; whole /= 10) {
        if (digits > 0 && digits % 3 == 0)
            for (qsizetype i = m_group.size() - 1; i >= 0; --i)
                number[--start] = m_group.at(i).unicode();
        number[--start] = static_cast<char16_t>(u'0' + whole % 10);
        ++digits;
    }
    const QString& prefix = negative ? m_negativePrefix : m_prefix;
    const QString& suffix = negative ? m_negativeSuffix : m_suffix;
    QString text(prefix.size() + (48 - start) + suffix.size(), Qt::Uninitialized);
    QChar* out = text.data();
    out = std::copy(prefix.cbegin(), prefix.cend(), out);
    out = std::copy(reinterpret_cast<const QChar*>(number + start), reinterpret_cast<const QChar*>(number + 48), out);
    std::copy(suffix.cbegin(), suffix.cend(), out);
    return text;
}

} // namespace budget
