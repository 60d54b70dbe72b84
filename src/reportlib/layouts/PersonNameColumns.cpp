#include "reportlib/layouts/PersonNameColumns.h"

#include "names/PersonName.h"

namespace reportlib {

QString personNameColumns(const QString& table)
{
    return QStringLiteral("%1.GTitle AS GTitle, %1.GFName AS GFName, %1.GCName AS GCName, %1.GLName AS GLName, "
                          "%1.GSuffix AS GSuffix")
        .arg(table);
}

QString personNameOf(const ReportBase& report)
{
    const auto text = [&report](const QString& column) { return report.value(column).toString(); };
    return names::personName(text(QStringLiteral("GTitle")), text(QStringLiteral("GFName")), text(QStringLiteral("GCName")),
                             text(QStringLiteral("GLName")), text(QStringLiteral("GSuffix")));
}

} // namespace reportlib
