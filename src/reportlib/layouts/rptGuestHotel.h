#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

// "Guest Hotel Information": per party and hotel, the invited families staying there with how
// many of them attend, their check-in and check-out dates, the rooms they booked and their RSVP
// note.
class rptGuestHotel : public CatalogueReport {
    Q_OBJECT

public:
    explicit rptGuestHotel(QObject* parent = nullptr);

protected:
    void startReport() override;
};

} // namespace reportlib
