#pragma once
#include "reportlib/ReportBase.h"

#include <QVariant>

namespace reportlib {

// What the sub-reports placed under a party share: the properties a report's data control takes
// (connection, conditions and sort, kept as given: the parent report has applied its criteria
// already), the party they cover, and their one detail line in 9-point Arial.
class PartySubReport : public ReportBase {
    Q_OBJECT
    Q_PROPERTY(QString ConnectionString READ connectionString WRITE setConnectionString)
    Q_PROPERTY(QVariant SQLWhere READ sqlWhere WRITE setSqlWhere)
    Q_PROPERTY(QVariant SQLOrderBy READ sqlOrderBy WRITE setSqlOrderBy)
    Q_PROPERTY(qint64 PartyID READ partyId WRITE setPartyId)

public:
    qint64 partyId() const { return m_partyId; }
    void setPartyId(qint64 id) { m_partyId = id; }
    const QVariant& sqlWhere() const { return m_sqlWhere; }
    void setSqlWhere(const QVariant& where) { m_sqlWhere = where; }
    const QVariant& sqlOrderBy() const { return m_sqlOrderBy; }
    void setSqlOrderBy(const QVariant& orderBy) { m_sqlOrderBy = orderBy; }

protected:
    PartySubReport(const QString& name, Length detailHeight, QObject* parent);

    Section& detailLine() { return *m_detail; }
    // A name and its count beside it, right-aligned, on the detail line (places in twips).
    std::pair<Field*, Field*> addCount(const QString& nameControl, double nameLeft, double nameWidth, const QString& nameColumn,
                                       const QString& countControl, double countLeft, double countWidth, const QString& countColumn);

private:
    Section* m_detail = nullptr;
    qint64 m_partyId = 0;
    QVariant m_sqlWhere;
    QVariant m_sqlOrderBy;
};

} // namespace reportlib
