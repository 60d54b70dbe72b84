#pragma once
#include "guests/ImportGrid.h"
#include "names/NameConfig.h"
#include "platform/CDBConnection.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Turns the mapped rows of the import grid into families: one family per data row with its primary
// person and, where the row names one, a significant other; then the label of every family outside
// the couple's is composed with the wedding's name configuration. All of it is one transaction.
namespace guests {

enum class ImportMode {
    Add,     // "Add to list of Family and Friends"
    Replace, // every family but the bride's and the groom's goes first
};

struct ImportCounts {
    qint32 skipped = 0; // rows without a first and a last name
    qint32 singles = 0;
    qint32 couples = 0;
    qint32 total = 0;
};

struct ImportOutcome {
    enum class Status { Imported, NamesNotMapped, MappedTwice, Failed };
    Status status = Status::Imported;
    // Why the import failed; nothing of the run remains.
    DbResult failure;
    // The grid row being written when it failed; past the last row, one more per family labelled.
    qint32 row = 0;
    ImportCounts counts;
};

struct ImportCallbacks {
    // The share done, 0 to 100; called only when it changes.
    std::function<void(int percent)> progress;
    // A family whose label could not be composed; the import goes on with the next family.
    std::function<void(const DbResult& failure)> labelFailed;
};

// Two columns that the mapping row gives the same name: one of them would be lost, so the import
// refuses to run until the user settles it.
struct MappedTwice {
    QString name;         // the column name both carry
    QString firstColumn;  // their captions, left to right
    QString secondColumn;
};
std::optional<MappedTwice> columnsMappedTwice(const ImportGrid& grid);
// "Column 3 and Column 5 are both mapped to ..."
QString mappedTwiceText(const MappedTwice& twice);

// Whether the mapping row names a column for the first and for the last name; without both the
// import touches nothing, not even the database connection.
bool firstAndLastMapped(const ImportGrid& grid);

// Imports the data rows of `grid` on `db` for the wedding `eventId`. Touches nothing when a name is
// mapped to two columns (MappedTwice) or the first or last name to none (NamesNotMapped).
ImportOutcome importMappedRows(CDBConnection& db, qint64 eventId, const ImportGrid& grid, FirstRow firstRow,
                               ImportMode mode, const ImportCallbacks& callbacks = {});

// The labels an import of `grid` composes, in the order of its families, without the database:
// each row's values read and checked, its persons made (one, or a couple) and its family's label
// composed. The import's own work, which the import benchmark measures apart from the writes.
std::vector<QString> composeImportLabels(const ImportGrid& grid, FirstRow firstRow, const names::NameConfig& config);

// The closing report of a successful import.
QString importReportText(const ImportCounts& counts);
// "The import stopped.  ", the failure's description, immediately followed by "Row: " and the row.
QString importFailureText(const ImportOutcome& outcome);
// Shown when the first or the last name has no column.
QString namesNotMappedText();

} // namespace guests
