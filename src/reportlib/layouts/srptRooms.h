#pragma once
#include "reportlib/layouts/PartySubReport.h"

namespace reportlib {

// The hotel rooms one family booked for one party: room type, nights and whether non-smoking;
// placed under each family by the hotel and travel reports.
class srptRooms : public PartySubReport {
    Q_OBJECT
    Q_PROPERTY(qint64 GroupID READ groupId WRITE setGroupId)

public:
    explicit srptRooms(QObject* parent = nullptr);

    qint64 groupId() const { return m_groupId; }
    void setGroupId(qint64 id) { m_groupId = id; }

protected:
    void reportStart() override;

private:
    qint64 m_groupId = 0;
};

} // namespace reportlib
