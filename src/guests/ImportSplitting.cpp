#include "guests/ImportSplitting.h"

#include "platform/Edition.h"

#include <QCoreApplication>

namespace guests {
namespace {

bool holdsTwoNames(const QString& text) { return splitAtSeparator(text).has_value(); }

// The columns one run works with; -1 where the mapping row names none. The rightmost counts.
struct RunColumns {
    int first = -1;
    int last = -1;
    int partnerLast = -1;
    FirstRow firstRow = FirstRow::Data;
};

RunColumns scanMapping(const ImportGrid& grid)
{
    RunColumns found;
    for (int column = 0; column < grid.columnCount(); ++column) {
        const QString& name = grid.cell(MappingRow, column);
        if (name == mapping::FirstName)
            found.first = column;
        else if (name == mapping::LastName)
            found.last = column;
        else if (name == mapping::PartnerLastName)
            found.partnerLast = column;
    }
    return found;
}

int firstRowWith(const ImportGrid& grid, int from, const std::function<bool(int)>& test)
{
    for (int row = from; row < grid.rowCount(); ++row)
        if (test(row))
            return row;
    return -1;
}

// The column a second person's part goes to: the one mapped to `name` already, else a column of the
// file that its names row calls so and that is not mapped yet (it is mapped now), else a new column.
// So a file that has the significant other's column of its own keeps it, and no two columns end up
// mapped to one name.
int partnerColumn(ImportGrid& grid, const QString& name, FirstRow firstRow, ImportGrid::Caption caption)
{
    for (int column = 1; column < grid.columnCount(); ++column)
        if (grid.cell(MappingRow, column) == name)
            return column;
    if (firstRow == FirstRow::ColumnNames) {
        const int namesRow = ImportGrid::firstDataRow(firstRow) - 1;
        for (int column = 1; column < grid.columnCount(); ++column) {
            if (grid.cell(MappingRow, column).isEmpty()
                && grid.cell(namesRow, column).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
                grid.setCell(MappingRow, column, name);
                return column;
            }
        }
    }
    return grid.appendColumn(name, caption);
}

// A significant-other cell the file filled itself is never overwritten.
bool holdsOwnValue(const ImportGrid& grid, int row, int column) { return !grid.cell(row, column).trimmed().isEmpty(); }

void copyLastNameToPartner(ImportGrid& grid, RunColumns& columns, int row)
{
    if (columns.last < 0)
        return;
    if (columns.partnerLast < 0)
        columns.partnerLast = partnerColumn(grid, mapping::PartnerLastName, columns.firstRow, ImportGrid::Caption::None);
    if (!holdsOwnValue(grid, row, columns.partnerLast))
        grid.setCell(row, columns.partnerLast, grid.cell(row, columns.last));
}

// A row holds a second person when a split put one there, or when one of the significant other's
// own columns is filled in it.
bool holdsPartner(const ImportGrid& grid, int row)
{
    if (grid.splitMark(row) == 1)
        return true;
    for (int column = 1; column < grid.columnCount(); ++column) {
        const QString& name = grid.cell(MappingRow, column);
        if ((name == mapping::PartnerTitle || name == mapping::PartnerFirstName || name == mapping::PartnerCasualName)
            && !grid.cell(row, column).trimmed().isEmpty())
            return true;
    }
    return false;
}

// A first-name cell that still holds a last name, in a row whose last name is not filled yet.
bool holdsWholeName(const ImportGrid& grid, const RunColumns& columns, int row)
{
    return grid.cell(row, columns.first).trimmed().contains(u' ') && grid.cell(row, columns.last).trimmed().isEmpty();
}

// Which two values a cell of a run may hold for the primary person and the significant other.
enum class TwoValues { Titles, FirstNames };

// Moves the second of two titles or first names to the significant other's column, once the user
// agrees; false when no cell holds two or the user declines.
bool splitTwoValues(ImportGrid& grid, SplitFlags& flags, RunColumns& columns, int dataStart, int column,
                    const AskSplit& ask, TwoValues kind)
{
    const int found = firstRowWith(grid, dataStart, [&](int row) { return holdsTwoNames(grid.cell(row, column)); });
    const bool titles = kind == TwoValues::Titles;
    if (found < 0 || !ask(titles ? SplitQuestion::TwoTitles : SplitQuestion::TwoFirstNames))
        return false;
    flags.namesSplit = true;
    const int partner = partnerColumn(grid, titles ? mapping::PartnerTitle : mapping::PartnerFirstName, columns.firstRow,
                                      ImportGrid::Caption::Numbered);
    for (int row = found; row < grid.rowCount(); ++row) {
        const std::optional<SeparatorSplit> split = splitAtSeparator(grid.cell(row, column));
        // A row whose significant other the file names already stays as it is.
        if (!split || holdsOwnValue(grid, row, partner))
            continue;
        QString left = split->left;
        QString second = split->rest;
        // "John and Jane Smith": Jane is the second first name, Smith stays with John.
        const qsizetype blank = titles ? -1 : split->rest.indexOf(u' ');
        if (blank >= 0) {
            second = split->rest.left(blank).trimmed();
            left = left + u' ' + split->rest.mid(blank + 1);
        }
        grid.setCell(row, column, left.trimmed());
        grid.setCell(row, partner, second.trimmed());
        grid.setSplitMark(row, 1);
        copyLastNameToPartner(grid, columns, row);
    }
    return true;
}

bool copySplitLastNames(ImportGrid& grid, const SplitFlags& flags, RunColumns& columns, int dataStart, int column)
{
    columns.last = column;
    if (!flags.namesSplit)
        return false;
    if (columns.partnerLast < 0)
        columns.partnerLast = partnerColumn(grid, mapping::PartnerLastName, columns.firstRow, ImportGrid::Caption::Numbered);
    for (int row = dataStart; row < grid.rowCount(); ++row)
        if (grid.splitMark(row) == 1)
            grid.setCell(row, columns.partnerLast, grid.cell(row, columns.last));
    return true;
}

bool splitWholeNames(ImportGrid& grid, SplitFlags& flags, const RunColumns& columns, int dataStart, const AskSplit& ask)
{
    const int found = firstRowWith(grid, dataStart, [&](int row) { return holdsWholeName(grid, columns, row); });
    if (found < 0 || !ask(SplitQuestion::LastNameInFirstName))
        return false;
    for (int row = found; row < grid.rowCount(); ++row) {
        if (!holdsWholeName(grid, columns, row))
            continue;
        const QString whole = grid.cell(row, columns.first).trimmed();
        const qsizetype blank = whole.indexOf(u' ');
        // "Mary Ann Lee": Mary, and "Ann Lee" as the last name, blanks kept.
        const QString last = whole.mid(blank + 1).trimmed();
        grid.setCell(row, columns.first, whole.left(blank));
        grid.setCell(row, columns.last, last);
        if (columns.partnerLast >= 0 && holdsPartner(grid, row) && grid.cell(row, columns.partnerLast).trimmed().isEmpty())
            grid.setCell(row, columns.partnerLast, last);
    }
    flags.firstLast = true;
    return true;
}

} // namespace

QString splitQuestionText(SplitQuestion question)
{
    const QString product = edition::productName();
    switch (question) {
    case SplitQuestion::TwoTitles:
        return QCoreApplication::translate(
                   "frmImport",
                   "%1 has determined that you have two titles in the title column.  %1 tracks family and friends as "
                   "individuals (a primary family member and a significant other). Would you like %1 to map the "
                   "second name to the \"Significant Other Title\" column?")
            .arg(product);
    case SplitQuestion::TwoFirstNames:
        return QCoreApplication::translate(
                   "frmImport",
                   "%1 has determined that you have two names in the first name column.  %1 tracks family and friends "
                   "as individuals (a primary family member and a significant other). Would you like %1 to map the "
                   "second name to the \"Significant Other First Name\" column?")
            .arg(product);
    case SplitQuestion::LastNameInFirstName:
        return QCoreApplication::translate(
                   "frmImport",
                   "%1 has suspects that you have the first name and last name in the same column in some of the "
                   "rows.  %1 tracks family and friends by first name and last name in two seperate fields. Would you "
                   "like %1 to remove the last name from the first name field and copy it to the \"Last Name\" column?")
            .arg(product);
    }
    return {};
}

std::optional<SeparatorSplit> splitAtSeparator(const QString& text)
{
    static const QString andSeparator = QStringLiteral(" and ");
    static const QString ampersand = QStringLiteral(" & ");
    qsizetype at = text.indexOf(andSeparator);
    qsizetype length = andSeparator.size();
    if (at < 0) {
        at = text.indexOf(ampersand);
        length = ampersand.size();
    }
    if (at < 0)
        return std::nullopt;
    // Only the separator goes: "John and Roland Smith" keeps the "and" inside "Roland".
    return SeparatorSplit{text.left(at).trimmed(), text.mid(at + length).trimmed()};
}

SplitRun splitCouples(ImportGrid& grid, SplitFlags& flags, FirstRow firstRow, int row, int column, const AskSplit& ask)
{
    SplitRun run;
    const QString text = grid.cell(row, column);
    const int dataStart = ImportGrid::firstDataRow(firstRow);
    RunColumns columns = scanMapping(grid);
    columns.firstRow = firstRow;

    if (text == mapping::Title && splitTwoValues(grid, flags, columns, dataStart, column, ask, TwoValues::Titles))
        run.changed = run.fitColumns = true;
    if (text == mapping::FirstName && splitTwoValues(grid, flags, columns, dataStart, column, ask, TwoValues::FirstNames))
        run.changed = run.fitColumns = true;
    if (text == mapping::LastName && copySplitLastNames(grid, flags, columns, dataStart, column))
        run.changed = true;
    if (columns.first >= 0 && columns.last >= 0 && !flags.firstLast
        && splitWholeNames(grid, flags, columns, dataStart, ask))
        run.changed = run.fitColumns = true;
    return run;
}

} // namespace guests
