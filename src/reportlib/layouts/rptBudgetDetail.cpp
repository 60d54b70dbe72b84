/*
 * Lays out and feeds the budget worksheet lines. Each group has a category heading repeated on
 * every page it spans, one detail line per item, and a footer of totals. At start it reads the
 * lines of the current event and worksheet type through budgetlayout::readWorksheetLines. Criteria
 * are limited to a fixed set of columns.
 */
#include "reportlib/layouts/rptBudgetDetail.h"

#include "reportlib/LayoutKit.h"
#include "reportlib/layouts/BudgetLayout.h"

namespace reportlib {

using kit::twips;

rptBudgetDetail::rptBudgetDetail(QObject* parent) : WorksheetReport(QStringLiteral("rptBudgetDetail"), parent)
{
    // One block per worksheet (a category has one of each kind), its heading repeated where the
    // block continues on a new page.
    auto [sheet, totals] = addGroup(QStringLiteral("ghSummary"), Length::twips(1035), QStringLiteral("gfSummary"), Length::twips(1395));
    // The group breaks wherever VendorID changes; the query's order keeps each vendor's items
    // together.
    sheet->setGroupField(QStringLiteral("VendorID"));
    sheet->setRepeat(Repeat::OnPage);
    // The heading prints the category in 12-point bold Arial.
    Field& category = sheet->addField(QStringLiteral("txtCategory"), twips(90, 180, 9990, 360), QStringLiteral("Category"));
    category.setFont(kit::arial(12, true));
    budgetlayout::addLineHeadings(*sheet, 720);

    budgetlayout::addLineFields(addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(285)), false);
    budgetlayout::addLineTotals(*this, *totals, QStringLiteral("ghSummary"), 6930, 8190, 1260);
}

void rptBudgetDetail::startReport()
{
    // Criteria apply to these columns under their own names. Built once.
    static const SqlCriteria::ColumnMap columns = SqlCriteria::sameColumns(
        {"SPCategories.CategoryID", "SPCategories.Category", "SPCategories.EventID", "SPCategories.VendorRequired", "Vendors.VendorID", "Items.PaidBy"});
    // By category, so that a category's lines come together under its own totals.
    RowSet rows = budgetlayout::readWorksheetLines(
        lookupConnection(),
        QStringLiteral("SELECT SPCategories.Category AS Category, Vendors.VendorID AS VendorID, Items.Tax AS Tax, Items.Tip AS Tip, "
                       "Items.Item AS Item, Items.Description AS Description, Items.Price AS Price, Items.Qty AS Qty, "
                       "Items.PaidBy AS PaidBy, Vendors.Tax AS TaxRate, Vendors.Tip AS TipRate "
                       "FROM SPCategories INNER JOIN Vendors ON SPCategories.CategoryID = Vendors.CategoryID "
                       "INNER JOIN Items ON Vendors.VendorID = Items.VendorID"),
        where(), columns, eventId(), m_workSheetType,
        QStringLiteral(" ORDER BY SPCategories.Category COLLATE LOCALE, SPCategories.CategoryID, Vendors.VendorID, Items.rowid"));
    // The rows arrive in the query's order. CategoryID after the collated name keeps two
    // categories of the same name from mixing, and Items.rowid keeps a vendor's items in the order
    // they were stored.
    setRows(std::move(rows));
}

} // namespace reportlib
