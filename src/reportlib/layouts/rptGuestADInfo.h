#pragma once
#include "reportlib/layouts/VariantReports.h"

namespace reportlib {

// "Guest Arrival Information" (Mode 0) and "Guest Departure Information" (any other Mode): per
// party, the invited families with travel details of that direction, one line each with how many
// of them attend, the date, time, place, carrier and number, hotel and whether a ride is wanted,
// and the party's total of attending persons.
class rptGuestADInfo : public ModeReport {
public:
    explicit rptGuestADInfo(QObject* parent = nullptr);

protected:
    void startReport() override;
};

} // namespace reportlib
