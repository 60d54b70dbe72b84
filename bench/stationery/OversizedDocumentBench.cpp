// Documents past the limits, refused where they come in: a piece stored past them opened in the
// designer and shown in the stationery window, and a file past them brought in by Insert Text.
// Each is refused before it is fetched, read or decoded whole. Targets: each under 0.3 s, and the
// process's peak grows by less than three times the document's own length (grown_MB), beside
// plain SQLite reading the stored document's length, the least that a refusal needs.
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "rtf/HostileDocuments.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmStationery.h"
#include "stationery/frmStationeryDesign.h"

#include "support/PlainSqlite.h"
#include "support/PristineDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

struct Shape {
    const char* what;
    QByteArray bytes;
    const char* file; // the name Insert Text is given
};

QByteArray rtfOf(const QByteArray& text)
{
    return "{\\rtf1 " + text + "}";
}

const std::vector<Shape>& shapes()
{
    static const std::vector<Shape> all = {
        {"60 MB of letters", rtfOf(QByteArray("abcdefghij").repeated(6 << 20)), "sent.rtf"},
        {"70 MB of letters", rtfOf(QByteArray("abcdefghij").repeated(7 << 20)), "sent.rtf"},
        {"20,000 short paragraphs", rtfOf(QByteArray("word\\par\n").repeated(20000)), "sent.rtf"},
        {"60 MB of text", QByteArray("abcdefghi\n").repeated(6 << 20), "sent.txt"},
        // Within the document's length, but its picture a byte past the limit of one picture.
        {"a picture of 7 MB and a byte", rtfOf("{\\pict\\pngblip " + QByteArray((7 << 20) + 1, '\x5a').toHex() + "}"),
         "sent.rtf"},
    };
    return all;
}

// A program folder whose piece 1 of party 1 stores the shape (`stored`) or nothing, and beside
// it the file the user picks, holding the shape's bytes.
class Folder {
public:
    Folder(const Shape& shape, bool stored) : m_shape(shape)
    {
        if (!benchsupport::installPristineDatabase(m_dir.path()))
            qFatal("cannot copy the database");
        CDBConnection db;
        const auto run = [&](const QString& sql, const SqlParams& params = {}) {
            if (const DbResult r = db.exec(sql, params); !r)
                qFatal("%s", qPrintable(r.message()));
        };
        run(QStringLiteral("INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (1, 1, 'Wedding')"));
        run(QStringLiteral("INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, Document, Height, Width, "
                           "MultiplePerPage) VALUES (1, 1, 1, :document, 15840, 12240, 0)"),
            {{QStringLiteral(":document"), stored ? QString::fromLatin1(shape.bytes) : QString()}});
        m_file = QDir(m_dir.path()).filePath(QLatin1String(shape.file));
        QFile file(m_file);
        if (!file.open(QIODevice::WriteOnly) || file.write(shape.bytes) != shape.bytes.size())
            qFatal("cannot write the file");
    }
    const QString& file() const { return m_file; }
    const Shape& shape() const { return m_shape; }

private:
    const Shape& m_shape;
    QTemporaryDir m_dir;
    QString m_file;
};

// The folder of the benchmark's shape, stored in its piece or not; none, and the run skipped, when
// there is no such shape.
std::unique_ptr<Folder> folderOf(benchmark::State& state, bool stored)
{
    const auto index = size_t(state.range(0));
    if (index >= shapes().size()) {
        state.SkipWithError("no such shape");
        return nullptr;
    }
    state.SetLabel(shapes()[index].what);
    return std::make_unique<Folder>(shapes()[index], stored);
}

// Runs `open` once a repetition and records the peak's growth over what the process held before.
template <typename Open>
void measure(benchmark::State& state, const Shape& shape, Open open)
{
    platform::ScriptedDialogs dialogs;
    stationerytest::residentGrowth();
    for (auto _ : state)
        open(dialogs);
    state.counters["grown_MB"] = double(stationerytest::residentGrowth()) / (1 << 20);
    state.counters["document_MB"] = double(shape.bytes.size()) / (1 << 20);
    if (dialogs.messages.empty())
        state.SkipWithError("nothing was refused");
}

// Argument 1: the window that opens the piece, 0 the designer, 1 the stationery window.
void BM_OpenAPiecePastTheLimits(benchmark::State& state)
{
    const std::unique_ptr<Folder> folder = folderOf(state, true);
    if (!folder)
        return;
    const bool designer = state.range(1) == 0;
    state.SetLabel(QStringLiteral("%1, %2")
                       .arg(QLatin1String(folder->shape().what), designer ? QStringLiteral("designer") : QStringLiteral("stationery window"))
                       .toStdString());
    measure(state, folder->shape(), [designer](platform::ScriptedDialogs&) {
        if (designer) {
            frmStationeryDesign window;
            window.load(1, 1, 0, QStringLiteral("Wedding"));
            benchmark::DoNotOptimize(window.editor().isReadOnly());
        } else {
            frmStationery window;
            window.setEventID(1);
            window.Load(); // the first piece is shown
            benchmark::DoNotOptimize(window.preview().document()->isEmpty());
        }
    });
}
BENCHMARK(BM_OpenAPiecePastTheLimits)->ArgsProduct({{0, 1, 2, 4}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));

// The anchor: the stored document's length, as plain SQLite reads it.
void BM_PlainLengthOfAPiecePastTheLimits(benchmark::State& state)
{
    const std::unique_ptr<Folder> folder = folderOf(state, true);
    if (!folder)
        return;
    benchsupport::PlainDb db(edition::databasePath());
    benchsupport::PlainStatement length(db, "SELECT length(Document) FROM StationerySetup WHERE StationeryID = ?");
    stationerytest::residentGrowth();
    for (auto _ : state)
        length.bind(1, qint64(1)).run();
    state.counters["grown_MB"] = double(stationerytest::residentGrowth()) / (1 << 20);
}
BENCHMARK(BM_PlainLengthOfAPiecePastTheLimits)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));

void BM_InsertTextOfAFilePastTheLimits(benchmark::State& state)
{
    const std::unique_ptr<Folder> folder = folderOf(state, false);
    if (!folder)
        return;
    frmStationeryDesign window;
    window.load(1, 1, 0, QStringLiteral("Wedding"));
    measure(state, folder->shape(), [&window, &folder](platform::ScriptedDialogs& dialogs) {
        dialogs.files = {folder->file()};
        window.runCommand(QStringLiteral("btnText"));
    });
}
BENCHMARK(BM_InsertTextOfAFilePastTheLimits)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));

} // namespace
