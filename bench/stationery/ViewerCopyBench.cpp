// A viewer's copy of a photograph pasted, beside Insert > Picture of the photograph's own file.
#include "PasteBeside.h"
#include "rtf/PictureFiles.h"
#include "stationery/frmStationeryDesign.h"
#include "support/PhotoFiles.h"
#include "support/PlainSqlite.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QStringList>
#include <QVariant>
#include <map>

namespace {

// A photograph as an image viewer offers it, decoded and upright, in every form it writes: its JPEG
// (quality 75, the writers' default) made before, as the viewer makes it when asked; any other form
// made only when the paste asks for it, which then counts as the paste's.
class ViewerForms : public QMimeData {
public:
    ViewerForms(const QImage& pixels, const QByteArray& jpeg) : m_pixels(pixels), m_jpeg(jpeg) {}
    QStringList formats() const override
    {
        return {QStringLiteral("image/png"), QStringLiteral("image/bmp"), QStringLiteral("image/jpeg"),
                QStringLiteral("image/tiff")};
    }
    bool hasFormat(const QString& type) const override { return formats().contains(type); }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override
    {
        if (type == QLatin1String("image/jpeg"))
            return m_jpeg;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, type.mid(6).toLatin1()).write(m_pixels);
        return bytes;
    }

private:
    QImage m_pixels;
    QByteArray m_jpeg;
};

// A phone's photograph of 12 million pixels (range 0) and a camera's of 24 (range 1), both EXIF
// Orientation 6, copied in an image viewer and pasted into an empty letter piece, beside Insert >
// Picture of the photograph's own file on the same piece: the paste takes the viewer's JPEG and
// reads it at the placed size as the file is read. bench/figures.sh viewer-12 and viewer-24 count
// each side's instructions, every thread's (Qt scales smoothly on threads of its pool).
void BM_ViewerCopyBesideInsertPicture(benchmark::State& state)
{
    const bool camera = state.range(0) == 1;
    state.SetLabel(camera ? "24 million pixels" : "12 million pixels");
    struct Copied {
        QByteArray photo; // its file
        QImage pixels;    // as the viewer holds it
        QByteArray jpeg;  // as the viewer makes it
    };
    static std::map<bool, Copied> made;
    if (!made.count(camera)) {
        Copied copied;
        copied.photo = testsupport::withOrientation(camera ? testsupport::photoJpeg(6000, 4000, 24) : testsupport::phonePhoto(), 6);
        copied.pixels = rtf::uprightPicture(copied.photo);
        QBuffer buffer(&copied.jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "JPEG").write(copied.pixels);
        made[camera] = copied;
    }
    const Copied& copied = made[camera];
    const auto offer = [&copied] { return new ViewerForms(copied.pixels, copied.jpeg); };
    const auto paste = [](frmStationeryDesign& window) { window.runCommand(QStringLiteral("btnPaste")); };
    stationerybench::pasteBesideInsertPicture(state, copied.photo, offer, paste, QString(QChar::ObjectReplacementCharacter));
}
BENCHMARK(BM_ViewerCopyBesideInsertPicture)->DenseRange(0, 1)->Apply(benchsupport::ratioRuns);

} // namespace
