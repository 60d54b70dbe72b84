// Pictures upright as their files say, whether inserted or stored as they came, and damaged files
// told from whole ones as their decoder tells them.
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/InsertedPictures.h"
#include "rtf/PictureFiles.h"
#include "rtf/PointLayout.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"
#include "support/UprightMarks.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using namespace rtf;

constexpr QSize Upright(120, 80); // pixels of the marked picture as it is seen

// A document holding `bytes` as its one picture at `points`, written and read again as a stored
// piece is; drawn on a page, the picture's box at the page's top left corner.
QImage drawnThroughRtf(const QByteArray& bytes, QSizeF points)
{
    Document written;
    QTextCursor(written.body.get()).insertImage(addPicture(*written.body, bytes, points));
    Document read;
    EXPECT_TRUE(rtf::read(write(written), read).ok());
    layOutInPoints(*read.body);
    read.body->setDocumentMargin(0);
    read.body->setPageSize(QSizeF(300, 300));
    QImage page(300, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    read.body->drawContents(&painter);
    return page;
}

// Every orientation a file may name, inserted (placed and reduced from the upright picture, stored
// upright) and stored as it came (its own bytes and tag): the same upright picture is drawn.
TEST(UprightPictures, EveryOrientationIsDrawnUprightInsertedOrStoredAsItCame)
{
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QByteArray file = testsupport::markedPhoto(Upright, orientation);
        // The fixture as Qt's own auto-transform sees it: upright.
        {
            QBuffer buffer;
            buffer.setData(file);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            reader.setAutoTransform(true);
            const QImage seen = reader.read();
            ASSERT_EQ(seen.size(), Upright);
            testsupport::expectUpright(testsupport::pictureMarks(seen), seen.size());
        }
        EXPECT_EQ(pixelSize(file), Upright);
        EXPECT_EQ(naturalSize(file), QSizeF(90, 60)); // 96 to the inch
        const QImage decoded = uprightPicture(file);
        ASSERT_EQ(decoded.size(), Upright);
        testsupport::expectUpright(testsupport::pictureMarks(decoded), decoded.size());
        const QImage smaller = uprightPicture(file, QSize(60, 40));
        ASSERT_EQ(smaller.size(), QSize(60, 40));
        testsupport::expectUpright(testsupport::pictureMarks(smaller), smaller.size());

        // Inserted into a text area narrower than the picture: placed from the upright proportions,
        // and stored upright, without a tag to turn it.
        const InsertedPicture inserted = insertedPicture(file, QSizeF(45, 200));
        ASSERT_TRUE(inserted.error.isEmpty()) << qPrintable(inserted.error);
        EXPECT_NEAR(inserted.points.width(), 45, 0.01);
        EXPECT_NEAR(inserted.points.height(), 30, 0.01);
        EXPECT_EQ(pictureHeader(inserted.bytes).turn, QImageIOHandler::TransformationNone);
        const QSize stored = pixelSize(inserted.bytes);
        EXPECT_GT(stored.width(), stored.height());
        {
            QImage plain = QImage::fromData(inserted.bytes);
            testsupport::expectUpright(testsupport::pictureMarks(plain), plain.size());
        }

        forgetDecodedPictures();
        const struct {
            const char* what;
            QByteArray bytes;
        } stored_as[] = {{"inserted", inserted.bytes}, {"stored as it came", file}};
        for (const auto& piece : stored_as) {
            SCOPED_TRACE(piece.what);
            const QImage page = drawnThroughRtf(piece.bytes, QSizeF(180, 120));
            testsupport::expectUpright(testsupport::pictureMarks(page), QSizeF(180, 120));
        }
    }
}

// A box placed for the picture's stored pixels before it was turned upright is read the other way
// round: the same box, upright.
TEST(UprightPictures, ABoxPlacedForTheStoredPixelsIsTurnedWithThePicture)
{
    const QByteArray file = testsupport::markedPhoto(QSize(80, 120), 6); // stored 120 by 80
    const QByteArray rtf = "{\\rtf1{\\pict\\jpegblip\\picw120\\pich80\\picwgoal3600\\pichgoal2400\n" + file.toHex() + "}}";
    Document read;
    ASSERT_TRUE(rtf::read(rtf, read).ok());
    const QTextImageFormat format = read.body->begin().begin().fragment().charFormat().toImageFormat();
    EXPECT_EQ(pictureSize(*read.body, format), QSizeF(120, 180));
}

// A picture file cut short or damaged is told from a whole one as its decoder tells it: a JPEG
// short of its end marker, or with stray bytes the decoder skips, decodes whole and is a picture;
// garbage inside a scan, which Qt decodes without a word, is damage.
TEST(DamagedPictures, FilesCutShortOrDamagedAreToldFromWholeOnes)
{
    const QByteArray jpeg = testsupport::photoJpeg(600, 400);
    QByteArray progressive;
    {
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "JPEG");
        writer.setProgressiveScanWrite(true);
        ASSERT_TRUE(writer.write(QImage::fromData(jpeg)));
    }
    const QByteArray png = testsupport::pngOf(300, 200, QColor(30, 140, 60));
    QByteArray flipped = png;
    flipped[40] = char(flipped[40] ^ 0x55); // within the header's data: its check sum no longer holds
    const struct {
        const char* what;
        QByteArray bytes;
        PictureDamage damage;
    } cases[] = {
        {"a whole JPEG", jpeg, PictureDamage::None},
        {"a whole JPEG with its EXIF block", testsupport::withOrientation(jpeg, 6), PictureDamage::None},
        {"a whole JPEG and bytes after its end", jpeg + QByteArray(100, '\0'), PictureDamage::None},
        {"half a JPEG", jpeg.left(jpeg.size() / 2), PictureDamage::CutShort},
        {"a third of a JPEG", jpeg.left(jpeg.size() / 3), PictureDamage::CutShort},
        {"the first 2,000 bytes of a JPEG", jpeg.left(2000), PictureDamage::CutShort},
        {"a JPEG short of its last byte", jpeg.chopped(1), PictureDamage::None},
        {"a JPEG short of its end marker", testsupport::withoutEndMarker(jpeg), PictureDamage::None},
        {"a JPEG with stray bytes before its scan", testsupport::withStrayBytesBeforeScan(jpeg), PictureDamage::None},
        {"a JPEG with garbage inside its scan", testsupport::withGarbageInScan(jpeg), PictureDamage::Damaged},
        {"a JPEG with random bytes inside its scan", testsupport::withRandomBytesInScan(jpeg), PictureDamage::Damaged},
        {"a progressive JPEG", progressive, PictureDamage::None},
        {"a progressive JPEG short of its end marker", progressive.chopped(2), PictureDamage::None},
        {"half a progressive JPEG", progressive.left(progressive.size() / 2), PictureDamage::CutShort},
        {"a progressive JPEG cut between its scans",
         progressive.left(progressive.lastIndexOf(QByteArray("\xff\xda", 2))), PictureDamage::CutShort},
        {"a JPEG's header alone", jpeg.left(20), PictureDamage::CutShort},
        {"a whole PNG", png, PictureDamage::None},
        {"a PNG cut before its end chunk", png.chopped(12), PictureDamage::CutShort},
        {"half a PNG", png.left(png.size() / 2), PictureDamage::CutShort},
        {"a PNG whose check sum fails", flipped, PictureDamage::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pictureDamage(c.bytes), c.damage);
        const InsertedPicture inserted = insertedPicture(c.bytes, QSizeF(468, 648));
        EXPECT_EQ(inserted.error.isEmpty(), c.damage == PictureDamage::None) << qPrintable(inserted.error);
        if (c.damage != PictureDamage::None) {
            EXPECT_TRUE(inserted.bytes.isEmpty());
        }
    }
    // What Qt cannot read at all, a phone's HEIC: what to do.
    const QByteArray heic = QByteArray("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24) + QByteArray(400, '\x11');
    EXPECT_EQ(insertedPicture(heic, QSizeF(468, 648)).error,
              QStringLiteral("The picture is in a form this program cannot read (such as a phone's HEIC); save it as "
                             "JPEG or PNG and insert that"));
}

} // namespace
