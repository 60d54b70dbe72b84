// Importing a 10,000-row spreadsheet export into a fresh wedding: reading and parsing the file,
// filling the grid, writing the families in one transaction and composing every family's label;
// and the import beside the sqlite3 shell's `.import` of the same file, the least an import does;
// with it, the floor these tables set (the rows the program wrote, inserted again plainly) and the
// import's own work apart from the database (reading the file, the couples, the labels).
#include "guests/DelimitedText.h"
#include "guests/ImportRules.h"
#include "names/NameConfig.h"
#include "platform/CDBConnection.h"
#include "platform/Edition.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"
#include "support/PlainSqlite.h"

#include <QProcess>
#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char* const FirstNames[] = {"John", "Mary", "Ann", "Robert", "Linda", "James", "Zoë", "Jürgen", "Siobhán", "Kenji"};
const char* const LastNames[] = {"Smith", "O'Neil", "García", "Müller", "Lee", "Nowak", "Brown", "Dupré", "Watanabe", "Hansen"};

QString writeExport(const QString& path, int rows)
{
    QString text = QStringLiteral("Title,First Name,Last Name,Address,City,State,Zip,Phone,E-mail,Partner\r\n");
    for (int i = 0; i < rows; ++i) {
        const QString first = QString::fromUtf8(FirstNames[i % 10]);
        const QString last = QString::fromUtf8(LastNames[(i / 10) % 10]);
        text += QStringLiteral("%1,%2,%3,\"%4 Oak Street, Apt %5\",Springfield,IL,62704,555-%6,%2.%3%4@example.com,%7\r\n")
                    .arg(i % 3 == 0 ? QStringLiteral("Mr. and Mrs.") : QStringLiteral("Ms."), first, last)
                    .arg(i + 1)
                    .arg(i % 40)
                    .arg(i % 10000, 4, 10, QLatin1Char('0'))
                    .arg(i % 3 == 0 ? QStringLiteral("Jane") : QString());
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void freshDatabase(const QString& folder)
{
    QFile::remove(edition::databasePath());
    QString pristine = qEnvironmentVariable("ORV_PRISTINE_DB");
    if (pristine.isEmpty())
        pristine = QStringLiteral(ORV_PRISTINE_DB_DEFAULT);
    if (!QFile::copy(pristine, edition::databasePath()))
        qFatal("cannot copy %s to %s", qPrintable(pristine), qPrintable(folder));
    QFile::setPermissions(edition::databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    CDBConnection db;
    db.exec(QStringLiteral("INSERT INTO Events (EventTypeID, EventName) VALUES (1, 'Smith \\ Lee Wedding')"));
}

const char* const Mapping[] = {"Title", "First Name", "Last Name", "Address (Line 1)", "City", "State",
                               "Postal Code", "Home Phone", "E-Mail", "Significant Other First Name"};

void BM_ImportTenThousandRows(benchmark::State& state)
{
    QTemporaryDir dir;
    edition::setProductName(QString::fromLatin1(edition::MainProduct));
    edition::setProgramFolder(dir.path());
    const QString path = writeExport(dir.filePath(QStringLiteral("guests.csv")), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        freshDatabase(dir.path());
        state.ResumeTiming();

        const guests::TextFileRead read = guests::readTextFile(path);
        const guests::DelimitedParse parse = guests::parseDelimited(read.text, QStringLiteral(","));
        guests::ImportGrid grid;
        grid.load(parse.rows);
        for (int c = 0; c < 10; ++c)
            grid.setCell(guests::MappingRow, c + 1, QString::fromLatin1(Mapping[c]));
        CDBConnection db;
        const qint64 eventId = db.value(QStringLiteral("SELECT EventID FROM Events")).toLongLong();
        const guests::ImportOutcome outcome =
            guests::importMappedRows(db, eventId, grid, guests::FirstRow::ColumnNames, guests::ImportMode::Add);
        if (outcome.status != guests::ImportOutcome::Status::Imported || outcome.counts.total != state.range(0))
            state.SkipWithError(qPrintable(outcome.failure.message()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportTenThousandRows)->Arg(benchsupport::sized(10000, 200))->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));

// The fields of one CSV record from `at` on (quotes doubled inside quoted fields); `at` moves past
// its line end. What the sqlite3 shell's CSV reader does, and no more.
std::vector<std::string> csvRecord(const std::string& text, std::size_t& at)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (quoted) {
            if (c != '"')
                fields.back() += c;
            else if (at + 1 < text.size() && text[at + 1] == '"')
                fields.back() += text[++at];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c == '\n') {
            ++at;
            break;
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

// `sqlite3 DB ".import --csv FILE GuestImport"` in process: the file read, a table of text columns
// named by its first line, every later line inserted through one statement in one transaction.
void plainCsvImport(const QString& database, const QString& csv)
{
    using benchsupport::PlainStatement;
    QFile file(csv);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(csv));
    const QByteArray bytes = file.readAll();
    const std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::size_t at = 0;
    const std::vector<std::string> header = csvRecord(text, at);
    std::string create = "CREATE TABLE GuestImport(";
    std::string insert = "INSERT INTO GuestImport VALUES(";
    for (std::size_t c = 0; c < header.size(); ++c) {
        create += (c ? ",\"" : "\"") + header[c] + "\" TEXT";
        insert += c ? ",?" : "?";
    }
    benchsupport::PlainDb db(database);
    db.exec("BEGIN");
    db.exec((create + ")").c_str());
    PlainStatement row(db, (insert + ")").c_str());
    while (at < text.size()) {
        const std::vector<std::string> fields = csvRecord(text, at);
        for (std::size_t c = 0; c < header.size(); ++c)
            row.bindUtf8(static_cast<int>(c + 1), c < fields.size() ? std::string_view(fields[c]) : std::string_view());
        row.run();
    }
    db.exec("COMMIT");
}

// The same as a whole process: the sqlite3 shell started on the file.
void shellCsvImport(const QString& database, const QString& csv)
{
    const QStringList arguments{database, QStringLiteral(".import --csv %1 GuestImport").arg(csv)};
    if (QProcess::execute(QStringLiteral("sqlite3"), arguments) != 0)
        qFatal("sqlite3 .import failed");
}

qint64 importedRows(const QString& table)
{
    const CDBConnection db;
    return db.value(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong();
}

// The rows an import left in the wedding's tables, each value as SQLite stored it, to be written
// again into a fresh wedding: the least any import of this file into these tables must do.
class WrittenRows {
public:
    // The tables with more rows than in `before`, families before the persons who belong to them.
    void take(const QString& imported, const QString& before)
    {
        benchsupport::PlainDb db(imported);
        benchsupport::PlainStatement attach(db, "ATTACH ?1 AS before");
        attach.bind(1, before);
        attach.run();
        benchsupport::PlainStatement tables(db, "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name = 'GuestNames', name");
        std::vector<std::string> names;
        tables.run([&](sqlite3_stmt* s) { names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))); });
        for (const std::string& name : names) {
            benchsupport::PlainStatement grown(db, ("SELECT (SELECT count(*) FROM main.\"" + name + "\") - (SELECT count(*) FROM before.\"" + name + "\")").c_str());
            qint64 more = 0;
            grown.run([&](sqlite3_stmt* s) { more = sqlite3_column_int64(s, 0); });
            if (more <= 0)
                continue;
            Table table;
            benchsupport::PlainStatement rows(db, ("SELECT * FROM main.\"" + name + "\" WHERE rowid NOT IN (SELECT rowid FROM before.\"" + name + "\") ORDER BY rowid").c_str());
            rows.run([&](sqlite3_stmt* s) {
                table.columns = sqlite3_column_count(s);
                for (int c = 0; c < table.columns; ++c)
                    table.values.push_back(Stored::of(s, c));
            });
            table.name = name;
            m_tables.push_back(std::move(table));
        }
        m_taken = true;
    }
    bool taken() const { return m_taken; }

    // Every value bound as stored, in INSERTs of BatchRows rows (the rest in one of its own), each
    // prepared once, one transaction: a table's rows in batches cost SQLite far less than a
    // statement a row (its cursors opened and the statement halted once a batch).
    static constexpr std::size_t BatchRows = 32;
    [[gnu::noinline]] void insertInto(const QString& database) const
    {
        benchsupport::PlainDb db(database);
        db.exec("BEGIN");
        for (const Table& table : m_tables) {
            const auto columns = static_cast<std::size_t>(table.columns);
            const std::size_t rows = table.values.size() / columns;
            sqlite3_stmt* batch = prepareRows(db, table, BatchRows);
            sqlite3_stmt* rest = rows % BatchRows ? prepareRows(db, table, rows % BatchRows) : nullptr;
            for (std::size_t row = 0; row < rows; row += BatchRows) {
                const std::size_t count = std::min(BatchRows, rows - row);
                sqlite3_stmt* statement = count == BatchRows ? batch : rest;
                for (std::size_t v = 0; v < count * columns; ++v)
                    table.values[row * columns + v].bind(statement, static_cast<int>(v + 1));
                if (sqlite3_step(statement) != SQLITE_DONE)
                    benchsupport::plainFailed(db.handle(), table.name.c_str());
                sqlite3_reset(statement);
            }
            sqlite3_finalize(batch);
            sqlite3_finalize(rest);
        }
        db.exec("COMMIT");
    }

private:
    // A value as SQLite stored it, bound again as the file's parser would hand it over: numbers as
    // numbers, texts in place and ended, nothing copied.
    struct Stored {
        int type = SQLITE_NULL;
        qint64 integer = 0;
        double real = 0;
        std::string bytes;
        static Stored of(sqlite3_stmt* row, int column)
        {
            Stored value;
            value.type = sqlite3_column_type(row, column);
            if (value.type == SQLITE_INTEGER)
                value.integer = sqlite3_column_int64(row, column);
            else if (value.type == SQLITE_FLOAT)
                value.real = sqlite3_column_double(row, column);
            else if (value.type != SQLITE_NULL)
                value.bytes.assign(static_cast<const char*>(sqlite3_column_blob(row, column)),
                                   static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
            return value;
        }
        void bind(sqlite3_stmt* statement, int index) const
        {
            const int size = static_cast<int>(bytes.size());
            switch (type) {
            case SQLITE_INTEGER: sqlite3_bind_int64(statement, index, integer); break;
            case SQLITE_FLOAT: sqlite3_bind_double(statement, index, real); break;
            // With its terminator, as the program binds a text: SQLite then need not copy it to
            // end it before a CHECK reads it.
            case SQLITE_TEXT:
                sqlite3_bind_text(statement, index, bytes.data(), bytes.find('\0') == std::string::npos ? -1 : size, SQLITE_STATIC);
                break;
            case SQLITE_BLOB: sqlite3_bind_blob(statement, index, bytes.data(), size, SQLITE_STATIC); break;
            default: sqlite3_bind_null(statement, index); break;
            }
        }
    };
    struct Table {
        std::string name;
        int columns = 0;
        std::vector<Stored> values;
    };
    // "INSERT INTO table VALUES (?, ...), (?, ...) ...", `rows` rows.
    static sqlite3_stmt* prepareRows(const benchsupport::PlainDb& db, const Table& table, std::size_t rows)
    {
        std::string row = "(?";
        for (int c = 1; c < table.columns; ++c)
            row += ",?";
        row += ")";
        std::string insert = "INSERT INTO \"" + table.name + "\" VALUES " + row;
        for (std::size_t r = 1; r < rows; ++r)
            insert += "," + row;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db.handle(), insert.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            benchsupport::plainFailed(db.handle(), insert.c_str());
        return statement;
    }

    std::vector<Table> m_tables;
    bool m_taken = false;
};

// The file as the import window loads it: read, parsed and put in the grid, its columns mapped.
guests::ImportGrid mappedGrid(const QString& path)
{
    guests::ImportGrid grid;
    grid.load(guests::parseDelimited(guests::readTextFile(path).text, QStringLiteral(",")).rows);
    for (int c = 0; c < 10; ++c)
        grid.setCell(guests::MappingRow, c + 1, QString::fromLatin1(Mapping[c]));
    return grid;
}

// The import's own work, without the database: the file read, parsed and put in the grid, and each
// row's values checked, its persons made (one, or a couple) and its family's label composed.
[[gnu::noinline]] std::size_t importOwnWork(const QString& path, const names::NameConfig& config)
{
    const guests::ImportGrid grid = mappedGrid(path);
    return guests::composeImportLabels(grid, guests::FirstRow::ColumnNames, config).size();
}

// The program's import of the export, labels included, beside `.import` of the same file in
// process (the ratio) and as the sqlite3 shell (shell_ratio); the sides take turns at going first.
// floor_ratio is the rows the program wrote, inserted plainly into the real tables (their CHECKs,
// indexes and AUTOINCREMENT), beside `.import` into one table of text: no import can do better.
// work_ratio is the import's own work beside `.import` (importOwnWork): what the program does
// besides writing, the file's reading included, which the program's side takes from the grid.
void BM_ImportBesidePlainSqlite(benchmark::State& state)
{
    QTemporaryDir dir;
    edition::setProductName(QString::fromLatin1(edition::MainProduct));
    edition::setProgramFolder(dir.path());
    const int rows = static_cast<int>(state.range(0));
    const QString path = writeExport(dir.filePath(QStringLiteral("guests.csv")), rows);
    const guests::ImportGrid grid = mappedGrid(path);
    benchsupport::RatioClock clock;
    benchsupport::RatioClock shellClock;
    double floorSeconds = 0;
    double workSeconds = 0;
    WrittenRows written;
    const QString before = dir.filePath(QStringLiteral("before-import.db"));
    for (auto _ : state) {
        freshDatabase(dir.path());
        if (!written.taken())
            QFile::copy(edition::databasePath(), before);
        {
            CDBConnection db;
            const qint64 eventId = db.value(QStringLiteral("SELECT EventID FROM Events")).toLongLong();
            clock.program([&] {
                const guests::ImportOutcome outcome =
                    guests::importMappedRows(db, eventId, grid, guests::FirstRow::ColumnNames, guests::ImportMode::Add);
                if (outcome.status != guests::ImportOutcome::Status::Imported || outcome.counts.total != rows)
                    qFatal("the import failed: %s", qPrintable(outcome.failure.message()));
            });
        }
        if (!written.taken())
            written.take(edition::databasePath(), before);
        {
            const CDBConnection db;
            const names::NameConfig config{db.value(QStringLiteral("SELECT DefaultLabelConfiguration FROM Events")).toInt(),
                                           db.value(QStringLiteral("SELECT Separator FROM Events")).toString(),
                                           db.value(QStringLiteral("SELECT ShowChildNamesAs FROM Events")).toString()};
            const auto workStart = std::chrono::steady_clock::now();
            if (importOwnWork(path, config) != static_cast<std::size_t>(rows))
                qFatal("the import's own work composed other labels than the rows");
            workSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - workStart).count();
        }
        freshDatabase(dir.path());
        const auto floorStart = std::chrono::steady_clock::now();
        written.insertInto(edition::databasePath());
        floorSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - floorStart).count();
        if (importedRows(QStringLiteral("GroupIDs")) != rows)
            qFatal("the plain inserts wrote other families than the program");
        freshDatabase(dir.path());
        clock.plain([&] { plainCsvImport(edition::databasePath(), path); });
        if (importedRows(QStringLiteral("GuestImport")) != rows)
            qFatal("the plain import read other rows than the program");
        freshDatabase(dir.path());
        shellClock.plain([&] { shellCsvImport(edition::databasePath(), path); });
        if (importedRows(QStringLiteral("GuestImport")) != rows)
            qFatal("sqlite3 .import read other rows than the program");
        clock.iterationDone(state);
    }
    clock.report(state);
    state.counters["shell_ms"] = shellClock.plainSeconds() * 1000.0 / static_cast<double>(state.iterations());
    state.counters["shell_ratio"] = clock.programSeconds() / shellClock.plainSeconds();
    state.counters["floor_ms"] = floorSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["floor_ratio"] = floorSeconds / clock.plainSeconds();
    state.counters["work_ms"] = workSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["work_ratio"] = workSeconds / clock.plainSeconds();
}
BENCHMARK(BM_ImportBesidePlainSqlite)->Arg(benchsupport::sized(10000, 200))->Iterations(2)->Apply(benchsupport::ratioRuns);

} // namespace
