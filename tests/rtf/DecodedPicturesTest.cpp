// Pictures decoded once, to the pixels they print at, their stored bytes left as they came; and the
// limit on the pixels of all a document's pictures together.
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/HostileDocuments.h"
#include "rtf/PointLayout.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

namespace {

using namespace rtf;

QByteArray encoded(int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// `document` laid out in points and drawn on a page of a picture.
void draw(QTextDocument& document)
{
    layOutInPoints(document);
    document.setPageSize(QSizeF(612, 792));
    QImage page(612, 792, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&page);
    document.drawContents(&painter);
}

class DecodedPicturesTest : public ::testing::Test {
protected:
    void SetUp() override { forgetDecodedPictures(); }
    void TearDown() override { forgetDecodedPictures(); }
};

// The printed size at 300 to the inch, each side rounded up and never past the picture's own.
TEST_F(DecodedPicturesTest, APictureIsDecodedToItsPrintedSizeAtThreeHundredToTheInch)
{
    const struct {
        const char* what;
        QSize source;
        QSizeF points;
        QSize decoded;
    } cases[] = {
        {"a photograph printed 90 x 45 points", {4000, 3000}, {90, 45}, {375, 188}},
        {"an inch square", {4000, 3000}, {72, 72}, {300, 300}},
        {"printed larger than its pixels at 300", {160, 80}, {120, 60}, {160, 80}},
        {"one side finer than 300, the other not", {400, 100}, {72, 72}, {300, 100}},
        {"no size given", {640, 480}, {}, {640, 480}},
        {"a sliver keeps a pixel", {640, 480}, {0.01, 0.01}, {1, 1}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(decodedPixels(test.source, test.points), test.decoded);
    }
}

// A piece merged for many names is many copies of one document: drawing every copy decodes each
// picture once, PNG and JPEG alike, at the size the copy prints it; another size is another
// decoding, kept beside the first.
TEST_F(DecodedPicturesTest, CopiesOfADocumentDrawFromOneDecodingOfEachPicture)
{
    QTextDocument piece;
    QTextCursor cursor(&piece);
    const QTextImageFormat png = addPicture(piece, encoded(1200, 600, "PNG"), QSizeF(90, 45));
    const QTextImageFormat jpeg = addPicture(piece, encoded(800, 800, "JPEG"), QSizeF(36, 36));
    cursor.insertImage(png);
    cursor.insertImage(jpeg);
    cursor.insertImage(png); // the same picture again, at the same size
    const int before = pictureDecodings();
    for (int copy = 0; copy < 20; ++copy) {
        std::unique_ptr<QTextDocument> merged(piece.clone());
        draw(*merged);
    }
    EXPECT_EQ(pictureDecodings() - before, 2);
    EXPECT_EQ(pictureImage(piece, png, QSizeF(90, 45)).size(), QSize(375, 188));
    EXPECT_EQ(pictureImage(piece, jpeg, QSizeF(36, 36)).size(), QSize(150, 150));
    EXPECT_EQ(pictureDecodings() - before, 2);

    EXPECT_EQ(pictureImage(piece, png, QSizeF(180, 90)).size(), QSize(750, 375));
    EXPECT_EQ(pictureImage(piece, png, QSizeF(90, 45)).size(), QSize(375, 188));
    EXPECT_EQ(pictureDecodings() - before, 3);
}

// Shown and printed from fewer pixels, a picture is still written back with the bytes it came
// with, PNG and JPEG: the document written after drawing is the one written before, and reads
// back to the same bytes.
TEST_F(DecodedPicturesTest, ADrawnPictureWritesBackItsStoredBytes)
{
    const QByteArray png = encoded(1200, 600, "PNG");
    const QByteArray jpeg = encoded(900, 900, "JPEG");
    const QByteArray rtf = "{\\rtf1\\ansi A {\\pict\\pngblip\\picwgoal1800\\pichgoal900 " + png.toHex()
                           + "} and {\\pict\\jpegblip\\picwgoal720\\pichgoal720 " + jpeg.toHex() + "}\\par}";
    Document document;
    ASSERT_TRUE(read(rtf, document).ok());
    const QByteArray before = write(document);
    draw(*document.body);
    ASSERT_GT(pictureDecodings(), 0);
    EXPECT_EQ(write(document), before);
    QByteArray hex = before;
    hex.replace('\n', QByteArray()).replace('\r', QByteArray());
    EXPECT_TRUE(hex.contains(png.toHex()));
    EXPECT_TRUE(hex.contains(jpeg.toHex()));

    Document again;
    ASSERT_TRUE(read(before, again).ok());
    std::vector<QByteArray> stored;
    for (QTextBlock block = again.body->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                stored.push_back(pictureBytes(*again.body, it.fragment().charFormat().toImageFormat()));
    EXPECT_EQ(stored, (std::vector<QByteArray>{png, jpeg}));
}

// Pictures each within the limits of one are read while their pixels together stay within the
// limit of all, PNG and JPEG, and refused a pixel past it with the sentence that names both
// figures; saving refuses what reading refuses.
TEST_F(DecodedPicturesTest, PicturesAreReadUpToTheirPixelsTogetherAndRefusedPast)
{
    const int before = pictureDecodings();
    const std::vector<stationerytest::HostileDocument> shapes = stationerytest::picturesAtTheBound();
    for (const stationerytest::HostileDocument& shape : shapes) {
        SCOPED_TRACE(shape.what);
        Document document;
        const ReadResult result = read(shape.rtf, document);
        if (*shape.refusalHolds != 0) {
            EXPECT_TRUE(result.error.contains(QLatin1String(shape.refusalHolds))) << qPrintable(result.error);
            EXPECT_TRUE(document.body->isEmpty());
        } else {
            ASSERT_TRUE(result.ok()) << qPrintable(result.error);
            EXPECT_EQ(picturePixels(document), Limits()[Limit::AllPicturePixels]);
        }
        EXPECT_EQ(storedRefusal(QString::fromLatin1(shape.rtf)), result.error);
    }
    const stationerytest::HostileDocument& onePixelMore = shapes[1];
    Document document;
    EXPECT_EQ(read(onePixelMore.rtf, document).error,
              QStringLiteral("The pictures of the document have 33,554,433 pixels together, more than the 33,554,432 "
                             "pixels a stationery document may have; use fewer or smaller pictures."));
    EXPECT_EQ(pictureDecodings(), before) << "reading decodes no picture";
}

// Pictures fixed on the page and in the header count with those of the text, each as often as it
// stands in the document.
TEST_F(DecodedPicturesTest, EveryPictureOfTheDocumentCountsAsOftenAsItStands)
{
    const QByteArray png = encoded(30, 20, "PNG").toHex();
    const QByteArray rtf = "{\\rtf1 {\\header {\\pict\\pngblip " + png + "}\\par}"
                           "{\\pict\\pngblip " + png + "}{\\pict\\pngblip " + png + "}\\par"
                           "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright600\\shpbottom400"
                           "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + png + "}}}}}}";
    Document document;
    ASSERT_TRUE(read(rtf, document).ok());
    ASSERT_EQ(document.fixedPictures.size(), 1u);
    EXPECT_EQ(picturePixels(document), 4 * 30 * 20);
}

} // namespace
