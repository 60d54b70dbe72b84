#pragma once
#include "platform/CDBConnection.h"
#include "support/TextPrinting.h"

#include <QString>
#include <QStringList>
#include <map>
#include <ostream>

// Helpers the seeding and wizard tests share.
namespace seedtest {

// Row counts of every table, and the next keys handed out: equal snapshots mean nothing was kept.
std::map<QString, qint64> snapshot(const CDBConnection& db);

// The rows of a query as "a|b|c" texts, Null shown as "<null>".
QStringList rows(const CDBConnection& db, const QString& sql);

qint64 count(const CDBConnection& db, const QString& sql);

// Makes the next INSERT into `table` fail: a temporary trigger on this connection only.
void failInsertsInto(const CDBConnection& db, const QString& table);

// Stationery templates of each kind, so that the default setup rows can be told apart.
void addStationeryTemplates(const CDBConnection& db);

} // namespace seedtest
