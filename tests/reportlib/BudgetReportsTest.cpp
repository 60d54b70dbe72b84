// The budget and wedding-professional reports on the small budget of BudgetFixture.h: each report's
// figures against the budget rules, the totals of each category or professional at its own rates,
// the payment criteria on each instalment's own columns, and the quote comparison's run-time columns.
#include "budget/BudgetTotals.h"
#include "budget/QuoteComparison.h"
#include "platform/DbValues.h"
#include "reportlib/BudgetFixture.h"
#include "reportlib/CatalogueRun.h"
#include "reportlib/PdfText.h"
#include "reportlib/ReportMessages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reportlib;
using cataloguerun::made;
using cataloguerun::ran;
using cataloguerun::texts;

namespace {

// Amounts as the engine prints them, negatives in its one currency form.
QString dollars(const Money& amount) { return amount.toCurrencyString(); }
// Goes through Money::fromDouble, so a double such as -100.00 prints in the same currency form as
// a Money amount, including the negative form.
QString dollars(double amount) { return dollars(Money::fromDouble(amount)); }

// Reads one field of a category's stored totals through a pointer to member, so one helper serves
// both budget and actual. A failed read is reported through EXPECT_TRUE and a default Money is
// returned, so the test goes on to its comparisons instead of dereferencing an empty row.
Money categoryField(BudgetFixture& budget, qint64 category, Money budget::CategoryTotals::*field)
{
    const auto totals = budget::categoryTotals(budget.db(), category);
    EXPECT_TRUE(totals.result && totals.row) << qPrintable(totals.result.message());
    return totals.row ? (*totals.row).*field : Money();
}

// Totals one worksheet by the budget rules with Rounding::EachSum, the same lines the reports
// print. On a failed read it returns a default Money once the expectation has failed.
Money worksheetTotal(BudgetFixture& budget, qint64 category, qint64 vendor)
{
    const auto sheet = budget::readWorksheet(budget.db(), category, vendor);
    EXPECT_TRUE(sheet.result && sheet.row);
    return sheet.row ? budget::totalWorksheet(*sheet.row, budget::Rounding::EachSum).total : Money();
}

TEST(MasterBudget, printsTheStoredTotalsWithBalanceAndOverUnderOfTheEventOnly)
{
    BudgetFixture budget;
    // Attire gets ABudget 700, Budget 600, Actual 500 and PaymentsMade 200. The expected Balance
    // of 300 matches actual less payments (500 − 200), and the OverUnder of −100 matches actual
    // less budget (500 − 600).
    ASSERT_TRUE(budget.db().exec(QStringLiteral("UPDATE SPCategories SET ABudget = :a, Budget = :b, Actual = :c, PaymentsMade = :p WHERE CategoryID = :id"),
                                 {{":a", db::money(Money::whole(700))}, {":b", db::money(Money::whole(600))}, {":c", db::money(Money::whole(500))},
                                  {":p", db::money(Money::whole(200))}, {":id", budget.attire}}));
    // Flowers gets 100.50 for both Budget and Actual and no ABudget. Its OverUnder is therefore 0,
    // its Balance is the whole 100.50, and its cncBudgetOrvelle cell prints empty.
    ASSERT_TRUE(budget.db().exec(QStringLiteral("UPDATE SPCategories SET Budget = :b, Actual = :c WHERE CategoryID = :id"),
                                 {{":b", db::money(Money::fromCents(10050))}, {":c", db::money(Money::fromCents(10050))}, {":id", budget.flowers}}));
    auto report = ran("Master Budget Summary", budget.connectionString());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(texts(*report, "txtCategory"), QStringList({"Attire", "Flowers"}));
    EXPECT_EQ(texts(*report, "cncBudgetOrvelle"), QStringList({"$700.00", ""}));
    EXPECT_EQ(texts(*report, "cncBalance"), QStringList({"$300.00", "$100.50"}));
    EXPECT_EQ(texts(*report, "cncOverUnder"), QStringList({dollars(-100.00), "$0.00"}));
    // 700.50 is 600 + 100.50, the sum of the Budget column rather than ABudget; event 2's Cake
    // adds nothing.
    EXPECT_EQ(texts(*report, "cncBudgetTtl"), QStringList({"$700.50"}));
    EXPECT_EQ(texts(*report, "cncBalanceTtl"), QStringList({"$400.50"}));
    EXPECT_EQ(texts(*report, "cncOverUnderTtl"), QStringList({dollars(-100.00)}));
    EXPECT_EQ(texts(*report, "lblTotal"), QStringList({"Totals:"}));
}

// One table across the reports: each prints the figure the budget rules work out for the same lines.
TEST(BudgetReports, grandTotalsEqualTheBudgetRules)
{
    BudgetFixture budget;
    // Stores each category's budget and actual totals first, for both worksheet kinds, so the
    // category fields summed below hold computed figures. The last argument is true only for
    // Flowers, the category created with VendorRequired set.
    for (const qint64 category : {budget.attire, budget.flowers})
        for (const bool budgetSheet : {true, false})
            ASSERT_TRUE(budget::UpdateMasterBudget(budget.db(), category, budgetSheet, category == budget.flowers).result);
    const Money budgetSum = categoryField(budget, budget.attire, &budget::CategoryTotals::budget)
                            + categoryField(budget, budget.flowers, &budget::CategoryTotals::budget);
    const Money actualSum = categoryField(budget, budget.attire, &budget::CategoryTotals::actual)
                            + categoryField(budget, budget.flowers, &budget::CategoryTotals::actual);
    // compareQuotes supplies the per-column totals that the comparison report's txtTotal1 and
    // txtTotal2 must equal.
    const auto comparison = budget::compareQuotes(budget.db(), budget.flowers);
    ASSERT_TRUE(comparison.result);
    // Each case names a report, its criteria, one control and the texts that control must print,
    // all worked out above from the same fixture lines.
    const struct {
        const char* report;
        QList<contract::Condition> where;
        const char* control;
        QStringList expected;
    } cases[] = {
        {"Master Budget Summary", {}, "cncBudgetTtl", {dollars(budgetSum)}},
        {"Master Budget Summary", {}, "cncActualTtl", {dollars(actualSum)}},
        {"Budget Summary", {}, "cncBudgetTtl", {dollars(budgetSum)}},
        {"Budget Summary", {}, "cncActualTtl", {dollars(actualSum)}},
        {"Budget Worksheets", {}, "txtGrandTtl",
         {dollars(worksheetTotal(budget, budget.attire, budget.attireBudget)), dollars(worksheetTotal(budget, budget.flowers, budget.flowersBudget))}},
        {"Wedding Pros - Estimates", {}, "txtGrandTtl",
         {dollars(worksheetTotal(budget, budget.flowers, budget.bloom)), dollars(worksheetTotal(budget, budget.flowers, budget.petals)), "$0.00"}},
        {"Wedding Pros - Quote Comparison", {{"Vendors.WorksheetType =", 2}}, "txtTotal1", {dollars(comparison.row->totals.at(0))}},
        {"Wedding Pros - Quote Comparison", {{"Vendors.WorksheetType =", 2}}, "txtTotal2", {dollars(comparison.row->totals.at(1))}},
    };
    // Each report runs on its own connection to the same file. A null report fails that case with
    // the report's name attached.
    for (const auto& c : cases) {
        auto report = ran(c.report, budget.connectionString(), c.where);
        ASSERT_NE(report, nullptr) << c.report;
        EXPECT_EQ(texts(*report, QString::fromLatin1(c.control)), c.expected) << c.report << " " << c.control;
    }
}

TEST(BudgetSummary, worksOutEachCategoryFromItsLinesCountingTheChosenQuoteOnly)
{
    BudgetFixture budget;
    // Twice in a row on one database: the second run replaces the scratch table of the first.
    for (int run = 0; run < 2; ++run) {
        // Both runs must print the same figures, which holds only if the second run starts from an
        // empty scratch table.
        auto report = ran("Budget Summary", budget.connectionString());
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(texts(*report, "txtCategory"), QStringList({"Attire", "Flowers"}));
        // Attire: 100 x 2 taxed at 8 % is 216; Flowers: only Bloom-Co's 177, not Petals' 400.
        EXPECT_EQ(texts(*report, "cncBudget"), QStringList({"$207.00", "$300.00"}));
        EXPECT_EQ(texts(*report, "cncActual"), QStringList({"$216.00", "$177.00"}));
        // OverUnder is actual less budget: 216 − 207 = 9 for Attire and 177 − 300 = −123 for
        // Flowers. The totals are 507, 393 and −114.
        EXPECT_EQ(texts(*report, "cncOverUnder"), QStringList({"$9.00", dollars(-123.00)}));
        EXPECT_EQ(texts(*report, "cncBudgetTtl"), QStringList({"$507.00"}));
        EXPECT_EQ(texts(*report, "cncActualTtl"), QStringList({"$393.00"}));
        EXPECT_EQ(texts(*report, "cncOverUnderTtl"), QStringList({dollars(-114.00)}));
    }
    // The scratch table lives on the report's own connection only: the file holds none.
    EXPECT_EQ(budget.db().value(QStringLiteral("SELECT Count(1) FROM sqlite_master WHERE name = 'BUDGET_REPORT'")).toInt(), 0);
}

TEST(BudgetSummary, budgetOrActualLinesAloneLeaveTheOtherColumnAtZero)
{
    // Each case builds its own fixture because it deletes lines. keptType 0 deletes every line
    // outside type-0 worksheets. keptType 1 deletes only type-0 lines, so the quotes stay and
    // Flowers' actual remains Bloom-Co's 177.
    const struct {
        const char* name;
        int keptType; // the worksheets of the other types lose their lines
        QStringList budget;
        QStringList actual;
        QStringList overUnder;
    } cases[] = {
        {"budget lines only", 0, {"$207.00", "$300.00"}, {"$0.00", "$0.00"}, {dollars(-207.00), dollars(-300.00)}},
        {"actual lines only", 1, {"$0.00", "$0.00"}, {"$216.00", "$177.00"}, {"$216.00", "$177.00"}},
    };
    for (const auto& c : cases) {
        BudgetFixture budget;
        const QString drop = c.keptType == 0 ? QStringLiteral("WorksheetType <> 0") : QStringLiteral("WorksheetType = 0");
        // The subquery selects worksheets by the chosen filter, so only item rows go and the
        // worksheets themselves stay.
        ASSERT_TRUE(budget.db().exec(QStringLiteral("DELETE FROM Items WHERE VendorID IN (SELECT VendorID FROM Vendors WHERE %1)").arg(drop)));
        auto report = ran("Budget Summary", budget.connectionString());
        ASSERT_NE(report, nullptr) << c.name;
        EXPECT_EQ(texts(*report, "cncBudget"), c.budget) << c.name;
        EXPECT_EQ(texts(*report, "cncActual"), c.actual) << c.name;
        EXPECT_EQ(texts(*report, "cncOverUnder"), c.overUnder) << c.name;
    }
}

TEST(BudgetSummary, categoryCriterionNarrowsTheScratchTable)
{
    BudgetFixture budget;
    // The condition narrows the report's data, so Attire is absent from both the rows and the
    // totals.
    auto report = ran("Budget Summary", budget.connectionString(), {{"SPCategories.CategoryID =", budget.flowers}});
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(texts(*report, "txtCategory"), QStringList({"Flowers"}));
    EXPECT_EQ(texts(*report, "cncActualTtl"), QStringList({"$177.00"}));
}

TEST(BudgetWorksheets, eachCategoryTotalsAtItsOwnWorksheetsRates)
{
    BudgetFixture budget;
    auto report = ran("Budget Worksheets", budget.connectionString());
    ASSERT_NE(report, nullptr);
    // By category name; the open wedding's only, not the other wedding's Cake.
    EXPECT_EQ(texts(*report, "txtCategory"), QStringList({"Attire", "Flowers"}));
    EXPECT_EQ(texts(*report, "txtItem"), QStringList({"Dress", "Veil", "Shoes", "Gloves", "Bouquet"}));
    // A quantity of 0 prints an amount of 0 and adds no tax or tip.
    EXPECT_EQ(texts(*report, "txtAmount"), QStringList({"$100.00", "$50.00", "$30.00", "$0.00", "$300.00"}));
    EXPECT_EQ(texts(*report, "lblSubTtl"), QStringList({"Sub Total:", "Sub Total:"}));
    // Sub totals ignore the tax and tip flags: Attire's 100 + 50 + 30 + 0 is 180.
    EXPECT_EQ(texts(*report, "txtSubTtl"), QStringList({"$180.00", "$300.00"}));
    EXPECT_EQ(texts(*report, "lblTaxTtl"), QStringList({"Tax (8.00%):", "Tax (10.00%):"}));
    // Tax falls on taxed lines only: 8 % of Dress 100 plus Veil 50 is 12. Flowers' Bouquet has
    // neither flag, so its 10 % rate gives 0.
    EXPECT_EQ(texts(*report, "txtTaxTtl"), QStringList({"$12.00", "$0.00"}));
    EXPECT_EQ(texts(*report, "lblTipTtl"), QStringList({"Tip (15.00%):", "Tip (10.00%):"}));
    // The 15 % tip falls on Dress alone, giving 15; Gloves has the tip flag but a quantity of 0.
    EXPECT_EQ(texts(*report, "txtTipTtl"), QStringList({"$15.00", "$0.00"}));
    EXPECT_EQ(texts(*report, "lblTotal"), QStringList({"Grand Total:", "Grand Total:"}));
    // The grand totals are 180 + 12 + 15 = 207 for Attire and 300 for Flowers.
    EXPECT_EQ(texts(*report, "txtGrandTtl"), QStringList({"$207.00", "$300.00"}));

    // One category: its totals alone.
    auto flowers = ran("Budget Worksheets", budget.connectionString(), {{"SPCategories.CategoryID =", budget.flowers}});
    ASSERT_NE(flowers, nullptr);
    EXPECT_EQ(texts(*flowers, "txtGrandTtl"), QStringList({"$300.00"}));
}

TEST(BudgetWorksheets, actualCostsAndCriteriaWithoutWorksheetsGiveTheirOwnReport)
{
    BudgetFixture budget;
    // made builds the report without running it, so WorkSheetType can be set before Run; Run
    // returns an empty string on success.
    auto actual = made("Budget Worksheets", budget.connectionString());
    ASSERT_NE(actual, nullptr);
    ASSERT_TRUE(actual->setProperty("WorkSheetType", 1));
    ASSERT_EQ(actual->Run(), QString());
    // With WorkSheetType 1, only Attire's actual-cost worksheet prints: Dress 100 × 2 = 200 plus 8
    // % tax, with its own 10 % tip rate in the label.
    EXPECT_EQ(texts(*actual, "txtGrandTtl"), QStringList({"$216.00"}));
    EXPECT_EQ(texts(*actual, "lblTipTtl"), QStringList({"Tip (10.00%):"}));

    // Flowers has no actual-cost worksheet: an empty report, no failure.
    auto none = made("Budget Worksheets", budget.connectionString(), {{"SPCategories.CategoryID =", budget.flowers}});
    // The Flowers-only criterion with WorkSheetType 1 matches no worksheet. The report still lays
    // out at least one page, and prints no item.
    ASSERT_TRUE(none->setProperty("WorkSheetType", 1));
    ASSERT_EQ(none->Run(), QString());
    EXPECT_GE(none->pageCount(), 1);
    EXPECT_TRUE(texts(*none, "txtItem").isEmpty());
}

TEST(Estimates, eachProfessionalStartsFromZeroAtItsOwnRates)
{
    BudgetFixture budget;
    // Setting WorkSheetType to 0 shows the property is overridden: the rows are Flowers' three
    // quotes, not its budget worksheet.
    auto report = made("Wedding Pros - Estimates", budget.connectionString());
    ASSERT_NE(report, nullptr);
    // Whatever is set, the report prints quotes.
    ASSERT_TRUE(report->setProperty("WorkSheetType", 0));
    ASSERT_EQ(report->Run(), QString());
    EXPECT_EQ(texts(*report, "txtProf"), QStringList({"Bloom-Co", "Petals", "Quiet Florist"}));
    EXPECT_EQ(texts(*report, "txtItem"), QStringList({"Bouquet", "Vases", "Bouquet"}));
    // Each quote is totalled alone. Bloom-Co is 150 + 12 + 15 = 177. Petals has no taxed line, so
    // its 5 % rate gives 0 and it stays at 400. Quiet Florist, with no lines, prints 0 throughout.
    EXPECT_EQ(texts(*report, "txtSubTtl"), QStringList({"$150.00", "$400.00", "$0.00"}));
    EXPECT_EQ(texts(*report, "lblTaxTtl"), QStringList({"Tax (8.00%):", "Tax (5.00%):", "Tax (0.00%):"}));
    EXPECT_EQ(texts(*report, "txtTaxTtl"), QStringList({"$12.00", "$0.00", "$0.00"}));
    EXPECT_EQ(texts(*report, "txtTipTtl"), QStringList({"$15.00", "$0.00", "$0.00"}));
    EXPECT_EQ(texts(*report, "txtGrandTtl"), QStringList({"$177.00", "$400.00", "$0.00"}));
}

TEST(Estimates, chosenQuotesOnlyAndTheContactVariantListsEveryProfessional)
{
    BudgetFixture budget;
    // Writes address columns and a deposit onto Bloom-Co only; the empty State exercises the
    // address line's joining.
    budget.set(budget.bloom, "Address = '1 Stem Road', City = 'Springfield', State = '', PostalCode = '62701', Deposit = 5000000");
    // Selected = true keeps Bloom-Co, the one quote created as selected.
    auto chosen = ran("Wedding Pros - Estimates", budget.connectionString(), {{"Selected =", true}});
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(texts(*chosen, "txtProf"), QStringList({"Bloom-Co"}));
    // An empty state leaves two spaces between the comma and the postal code.
    EXPECT_EQ(texts(*chosen, "txtAddress"), QStringList({"1 Stem Road\nSpringfield, 62701"}));
    // The payment total is the deposit just set, printed as $500.00.
    EXPECT_EQ(texts(*chosen, "txtPayTtl"), QStringList({"$500.00"}));

    // The contact variant runs without criteria and lists every quote, but prints no item lines or
    // totals.
    auto contacts = ran("Wedding Pros - Contact Information", budget.connectionString());
    ASSERT_NE(contacts, nullptr);
    EXPECT_EQ(texts(*contacts, "txtProf"), QStringList({"Bloom-Co", "Petals", "Quiet Florist"}));
    EXPECT_TRUE(texts(*contacts, "txtItem").isEmpty());
    EXPECT_TRUE(texts(*contacts, "txtGrandTtl").isEmpty());
}

// The BudgetFixture member is constructed before SetUp runs, so SetUp can rewrite its worksheets.
class PaymentSchedule : public ::testing::Test {
protected:
    // Bloom-Co gets a paid deposit, a Payment 1, a zero Payment 2 and no balance. Attire's
    // actual-cost worksheet becomes a chosen worksheet with an equal paid deposit and a balance.
    // Petals gets a deposit but stays unchosen.
    void SetUp() override
    {
        // Two chosen worksheets with an equal deposit; Petals is not chosen.
        budget.set(budget.bloom, "Deposit = 5000000, DepositDue = '2027-01-10', DepositPaid = -1, Pay1 = 3000000, Pay1Due = '2027-03-01', "
                                 "Pay2 = 0, Pay2Due = '2027-02-01', Balance = NULL");
        // Giving this worksheet the company name Bloom-Co checks that two instalments with the
        // same company, amount and due date are both listed.
        budget.set(budget.attireActual, "Selected = -1, CompanyName = 'Bloom-Co', Deposit = 5000000, DepositDue = '2027-01-10', "
                                        "DepositPaid = -1, Balance = 1000000, BalanceDue = '2027-02-15'");
        budget.set(budget.petals, "Deposit = 9990000, DepositDue = '2027-01-01'");
    }
    BudgetFixture budget;
};

TEST_F(PaymentSchedule, listsEveryInstalmentOfTheChosenWorksheetsByDueDate)
{
    auto report = ran("Wedding Pros - Payment Schedule", budget.connectionString());
    ASSERT_NE(report, nullptr);
    // Only the non-zero instalments of chosen worksheets appear, so Payment 2 of 0 and Petals'
    // deposit are absent. The two deposits share a due date and come first.
    EXPECT_EQ(texts(*report, "txtPaymentType"), QStringList({"Deposit", "Deposit", "Balance Due", "Payment 1"}));
    EXPECT_EQ(texts(*report, "txtPaymentAmount"), QStringList({"$500.00", "$500.00", "$100.00", "$300.00"}));
    EXPECT_EQ(texts(*report, "txtDate").value(3), QStringLiteral("3/1/2027"));
    // The total adds the listed amounts: 500 + 500 + 100 + 300 = 1,400.
    EXPECT_EQ(texts(*report, "txtTotal"), QStringList({"$1,400.00"}));
}

TEST_F(PaymentSchedule, paidFromAndToFallOnEachInstalmentsOwnColumns)
{
    // Each criterion is tested against the instalment's own paid flag and due date. Only the
    // deposits are marked paid, so "unpaid" gives the balance and Payment 1.
    const struct {
        const char* name;
        QList<contract::Condition> where;
        QStringList types;
    } cases[] = {
        {"unpaid", {{"Paid =", false}}, {"Balance Due", "Payment 1"}},
        {"paid", {{"Paid =", true}}, {"Deposit", "Deposit"}},
        {"from", {{"From >=", QDate(2027, 2, 1)}}, {"Balance Due", "Payment 1"}},
        {"to", {{"To <=", QDate(2027, 2, 15)}}, {"Deposit", "Deposit", "Balance Due"}},
        {"from and to", {{"From >=", QDate(2027, 2, 1)}, {"To <=", QDate(2027, 2, 28)}}, {"Balance Due"}},
    };
    // Payment 2 never appears, even where its due date falls inside the window, because its amount
    // is 0.
    for (const auto& c : cases) {
        auto report = ran("Wedding Pros - Payment Schedule", budget.connectionString(), c.where);
        ASSERT_NE(report, nullptr) << c.name;
        EXPECT_EQ(texts(*report, "txtPaymentType"), c.types) << c.name;
    }
}

TEST(QuoteComparison, itemsAcrossTheWorksheetsWithAHyphenatedCompanyAndAnItemQuotedOnce)
{
    BudgetFixture budget;
    // ScriptedMessages records message requests while it is alive; none is expected for three
    // columns.
    ScriptedMessages messages;
    auto report = ran("Wedding Pros - Quote Comparison", budget.connectionString(), {{"Vendors.CategoryID =", budget.flowers}});
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(messages.requests.empty());
    // The budget worksheet first ("0-Flowers"), then the quotes by name; only the hyphen after the type goes.
    EXPECT_EQ(texts(*report, "lblVendor1"), QStringList({"Flowers"}));
    EXPECT_EQ(texts(*report, "lblVendor2"), QStringList({"Bloom-Co"}));
    EXPECT_EQ(texts(*report, "lblVendor3"), QStringList({"Petals"}));
    EXPECT_TRUE(texts(*report, "lblVendor4").isEmpty());
    EXPECT_EQ(texts(*report, "fldItem"), QStringList({"Bouquet", "Vases"}));
    // Each item prints with its own tax and tip: Bouquet 100 + 8 + 15 = 123, and Vases 50 + 4 =
    // 54.
    EXPECT_EQ(texts(*report, "txtQuote2"), QStringList({"$123.00", "$54.00"}));
    // Vases is Bloom-Co's only: empty elsewhere, nothing added to the other totals.
    EXPECT_EQ(texts(*report, "txtQuote3"), QStringList({"$400.00", ""}));
    EXPECT_EQ(texts(*report, "txtTotal1"), QStringList({"$300.00"}));
    EXPECT_EQ(texts(*report, "txtTotal2"), QStringList({"$177.00"}));
    EXPECT_EQ(texts(*report, "txtTotal3"), QStringList({"$400.00"}));
    // Three columns fit on portrait paper.
    EXPECT_FALSE(report->pageModel().pages.front().landscape);
}

TEST(QuoteComparison, columnsTurnThePageFromSixAndStopAtEightWithOneMessage)
{
    const struct {
        int quotes;
        bool landscape;
        int columns;
        std::size_t messages;
    } cases[] = {{4, false, 4, 0}, {5, false, 5, 0}, {6, true, 6, 0}, {8, true, 8, 0}, {9, true, 8, 1}};
    // Each case starts a fresh fixture and adds a Music category in event 1 with the given number
    // of quotes, each with one line priced 100 + i.
    for (const auto& c : cases) {
        BudgetFixture budget;
        const qint64 category = budget.category(1, "Music", true);
        for (int i = 0; i < c.quotes; ++i)
            budget.line(budget.worksheet(category, 2, QStringLiteral("Band %1").arg(i), 0, 0), "Set", 100 + i, 1, false, false);
        ScriptedMessages messages;
        auto report = ran("Wedding Pros - Quote Comparison", budget.connectionString(), {{"Vendors.CategoryID =", category}});
        ASSERT_NE(report, nullptr) << c.quotes;
        // Only the first page is checked for orientation, columns and placement.
        const Page& page = report->pageModel().pages.front();
        EXPECT_EQ(page.landscape, c.landscape) << c.quotes;
        // The last filled total column is txtTotal plus the column count, and the next must be
        // absent, so nine quotes yield eight columns.
        EXPECT_FALSE(page.itemsOf(QStringLiteral("txtTotal%1").arg(c.columns)).empty()) << c.quotes;
        EXPECT_TRUE(page.itemsOf(QStringLiteral("txtTotal%1").arg(c.columns + 1)).empty()) << c.quotes;
        // Exactly one message is expected when the quotes outnumber eight, and none otherwise.
        ASSERT_EQ(messages.requests.size(), c.messages) << c.quotes;
        if (c.messages) {
            EXPECT_EQ(messages.requests.front().title, QStringLiteral("OrvReports"));
            EXPECT_EQ(messages.requests.front().text,
                      QStringLiteral("You have more wedding proffesionals than can be displyed on the report.  Some wedding proffesionals will not be shown."));
        }
        // The eighth column stands at 12770 twips from the margin.
        if (c.columns == 8) {
            EXPECT_DOUBLE_EQ(page.itemsOf(QStringLiteral("txtQuote8")).front()->rect.left.toTwips(), 720 + 12770.0);
        }
        // On landscape paper the logo's right edge keeps 50 twips inside the printable width.
        const auto logo = page.itemsOf(QStringLiteral("imgLogo"));
        ASSERT_EQ(logo.size(), 1u);
        // On landscape paper, 15840 − 720 − 720 leaves a printable width of 14400 twips.
        // Subtracting 3510 and the 50-twip gap and adding the 720 left margin gives 11560 twips.
        EXPECT_DOUBLE_EQ(logo.front()->rect.left.toTwips(), c.landscape ? 720 + 15840 - 720 - 720 - 3510 - 50.0 : 720 + 7110.0) << c.quotes;
        // The footer's rule spans the page as the logo moves: 90 twips short of the right margin.
        const auto rule = page.itemsOf(QStringLiteral("Line2"));
        ASSERT_EQ(rule.size(), 1u);
        // The landscape right edge is 720 + 14400 − 90 = 15030 twips.
        EXPECT_DOUBLE_EQ(rule.front()->rect.right().toTwips(), c.landscape ? 720 + 15840 - 720 - 720 - 90.0 : 720 + 10710.0) << c.quotes;
        if (c.landscape) {
            // On landscape paper the title takes the whole 14400-twip printable width.
            EXPECT_DOUBLE_EQ(page.itemsOf(QStringLiteral("lblTitle")).front()->rect.width.toTwips(), 14400);
        }
    }
}

TEST(QuoteComparison, printsSixColumnsOnLandscapePaper)
{
    BudgetFixture budget;
    const qint64 category = budget.category(1, "Music", true);
    for (int i = 0; i < 6; ++i)
        budget.line(budget.worksheet(category, 2, QStringLiteral("Band %1").arg(i), 0, 0), "Set", 100 + i, 1, false, false);
    auto report = ran("Wedding Pros - Quote Comparison", budget.connectionString(), {{"Vendors.CategoryID =", category}});
    ASSERT_NE(report, nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("comparison.pdf"));
    // writePdf returns an empty string on success.
    ASSERT_EQ(report->writePdf(pdf), QString());
    // 792 × 612 points is a letter page turned to landscape.
    EXPECT_EQ(report->pageSizePoints(0), QSizeF(792, 612));
    const auto words = pdftext::words(pdf);
    // The sixth column's total ends at its field's right edge: (720 + 9970 + 1200) twips = 594.5 pt.
    const pdftext::Word* sixth = pdftext::find(words, QStringLiteral("$105.00"));
    ASSERT_NE(sixth, nullptr);
    // $105.00 is the total of Band 5, the sixth quote (100 + 5). Its right edge must fall within 6
    // points of 594.5, and its left edge beyond 540 points.
    EXPECT_NEAR(sixth->right, 594.5, 6);
    EXPECT_GT(sixth->left, 540);
}

// Each budget entry of the catalogue runs with each of its criteria ("Actual Worksheets" is the
// catalogue's own choice between two of them, run with their conditions above).
TEST(BudgetCatalogue, everyBudgetEntryRunsWithEachOfItsCriteria)
{
    BudgetFixture budget;
    ScriptedMessages messages;
    // The left join yields one row per criterion of each form numbered 10 to 19, or a single row
    // with a null field name for a form without criteria. Each form therefore runs once per row
    // without criteria, and once more with each criterion.
    const DbTable params = budget.db().readTable(QStringLiteral(
        "SELECT ReportForms.FormName, ReportParams.ReportFieldName, ReportParams.DataType FROM ReportForms "
        "LEFT JOIN ReportParams ON ReportParams.FormID = ReportForms.FormID "
        "WHERE ReportForms.FormID BETWEEN 10 AND 19 AND ReportForms.FormName <> 'Actual Worksheets'"));
    ASSERT_TRUE(params.result) << qPrintable(params.result.message());
    // At least seven rows must come back, so an empty catalogue cannot pass.
    ASSERT_GE(params.rows.size(), 7u);
    for (const QVariantList& row : params.rows) {
        const QByteArray name = row.value(0).toString().toUtf8();
        EXPECT_NE(ran(name.constData(), budget.connectionString()), nullptr) << name.constData();
        if (row.value(1).isNull())
            continue;
        // The sample follows the parameter's DataType: 7 gets a date, 11 a boolean, 10 the text
        // Bloom-Co, and any other the Flowers category id.
        const QVariant sample = row.value(2).toInt() == 7 ? QVariant(QDate(2027, 1, 1)) : row.value(2).toInt() == 11 ? QVariant(true)
                              : row.value(2).toInt() == 10                              ? QVariant(QStringLiteral("Bloom-Co"))
                                                                                        : QVariant(budget.flowers);
        EXPECT_NE(ran(name.constData(), budget.connectionString(), {{row.value(1).toString(), sample}}), nullptr)
            << name.constData() << " " << qPrintable(row.value(1).toString());
    }
}

} // namespace

TEST(BudgetCatalogue, worksheetReportsWithoutCriteriaPrintTheOpenWeddingsOnly)
{
    BudgetFixture budget;
    // A chosen quote with a deposit due, in the other wedding's Cake.
    const qint64 bakery = budget.worksheet(budget.cake, 2, QStringLiteral("Other Wedding Bakery"), 0, 0, true);
    budget.line(bakery, "Tiers", 500, 1, false, false);
    budget.set(bakery, "Deposit = 1000000, DepositDue = '2027-01-01'");
    for (const char* name : {"Budget Worksheets", "Wedding Pros - Estimates", "Wedding Pros - Contact Information",
                             "Wedding Pros - Payment Schedule", "Wedding Pros - Quote Comparison"}) {
        SCOPED_TRACE(name);
        auto report = ran(name, budget.connectionString());
        ASSERT_NE(report, nullptr);
        // Every item of every page is scanned, so any text from event 2 fails the test with its
        // control name and text attached.
        for (const Page& page : report->pageModel().pages)
            for (const PageItem& item : page.items)
                EXPECT_FALSE(item.text.contains(QLatin1String("Bakery")) || item.text.contains(QLatin1String("Tiers")) || item.text.contains(QLatin1String("Cake")))
                    << qPrintable(item.control) << ": " << qPrintable(item.text);
    }
}
