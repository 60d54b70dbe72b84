/*
 * Tests the worksheet editor's totals: first the pure calculation of subtotal, tax, tax plus tip
 * and total from item lines, then the writing of those totals into a category. It also covers how
 * each editor mode finds its worksheet, and which refused field writes count as a bad date or time
 * for the user to correct. screenTotals works on plain ItemLine values. The fixture tests go
 * through the database and read the stored totals back as one "Budget|Actual|PaymentsMade" string.
 */
#include "budget/BudgetTestSupport.h"
#include "budget/WorksheetEditing.h"

using budget::WorksheetType;

namespace {

// Builds one item line; the tip flag defaults to off because most cases do not tip.
budget::ItemLine line(const char* price, double qty, bool taxed, bool tipped = false)
{
    budget::ItemLine l;
    l.price = money(price);
    l.qty = qty;
    l.tax = taxed;
    l.tip = tipped;
    return l;
}

TEST(ScreenTotals, TaxAndTipKeepTheSignOfTheLine)
{
    const struct {
        const char* name;
        std::vector<budget::ItemLine> lines;
        budget::Rates rates;
        const char *subTotal, *tax, *taxTip, *total;
    } cases[] = {
        {"credit line", {line("-100", 1, true)}, {8, 0}, "-100", "-8", "-8", "-108"},
        {"credit beside a charge", {line("-100", 1, true), line("250", 1, true)}, {8, 0}, "150", "12", "12", "162"},
        {"tip on the line total", {line("100", 2, true, true)}, {8.25, 15}, "200", "16.5", "46.5", "246.5"},
        {"shown amounts add in cents", {line("99.99", 1, true)}, {8.25, 0}, "99.99", "8.2492", "8.25", "108.24"},
        {"no lines", {}, {8, 15}, "0", "0", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const budget::ScreenTotals t = budget::screenTotals(c.lines, c.rates);
        EXPECT_EQ(t.subTotal, money(c.subTotal));
        EXPECT_EQ(t.tax, money(c.tax));
        EXPECT_EQ(t.taxTip, money(c.taxTip));
        EXPECT_EQ(t.total, money(c.total));
    }
}

class EditorTotalsTest : public BudgetFixture {
protected:
    QString totals(qint64 category) const
    {
        // ifnull turns an unset total into 0, so an empty column and a zero compare alike.
        return db->value(QStringLiteral("SELECT ifnull(Budget, 0) || '|' || ifnull(Actual, 0) || '|' || ifnull(PaymentsMade, 0) FROM SPCategories "
                                        "WHERE CategoryID = :c"),
                         {{":c", category}})
            .toString();
    }
};

TEST_F(EditorTotalsTest, ClosingRecomputeUsesTheEditorsRoundingAndTheQuotesOwnInstalments)
{
    const qint64 cakes = addCategory(QStringLiteral("Cakes"), false);
    const qint64 actual = addSheet(cakes, 1, QStringLiteral("Budget"));
    run(QStringLiteral("UPDATE Vendors SET Tax = 8.25 WHERE VendorID = :v"), {{":v", actual}});
    addLine(actual, QStringLiteral("Cake"), db::money(money("99.99")), 1, true, false, true);
    ASSERT_TRUE(budget::storeEditorTotals(*db, cakes, actual, WorksheetType::ActualCosts));
    // Actual and PaymentsMade differ by the tax rounding: the shown 8.25 against the unrounded
    // 8.2492 of the screen-totals case.
    EXPECT_EQ(totals(cakes), QStringLiteral("0|1082400|1082392"));

    const qint64 hall = addCategory(QStringLiteral("Hall"), true);
    const qint64 quote = addSheet(hall, 2, QStringLiteral("Acme"), true);
    run(QStringLiteral("UPDATE Vendors SET Deposit = 1000000, DepositPaid = -1, Pay1 = 50000 WHERE VendorID = :v"),
        {{":v", quote}});
    ASSERT_TRUE(budget::storeEditorTotals(*db, hall, quote, WorksheetType::Quote));
    // Only the paid deposit counts toward payments; the unpaid Pay1 and the empty line list leave
    // Actual at 0.
    EXPECT_EQ(totals(hall), QStringLiteral("0|0|1000000"));
}

TEST_F(EditorTotalsTest, AFailedReadWritesNothing)
{
    const qint64 cakes = addCategory(QStringLiteral("Cakes"), false);
    const qint64 budgetSheet = addSheet(cakes, 0, QStringLiteral("Budget"));
    // With no WHERE clause this presets every category, and Cakes is the only one here.
    run(QStringLiteral("UPDATE SPCategories SET Budget = 5, Actual = 6, PaymentsMade = 7"));
    // Renaming Items makes reading the lines fail partway through storing the totals.
    run(QStringLiteral("ALTER TABLE Items RENAME TO ItemsElsewhere"));
    EXPECT_FALSE(budget::storeEditorTotals(*db, cakes, budgetSheet, WorksheetType::Budget));
    EXPECT_FALSE(budget::storeEditorTotals(*db, cakes, 999, WorksheetType::Budget)) << "a missing worksheet";
    // Neither failure may touch the preset totals.
    EXPECT_EQ(totals(cakes), QStringLiteral("5|6|7"));
}

TEST_F(EditorTotalsTest, EachModeFindsItsWorksheet)
{
    const qint64 hall = addCategory(QStringLiteral("Hall"), true);
    const qint64 hallBudget = addSheet(hall, 0, QStringLiteral("Budget"));
    const qint64 chosen = addSheet(hall, 2, QStringLiteral("Acme"), true);
    const qint64 other = addSheet(hall, 2, QStringLiteral("Zenith"));
    const qint64 cakes = addCategory(QStringLiteral("Cakes"), false);
    const qint64 cakesActual = addSheet(cakes, 1, QStringLiteral("Actual Amounts"), true);
    using budget::EditorMode;
    const struct {
        const char* name;
        qint64 category;
        qint64 vendorId;
        EditorMode mode;
        qint64 expected;
        std::optional<WorksheetType> totalled;
    } cases[] = {
        {"budget", hall, 0, EditorMode::Budget, hallBudget, WorksheetType::Budget},
        {"actual: the chosen quote", hall, 0, EditorMode::Actual, chosen, WorksheetType::Quote},
        {"payments: the actual costs", cakes, 0, EditorMode::Payments, cakesActual, WorksheetType::ActualCosts},
        {"the chosen quote by id", hall, chosen, EditorMode::Quote, chosen, WorksheetType::Quote},
        {"another quote: no totals", hall, other, EditorMode::Quote, other, std::nullopt},
        {"a quote of another category", cakes, other, EditorMode::Quote, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A vendorId of 0 lets the mode pick the worksheet; a nonzero id must belong to the given
        // category.
        const budget::EditorOpening opening = budget::findEditorSheet(*db, c.category, QStringLiteral("X"), c.vendorId, c.mode);
        ASSERT_TRUE(opening.result);
        // A quote from another category yields no sheet, yet the result is still a success.
        EXPECT_EQ(opening.sheet ? opening.sheet->vendorId : 0, c.expected);
        if (opening.sheet) {
            // Only the budget, the actual-costs sheet and the chosen quote carry a totals type;
            // any other quote opens untotalled.
            EXPECT_EQ(opening.sheet->totalled, c.totalled);
        }
    }
}

} // namespace

namespace {

// Only the column's own refusal of a value as no date or time is the user's to mend; a trigger's
// refusal (as a full disk or a lock) is the database's.
TEST_F(EditorTotalsTest, OnlyTheColumnsOwnCheckRefusesAValueAsNoDateOrTime)
{
    const qint64 sheet = addSheet(addCategory(QStringLiteral("Cakes"), false), 0, QStringLiteral("Budget"));
    // This trigger refuses every Notes update, standing in for a refusal that comes from the
    // database rather than the column.
    run(QStringLiteral("CREATE TRIGGER refusedNotes BEFORE UPDATE OF Notes ON Vendors "
                       "BEGIN SELECT RAISE(ABORT, 'refused by the database'); END"));
    const struct {
        const char* name;
        budget::SheetField field;
        QVariant value;
        bool userMends;
    } cases[] = {
        {"a date the column refuses", budget::SheetField::DeliveryDate, QStringLiteral("31/31/2027"), true},
        {"a time the column refuses", budget::SheetField::DeliveryTime, QStringLiteral("25:61"), true},
        {"a trigger's refusal", budget::SheetField::Notes, QStringLiteral("Call Tuesday"), false},
        {"a write that went through", budget::SheetField::DeliveryDate, QStringLiteral("2027-06-01"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DbResult written = budget::writeSheetField(*db, sheet, c.field, c.value);
        // A successful write must also report false, since it was not refused at all.
        EXPECT_EQ(budget::refusedAsNoDateOrTime(written), c.userMends) << qPrintable(written.message());
    }
}

} // namespace
