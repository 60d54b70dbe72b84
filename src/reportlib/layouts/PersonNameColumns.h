#pragma once
#include "reportlib/ReportBase.h"

#include <QString>

// A person named on paper as the windows and the cards name them (names::personName): the casual
// name where neither a first name nor a title is known, single blanks.
namespace reportlib {

// The columns personNameOf reads, from `table` (GuestNames or an alias of it), named after them:
// "GuestNames.GTitle AS GTitle, ..." for a SELECT's column list.
QString personNameColumns(const QString& table = QStringLiteral("GuestNames"));

// The name of the person of the report's current row, from the columns of personNameColumns.
QString personNameOf(const ReportBase& report);

// The same name made in the query, one column for a SELECT's list: "PERSONNAME(GuestNames.GTitle,
// ...) AS PersonName". A report that reads many rows reads one text a person instead of five, and
// composes each name once. The function must be known to the connection (addPersonNameFunction).
QString personNameColumn(const QString& table = QStringLiteral("GuestNames"));
void addPersonNameFunction(CDBConnection& db);

} // namespace reportlib
