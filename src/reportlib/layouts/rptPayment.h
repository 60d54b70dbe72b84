#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

// "Wedding Pros - Payment Schedule": every instalment (deposit, payment 1, payment 2, balance) of
// the chosen worksheets, one line each in order of due date, with the grand total.
class rptPayment : public CatalogueReport {
    Q_OBJECT

public:
    explicit rptPayment(QObject* parent = nullptr);

protected:
    void startReport() override;
};

} // namespace reportlib
