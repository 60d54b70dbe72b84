#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

// "Gifts by Party": party by party, every invited family with its names, its gift description and
// other gifts, its monetary gift and whether the gift was received and thanked for, and the
// party's monetary total.
class rptGiftsParty : public CatalogueReport {
    Q_OBJECT

public:
    explicit rptGiftsParty(QObject* parent = nullptr);

protected:
    void startReport() override;

private:
    void formatFamily();
    // The family's other gifts for the party, one "quantity item" per line.
    QString otherGifts(const QVariant& partyGroupId);
};

} // namespace reportlib
