#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

// "Wedding Pros - Estimates": per professional its contact, delivery and payment particulars, then
// the lines of its quote with sub total, tax and tip at the quote's own rates and grand total.
// "Wedding Pros - Contact Information" is the same report with the quote's sections hidden.
class rptWPDetail : public CatalogueReport {
    Q_OBJECT
    Q_PROPERTY(int WorkSheetType READ workSheetType WRITE setWorkSheetType)

public:
    explicit rptWPDetail(QObject* parent = nullptr);

    int workSheetType() const { return m_workSheetType; }
    void setWorkSheetType(int type) { m_workSheetType = type; }

protected:
    void startReport() override;

private:
    void addCompanyBlock(Section& block);

    int m_workSheetType = 2;
    bool m_showLines = true;
};

} // namespace reportlib
