#pragma once
#include "reportlib/layouts/PartySubReport.h"

namespace reportlib {

// The members of a family invited to a party other than its primary invitee, each with a box
// ticked when the member attends; placed by "RSVPs - Detailed" under each family.
class srptRSVPDetail : public PartySubReport {
    Q_OBJECT
    Q_PROPERTY(qint64 GroupID READ groupId WRITE setGroupId)

public:
    explicit srptRSVPDetail(QObject* parent = nullptr);

    qint64 groupId() const { return m_groupId; }
    void setGroupId(qint64 id) { m_groupId = id; }

protected:
    void reportStart() override;

private:
    qint64 m_groupId = 0;
};

} // namespace reportlib
