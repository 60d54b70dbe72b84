#include "budget/AmountTexts.h"
#include "budget/BudgetTestSupport.h"

#include <QLocale>
#include <random>

namespace {

// The built texts are those of Money::toCurrencyString in every locale, amount by amount; locales
// that write amounts their own way are asked as before.
TEST(AmountTextsTest, GivesTheLocalesOwnTextForEveryAmount)
{
    struct Case {
        QLocale locale;
        bool builds;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), true},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), true},
        {QLocale(QLocale::German, QLocale::Germany), true},
        {QLocale(QLocale::French, QLocale::France), true},
        {QLocale(QLocale::German, QLocale::Switzerland), true},
        {QLocale(QLocale::Japanese, QLocale::Japan), false}, // no cents: Qt writes none for yen
        {QLocale(QLocale::English, QLocale::India), false},  // groups of two above the thousands
        {QLocale(QLocale::Arabic, QLocale::Egypt), false},   // its own digits
        {QLocale::c(), false}, // no group separators
    };
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::int64_t> anyRaw(-900'000'000'000'0000, 900'000'000'000'0000);
    std::uniform_int_distribution<std::int64_t> smallRaw(-2'000'0000, 2'000'0000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const budget::AmountTexts texts(c.locale);
        EXPECT_TRUE(texts.builds() || !c.builds);
        for (int i = 0; i < 4000; ++i) {
            const Money value = Money::fromRaw(i % 2 == 0 ? anyRaw(random) : smallRaw(random));
            ASSERT_EQ(texts(value), value.toCurrencyString(c.locale)) << value.raw();
        }
        for (const std::int64_t raw : {0LL, 50LL, 150LL, -50LL, -150LL, 9'999'999'00LL, -9'999'999'00LL})
            ASSERT_EQ(texts(Money::fromRaw(raw)), Money::fromRaw(raw).toCurrencyString(c.locale)) << raw;
    }
}

} // namespace
