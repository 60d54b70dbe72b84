#include "shell/StartupSteps.h"

#include <QCoreApplication>
#include <QDir>

namespace shell {
namespace {
QString tr(const char* text) { return QCoreApplication::translate("shell::Startup", text); }

QString databasePath(const QString& folder, const QString& databaseFileName)
{
    return QDir::toNativeSeparators(QDir(folder).filePath(databaseFileName));
}

} // namespace

QString databaseInUseMessage(const QString& productName, const QString& folder, const QString& databaseFileName)
{
    return tr("The %1 database is in use  or is marked as read only.  Please make sure that another application "
              "is not accessing the database or that the file %2 is not read only.")
        .arg(productName, databasePath(folder, databaseFileName));
}

QString databaseMissingMessage(const QString& productName, const QString& folder, const QString& databaseFileName)
{
    return tr("The %1 database (%2) is missing.  You need to locate a valid file or backup and copy it to the "
              "above directory, and make sure that the file is named %3.")
        .arg(productName, databasePath(folder, databaseFileName), databaseFileName);
}

QString unexpectedStartupMessage(int step, const QString& description)
{
    return tr("An unexpected error has occurred in Sub Main - Line %1 : %2.  ").arg(step).arg(description);
}

std::optional<StartupFailure> prepareDatabase(const QString& folder, const QString& productName,
                                              const QString& databaseFileName, const CompactionHook& hook)
{
    if (databaseFileName.isEmpty())
        return StartupFailure{4, unexpectedStartupMessage(4, tr("Unknown product name %1").arg(productName))};

    const CompactionResult result = compactDatabase(folder, databaseFileName, hook);
    switch (result.outcome) {
    case CompactionResult::Outcome::Compacted:
        return std::nullopt;
    case CompactionResult::Outcome::Missing:
        return StartupFailure{result.step, databaseMissingMessage(productName, folder, databaseFileName)};
    case CompactionResult::Outcome::InUseOrReadOnly:
        return StartupFailure{result.step, databaseInUseMessage(productName, folder, databaseFileName)};
    case CompactionResult::Outcome::Failed:
        break;
    }
    return StartupFailure{result.step, unexpectedStartupMessage(result.step, result.description)};
}

} // namespace shell
