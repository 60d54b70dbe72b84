/*
 * Builds a quote comparison whose columns are known only at run time. The constructor lays out the
 * fixed parts: the Item heading, the detail item field and the Total label. startReport() fills
 * the VENDOR_SUMMARY scratch table from the vendors' item lines, reads it back as comparison cells
 * and pivots them into rows of items by columns of worksheets. It then adds a heading, a detail
 * field and a summed total for each shown column through addColumn(), and hands the pivoted rows
 * to the report. Fields and rows meet through the Quote1, Quote2 … names that cellColumn() gives.
 */
#include "reportlib/layouts/rptVendorSummary.h"

#include "budget/QuoteComparison.h"
#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/ReportMessages.h"
#include "reportlib/layouts/BudgetLayout.h"

namespace reportlib {

using kit::twips;

namespace {

// Names the row-set column of a 1-based comparison column; column 3 gives Quote3. addColumn()
// binds fields to it and startReport() builds the rows under the same names.
QString cellColumn(int column) { return QStringLiteral("Quote%1").arg(column); }

} // namespace

rptVendorSummary::rptVendorSummary(QObject* parent) : ModeReport(QStringLiteral("rptVendorSummary"), Frame{.logoName = QStringLiteral("imgLogo")}, parent)
{
    // The heading is 1725 twips tall, to hold the tall vendor labels (top 10, height 1620) beside
    // the Item heading at 1350.
    auto [headings, totals] = addGroup(QStringLiteral("ghDetail"), Length::twips(1725), QStringLiteral("gfDetail"), Length::twips(360));
    Label& item = headings->addLabel(QStringLiteral("lblGuest"), twips(90, 1350, 2610, 255), tr("Item"));
    item.setFont(kit::arial(9, true));
    item.setBorders(false, true);
    Field& name = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(330))
                      .addField(QStringLiteral("fldItem"), twips(90, 90, 2520, 255), QStringLiteral("Item"));
    name.setFont(kit::arial(9));
    totals->addLabel(QStringLiteral("lblTotal"), twips(900, 90, 1620, 255), tr("Total\"")).setFont(kit::arial(9, true));
}

void rptVendorSummary::addColumn(int column, const QString& heading)
{
    // Columns start at 2970, right of the Item field, which ends at 2610, and step 1400 twips:
    // column 1 at 2970, column 3 at 5770, column 8 at 12770, ending at 13970. That is inside the
    // 14400 twips the title labels widen to in landscape.
    const double left = 2970 + 1400 * (column - 1);
    // The tall, narrow label holds the company name turned on its side and bottom-aligned, so
    // headings of any length end level above the item row.
    Label& label = section(QStringLiteral("ghDetail"))->addLabel(QStringLiteral("lblVendor%1").arg(column), twips(left, 10, 1200, 1620), heading);
    label.setAngle(900);
    label.setVerticalAlignment(VAlign::Bottom);
    label.setAlignment(HAlign::Center);
    label.setBorders(false, true);
    label.setFont(kit::arial(9, true));
    // The detail cell lies under its heading at the same left and reads the QuoteN column of the
    // current item row.
    budgetlayout::moneyField(detail(), QStringLiteral("txtQuote%1").arg(column), twips(left, 90, 1200, 255), cellColumn(column));
    Field& total = budgetlayout::moneyField(*section(QStringLiteral("gfDetail")), QStringLiteral("txtTotal%1").arg(column),
                                            twips(left, 90, 1200, 255), cellColumn(column));
    // The footer field reads the same QuoteN column and sums it over the ghDetail group, giving
    // each worksheet's total under its column.
    total.setSummary(Summary::Sum, QStringLiteral("ghDetail"));
    total.setBorders(true, false);
}

void rptVendorSummary::fillScratchTable()
{
    CDBConnection& db = lookupConnection();
    // Starts from a new VENDOR_SUMMARY with these columns; company and item text compare without
    // regard to case.
    budgetlayout::replaceTempTable(db, QStringLiteral("VENDOR_SUMMARY"),
                                   QStringLiteral("CategoryID INTEGER, VendorID INTEGER, Selected INTEGER, WorksheetType INTEGER, "
                                                  "CompanyName TEXT COLLATE NOCASE, Item TEXT COLLATE NOCASE, Amount INTEGER, "
                                                  "TaxRate REAL, TipRate REAL, TotalTax INTEGER, TotalTip INTEGER, GrandTotal INTEGER"));
    // Built once, on the first call. The query below joins only Vendors and Items, so a criterion
    // on SPCategories.CategoryID is pointed at Vendors.CategoryID instead.
    static const SqlCriteria::ColumnMap columns = [] {
        SqlCriteria::ColumnMap same = SqlCriteria::sameColumns(
            {"Vendors.CategoryID", "Vendors.VendorID", "Vendors.WorksheetType", "Vendors.Selected", "Items.Item"});
        same.emplace_back(QStringLiteral("SPCategories.CategoryID"), QStringLiteral("Vendors.CategoryID"));
        return same;
    }();
    // The open wedding's worksheets only, whatever the criteria narrow them to.
    SqlParams params{{QStringLiteral(":eventId"), eventId()}};
    const QString where = this->where().whereOn(
        columns, QStringLiteral("Vendors.CategoryID IN (SELECT CategoryID FROM SPCategories WHERE EventID = :eventId)"), params);
    // Reads each item line with its price, quantity, tax and tip flags and its vendor's rates,
    // limited to the open event's categories.
    RowSet lines = budgetlayout::readRowSet(
        db,
        QStringLiteral("SELECT Vendors.CategoryID AS CategoryID, Vendors.VendorID AS VendorID, Vendors.Selected AS Selected, "
                       "Vendors.WorksheetType AS WorksheetType, Vendors.CompanyName AS CompanyName, Items.Item AS Item, "
                       "Items.Price AS Price, Items.Qty AS Qty, Items.Tax AS Tax, Items.Tip AS Tip, Vendors.Tax AS TaxRate, "
                       "Vendors.Tip AS TipRate FROM Vendors INNER JOIN Items ON Vendors.VendorID = Items.VendorID")
            + where,
        params);
    // The query yields Price, Qty, Tax and Tip, while the scratch table takes Amount, TotalTax,
    // TotalTip and GrandTotal; these two steps turn the one set into the other before insertRows()
    // copies the listed columns.
    budgetlayout::addLineAmounts(lines);
    budgetlayout::nameAmountsForScratchTable(lines);
    budgetlayout::insertRows(db, QStringLiteral("VENDOR_SUMMARY"),
                             {QStringLiteral("CategoryID"), QStringLiteral("VendorID"), QStringLiteral("Selected"), QStringLiteral("WorksheetType"),
                              QStringLiteral("CompanyName"), QStringLiteral("Item"), QStringLiteral("Amount"), QStringLiteral("TaxRate"),
                              QStringLiteral("TipRate"), QStringLiteral("TotalTax"), QStringLiteral("TotalTip"), QStringLiteral("GrandTotal")},
                             lines);
}

void rptVendorSummary::startReport()
{
    // Must run first: the read below selects from the scratch table that this fills.
    fillScratchTable();
    std::vector<budget::ComparisonCell> cells;
    // Column 1 joins type and company: type 2 and "Florist" gives "2-Florist". coalesce keeps a
    // vendor without a company name as "2-" rather than a null key.
    const DbResult read = lookupConnection().forEachRow(
        QStringLiteral("SELECT VendorID, WorksheetType || '-' || coalesce(CompanyName, ''), CompanyName, Selected, Item, GrandTotal "
                       "FROM VENDOR_SUMMARY"),
        {}, [&](const QSqlQuery& r) {
            cells.push_back({r.value(0).toLongLong(), db::toText(r.value(1)), db::toText(r.value(2)), db::toBool(r.value(3)),
                             db::toText(r.value(4)), db::toMoney(r.value(5))});
        });
    // A failed read stops the report with the database's message rather than printing partial
    // columns.
    if (!read)
        throw ReportError(read.message());
    // Worksheets of one type and company name share a column.
    const budget::QuoteComparison comparison = budget::pivotComparison(std::move(cells), budget::ColumnKey::ColumnName);

    // With 10 worksheets, the user is told once and only the first eight become columns.
    const int wanted = int(comparison.columns.size());
    if (wanted > MaxColumns)
        showMessage({tr("You have more wedding proffesionals than can be displyed on the report.  Some wedding proffesionals will not be shown."),
                     QString(), platform::MsgIcon::Information, platform::MsgButtons::Ok});
    const int shown = std::min(wanted, MaxColumns);
    // Six or more columns turn the page to landscape and widen the three title labels to match.
    page().landscape = shown >= 6;
    if (page().landscape)
        for (const char* name : {"lblTitle", "lblReportName", "lblCriteria"})
            label(QString::fromLatin1(name))->setWidth(Length::twips(14400));
    for (int i = 1; i <= shown; ++i) {
        // Comparison columns are 0-based, report columns 1-based. With "2-Florist", indexOf gives
        // 1 and mid(2) gives "Florist". Only the first hyphen counts, so a hyphenated company name
        // stays whole, and text without a hyphen is kept entire.
        const QString& heading = comparison.columns[std::size_t(i - 1)].columnName;
        // The heading is the company: the text after the worksheet type and its hyphen.
        addColumn(i, heading.mid(heading.indexOf(QLatin1Char('-')) + 1));
    }

    // The row set's columns are Item and then Quote1 to QuoteN, the names the detail and total
    // fields were just bound to.
    RowSet rows;
    rows.columns << QStringLiteral("Item");
    for (int i = 1; i <= shown; ++i)
        rows.columns << cellColumn(i);
    for (const budget::ComparisonRow& row : comparison.rows) {
        QVariantList values{row.item};
        // Only the first shown amounts are copied, by the same position as the headings added
        // above, so worksheets beyond MaxColumns drop out of the rows as well as the layout.
        for (int i = 0; i < shown; ++i)
            values << db::money(row.amounts[std::size_t(i)]);
        rows.rows.push_back(std::move(values));
    }
    rows.index();
    setRows(std::move(rows));
}

} // namespace reportlib
