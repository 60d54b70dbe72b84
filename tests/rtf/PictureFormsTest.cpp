// A photograph in every form it comes in from outside, at a phone's, a camera's and a phone's large
// mode's size, by every door that reads a picture's bytes: each goes in upright, reduced to what
// its placed size needs at 300 to the inch, stored as a JPEG unless a pixel of it is transparent,
// or is refused with a sentence whose advice can be followed.
#include "HostileDocuments.h"
#include "PngWriting.h"
#include "rtf/BroughtPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/InsertedPictures.h"
#include "rtf/PictureFiles.h"
#include "rtf/PictureFacts.h"
#include "rtf/ReducedPng.h"
#include "support/PhotoFiles.h"
#include "support/SampledJpeg.h"
#include "support/UserFiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include <png.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace rtf;
using testsupport::PhotoForm;

const QSizeF LetterArea(468, 648); // a letter page's text area, points

const char* nameOf(PhotoForm form)
{
    switch (form) {
    case PhotoForm::Jpeg:
        return "JPEG";
    case PhotoForm::ProgressiveJpeg:
        return "progressive JPEG";
    case PhotoForm::Png:
        return "PNG";
    case PhotoForm::PngOpaqueAlpha:
        return "PNG with an opaque alpha channel";
    case PhotoForm::PngSeeThroughCorner:
        return "PNG with a transparent corner";
    case PhotoForm::Bmp:
        return "bitmap";
    }
    return "";
}

bool isJpegForm(PhotoForm form) { return form == PhotoForm::Jpeg || form == PhotoForm::ProgressiveJpeg; }

// Whether `image` shows photoPixels as they were made, not turned: red grows across, green down.
bool isPhotoAsMade(const QImage& image)
{
    const auto mean = [&image](QRect band, int (*channel)(QRgb)) { return testsupport::bandMean(image, band, channel); };
    const int w = image.width();
    const int h = image.height();
    // Away from the corner a see-through photo leaves empty.
    const QRect left(0, h / 5, w / 10, h - h / 5), right(w - w / 10, h / 5, w / 10, h - h / 5);
    const QRect top(w / 5, 0, w - w / 5, h / 10), bottom(w / 5, h - h / 10, w - w / 5, h / 10);
    return mean(right, qRed) > mean(left, qRed) + 100 && mean(bottom, qGreen) > mean(top, qGreen) + 100;
}

// What one door made of the photograph.
struct Came {
    QString refusal;
    QByteArray stored;
};

class PictureForms : public ::testing::TestWithParam<int> {
protected:
    // A file chosen in Insert > Picture's dialog, as the designer reads it.
    Came byFile(const QByteArray& bytes, const char* suffix)
    {
        const QString path = testsupport::fileIn(folder, QStringLiteral("photo-%1.%2").arg(++m_files).arg(QLatin1String(suffix)), bytes);
        const InsertedPicture inserted = insertedPicture(path, LetterArea);
        return {inserted.error, inserted.bytes};
    }

    Came byPaste(const QMimeData& source)
    {
        BroughtDocument brought;
        if (!readPastedPictures(brought, source))
            return {QStringLiteral("nothing brought"), {}};
        const BroughtPictures result = bringPictures(brought, LetterArea);
        if (!result.refusal.isEmpty())
            return {result.refusal, {}};
        const std::vector<StandingPicture> pictures = standingPictures(brought);
        if (pictures.size() != 1)
            return {QStringLiteral("%1 pictures").arg(pictures.size()), {}};
        return {{}, pictureBytes(brought, pictures.front().format)};
    }

    Came byFileList(const QByteArray& bytes, const char* suffix)
    {
        QMimeData list;
        list.setUrls({QUrl::fromLocalFile(
            testsupport::fileIn(folder, QStringLiteral("listed-%1.%2").arg(++m_files).arg(QLatin1String(suffix)), bytes))});
        return byPaste(list);
    }

    Came byImageData(const QByteArray& bytes, const QString& mime)
    {
        QMimeData data;
        data.setData(mime, bytes);
        return byPaste(data);
    }

    Came byHtmlData(const QByteArray& bytes, const QString& mime)
    {
        QMimeData html;
        html.setHtml(QStringLiteral("<p>Our day</p><img src=\"data:%1;base64,%2\">")
                         .arg(mime, QString::fromLatin1(bytes.toBase64())));
        return byPaste(html);
    }

    QTemporaryDir folder;

private:
    int m_files = 0;
};

// Every form by every door at 12 Mpx; the larger, fewer, as each costs a second or two to make.
// Each size is a case of its own, so that they run side by side.
struct FormsOfASize {
    QSize pixels; // as made, before a JPEG's orientation turns it
    std::vector<PhotoForm> forms;
    size_t doors; // the first so many of a file chosen, image data, a file list, HTML
};
const FormsOfASize formsOfEachSize[] = {
    {{4000, 3000},
     {PhotoForm::Jpeg, PhotoForm::ProgressiveJpeg, PhotoForm::Png, PhotoForm::PngOpaqueAlpha,
      PhotoForm::PngSeeThroughCorner, PhotoForm::Bmp},
     4},
    {{6000, 4000}, {PhotoForm::ProgressiveJpeg, PhotoForm::PngOpaqueAlpha, PhotoForm::Bmp}, 2},
    {{8000, 6000}, {PhotoForm::ProgressiveJpeg, PhotoForm::PngOpaqueAlpha}, 1},
};

// Every form at 12, 24 and 48 million pixels (the largest in the forms a door once read whole), by
// a file chosen, a file list, image data and an HTML data: address. Each stored picture is the
// size its place on a letter page needs at 300 to the inch, upright (a JPEG's Orientation 6 turned,
// a PNG as it is), a JPEG unless a pixel is transparent. Before, a PNG photograph was decoded whole
// and refused past 12,582,912 pixels, a progressive JPEG told to "save it as a JPEG", and a PNG
// file of a photograph stored as a PNG of many megabytes.
TEST_P(PictureForms, APhotographInEveryFormGoesInUprightStoredAsPlaced)
{
    const Limits limits;
    const FormsOfASize& size = formsOfEachSize[GetParam()];
    const QImage pixels = testsupport::photoPixels(size.pixels.width(), size.pixels.height(), quint32(size.pixels.width()));
    for (const PhotoForm form : size.forms) {
        const std::string what = std::to_string(size.pixels.width() * size.pixels.height() / 1000000) + " Mpx, " + nameOf(form);
        SCOPED_TRACE(what);
        const bool jpeg = isJpegForm(form);
        const QByteArray bytes = jpeg ? testsupport::withOrientation(testsupport::photoIn(form, pixels), 6)
                                      : testsupport::photoIn(form, pixels);
        const QString mime = jpeg ? QStringLiteral("image/jpeg") : form == PhotoForm::Bmp ? QStringLiteral("image/bmp")
                                                                                           : QStringLiteral("image/png");
        const char* suffix = jpeg ? "jpg" : form == PhotoForm::Bmp ? "bmp" : "png";
        const QSize upright = jpeg ? size.pixels.transposed() : size.pixels;
        // Fitted to the letter page's text area, 6.5 by 9 inches, at 300 to the inch.
        const QSize placed = upright.width() * 9 > upright.height() * 6.5
                                 ? QSize(1950, int(std::ceil(1950.0 * upright.height() / upright.width() - 1e-6)))
                                 : QSize(int(std::ceil(2700.0 * upright.width() / upright.height() - 1e-6)), 2700);
        // A bitmap is read whole: one past what is read so is refused, told to save it as a JPEG.
        const bool readWhole = form == PhotoForm::Bmp && qint64(size.pixels.width()) * size.pixels.height() > limits[Limit::ReadWholePixels];
        const struct {
            const char* door;
            std::function<Came()> bring;
        } doors[] = {
            {"a file chosen", [&] { return byFile(bytes, suffix); }},
            {"image data", [&] { return byImageData(bytes, mime); }},
            {"a file list", [&] { return byFileList(bytes, suffix); }},
            {"an HTML data: address", [&] { return byHtmlData(bytes, mime); }},
        };
        for (size_t d = 0; d < size.doors; ++d) {
            const auto& door = doors[d];
            SCOPED_TRACE(door.door);
            const Came came = door.bring();
            if (readWhole) {
                EXPECT_TRUE(came.refusal.endsWith(QStringLiteral("this program reads of a picture in its form, "
                                                                      "which is read whole; save it as a JPEG, or "
                                                                      "smaller, and insert that.")))
                    << qPrintable(came.refusal);
                continue;
            }
            ASSERT_EQ(came.refusal, QString());
            const bool seeThrough = form == PhotoForm::PngSeeThroughCorner;
            EXPECT_EQ(pictureKind(came.stored), seeThrough ? PictureKind::Png : PictureKind::Jpeg);
            const QImage stored = uprightPicture(came.stored);
            EXPECT_EQ(stored.size(), placed);
            EXPECT_LE(came.stored.size(), limits[Limit::PictureBytes]);
            EXPECT_EQ(stored.hasAlphaChannel() && stored.pixelColor(0, 0).alpha() == 0, seeThrough);
            if (jpeg) {
                EXPECT_TRUE(testsupport::isPhotoTurnedAsSix(stored));
            } else {
                EXPECT_TRUE(isPhotoAsMade(stored));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachSize, PictureForms, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(formsOfEachSize[info.param].pixels.width()
                                                   * formsOfEachSize[info.param].pixels.height() / 1000000)
                                    + "Mpx";
                         });

// `image` as an interlaced PNG of eight bits a channel with alpha, as Qt writes none.
QByteArray interlacedPngOf(const QImage& image)
{
    return libpngWritten(image, PNG_COLOR_TYPE_RGB_ALPHA, 8, -1, PNG_INTERLACE_ADAM7);
}

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The PNG reader's own shapes, each against Qt's whole decoding averaged alike: every colour type
// and depth a file may hold (grey, a palette with and without a transparent colour, one bit, 16
// bits a channel), interlaced or not. Transparency is told of a pixel of what is read whose alpha is
// below full, and only then; an interlaced file reduced to half its height or less is read from
// its last pass, the odd rows, so a transparent pixel in the rows it leaves out is no transparency
// of what is stored, nor is one so little short of opaque that its block averages to opaque.
TEST(ReducedPngReading, EveryPngShapeReadsAsQtReadsItAveraged)
{
    const QImage photo = testsupport::photoPixels(240, 160, 7);
    QImage seeThrough = photo.convertToFormat(QImage::Format_ARGB32);
    seeThrough.setPixel(239, 0, qRgba(10, 20, 30, 128)); // in the first row, which the last pass leaves out
    QImage seeThroughInLastPass = photo.convertToFormat(QImage::Format_ARGB32);
    seeThroughInLastPass.setPixel(239, 1, qRgba(10, 20, 30, 128));
    QImage nearlyOpaque = photo.convertToFormat(QImage::Format_ARGB32);
    nearlyOpaque.setPixel(100, 100, qRgba(10, 20, 30, 254));
    QImage palette(240, 160, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(200, 30, 30), qRgb(30, 200, 30), qRgb(30, 30, 200), qRgba(0, 0, 0, 0)});
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 240; ++x)
            palette.setPixel(x, y, uint((x / 7 + y / 5) % 3));
    QImage paletteSeeThrough = palette;
    paletteSeeThrough.setPixel(5, 5, 3);
    // Where the pixel short of opaque tells when read: at every size, only whole, or only where
    // its rows are read (not from the last pass alone).
    enum Told { Always, Whole, OutsideLastPass };
    const struct {
        const char* what;
        QByteArray png;
        bool transparent;
        bool interlaced;
        Told told = Always;
    } cases[] = {
        {"RGB", pngOf(photo), false, false},
        {"RGBA, every pixel opaque", pngOf(photo.convertToFormat(QImage::Format_ARGB32)), false, false},
        {"RGBA, one pixel half transparent", pngOf(seeThrough), true, false},
        {"grey", pngOf(photo.convertToFormat(QImage::Format_Grayscale8)), false, false},
        {"grey, 16 bits", pngOf(photo.convertToFormat(QImage::Format_Grayscale16)), false, false},
        {"RGBA, 16 bits a channel", pngOf(seeThrough.convertToFormat(QImage::Format_RGBA64)), true, false},
        {"a palette", pngOf(palette), false, false},
        {"a palette with a transparent colour", pngOf(paletteSeeThrough), true, false},
        {"one bit", pngOf(photo.convertToFormat(QImage::Format_Mono)), false, false},
        {"interlaced, opaque", interlacedPngOf(photo), false, true},
        {"interlaced, one pixel half transparent outside the last pass", interlacedPngOf(seeThrough), true, true,
         OutsideLastPass},
        {"interlaced, one pixel half transparent in the last pass", interlacedPngOf(seeThroughInLastPass), true, true},
        {"RGBA, one pixel a step short of opaque", pngOf(nearlyOpaque), true, false, Whole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage whole = QImage::fromData(c.png).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(whole.size(), QSize(240, 160));
        for (const QSize pixels : {QSize(240, 160), QSize(120, 80), QSize(40, 20), QSize(37, 23)}) {
            SCOPED_TRACE(pixels.width());
            const ReducedPng read = reducedPng(c.png, pixels);
            ASSERT_FALSE(read.image.isNull()) << qPrintable(read.error);
            EXPECT_EQ(read.image.size(), pixels);
            const bool lastPass = c.interlaced && pixels.height() * 2 <= 160;
            const bool transparent = c.transparent && (c.told == Always || (c.told == Whole && pixels == QSize(240, 160))
                                                       || (c.told == OutsideLastPass && !lastPass));
            EXPECT_EQ(read.transparent, transparent);
            EXPECT_EQ(read.image.hasAlphaChannel(), transparent);
            if (240 % pixels.width() != 0 || 160 % pixels.height() != 0)
                continue;
            // Each pixel the mean of the block it stands for; from the last pass, of its odd rows.
            const QImage got = read.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const int stepX = 240 / pixels.width(), stepY = 160 / pixels.height();
            int worst = 0;
            for (int y = 0; y < pixels.height(); ++y)
                for (int x = 0; x < pixels.width(); ++x) {
                    int sums[4] = {};
                    int n = 0;
                    for (int dy = lastPass ? 1 : 0; dy < stepY; dy += lastPass ? 2 : 1)
                        for (int dx = 0; dx < stepX; ++dx, ++n) {
                            const QRgb p = whole.pixel(x * stepX + dx, y * stepY + dy);
                            sums[0] += qRed(p), sums[1] += qGreen(p), sums[2] += qBlue(p), sums[3] += qAlpha(p);
                        }
                    const QRgb mine = got.pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(mine) - (sums[0] + n / 2) / n), std::abs(qGreen(mine) - (sums[1] + n / 2) / n),
                                      std::abs(qBlue(mine) - (sums[2] + n / 2) / n), std::abs(qAlpha(mine) - (sums[3] + n / 2) / n)});
                }
            EXPECT_LE(worst, 2);
        }
    }
}

// An interlaced PNG photograph reduced to half its height or less by the door: stored as a JPEG
// where its only transparent pixels lie in the rows its reading leaves out, as a PNG where they lie
// in the rows it stores. Before, the first was stored as a PNG every pixel of which was opaque.
TEST(ReducedPngReading, AnInterlacedPngIsJudgedTransparentByThePixelsItStores)
{
    const QImage photo = testsupport::photoPixels(1200, 800, 11).convertToFormat(QImage::Format_ARGB32);
    const auto withClearRow = [&photo](int row) {
        QImage image = photo;
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(row)), image.width(), qRgba(0, 0, 0, 0));
        return image;
    };
    const struct {
        const char* what;
        QImage pixels;
        PictureKind stored;
    } cases[] = {
        {"a clear first row, which the reduced reading leaves out", withClearRow(0), PictureKind::Jpeg},
        {"a clear second row, which it stores", withClearRow(1), PictureKind::Png},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const InsertedPicture inserted = insertedPicture(interlacedPngOf(c.pixels), QSizeF(120, 120));
        ASSERT_EQ(inserted.error, QString());
        EXPECT_EQ(pictureKind(inserted.bytes), c.stored);
        const QImage stored = uprightPicture(inserted.bytes);
        ASSERT_LE(stored.height() * 2, 800) << "read from the last pass alone";
        EXPECT_EQ(hasTransparency(stored), c.stored == PictureKind::Png);
    }
}

// A phone's large-mode photograph (8000 by 6000) exported by a photo editor as a progressive JPEG at
// its highest quality, colour sampled `sampling`; each made once for the program. Its coefficients
// are as many whatever the scene: a small photograph's pixels made large stand in, quickly made.
const QByteArray& editorsProgressivePhoto(testsupport::ColourSampling sampling)
{
    static std::map<testsupport::ColourSampling, QByteArray> made;
    if (!made.count(sampling))
        made[sampling] = testsupport::progressiveJpegOf(testsupport::photoPixels(1000, 750, 48).scaled(8000, 6000), 90, sampling);
    return made[sampling];
}

// A 48-Mpx progressive JPEG of full colour or colour half across goes in by a file chosen and by a
// file list, stored as placed on a letter page, without the process growing by 200 MB: its blocks'
// coefficients past what a picture's reading holds in memory wait in a temporary file. The same
// photograph coded at colour half each way is held in memory as before. Before, both were refused:
// "...takes 274.7 MB to read, more than the 144 MB..." (183.2 MB half across).
TEST(ProgressiveJpegReading, A48MpxProgressivePhotoOfEverySamplingGoesInWithinTheMemoryBound)
{
    constexpr qint64 MostGrowth = qint64(200) << 20;
    const struct {
        const char* what;
        testsupport::ColourSampling sampling;
        size_t doors; // the first so many of a file chosen and a file list
    } cases[] = {
        {"4:4:4", testsupport::ColourSampling::Full, 2},
        {"4:2:2", testsupport::ColourSampling::HalfAcross, 1},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = testsupport::fileIn(folder, QStringLiteral("export-%1.jpg").arg(int(c.sampling)),
                                                 editorsProgressivePhoto(c.sampling));
        EXPECT_EQ(refusalUnread(pictureFacts(editorsProgressivePhoto(c.sampling), PictureOrigin::File), Limits()), QString());
        const struct {
            const char* door;
            std::function<InsertedPicture()> bring;
        } doors[] = {
            {"a file chosen", [&] { return insertedPicture(path, LetterArea); }},
            {"a file list",
             [&] {
                 QMimeData list;
                 list.setUrls({QUrl::fromLocalFile(path)});
                 BroughtDocument brought;
                 readPastedPictures(brought, list);
                 InsertedPicture came;
                 came.error = bringPictures(brought, LetterArea).refusal;
                 if (const std::vector<StandingPicture> pictures = standingPictures(brought); pictures.size() == 1)
                     came.bytes = pictureBytes(brought, pictures.front().format);
                 return came;
             }},
        };
        for (size_t d = 0; d < c.doors; ++d) {
            const auto& door = doors[d];
            SCOPED_TRACE(door.door);
            stationerytest::residentGrowth();
            const InsertedPicture came = door.bring();
            EXPECT_LT(stationerytest::residentGrowth(), MostGrowth);
            ASSERT_EQ(came.error, QString());
            EXPECT_EQ(pictureKind(came.bytes), PictureKind::Jpeg);
            const QImage stored = uprightPicture(came.bytes);
            EXPECT_EQ(stored.size(), QSize(1950, 1463));
            EXPECT_TRUE(isPhotoAsMade(stored));
        }
    }
}

// A sound photograph the system will not give the memory to read is said as such, not called
// damaged: in a child whose address space ends a little past what it uses, the one memory the
// reading asks of the system fails. Before: "The picture file is damaged; open it in a photo
// program, save it again...".
TEST(ProgressiveJpegReading, APhotoTheSystemHasNoMemoryForIsNotCalledDamaged)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir folder;
    const QString path = testsupport::fileIn(folder, QStringLiteral("export.jpg"),
                                             editorsProgressivePhoto(testsupport::ColourSampling::Full));
    const auto withLittleMemory = [&path] {
        QFile statm(QStringLiteral("/proc/self/statm"));
        statm.open(QIODevice::ReadOnly);
        const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
        const rlimit little{rlim_t(pages * getpagesize() + (qint64(16) << 20)), RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &little);
        const InsertedPicture came = insertedPicture(path, LetterArea);
        std::fprintf(stderr, "%s\n", qPrintable(came.error));
        std::exit(came.bytes.isEmpty() ? 0 : 1);
    };
    EXPECT_EXIT(withLittleMemory(), testing::ExitedWithCode(0),
                "The system has no memory left for reading this picture; close other programs or windows, then "
                "insert the picture again");
#endif
}

// A progressive photograph decoded smaller keeps in full only the coefficients the smaller inverse
// transform reads, and of the others whether each is zero: it comes out pixel for pixel as libjpeg
// keeping every coefficient makes it, at every eighth of its size and every colour sampling, of
// photographs whose later scans refine many coefficients or few.
TEST(ProgressiveJpegReading, APhotoDecodedSmallerIsAsOneKeepingEveryCoefficientMakesIt)
{
    const QImage pixels = testsupport::photoPixels(640, 480, 7);
    const struct {
        const char* what;
        testsupport::ColourSampling sampling;
    } samplings[] = {
        {"4:2:0", testsupport::ColourSampling::HalfEachWay},
        {"4:2:2", testsupport::ColourSampling::HalfAcross},
        {"4:4:4", testsupport::ColourSampling::Full},
    };
    for (const auto& s : samplings) {
        for (const int quality : {60, 99}) {
            const QByteArray jpeg = testsupport::progressiveJpegOf(pixels, quality, s.sampling);
            for (int eighths = 1; eighths <= 8; ++eighths) {
                SCOPED_TRACE(testing::Message() << s.what << " quality " << quality << " at " << eighths << "/8");
                const JudgedPicture judged = judgedPicture(jpeg, QSize(80 * eighths, 60 * eighths));
                ASSERT_EQ(judged.damage, PictureDamage::None);
                const QImage whole = testsupport::decodedAtEighths(jpeg, eighths);
                ASSERT_EQ(judged.image.size(), whole.size());
                EXPECT_TRUE(judged.image.convertToFormat(QImage::Format_RGB32) == whole);
            }
        }
    }
}

// A photograph its camera turned a quarter either way is written turned as it is decoded: pixel for
// pixel the picture Qt's own turning of it makes, whole and decoded smaller, coded in one scan and
// progressively, of a size whose lines fill no whole band of them. One scaled to its stored size
// after is scaled upright, which rounds a colour a level apart at most. Turned halfway it is turned
// as before.
TEST(ProgressiveJpegReading, APhotoTurnedAsItIsDecodedIsAsQtTurnsIt)
{
    const QImage pixels = testsupport::photoPixels(333, 217, 11);
    const struct {
        const char* what;
        QByteArray jpeg;
    } codings[] = {
        {"in one scan", testsupport::jpegOf(pixels, 90)},
        {"progressive 4:4:4", testsupport::progressiveJpegOf(pixels, 90, testsupport::ColourSampling::Full)},
        {"progressive 4:2:0", testsupport::progressiveJpegOf(pixels, 75, testsupport::ColourSampling::HalfEachWay)},
    };
    const struct {
        int orientation;
        int degrees;
    } turns[] = {{6, 90}, {8, 270}, {3, 180}};
    const struct {
        QSize stored;
        int rounding;
    } sizes[] = {{QSize(333, 217), 0}, {QSize(166, 108), 1}, {QSize(125, 82), 1}}; // whole, or scaled after
    for (const auto& coding : codings)
        for (const auto& turn : turns)
            for (const auto& size : sizes) {
                SCOPED_TRACE(testing::Message() << coding.what << ", orientation " << turn.orientation << ", "
                                                << size.stored.width() << " wide");
                const JudgedPicture plain = judgedPicture(coding.jpeg, size.stored);
                ASSERT_EQ(plain.damage, PictureDamage::None);
                const QSize upright = turn.degrees == 180 ? size.stored : size.stored.transposed();
                const JudgedPicture turned =
                    judgedPicture(testsupport::withOrientation(coding.jpeg, turn.orientation), upright);
                ASSERT_EQ(turned.damage, PictureDamage::None);
                const QImage qtTurned = plain.image.transformed(QTransform().rotate(turn.degrees));
                ASSERT_EQ(turned.image.size(), qtTurned.size());
                EXPECT_LE(testsupport::largestDifference(turned.image, qtTurned), turn.degrees == 180 ? 0 : size.rounding);
            }
}

} // namespace
