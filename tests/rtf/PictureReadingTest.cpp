// What a door reads of a picture and what it counts: a picture is read within what reading it may
// cost (a JPEG at a smaller scale as it is read, any other form whole), and the limits of one
// picture count what it stores, never the file it came as.
#include "rtf/BroughtPictures.h"
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/InsertedPictures.h"
#include "rtf/PictureFiles.h"
#include "rtf/RtfReader.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"
#include "support/UserFiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>

namespace {

using namespace rtf;

const QSizeF LetterTextArea(468, 648); // a letter page's text area, points
const QSizeF CardTextArea(144, 192);

QByteArray pictureFileOf(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// `jpeg` as though its frame (of the coding `marker` names) were `width` by `height`: its header
// alone says so.
QByteArray withFrameSize(QByteArray jpeg, quint16 width, quint16 height, char marker = '\xc0')
{
    const qsizetype frame = jpeg.indexOf(QByteArray("\xff") + marker);
    EXPECT_GT(frame, 0);
    qToBigEndian(height, jpeg.data() + frame + 5);
    qToBigEndian(width, jpeg.data() + frame + 7);
    return jpeg;
}

// What the doors that read a picture's bytes made of it: Insert > Picture of its file, a file
// list, and image data. Each says the same; `said` is the first door's sentence.
struct ReadByDoors {
    QString said;
    QByteArray stored;
};

class PictureReading : public ::testing::Test {
protected:
    ReadByDoors byEveryDoor(const QByteArray& bytes, const Limits& limits, QSizeF area = LetterTextArea)
    {
        const QString path = testsupport::fileIn(folder, QStringLiteral("picture-%1").arg(++m_files), bytes);
        const InsertedPicture inserted = insertedPicture(path, area, limits);
        QMimeData fileList;
        fileList.setUrls({QUrl::fromLocalFile(path)});
        QMimeData imageData;
        imageData.setData(QStringLiteral("image/jpeg"), bytes);
        for (const QMimeData* source : {&fileList, &imageData}) {
            SCOPED_TRACE(source == &fileList ? "a file list" : "image data");
            BroughtDocument brought;
            EXPECT_TRUE(readPastedPictures(brought, *source));
            const BroughtPictures result = bringPictures(brought, area, limits);
            EXPECT_EQ(result.refusal, inserted.error);
            if (result.refusal.isEmpty() && !standingPictures(brought).empty()) {
                EXPECT_EQ(pixelSize(pictureBytes(brought, standingPictures(brought).front().format)), pixelSize(inserted.bytes));
            }
        }
        return {inserted.error, inserted.bytes};
    }

    QTemporaryDir folder;

private:
    int m_files = 0;
};

// A picture past what reading it costs is refused before it is decoded, with the size the program
// reads of its form: a JPEG, progressive or not, and a PNG are read at a smaller scale as they come,
// any other form (a bitmap) whole, so it may hold four times the pixels; a progressive JPEG is held
// besides to what its decoder keeps of every block, and told how to save it so that it is read.
// Headers that name absurd sizes are refused by them alone. Before, a PNG and a progressive JPEG
// were read whole and refused past a quarter of the pixels, told to "save it as a JPEG".
TEST_F(PictureReading, APictureIsReadWithinWhatReadingItMayCost)
{
    const QImage small = uprightPicture(testsupport::photoJpeg(200, 100, 4));
    const QImage larger = uprightPicture(testsupport::photoJpeg(300, 200, 4));
    Limits low;
    low[Limit::ReadWholePixels] = 10000;
    low[Limit::ReadScaledPixels] = 40000;
    low[Limit::ReadPictureBytes] = qsizetype(1) << 20;
    Limits fewCoefficients;
    fewCoefficients[Limit::ReadCoefficientBytes] = qsizetype(1) << 20;
    const QString whole = QStringLiteral("The picture has %1 pixels, more than the %2 this program reads of a picture in "
                                         "its form, which is read whole; save it as a JPEG, or smaller, and insert that.");
    const QString scaled = QStringLiteral("The picture has %1 pixels, more than the %2 this program reads of a picture; "
                                          "save it smaller and insert that.");
    const QByteArray sequential = pictureFileOf(small, "JPEG");
    // 1000 by 800 pixels, colour at half of them each way: 126 by 100 blocks of brightness and two
    // of 63 by 50 of colour, 128 bytes a block.
    const QByteArray progressiveFrame = withFrameSize(pictureFileOf(small, "JPEG", true), 1000, 800, '\xc2');
    const struct {
        const char* what;
        QByteArray bytes;
        Limits limits;
        QString said;
    } cases[] = {
        {"a PNG of 30000 by 30000, its header alone", testsupport::pngSayingItsSize(QSize(30000, 30000)), {},
         scaled.arg(QStringLiteral("900,000,000"), QStringLiteral("50,331,648"))},
        {"a JPEG whose header names 60000 by 60000", withFrameSize(sequential, 60000, 60000), {},
         scaled.arg(QStringLiteral("3,600,000,000"), QStringLiteral("50,331,648"))},
        {"a PNG past what is read whole, read row by row", pictureFileOf(small, "PNG"), low, {}},
        {"a PNG past what is read at a smaller scale", pictureFileOf(larger, "PNG"), low,
         scaled.arg(QStringLiteral("60,000"), QStringLiteral("40,000"))},
        {"a progressive JPEG past what is read whole, read at a smaller scale", pictureFileOf(small, "JPEG", true), low, {}},
        {"a progressive JPEG past what is read at a smaller scale", pictureFileOf(larger, "JPEG", true), low,
         scaled.arg(QStringLiteral("60,000"), QStringLiteral("40,000"))},
        {"a progressive JPEG whose decoder would keep more than a picture is given", progressiveFrame, fewCoefficients,
         QStringLiteral("The picture is a progressive JPEG that takes 2.4 MB to read, more than the 1 MB this program "
                        "gives a picture; save it again as a JPEG that is not progressive (baseline), or smaller, and "
                        "insert that.")},
        {"a bitmap past what is read whole", pictureFileOf(small, "BMP"), low, whole.arg(QStringLiteral("20,000"), QStringLiteral("10,000"))},
        {"a JPEG of sequential scans of as many pixels", sequential, low, {}},
        {"a JPEG of sequential scans past what is read at a smaller scale", pictureFileOf(larger, "JPEG"), low,
         scaled.arg(QStringLiteral("60,000"), QStringLiteral("40,000"))},
        {"a file longer than is read", sequential + QByteArray((qsizetype(3) << 19) - sequential.size(), '\0'), low,
         QStringLiteral("The picture file is 1.5 MB, more than the 1 MB this program reads of a picture; save it smaller "
                        "and insert that.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadByDoors read = byEveryDoor(c.bytes, c.limits);
        EXPECT_EQ(read.said, c.said);
        EXPECT_EQ(read.stored.isEmpty(), !c.said.isEmpty());
    }
}

// An RTF file brought in (Insert Text) is read as a door reads a picture: its pictures held as they
// came, for the door to read at a smaller scale and count as it stores them; the file bounded by what
// a door reads, its words by the length a stored document may have. A stored document keeps the
// limits of what it stores. Before, a file's camera photograph was refused by its own pixels and a
// file of a few photographs by its length.
TEST_F(PictureReading, AFileBroughtInIsBoundedByWhatADoorReadsAStoredDocumentByWhatItStores)
{
    Limits low;
    low[Limit::DocumentBytes] = qsizetype(4) << 20;
    low[Limit::PictureBytes] = qsizetype(1) << 20;
    low[Limit::PicturePixels] = 40000;
    low[Limit::AllPicturePixels] = 50000;
    low[Limit::ReadPictureBytes] = qsizetype(2) << 20;
    low[Limit::ReadDocumentBytes] = qsizetype(8) << 20;
    low[Limit::ReadWholePixels] = 90000;
    const auto rtfOf = [](const QByteArrayList& pictures, const QByteArray& words = {}) {
        QByteArray rtf = "{\\rtf1\\ansi " + words;
        for (const QByteArray& picture : pictures)
            rtf += "{\\pict" + picture + "}\\par\n";
        return rtf + "}";
    };
    const auto jpeg = [](const QByteArray& bytes) { return "\\jpegblip\\picwgoal1500\\pichgoal1000\n" + bytes.toHex(); };
    const QByteArray small = pictureFileOf(uprightPicture(testsupport::photoJpeg(200, 150, 9)), "JPEG");
    const QByteArray camera = withFrameSize(small, 6000, 4000);
    const QByteArray padded = small + QByteArray(qsizetype(3) << 19, '\0'); // 1.5 MB
    const QByteArray beyondReading = small + QByteArray(qsizetype(5) << 19, '\0'); // 2.5 MB, its hex past 4 MB
    // A bitmap of 400 by 400 pixels at 24 bits, its header alone.
    QByteArray dib(40, '\0');
    qToLittleEndian<quint32>(40, dib.data());
    qToLittleEndian<qint32>(400, dib.data() + 4);
    qToLittleEndian<qint32>(400, dib.data() + 8);
    qToLittleEndian<quint16>(1, dib.data() + 12);
    qToLittleEndian<quint16>(24, dib.data() + 14);
    const QByteArray longFile = rtfOf({jpeg(small)}, QByteArray(9 << 20, 'a'));
    const QByteArray longWords = rtfOf({jpeg(small)}, QByteArray("{\\b}").repeated(1100000));
    const struct {
        const char* what;
        QByteArray rtf;
        QString stored;  // why a stored document of it is refused
        QString brought; // why the file brought in is refused
        QByteArray held; // the first picture held as it came, where the file is read
    } cases[] = {
        {"a camera photo's header, past a picture's pixels", rtfOf({jpeg(camera)}), refusal(Limit::PicturePixels, 24000000, low), {}, camera},
        {"a photo past a picture's bytes", rtfOf({jpeg(padded)}), refusal(Limit::PictureBytes, low), {}, padded},
        {"two photos whose pixels together pass what a document may have", rtfOf({jpeg(small), jpeg(small + "x")}),
         refusal(Limit::AllPicturePixels, 60000, low), {}, small},
        {"a photo past what a door reads of a picture", rtfOf({jpeg(beyondReading)}),
         refusal(Limit::DocumentBytes, rtfOf({jpeg(beyondReading)}).size(), low), refusal(Limit::ReadPictureBytes, low), {}},
        {"a file past what a door reads of a file", longFile, refusal(Limit::DocumentBytes, longFile.size(), low),
         refusal(Limit::ReadDocumentBytes, longFile.size(), low), {}},
        {"words past a document's length beside a photo", longWords, refusal(Limit::DocumentBytes, longWords.size(), low),
         refusal(Limit::DocumentBytes, low), {}},
        {"a bitmap past what is read of a picture decoded whole", rtfOf({"\\dibitmap0\n" + dib.toHex()}),
         refusal(Limit::PicturePixels, 160000, low), refusal(Limit::ReadWholePixels, 160000, low), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Document stored;
        EXPECT_EQ(read(c.rtf, stored, low).error, c.stored);
        Document brought;
        EXPECT_EQ(readBrought(c.rtf, brought, low).error, c.brought);
        if (!c.held.isEmpty()) {
            const std::vector<StandingPicture> pictures = standingPictures(*brought.body);
            ASSERT_FALSE(pictures.empty());
            EXPECT_TRUE(pictureBytes(*brought.body, pictures.front().format) == c.held) << "held as it came";
        }
    }
}

// The limits of one picture count what it stores: a file longer than a picture may be (a camera's
// JPEG, or a small picture with much after it) goes in as what it is stored at; one placed larger
// than a picture's pixels may be is stored at fewer, never refused by them. (One that stores more
// than a picture may is refused by what it stores: InsertTest.PicturesThatWillNotLoadAreRefused...)
TEST_F(PictureReading, TheLimitsOfAPictureCountWhatItStores)
{
    const QByteArray photo = testsupport::photoJpeg(2000, 1500, 12); // about 0.8 MB
    Limits bytes;
    bytes[Limit::PictureBytes] = photo.size() / 2;
    {
        SCOPED_TRACE("a photograph on a card, its file past the bytes a picture may store");
        const ReadByDoors read = byEveryDoor(photo, bytes, CardTextArea);
        EXPECT_EQ(read.said, QString());
        EXPECT_EQ(pixelSize(read.stored), QSize(600, 450));
        EXPECT_LE(read.stored.size(), bytes[Limit::PictureBytes]);
    }
    {
        SCOPED_TRACE("a small picture with 7 MB after it");
        const QByteArray padded = testsupport::pngOf(40, 40, Qt::darkGreen) + QByteArray(qsizetype(7) << 20, '\0');
        const ReadByDoors read = byEveryDoor(padded, {});
        EXPECT_EQ(read.said, QString());
        EXPECT_EQ(pixelSize(read.stored), QSize(40, 40));
        EXPECT_LT(read.stored.size(), 4096);
    }
    {
        SCOPED_TRACE("placed larger than a picture's pixels may be");
        Limits pixels;
        pixels[Limit::PicturePixels] = 1000000;
        const ReadByDoors read = byEveryDoor(photo, pixels);
        EXPECT_EQ(read.said, QString());
        EXPECT_LE(pixelsOf(pixelSize(read.stored)), 1000000);
        EXPECT_GT(pixelsOf(pixelSize(read.stored)), 990000);
    }
}

// A JPEG decoded at a smaller scale as it is judged keeps what Qt's own reader keeps: grey stays
// grey, its colours and its upright turn.
TEST_F(PictureReading, AJpegReadOnceKeepsItsGreyAndItsTurn)
{
    QImage grey(1200, 900, QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        std::fill_n(grey.scanLine(y), grey.width(), uchar(y * 255 / grey.height()));
    const JudgedPicture read = judgedPicture(pictureFileOf(grey, "JPEG"), QSize(300, 225));
    ASSERT_FALSE(read.image.isNull());
    EXPECT_EQ(read.image.size(), QSize(300, 225));
    EXPECT_TRUE(read.image.isGrayscale());
    EXPECT_LT(qGray(read.image.pixel(150, 5)), 20);
    EXPECT_GT(qGray(read.image.pixel(150, 220)), 235);

    const QByteArray turned = testsupport::withOrientation(testsupport::photoJpeg(1600, 1200, 6), 6);
    const JudgedPicture upright = judgedPicture(turned, QSize(450, 600));
    EXPECT_EQ(upright.damage, PictureDamage::None);
    EXPECT_EQ(upright.image.size(), QSize(450, 600));
    EXPECT_TRUE(testsupport::isPhotoTurnedAsSix(upright.image));
    // Judged as pictureDamage judges it, in the same reading.
    for (const QByteArray& damaged : {testsupport::withGarbageInScan(turned), turned.left(turned.size() / 2)}) {
        const JudgedPicture judged = judgedPicture(damaged, QSize(450, 600));
        EXPECT_EQ(judged.damage, pictureDamage(damaged));
        EXPECT_NE(judged.damage, PictureDamage::None);
        EXPECT_TRUE(judged.image.isNull());
    }
}

// A progressive JPEG of thousands of scans, made to hold a reader up however small its picture, is
// damage, refused when its scans pass what any encoder writes; its first scan written again a few
// times (the same coefficients each time) is a picture.
TEST_F(PictureReading, AJpegOfThousandsOfScansIsDamage)
{
    const QByteArray progressive = pictureFileOf(uprightPicture(testsupport::photoJpeg(64, 48, 2)), "JPEG", true);
    const qsizetype firstScan = progressive.indexOf(QByteArray("\xff\xda", 2));
    ASSERT_GT(firstScan, 0);
    // Its coded data ends at the next marker: a 0xff byte in the data is followed by a 0.
    qsizetype next = firstScan + 2;
    while (next + 1 < progressive.size() && !(uchar(progressive[next]) == 0xff && uchar(progressive[next + 1]) != 0))
        ++next;
    const QByteArray scan = progressive.mid(firstScan, next - firstScan);
    const auto withScans = [&](int repeated) {
        return progressive.left(next) + scan.repeated(repeated) + progressive.mid(next);
    };
    EXPECT_EQ(pictureDamage(withScans(3)), PictureDamage::None);
    EXPECT_EQ(judgedPicture(withScans(3)).image.size(), QSize(64, 48));
    const QByteArray thousands = withScans(5000);
    EXPECT_EQ(pictureDamage(thousands), PictureDamage::Damaged);
    EXPECT_TRUE(judgedPicture(thousands, QSize(32, 24)).image.isNull());
    EXPECT_EQ(insertedPicture(thousands, LetterTextArea).error,
              QStringLiteral("The picture file is damaged; open it in a photo program, save it again as JPEG or PNG and "
                             "insert that"));
}

// Pixels a browser or a viewer offers with an alpha channel in which every pixel is opaque are a
// photograph's: reduced and stored as a JPEG within the limit, where before the PNG they were kept
// as passed it and was refused. A pixel that lets what is under it show keeps them a PNG.
TEST_F(PictureReading, PixelsWithAnAlphaChannelAllOpaqueAreStoredAsAPhotograph)
{
    QImage photo = uprightPicture(testsupport::photoJpeg(2400, 3200, 8)).convertToFormat(QImage::Format_ARGB32);
    const auto png = [](const QImage& image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "PNG");
        writer.setCompression(1);
        writer.write(image);
        return bytes;
    };
    for (const bool asImage : {false, true}) {
        SCOPED_TRACE(asImage ? "as an image" : "as image/png");
        const InsertedPicture opaque = asImage ? insertedPixels(photo, LetterTextArea) : insertedPixels(png(photo), LetterTextArea);
        EXPECT_EQ(opaque.error, QString());
        EXPECT_EQ(pictureKind(opaque.bytes), PictureKind::Jpeg);
        EXPECT_LE(opaque.bytes.size(), Limits()[Limit::PictureBytes]);
        EXPECT_EQ(pixelSize(opaque.bytes), decodedPixels(photo.size(), opaque.points));
    }
    QImage clear = photo.scaled(600, 800);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            clear.setPixel(x, y, qRgba(0, 0, 0, 0));
    const InsertedPicture transparent = insertedPixels(png(clear), CardTextArea);
    EXPECT_EQ(transparent.error, QString());
    EXPECT_EQ(pictureKind(transparent.bytes), PictureKind::Png);
}

} // namespace
