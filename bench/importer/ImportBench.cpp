// Importing a 10,000-row spreadsheet export into a fresh wedding: reading and parsing the file,
// filling the grid, writing the families in one transaction and composing every family's label.
#include "guests/DelimitedText.h"
#include "guests/ImportRules.h"
#include "names/NameConfig.h"
#include "platform/CDBConnection.h"
#include "platform/Edition.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "support/PlainSqlite.h"

#include <map>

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
        const char* mapping[] = {"Title", "First Name", "Last Name", "Address (Line 1)", "City", "State",
                                 "Postal Code", "Home Phone", "E-Mail", "Significant Other First Name"};
        for (int c = 0; c < 10; ++c)
            grid.setCell(guests::MappingRow, c + 1, QString::fromLatin1(mapping[c]));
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

const char* const Mapping[] = {"Title", "First Name", "Last Name", "Address (Line 1)", "City", "State",
                               "Postal Code", "Home Phone", "E-Mail", "Significant Other First Name"};

// The import's statements for the export above in plain SQLite, prepared once, in one transaction:
// the wedding's name settings, each row's family, primary person and partner, then the families to
// label, the two passes over families and persons, and each family's label as the program stored it.
void plainImport(const guests::ImportGrid& grid, qint64 eventId, const std::map<qint64, QString>& labels)
{
    using benchsupport::PlainStatement;
    benchsupport::PlainDb db(edition::databasePath());
    db.exec("BEGIN IMMEDIATE");
    qint64 options = 0;
    PlainStatement(db, "SELECT DefaultLabelConfiguration, Separator, ShowChildNamesAs FROM Events WHERE EventID = ?1")
        .bind(1, eventId)
        .run([&](sqlite3_stmt* row) { options = sqlite3_column_int64(row, 0); });
    PlainStatement family(db, "INSERT INTO GroupIDs (\"Address\", \"City\", \"State\", \"PostalCode\", \"HPhone\", "
                              "\"E-Mail\") VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    PlainStatement primary(db, "INSERT INTO GuestNames (\"GTitle\", \"GFName\", \"GLName\", \"GCName\", \"GroupID\", "
                               "\"Type\") VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    PlainStatement partner(db, "INSERT INTO GuestNames (\"GFName\", \"GroupID\", \"Type\") VALUES (?1, ?2, ?3)");
    for (int row = guests::ImportGrid::firstDataRow(guests::FirstRow::ColumnNames); row < grid.rowCount(); ++row) {
        const auto cell = [&](int column) { return grid.cell(row, column).trimmed(); };
        if (cell(2).isEmpty() && cell(3).isEmpty())
            continue;
        for (int c = 4; c <= 9; ++c)
            family.bind(c - 3, cell(c));
        family.run();
        const qint64 groupId = sqlite3_last_insert_rowid(db.handle());
        primary.bind(1, cell(1)).bind(2, cell(2)).bind(3, cell(3)).bind(4, cell(2)).bind(5, groupId).bind(6, qint64{0}).run();
        if (!cell(10).isEmpty())
            partner.bind(1, grid.cell(row, 10)).bind(2, groupId).bind(3, qint64{1}).run();
    }
    PlainStatement(db, "SELECT GroupID FROM GroupIDs WHERE GroupID NOT IN (SELECT GuestNames.GroupID FROM GuestNames "
                       "INNER JOIN Roles ON GuestNames.GuestID = Roles.GuestID WHERE Roles.Role = ?1 OR Roles.Role = ?2)")
        .bind(1, QStringLiteral("Bride"))
        .bind(2, QStringLiteral("Groom"))
        .run();
    PlainStatement(db, "SELECT GroupID, Address, City, State, PostalCode, Country, ChildFlag FROM GroupIDs").run();
    PlainStatement(db, "SELECT GuestID, \"Type\", GTitle, GFName, GCName, GLName, GSuffix, GuestOf, GroupID FROM GuestNames "
                       "WHERE (?1 <> 0 OR \"Type\" <> 2) AND (?2 = 0 OR GuestOf = 0) "
                       "ORDER BY GroupID, \"Type\", Age DESC, GuestID")
        .bind(1, qint64{(options & names::option::IncludeChildren) ? 1 : 0})
        .bind(2, qint64{(options & names::option::ExcludeGuestOf) ? 1 : 0})
        .run();
    PlainStatement label(db, "UPDATE GroupIDs SET Label = ?1 WHERE GroupID = ?2");
    for (const auto& [groupId, text] : labels)
        label.bind(1, text).bind(2, groupId).run();
    db.exec("COMMIT");
}

void BM_ImportBesidePlainSqlite(benchmark::State& state)
{
    QTemporaryDir dir;
    edition::setProductName(QString::fromLatin1(edition::MainProduct));
    edition::setProgramFolder(dir.path());
    const QString path = writeExport(dir.filePath(QStringLiteral("guests.csv")), static_cast<int>(state.range(0)));
    guests::ImportGrid grid;
    grid.load(guests::parseDelimited(guests::readTextFile(path).text, QStringLiteral(",")).rows);
    for (int c = 0; c < 10; ++c)
        grid.setCell(guests::MappingRow, c + 1, QString::fromLatin1(Mapping[c]));
    benchsupport::RatioClock clock;
    std::map<qint64, QString> labels;
    for (auto _ : state) {
        freshDatabase(dir.path());
        qint64 eventId = 0;
        {
            CDBConnection db;
            eventId = db.value(QStringLiteral("SELECT EventID FROM Events")).toLongLong();
            clock.program([&] {
                const guests::ImportOutcome outcome =
                    guests::importMappedRows(db, eventId, grid, guests::FirstRow::ColumnNames, guests::ImportMode::Add);
                if (outcome.status != guests::ImportOutcome::Status::Imported || outcome.counts.total != state.range(0))
                    qFatal("the import failed: %s", qPrintable(outcome.failure.message()));
            });
            labels.clear();
            db.forEachRow(QStringLiteral("SELECT GroupID, Label FROM GroupIDs WHERE Label IS NOT NULL"), {},
                          [&](const QSqlQuery& row) { labels.emplace(row.value(0).toLongLong(), row.value(1).toString()); });
        }
        freshDatabase(dir.path());
        clock.plain([&] { plainImport(grid, eventId, labels); });
        clock.iterationDone(state);
    }
    clock.report(state);
}
BENCHMARK(BM_ImportBesidePlainSqlite)->Arg(10000)->Iterations(2)->Apply(benchsupport::ratioRuns);

} // namespace
