#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

// "Gift Registry by Store": the registry items under the store they are registered at, each store
// with its address and contact block on a page of its own, its items grouped by category. Items
// without a store come first, under an empty store heading. Its contents list each store with its
// categories. The order is fixed.
class rptGiftRegByStore : public CatalogueReport {
    Q_OBJECT

public:
    explicit rptGiftRegByStore(QObject* parent = nullptr);

protected:
    void startReport() override;
};

} // namespace reportlib
