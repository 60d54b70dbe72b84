#pragma once
#include "reportlib/layouts/BudgetLayout.h"
#include "reportlib/layouts/CatalogueReport.h"

#include <vector>

namespace reportlib {

// What the two budget summaries share: one expense category a line with its money columns, their
// headings at the foot of the page header and their totals after the last category.
class CategorySummary : public CatalogueReport {
protected:
    CategorySummary(const QString& name, double categoryLeft, double categoryWidth,
                    const std::vector<budgetlayout::SummaryColumn>& columns, QObject* parent);
};

} // namespace reportlib
