#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// The rows of a query as "a|b|c" texts, Null shown as "<null>": one line per row compares and
// prints well in an expectation. A failing query fails the test.
QStringList rowsText(const CDBConnection& db, const QString& sql, const SqlParams& params = {});

} // namespace testsupport
