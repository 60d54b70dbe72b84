#pragma once
#include "platform/CDBConnection.h"
#include "platform/Money.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The master budget's list of expense categories with their totals, the switch between pricing a
// category by professionals or by the couple, and the suggested budget that spreads one total
// over the categories by their percentages.
namespace budget {

struct BudgetRow {
    qint64 categoryId = 0;
    bool vendorRequired = false;
    QString category;
    Money suggested;
    Money budget;
    Money actual;
    Money payments;

    Money balanceDue() const { return actual - payments; }
    Money overUnder() const { return actual - budget; }
};

// Every category of the database, by name.
DbRows<BudgetRow> loadBudget(const CDBConnection& db);

// The totals row: each money column summed.
BudgetRow sumBudget(const std::vector<BudgetRow>& rows);

DbResult renameCategory(CDBConnection& db, qint64 categoryId, const QString& name);

// The category with its worksheets and lines.
DbResult deleteCategory(CDBConnection& db, qint64 categoryId);

// The row (index among `count` categories) current after the category at `removed` went, or
// none when it was the only one.
std::optional<int> rowAfterRemoving(int removed, int count);

struct SwitchOutcome {
    DbResult result;
    QStringList messages; // what the user is told, in order
};

// Switches the category between pricing by professionals (`required`) and by the couple. A category
// that stops requiring professionals and has no actual-cost worksheet gets one named "Budget" with
// the budget's lines copied without price, quantity, payer or purchase tick, in one transaction with
// the switch; then its stored totals are rewritten.
SwitchOutcome setVendorRequired(CDBConnection& db, qint64 categoryId, bool required);

// --- Suggested budget ---

struct SuggestedRow {
    qint64 categoryId = 0;
    QString category;
    double percent = 0; // the share of the total in percent
    Money amount;
};

DbRows<SuggestedRow> loadSuggested(const CDBConnection& db);

// total × percent × 0.01, the percentage taken in single precision as the budget always has.
Money suggestedAmount(Money total, double percent);

DbResult storeSuggested(CDBConnection& db, const SuggestedRow& row);

// Every row's amount worked out from `total` and stored; stops at the first failure.
DbResult spreadTotal(CDBConnection& db, std::vector<SuggestedRow>& rows, Money total);

} // namespace budget
