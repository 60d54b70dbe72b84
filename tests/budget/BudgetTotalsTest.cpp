/*
 * Checks how the budget module totals worksheets into a category's stored Budget, Actual and
 * PaymentsMade. A table of cases lays out a category with its sheets and lines, runs one
 * recomputation and compares the three stored amounts. Other tests call the rounding-aware
 * worksheet total and the per-line amounts directly, and read the totals shown for a category. A
 * last test forces a failed write and checks the message that is reported.
 */
#include "budget/BudgetTestSupport.h"
#include "budget/BudgetTotals.h"

#include <QSqlQuery>
#include <array>

using budget::Rounding;

namespace {

// One item line; a nullptr price or a std::nullopt qty is written as Null.
struct LineSpec {
    const char* price; // nullptr: Null, as files of older versions hold
    std::optional<double> qty;
    bool taxed = false;
    bool tipped = false;
    bool purchased = false;
};

// In these cases type 0 is the budget worksheet, 1 the actual-cost worksheet and 2 a
// professional's quote. selected marks the chosen quote, and a deposit, when given, is stored as
// paid.
struct SheetSpec {
    int type = 0;
    bool selected = false;
    std::optional<double> tax; // std::nullopt: Null
    std::optional<double> tip;
    std::vector<LineSpec> lines;
    const char* deposit = nullptr; // paid deposit
};

enum class Run {
    Budget,                 // UpdateMasterBudget(id, True, False)
    BudgetVendorRequired,   // UpdateMasterBudget(id, True, True)
    ActualCosts,            // UpdateMasterBudget(id, False, False)
    ChosenQuote,            // UpdateMasterBudget(id, False, True)
    UpdateActualFirstQuote, // UpdateActual(id, the first quote's VendorID)
};

// vendorRequired is stored on the category and run chooses the recomputation. The last three
// fields are amounts as money() reads them.
struct TotalsCase {
    const char* what;
    bool vendorRequired;
    std::vector<SheetSpec> sheets;
    Run run;
    // The stored totals afterwards; each starts at 7 so that an untouched one shows.
    const char* budget;
    const char* actual;
    const char* payments;
};

// First case traced: 100 x 2 = 200, tax 8.25% of 200 = 16.5, tip 15% of 200 = 30 (not of 216.5,
// which would be 32.475), total 246.5. For 99.99 with 8.25% tax, the sum is 108.239175; the master
// budget keeps 108.2392 and the professionals window gives 108.24. With 2.50 at 5%, the tax is
// 0.125, which goes to 0.12, so the total is 2.62 and not 2.63.
const TotalsCase totalsCases[] = {
    {"the tip is taken on the line total, not on the total with tax", false,
     {{0, false, 8.25, 15, {{"100", 2, true, true}}}}, Run::Budget, "246.5", "7", "7"},
    {"a tick at rate 0 adds nothing, and no tick adds nothing at any rate", false,
     {{0, false, 0, 0, {{"100", 2, true, true}}}, {0, false, 8.25, 15, {{"100", 2}}}}, Run::Budget, "200", "7", "7"},
    {"purchased lines are the payments of an actual-cost worksheet, with their tax and tip", false,
     {{1, false, 10, 0, {{"100", 1, true, false, true}, {"50", 1, true}}}}, Run::ActualCosts, "7", "165", "110"},
    {"purchased lines are no payments on a quote", true,
     {{2, true, 10, 0, {{"100", 1, true, false, true}}}}, Run::ChosenQuote, "7", "110", "0"},
    {"a negative line keeps its sign, tax included", false,
     {{0, false, 8, 0, {{"-100", 1, true}}}}, Run::Budget, "-108", "7", "7"},
    {"the master budget's sum keeps four places", false,
     {{0, false, 8.25, 0, {{"99.99", 1, true}}}}, Run::Budget, "108.2392", "7", "7"},
    {"the chosen professional's total rounds tax and running sum to cents", true,
     {{2, true, 8.25, 0, {{"99.99", 1, true}}}}, Run::UpdateActualFirstQuote, "7", "108.24", "0"},
    {"(id, True, True) totals the budget worksheet like (id, True, False)", true,
     {{0, false, 8.25, 15, {{"100", 2, true, true}}}, {2, true, 0, 0, {{"999", 1}}}}, Run::BudgetVendorRequired,
     "246.5", "7", "7"},
    {"a chosen quote without lines still counts its paid deposit", true,
     {{2, true, 0, 0, {}, "100"}}, Run::ChosenQuote, "7", "0", "100"},
    {"the professionals window counts the paid deposit of a quote without lines too", true,
     {{2, true, 0, 0, {}, "100"}}, Run::UpdateActualFirstQuote, "7", "0", "100"},
    {"no chosen quote gives 0 and 0", true,
     {{2, false, 0, 0, {{"500", 1}}, "100"}}, Run::ChosenQuote, "7", "0", "0"},
    {"a missing budget worksheet gives 0", false, {}, Run::Budget, "0", "7", "7"},
    {"Null prices, quantities and rates of older files read as 0", false,
     {{1, true, std::nullopt, std::nullopt, {{nullptr, 3, true, true, true}, {"5", std::nullopt, true}, {"20", 2, true, true, true}}}},
     Run::ActualCosts, "7", "40", "40"},
    {"halves of a ten-thousandth go to the even digit", false,
     {{0, false, 0, 0, {{"0.0001", 0.5}, {"0.0003", 0.5}}}}, Run::Budget, "0.0002", "7", "7"},
    {"halves of a cent go to the even digit in the professionals window's sum", true,
     {{2, true, 5, 0, {{"2.50", 1, true}}}}, Run::UpdateActualFirstQuote, "7", "2.62", "0"},
};

class TotalsTest : public BudgetFixture {
protected:
    // Lays out one case under a new category and returns the category's id. firstQuote comes back
    // as the VendorID of the first type 2 sheet, or 0 if there is none. The name is cut to 60
    // characters, the most a category name may have.
    qint64 layOut(const TotalsCase& c, qint64& firstQuote)
    {
        const qint64 categoryId = addCategory(QString::fromUtf8(c.what).left(60), c.vendorRequired);
        // Seeds all three totals with 7, so a total the run leaves alone still reads 7 and cannot
        // be mistaken for a 0 the run writes.
        run(QStringLiteral("UPDATE SPCategories SET Budget = :seven, Actual = :seven, PaymentsMade = :seven "
                           "WHERE CategoryID = :c"),
            {{":seven", db::money(Money::whole(7))}, {":c", categoryId}});
        firstQuote = 0;
        int n = 0;
        for (const SheetSpec& s : c.sheets) {
            const qint64 vendorId = addSheet(categoryId, s.type, QStringLiteral("Sheet %1").arg(++n), s.selected);
            if (s.type == 2 && firstQuote == 0)
                firstQuote = vendorId;
            // Unset rates and deposits are written as Null, the form older files use. DepositPaid
            // is set only when a deposit is given.
            run(QStringLiteral("UPDATE Vendors SET Tax = :tax, Tip = :tip, Deposit = :deposit, DepositPaid = :paid "
                               "WHERE VendorID = :v"),
                {{":tax", s.tax ? QVariant(*s.tax) : QVariant()},
                 {":tip", s.tip ? QVariant(*s.tip) : QVariant()},
                 {":deposit", s.deposit ? db::money(money(s.deposit)) : db::money(std::nullopt)},
                 {":paid", db::yesNo(s.deposit != nullptr)},
                 {":v", vendorId}});
            int item = 0;
            for (const LineSpec& l : s.lines)
                addLine(vendorId, QStringLiteral("Line %1").arg(++item),
                        l.price ? db::money(money(l.price)) : QVariant(), l.qty ? QVariant(*l.qty) : QVariant(),
                        l.taxed, l.tipped, l.purchased);
        }
        return categoryId;
    }

    // Reads Budget, Actual and PaymentsMade in that order. A missing row fails the check and
    // yields zeros, so the comparison that follows fails as well.
    std::array<Money, 3> stored(qint64 categoryId) const
    {
        const auto read = db->readRow(
            QStringLiteral("SELECT Budget, Actual, PaymentsMade FROM SPCategories WHERE CategoryID = :c"),
            {{":c", categoryId}}, [](const QSqlQuery& r) {
                return std::array<Money, 3>{db::toMoney(r.value(0)), db::toMoney(r.value(1)), db::toMoney(r.value(2))};
            });
        EXPECT_TRUE(read.result && read.row);
        return read.row.value_or(std::array<Money, 3>{});
    }
};

TEST_F(TotalsTest, StoredCategoryTotals)
{
    // Every case runs on the same database under its own category, so only that category's totals
    // are compared.
    for (const TotalsCase& c : totalsCases) {
        SCOPED_TRACE(c.what);
        qint64 firstQuote = 0;
        const qint64 id = layOut(c, firstQuote);
        if (c.run == Run::UpdateActualFirstQuote) {
            const DbResult r = budget::UpdateActual(*db, id, firstQuote);
            ASSERT_TRUE(r) << r.message().toStdString();
        } else {
            // Maps Run onto the two flags of UpdateMasterBudget as the enum's comments give them.
            const bool budgetSheet = c.run == Run::Budget || c.run == Run::BudgetVendorRequired;
            const bool vendorRequired = c.run == Run::BudgetVendorRequired || c.run == Run::ChosenQuote;
            const budget::MasterBudgetOutcome r = budget::UpdateMasterBudget(*db, id, budgetSheet, vendorRequired);
            ASSERT_TRUE(r.result) << r.message.toStdString();
            // A successful recomputation reports no message.
            EXPECT_TRUE(r.message.isEmpty());
        }
        // In the Null case, the first line has no price and the second no quantity, so both give
        // 0. The third gives 40, and its tax and tip ticks add nothing at Null rates, so Actual
        // and PaymentsMade are 40. In the halves case, 0.0001 x 0.5 = 0.00005 and 0.0003 x 0.5 =
        // 0.00015. Going to the even digit makes them 0.0000 and 0.0002, while rounding each half
        // up would give 0.0003.
        const std::array<Money, 3> expected{money(c.budget), money(c.actual), money(c.payments)};
        EXPECT_EQ(stored(id), expected);
    }
}

// The three places that rewrite a category's totals round at different points; the choice is named
// and each keeps the figures users know.
TEST(TotalsRounding, EachRecomputationKeepsItsRoundingPoint)
{
    // For a single line, only EachSum keeps the four places 108.2392; both cent roundings give
    // 108.24.
    budget::Worksheet oneLine;
    oneLine.rates = {8.25, 0};
    oneLine.lines = {{money("99.99"), 1, true}};
    // Two lines whose tax of 0.004 each is lost, kept or gathered into a cent by the three roundings.
    budget::Worksheet twoSmall;
    twoSmall.rates = {8, 0};
    // Each line here has 0.05 at 8%, so its tax is 0.004. EachSum keeps 0.10 + 0.008 = 0.108.
    // TaxAndTipSumsToCents rounds the summed 0.008 to 0.01, giving 0.11. EachLineToCents rounds
    // each 0.004 to 0.00, giving 0.10.
    twoSmall.lines = {{money("0.05"), 1, true}, {money("0.05"), 1, true}};
    const struct {
        const budget::Worksheet* sheet;
        Rounding rounding;
        const char* total;
    } cases[] = {
        {&oneLine, Rounding::EachSum, "108.2392"},
        {&oneLine, Rounding::TaxAndTipSumsToCents, "108.24"},
        {&oneLine, Rounding::EachLineToCents, "108.24"},
        {&twoSmall, Rounding::EachSum, "0.108"},
        {&twoSmall, Rounding::TaxAndTipSumsToCents, "0.11"},
        {&twoSmall, Rounding::EachLineToCents, "0.10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.total));
        EXPECT_EQ(budget::totalWorksheet(*c.sheet, c.rounding).total, money(c.total));
    }
}

TEST(TotalsRounding, LineAmountsOfTheWorkedExample)
{
    // The same line as the first table case, broken into its parts.
    const budget::LineAmounts a = budget::lineAmounts({money("100"), 2, true, true}, {8.25, 15});
    EXPECT_EQ(a.total, money("200"));
    EXPECT_EQ(a.tax, money("16.5"));
    EXPECT_EQ(a.tip, money("30"));
    EXPECT_EQ(a.grandTotal, money("246.5"));
}

// Flowers needs professionals, so Budget comes from the type 0 sheet (300, not the type 1 sheet's
// 999). Actual comes from the selected quote Bloom (280, not Petal Co's 250), and PaymentsMade
// from its paid deposit of 80. The over/under of -20 is 280 less 300.
TEST_F(TotalsTest, CategoryTotalsFollowTheWorksheetsThatStandForThem)
{
    const qint64 id = addCategory(QStringLiteral("Flowers"), true);
    addLine(addSheet(id, 0, QStringLiteral("Budget")), QStringLiteral("Bouquet"), db::money(money("300")));
    addLine(addSheet(id, 1, QStringLiteral("Budget")), QStringLiteral("Bouquet"), db::money(money("999")));
    addLine(addSheet(id, 2, QStringLiteral("Petal Co")), QStringLiteral("Bouquet"), db::money(money("250")));
    const qint64 chosen = addSheet(id, 2, QStringLiteral("Bloom"), true);
    addLine(chosen, QStringLiteral("Bouquet"), db::money(money("280")));
    // DepositPaid -1 marks Bloom's deposit as paid.
    run(QStringLiteral("UPDATE Vendors SET Deposit = :d, DepositPaid = -1, Balance = :b WHERE VendorID = :v"),
        {{":d", db::money(money("80"))}, {":b", db::money(money("200"))}, {":v", chosen}});

    const auto totals = budget::categoryTotals(*db, id);
    ASSERT_TRUE(totals.result && totals.row);
    EXPECT_EQ(totals.row->budget, money("300"));
    EXPECT_EQ(totals.row->actual, money("280"));
    EXPECT_EQ(totals.row->paymentsMade, money("80"));
    EXPECT_EQ(totals.row->balanceDue(), money("200"));
    EXPECT_EQ(totals.row->overUnder(), money("-20"));
}

TEST_F(TotalsTest, AFailedWriteIsReportedWithTheStatement)
{
    const qint64 id = addCategory(QStringLiteral("Flowers"), false);
    addLine(addSheet(id, 0, QStringLiteral("Budget")), QStringLiteral("Bouquet"), db::money(money("300")));
    // The temporary trigger refuses every update of SPCategories, so the first write of the
    // recomputation fails.
    run(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON SPCategories "
                       "BEGIN SELECT RAISE(ABORT, 'forced failure'); END"));

    const budget::MasterBudgetOutcome r = budget::UpdateMasterBudget(*db, id, true, false);
    EXPECT_FALSE(r.result);
    // The message names the routine, then the database's reason, then the statement that failed,
    // each on its own line.
    EXPECT_EQ(r.message, QStringLiteral("An unexpected error has occurred in COrvFunction.UpdateMasterBudget: \n"
                                        "forced failure\n"
                                        "UPDATE SPCategories SET Budget = :budget WHERE CategoryID = :categoryId"));
    // Budget is still Null, as addCategory left it, so the refused update wrote nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SPCategories WHERE Budget IS NULL AND CategoryID = :c"),
                    {{":c", id}}),
              1);
}

} // namespace
