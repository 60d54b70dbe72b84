#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

// "Wedding Party": the people holding a role in the wedding, the bride's side in the left column
// and the groom's side in the right, each column a srptWeddingParty. Roles belong to the whole
// database: the criteria print in the header and narrow nothing.
class rptWeddingParty : public CatalogueReport {
    Q_OBJECT

public:
    explicit rptWeddingParty(QObject* parent = nullptr);

protected:
    void startReport() override;
};

} // namespace reportlib
