#pragma once
#include "reportlib/layouts/CategorySummary.h"

namespace reportlib {

// "Budget Summary": each expense category's budget and actual cost worked out afresh from its
// worksheet lines (through the scratch table BUDGET_REPORT, which the catalogue's conditions
// narrow), the amount over or under budget, and the totals.
class rptBudgetSummary : public CategorySummary {
    Q_OBJECT

public:
    explicit rptBudgetSummary(QObject* parent = nullptr);

protected:
    void startReport() override;

private:
    // Fills BUDGET_REPORT with the event's lines that count: every budget-worksheet line, the
    // actual-cost lines of a category without professionals, the chosen quote's of one with them.
    void fillScratchTable();
};

} // namespace reportlib
