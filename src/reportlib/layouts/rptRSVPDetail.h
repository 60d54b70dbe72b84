#pragma once
#include "reportlib/layouts/RsvpReport.h"

namespace reportlib {

class srptRSVPDetail;

// "RSVPs - Detailed": per party, each invited family's line (last name, answer, RSVP note,
// category), its primary invitee with an attendance box, then its other invited members.
class rptRSVPDetail : public RsvpReport {
    Q_OBJECT

public:
    explicit rptRSVPDetail(QObject* parent = nullptr);

protected:
    void startReport() override;

private:
    // One sub-report serves every family: each family's row points it at the family.
    srptRSVPDetail* m_members = nullptr;
};

} // namespace reportlib
