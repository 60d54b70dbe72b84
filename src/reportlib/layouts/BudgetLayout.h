#pragma once
#include "budget/BudgetTotals.h"
#include "reportlib/ReportBase.h"
#include "reportlib/SqlCriteria.h"

#include <QString>
#include <functional>

// What the budget and wedding-professional reports share: their rows read into a row set and
// widened by columns worked out in C++, the scratch tables they fill, and the worksheet lines with
// their totals as the worksheet and estimate reports print them.
namespace reportlib::budgetlayout {

// The rows of `sql` read through `db`; a failing query fails the run.
RowSet readRowSet(const CDBConnection& db, const QString& sql, const SqlParams& params);
// The lines of the worksheets of `type` of the wedding `eventId`: `selectFrom`, narrowed by
// `criteria` on `columns`, then `orderBy`, with their amounts added as addLineAmounts() adds them.
RowSet readWorksheetLines(const CDBConnection& db, const QString& selectFrom, const SqlCriteria& criteria,
                          const SqlCriteria::ColumnMap& columns, qint64 eventId, int type, const QString& orderBy);
// Adds the column `name`, its value in each row worked out from the row.
void addColumn(RowSet& rows, const QString& name, const std::function<QVariant(const QVariantList& row)>& valueOf);
// The TEMP table `name` made afresh on `db` with `columns` (its column definitions); a table left
// by an earlier run is replaced. A failure fails the run.
void replaceTempTable(CDBConnection& db, const QString& name, const QString& columns);
// Renames the row set's columns: each pair names a column and its new name.
void renameColumns(RowSet& rows, std::initializer_list<std::pair<const char*, const char*>> renamed);
// The line amounts under the names the scratch tables have always given them: TotalTax, TotalTip
// and GrandTotal.
void nameAmountsForScratchTable(RowSet& rows);
// Writes every row of `rows` into the columns `columns` of `table`, in one transaction.
void insertRows(CDBConnection& db, const QString& table, const QStringList& columns, const RowSet& rows);

// The worksheet line a row holds in its columns Price, Qty, Tax and Tip (the line's marks), and
// the worksheet's rates in TaxRate and TipRate.
budget::Line lineOf(const RowSet& rows, const QVariantList& row);
budget::Rates ratesOf(const RowSet& rows, const QVariantList& row);
// Adds each line's Amount, LineTax, LineTip and LineGrandTotal (money as the database holds it),
// worked out by the budget rules; a row without a line (no Item) gets none.
void addLineAmounts(RowSet& rows);

// A money field bound to `column`, right-aligned and printed as currency.
Field& moneyField(Section& section, const QString& name, const LengthRect& rect, const QString& column);

// A category's money column of the budget summaries: its heading, its value and its total (the
// engine's Money sum of `column` over the report).
struct SummaryColumn {
    const char* heading;
    const char* caption;
    double left;
    double width;
    const char* field;
    const char* total;
    const char* column;
};
// The category line of a budget summary: the category heading, field and "Totals:" caption at
// `categoryLeft`, then the money columns; the headings stand at the foot of `headings`.
void addSummaryColumns(Section& headings, Section& detail, Section& totals, double categoryLeft, double categoryWidth,
                       const std::vector<SummaryColumn>& columns);

// The worksheet line columns: headings at `top` of `headings`, the fields of one line in
// `detail`. A quote's price, quantity and amount are named txtAPrice, txtAQty and txtAAmount.
void addLineHeadings(Section& headings, double top);
void addLineFields(Section& detail, bool quoteNames);
// The rule and the totals of the lines of `group` in `footer`: "Sub Total:", "Tax (r%):",
// "Tip (r%):" at the rates of the group's worksheet, and "Grand Total:".
void addLineTotals(ReportBase& report, Section& footer, const QString& group, double captionLeft, double valueLeft, double valueWidth);

} // namespace reportlib::budgetlayout
