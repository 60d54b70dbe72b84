/*
 * Offers two routes to the same composed person name. One selects the five name parts and composes
 * them per row in C++. The other registers a PERSONNAME SQL function on the connection, which
 * composes the name inside the query. Both pass title, first, casual, last and suffix to
 * names::personName in that order.
 */
#include "reportlib/layouts/PersonNameColumns.h"

#include "names/PersonName.h"

namespace reportlib {

QString personNameColumns(const QString& table)
{
    // Every %1 takes the same table name.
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

QString personNameColumn(const QString& table)
{
    return QStringLiteral("PERSONNAME(%1.GTitle, %1.GFName, %1.GCName, %1.GLName, %1.GSuffix) AS PersonName").arg(table);
}

void addPersonNameFunction(CDBConnection& db)
{
    // The five arguments arrive in the order personNameColumn lists them, so the two orders must
    // change together.
    db.addTextFunction("PERSONNAME", 5, [](const QString* parts) { return names::personName(parts[0], parts[1], parts[2], parts[3], parts[4]); });
}

} // namespace reportlib
