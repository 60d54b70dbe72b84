#pragma once
#include "reportlib/layouts/VariantReports.h"

namespace reportlib {

// "Budget Worksheets": the lines of the budget worksheets (WorkSheetType 0) or of the actual-cost
// worksheets (1), category by category, each category closed by its sub total, tax and tip at its
// own worksheet's rates and its grand total.
class rptBudgetDetail : public WorksheetReport {
public:
    explicit rptBudgetDetail(QObject* parent = nullptr);

protected:
    void startReport() override;
};

} // namespace reportlib
