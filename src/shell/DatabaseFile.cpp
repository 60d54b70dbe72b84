/*
 * Opens a database connection and, on failure, turns the thrown error into its message and primary
 * result code.
 */
#include "shell/DatabaseFile.h"

namespace shell {

OpenedFile openDatabaseFile(const QString& path, DbOpenMode mode)
{
    OpenedFile opened;
    try {
        opened.db = std::make_unique<CDBConnection>(path, mode);
    } catch (const DbOpenError& error) {
        opened.error = error.message();
        opened.code = primaryCode(error.nativeCode());
    }
    return opened;
}

// The low byte of the extended code, e.g. 1032 & 0xff = 8.
int primaryCode(const QString& nativeCode) { return nativeCode.toInt() & 0xff; }

} // namespace shell
