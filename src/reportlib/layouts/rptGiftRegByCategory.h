#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

// "Gift Registry by Category": every registry item under its category, with its manufacturer,
// description, quantities registered and received, unit price and store. Its contents list each
// category with its items. The order is fixed.
class rptGiftRegByCategory : public CatalogueReport {
    Q_OBJECT

public:
    explicit rptGiftRegByCategory(QObject* parent = nullptr);

    // The catalogue fields both registry reports can be narrowed by, on their columns.
    static const SqlCriteria::ColumnMap& registryCriteria();

protected:
    void startReport() override;
};

} // namespace reportlib
