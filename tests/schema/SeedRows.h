#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <QVariantList>
#include <vector>

// Reading the shipped contents in the seed tests: every row of a fixed query, as plain values.
namespace seedtest {

using Row = QVariantList;

// All rows of `sql`; a failing query is a test failure, so an empty result never passes unseen.
std::vector<Row> rows(const CDBConnection& db, const QString& sql, const SqlParams& params = {});

// The single number `sql` yields (a count, a sum).
double number(const CDBConnection& db, const QString& sql, const SqlParams& params = {});

// How a name reads to the database's unique indexes: without surrounding blanks, case folded.
QString nameKey(const QVariant& name);

} // namespace seedtest
