#pragma once
#include "reportlib/ReportBase.h"

namespace reportlib {

// How many attending guests of a party chose each menu item: placed by the menu selections and
// party statistics reports, which give it the party and the connection.
class srptMenuSelectionsSummary : public ReportBase {
    Q_OBJECT
    Q_PROPERTY(QString ConnectionString READ connectionString WRITE setConnectionString)
    Q_PROPERTY(QVariant SQLWhere READ sqlWhere WRITE setSqlWhere)
    Q_PROPERTY(QVariant SQLOrderBy READ sqlOrderBy WRITE setSqlOrderBy)
    Q_PROPERTY(qint64 PartyID READ partyId WRITE setPartyId)

public:
    explicit srptMenuSelectionsSummary(QObject* parent = nullptr);

    qint64 partyId() const { return m_partyId; }
    void setPartyId(qint64 id) { m_partyId = id; }
    // Kept as given; the summary always covers the whole party.
    const QVariant& sqlWhere() const { return m_sqlWhere; }
    void setSqlWhere(const QVariant& where) { m_sqlWhere = where; }
    const QVariant& sqlOrderBy() const { return m_sqlOrderBy; }
    void setSqlOrderBy(const QVariant& orderBy) { m_sqlOrderBy = orderBy; }

protected:
    void reportStart() override;

private:
    qint64 m_partyId = 0;
    QVariant m_sqlWhere;
    QVariant m_sqlOrderBy;
};

} // namespace reportlib
