// Importing a 10,000-row spreadsheet export into a fresh wedding: reading and parsing the file,
// filling the grid, writing the families in one transaction and composing every family's label;
// and the import beside the sqlite3 shell's `.import` of the same file, the least an import does.
#include "guests/DelimitedText.h"
#include "guests/ImportRules.h"
#include "names/NameConfig.h"
#include "platform/CDBConnection.h"
#include "platform/Edition.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "support/PlainSqlite.h"

#include <QProcess>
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
BENCHMARK(BM_ImportTenThousandRows)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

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

// The program's import of the export, labels included, beside `.import` of the same file in
// process (the ratio) and as the sqlite3 shell (shell_ratio); the sides take turns at going first.
void BM_ImportBesidePlainSqlite(benchmark::State& state)
{
    QTemporaryDir dir;
    edition::setProductName(QString::fromLatin1(edition::MainProduct));
    edition::setProgramFolder(dir.path());
    const int rows = static_cast<int>(state.range(0));
    const QString path = writeExport(dir.filePath(QStringLiteral("guests.csv")), rows);
    guests::ImportGrid grid;
    grid.load(guests::parseDelimited(guests::readTextFile(path).text, QStringLiteral(",")).rows);
    for (int c = 0; c < 10; ++c)
        grid.setCell(guests::MappingRow, c + 1, QString::fromLatin1(Mapping[c]));
    benchsupport::RatioClock clock;
    benchsupport::RatioClock shellClock;
    for (auto _ : state) {
        freshDatabase(dir.path());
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
}
BENCHMARK(BM_ImportBesidePlainSqlite)->Arg(10000)->Iterations(2)->Apply(benchsupport::ratioRuns);

} // namespace
