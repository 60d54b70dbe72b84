#pragma once
#include "reportlib/layouts/PartySubReport.h"

namespace reportlib {

// The members of a family invited to a party other than its primary invitee, each with a box
// ticked when the member attends; placed by "RSVPs - Detailed" under each family.
class srptRSVPDetail : public FamilySubReport {
    Q_OBJECT

public:
    explicit srptRSVPDetail(QObject* parent = nullptr);

protected:
    void reportStart() override;
};

} // namespace reportlib
