// 3,000 address labels of a generated wedding on Letter sheets of 3 x 10 (100 pages), from the
// database to the page model and on to a PDF file. Target: under 1 s each.
#include "guests/GeneratedWedding.h"
#include "platform/DbValues.h"
#include "reportlib/layouts/LayoutTable.h"
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

// Every count below derives from this one value: the LIMIT on the name rows and the check that
// exactly that many rows were written.
const int Labels = benchsupport::sized(3000, 60);

// Any failed setup statement ends the program, so no benchmark ever times a half-made label piece.
void checkLabelSetup(const DbResult& result)
{
    if (!result)
        qFatal("cannot prepare the labels: %s", qPrintable(result.message()));
}

// A label piece of the wedding's primary party whose name rows are the first 3,000 families'
// labels, all ticked.
qint64 labelPiece()
{
    // The lambda runs only on the first call; both benchmarks then share the same LabelSetup key,
    // and the rows are inserted once per process.
    static const qint64 piece = [] {
        (void)benchmarkWedding(Labels);
        CDBConnection db;
        checkLabelSetup(db.exec(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID) "
                                     "SELECT PartyID, 99 FROM Parties WHERE PrimaryFlag <> 0 LIMIT 1")));
        // Read on the same connection straight after the LabelSetup insert and before any other
        // insert, so it is the new piece's key that the name rows point to.
        const qint64 id = db.lastInsertId();
        // One ticked row per GuestNames row of Type 0, joined to its group, with Lookup built as
        // "last, first" and Print from db::yesNo(true), taken in GroupID order and cut off at
        // Labels rows.
        checkLabelSetup(db.exec(QStringLiteral("INSERT INTO LabelText (LabelSetupID, GuestID, Lookup, Label, Print) "
                                     "SELECT :piece, GuestNames.GuestID, GuestNames.GLName || ', ' || GuestNames.GFName, "
                                     "GroupIDs.Label, :yes FROM GroupIDs INNER JOIN GuestNames ON GuestNames.GroupID = GroupIDs.GroupID "
                                     "WHERE GuestNames.Type = 0 ORDER BY GroupIDs.GroupID LIMIT :labels"),
                      {{QStringLiteral(":piece"), id}, {QStringLiteral(":yes"), db::yesNo(true)}, {QStringLiteral(":labels"), Labels}}));
        // With too few families the LIMIT would quietly yield fewer rows, so the count is checked
        // and a shortfall is fatal rather than a smaller benchmark.
        if (db.value(QStringLiteral("SELECT Count(1) FROM LabelText WHERE LabelSetupID = :piece"), {{QStringLiteral(":piece"), id}}).toInt() != Labels)
            qFatal("the wedding has fewer than %d families", Labels);
        return id;
    }();
    return piece;
}

// The report as the labels window sets it up for a Letter sheet of 3 x 10 labels, 2.625 x 1 inches.
std::unique_ptr<reportlib::ReportBase> labelsReport()
{
    reportlib::Report factory;
    // The factory's object is cast to ReportBase and owned here, so each call yields a fresh
    // report that is destroyed when its iteration ends.
    std::unique_ptr<reportlib::ReportBase> report(static_cast<reportlib::ReportBase*>(factory.GetNewReport(QStringLiteral("rptLabels"))));
    // Sizes are in 1440ths of an inch: 3780 / 1440 = 2.625 wide, 1440 = 1 high; HPitch 3960 leaves
    // 180 between columns, so 270 + 3 × 3780 + 2 × 180 = 11970 fits 12240, and 720 + 10 × 1440 =
    // 15120 fits 15840, giving ten rows.
    const std::pair<const char*, QVariant> properties[] = {
        {"Envelopes", false}, {"PaperSetupID", labelPiece()}, {"ConnectionString", edition::databasePath()},
        {"PaperWidth", 12240}, {"PaperHeight", 15840}, {"TMargin", 720}, {"LMargin", 270}, {"NumberAcross", 3},
        {"LabelWidth", 3780}, {"LabelHeight", 1440}, {"HPitch", 3960}, {"VPitch", 1440}, {"LAlignment", 0},
        {"FontName", QStringLiteral("Arial")}, {"FontSize", 9}, {"FontBold", false}, {"FontItalic", false}, {"FontColor", 0},
    };
    for (const auto& [name, value] : properties) {
        const QString error = reportlib::contract::setPropertyByName(report.get(), QString::fromLatin1(name), value);
        // A rejected or unknown property is fatal instead of letting the benchmark time a report
        // set up some other way.
        if (!error.isEmpty())
            qFatal("%s", qPrintable(error));
    }
    return report;
}

void labelsToPageModel(benchmark::State& state)
{
    (void)labelPiece();
    int pages = 0;
    // Each iteration builds, configures and runs a new report, so the timing covers making the
    // report and setting its properties as well as Run.
    for (auto _ : state) {
        auto report = labelsReport();
        const QString error = report->Run();
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        // Only the last iteration's page count is kept and reported as the pages counter.
        pages = report->pageCount();
    }
    state.counters["pages"] = pages;
}

void labelsToPdf(benchmark::State& state)
{
    (void)labelPiece();
    // The temporary folder and the PDF inside it are removed when the benchmark returns; every
    // iteration overwrites the same file.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    for (auto _ : state) {
        auto report = labelsReport();
        QString error = report->Run();
        // The PDF is written only when Run succeeded; an error from either step skips the
        // benchmark.
        if (error.isEmpty())
            error = report->writePdf(pdf);
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
}

} // namespace

BENCHMARK(labelsToPageModel)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));
BENCHMARK(labelsToPdf)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));
