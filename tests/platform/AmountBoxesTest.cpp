/*
 * Tests the Money type's half-even rounding and how the MoneyEdit and RateEdit boxes turn typed or
 * set text into values. Each box test hooks valueChanged through record, drives the box with
 * setValue, insert, setText or clear, then checks the announced values and shown text. Refused
 * text is checked through a ScriptedDialogs object made in that case, whose messages list holds
 * what validateField or checkInput showed.
 */
#include "platform/DialogSeam.h"
#include "platform/Money.h"
#include "platform/MoneyEdit.h"
#include "platform/RateEdit.h"
#include "platform/SaveOnLeave.h"

#include <gtest/gtest.h>
#include <vector>

using platform::MoneyEdit;
using platform::RateEdit;

namespace {

// Parsing with the C locale makes '.' the decimal point on any test machine. The result is
// dereferenced unchecked, so every literal passed in must parse.
Money amount(const char* text) { return *Money::parse(QString::fromLatin1(text), QLocale::c()); }

TEST(MoneyConversion, HalvesGoToTheEvenDigit)
{
    // raw counts ten-thousandths: 2.00005 is 20000.5 units and the tie goes to even 20000. 0.00015
    // is 1.5 units and goes to 2. 108.239175 is 1082391.75 units, no tie, so it becomes 1082392.
    const struct {
        double value;
        std::int64_t raw;
    } cases[] = {
        {0.00005, 0},   {0.00015, 2},       {0.00025, 2},         {-0.00025, -2},
        {2.00005, 20000}, {108.239175, 1082392}, {1.23456, 12346}, {1e-9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Money::fromDoubleHalfEven(c.value).raw(), c.raw);
    }
    // The same 0.00025 is 2.5 units, and fromDouble rounds that tie up to 3, unlike
    // fromDoubleHalfEven's 2.
    EXPECT_EQ(Money::fromDouble(0.00025).raw(), 3) << "the conversion beside it still rounds away from zero";
    EXPECT_EQ(amount("0.125").roundedHalfEven(2), amount("0.12"));
    EXPECT_EQ(amount("0.135").roundedHalfEven(2), amount("0.14"));
    EXPECT_EQ(amount("-0.125").roundedHalfEven(2), amount("-0.12"));
    EXPECT_EQ(amount("2.5").roundedHalfEven(0), amount("2"));
    // 824.92 hundredths is no tie, so it takes the nearest value, 825.
    EXPECT_EQ(amount("8.2492").roundedHalfEven(2), amount("8.25"));
}

// Records every value a box announces.
template <typename Box, typename Value>
std::vector<Value>& record(Box& box, std::vector<Value>& seen)
{
    // seen is captured by reference, so each announced value is appended to the caller's vector.
    QObject::connect(&box, &Box::valueChanged, [&seen](Value v) { seen.push_back(v); });
    return seen;
}

TEST(MoneyEdit, TheChangeSignalFiresForTypedAndProgrammaticValues)
{
    MoneyEdit box;
    std::vector<Money> seen;
    record(box, seen);

    box.setValue(amount("108.2392"));
    // The text shows two places while the value keeps the four that were set.
    EXPECT_EQ(box.text(), QStringLiteral("$108.24"));
    // The announced value is the typed 108.245, not a rounded amount.
    box.insert(QStringLiteral("5")); // typed at the end: "$108.245"
    box.selectAll();
    box.insert(QStringLiteral("1")); // typed over everything
    box.insert(QStringLiteral("2"));
    box.setText(QStringLiteral("$1,000.50"));
    box.clear();
    EXPECT_EQ(seen, (std::vector<Money>{amount("108.2392"), amount("108.245"), amount("1"), amount("12"),
                                        amount("1000.5"), Money()}));

    // Money() equals the value clear left, so nothing is announced.
    box.setValue(Money());
    EXPECT_EQ(seen.size(), 6u) << "setting the value it holds changes nothing";
}

TEST(MoneyEdit, AValueSetByTheProgramKeepsItsFourPlacesWhenTheUserPassesThrough)
{
    platform::ScriptedDialogs dialogs;
    MoneyEdit box;
    box.setValue(amount("108.2392"));
    // Passing validation over the shown "$108.24" leaves the stored 108.2392 as it was.
    EXPECT_TRUE(platform::validateField(box));
    EXPECT_EQ(box.value(), amount("108.2392"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(MoneyEdit, TextThatIsNoAmountInRangeIsRefusedAndKept)
{
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"12a", "\"12a\" is not an amount.  Please enter an amount such as 1234.50."},
        {"1.23456", "\"1.23456\" is not an amount.  Please enter an amount such as 1234.50."},
        {"9000000000.01",
         "The amount must be between $0.00 and $9,000,000,000.00.  Please enter an amount in that range."},
        {"-5", "The amount must be between $0.00 and $9,000,000,000.00.  Please enter an amount in that range."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Fresh dialogs and a fresh box per case keep exactly one message per refused text.
        platform::ScriptedDialogs dialogs;
        MoneyEdit box;
        box.setValue(amount("250"));
        std::vector<Money> seen;
        record(box, seen);
        box.selectAll();
        box.insert(QString::fromLatin1(c.typed));
        EXPECT_TRUE(seen.empty()) << "no bad text becomes a value";
        EXPECT_EQ(box.value(), amount("250"));
        EXPECT_FALSE(box.hasValidInput());
        EXPECT_FALSE(platform::validateField(box));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.typed)) << "the typed text is kept for mending";
    }
    MoneyEdit top;
    top.setText(QStringLiteral("9,000,000,000"));
    // Exactly 9,000,000,000 is accepted, so the upper end is inclusive.
    EXPECT_EQ(top.value(), Money::whole(9'000'000'000)) << "the range includes its ends";
}

TEST(MoneyEdit, AWiderRangeTakesNegativeAmounts)
{
    MoneyEdit box;
    // The default range starts at $0.00, as the "-5" case shows, so a negative amount needs a
    // wider range.
    box.setRange(amount("-1000"), amount("1000"));
    box.setText(QStringLiteral("($12.50)"));
    EXPECT_EQ(box.value(), amount("-12.5"));
    EXPECT_TRUE(box.checkInput());
    EXPECT_EQ(box.text(), QStringLiteral("($12.50)")) << "the locale's own form, which the box reads back";
    EXPECT_TRUE(box.checkInput());
    EXPECT_EQ(box.value(), amount("-12.5"));
}

TEST(RateEdit, RatesInPercent)
{
    RateEdit box;
    std::vector<double> seen;
    record(box, seen);
    box.setValue(8.25);
    EXPECT_EQ(box.text(), QStringLiteral("8.25"));
    box.setValue(15);
    EXPECT_EQ(box.text(), QStringLiteral("15"));
    box.setText(QStringLiteral("7.5%"));
    EXPECT_EQ(seen, (std::vector<double>{8.25, 15, 7.5}));

    const struct {
        const char* typed;
        const char* message;
    } refused[] = {
        {"$5", "\"$5\" is not a rate.  Please enter a percentage such as 8.25."},
        {"eight", "\"eight\" is not a rate.  Please enter a percentage such as 8.25."},
        {"150", "The rate must be between 0 and 100 percent.  Please enter a rate in that range."},
    };
    // Each refused text leaves the earlier 7.5 in place and shows its own message.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        platform::ScriptedDialogs dialogs;
        box.setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(box.value(), 7.5);
        EXPECT_FALSE(box.checkInput());
        EXPECT_EQ(dialogs.lastText(), QString::fromLatin1(c.message));
    }
}

} // namespace
