#include "guests/ImportRules.h"

#include "names/COrvFunctions.h"
#include "names/NameComposer.h"
#include "names/NameErrors.h"
#include "platform/DbRawRows.h"
#include "platform/DbValues.h"
#include "platform/RowLookup.h"
#include "platform/TextValues.h"

#include <QCoreApplication>
#include "guests/GuestRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

namespace guests {
namespace {

enum class Owner { Primary, Family, Partner, AddressLine2 };

struct Target {
    QString mappingName;
    QString column; // the database column, quoted where it is used
    Owner owner;
    int maxLength;  // what the column holds, so that an over-long text is named before the database refuses it
};

const std::vector<Target>& fieldMap()
{
    static const std::vector<Target> map{
        {QStringLiteral("Title"), QStringLiteral("GTitle"), Owner::Primary, 255},
        {QStringLiteral("First Name"), QStringLiteral("GFName"), Owner::Primary, 50},
        {QStringLiteral("Last Name"), QStringLiteral("GLName"), Owner::Primary, 50},
        {QStringLiteral("Suffix"), QStringLiteral("GSuffix"), Owner::Primary, 255},
        {QStringLiteral("Casual Name"), QStringLiteral("GCName"), Owner::Primary, 50},
        {QStringLiteral("Address (Line 1)"), QStringLiteral("Address"), Owner::Family, 255},
        {QStringLiteral("Address (Line 2)"), QStringLiteral("Address"), Owner::AddressLine2, 255},
        {QStringLiteral("City"), QStringLiteral("City"), Owner::Family, 255},
        {QStringLiteral("State"), QStringLiteral("State"), Owner::Family, 255},
        {QStringLiteral("Postal Code"), QStringLiteral("PostalCode"), Owner::Family, 10},
        {QStringLiteral("Country"), QStringLiteral("Country"), Owner::Family, 50},
        {QStringLiteral("Category"), QStringLiteral("Category"), Owner::Family, 255},
        {QStringLiteral("Home Phone"), QStringLiteral("HPhone"), Owner::Family, 17},
        {QStringLiteral("Work Phone"), QStringLiteral("WPhone"), Owner::Family, 17},
        {QStringLiteral("Fax"), QStringLiteral("FPhone"), Owner::Family, 17},
        {QStringLiteral("Mobile Phone"), QStringLiteral("MPhone"), Owner::Family, 17},
        {QStringLiteral("E-Mail"), QStringLiteral("E-Mail"), Owner::Family, 75},
        {QStringLiteral("Significant Other Title"), QStringLiteral("GTitle"), Owner::Partner, 255},
        {QStringLiteral("Significant Other First Name"), QStringLiteral("GFName"), Owner::Partner, 50},
        {QStringLiteral("Significant Other Last Name"), QStringLiteral("GLName"), Owner::Partner, 50},
        {QStringLiteral("Significant Other Casual Name"), QStringLiteral("GCName"), Owner::Partner, 50},
    };
    return map;
}

const Target* findTarget(const QString& mappingName)
{
    return platform::findRow(fieldMap(), &Target::mappingName, mappingName);
}

struct Field {
    const Target* target = nullptr;
    int column = 0;
    // Where the label composer reads the stored value, found once for the import; none when it
    // reads no such column.
    std::optional<QString> names::FamilyRecord::* family = nullptr;
    std::optional<QString> names::PersonRecord::* person = nullptr;
};

// The mapped columns of one import, worked out once from the mapping row.
struct FieldLists {
    std::vector<Field> family;
    std::vector<Field> primary;
    std::vector<Field> partner;
    int addressLine2 = -1;
    int firstNameColumn = -1;
    int lastNameColumn = -1;
    bool casualMapped = false;
};

// The columns the label composer reads, and where it reads them.
const std::pair<QLatin1StringView, std::optional<QString> names::FamilyRecord::*> FamilyLabelFields[] = {
    {QLatin1StringView("Address"), &names::FamilyRecord::address},
    {QLatin1StringView("City"), &names::FamilyRecord::city},
    {QLatin1StringView("State"), &names::FamilyRecord::state},
    {QLatin1StringView("PostalCode"), &names::FamilyRecord::postalCode},
    {QLatin1StringView("Country"), &names::FamilyRecord::country},
};
const std::pair<QLatin1StringView, std::optional<QString> names::PersonRecord::*> PersonLabelFields[] = {
    {QLatin1StringView("GTitle"), &names::PersonRecord::title},
    {QLatin1StringView("GFName"), &names::PersonRecord::firstName},
    {QLatin1StringView("GLName"), &names::PersonRecord::lastName},
    {QLatin1StringView("GCName"), &names::PersonRecord::casualName},
    {QLatin1StringView("GSuffix"), &names::PersonRecord::suffix},
};

// The member of the label composer's record that holds `column`, or none.
template <typename Member, typename Fields>
Member labelMember(const Fields& fields, const QString& column)
{
    for (const auto& [name, member] : fields)
        if (column == name)
            return member;
    return nullptr;
}

// A field of the mapping, with where the label composer reads its value.
Field fieldOf(const Target* target, int column)
{
    using FamilyMember = std::optional<QString> names::FamilyRecord::*;
    using PersonMember = std::optional<QString> names::PersonRecord::*;
    return {target, column, labelMember<FamilyMember>(FamilyLabelFields, target->column),
            labelMember<PersonMember>(PersonLabelFields, target->column)};
}

FieldLists buildFieldLists(const ImportGrid& grid)
{
    FieldLists lists;
    for (int column = 1; column < grid.columnCount(); ++column) {
        const QString& name = grid.cell(MappingRow, column);
        if (name.isEmpty())
            continue;
        const Target* target = findTarget(name);
        if (!target)
            continue;
        switch (target->owner) {
        case Owner::Primary:
            lists.primary.push_back(fieldOf(target, column));
            if (target->column == QLatin1String("GFName"))
                lists.firstNameColumn = column;
            else if (target->column == QLatin1String("GLName"))
                lists.lastNameColumn = column;
            else if (target->column == QLatin1String("GCName"))
                lists.casualMapped = true;
            break;
        case Owner::Family:
            lists.family.push_back(fieldOf(target, column));
            break;
        case Owner::AddressLine2:
            lists.addressLine2 = column;
            break;
        case Owner::Partner:
            lists.partner.push_back(fieldOf(target, column));
            break;
        }
    }
    return lists;
}

QString quoted(const QString& column) { return u'"' + column + u'"'; }

// Families outside the couple's: none of their persons holds "Bride" or "Groom" in any event.
const QString OutsideCouple = QStringLiteral(
    "GroupID NOT IN (SELECT GuestNames.GroupID FROM GuestNames INNER JOIN Roles ON GuestNames.GuestID = Roles.GuestID "
    "WHERE Roles.Role = :bride OR Roles.Role = :groom)");

SqlParams coupleRoles()
{
    return {{QStringLiteral(":bride"), QStringLiteral("Bride")}, {QStringLiteral(":groom"), QStringLiteral("Groom")}};
}

QString tr(const char* text) { return QCoreApplication::translate("frmImport", text); }

DbResult tooLong(const Target& target, const QString& value)
{
    return DbResult::failure(tr("The %1 \"%2\" is longer than the %3 characters its field holds.")
                                 .arg(target.mappingName, value, QString::number(target.maxLength)));
}

class Progress {
public:
    Progress(const ImportCallbacks& callbacks, int lastRow) : m_callbacks(callbacks), m_lastRow(lastRow) {}

    // The row counter over twice the last row: the rows fill the first half, the labels the rest.
    void show(qint32 rowCounter)
    {
        int percent = 0;
        if (m_lastRow > 0)
            percent = static_cast<int>(std::nearbyint(100.0 * rowCounter / (2.0 * m_lastRow)));
        percent = std::clamp(percent, 0, 100);
        if (percent != m_shown && m_callbacks.progress) {
            m_shown = percent;
            m_callbacks.progress(percent);
        }
    }
    void reset()
    {
        if (m_shown != 0 && m_callbacks.progress)
            m_callbacks.progress(0);
        m_shown = 0;
    }

private:
    const ImportCallbacks& m_callbacks;
    int m_lastRow = 0;
    int m_shown = 0;
};

struct NameConfiguration {
    DbResult result;
    qint32 options = 0;
    QString separator;
    QString showChildNamesAs;
};

NameConfiguration readNameConfiguration(const CDBConnection& db, qint64 eventId)
{
    NameConfiguration config;
    const DbRow<std::array<QVariant, 3>> read =
        db.readRow(QStringLiteral("SELECT DefaultLabelConfiguration, Separator, ShowChildNamesAs FROM Events "
                                  "WHERE EventID = :eventId"),
                   {{QStringLiteral(":eventId"), eventId}},
                   [](const QSqlQuery& row) { return std::array{row.value(0), row.value(1), row.value(2)}; });
    if (!read.result) {
        config.result = DbResult::failure(tr("The wedding's name settings could not be read."));
        return config;
    }
    if (!read.row) {
        config.result = DbResult::failure(tr("The wedding (event %1) was not found in the database.").arg(eventId));
        return config;
    }
    const std::array<QVariant, 3>& settings = *read.row;
    if (settings[0].isNull() || settings[1].isNull() || settings[2].isNull()) {
        config.result = DbResult::failure(tr("The wedding's name settings are incomplete."));
        return config;
    }
    config.options = static_cast<qint32>(settings[0].toLongLong());
    config.separator = settings[1].toString();
    config.showChildNamesAs = settings[2].toString();
    return config;
}

// Line breaks inside a quoted field come as the file has them; the program stores CR LF throughout.
QString withCrLf(const QString& text)
{
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return lines.replace(u'\n', QStringLiteral("\r\n"));
}

// The text as it will be stored, or none when it is longer than its column holds (`failure` then
// names the column and the text).
std::optional<QString> checkedValue(const Target& target, const QString& text, DbResult& failure)
{
    QString value = withCrLf(text);
    if (value.size() > target.maxLength) {
        failure = tooLong(target, value);
        return std::nullopt;
    }
    // An empty cell is stored as an empty text, never as a missing value.
    if (value.isNull())
        value = QStringLiteral("");
    return value;
}

// A new family or person as the database's column defaults leave it: empty texts, no children
// entered, no placeholder.
names::FamilyRecord newFamily()
{
    const QString empty = QStringLiteral("");
    return {empty, empty, empty, empty, empty, false};
}

names::PersonRecord newPerson(PersonType type)
{
    const QString empty = QStringLiteral("");
    names::PersonRecord person;
    person.type = static_cast<int>(type);
    person.title = person.firstName = person.casualName = person.lastName = person.suffix = empty;
    person.guestOf = false;
    return person;
}

// One data row made ready to write: its values checked, in the order of their statements'
// columns, and the records the label composer reads. Kept from row to row, so that its lists keep
// their room.
struct RowValues {
    std::vector<QString> family;  // the family's columns but its label
    std::vector<QString> primary; // the primary person's columns but the family and the type
    std::vector<QString> partner; // the same for the significant other, when the row names one
    bool partnerPresent = false;
    // A lone half of a surrogate pair is stored as the database converts it and reads back
    // otherwise: such a family is labelled from its stored rows, after the rows.
    bool halfPair = false;
    names::FamilyRecord familyRecord;
    std::vector<names::PersonRecord> persons;
};

// Reads the data rows of the grid as the import writes them.
class RowReader {
public:
    enum class Read { Skipped, Ready, TooLong };

    RowReader(const ImportGrid& grid, const FieldLists& lists)
        : m_grid(grid), m_lists(lists), m_casual(*findTarget(QStringLiteral("Casual Name")))
    {
    }

    // Skipped when the row has neither a first nor a last name; TooLong, with `failure` naming the
    // column and the text, when a value is longer than its column holds.
    Read read(int row, RowValues& values, DbResult& failure) const
    {
        const QString firstName = m_grid.cell(row, m_lists.firstNameColumn).trimmed();
        if (firstName.isEmpty() && m_grid.cell(row, m_lists.lastNameColumn).trimmed().isEmpty())
            return Read::Skipped;

        values.halfPair = false;
        values.family.clear();
        values.primary.clear();
        values.partner.clear();
        values.familyRecord = newFamily();
        for (const Field& field : m_lists.family) {
            QString value = m_grid.cell(row, field.column).trimmed();
            if (field.target->column == QLatin1String("Address") && m_lists.addressLine2 >= 0)
                value += QStringLiteral("\r\n") + m_grid.cell(row, m_lists.addressLine2).trimmed();
            if (!take(values, values.family, *field.target, value, failure,
                      field.family ? &(values.familyRecord.*field.family) : nullptr))
                return Read::TooLong;
        }
        if (m_lists.family.empty())
            values.family.push_back(QStringLiteral(""));

        values.persons.assign(1, newPerson(PersonType::Primary));
        for (const Field& field : m_lists.primary)
            if (!take(values, values.primary, *field.target, m_grid.cell(row, field.column).trimmed(), failure,
                      field.person ? &(values.persons[0].*field.person) : nullptr))
                return Read::TooLong;
        if (!m_lists.casualMapped
            && !take(values, values.primary, m_casual, firstName, failure, &values.persons[0].casualName))
            return Read::TooLong;

        // Any filled cell of the significant other's makes the row a couple. Every cell is stored
        // without blanks of any kind at its ends (text::storedInput), as the windows store what is typed.
        values.partnerPresent = false;
        for (const Field& field : m_lists.partner)
            values.partnerPresent = values.partnerPresent || !m_grid.cell(row, field.column).trimmed().isEmpty();
        if (values.partnerPresent) {
            values.persons.push_back(newPerson(PersonType::Partner));
            for (const Field& field : m_lists.partner)
                if (!take(values, values.partner, *field.target, text::storedInput(m_grid.cell(row, field.column)), failure,
                          field.person ? &(values.persons[1].*field.person) : nullptr))
                    return Read::TooLong;
        }
        return Read::Ready;
    }

private:
    // The text as it is stored, appended to `into` and kept where the label composer reads it.
    static bool take(RowValues& values, std::vector<QString>& into, const Target& target, const QString& text,
                     DbResult& failure, std::optional<QString>* forLabel)
    {
        std::optional<QString> value = checkedValue(target, text, failure);
        if (!value)
            return false;
        values.halfPair = values.halfPair || std::any_of(value->cbegin(), value->cend(), [](QChar c) { return c.isSurrogate(); });
        if (forLabel)
            *forLabel = *value;
        into.push_back(std::move(*value));
        return true;
    }

    const ImportGrid& m_grid;
    const FieldLists& m_lists;
    const Target& m_casual;
};

// The label the row's family is written with: the column's empty default where it cannot be
// composed (the reason then joins `failures`) or is composed from the stored rows later.
QString labelOf(const RowValues& values, const names::NameConfig& config, std::vector<DbResult>& failures)
{
    if (values.halfPair)
        return QStringLiteral("");
    const names::Composed composed =
        names::composeFamily(values.familyRecord, values.persons, config, names::Composition::FamilyLabel);
    if (!composed.result)
        failures.push_back(composed.result);
    else if (composed.names)
        return composed.names->name;
    return QStringLiteral("");
}

// "INSERT INTO table ("A", "B") VALUES (?, ?), (?, ?) ...": `rows` rows bound by position.
QString insertRows(const QString& table, const QStringList& columns, int rows)
{
    QStringList quotedColumns;
    for (const QString& column : columns)
        quotedColumns << quoted(column);
    QString row = QStringLiteral("(?");
    for (qsizetype i = 1; i < columns.size(); ++i)
        row += QStringLiteral(", ?");
    row += u')';
    QStringList values;
    for (int i = 0; i < rows; ++i)
        values << row;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(table, quotedColumns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

// Writes the families and their persons in batches: one INSERT of many rows takes SQLite's
// cursors, its start and its halt once for the batch, where an INSERT a row took them for every
// row. AUTOINCREMENT gives the families of a batch the ids that follow the last one written, one
// after another, and the persons are written in the order of their families, the primary person
// before the significant other: every id is the one a row at a time gave.
class BatchWriter {
public:
    static constexpr int Rows = 32;

    // `familyColumns` and the persons' columns are the mapped ones (the label last of the family's,
    // the family and the type not among the persons'); a person's column the other kind of person
    // maps and it does not is written as the column's default, an empty text.
    BatchWriter(const CDBConnection& db, const QStringList& familyColumns, const QStringList& primaryColumns,
                const QStringList& partnerColumns)
        : m_db(db), m_familyColumns(familyColumns)
    {
        m_personColumns = primaryColumns;
        for (const QString& column : partnerColumns)
            if (!m_personColumns.contains(column))
                m_personColumns << column;
        for (const QString& column : std::as_const(m_personColumns)) {
            m_primaryAt.push_back(static_cast<int>(primaryColumns.indexOf(column)));
            m_partnerAt.push_back(static_cast<int>(partnerColumns.indexOf(column)));
        }
        m_personColumns << QStringLiteral("GroupID") << QStringLiteral("Type");
        m_pending.resize(Rows);
        m_labels.resize(Rows);
        m_rows.resize(Rows);
    }

    // Takes the row's family and persons, written once a batch is full.
    DbResult add(const RowValues& values, const QString& label, int gridRow)
    {
        m_pending[static_cast<std::size_t>(m_count)] = values;
        m_labels[static_cast<std::size_t>(m_count)] = label;
        m_rows[static_cast<std::size_t>(m_count)] = gridRow;
        return ++m_count == Rows ? writeFamilies() : DbResult();
    }
    // Writes what is left.
    DbResult finish()
    {
        if (const DbResult written = writeFamilies(); !written)
            return written;
        return writePersons();
    }
    // The families holding half of a surrogate pair, to be labelled from their stored rows.
    const std::vector<qint64>& labelledFromStore() const { return m_labelledFromStore; }
    // The grid row of the batch being written when a write failed.
    int failedRow() const { return m_failedRow; }

private:
    db::RawStatement& statement(std::map<int, std::unique_ptr<db::RawStatement>>& prepared, const QString& table,
                                const QStringList& columns, int rows)
    {
        std::unique_ptr<db::RawStatement>& made = prepared[rows];
        if (!made)
            made = std::make_unique<db::RawStatement>(m_db, insertRows(table, columns, rows));
        return *made;
    }

    DbResult writeFamilies()
    {
        if (m_count == 0)
            return {};
        db::RawStatement& insert = statement(m_familyInserts, QStringLiteral("GroupIDs"), m_familyColumns, m_count);
        int position = 0;
        for (int i = 0; i < m_count; ++i) {
            for (const QString& value : m_pending[static_cast<std::size_t>(i)].family)
                insert.bindPosition(++position, value);
            insert.bindPosition(++position, m_labels[static_cast<std::size_t>(i)]);
        }
        if (const DbResult added = insert.runBound(); !added) {
            m_failedRow = m_rows[0];
            return added;
        }
        const qint64 firstId = m_db.lastInsertId() - m_count + 1;
        const int count = m_count;
        m_count = 0;
        for (int i = 0; i < count; ++i) {
            const RowValues& values = m_pending[static_cast<std::size_t>(i)];
            const qint64 groupId = firstId + i;
            if (values.halfPair)
                m_labelledFromStore.push_back(groupId);
            if (const DbResult added = addPerson(values.primary, m_primaryAt, groupId, PersonType::Primary, m_rows[static_cast<std::size_t>(i)]); !added)
                return added;
            if (values.partnerPresent) {
                if (const DbResult added = addPerson(values.partner, m_partnerAt, groupId, PersonType::Partner, m_rows[static_cast<std::size_t>(i)]); !added)
                    return added;
            }
        }
        return {};
    }

    DbResult addPerson(const std::vector<QString>& values, const std::vector<int>& at, qint64 groupId, PersonType type, int gridRow)
    {
        if (m_persons == 0)
            m_personsFirstRow = gridRow;
        for (const int index : at)
            m_personValues.push_back(index >= 0 ? values[static_cast<std::size_t>(index)] : QStringLiteral(""));
        m_personKeys.push_back(groupId);
        m_personKeys.push_back(static_cast<qint64>(type));
        return ++m_persons == Rows ? writePersons() : DbResult();
    }

    DbResult writePersons()
    {
        if (m_persons == 0)
            return {};
        db::RawStatement& insert = statement(m_personInserts, QStringLiteral("GuestNames"), m_personColumns, m_persons);
        const std::size_t texts = m_primaryAt.size();
        int position = 0;
        for (int i = 0; i < m_persons; ++i) {
            for (std::size_t c = 0; c < texts; ++c)
                insert.bindPosition(++position, m_personValues[static_cast<std::size_t>(i) * texts + c]);
            insert.bindPosition(++position, m_personKeys[static_cast<std::size_t>(2 * i)]);
            insert.bindPosition(++position, m_personKeys[static_cast<std::size_t>(2 * i + 1)]);
        }
        m_persons = 0;
        m_personValues.clear();
        m_personKeys.clear();
        if (const DbResult added = insert.runBound(); !added) {
            m_failedRow = m_personsFirstRow;
            return added;
        }
        return {};
    }

    const CDBConnection& m_db;
    QStringList m_familyColumns;
    QStringList m_personColumns;
    // For each text column of the persons, its place among the primary's and the partner's values.
    std::vector<int> m_primaryAt;
    std::vector<int> m_partnerAt;
    std::map<int, std::unique_ptr<db::RawStatement>> m_familyInserts;
    std::map<int, std::unique_ptr<db::RawStatement>> m_personInserts;
    std::vector<RowValues> m_pending;
    std::vector<QString> m_labels;
    std::vector<int> m_rows;
    int m_count = 0;
    std::vector<QString> m_personValues;
    std::vector<qint64> m_personKeys;
    int m_persons = 0;
    int m_personsFirstRow = 0;
    std::vector<qint64> m_labelledFromStore;
    int m_failedRow = 0;
};

} // namespace

std::vector<QString> composeImportLabels(const ImportGrid& grid, FirstRow firstRow, const names::NameConfig& config)
{
    std::vector<QString> labels;
    const FieldLists lists = buildFieldLists(grid);
    if (lists.firstNameColumn < 0 || lists.lastNameColumn < 0)
        return labels;
    const RowReader reader(grid, lists);
    RowValues values;
    std::vector<DbResult> failures;
    for (int row = ImportGrid::firstDataRow(firstRow); row < grid.rowCount(); ++row) {
        DbResult failure;
        const RowReader::Read read = reader.read(row, values, failure);
        if (read == RowReader::Read::TooLong)
            break;
        if (read == RowReader::Read::Ready)
            labels.push_back(labelOf(values, config, failures));
    }
    return labels;
}

std::optional<MappedTwice> columnsMappedTwice(const ImportGrid& grid)
{
    const auto caption = [&grid](int column) {
        const QString& shown = grid.cell(CaptionRow, column);
        return shown.isEmpty() ? tr("Column %1").arg(column) : shown;
    };
    for (int column = 1; column < grid.columnCount(); ++column) {
        const QString& name = grid.cell(MappingRow, column);
        if (name.isEmpty() || !findTarget(name))
            continue;
        for (int other = column + 1; other < grid.columnCount(); ++other)
            if (grid.cell(MappingRow, other) == name)
                return MappedTwice{name, caption(column), caption(other)};
    }
    return std::nullopt;
}

QString mappedTwiceText(const MappedTwice& twice)
{
    return tr("%1 and %2 are both mapped to \"%3\", so one of them would not be imported.  Choose another name for "
              "one of the two columns, or leave its name blank, and then import again.")
        .arg(twice.firstColumn, twice.secondColumn, twice.name);
}

bool firstAndLastMapped(const ImportGrid& grid)
{
    const FieldLists lists = buildFieldLists(grid);
    return lists.firstNameColumn >= 0 && lists.lastNameColumn >= 0;
}

ImportOutcome importMappedRows(CDBConnection& db, qint64 eventId, const ImportGrid& grid, FirstRow firstRow,
                               ImportMode mode, const ImportCallbacks& callbacks)
{
    ImportOutcome outcome;
    if (columnsMappedTwice(grid)) {
        outcome.status = ImportOutcome::Status::MappedTwice;
        return outcome;
    }
    const FieldLists lists = buildFieldLists(grid);
    if (lists.firstNameColumn < 0 || lists.lastNameColumn < 0) {
        outcome.status = ImportOutcome::Status::NamesNotMapped;
        return outcome;
    }

    Progress progress(callbacks, grid.lastRow());
    const auto fail = [&](const DbResult& failure) {
        outcome.status = ImportOutcome::Status::Failed;
        outcome.failure = failure;
        progress.reset();
        return outcome;
    };

    DbTransaction transaction(db);
    if (!transaction.active())
        return fail(transaction.result());

    const NameConfiguration config = readNameConfiguration(db, eventId);
    if (!config.result)
        return fail(config.result);

    if (mode == ImportMode::Replace) {
        const DbResult deleted = db.exec(QStringLiteral("DELETE FROM GroupIDs WHERE ") + OutsideCouple, coupleRoles());
        if (!deleted)
            return fail(deleted);
    }
    // The families already there outside the couple's are labelled again after the rows; the new
    // ones get their label from the row itself, as they are written.
    const DbRows<qint64> earlier =
        db.readRows(QStringLiteral("SELECT GroupID FROM GroupIDs WHERE ") + OutsideCouple, coupleRoles(),
                    [](const QSqlQuery& row) { return row.value(0).toLongLong(); });
    if (!earlier.result)
        return fail(DbResult::failure(tr("The families to label could not be read.")));

    // The statements, prepared once: their columns follow the mapping; every value is bound.
    QStringList familyColumns;
    for (const Field& field : lists.family)
        familyColumns << field.target->column;
    const bool addressOnly = familyColumns.isEmpty();
    if (addressOnly)
        familyColumns << QStringLiteral("Address");
    familyColumns << QStringLiteral("Label");
    QStringList primaryColumns;
    for (const Field& field : lists.primary)
        primaryColumns << field.target->column;
    if (!lists.casualMapped)
        primaryColumns << QStringLiteral("GCName");
    QStringList partnerColumns;
    for (const Field& field : lists.partner)
        partnerColumns << field.target->column;
    BatchWriter writer(db, familyColumns, primaryColumns, partnerColumns);

    const names::NameConfig labelConfig{config.options, config.separator, config.showChildNamesAs};
    // The failures are told after the commit, so that no message waits with the database held.
    std::vector<DbResult> labelFailures;
    // Every value of a row is checked before anything of it is written: the label is composed
    // from them and stored with the family.
    const RowReader reader(grid, lists);
    RowValues values;
    for (int row = ImportGrid::firstDataRow(firstRow); row < grid.rowCount(); ++row) {
        outcome.row = row;
        DbResult failure;
        const RowReader::Read read = reader.read(row, values, failure);
        if (read == RowReader::Read::TooLong)
            return fail(failure);
        if (read == RowReader::Read::Skipped) {
            ++outcome.counts.skipped;
            progress.show(row);
            continue;
        }

        if (const DbResult added = writer.add(values, labelOf(values, labelConfig, labelFailures), row); !added) {
            outcome.row = writer.failedRow();
            return fail(added);
        }
        if (values.partnerPresent)
            ++outcome.counts.couples;
        else
            ++outcome.counts.singles;
        ++outcome.counts.total;
        progress.show(row);
    }

    if (const DbResult added = writer.finish(); !added) {
        outcome.row = writer.failedRow();
        return fail(added);
    }
    const std::vector<qint64>& labelledFromStore = writer.labelledFromStore();
    outcome.row = grid.rowCount() + outcome.counts.total - static_cast<qint32>(labelledFromStore.size());
    // The labels in the same transaction as the families: an import cut short anywhere leaves
    // either no new family or every one with its label.
    std::vector<qint64> families = earlier.rows;
    families.insert(families.end(), labelledFromStore.begin(), labelledFromStore.end());
    const names::COrvFunctions composer;
    // All labels in one pass; should one family's label fail, each is composed on its own so that
    // only that family keeps its former label.
    const DbResult batch = families.empty()
        ? DbResult()
        : composer.CreateLabelsForGroups(families, config.options, config.separator, config.showChildNamesAs, db);
    if (batch) {
        outcome.row += static_cast<qint32>(families.size());
        progress.show(outcome.row);
    } else {
        for (const qint64 groupId : families) {
            const DbResult label =
                composer.CreateLabelForGroup(groupId, config.options, config.separator, config.showChildNamesAs, db);
            if (!label)
                labelFailures.push_back(label);
            ++outcome.row;
            progress.show(outcome.row);
        }
    }
    const DbResult committed = transaction.commit();
    if (!committed)
        return fail(committed);
    if (callbacks.labelFailed) {
        for (const DbResult& failure : labelFailures)
            callbacks.labelFailed(failure);
    }
    progress.reset();
    return outcome;
}

QString importReportText(const ImportCounts& counts)
{
    return tr("Import was succesful!\r\n\t# Skipped Rows (names were missing) : %1\r\n\t# Singles:%2\r\n\t# Couples:%3"
              "\r\n\tTotal Family and Friends added: %4")
        .arg(counts.skipped)
        .arg(counts.singles)
        .arg(counts.couples)
        .arg(counts.total);
}

QString importFailureText(const ImportOutcome& outcome)
{
    // The program's own words first: the failure's description may be the database's.
    return tr("The import stopped.  %1Row: %2").arg(outcome.failure.message(), QString::number(outcome.row));
}

QString namesNotMappedText()
{
    return tr("At a minimum, you must map the first name and the last name to your import file.");
}

} // namespace guests
