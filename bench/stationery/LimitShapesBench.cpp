// The largest documents the limits accept, one shape at a time (one at each limit and one just
// below it), through every path that shows a stored piece: the stationery window showing it on its
// page or on its label, the
// designer opening and printing it, the sheet report printing it several to a sheet into a PDF,
// and the print preview merging it for a name, showing and printing it. After them, documents of
// several pictures: at the limit of all their pixels together, a pixel past it, and ten
// photographs, in PNG and JPEG; then tables, many small and a few large, at the limits of tables
// and cells, just below them and past them. Last, photographs as couples use them: four phone
// photographs on a card and forty of 3 million pixels in a table, both inserted through the
// designer, and five of 3 million pixels stored as they came. Target: each under 1 s of CPU and
// 200 MB at the peak, or refused with the limit's sentence; printing under 0.1 s a picture, at 300
// to the inch or the file's own resolution; the counters give these for each case, and how many
// pictures it decoded. BM_InsertPhotographs times the insertions themselves, and
// BM_CameraPhotoBesideInsertPicture (CameraPhotoBench.cpp) a camera's photograph beside a phone's.
#include "labels/NameGridModel.h"
#include "platform/DialogSeam.h"
#include "platform/PrinterSeam.h"
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"
#include "reportlib/layouts/LayoutTable.h"
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentLimits.h"
#include "rtf/DocumentPictures.h"
#include "rtf/HostileDocuments.h"
#include "rtf/RtfWriter.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/StationeryListRules.h"
#include "stationery/StationeryPrintRules.h"
#include "stationery/StoredDocuments.h"
#include "stationery/frmPrintPreview.h"
#include "stationery/frmStationery.h"
#include "stationery/frmStationeryDesign.h"
#include "stationery/RealReports.h"
#include "rtf/RtfReader.h"

#include "support/PdfPictures.h"
#include "support/PlainSqlite.h"
#include "support/PhotoFiles.h"
#include "support/PristineDatabase.h"
#include "support/SampledJpeg.h"
#include "support/RecordingHost.h"
#include "PasteBeside.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextTable>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"
#include <functional>
#include <malloc.h>
#include <map>
#include <optional>
#include <sys/resource.h>

namespace {

constexpr qint64 SheetParty = 8;
constexpr qint64 OnePage = 50; // one to a letter page
constexpr qint64 OnSheet = 51; // several to a sheet of labels
constexpr int Shapes = 24;     // as many as documentsAtTheLimits makes
constexpr int PictureShapes = 6; // and picturesAtTheBound after them
constexpr int TableShapes = 12;  // and tablesAtTheLimits and tablesPastTheLimits after those
constexpr int PhotoShapes = 5;   // and the photographs after them

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Print answers every print dialog with a PDF file.
// The reports' messages come here too, and a question whether to print anyway is answered Yes, so
// that the whole path is measured; what was asked is still recorded and told beside the figures.
class PdfDialogs : public platform::ScriptedDialogs {
public:
    explicit PdfDialogs(QString path) : m_path(std::move(path)) {}
    bool print(QWidget*, QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_path);
        return true;
    }
    platform::MsgAnswer message(QWidget* parent, const platform::MessageRequest& request) override
    {
        if (request.buttons == platform::MsgButtons::YesNo)
            answers = {platform::MsgAnswer::Yes};
        return ScriptedDialogs::message(parent, request);
    }
    // The last message that was not such a question, or empty.
    QString lastRefusal() const
    {
        for (auto message = messages.rbegin(); message != messages.rend(); ++message)
            if (message->buttons != platform::MsgButtons::YesNo)
                return message->text;
        return {};
    }

private:
    QString m_path;
    stationerytest::ReportMessagesAsShown m_reportMessages;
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

enum class Photographs { FourOnACard, FortyInATable, FiveStored, SixPageWide, SixAtTheLength };

// The photographs a couple took, each another: four of a phone's 12 million pixels, or forty (and
// five) of 3 million. Made once for the process, before anything is measured.
const std::vector<QByteArray>& photographs(Photographs which)
{
    static std::map<Photographs, std::vector<QByteArray>> made;
    std::vector<QByteArray>& taken = made[which];
    const bool phone = which == Photographs::FourOnACard;
    const bool six = which == Photographs::SixPageWide || which == Photographs::SixAtTheLength;
    const int count = phone ? 4 : which == Photographs::FortyInATable ? 40 : six ? 6 : 5;
    // At the length of a document: each the sixth of what its hex may take, coded at the highest
    // quality that keeps it so.
    const qsizetype mostBytes = (rtf::Limits()[rtf::Limit::DocumentBytes] / 2 * 128 / 129 - (64 << 10)) / 6;
    for (int seed = int(taken.size()); seed < count; ++seed) {
        // Page-wide ones as a door stores a grainy camera photograph: 444 by 666 points at 300 to
        // the inch, a JPEG of quality 90 of about 1.4 MB.
        if (which == Photographs::SixPageWide)
            taken.push_back(testsupport::photoJpeg(1850, 2775, quint32(seed)));
        else if (which == Photographs::SixAtTheLength) {
            const QImage pixels = testsupport::photoPixels(1850, 2775, quint32(seed));
            QByteArray coded;
            for (int quality = 100; quality >= 90 && (coded.isEmpty() || coded.size() > mostBytes); --quality)
                coded = testsupport::jpegOf(pixels, quality);
            taken.push_back(coded);
        }
        else
            taken.push_back(testsupport::photoJpeg(phone ? 4000 : 2000, phone ? 3000 : 1500, quint32(seed)));
    }
    return taken;
}

// Inserts the photographs through the designer's Insert > Picture on the letter page of piece 50
// and saves it: four phone photographs one after another, or forty of 3 million pixels one to a cell
// of a table four across. The piece's stored text.
QByteArray insertedThroughTheDesigner(Photographs which)
{
    (void)folder(); // the program's folder and its pieces
    {
        // Each starts from an empty piece, not from the photographs the one before saved.
        CDBConnection db;
        if (!db.exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID = :id"),
                     {{QStringLiteral(":id"), OnePage}}))
            qFatal("cannot empty the piece");
    }
    platform::ScriptedDialogs dialogs;
    frmStationeryDesign window;
    window.load(OnePage, 1, 0, QStringLiteral("Reception"));
    const bool four = which == Photographs::FourOnACard;
    const QTemporaryDir taken;
    const QString file = QDir(taken.path()).filePath(QStringLiteral("photo.jpg"));
    QTextTable* table = nullptr;
    if (!four) {
        QTextTableFormat grid;
        grid.setBorder(0);
        grid.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        QTextCursor caret = window.editor().textCursor();
        table = caret.insertTable(10, 4, grid);
    }
    for (int picture = 0; picture < (four ? 4 : 40); ++picture) {
        QFile photo(file);
        if (!photo.open(QIODevice::WriteOnly) || photo.write(photographs(which)[size_t(picture)]) < 0)
            qFatal("cannot write the photograph");
        photo.close();
        if (table)
            window.editor().setTextCursor(table->cellAt(picture / 4, picture % 4).firstCursorPosition());
        dialogs.files = {file};
        window.runCommand(QStringLiteral("btnAtCaretPosition"));
    }
    window.runCommand(QStringLiteral("btnSave"));
    // Being told that the pictures now run to more pages is no refusal.
    for (const platform::MessageRequest& message : dialogs.messages)
        if (!message.text.contains(QLatin1String("so the piece now runs to")))
            qFatal("%s", qPrintable(message.text));
    CDBConnection db;
    return stationery::openStored(db, stationery::DocumentTable::Piece, OnePage).text.toLatin1();
}

// Five photographs of 3 million pixels stored with their own bytes, each at its natural size cut to
// the largest page, as pieces stored before pictures were reduced hold them.
QByteArray storedAsTheyCame()
{
    rtf::Document document;
    QTextCursor cursor(document.body.get());
    for (const QByteArray& photograph : photographs(Photographs::FiveStored))
        cursor.insertImage(rtf::addPicture(*document.body, photograph));
    return rtf::write(document);
}

// Six photographs as large as a letter page's text area takes them (444 by 666 points), each on a
// page of its own, as a drop of camera photographs brings them: 30.8 million pixels together.
QByteArray sixPageWide(Photographs which)
{
    rtf::Document document;
    QTextCursor cursor(document.body.get());
    for (const QByteArray& photograph : photographs(which)) {
        if (!cursor.atStart())
            cursor.insertBlock();
        cursor.insertImage(rtf::addPicture(*document.body, photograph, QSizeF(444, 666)));
    }
    return rtf::write(document);
}

// Shape `index`: the limits' shapes, then the photographs, made when first asked for.
const stationerytest::HostileDocument* shapeAt(size_t index)
{
    if (index < shapes().size())
        return &shapes()[index];
    static std::map<size_t, stationerytest::HostileDocument> photographs;
    const auto which = Photographs(index - shapes().size());
    if (index >= shapes().size() + PhotoShapes)
        return nullptr;
    if (!photographs.count(index)) {
        static const char* const what[] = {"four phone photographs on a card", "forty photographs of 3 Mpx in a table",
                                           "five photographs of 3 Mpx stored as they came",
                                           "six page-wide photographs on a letter page",
                                           "six page-wide photographs at the length of a document"};
        photographs[index] = {what[int(which)],
                              which == Photographs::FiveStored    ? storedAsTheyCame()
                              : which == Photographs::SixPageWide || which == Photographs::SixAtTheLength
                                  ? sixPageWide(which)
                                                                  : insertedThroughTheDesigner(which),
                              ""};
    }
    return &photographs[index];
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

// CPU time the last path spent printing, alone.
double printingSeconds = 0;

// The designer opening the piece, showing it and printing it.
void designer()
{
    frmStationeryDesign window;
    window.load(OnePage, 1, 0, QStringLiteral("Reception"));
    window.resize(1000, 700);
    window.show();
    paint(window);
    const double start = cpuSeconds();
    window.runCommand(QStringLiteral("btnPrint"));
    printingSeconds = cpuSeconds() - start;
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
    const double start = cpuSeconds();
    preview.findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
    printingSeconds = cpuSeconds() - start;
}

enum Path { StationeryWindow, StationeryWindowOnSheet, Designer, SheetReport, MergePreview };

// Runs the path on the stored piece: the sentence the sheet report refuses it with, if any.
QString runPath(Path path, PagedTextEdit& shown)
{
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
        return sheetReport();
    case MergePreview:
        mergePreview(shown);
        break;
    }
    return {};
}

// The pictures the path printed into the PDF, each time a page draws one; the printing's CPU time
// in all and for each of those; and the coarsest of their resolutions.
void countPrinted(benchmark::State& state, double printing)
{
    const std::vector<testsupport::PdfImage> printed = testsupport::pdfImages(folder().pdf());
    if (printed.empty())
        return;
    int coarsest = printed[0].xPpi;
    for (const testsupport::PdfImage& image : printed)
        coarsest = std::min({coarsest, image.xPpi, image.yPpi});
    state.counters["printed"] = double(printed.size());
    state.counters["min_ppi"] = coarsest;
    if (printing > 0) {
        state.counters["print_s"] = printing;
        state.counters["print_s_each"] = printing / double(printed.size());
    }
}

void BM_LimitShape(benchmark::State& state)
{
    const auto index = size_t(state.range(0));
    const auto path = Path(state.range(1));
    if (!shapeAt(index)) {
        state.SkipWithError("no such shape");
        return;
    }
    const stationerytest::HostileDocument& shape = *shapeAt(index);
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
    double showing = 0; // the path less its printing
    double printing = 0;
    qint64 peak = 0;
    int decodings = 0;
    QString refused;
    QFile::remove(folder().pdf());
    for (auto _ : state) {
        printingSeconds = 0;
        // Each run decodes its pictures itself, as the first showing of a piece does.
        rtf::forgetDecodedPictures();
        const int decodedBefore = rtf::pictureDecodings();
        stationerytest::residentGrowth();
        const double start = cpuSeconds();
        refused = runPath(path, shown);
        cpu = std::max(cpu, cpuSeconds() - start);
        showing = std::max(showing, cpuSeconds() - start - printingSeconds);
        printing = std::max(printing, printingSeconds);
        peak = std::max(peak, stationerytest::residentGrowth());
        decodings = std::max(decodings, rtf::pictureDecodings() - decodedBefore);
    }
    if (const QString said = dialogs.lastRefusal(); !said.isEmpty())
        refused = said;
    // A refusal is what some shapes are for on some paths (a label of a page past the pages a piece
    // may take): told beside the figures, not an error of the run.
    if (!refused.isEmpty())
        state.SetLabel(QStringLiteral("%1: %2, refused: %3").arg(QLatin1String(names[path]), QLatin1String(shape.what), refused).toStdString());
    state.counters["cpu_s"] = cpu;
    state.counters["peak_MB"] = double(peak) / (1 << 20);
    state.counters["decodings"] = decodings;
    state.counters["show_s"] = showing;
    countPrinted(state, printing);
}

// The insertions themselves, through the designer's Insert > Picture: 0, four phone photographs on
// a card; 1, forty photographs of 3 million pixels in a table. CPU time and growth of all of them.
void BM_InsertPhotographs(benchmark::State& state)
{
    const auto which = Photographs(state.range(0));
    (void)folder();
    (void)photographs(which); // the files a phone made, before the measure
    double cpu = 0;
    qint64 peak = 0;
    for (auto _ : state) {
        stationerytest::residentGrowth();
        const double start = cpuSeconds();
        const QByteArray stored = insertedThroughTheDesigner(which);
        cpu = std::max(cpu, cpuSeconds() - start);
        peak = std::max(peak, stationerytest::residentGrowth());
        state.counters["stored_MB"] = double(stored.size()) / (1 << 20);
    }
    state.counters["cpu_s"] = cpu;
    state.counters["cpu_s_each"] = cpu / (which == Photographs::FourOnACard ? 4 : 40);
    state.counters["peak_MB"] = double(peak) / (1 << 20);
}
BENCHMARK(BM_InsertPhotographs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(1));

void allShapes(benchmark::internal::Benchmark* bench)
{
    for (int path = StationeryWindow; path <= MergePreview; ++path)
        for (int shape = 0; shape < Shapes + PictureShapes + TableShapes + PhotoShapes; ++shape)
            bench->Args({shape, path});
}
BENCHMARK(BM_LimitShape)->Apply(allShapes)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(2));

// Five photographs of 3 million pixels stored as they came, through each path, beside plain Qt
// decoding the same five JPEGs whole, the least any showing of them needs. Most of a stored
// photograph's document is its hex text: the reader takes it in runs, a few instructions a byte.
// bench/callgrind.sh counts each side's instructions.
void BM_StoredPhotographsBesidePlainQt(benchmark::State& state)
{
    const auto path = Path(state.range(0));
    static const char* const names[] = {"stationery window", "stationery window, on a sheet", "designer, shown and printed",
                                        "sheet report", "merge preview, shown and printed"};
    state.SetLabel(names[path]);
    static const QByteArray rtf = storedAsTheyCame();
    folder().store(rtf);
    PdfDialogs dialogs(folder().pdf());
    rtf::Document document;
    PagedTextEdit shown;
    if (path == MergePreview) {
        if (const rtf::ReadResult read = rtf::read(rtf, document); !read)
            state.SkipWithError(qPrintable(read.error));
        shown.attach(document.body.get());
        shown.setPage(QSizeF(612, 792), QMarginsF(72, 72, 72, 72));
    }
    benchsupport::RatioClock clock;
    double cpu = 0;
    QString refused;
    for (auto _ : state) {
        rtf::forgetDecodedPictures();
        const double start = cpuSeconds();
        clock.program([&] { refused = runPath(path, shown); });
        cpu = std::max(cpu, cpuSeconds() - start);
        clock.plain([] {
            for (const QByteArray& photograph : photographs(Photographs::FiveStored)) {
                QBuffer buffer;
                buffer.setData(photograph);
                buffer.open(QIODevice::ReadOnly);
                QImageReader reader(&buffer);
                benchmark::DoNotOptimize(reader.read());
            }
        });
        clock.iterationDone(state);
    }
    if (const QString said = dialogs.lastRefusal(); !said.isEmpty())
        refused = said;
    if (!refused.isEmpty())
        state.SkipWithError(qPrintable(refused));
    clock.report(state);
    state.counters["cpu_s"] = cpu;
}
BENCHMARK(BM_StoredPhotographsBesidePlainQt)->DenseRange(StationeryWindow, MergePreview)->Apply(benchsupport::ratioRuns);

} // namespace

double stationerybench::cpuSeconds()
{
    return ::cpuSeconds();
}

void stationerybench::emptyLetterPiece()
{
    folder().store({});
}

// What `offer` puts on the clipboard pasted into an empty letter piece by `paste` (the program's
// side, which leaves `expected` as the piece's text), beside Insert > Picture of `photo`'s file on
// the same empty piece.
void stationerybench::pasteBesideInsertPicture(benchmark::State& state, const QByteArray& photo, const std::function<QMimeData*()>& offer,
                              const std::function<void(frmStationeryDesign&)>& paste, const QString& expected)
{
    (void)folder();
    const QTemporaryDir taken;
    const QString file = QDir(taken.path()).filePath(QStringLiteral("photo.jpg"));
    {
        QFile written(file);
        if (!written.open(QIODevice::WriteOnly) || written.write(photo) != photo.size())
            qFatal("cannot write the photograph");
    }
    platform::ScriptedDialogs dialogs;
    benchsupport::RatioClock clock;
    for (auto _ : state) {
        rtf::forgetDecodedPictures();
        folder().store({});
        {
            frmStationeryDesign window;
            window.load(OnePage, 1, 0, QStringLiteral("Reception"));
            QApplication::clipboard()->setMimeData(offer());
            clock.program([&] { paste(window); });
            if (window.editor().toPlainText() != expected)
                state.SkipWithError("the paste did not go in");
        }
        rtf::forgetDecodedPictures();
        folder().store({});
        {
            frmStationeryDesign window;
            window.load(OnePage, 1, 0, QStringLiteral("Reception"));
            dialogs.files = {file};
            clock.plain([&] { window.runCommand(QStringLiteral("btnAtCaretPosition")); });
        }
        clock.iterationDone(state);
    }
    for (const platform::MessageRequest& message : dialogs.messages)
        state.SkipWithError(qPrintable(message.text));
    clock.report(state);
}

namespace {

using stationerybench::pasteBesideInsertPicture;

// A phone's photograph of 3 million pixels (Orientation 6) pasted as a web page or an e-mail holds
// it (HTML, a data: source), and 20 keys typed after it, beside Insert > Picture of the same file
// on the same empty piece: the paste goes through the same door, and typing after the picture
// costs what typing costs (the picture is never encoded again by layout). bench/callgrind.sh
// counts each side's instructions.
void BM_PastedPhotoAndTypingBesideInsertPicture(benchmark::State& state)
{
    static const QByteArray photo = testsupport::withOrientation(testsupport::photoJpeg(2000, 1500, 105), 6);
    const QString html = QStringLiteral("<img src=\"data:image/jpeg;base64,%1\">").arg(QString::fromLatin1(photo.toBase64()));
    const QString typed = QStringLiteral("Thank you for all!!!"); // 20 keys
    const auto offer = [&html] {
        auto* pasted = new QMimeData;
        pasted->setHtml(html);
        return pasted;
    };
    const auto pasteAndType = [&typed](frmStationeryDesign& window) {
        window.runCommand(QStringLiteral("btnPaste"));
        for (const QChar key : typed) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
            QCoreApplication::sendEvent(&window.editor(), &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(key));
            QCoreApplication::sendEvent(&window.editor(), &release);
        }
    };
    // The typing starts the line below the photograph, which stands on a line of its own.
    pasteBesideInsertPicture(state, photo, offer, pasteAndType,
                             QChar(QChar::ObjectReplacementCharacter) + QLatin1Char('\n') + typed);
}
BENCHMARK(BM_PastedPhotoAndTypingBesideInsertPicture)->Apply(benchsupport::ratioRuns);

// A phone's photograph of 12 million pixels as an image viewer offers it on the clipboard: as a
// PNG (range 0) or as the image Qt holds (range 1), pasted into an empty letter piece, beside
// Insert > Picture of the photograph's own JPEG file (Orientation 6) on the same piece. Both are
// reduced to the placed size at 300 to the inch and stored as a JPEG; the pasted pixels before the
// limit of one picture counts them. bench/callgrind.sh counts each side's instructions.
void BM_PastedPixelsOfAPhonePhotoBesideInsertPicture(benchmark::State& state)
{
    const bool asImage = state.range(0) == 1;
    state.SetLabel(asImage ? "as an image" : "as image/png");
    static const QByteArray photo = testsupport::withOrientation(testsupport::phonePhoto(), 6);
    static const QImage pixels = rtf::uprightPicture(photo);
    static const QByteArray png = [] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        pixels.save(&buffer, "PNG");
        return bytes;
    }();
    const auto offer = [asImage] {
        auto* pasted = new QMimeData;
        if (asImage)
            pasted->setImageData(pixels);
        else
            pasted->setData(QStringLiteral("image/png"), png);
        return pasted;
    };
    const auto paste = [](frmStationeryDesign& window) { window.runCommand(QStringLiteral("btnPaste")); };
    pasteBesideInsertPicture(state, photo, offer, paste, QString(QChar::ObjectReplacementCharacter));
}
BENCHMARK(BM_PastedPixelsOfAPhonePhotoBesideInsertPicture)->DenseRange(0, 1)->Apply(benchsupport::ratioRuns);


} // namespace
