#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <memory>

namespace shell {

// A connection to a database file, or why it could not be had: the database's words and SQLite's
// primary result code.
struct OpenedFile {
    std::unique_ptr<CDBConnection> db;
    QString error;
    int code = 0;
    bool ok() const { return db != nullptr; }
};
OpenedFile openDatabaseFile(const QString& path, DbOpenMode mode);

// SQLite's primary result code of an extended code given as text ("1032" is SQLITE_READONLY).
int primaryCode(const QString& nativeCode);

} // namespace shell
