#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <QStringList>

struct sqlite3;

namespace sqlscript {

// Runs every statement of `script` on an open SQLite handle, stopping at the first failure.
DbResult run(sqlite3* handle, const QString& script);

// Builds a new database file at `path` from the scripts, in order, inside one transaction.
// The file is written under a temporary name and moved into place only when complete,
// and an existing file at `path` is never touched: the call then fails.
DbResult createDatabase(const QString& path, const QStringList& scriptFiles);

} // namespace sqlscript
