// Importing a 10,000-row spreadsheet export into a fresh wedding: reading and parsing the file,
// filling the grid, writing the families in one transaction and composing every family's label.
#include "guests/DelimitedText.h"
#include "guests/ImportRules.h"
#include "platform/CDBConnection.h"
#include "platform/Edition.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

} // namespace
