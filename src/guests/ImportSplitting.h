#pragma once
#include "guests/ImportGrid.h"

#include <QString>
#include <functional>
#include <optional>

// Couple splitting in the import grid: files often hold a couple in one line, with both titles in
// one field ("Mr. and Mrs."), both first names in one field ("John and Jane Smith"), or a whole
// name in the first-name field. After each edit of a cell the import window offers, step by step
// and only after asking, to move the second person's parts into the significant other's columns
// and the last name into its own column.
namespace guests {

// Kept by the window from one edit to the next and cleared by every load.
struct SplitFlags {
    bool namesSplit = false; // two titles or two first names were split
    bool firstLast = false;  // whole names were split into first and last name
};

enum class SplitQuestion { TwoTitles, TwoFirstNames, LastNameInFirstName };

// The question's text, naming the edition's product.
QString splitQuestionText(SplitQuestion question);

// A text holding two names at " and " (first choice) or " & ", blanks and case counting.
struct SeparatorSplit {
    QString left; // the first name or title, trimmed
    QString rest; // what follows the separator, trimmed
};
std::optional<SeparatorSplit> splitAtSeparator(const QString& text);

// Answers Yes (true) or No to a question.
using AskSplit = std::function<bool(SplitQuestion)>;

struct SplitRun {
    bool changed = false;     // cells were rewritten or columns appended
    bool fitColumns = false;  // the column widths should follow the new contents
};

// Runs the steps after the cell (row, column) was edited; `flags` carry over between edits.
SplitRun splitCouples(ImportGrid& grid, SplitFlags& flags, FirstRow firstRow, int row, int column,
                      const AskSplit& ask);

} // namespace guests
