#pragma once
#include "reportlib/layouts/PartySubReport.h"

namespace reportlib {

// The hotel rooms one family booked for one party: room type, nights and whether non-smoking;
// placed under each family by the hotel and travel reports.
class srptRooms : public FamilySubReport {
    Q_OBJECT

public:
    explicit srptRooms(QObject* parent = nullptr);

protected:
    void reportStart() override;
};

} // namespace reportlib
