/*
 * Tests the master budget's pure rules: which row is current after a removal, and the suggested
 * share of a total. It also tests the database side. One test switches vendor-required and has the
 * copy fail part way. Others check the column-by-column readers against QVariant row reading for
 * extreme values, binding, early stop and errors.
 */
#include "budget/BudgetTestSupport.h"
#include "budget/MasterBudget.h"
#include "platform/DbRawRows.h"
#include "platform/DbValues.h"

namespace {

TEST(MasterBudgetRules, RowCurrentAfterRemoving)
{
    // The index that stays current is the removed one's, which now holds the next row. If the last
    // row went, it is the row before, and removing the only row leaves none. For example, 2 of 3
    // gives 1 and 1 of 2 gives 0.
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
    // The share is the percent of the total: 12.5% of 20000 is 2500 and 7% is 1400. At 100%, nine
    // billion must come back whole, and 0% gives zero.
    EXPECT_EQ(budget::suggestedAmount(Money::whole(20000), 12.5), Money::whole(2500));
    EXPECT_EQ(budget::suggestedAmount(Money::whole(20000), 7), Money::whole(1400));
    EXPECT_EQ(budget::suggestedAmount(Money::whole(9'000'000'000), 100), Money::whole(9'000'000'000));
    EXPECT_EQ(budget::suggestedAmount(Money::whole(1000), 0), Money());
}

class SwitchTest : public BudgetFixture {};

// Turning professionals off copies the budget worksheet's lines, and the trigger refuses the
// second line, B, so the copy fails after it has begun.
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
    // Afterwards there is still only the one worksheet, VendorRequired is still -1, and no
    // transaction is left open, so the partial copy was undone.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Vendors WHERE CategoryID = :c"), {{":c", flowers}}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT VendorRequired FROM SPCategories WHERE CategoryID = :c"), {{":c", flowers}}), -1);
    EXPECT_FALSE(db->inTransaction());
}

class BudgetReadTest : public BudgetFixture {};

// The list is read column by column; it must give what the connection's QVariant rows give for
// every kind of stored value: nulls, signs, the largest amounts, text beyond ASCII, an empty name.
TEST_F(BudgetReadTest, ColumnReadsGiveWhatTheRowHelpersGive)
{
    // The rows cover a Unicode name with a character outside the Basic Multilingual Plane, a Null
    // name, an empty name, Null amounts, -1, and the largest and nearly smallest 64-bit integers.
    // Any narrowing or null mix-up in the column reader shows up here.
    run(QStringLiteral("INSERT INTO SPCategories (EventID, Category, VendorRequired, ABudget, Budget, Actual, "
                       "PaymentsMade) VALUES "
                       "(1, 'Caf\u00e9 \u2013 Bl\u00fcmchen \U0001F490', -1, NULL, -150000, 9223372036854775807, 0), "
                       "(1, NULL, 0, 1, NULL, -9223372036854775807, NULL), "
                       "(1, '', -1, 125000, 7, NULL, -1), "
                       "(1, 'Zebra', 0, 0, 0, 0, 0)"));
    const DbRows<budget::BudgetRow> typed = budget::loadBudget(*db);
    // The reference rows come from the same query and order through readRows and the db::
    // conversions, which the typed reader must match.
    const DbRows<budget::BudgetRow> expected = db->readRows(
        QStringLiteral("SELECT CategoryID, VendorRequired, Category, ABudget, Budget, Actual, PaymentsMade "
                       "FROM SPCategories ORDER BY Category, CategoryID"),
        {}, [](const QSqlQuery& r) {
            budget::BudgetRow row;
            row.categoryId = r.value(0).toLongLong();
            row.vendorRequired = db::toBool(r.value(1));
            row.category = db::toText(r.value(2));
            row.suggested = db::toMoney(r.value(3));
            row.budget = db::toMoney(r.value(4));
            row.actual = db::toMoney(r.value(5));
            row.payments = db::toMoney(r.value(6));
            return row;
        });
    ASSERT_TRUE(typed.result) << typed.result.message().toStdString();
    // Four rows are required first, so an empty result on both sides cannot pass.
    ASSERT_EQ(typed.rows.size(), 4u);
    ASSERT_EQ(typed.rows.size(), expected.rows.size());
    for (std::size_t i = 0; i < typed.rows.size(); ++i) {
        const budget::BudgetRow& a = typed.rows[i];
        const budget::BudgetRow& b = expected.rows[i];
        SCOPED_TRACE(testing::Message() << "row " << i << " " << b.category.toStdString());
        EXPECT_EQ(a.categoryId, b.categoryId);
        EXPECT_EQ(a.vendorRequired, b.vendorRequired);
        EXPECT_EQ(a.category, b.category);
        // Nullness is compared on its own, because a null QString and an empty one compare equal.
        EXPECT_EQ(a.category.isNull(), b.category.isNull());
        EXPECT_EQ(a.suggested, b.suggested);
        EXPECT_EQ(a.budget, b.budget);
        EXPECT_EQ(a.actual, b.actual);
        EXPECT_EQ(a.payments, b.payments);
    }
    // By name: no name, the empty one, then the flowers.
    EXPECT_EQ(typed.rows[2].category, QStringLiteral("Caf\u00e9 \u2013 Bl\u00fcmchen \U0001F490"));
}

// Values are bound, a row handler can stop the read, and a statement the database refuses keeps
// the database's own reason.
TEST_F(BudgetReadTest, ColumnReadsBindStopAndFail)
{
    // Two categories exist, so a read that ignored the bound :c would return both names.
    const qint64 cake = addCategory(QStringLiteral("Cake"), false);
    addCategory(QStringLiteral("Music"), true);
    QStringList names;
    DbResult read = db::forEachRawRow(*db, QStringLiteral("SELECT Category FROM SPCategories WHERE CategoryID = :c"),
                                      {{":c", cake}}, [&](const db::RawRow& r) {
                                          names << r.text(0);
                                          return true;
                                      });
    EXPECT_TRUE(read);
    EXPECT_EQ(names, QStringList{QStringLiteral("Cake")});
    int rows = 0;
    // Returning false from the handler stops the read after the first of the two rows, and the
    // read still counts as a success.
    read = db::forEachRawRow(*db, QStringLiteral("SELECT Category FROM SPCategories"), {}, [&](const db::RawRow&) {
        ++rows;
        return false;
    });
    EXPECT_TRUE(read);
    EXPECT_EQ(rows, 1);
    const auto any = [](const db::RawRow&) { return true; };
    // The database refuses an unknown column when the statement is prepared.
    read = db::forEachRawRow(*db, QStringLiteral("SELECT Missing FROM SPCategories"), {}, any);
    EXPECT_FALSE(read);
    EXPECT_TRUE(read.message().contains(QStringLiteral("no such column: Missing"))) << read.message().toStdString();
    // abs of the smallest 64-bit integer is an integer overflow error that arises only while the
    // row is stepped. This checks that errors from stepping are reported too, not just errors from
    // preparing.
    read = db::forEachRawRow(*db, QStringLiteral("SELECT abs(-9223372036854775807 - 1) FROM SPCategories"), {}, any);
    EXPECT_FALSE(read) << "a failure while stepping reported as success";
    EXPECT_TRUE(read.message().contains(QStringLiteral("integer overflow"))) << read.message().toStdString();
}

} // namespace
