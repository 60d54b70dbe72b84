#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

// "Gifts by Store": the families' gift descriptions grouped by the store of the gift, whatever
// order the caller chooses within a store. Families without a store come under "(Not Entered)".
class rptGiftsStore : public CatalogueReport {
    Q_OBJECT

public:
    explicit rptGiftsStore(QObject* parent = nullptr);

protected:
    void startReport() override;
};

} // namespace reportlib
