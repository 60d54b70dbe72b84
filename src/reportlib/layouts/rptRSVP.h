#pragma once
#include "reportlib/layouts/RsvpReport.h"

namespace reportlib {

// "RSVPs - One-line": per party, one line per invited family with its answer, its attending
// members, its RSVP note and its category.
class rptRSVP : public RsvpReport {
    Q_OBJECT

public:
    explicit rptRSVP(QObject* parent = nullptr);

protected:
    void startReport() override;
};

} // namespace reportlib
