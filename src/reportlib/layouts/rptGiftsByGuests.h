#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

// "Gifts by Guests": family by family, each party the family is invited to with its main gift and
// monetary gift, the other gifts under it, and the family's monetary total. Its order is fixed and
// it lists every family: criteria only print in its heading.
class rptGiftsByGuests : public CatalogueReport {
    Q_OBJECT

public:
    explicit rptGiftsByGuests(QObject* parent = nullptr);

protected:
    void startReport() override;
};

} // namespace reportlib
