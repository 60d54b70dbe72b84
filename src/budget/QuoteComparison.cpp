#include "budget/QuoteComparison.h"

#include "platform/DbValues.h"

#include <QHash>
#include <algorithm>

namespace budget {
namespace {

struct Cell {
    qint64 vendorId = 0;
    QString item;
    Money amount;
};

// The database's NOCASE: letters A to Z match their lower case; nothing else is folded.
bool sameNoCase(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a.at(i).unicode();
        const char16_t y = b.at(i).unicode();
        const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (fold(x) != fold(y))
            return false;
    }
    return true;
}

} // namespace

DbRow<QuoteComparison> compareQuotes(const CDBConnection& db, qint64 categoryId)
{
    QuoteComparison comparison;
    QHash<qint64, int> columnOf;
    std::vector<Cell> cells;
    const DbResult read = db.forEachRow(
        QStringLiteral("SELECT VendorID, ColumnName, CompanyName, Selected, Item, Amount FROM CompareVendors "
                       "WHERE CategoryID = :categoryId ORDER BY Item COLLATE NOCASE, VendorID"),
        {{":categoryId", categoryId}}, [&](const QSqlQuery& r) {
            const qint64 vendorId = r.value(0).toLongLong();
            if (!columnOf.contains(vendorId)) {
                columnOf.insert(vendorId, 0);
                comparison.columns.push_back(
                    {vendorId, db::toText(r.value(1)), db::toText(r.value(2)), db::toBool(r.value(3))});
            }
            cells.push_back({vendorId, db::toText(r.value(4)), db::toMoney(r.value(5))});
        });
    if (!read)
        return {std::nullopt, read};

    std::sort(comparison.columns.begin(), comparison.columns.end(), [](const QuoteColumn& a, const QuoteColumn& b) {
        if (const int byName = QString::compare(a.columnName, b.columnName, Qt::CaseInsensitive); byName != 0)
            return byName < 0;
        return a.vendorId < b.vendorId;
    });
    for (int i = 0; i < static_cast<int>(comparison.columns.size()); ++i)
        columnOf.insert(comparison.columns[static_cast<std::size_t>(i)].vendorId, i);

    const std::size_t width = comparison.columns.size();
    comparison.totals.assign(width, Money());
    for (const Cell& cell : cells) {
        if (comparison.rows.empty() || !sameNoCase(comparison.rows.back().item, cell.item))
            comparison.rows.push_back({cell.item, std::vector<std::optional<Money>>(width)});
        const auto column = static_cast<std::size_t>(columnOf.value(cell.vendorId));
        comparison.rows.back().amounts[column] = cell.amount;
        comparison.totals[column] += cell.amount;
    }
    return {std::move(comparison), {}};
}

} // namespace budget
