#pragma once
#include "shell/DatabaseCompaction.h"

#include <QString>
#include <optional>

// The start-up's work on the database and the wording of its failures, apart from any window,
// so that tests can run it against real files.
namespace shell {

QString databaseInUseMessage(const QString& productName, const QString& folder, const QString& databaseFileName);
QString databaseMissingMessage(const QString& productName, const QString& folder, const QString& databaseFileName);
QString unexpectedStartupMessage(int step, const QString& description);

struct StartupFailure {
    int step = 0;
    QString message;
};

// Start-up steps 4 to 15 for the edition `productName`: compacts its database `databaseFileName`
// in `folder`. Nothing comes back when the database is compacted and ready to open.
std::optional<StartupFailure> prepareDatabase(const QString& folder, const QString& productName,
                                              const QString& databaseFileName, const CompactionHook& hook = {});

} // namespace shell
