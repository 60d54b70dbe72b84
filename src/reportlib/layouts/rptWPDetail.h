#pragma once
#include "reportlib/layouts/VariantReports.h"

namespace reportlib {

// "Wedding Pros - Estimates": per professional its contact, delivery and payment particulars, then
// the lines of its quote with sub total, tax and tip at the quote's own rates and grand total.
// "Wedding Pros - Contact Information" is the same report with the quote's sections hidden.
class rptWPDetail : public WorksheetReport {
public:
    explicit rptWPDetail(QObject* parent = nullptr);

protected:
    void startReport() override;

private:
    void addCompanyBlock(Section& block);

    bool m_showLines = true;
};

} // namespace reportlib
