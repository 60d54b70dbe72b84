#pragma once
#include "shell/DatabaseCompaction.h"

#include <QString>
#include <memory>
#include <optional>

// The start-up's work on the database and the wording of its failures, apart from any window,
// so that tests can run it against real files.
namespace shell {

QString databaseInUseMessage(const QString& productName, const QString& folder, const QString& databaseFileName);
QString databaseMissingMessage(const QString& productName, const QString& folder, const QString& databaseFileName);
QString unexpectedStartupMessage(int step, const QString& description);
// A database file that is there but cannot serve: empty, not this program's, or damaged.
QString databaseEmptyMessage(const QString& productName, const QString& folder, const QString& databaseFileName);
QString databaseNotOursMessage(const QString& productName, const QString& folder, const QString& databaseFileName);
QString databaseDamagedMessage(const QString& productName, const QString& folder, const QString& databaseFileName);

struct StartupFailure {
    int step = 0;
    QString message;
    // What went wrong in the database's own or the system's words, for the log.
    QString detail;
};

// Start-up steps 4 to 15 for the edition `productName`: compacts its database `databaseFileName`
// in `folder` and clears away partial files that killed restores left beside it. Nothing comes
// back when the database is compacted and ready to open; `heldLock` then receives the database's
// shared lock, which the program holds while it runs.
std::optional<StartupFailure> prepareDatabase(const QString& folder, const QString& productName,
                                              const QString& databaseFileName, const CompactionHook& hook = {},
                                              std::shared_ptr<DatabaseLock>* heldLock = nullptr);

} // namespace shell
