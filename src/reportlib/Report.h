#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace reportlib {

class ReportBase;

// One name the factory answers to: the layout it makes and what it sets on the new report.
struct ReportEntry {
    QString name;
    QString layout; // empty: the name is known and answers nothing
    std::vector<std::pair<QString, QVariant>> preset;
    QStringList hiddenSections;
};

// The names, in the order they are compared. This table and the layouts one live with the layouts,
// in layouts/LayoutTable.cpp: a new report adds its lines there.
const std::vector<ReportEntry>& reportEntries();
// A new report of the layout `layout` (a class name such as "rptChecklist"), or nullptr when the
// library holds no such layout.
std::unique_ptr<ReportBase> makeLayout(const QString& layout);
// A new report of `entry`'s layout with its presets set and its hidden sections hidden, or
// nullptr with the reason in `why` when the layout is missing, a preset does not apply or a
// hidden section is not in the layout: a report made anyway would print the wrong thing.
std::unique_ptr<ReportBase> makeReport(const ReportEntry& entry, QString* why);

// The factory: hands out a new report object by its exact name, with its presets applied.
class Report : public QObject {
    Q_OBJECT
    // Kept as given; no report the factory makes receives them (callers set them on the report).
    Q_PROPERTY(QString ConnectionString READ connectionString WRITE setConnectionString)
    Q_PROPERTY(QVariant SQLWhere READ sqlWhere WRITE setSqlWhere)
    Q_PROPERTY(QVariant SQLOrderBy READ sqlOrderBy WRITE setSqlOrderBy)

public:
    explicit Report(QObject* parent = nullptr);

    const QString& connectionString() const { return m_connectionString; }
    void setConnectionString(const QString& connection) { m_connectionString = connection; }
    const QVariant& sqlWhere() const { return m_sqlWhere; }
    void setSqlWhere(const QVariant& where) { m_sqlWhere = where; }
    const QVariant& sqlOrderBy() const { return m_sqlOrderBy; }
    void setSqlOrderBy(const QVariant& orderBy) { m_sqlOrderBy = orderBy; }

    // A new report (owned by the caller), or nullptr when the name, compared exactly with letter
    // case and blanks, is none of the report names, or when its report cannot be made as its
    // entry says (the reason is logged).
    Q_INVOKABLE QObject* GetNewReport(const QString& strReportName) const;

private:
    QString m_connectionString;
    QVariant m_sqlWhere;
    QVariant m_sqlOrderBy;
};

} // namespace reportlib
