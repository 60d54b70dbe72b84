#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

// "Checklist - Tabular": one line per checklist task, in date and time order.
class rptChecklist : public CatalogueReport {
    Q_OBJECT

public:
    explicit rptChecklist(QObject* parent = nullptr);

protected:
    void startReport() override;
};

} // namespace reportlib
