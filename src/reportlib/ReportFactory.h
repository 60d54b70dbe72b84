#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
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

// A new report of the layout `layout` (a class name such as "rptChecklist"), or nullptr when there
// is no such layout.
using LayoutMaker = std::unique_ptr<ReportBase> (*)(const QString& layout);

// A new report of `entry`'s layout with its presets set and its hidden sections hidden, or
// nullptr with the reason in `why` when the layout is missing, a preset does not apply or a
// hidden section is not in the layout: a report made anyway would print the wrong thing.
std::unique_ptr<ReportBase> makeReport(const ReportEntry& entry, LayoutMaker makeLayout, QString* why);

// The factory: hands out a new report object by its exact name, with its presets applied. The
// names and the layouts behind them are the caller's (the layouts' factory is layouts/LayoutTable.h).
class ReportFactory : public QObject {
    Q_OBJECT
    // Kept as given; no report the factory makes receives them (callers set them on the report).
    Q_PROPERTY(QString ConnectionString MEMBER m_connectionString)
    Q_PROPERTY(QVariant SQLWhere MEMBER m_sqlWhere)
    Q_PROPERTY(QVariant SQLOrderBy MEMBER m_sqlOrderBy)

public:
    // `entries` are the names, in the order they are compared; they outlive the factory.
    ReportFactory(const std::vector<ReportEntry>& entries, LayoutMaker makeLayout, QObject* parent = nullptr);

    // A new report (owned by the caller), or nullptr when the name, compared exactly with letter
    // case and blanks, is none of the report names, or when its report cannot be made as its
    // entry says (the reason is logged).
    Q_INVOKABLE QObject* GetNewReport(const QString& strReportName) const;

private:
    const std::vector<ReportEntry>& m_entries;
    LayoutMaker m_makeLayout;
    QString m_connectionString;
    QVariant m_sqlWhere;
    QVariant m_sqlOrderBy;
};

} // namespace reportlib
