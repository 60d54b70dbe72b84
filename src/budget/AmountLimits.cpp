#include "budget/AmountLimits.h"

#include <QCoreApplication>
#include <cmath>

namespace budget {
namespace {

using Amount = long double; // an estimate in currency units, with room far past Money's range

constexpr Amount Largest = static_cast<Amount>(Money::maximum().raw()) / Money::Scale;

Amount units(Money value) { return std::fabs(static_cast<Amount>(value.raw()) / Money::Scale); }

// Σ |Budget| + |Actual| + |PaymentsMade| over the categories, each sum at most what one column adds
// up to, and every difference between two columns no larger than two of them together.
// A failed read counts nothing: the write that follows reports the database's trouble itself.
Amount storedTotals(const CDBConnection& db)
{
    const DbRow<Amount> read = db.readRow(
        QStringLiteral("SELECT total(abs(Budget)) + total(abs(Actual)) + total(abs(PaymentsMade)) FROM SPCategories"),
        {}, [](const QSqlQuery& r) { return static_cast<Amount>(r.value(0).toDouble()) / Money::Scale; });
    return read.row.value_or(0);
}

} // namespace

bool worksheetFits(const CDBConnection& db, const std::vector<Line>& lines)
{
    // A line at the highest rates: its total, a tax and a tip as large again at most.
    Amount worst = 0;
    for (const Line& line : lines) {
        const Amount qty = std::fabs(static_cast<Amount>(line.qty));
        if (!std::isfinite(line.qty) || qty > Largest)
            return false;
        worst += units(line.price) * qty * (1 + 2 * HighestRate / 100);
    }
    if (worst > Largest)
        return false;
    // The worksheet's total joins one column, its payments another, and the stored ones hold its
    // old total besides: counting it twice on top of all of them stays on the safe side.
    return storedTotals(db) + 2 * worst <= Largest;
}

bool editedLineFits(const CDBConnection& db, const std::vector<ItemLine>& lines, std::size_t index, Money price,
                    double qty)
{
    std::vector<Line> edited;
    edited.reserve(lines.size());
    for (const ItemLine& l : lines)
        edited.push_back(Line{l.price, l.qty, l.tax, l.tip, l.purchased});
    if (index < edited.size()) {
        edited[index].price = price;
        edited[index].qty = qty;
    }
    return worksheetFits(db, edited);
}

QString tooLargeText(const QString& what)
{
    return QCoreApplication::translate("budget",
                                       "The %1 is too large: the amounts of the budget would pass the largest amount "
                                       "it can hold.  Please enter a smaller %1.")
        .arg(what);
}

} // namespace budget
