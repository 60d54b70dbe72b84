// Camera and phone photographs by Insert > Picture and by Insert Text of an RTF file holding them,
// beside Insert > Picture of a phone's photograph of 12 million pixels on the same empty piece.
#include "PasteBeside.h"
#include "platform/DialogSeam.h"
#include "rtf/DecodedPictures.h"
#include "rtf/HostileDocuments.h"
#include "rtf/PictureFiles.h"
#include "stationery/frmStationeryDesign.h"

#include "support/PhotoFiles.h"
#include "support/PlainSqlite.h"
#include "support/SampledJpeg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <malloc.h>
#include <map>
#include <utility>

namespace {

using stationerybench::emptyLetterPiece;
using stationerybench::LetterPiece;

// The bytes this process has read and written by system calls (/proc/self/io: rchar, wchar), a
// temporary file's through the page cache included.
std::pair<qint64, qint64> bytesMoved()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return {};
    std::pair<qint64, qint64> moved;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            moved.first = line.mid(6).trimmed().toLongLong();
        else if (line.startsWith("wchar:"))
            moved.second = line.mid(6).trimmed().toLongLong();
    }
    return moved;
}

// A camera's photograph of 24 million pixels (range 0: 6000 by 4000, as a camera's common sensor
// makes it) and a phone's of 48 (range 1: 8000 by 6000, a phone's large mode), both EXIF
// Orientation 6, by Insert > Picture into an empty letter piece, and (range 2) the 24-Mpx one by
// Insert Text of an RTF file holding it as a word processor writes it (hex, sized by its goal),
// beside Insert > Picture of the phone's photograph of 12 million pixels (Orientation 6) on the
// same piece. Each is judged and decoded in one reading of its data at the smallest eighth of its
// size that holds its placed size at 300 to the inch, reduced to that and stored as a JPEG. The
// same photographs in the forms a browser's "Save Image As", an editor's "for the web" and an
// image viewer give them, by Insert > Picture: a PNG with an alpha channel every pixel of which is
// opaque (range 3: 24 Mpx, 5: 48 Mpx), read row by row, a progressive JPEG, Orientation 6 (range
// 4: 24 Mpx, 6: 48 Mpx), decoded at its smaller scale, a PNG without alpha (7: 24 Mpx, 8: 48 Mpx)
// and one with a transparent corner, stored as a PNG (9: 24 Mpx, 10: 48 Mpx), and the 48-Mpx one as
// a photo editor exports it at its highest quality, a progressive JPEG of full colour (11, 4:4:4)
// or colour half across (12, 4:2:2), whose decoder, decoding them smaller, keeps in full only the
// coefficients the smaller inverse transform reads. The progressive forms by Insert Text of an RTF file holding them, beside
// Insert > Picture of their files: 48 Mpx at colour half each way, quality 99 (13; 14 its file) and
// 98 (15), 24 Mpx at full colour, quality 99 (16; 17 its file), and the 48-Mpx editor's exports of
// full colour (18) and colour half across (19). `peak_MB` is the most the process's resident peak
// rose over what it held before the camera photograph's insertion; `cpu_s` its CPU time;
// `read_MB` and `written_MB` what it read and wrote by system calls (its file and any temporary
// one); `file_MB` the file chosen. bench/figures.sh camera-24, camera-48, camera-24-png,
// camera-24-progressive, camera-48-png, camera-48-progressive, camera-48-progressive-444 and
// camera-48-progressive-422, and the names with -q99, -q98 and -rtf for the rows since, count
// each side's instructions.
void BM_CameraPhotoBesideInsertPicture(benchmark::State& state)
{
    using testsupport::ColourSampling;
    using testsupport::PhotoForm;
    const struct {
        int megapixels;
        PhotoForm form;
        const char* label;
        ColourSampling sampling = ColourSampling::HalfEachWay; // of a progressive JPEG
        int quality = 90;                                      // of one made with its sampling
        bool inRtf = false;                                    // brought by Insert Text of an RTF file
    } shapes[] = {
        {24, PhotoForm::Jpeg, ""},
        {48, PhotoForm::Jpeg, ""},
        {24, PhotoForm::Jpeg, " in an RTF file", ColourSampling::HalfEachWay, 90, true},
        {24, PhotoForm::PngOpaqueAlpha, ", PNG"},
        {24, PhotoForm::ProgressiveJpeg, ", progressive JPEG"},
        {48, PhotoForm::PngOpaqueAlpha, ", PNG"},
        {48, PhotoForm::ProgressiveJpeg, ", progressive JPEG"},
        {24, PhotoForm::Png, ", PNG without alpha"},
        {48, PhotoForm::Png, ", PNG without alpha"},
        {24, PhotoForm::PngSeeThroughCorner, ", PNG with a transparent corner"},
        {48, PhotoForm::PngSeeThroughCorner, ", PNG with a transparent corner"},
        {48, PhotoForm::ProgressiveJpeg, ", progressive JPEG 4:4:4", ColourSampling::Full},
        {48, PhotoForm::ProgressiveJpeg, ", progressive JPEG 4:2:2", ColourSampling::HalfAcross},
        {48, PhotoForm::ProgressiveJpeg, ", progressive JPEG 4:2:0 q99 in an RTF file", ColourSampling::HalfEachWay, 99, true},
        {48, PhotoForm::ProgressiveJpeg, ", progressive JPEG 4:2:0 q99", ColourSampling::HalfEachWay, 99},
        {48, PhotoForm::ProgressiveJpeg, ", progressive JPEG 4:2:0 q98 in an RTF file", ColourSampling::HalfEachWay, 98, true},
        {24, PhotoForm::ProgressiveJpeg, ", progressive JPEG 4:4:4 q99 in an RTF file", ColourSampling::Full, 99, true},
        {24, PhotoForm::ProgressiveJpeg, ", progressive JPEG 4:4:4 q99", ColourSampling::Full, 99},
        {48, PhotoForm::ProgressiveJpeg, ", progressive JPEG 4:4:4 in an RTF file", ColourSampling::Full, 90, true},
        {48, PhotoForm::ProgressiveJpeg, ", progressive JPEG 4:2:2 in an RTF file", ColourSampling::HalfAcross, 90, true},
    };
    const int shape = int(state.range(0));
    const auto& made = shapes[shape];
    const bool large = made.megapixels == 48;
    const bool inRtf = made.inRtf;
    const bool jpeg = made.form == PhotoForm::Jpeg || made.form == PhotoForm::ProgressiveJpeg;
    state.SetLabel(QStringLiteral("%1 million pixels%2").arg(made.megapixels).arg(QLatin1String(made.label)).toStdString());
    // Made once each, only where it is measured.
    static std::map<int, QByteArray> cameras;
    const int key = shape == 2 ? 0 : shape;
    if (!cameras.count(key)) {
        // At quality 98 and 99 a photograph's RTF would pass the 48 MB Insert Text reads: made at
        // five eighths of its size and enlarged, so its file comes near a phone's of a real scene
        // (20 to 23 MB).
        const bool softer = made.quality >= 98;
        const QSize size = large ? QSize(8000, 6000) : QSize(6000, 4000);
        const QImage pixels = softer ? testsupport::photoPixels(size.width() * 5 / 8, size.height() * 5 / 8, 48)
                                           .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                     : testsupport::photoPixels(size.width(), size.height(), large ? 48 : 24);
        const bool sampled = made.sampling != ColourSampling::HalfEachWay || made.quality != 90;
        cameras[key] = sampled ? testsupport::withOrientation(testsupport::progressiveJpegOf(pixels, made.quality, made.sampling), 6)
                       : jpeg  ? testsupport::withOrientation(testsupport::photoIn(made.form, pixels), 6)
                               : testsupport::photoIn(made.form, pixels);
    }
    static const QByteArray phone = testsupport::withOrientation(testsupport::phonePhoto(), 6);
    emptyLetterPiece();
    const QTemporaryDir taken;
    const auto fileOf = [&taken](const QString& name, const QByteArray& bytes) {
        const QString path = QDir(taken.path()).filePath(name);
        QFile written(path);
        if (!written.open(QIODevice::WriteOnly) || written.write(bytes) != bytes.size())
            qFatal("cannot write the photograph");
        return path;
    };
    const QByteArray& camera = cameras[key];
    const QSize upright = rtf::pixelSize(camera);
    const QString cameraFile = inRtf ? fileOf(QStringLiteral("letter.rtf"),
                                              "{\\rtf1\\ansi{\\pict\\jpegblip\\picwgoal" + QByteArray::number(upright.width() * 15)
                                                  + "\\pichgoal" + QByteArray::number(upright.height() * 15) + "\n"
                                                  + camera.toHex() + "}}")
                                     : fileOf(jpeg ? QStringLiteral("DSC_0420.JPG") : QStringLiteral("DSC_0420.png"), camera);
    const QString phoneFile = fileOf(QStringLiteral("IMG_2041.JPG"), phone);
    platform::ScriptedDialogs dialogs;
    benchsupport::RatioClock clock;
    double cpu = 0;
    qint64 peak = 0;
    qint64 read = 0;
    qint64 written = 0;
    const auto insert = [&dialogs](const QString& file, const std::function<void(frmStationeryDesign&)>& measured) {
        rtf::forgetDecodedPictures();
        emptyLetterPiece();
        frmStationeryDesign window;
        window.load(LetterPiece, 1, 0, QStringLiteral("Reception"));
        dialogs.files = {file};
        measured(window);
    };
    for (auto _ : state) {
        insert(cameraFile, [&](frmStationeryDesign& window) {
            // What the allocator kept of the iteration before goes back first, so that this one's
            // growth shows rather than reusing it unseen.
            malloc_trim(0);
            stationerytest::residentGrowth();
            const double start = stationerybench::cpuSeconds();
            const std::pair<qint64, qint64> moved = bytesMoved();
            clock.program([&] { window.runCommand(inRtf ? QStringLiteral("btnText") : QStringLiteral("btnAtCaretPosition")); });
            cpu = std::max(cpu, stationerybench::cpuSeconds() - start);
            read = std::max(read, bytesMoved().first - moved.first);
            written = std::max(written, bytesMoved().second - moved.second);
            peak = std::max(peak, stationerytest::residentGrowth());
        });
        insert(phoneFile, [&](frmStationeryDesign& window) {
            clock.plain([&] { window.runCommand(QStringLiteral("btnAtCaretPosition")); });
        });
        clock.iterationDone(state);
    }
    for (const platform::MessageRequest& message : dialogs.messages)
        state.SkipWithError(qPrintable(message.text));
    clock.report(state);
    state.counters["cpu_s"] = cpu;
    state.counters["peak_MB"] = double(peak) / (1 << 20);
    state.counters["read_MB"] = double(read) / (1 << 20);
    state.counters["written_MB"] = double(written) / (1 << 20);
    state.counters["file_MB"] = double(QFileInfo(cameraFile).size()) / (1 << 20);
}
BENCHMARK(BM_CameraPhotoBesideInsertPicture)->DenseRange(0, 19)->Apply(benchsupport::ratioRuns);

} // namespace
