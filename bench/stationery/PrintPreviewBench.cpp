// The stationery print preview merging 1,000 ticked names into a one-page invitation: the names
// read, the copies made in memory and the pages laid out; and one page painted at 75 %.
// Targets: the merge under 2 s; a page painted under 20 ms.
// The merge's whole path, the preview opened and every page printed to a PDF, for 3, 30 and 300
// names, on the shipped "Classic" invitation and on a piece near every limit: the CPU time a name
// and the resident peak, which stay the same however many names there are.
// The check every print job makes before the job exists, what each of the 1,000 merged pages draws
// against the sheet and where its words lie against the printer's clear edge: its time a page,
// beside a page printed above.
#include "OrderOfService.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/PageFit.h"
#include "platform/PageSink.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmPrintPreview.h"
#include "rtf/MergeFields.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfReader.h"

#include "support/PristineDatabase.h"
#include "support/ResidentPeak.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"
#include <ctime>

namespace {

const int Names = benchsupport::sized(1000, 20);

// A program folder whose piece 1 has `names` ticked name rows.
class MergeFolder {
public:
    explicit MergeFolder(int names = Names)
    {
        if (!benchsupport::installPristineDatabase(m_dir.path()))
            qFatal("cannot copy the database");
        CDBConnection db;
        auto run = [&](const QString& sql, const SqlParams& params = {}) {
            if (const DbResult r = db.exec(sql, params); !r)
                qFatal("%s", qPrintable(r.message()));
        };
        run(QStringLiteral("INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (1, 1, 'Wedding')"));
        run(QStringLiteral("INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, MultiplePerPage) VALUES (1, 1, 1, 0)"));
        run(QStringLiteral("BEGIN"));
        for (int i = 0; i < names; ++i)
            run(QStringLiteral("INSERT INTO StationeryText (StationeryID, Lookup, Label, Print) VALUES (1, :k, :l, -1)"),
                {{QStringLiteral(":k"), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))},
                 {QStringLiteral(":l"), QStringLiteral("Guest Number %1 and Partner").arg(i)}});
        run(QStringLiteral("COMMIT"));
    }

    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

private:
    QTemporaryDir m_dir;
};

// An invitation of a dozen paragraphs around the guest's name.
void invitation(QTextDocument& document)
{
    QTextCursor cursor(&document);
    QTextCharFormat large;
    large.setFontPointSize(20);
    cursor.insertText(QStringLiteral("Together with their families"), large);
    for (int i = 0; i < 10; ++i) {
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("request the pleasure of your company at the celebration of their marriage, line %1").arg(i),
                          QTextCharFormat());
    }
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Dear "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::GuestName);
}

// The invitation on Letter with inch margins, in its editor, over a folder of 1,000 ticked names.
struct InvitationForNames {
    InvitationForNames()
    {
        editor.attach(&source);
        editor.setPage(QSizeF(612, 792), QMarginsF(72, 72, 72, 72));
        invitation(source);
    }
    MergeFolder folder;
    QTextDocument source;
    PagedTextEdit editor;
};

void BM_MergeThousandNames(benchmark::State& state)
{
    InvitationForNames piece;
    for (auto _ : state) {
        frmPrintPreview preview;
        if (!preview.prepare(piece.editor, 1, true) || preview.pages().pageCount() != Names)
            state.SkipWithError("the merge did not make one page a name");
    }
}
BENCHMARK(BM_MergeThousandNames)->Unit(benchmark::kMillisecond);

void BM_PaintPageAtThreeQuarters(benchmark::State& state)
{
    InvitationForNames piece;
    frmPrintPreview preview;
    if (!preview.prepare(piece.editor, 1, true))
        state.SkipWithError("no preview");
    preview.resize(1024, 720);
    preview.show();
    preview.findChild<QPushButton*>(QStringLiteral("btnZoomIn"))->click();
    QWidget& page = preview.pageBox(1);
    QImage picture(page.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        page.render(&picture);
}
BENCHMARK(BM_PaintPageAtThreeQuarters)->Unit(benchmark::kMillisecond);

// range(0) 0: the pages fit their Letter sheet; 1: every page is cut on A5 and its lines named; 2: the
// pages fit Letter and a home printer's clear edge of 12 points (the words noted as the copies were
// laid out answer, none laid out again); 3: a printer that cannot print within 1.25 in. of the edge
// reaches every page's words, which are named (every copy laid out again to name them).
void BM_CheckEveryMergedPageAgainstTheSheet(benchmark::State& state)
{
    const int mode = int(state.range(0));
    const bool cut = mode == 1;
    InvitationForNames piece;
    frmPrintPreview preview;
    if (!preview.prepare(piece.editor, 1, true))
        state.SkipWithError("no preview");
    std::vector<int> every;
    for (int page = 1; page <= preview.pages().pageCount(); ++page)
        every.push_back(page);
    QPageLayout sheet(QPageSize(cut ? QPageSize::A5 : QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    sheet.setMode(QPageLayout::FullPageMode);
    const double edge = mode == 2 ? 12 : mode == 3 ? 90 : 0;
    const QMarginsF unprintable(edge, edge, edge, edge);
    platform::SheetCheck check;
    for (auto _ : state)
        check = platform::checkSheet(preview.pages(), every, sheet, true, QStringLiteral("Office"), QStringLiteral("Paper"),
                                     unprintable);
    if (check.pagesCut.size() != (cut ? every.size() : 0) || check.pagesAtEdge.size() != (mode == 3 ? every.size() : 0))
        state.SkipWithError("the pages were not judged as laid out");
    const char* const labels[] = {"every page fits on Letter", "every page cut on A5", "clear of a 12-point printer edge",
                                  "every page's words within a 1.25 in. printer edge"};
    state.SetLabel(labels[mode]);
    state.counters["pages"] = double(every.size());
}
BENCHMARK(BM_CheckEveryMergedPageAgainstTheSheet)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

double processCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The shipped "Classic" invitation (piece 0), or the piece near every limit (piece 1), merged for
// range(1) names: the preview prepared, then printed to a PDF through the print dialog.
void BM_MergeAndPrintPerName(benchmark::State& state)
{
    const bool limits = state.range(0) == 1;
    const int names = int(state.range(1));
    MergeFolder folder(names);
    rtf::Document classic;
    QTextDocument service;
    if (limits) {
        orderOfService(service);
    } else {
        CDBConnection db;
        const QString stored = db.value(QStringLiteral("SELECT Document FROM StationeryTemplates WHERE TemplateID = 1")).toString();
        if (!rtf::readStored(stored, classic))
            state.SkipWithError("the Classic invitation does not read");
    }
    PagedTextEdit editor;
    editor.attach(limits ? &service : classic.body.get());
    editor.setPage(QSizeF(612, 792), QMarginsF(72, 72, 72, 72));
    platform::ScriptedDialogs dialogs;
    const QString pdf = folder.path(QStringLiteral("merged.pdf"));
    double cpu = 0, peak = 0, grown = 0;
    QString pages;
    for (auto _ : state) {
        benchsupport::resetResidentPeak();
        const double held = benchsupport::residentMegabytes("VmRSS");
        const double started = processCpuMilliseconds();
        {
            frmPrintPreview preview;
            if (!preview.prepare(editor, 1, true)) {
                state.SkipWithError("no preview");
                break;
            }
            pages = preview.findChild<QLabel*>(QStringLiteral("lblPage"))->text();
            preview.setPageSinkFactory([&](QPrinter& printer) -> std::unique_ptr<platform::PageSink> {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                return std::make_unique<platform::PagedDeviceSink>(printer);
            });
            dialogs.printAnswers = {true};
            preview.findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
        }
        cpu = processCpuMilliseconds() - started;
        peak = benchsupport::residentMegabytes("VmHWM");
        grown = peak - held;
    }
    if (!dialogs.messages.empty())
        state.SkipWithError(qPrintable(dialogs.lastText()));
    state.SetLabel(QStringLiteral("%1, %2 names, %3").arg(limits ? QStringLiteral("near every limit") : QStringLiteral("Classic")).arg(names).arg(pages).toStdString());
    state.counters["cpu_ms_per_name"] = cpu / names;
    state.counters["peak_MB"] = peak;
    state.counters["grown_MB"] = grown;
    state.counters["pdf_kB"] = double(QFile(pdf).size()) / 1024;
}
// Each piece for 3, 30 and 300 names; the test suite's run, each for 3.
void mergeSizes(benchmark::internal::Benchmark* b)
{
    b->ArgsProduct({{0, 1}, benchsupport::arguments({3, 30, 300})});
}
BENCHMARK(BM_MergeAndPrintPerName)
    ->Apply(mergeSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(benchsupport::iterations(1));

} // namespace
