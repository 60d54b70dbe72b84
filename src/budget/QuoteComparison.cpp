/*
 * Builds the side-by-side comparison of a category's quotes: compareQuotes reads the category's
 * CompareVendors rows and pivots them with one column per worksheet. The pivot puts blanks into a
 * single form, stable-sorts the cells by item, gathers the distinct columns and orders them by
 * name, then walks the sorted cells. Each time an item differs from the last row's item, letter
 * case aside, it opens a new row, and it adds each cell's amount to its row's cell and to its
 * column's total. compareNoCase follows the database's NOCASE, so rows are grouped as the database
 * compares items.
 */
#include "budget/QuoteComparison.h"

#include "platform/Collation.h"
#include "platform/DbValues.h"
#include "platform/TextValues.h"

#include <algorithm>

namespace budget {
namespace {

// The database's NOCASE: letters A to Z match their lower case; nothing else is folded.
char16_t folded(QChar c)
{
    const char16_t u = c.unicode();
    // Only ASCII capitals fold: 'Q' (0x51) becomes 'q' (0x71), while 'É' is left as it is.
    return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
}

int compareNoCase(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = folded(a.at(i));
        const char16_t y = folded(b.at(i));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one name is the start of the other, the shorter sorts first: "Cake" comes before
    // "cakes".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

DbRow<QuoteComparison> compareQuotes(const CDBConnection& db, qint64 categoryId)
{
    std::vector<ComparisonCell> cells;
    const DbResult read = db.forEachRow(
        QStringLiteral("SELECT VendorID, ColumnName, CompanyName, Selected, Item, Amount FROM CompareVendors "
                       "WHERE CategoryID = :categoryId"),
        {{":categoryId", categoryId}}, [&](const QSqlQuery& r) {
            cells.push_back({r.value(0).toLongLong(), db::toText(r.value(1)), db::toText(r.value(2)), db::toBool(r.value(3)),
                             db::toText(r.value(4)), db::toMoney(r.value(5))});
        });
    // A failed read gives no comparison, only the error.
    if (!read)
        return {std::nullopt, read};
    return {pivotComparison(std::move(cells), ColumnKey::Worksheet), {}};
}

QuoteComparison pivotComparison(std::vector<ComparisonCell> cells, ColumnKey key)
{
    QuoteComparison comparison;
    // Names as they show (a tab, a wide space or two blanks inside one space): a company stored so
    // and plainly is one column, an item so one row.
    for (ComparisonCell& cell : cells) {
        cell.columnName = text::singleBlanked(cell.columnName);
        cell.companyName = text::singleBlanked(cell.companyName);
        cell.item = text::singleBlanked(cell.item);
    }
    // The first worksheet met stands for its column. Items in the user's order; those it finds
    // equal apart by the database's comparison, so that each row's cells stay together.
    const platform::ListCollator collator = platform::listCollator();
    // The sort is stable and breaks ties by VendorID, so cells of one item stay ordered by
    // worksheet, and cells with equal keys keep the query's order.
    std::stable_sort(cells.begin(), cells.end(), [&collator](const ComparisonCell& a, const ComparisonCell& b) {
        if (const int byItem = collator.compare(a.item, b.item); byItem != 0)
            return byItem < 0;
        if (const int byItem = compareNoCase(a.item, b.item); byItem != 0)
            return byItem < 0;
        return a.vendorId < b.vendorId;
    });
    const auto sameColumn = [key](const QuoteColumn& column, const ComparisonCell& cell) {
        return key == ColumnKey::Worksheet ? column.vendorId == cell.vendorId
                                           : compareNoCase(column.columnName, cell.columnName) == 0;
    };
    // Columns are gathered in sorted-cell order, so the first cell met for a column supplies its
    // name, company and Selected flag; later worksheets that share the column under ColumnName
    // change none of them.
    for (const ComparisonCell& cell : cells)
        if (std::none_of(comparison.columns.begin(), comparison.columns.end(),
                         [&](const QuoteColumn& column) { return sameColumn(column, cell); }))
            comparison.columns.push_back({cell.vendorId, cell.columnName, cell.companyName, cell.selected});
    std::sort(comparison.columns.begin(), comparison.columns.end(), [&collator](const QuoteColumn& a, const QuoteColumn& b) {
        if (const int byName = collator.compare(a.columnName, b.columnName); byName != 0)
            return byName < 0;
        return a.vendorId < b.vendorId;
    });

    const std::size_t width = comparison.columns.size();
    comparison.totals.assign(width, Money());
    for (const ComparisonCell& cell : cells) {
        // The row shows the spelling of the first cell of its group.
        if (comparison.rows.empty() || compareNoCase(comparison.rows.back().item, cell.item) != 0)
            comparison.rows.push_back({cell.item, std::vector<std::optional<Money>>(width)});
        // The search always finds a column, because every cell's column was added above using the
        // same test.
        const auto column = static_cast<std::size_t>(
            std::find_if(comparison.columns.begin(), comparison.columns.end(),
                         [&](const QuoteColumn& c) { return sameColumn(c, cell); })
            - comparison.columns.begin());
        std::optional<Money>& amount = comparison.rows.back().amounts[column];
        // The first cell sets the amount, and later ones add to it: lines "Cake" 100 and "cake" 50
        // in one quote give one cell of 150.
        amount = amount.value_or(Money()) + cell.amount;
        comparison.totals[column] += cell.amount;
    }
    return comparison;
}

} // namespace budget
