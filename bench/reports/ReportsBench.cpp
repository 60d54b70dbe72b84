// The catalogue's panels for an entry listing the 5,000 families of a generated wedding (target:
// under 0.2 s), and the exports of the 10,000-task checklist, already run (targets: under 1 s
// each, PDF under 1.5 s).
#include "guests/GeneratedWedding.h"
#include "platform/DbValues.h"
#include "reports/ExportWriters.h"
#include "reports/PageRecorder.h"
#include "reports/ReportLoader.h"
#include "reports/frmReports.h"

#include <benchmark/benchmark.h>
#include "support/RunBenchmarks.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QTableWidget>

namespace {

const int Families = benchsupport::sized(5000, 200);
const int Tasks = benchsupport::sized(10000, 200);
// Must equal the FormName inserted by addFamilyEntry, because the benchmark finds the catalogue
// row by comparing trimmed text with it.
const QString FamilyEntry = QStringLiteral("ZZ Families");

// The catalogue entry whose first list offers every family and whose second the guests of the
// family chosen.
void addFamilyEntry(CDBConnection& db)
{
    // Adds form 900 in category 2 with two lists, families keyed by GroupID and labelled "last,
    // first", then the distinct first names, plus one sort on last name; the doubled quotes put ',
    // ' inside the SQL string literal.
    const DbResult added = db.execScript(QStringLiteral(
        "INSERT INTO ReportForms (FormID, ReportCategoryID, FormName, Description) VALUES (900, 2, 'ZZ Families', 'Every family');"
        "INSERT INTO ReportParams VALUES (900, 1, 'Family:', 'GroupIDs.GroupID =', 0,"
        " 'SELECT GroupIDs.GroupID, GuestNames.GLName || '', '' || GuestNames.GFName FROM GroupIDs, GuestNames "
        "WHERE GuestNames.GroupID = GroupIDs.GroupID AND GuestNames.Type = 0', 3, -1),"
        " (900, 2, 'Guest:', 'GuestNames.GFName =', 1,"
        " 'SELECT DISTINCT GuestNames.GFName FROM GroupIDs, GuestNames WHERE GuestNames.GroupID = GroupIDs.GroupID', 10, -1);"
        "INSERT INTO ReportSort VALUES (900, 'Name', 'GuestNames.GLName', 0)"));
    if (!added)
        qFatal("cannot add the entry: %s", qPrintable(added.message()));
}

void addTasks(CDBConnection& db)
{
    // The new list's key is taken from lastInsertId on this same connection, before any other
    // insert.
    db.exec(QStringLiteral("INSERT INTO CheckLists (EventID, CheckListName) VALUES (1, 'Everything')"));
    const qint64 list = db.lastInsertId();
    // All the task inserts go into one transaction, committed once after the loop.
    DbTransaction transaction(db);
    const QDate start(2026, 6, 1);
    // Dates repeat every 400 tasks (task 401 has task 1's date), AssignedTo alternates between two
    // names, and Done is set for i = 0, 3, 6 and so on.
    for (int i = 0; i < Tasks; ++i)
        db.exec(QStringLiteral("INSERT INTO CheckListItems (CheckListID, Item, \"Date\", AssignedTo, Done) "
                               "VALUES (:list, :item, :date, :who, :done)"),
                {{QStringLiteral(":list"), list},
                 {QStringLiteral(":item"), QStringLiteral("Confirm the arrangements for task number %1 with the planner").arg(i + 1)},
                 {QStringLiteral(":date"), db::date(start.addDays(i % 400))},
                 {QStringLiteral(":who"), i % 2 ? QStringLiteral("Bride") : QStringLiteral("Maid of honour")},
                 {QStringLiteral(":done"), db::yesNo(i % 3 == 0)}});
    transaction.commit();
}

void BM_FamilyEntryPanels(benchmark::State& state)
{
    // The generated wedding lives until the benchmark function returns, covering every iteration.
    GeneratedWedding generated(Families);
    // Families whose names read the same are one entry of the list, as every list of names offers them.
    int names = 0;
    {
        // The connection exists only inside this block, so it is closed before the window loads.
        CDBConnection db;
        addFamilyEntry(db);
        // Counts distinct "last, first" names under the LOCALE collation; the loop below expects
        // the first list to hold this count plus one item.
        names = db.value(QStringLiteral("SELECT COUNT(DISTINCT GuestNames.GLName || ', ' || GuestNames.GFName COLLATE LOCALE) "
                                        "FROM GroupIDs, GuestNames WHERE GuestNames.GroupID = GroupIDs.GroupID AND GuestNames.Type = 0"))
                    .toInt();
    }
    frmReports window;
    window.Load();
    auto* list = window.findChild<QTableWidget*>(QStringLiteral("vsfReports"));
    // The entry is found by its text: the catalogue's order puts other entries after it.
    int families = -1;
    // The loop stops at the first row whose second column matches; families stays -1 when none
    // does.
    for (int row = 0; row < list->rowCount() && families < 0; ++row)
        if (const QTableWidgetItem* item = list->item(row, 1); item && item->text().trimmed() == FamilyEntry)
            families = row;
    if (families < 0) {
        state.SkipWithError("the catalogue does not list the families entry");
        return;
    }
    for (auto _ : state) {
        // Only this selection is timed; the count check and the move to row 1 run with timing
        // paused, so each iteration starts from another entry and has to fill the panels again.
        list->setCurrentCell(families, 1);
        state.PauseTiming();
        const bool complete = window.findChild<QComboBox*>(QStringLiteral("cboParam(0)"))->count() == names + 1;
        list->setCurrentCell(1, 1);
        state.ResumeTiming();
        if (!complete) {
            state.SkipWithError("the families list is incomplete");
            return;
        }
    }
}
BENCHMARK(BM_FamilyEntryPanels)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(5));

// The values travel as benchmark arguments and are turned back with Format(state.range(0)), so
// their order fixes each argument's meaning.
enum class Format { Pdf, Rtf, Workbook, Html, Text };

// The checklist report, run once for all the export benchmarks. main() lets it go while Qt still
// runs: the report's database connection must close before the application ends.
struct RunChecklist {
    // The checklist runs on its own wedding of ten families, whose folder also receives the
    // exported files.
    GeneratedWedding generated{10};
    std::unique_ptr<QObject> factory;
    std::unique_ptr<QObject> report;

    // Resets the report before its factory, the same order in which the members would be destroyed
    // anyway, and both before the generated wedding.
    ~RunChecklist()
    {
        report.reset();
        factory.reset();
    }
};

std::unique_ptr<RunChecklist>& checklistRun()
{
    // Empty until the first export benchmark; main resets it while the application still runs.
    static std::unique_ptr<RunChecklist> run;
    return run;
}

RunChecklist& runChecklist()
{
    std::unique_ptr<RunChecklist>& run = checklistRun();
    // Only the first call adds the tasks, makes the factory and runs the report; every later call
    // returns the same run, so all five formats export one finished report.
    if (!run) {
        run = std::make_unique<RunChecklist>();
        CDBConnection db;
        addTasks(db);
        QString error;
        run->factory = reports::ReportLibrary::instance().newFactory(&error);
        if (!run->factory)
            qFatal("%s", qPrintable(error));
        run->report = reports::getNewReport(*run->factory, QStringLiteral("Checklist - Tabular"));
        // The report reads the database through the connection string of the connection that just
        // added the tasks.
        reports::setReportProperty(run->report.get(), QStringLiteral("ConnectionString"), db.connectionString());
        reports::runReport(*run->report);
    }
    return *run;
}

void BM_ChecklistExport(benchmark::State& state)
{
    QObject* report = runChecklist().report.get();
    const QString folder = runChecklist().generated.dir.path();
    const auto format = Format(state.range(0));
    for (auto _ : state) {
        QString error;
        switch (format) {
        // PDF is written from the report itself; the other formats record the pages anew in every
        // iteration, so recording is part of their timing.
        case Format::Pdf: error = reports::writePdf(*report, QDir(folder).filePath(QStringLiteral("out.pdf"))); break;
        case Format::Rtf: error = reports::exporting::writeRtf(reports::recordPages(*report), QDir(folder).filePath(QStringLiteral("out.rtf"))); break;
        case Format::Workbook:
            error = reports::exporting::writeWorkbook(reports::recordPages(*report), QDir(folder).filePath(QStringLiteral("out.xlsx")));
            break;
        case Format::Html: error = reports::exporting::writeHtml(reports::recordPages(*report), folder, QStringLiteral("out.htm")); break;
        case Format::Text:
            error = reports::exporting::writeText(reports::recordPages(*report), QDir(folder).filePath(QStringLiteral("out.txt")),
                                                  {QStringLiteral("\t"), QStringLiteral("\f"), true});
            break;
        }
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    // Set after the loop from the report's page count, the same for every format.
    state.counters["pages"] = reports::pageCount(*report);
}
// Registers one benchmark instance per format, in the order of the enum.
BENCHMARK(BM_ChecklistExport)->Arg(int(Format::Pdf))->Arg(int(Format::Rtf))->Arg(int(Format::Workbook))
    ->Arg(int(Format::Html))->Arg(int(Format::Text))->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));

} // namespace

int main(int argc, char** argv)
{
    // Windows and reports without a screen, as the window benchmarks run; reports print the
    // currency and dates of en_US.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const int exitCode = benchsupport::runBenchmarks(argc, argv);
    // Releases the checklist report and its connection before the QApplication is destroyed at the
    // end of main.
    checklistRun().reset();
    return exitCode;
}
