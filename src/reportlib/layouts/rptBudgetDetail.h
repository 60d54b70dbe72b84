#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

// "Budget Worksheets": the lines of the budget worksheets (WorkSheetType 0) or of the actual-cost
// worksheets (1), category by category, each category closed by its sub total, tax and tip at its
// own worksheet's rates and its grand total.
class rptBudgetDetail : public CatalogueReport {
    Q_OBJECT
    Q_PROPERTY(int WorkSheetType READ workSheetType WRITE setWorkSheetType)

public:
    explicit rptBudgetDetail(QObject* parent = nullptr);

    int workSheetType() const { return m_workSheetType; }
    void setWorkSheetType(int type) { m_workSheetType = type; }

protected:
    void startReport() override;

private:
    int m_workSheetType = 0;
};

} // namespace reportlib
