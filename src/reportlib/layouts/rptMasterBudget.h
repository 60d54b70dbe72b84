#pragma once
#include "reportlib/layouts/CategorySummary.h"

namespace reportlib {

// "Master Budget Summary": every expense category of the wedding with its suggested budget, budget,
// actual cost and payments as the budget keeps them on the category, the balance still to pay
// and the amount over or under budget, and their totals.
class rptMasterBudget : public CategorySummary {
    Q_OBJECT

public:
    explicit rptMasterBudget(QObject* parent = nullptr);

protected:
    void startReport() override;
};

} // namespace reportlib
