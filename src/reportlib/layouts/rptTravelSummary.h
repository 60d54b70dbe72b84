#pragma once
#include "reportlib/layouts/RsvpReport.h"

namespace reportlib {

// "Guest Travel Summary": per party its four counts, then per family with an attending member and
// an arrival or check-in date a block with the arrival, the accommodation with its rooms, and the
// departure.
class rptTravelSummary : public RsvpReport {
    Q_OBJECT

public:
    explicit rptTravelSummary(QObject* parent = nullptr);

protected:
    void startReport() override;
    void noData() override;
};

} // namespace reportlib
