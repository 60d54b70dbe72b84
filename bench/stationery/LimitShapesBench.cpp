// The largest documents the limits accept, one shape at a time (one at each limit and one just
// below it), through every path that shows a stored piece: the stationery window showing it on its
// page or on its label, the
// designer opening and printing it, the sheet report printing it several to a sheet into a PDF,
// and the print preview merging it for a name, showing and printing it. After them, documents of
// several pictures: at the limit of all their pixels together, a pixel past it, and ten
// photographs, in PNG and JPEG; then tables, many small and a few large, at the limits of tables
// and cells, just below them and past them. Target: each under 1 s of CPU and 200 MB at the peak, or refused
// with the limit's sentence; the counters give both for each case, and how many pictures it decoded.
#include "labels/NameGridModel.h"
#include "platform/DialogSeam.h"
#include "platform/PrinterSeam.h"
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"
#include "reportlib/layouts/LayoutTable.h"
#include "rtf/DecodedPictures.h"
#include "rtf/HostileDocuments.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/StationeryListRules.h"
#include "stationery/StationeryPrintRules.h"
#include "stationery/StoredDocuments.h"
#include "stationery/frmPrintPreview.h"
#include "stationery/frmStationery.h"
#include "stationery/frmStationeryDesign.h"
#include "rtf/RtfReader.h"

#include "support/PristineDatabase.h"
#include "support/RecordingHost.h"

#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>
#include <sys/resource.h>

namespace {

constexpr qint64 SheetParty = 8;
constexpr qint64 OnePage = 50; // one to a letter page
constexpr qint64 OnSheet = 51; // several to a sheet of labels
constexpr int Shapes = 24;     // as many as documentsAtTheLimits makes
constexpr int PictureShapes = 6; // and picturesAtTheBound after them
constexpr int TableShapes = 12;  // and tablesAtTheLimits and tablesPastTheLimits after those

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Print answers every print dialog with a PDF file.
class PdfDialogs : public platform::ScriptedDialogs {
public:
    explicit PdfDialogs(QString path) : m_path(std::move(path)) {}
    bool print(QWidget*, QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_path);
        return true;
    }

private:
    QString m_path;
};

// A program folder with a party holding the two pieces and one ticked name each.
class Folder {
public:
    Folder()
    {
        if (!benchsupport::installPristineDatabase(m_dir.path()))
            qFatal("cannot copy the database");
        m_db.emplace();
        printers.add(QStringLiteral("Office"), {platform::FakePaper::standard(1, QStringLiteral("Letter"))},
                     {{QStringLiteral("Automatically Select"), 7}});
        printers.defaultName = QStringLiteral("Office");
        run(QStringLiteral("INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (7, 1, 'Reception'), (8, 1, 'Sheet')"));
        run(QStringLiteral("INSERT INTO LabelDefinitions (LabelID, LabelHeight, LabelWidth, TopMargin, LeftMargin, HPitch, "
                           "VPitch, NumberAcross, NumberDown, Height, Width, Orientation) VALUES "
                           "(900, 2880, 5040, 720, 360, 5760, 2880, 2, 5, 15840, 12240, 1)"));
        run(QStringLiteral("INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, TemplateID, Document, "
                           "TopMargin, BottomMargin, LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID, "
                           "Orientation, PaperSize, PaperBin, UnitsOfMeasure) VALUES "
                           "(50, 7, 1, NULL, '', 1440, 1440, 1440, 1440, 15840, 12240, 0, NULL, 1, 1, 7, 0), "
                           "(51, 8, 7, NULL, '', 720, 720, 720, 720, 15840, 12240, -1, 900, 1, 1, 7, 0)"));
        run(QStringLiteral("INSERT INTO StationeryText (StationeryID, Lookup, Label, Print) VALUES "
                           "(50, 'A', 'Anna Abbott', -1), (51, 'A', 'Anna Abbott', -1)"));
    }

    void store(const QByteArray& rtf)
    {
        run(QStringLiteral("UPDATE StationerySetup SET Document = :document"),
            {{QStringLiteral(":document"), QString::fromLatin1(rtf)}});
    }

    QString pdf() const { return m_dir.filePath(QStringLiteral("printed.pdf")); }
    platform::FakePrinters printers;

private:
    void run(const QString& sql, const SqlParams& params = {})
    {
        if (const DbResult r = m_db->exec(sql, params); !r)
            qFatal("%s", qPrintable(r.message()));
    }

    QTemporaryDir m_dir;
    std::optional<CDBConnection> m_db; // once the folder holds the database
};

Folder& folder()
{
    static Folder made;
    return made;
}

const std::vector<stationerytest::HostileDocument>& shapes()
{
    static const std::vector<stationerytest::HostileDocument> all = [] {
        std::vector<stationerytest::HostileDocument> made = stationerytest::documentsAtTheLimits();
        for (stationerytest::HostileDocument& pictures : stationerytest::picturesAtTheBound())
            made.push_back(std::move(pictures));
        for (stationerytest::HostileDocument& tables : stationerytest::tablesAtTheLimits())
            made.push_back(std::move(tables));
        for (stationerytest::HostileDocument& tables : stationerytest::tablesPastTheLimits())
            made.push_back(std::move(tables));
        return made;
    }();
    return all;
}

void paint(QWidget& widget)
{
    QImage picture(widget.size(), QImage::Format_ARGB32_Premultiplied);
    widget.render(&picture);
}

// The stationery window opened on the party of the piece, the main window's current one, showing
// the piece in its preview.
void stationeryWindow(const QString& party, qint64 piece)
{
    RecordingHost host;
    host.eventId = 1;
    host.currentParty = party;
    frmStationery window;
    window.setEventID(1);
    window.Load();
    if (window.stationeryId() != piece)
        qFatal("the window shows another piece");
    window.resize(1000, 700);
    window.show();
    paint(window);
}

// The designer opening the piece, showing it and printing it.
void designer()
{
    frmStationeryDesign window;
    window.load(OnePage, 1, 0, QStringLiteral("Reception"));
    window.resize(1000, 700);
    window.show();
    paint(window);
    window.runCommand(QStringLiteral("btnPrint"));
}

// The sheet report printing the piece several to a sheet for its name, into a PDF file; the
// sentence that refuses it, if any.
QString sheetReport()
{
    CDBConnection db;
    const DbRows<stationery::PieceEntry> pieces = stationery::partyPieces(db, SheetParty);
    const stationery::PieceEntry* piece = nullptr;
    for (const stationery::PieceEntry& entry : pieces.rows)
        if (entry.stationeryId == OnSheet)
            piece = &entry;
    const DbRow<stationery::StationerySheet> sheet = stationery::stationerySheet(db, 900);
    if (!piece || !sheet.row)
        qFatal("no piece on a sheet");
    reportlib::Report factory;
    std::unique_ptr<reportlib::ReportBase> report(
        static_cast<reportlib::ReportBase*>(factory.GetNewReport(QStringLiteral("Stationery"))));
    const stationery::OpenedDocument document = stationery::openStored(db, stationery::DocumentTable::Piece, OnSheet);
    for (const auto& [name, value] :
         stationery::sheetReportProperties(*piece, document.text, *sheet.row, db.connectionString()))
        if (const QString error = reportlib::contract::setPropertyByName(report.get(), name, value); !error.isEmpty())
            qFatal("%s", qPrintable(error));
    const QString refused = report->Run();
    if (refused.isEmpty())
        (void)report->writePdf(folder().pdf());
    return refused;
}

// The print preview merging the piece the stationery window shows for its name, showing the first
// page and printing every page.
void mergePreview(PagedTextEdit& shown)
{
    frmPrintPreview preview;
    if (!preview.prepare(shown, OnePage, true))
        qFatal("no preview");
    preview.resize(1000, 700);
    preview.show();
    paint(preview);
    preview.findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
}

enum Path { StationeryWindow, StationeryWindowOnSheet, Designer, SheetReport, MergePreview };

void BM_LimitShape(benchmark::State& state)
{
    const auto index = size_t(state.range(0));
    const auto path = Path(state.range(1));
    if (index >= shapes().size()) {
        state.SkipWithError("no such shape");
        return;
    }
    const stationerytest::HostileDocument& shape = shapes()[index];
    static const char* const names[] = {"stationery window", "stationery window, on a sheet", "designer", "sheet report",
                                        "merge preview"};
    state.SetLabel(QStringLiteral("%1: %2").arg(QLatin1String(names[path]), QLatin1String(shape.what)).toStdString());
    folder().store(shape.rtf);
    PdfDialogs dialogs(folder().pdf());

    // The merge preview starts from the piece the stationery window shows.
    rtf::Document document;
    PagedTextEdit shown;
    if (path == MergePreview) {
        if (const rtf::ReadResult read = rtf::read(shape.rtf, document); !read)
            state.SkipWithError(qPrintable(read.error));
        shown.attach(document.body.get());
        shown.setPage(QSizeF(612, 792), QMarginsF(72, 72, 72, 72));
    }
    double cpu = 0;
    qint64 peak = 0;
    int decodings = 0;
    QString refused;
    for (auto _ : state) {
        // Each run decodes its pictures itself, as the first showing of a piece does.
        rtf::forgetDecodedPictures();
        const int decodedBefore = rtf::pictureDecodings();
        stationerytest::residentGrowth();
        const double start = cpuSeconds();
        switch (path) {
        case StationeryWindow:
            stationeryWindow(QStringLiteral("Reception"), OnePage);
            break;
        case StationeryWindowOnSheet:
            stationeryWindow(QStringLiteral("Sheet"), OnSheet);
            break;
        case Designer:
            designer();
            break;
        case SheetReport:
            refused = sheetReport();
            break;
        case MergePreview:
            mergePreview(shown);
            break;
        }
        cpu = std::max(cpu, cpuSeconds() - start);
        peak = std::max(peak, stationerytest::residentGrowth());
        decodings = std::max(decodings, rtf::pictureDecodings() - decodedBefore);
    }
    if (!dialogs.messages.empty())
        refused = dialogs.lastText();
    if (!refused.isEmpty())
        state.SkipWithError(qPrintable(refused));
    state.counters["cpu_s"] = cpu;
    state.counters["peak_MB"] = double(peak) / (1 << 20);
    state.counters["decodings"] = decodings;
}

void allShapes(benchmark::internal::Benchmark* bench)
{
    for (int path = StationeryWindow; path <= MergePreview; ++path)
        for (int shape = 0; shape < Shapes + PictureShapes + TableShapes; ++shape)
            bench->Args({shape, path});
}
BENCHMARK(BM_LimitShape)->Apply(allShapes)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
