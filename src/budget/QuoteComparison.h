#pragma once
#include "platform/CDBConnection.h"
#include "platform/Money.h"

#include <QString>
#include <optional>
#include <vector>

// The quotes of one category side by side: a row per item, a column per professional's quote.
namespace budget {

struct QuoteColumn {
    qint64 vendorId = 0;
    // "2-" and the company name; the grid shows it from the third character on.
    QString columnName;
    QString companyName;
    bool selected = false;
};

struct ComparisonRow {
    QString item;
    // One per column: the line's amount with its tax and tip, or empty where the quote lacks the item.
    std::vector<std::optional<Money>> amounts;
};

struct QuoteComparison {
    // In heading order; two quotes of one company name stay two columns, told apart by VendorID.
    std::vector<QuoteColumn> columns;
    // In item order; items that differ only in letter case share a row, as the database compares them.
    std::vector<ComparisonRow> rows;
    // Each column's sum.
    std::vector<Money> totals;
};

// The comparison of the category's quotes that have lines. A category without quotes gives no
// columns and no rows.
DbRow<QuoteComparison> compareQuotes(const CDBConnection& db, qint64 categoryId);

// One worksheet line to be set beside others: its column and its amount with tax and tip.
struct ComparisonCell {
    qint64 vendorId = 0;
    QString columnName; // the worksheet type, "-" and the company name
    QString companyName;
    bool selected = false;
    QString item;
    Money amount;
};

// What makes two worksheets one column: their own VendorID, or the same column name (letter case
// aside), as the printed comparison has always shared one column between them.
enum class ColumnKey { Worksheet, ColumnName };

// The cells (in any order) as a comparison: columns in order of their name, letter case aside;
// rows in item order, items that differ only in letter case sharing a row; the amounts of one
// row and column added up.
QuoteComparison pivotComparison(std::vector<ComparisonCell> cells, ColumnKey key);

} // namespace budget
