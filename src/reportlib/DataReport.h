#pragma once
#include "reportlib/ReportBase.h"

#include <QVariant>

namespace reportlib {

// The properties through which a report is given its data by name: the connection, the conditions
// and the sort (as built by contract::criteriaValue and sortValue). What they mean is the
// deriving report's to decide.
class DataReport : public ReportBase {
    Q_OBJECT
    Q_PROPERTY(QString ConnectionString READ connectionString WRITE setConnectionString)
    Q_PROPERTY(QVariant SQLWhere MEMBER m_sqlWhere)
    Q_PROPERTY(QVariant SQLOrderBy MEMBER m_sqlOrderBy)

public:
    const QVariant& sqlWhere() const { return m_sqlWhere; }
    void setSqlWhere(const QVariant& where) { m_sqlWhere = where; }
    const QVariant& sqlOrderBy() const { return m_sqlOrderBy; }

protected:
    using ReportBase::ReportBase;

private:
    QVariant m_sqlWhere;
    QVariant m_sqlOrderBy;
};

} // namespace reportlib
