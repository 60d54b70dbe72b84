#include "reportlib/layouts/rptMasterBudget.h"

#include "platform/DbValues.h"
#include "reportlib/layouts/BudgetLayout.h"

namespace reportlib {

rptMasterBudget::rptMasterBudget(QObject* parent)
    : CategorySummary(QStringLiteral("rptMasterBudget"), 90, 2070,
                      {
                          {"lblBudgetOrvelle", "Budget Orvelle", 2160, 1440, "cncBudgetOrvelle", "cncBudgetOrvelleTtl", "ABudget"},
                          {"lblBudget", "Budget", 3600, 1440, "cncBudget", "cncBudgetTtl", "Budget"},
                          {"Label1", "Actual", 5040, 1440, "cncActual", "cncActualTtl", "Actual"},
                          {"lblPayments", "Payments", 6480, 1440, "cncPayments", "cncPaymentsTtl", "PaymentsMade"},
                          {"lblBalance", "Balance", 7920, 1350, "cncBalance", "cncBalanceTtl", "Balance"},
                          {"Label2", "Over/(Under)", 9360, 1350, "cncOverUnder", "cncOverUnderTtl", "OverUnder"},
                      },
                      parent)
{
}

void rptMasterBudget::startReport()
{
    // The event's categories as the budget keeps them; the catalogue's conditions do not apply.
    RowSet rows = budgetlayout::readRowSet(lookupConnection(),
                                           QStringLiteral("SELECT Category, ABudget, Budget, Actual, PaymentsMade FROM SPCategories "
                                                          "WHERE EventID = :eventId ORDER BY CategoryID"),
                                           {{QStringLiteral(":eventId"), eventId()}});
    // The amounts as they print, to the cent, so that each total is the sum of the amounts above it.
    for (const char* column : {"ABudget", "Budget", "Actual", "PaymentsMade"}) {
        const int index = rows.columnIndex(QString::fromLatin1(column));
        for (QVariantList& row : rows.rows)
            if (!row.value(index).isNull())
                row[index] = db::money(db::toMoney(row.value(index)).roundedHalfEven(2));
    }
    // Balance and over/under the way the budget works them out, so the totals are their sums.
    const auto totalsOf = [&rows](const QVariantList& row) {
        const auto money = [&](const char* column) { return db::toMoney(row.value(rows.columnIndex(QString::fromLatin1(column)))); };
        return budget::CategoryTotals{money("Budget"), money("Actual"), money("PaymentsMade")};
    };
    budgetlayout::addColumn(rows, QStringLiteral("Balance"), [&](const QVariantList& row) { return db::money(totalsOf(row).balanceDue()); });
    budgetlayout::addColumn(rows, QStringLiteral("OverUnder"), [&](const QVariantList& row) { return db::money(totalsOf(row).overUnder()); });
    setRows(std::move(rows));
}

} // namespace reportlib

#include "moc_rptMasterBudget.cpp"
