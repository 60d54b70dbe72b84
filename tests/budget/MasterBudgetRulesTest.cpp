#include "budget/BudgetTestSupport.h"
#include "budget/MasterBudget.h"

namespace {

TEST(MasterBudgetRules, RowCurrentAfterRemoving)
{
    const struct {
        int removed, count;
        std::optional<int> next;
    } cases[] = {
        {0, 1, std::nullopt}, {0, 3, 0}, {1, 3, 1}, {2, 3, 1}, {1, 2, 0}, {0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.removed << " of " << c.count);
        EXPECT_EQ(budget::rowAfterRemoving(c.removed, c.count), c.next);
    }
}

TEST(MasterBudgetRules, SuggestedAmounts)
{
    EXPECT_EQ(budget::suggestedAmount(Money::whole(20000), 12.5), Money::whole(2500));
    EXPECT_EQ(budget::suggestedAmount(Money::whole(20000), 7), Money::whole(1400));
    EXPECT_EQ(budget::suggestedAmount(Money::whole(9'000'000'000), 100), Money::whole(9'000'000'000));
    EXPECT_EQ(budget::suggestedAmount(Money::whole(1000), 0), Money());
}

class SwitchTest : public BudgetFixture {};

TEST_F(SwitchTest, AFailedCopyLeavesTheCategoryAsItWas)
{
    const qint64 flowers = addCategory(QStringLiteral("Flowers"), true);
    const qint64 sheet = addSheet(flowers, 0, QStringLiteral("Budget"));
    addLine(sheet, QStringLiteral("A"));
    addLine(sheet, QStringLiteral("B"));
    run(QStringLiteral("CREATE TEMP TRIGGER forced BEFORE INSERT ON Items WHEN NEW.Item = 'B' "
                       "BEGIN SELECT RAISE(ABORT, 'forced failure'); END"));
    const budget::SwitchOutcome outcome = budget::setVendorRequired(*db, flowers, false);
    EXPECT_FALSE(outcome.result);
    ASSERT_EQ(outcome.messages.size(), 1);
    EXPECT_TRUE(outcome.messages.front().contains(QStringLiteral("forced failure")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Vendors WHERE CategoryID = :c"), {{":c", flowers}}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT VendorRequired FROM SPCategories WHERE CategoryID = :c"), {{":c", flowers}}), -1);
    EXPECT_FALSE(db->inTransaction());
}

} // namespace
