#pragma once
#include <QLocale>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

// A money amount in fixed point: a whole count of ten-thousandths, as the database stores it.
// Never a binary float, so sums of many amounts come out exact.
class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t tenThousandths) { return Money(tenThousandths); }
    static constexpr Money fromCents(std::int64_t cents) { return Money(cents * 100); }
    static constexpr Money whole(std::int64_t units) { return Money(units * Scale); }
    // Rounds to the nearest ten-thousandth, halves away from zero.
    static Money fromDouble(double value);
    // Rounds to the nearest ten-thousandth, halves to the even digit, as currency conversions do.
    // The half is judged on the shortest decimal text of `value`, so 0.00005 is a half although
    // its binary form lies a little above it.
    static Money fromDoubleHalfEven(double value);
    // Reads "1234.5", "1,234.50", "$1,234.50", "(12.00)" or "-12" in `locale`; nullopt for other text
    // and for more than WholeDigits digits before the decimal point or DecimalDigits after it.
    static constexpr int WholeDigits = 14;
    static constexpr int DecimalDigits = 4;
    static std::optional<Money> parse(const QString& text, const QLocale& locale = QLocale());

    // The range every amount keeps to: ±922,337,203,685,477.5807, symmetric so that every amount
    // can be negated.
    static constexpr Money maximum() { return Money(INT64_MAX); }
    static constexpr Money minimum() { return Money(-INT64_MAX); }

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / Scale; }
    constexpr bool isZero() const { return m_raw == 0; }

    // value × rate × 0.01, rounded to the ten-thousandth: taxes, tips and shares of a budget.
    // Each is nullopt when the result lies outside the range (or the factor is no number): an
    // amount never wraps round.
    std::optional<Money> percent(double rate) const;
    std::optional<Money> times(double factor) const;
    std::optional<Money> plus(Money other) const;
    std::optional<Money> minus(Money other) const;
    // Rounded to `decimals` places (0 to 4), halves to the even digit: 0.125 to cents is 0.12.
    Money roundedHalfEven(int decimals) const;

    // The locale's currency format, with two decimals ("$1,234.50"). Shown amounts round to cents as
    // every sum of them does, halves to the even cent: 12.345 shows as 12.34.
    QString toCurrencyString(const QLocale& locale = QLocale()) const;
    // A plain number with two decimals and no grouping ("1234.50"), for editing.
    QString toPlainString() const;

    constexpr Money operator+(Money other) const { return Money(m_raw + other.m_raw); }
    constexpr Money operator-(Money other) const { return Money(m_raw - other.m_raw); }
    constexpr Money operator-() const { return Money(-m_raw); }
    Money& operator+=(Money other) { m_raw += other.m_raw; return *this; }
    Money& operator-=(Money other) { m_raw -= other.m_raw; return *this; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t raw) : m_raw(raw) {}
    std::int64_t m_raw = 0;
};
