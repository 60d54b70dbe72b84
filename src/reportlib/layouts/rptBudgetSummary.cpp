/*
 * Produces a per-category summary of budget, actual cost and their difference. It first refills
 * the temporary BUDGET_REPORT table with every item line of the current event, with per-line
 * amounts added. These lines come from budget worksheets, from the actual-cost worksheets of
 * categories that need no vendor, and from the selected quotes of categories that need one. It
 * then reads that table back under the report's criteria and regroups the rows into worksheets by
 * vendor. Each worksheet is totalled and added to its category's budget or actual amount. The
 * amounts are rounded to cents before the rows are set.
 */
#include "reportlib/layouts/rptBudgetSummary.h"

#include "platform/DbValues.h"
#include "reportlib/layouts/BudgetLayout.h"

#include <vector>

namespace reportlib {

namespace {

const SqlCriteria::ColumnMap& budgetSummaryCriteria()
{
    // The criteria are applied to BUDGET_REPORT rather than to the source tables. Built once.
    static const SqlCriteria::ColumnMap columns = SqlCriteria::viewColumns(
        "BUDGET_REPORT", {"SPCategories.EventID", "SPCategories.CategoryID", "SPCategories.Category", "SPCategories.VendorRequired",
                          "Vendors.WorksheetType", "Items.PaidBy"});
    return columns;
}

} // namespace

// The last entry of each of the three matches a column that startReport puts in its rows: Budget,
// Actual and OverUnder.
rptBudgetSummary::rptBudgetSummary(QObject* parent)
    : CategorySummary(QStringLiteral("rptBudgetSummary"), 180, 3330,
                      {
                          {"lblBudget", "Budget", 3510, 2700, "cncBudget", "cncBudgetTtl", "Budget"},
                          {"Label1", "Actual", 6210, 2520, "cncActual", "cncActualTtl", "Actual"},
                          {"Label2", "Over/(Under)", 8730, 1890, "cncOverUnder", "cncOverUnderTtl", "OverUnder"},
                      },
                      parent)
{
}

void rptBudgetSummary::fillScratchTable()
{
    // The same connection both fills and reads the temporary table.
    CDBConnection& db = lookupConnection();
    // Refilled on every start, so a rerun sees only this event's lines.
    budgetlayout::replaceTempTable(
        db, QStringLiteral("BUDGET_REPORT"),
        QStringLiteral("EventID INTEGER, CategoryID INTEGER, Category TEXT COLLATE NOCASE, VendorRequired INTEGER, "
                       "VendorID INTEGER, WorksheetType INTEGER, PaidBy TEXT COLLATE NOCASE, Tax INTEGER, Tip INTEGER, "
                       "Item TEXT COLLATE NOCASE, Qty REAL, Price INTEGER, Total INTEGER, TotalTax INTEGER, TotalTip INTEGER, "
                       "TaxRate REAL, TipRate REAL, GrandTotal INTEGER"));
    // Truth values are -1/0 in the file.
    RowSet lines = budgetlayout::readRowSet(
        db,
        QStringLiteral("SELECT SPCategories.EventID, SPCategories.CategoryID, SPCategories.Category, SPCategories.VendorRequired, "
                       "Vendors.VendorID, Vendors.WorksheetType, Items.PaidBy, Items.Tax, Items.Tip, Items.Item, Items.Qty, "
                       "Items.Price, Vendors.Tax AS TaxRate, Vendors.Tip AS TipRate "
                       "FROM SPCategories INNER JOIN Vendors ON SPCategories.CategoryID = Vendors.CategoryID "
                       "INNER JOIN Items ON Vendors.VendorID = Items.VendorID "
                       "WHERE SPCategories.EventID = :eventId AND (Vendors.WorksheetType = 0 "
                       "OR (SPCategories.VendorRequired = 0 AND Vendors.WorksheetType = 1) "
                       "OR (SPCategories.VendorRequired = :yes AND Vendors.WorksheetType = 2 AND Vendors.Selected = :yes)) "
                       "ORDER BY Vendors.VendorID, Items.rowid"),
        {{QStringLiteral(":eventId"), eventId()}, {QStringLiteral(":yes"), db::yesNo(true)}});
    // The WHERE above keeps budget worksheets of every category. A category with VendorRequired 0
    // adds its actual-cost worksheet; one with VendorRequired equal to :yes adds only selected
    // quotes.
    budgetlayout::addLineAmounts(lines);
    budgetlayout::nameAmountsForScratchTable(lines);
    // The scratch table calls the line amount Total.
    budgetlayout::renameColumns(lines, {{"Amount", "Total"}});
    // This list must name columns of the CREATE above, and the lines must carry each of them by
    // now, TotalTax, TotalTip and GrandTotal included.
    budgetlayout::insertRows(db, QStringLiteral("BUDGET_REPORT"),
                             {QStringLiteral("EventID"), QStringLiteral("CategoryID"), QStringLiteral("Category"), QStringLiteral("VendorRequired"),
                              QStringLiteral("VendorID"), QStringLiteral("WorksheetType"), QStringLiteral("PaidBy"), QStringLiteral("Tax"),
                              QStringLiteral("Tip"), QStringLiteral("Item"), QStringLiteral("Qty"), QStringLiteral("Price"),
                              QStringLiteral("TaxRate"), QStringLiteral("TipRate"), QStringLiteral("Total"), QStringLiteral("TotalTax"),
                              QStringLiteral("TotalTip"), QStringLiteral("GrandTotal")},
                             lines);
}

void rptBudgetSummary::startReport()
{
    // Must come first: the read below queries the table it fills.
    fillScratchTable();
    SqlParams params;
    // No fixed condition: only the report's criteria, their values bound in `params`.
    const QString where = this->where().whereOn(budgetSummaryCriteria(), QString(), params);
    // Category then CategoryID keeps each category together, VendorID keeps each worksheet
    // together, and rowid keeps stored order.
    const RowSet lines = budgetlayout::readRowSet(
        lookupConnection(),
        QStringLiteral("SELECT CategoryID, Category, VendorID, WorksheetType, Price, Qty, Tax, Tip, TaxRate, TipRate "
                       "FROM BUDGET_REPORT")
            + where + QStringLiteral(" ORDER BY Category COLLATE LOCALE, CategoryID, VendorID, rowid"),
        params);

    // The pivot: per category, the budget worksheet's total and the total of the worksheet that
    // counts as its actual cost, each worksheet totalled as the budget totals it.
    struct Sums {
        QVariant categoryId;
        QVariant category;
        Money budget;
        Money actual;
    };
    std::vector<Sums> categories;
    const int category = lines.columnIndex(QStringLiteral("Category"));
    const int categoryId = lines.columnIndex(QStringLiteral("CategoryID"));
    const int vendorId = lines.columnIndex(QStringLiteral("VendorID"));
    const int type = lines.columnIndex(QStringLiteral("WorksheetType"));
    // `i` advances only in the inner loop, which always takes at least the first row. Example:
    // vendors 7, 7, 9 in category 3 make two worksheets, both added to category 3.
    for (std::size_t i = 0; i < lines.rows.size();) {
        const QVariantList& first = lines.rows[i];
        // Only type 0 counts as budget. Types 1 and 2 both go to actual and are totalled as
        // quotes.
        const bool isBudget = first.value(type).toInt() == 0;
        budget::Worksheet sheet;
        sheet.type = isBudget ? budget::WorksheetType::Budget : budget::WorksheetType::Quote;
        // Taken from the first row; every row of one vendor carries that vendor's rates.
        sheet.rates = budgetlayout::ratesOf(lines, first);
        for (; i < lines.rows.size() && lines.rows[i].value(vendorId) == first.value(vendorId); ++i)
            sheet.lines.push_back(budgetlayout::lineOf(lines, lines.rows[i]));
        // A new category starts when the CategoryID changes. The ORDER BY keeps each category's
        // rows together, so no category appears twice.
        if (categories.empty() || categories.back().categoryId != first.value(categoryId))
            categories.push_back({first.value(categoryId), first.value(category), {}, {}});
        (isBudget ? categories.back().budget : categories.back().actual) += budget::totalWorksheet(sheet, budget::Rounding::EachSum).total;
    }

    RowSet rows;
    rows.columns = {QStringLiteral("Category"), QStringLiteral("Budget"), QStringLiteral("Actual"), QStringLiteral("OverUnder")};
    // Each category's amounts as they print, to the cent, so that the totals are the sums of the
    // amounts printed and over/under is the difference of the two printed beside it.
    for (const Sums& sums : categories) {
        // Half-even to cents: 10.125 becomes 10.12 and 10.135 becomes 10.14.
        const Money budget = sums.budget.roundedHalfEven(2);
        const Money actual = sums.actual.roundedHalfEven(2);
        // Over/under is actual minus budget: budget 100.00 and actual 112.50 give 12.50, a
        // negative value means under.
        rows.rows.push_back({sums.category, db::money(budget), db::money(actual), db::money(actual - budget)});
    }
    rows.index();
    setRows(std::move(rows));
}

} // namespace reportlib

#include "moc_rptBudgetSummary.cpp"
