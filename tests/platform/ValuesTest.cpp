/*
 * Checks the fixed-point Money type and the db value helpers against concrete cases. Money is
 * compared through raw(), a signed count of ten-thousandths, so 1234.5 is 12345000. Parsing,
 * summing, percentages, overflow-checked arithmetic and half-even display rounding are each driven
 * through a table or loop, with SCOPED_TRACE naming the failing row. The db helpers are checked
 * turning flags, dates and times into stored values and back, and toTime is also compared with a
 * reference QTime parser over valid and malformed texts.
 */
#include "platform/DbValues.h"
#include "platform/Money.h"

#include <QString>
#include <QTime>
#include <cmath>
#include <optional>
#include <gtest/gtest.h>

TEST(Money, ParsesTypedAmountsExactly)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // raw is the expected count of ten-thousandths, or nullopt where parse must reject the text:
    // "$1,234.50" gives 12345000, "(12.00)" reads as negative, and "1.23456" fails because it has
    // a fifth decimal place.
    struct Case { const char* text; std::optional<std::int64_t> raw; };
    const Case cases[] = {
        {"1234.5", 12345000},
        {"$1,234.50", 12345000},
        {"(12.00)", -120000},
        {"-0.0001", -1},
        {"0.1", 1000},
        {".25", 2500},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1.23456", std::nullopt},
        {"12-3", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = Money::parse(QString::fromUtf8(c.text), us);
        // The ASSERT stops at a mismatch in presence, so *c.raw is never read from an empty
        // optional.
        ASSERT_EQ(parsed.has_value(), c.raw.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->raw(), *c.raw);
        }
    }
}

TEST(Money, SumsOfManyAmountsStayExact)
{
    Money total;
    // 0.10 is raw 1000, so a thousand additions reach exactly raw 1000000 with no binary-fraction
    // drift.
    for (int i = 0; i < 1000; ++i)
        total += *Money::parse(QStringLiteral("0.10"));
    EXPECT_EQ(total, Money::whole(100));
}

TEST(Money, PercentAndFormatting)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // 7.25 percent of 200 is 14.5, which is raw 145000.
    EXPECT_EQ(Money::whole(200).percent(7.25), *Money::parse(QStringLiteral("14.50")));
    EXPECT_EQ(Money::fromRaw(12345000).toCurrencyString(us), QStringLiteral("$1,234.50"));
    // Raw -5 is -0.0005, which rounds to zero cents and prints without a minus sign; raw -12345 is
    // -1.2345 and keeps its sign as -1.23.
    EXPECT_EQ(Money::fromRaw(-5).toPlainString(), QStringLiteral("0.00"));
    EXPECT_EQ(Money::fromRaw(-12345).toPlainString(), QStringLiteral("-1.23"));
}

TEST(DbValues, YesNoDatesAndTimesRoundTrip)
{
    // A true flag is stored as -1, not 1.
    EXPECT_EQ(db::yesNo(true).toInt(), -1);
    EXPECT_EQ(db::yesNo(false).toInt(), 0);
    EXPECT_TRUE(db::toBool(1));
    EXPECT_FALSE(db::toBool(QVariant()));

    EXPECT_EQ(db::date(QDate(2027, 6, 12)).toString(), QStringLiteral("2027-06-12"));
    // An invalid QDate becomes a null value rather than a text.
    EXPECT_TRUE(db::date(QDate()).isNull());
    EXPECT_EQ(db::toDate(QStringLiteral("2027-06-12")), QDate(2027, 6, 12));
    EXPECT_FALSE(db::toDate(QVariant()).has_value());

    // Midnight is a real time, not an empty one.
    EXPECT_EQ(db::time(QTime(0, 0)).toString(), QStringLiteral("00:00:00"));
    EXPECT_EQ(db::toTime(QStringLiteral("00:00:00")), QTime(0, 0));
    // A full date-time text is also accepted, and only its time part is kept.
    EXPECT_EQ(db::toTime(QStringLiteral("1899-12-30T14:30:00")), QTime(14, 30));
    EXPECT_FALSE(db::toTime(QVariant()).has_value());
}

// Stored times are read straight where they are plain "HH:mm:ss"; every text gives the time the
// format parser gives, invalid and odd ones included.
TEST(Values, TimesReadStraightAgreeWithTheFormatParser)
{
    // The reference parser reads the first eight characters as HH:mm:ss, and failing that the
    // first five as HH:mm. So "12:34:56.789" gives 12:34:56, "09:05" falls back to 09:05:00, and
    // "24:00:00" fails both and gives nullopt.
    const auto parsed = [](const QString& text) -> std::optional<QTime> {
        QTime time = QTime::fromString(text.left(8), QStringLiteral("HH:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(text.left(5), QStringLiteral("HH:mm"));
        return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
    };
    for (const char* text : {"00:00:00", "23:59:59", "09:05:07", "12:34:56.789", "24:00:00", "12:60:00", "12:34:60",
                             "9:05:00", "09:05", "ab:cd:ef", "12:34:5x", "12-34-56", "", "12:34:56 PM", "\u0661\u0662:00:00"}) {
        const QString time = QString::fromUtf8(text);
        EXPECT_EQ(db::toTime(time), parsed(time)) << text;
    }
}

// Every product and sum stays within ±922,337,203,685,477.5807 or is reported; none wraps round.
TEST(Money, ProductsAndSumsPastTheRangeAreReportedNotWrapped)
{
    // none marks an operation that reports overflow instead of returning a result.
    const std::optional<Money> none;
    // The range is symmetric, so maximum and minimum negate into each other. Halving the odd raw
    // maximum truncates, so doubling the half gives one step less than the maximum.
    const struct {
        const char* name;
        std::optional<Money> result;
        std::optional<Money> expected;
    } cases[] = {
        {"the largest amount times one", Money::maximum().times(1.0), Money::maximum()},
        {"half of it twice", Money::fromRaw(Money::maximum().raw() / 2).times(2.0), Money::fromRaw(Money::maximum().raw() - 1)},
        {"one step past the largest", Money::maximum().times(1.0 + 1e-15), none},
        {"the largest amount negated", Money::maximum().times(-1.0), Money::minimum()},
        {"the smallest amount negated", Money::minimum().times(-1.0), Money::maximum()},
        {"one step below the smallest", Money::minimum().times(1.0 + 1e-15), none},
        {"a quantity of 1e20", Money::whole(1).times(1e20), none},
        {"a quantity of 1e15", Money::whole(1).times(1e15), none},
        {"a quantity of -1e18", Money::whole(1).times(-1e18), none},
        {"99999999999 times 1000000", Money::whole(99999999999).times(1000000), none},
        {"no number", Money::whole(2).times(std::nan("")), none},
        {"a percent", Money::whole(200).percent(7.25), Money::fromRaw(145000)},
        {"the largest plus one step", Money::maximum().plus(Money::fromRaw(1)), none},
        {"the largest plus its negation", Money::maximum().plus(Money::minimum()), Money()},
        {"the smallest minus one step", Money::minimum().minus(Money::fromRaw(1)), none},
        {"the largest minus the smallest", Money::maximum().minus(Money::minimum()), none},
        {"a plain difference", Money::whole(5).minus(Money::whole(7)), Money::whole(-2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.result.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(c.result->raw(), c.expected->raw());
        }
    }
}

// Shown amounts round half-way cents to the even cent, as every sum of them does.
TEST(Money, ShownAmountsRoundHalvesToTheEvenCent)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const struct {
        std::int64_t raw;
        const char* currency;
        const char* plain;
    } cases[] = {
        {123450, "$12.34", "12.34"},  {123550, "$12.36", "12.36"},   {123451, "$12.35", "12.35"},
        {-123450, "($12.34)", "-12.34"}, {-123550, "($12.36)", "-12.36"}, {50, "$0.00", "0.00"},
        {150, "$0.02", "0.02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(Money::fromRaw(c.raw).toCurrencyString(us), QString::fromLatin1(c.currency));
        EXPECT_EQ(Money::fromRaw(c.raw).toPlainString(), QString::fromLatin1(c.plain));
        // Each displayed amount must equal the amount first rounded half-even to two places.
        // 123450 is 12.345 and goes down to 12.34, 123550 is 12.355 and goes up to 12.36, and 150
        // (0.015) goes to 0.02. In the US currency form, negatives show in parentheses.
        EXPECT_EQ(Money::fromRaw(c.raw).toCurrencyString(us), Money::fromRaw(c.raw).roundedHalfEven(2).toCurrencyString(us));
    }
}
