/*
 * Builds the wording of every database failure at start-up and runs the database step itself.
 * prepareDatabase hands the work to compactDatabase and turns its outcome into either nothing
 * (success) or a StartupFailure that holds a step, a user message and a log detail. All the
 * messages are translated in one shared context. The file-problem messages are built through
 * aboutFile, so they all carry the same advice and the same native-separator path. On success the
 * compaction's lock is passed to the caller, and leftover partial files beside the database are
 * removed.
 */
#include "shell/StartupSteps.h"

#include "shell/BackupRestore.h"
#include "shell/StartupLog.h"

#include <QCoreApplication>
#include <QDir>

namespace shell {
namespace {
// Each text is translated in the "shell::Startup" context, so these strings are found among that
// context's translations rather than under a context of their own.
QString startupText(const char* text) { return QCoreApplication::translate("shell::Startup", text); }

QString databasePath(const QString& folder, const QString& databaseFileName)
{
    // The path is joined with '/' and then turned native; for example folder "C:/Prog" and file
    // "x.db" give "C:\Prog\x.db" on Windows, while other systems keep the slashes.
    return QDir::toNativeSeparators(QDir(folder).filePath(databaseFileName));
}

// A message about a database file that cannot serve: what is wrong with it (%1 the product, %2
// the file's path), then the advice every such file shares (%3 its name).
QString aboutFile(const char* problem, const QString& productName, const QString& folder, const QString& databaseFileName)
{
    // The problem and the advice are translated separately and joined with two spaces. One
    // multi-argument arg() then fills %1, %2 and %3 across the joined text, so the advice's %3
    // gets the file name even though the problem text holds only %1 and %2.
    return (startupText(problem) + QStringLiteral("  ")
            + startupText("You need to locate a valid file or backup and copy it to the above directory, "
                          "and make sure that the file is named %3."))
        .arg(productName, databasePath(folder, databaseFileName), databaseFileName);
}

} // namespace

QString databaseInUseMessage(const QString& productName, const QString& folder, const QString& databaseFileName)
{
    // Unlike the other file messages, this one has no copy-a-backup advice; it fills only %1
    // (product) and %2 (native path).
    return startupText(
               "The %1 database is in use  or is marked as read only.  Please make sure that another application "
               "is not accessing the database or that the file %2 is not read only.")
        .arg(productName, databasePath(folder, databaseFileName));
}

QString databaseMissingMessage(const QString& productName, const QString& folder, const QString& databaseFileName)
{
    // Missing, empty, not-ours and damaged differ only in their first sentence; the advice
    // sentence comes from aboutFile.
    return aboutFile("The %1 database (%2) is missing.", productName, folder, databaseFileName);
}

// The files that are there but cannot serve share the missing database's advice.
QString databaseEmptyMessage(const QString& productName, const QString& folder, const QString& databaseFileName)
{
    return aboutFile("The %1 database (%2) is empty.", productName, folder, databaseFileName);
}

QString databaseNotOursMessage(const QString& productName, const QString& folder, const QString& databaseFileName)
{
    // The markers appear as %2 before %1; arg() fills them by number, not by position, so the path
    // still goes to %2.
    return aboutFile("The file %2 is not a %1 4 database.", productName, folder, databaseFileName);
}

QString databaseDamagedMessage(const QString& productName, const QString& folder, const QString& databaseFileName)
{
    return aboutFile("The %1 database (%2) is damaged.", productName, folder, databaseFileName);
}

QString unexpectedStartupMessage(int step, const QString& description)
{
    return startupText("An unexpected error has occurred in Sub Main - Line %1 : %2.  ").arg(step).arg(description);
}

std::optional<StartupFailure> prepareDatabase(const QString& folder, const QString& productName,
                                              const QString& databaseFileName, const CompactionHook& hook,
                                              std::shared_ptr<DatabaseLock>* heldLock)
{
    // An empty file name means the edition gave no database. This fails as step 4 before any
    // compaction, and the detail is empty, so Startup logs no refusal line.
    if (databaseFileName.isEmpty())
        return StartupFailure{
            4, unexpectedStartupMessage(4, startupText("Unknown product name %1").arg(productName)), {}};

    // The result carries the outcome, the step where compaction stopped, a description in the
    // system's words and, on success, the database lock.
    CompactionResult result = compactDatabase(folder, databaseFileName, hook);
    QString message;
    switch (result.outcome) {
    // LeftAsIs counts as success: the reason is logged and control falls through to the Compacted
    // path.
    case CompactionResult::Outcome::LeftAsIs:
        qCInfo(lcStartup) << "the database is used as it is, not compacted:" << result.description;
        [[fallthrough]];
    case CompactionResult::Outcome::Compacted:
        // Holding the database, no restore of another program can be under way beside it.
        removeStalePartFiles(QDir(folder).filePath(databaseFileName));
        // With a null heldLock the lock is not kept past this call; with a pointer, the caller
        // becomes its holder.
        if (heldLock)
            *heldLock = std::move(result.lock);
        return std::nullopt;
    case CompactionResult::Outcome::Missing:
        message = databaseMissingMessage(productName, folder, databaseFileName);
        break;
    case CompactionResult::Outcome::InUseOrReadOnly:
        message = databaseInUseMessage(productName, folder, databaseFileName);
        break;
    case CompactionResult::Outcome::Empty:
        message = databaseEmptyMessage(productName, folder, databaseFileName);
        break;
    case CompactionResult::Outcome::NotOurs:
        message = databaseNotOursMessage(productName, folder, databaseFileName);
        break;
    case CompactionResult::Outcome::Damaged:
        message = databaseDamagedMessage(productName, folder, databaseFileName);
        break;
    case CompactionResult::Outcome::Failed:
        message = unexpectedStartupMessage(result.step, result.description);
        break;
    }
    // Every failure keeps compaction's own step and description. Startup copies that step into its
    // step counter and logs the description only when it is not empty.
    return StartupFailure{result.step, message, result.description};
}

} // namespace shell
