#pragma once
#include "budget/BudgetTotals.h"
#include "budget/WorksheetEditing.h"
#include "platform/CDBConnection.h"

#include <QString>
#include <vector>

// How large a worksheet's amounts may grow. Every amount the budget shows or stores is a Money, so
// a price or quantity is refused when some amount made from it would pass what Money holds: a
// line's total with its tax and tip, the worksheet's totals, and the master budget's column sums
// and the differences between its columns.
namespace budget {

// The tax and tip boxes take rates up to 100 percent; the check counts both at their highest, so a
// later tick or rate can never push an amount out of range.
constexpr double HighestRate = 100;

// Whether `lines`, as the lines of one worksheet, keep every amount in range, counting what the
// database's categories already store towards the master budget's sums. A quantity itself may be
// no larger than the largest amount.
bool worksheetFits(const CDBConnection& db, const std::vector<Line>& lines);
// The same for the worksheet editor's lines with line `index` given `price` and `qty`.
bool editedLineFits(const CDBConnection& db, const std::vector<ItemLine>& lines, std::size_t index, Money price,
                    double qty);

// The refusal of a price or quantity that would not fit; `what` is "unit price" or "quantity".
QString tooLargeText(const QString& what);

} // namespace budget
