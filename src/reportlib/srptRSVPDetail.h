#pragma once
#include "reportlib/ReportBase.h"

namespace reportlib {

// The members of a family invited to a party other than its primary invitee, each with a box
// ticked when the member attends; placed by "RSVPs - Detailed" under each family.
class srptRSVPDetail : public ReportBase {
    Q_OBJECT
    Q_PROPERTY(QString ConnectionString READ connectionString WRITE setConnectionString)
    Q_PROPERTY(QVariant SQLWhere READ sqlWhere WRITE setSqlWhere)
    Q_PROPERTY(QVariant SQLOrderBy READ sqlOrderBy WRITE setSqlOrderBy)
    Q_PROPERTY(qint64 GroupID READ groupId WRITE setGroupId)
    Q_PROPERTY(qint64 PartyID READ partyId WRITE setPartyId)

public:
    explicit srptRSVPDetail(QObject* parent = nullptr);

    qint64 groupId() const { return m_groupId; }
    void setGroupId(qint64 id) { m_groupId = id; }
    qint64 partyId() const { return m_partyId; }
    void setPartyId(qint64 id) { m_partyId = id; }
    // Kept as given: the family and the party already passed the criteria in the parent report.
    const QVariant& sqlWhere() const { return m_sqlWhere; }
    void setSqlWhere(const QVariant& where) { m_sqlWhere = where; }
    const QVariant& sqlOrderBy() const { return m_sqlOrderBy; }
    void setSqlOrderBy(const QVariant& orderBy) { m_sqlOrderBy = orderBy; }

protected:
    void reportStart() override;

private:
    qint64 m_groupId = 0;
    qint64 m_partyId = 0;
    QVariant m_sqlWhere;
    QVariant m_sqlOrderBy;
};

} // namespace reportlib
