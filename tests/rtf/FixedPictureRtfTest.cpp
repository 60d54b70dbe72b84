// Pictures fixed on the page travel in the RTF as shapes: written, read back in place, and shapes
// from elsewhere read as far as they are pictures.
#include "rtf/TestDocuments.h"
#include "rtf/DocumentPictures.h"
#include "rtf/FixedPictures.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace rtf;
using stationerytest::pngBytes;

namespace {

// Adds png as a picture resource of the body at the given size, then appends a FixedPicture that
// names it, on the given page and at the given place. The returned value is a copy of what the
// document holds.
FixedPicture fix(Document& document, int page, QPointF position, QSizeF size, const QByteArray& png)
{
    FixedPicture fixed;
    fixed.page = page;
    fixed.position = position;
    fixed.size = size;
    fixed.name = addPicture(*document.body, png, size).name();
    document.fixedPictures.push_back(fixed);
    return fixed;
}

// Looks up a fixed picture's bytes through a throwaway image format carrying only its name, so two
// documents can be compared by picture content rather than by resource name.
QByteArray bytesOf(const Document& document, const FixedPicture& fixed)
{
    QTextImageFormat format;
    format.setName(fixed.name);
    return pictureBytes(*document.body, format);
}

QByteArray hex(const QByteArray& bytes)
{
    return bytes.toHex();
}

TEST(FixedPictureRtf, FixedPicturesComeBackOnTheirPageAtTheirPlaceAndSize)
{
    Document built;
    QTextCursor(built.body.get()).insertText(QStringLiteral("Dear guest"));
    const QByteArray green = pngBytes(40, 30);
    const QByteArray red = pngBytes(20, 20, Qt::red);
    fix(built, 0, {50, 50}, {120, 90}, green);
    fix(built, 2, {300.5, 612.25}, {36, 36}, red);

    const QByteArray rtf = write(built);
    // Position and edges are in twips: 50 pt is 1000. The right and bottom edges are 50 + 120 =
    // 170 pt = 3400 and 50 + 90 = 140 pt = 2800.
    EXPECT_TRUE(rtf.contains("{\\shp{\\*\\shpinst\\shpleft1000\\shptop1000\\shpright3400\\shpbottom2800"));
    Document read;
    ASSERT_TRUE(rtf::read(rtf, read).ok());
    ASSERT_EQ(read.fixedPictures.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const FixedPicture& want = built.fixedPictures[i];
        const FixedPicture& got = read.fixedPictures[i];
        EXPECT_EQ(got.page, want.page);
        // Twips hold a twentieth of a point, so 0.05 allows for one twip's rounding.
        EXPECT_NEAR(got.position.x(), want.position.x(), 0.05);
        EXPECT_NEAR(got.position.y(), want.position.y(), 0.05);
        EXPECT_NEAR(got.size.width(), want.size.width(), 0.05);
        EXPECT_NEAR(got.size.height(), want.size.height(), 0.05);
        EXPECT_EQ(bytesOf(read, got), bytesOf(built, want));
    }
    // The pictures are on the page, not in the text.
    EXPECT_EQ(read.body->toPlainText(), QStringLiteral("Dear guest"));
    // Writing what was read must reproduce the first RTF byte for byte.
    EXPECT_EQ(write(read), rtf) << "writing what was read changes the RTF";
}

// Shapes as other programs write them: the property order differs, the page may be missing, the
// picture may sit in \shppict, and a fallback result follows that must not show a second time.
TEST(FixedPictureRtf, ShapesOfOtherWritersReadAsFarAsTheyArePictures)
{
    // The PNG as hex text, the form RTF \pict data takes.
    const QByteArray png = hex(pngBytes(10, 10));
    struct Case {
        const char* name;
        QByteArray shape;
        int pictures;
        int page;
        QString text;
    };
    // Each shape is read ahead of the word Body. pictures is how many fixed pictures should
    // result, page is the expected page index, and text is the body's plain text afterwards.
    const std::vector<Case> cases = {
        {"no page, fallback skipped",
         "{\\shp{\\*\\shpinst\\shpleft720\\shptop1440\\shpright2160\\shpbottom2880{\\sp{\\sn pib}{\\sv {\\pict\\pngblip "
             + png + "}}}}{\\shprslt{\\pict\\pngblip " + png + "}fallback}}",
         1, 0, "Body"},
        {"shppict inside the shape, page 2",
         "{\\shp{\\*\\shpinst\\shpleft720\\shptop1440\\shpright2160\\shpbottom2880{\\sp{\\sn fixedPage}{\\sv 2}}"
         "{\\*\\shppict{\\pict\\pngblip "
             + png + "}}}}",
         1, 1, "Body"},
        {"a text box keeps its fallback",
         "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright100\\shpbottom100{\\sp{\\sn shapeType}{\\sv 202}}}"
         "{\\shprslt Boxed}}",
         0, 0, "BoxedBody"},
        {"a damaged picture is passed over",
         "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright100\\shpbottom100{\\sp{\\sn pib}{\\sv {\\pict\\pngblip "
             + png.left(40) + "}}}}}",
         0, 0, "Body"},
        {"a page beyond reason stays on the first",
         "{\\shp{\\*\\shpinst\\shpleft720\\shptop1440\\shpright2160\\shpbottom2880{\\sp{\\sn fixedPage}{\\sv 99999999}}"
         "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip "
             + png + "}}}}}",
         1, 0, "Body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document read;
        const ReadResult result = rtf::read("{\\rtf1\\ansi " + c.shape + "Body}", read);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        ASSERT_EQ(int(read.fixedPictures.size()), c.pictures);
        EXPECT_EQ(read.body->toPlainText(), c.text);
        if (c.pictures == 1) {
            // A fixedPage of 2 comes back as page index 1, while an absent or out-of-range page
            // comes back as 0.
            EXPECT_EQ(read.fixedPictures[0].page, c.page);
            // Every picture case uses left 720, top 1440, right 2160 and bottom 2880 twips, which
            // gives a position of 36,72 pt and a size of (2160-720)/20 by (2880-1440)/20 = 72 x 72
            // pt.
            EXPECT_EQ(read.fixedPictures[0].position, QPointF(36, 72));
            EXPECT_EQ(read.fixedPictures[0].size, QSizeF(72, 72));
        }
    }
}

TEST(FixedPictureRtf, AShapePictureBeyondTheLimitsFailsTheRead)
{
    Limits limits;
    // A quarter of 2^20 is 262144 pixels, well below the 1000 x 1000 = 1,000,000 pixels of the
    // shape's picture.
    limits[Limit::PicturePixels] = (qsizetype(1) << 20) / 4;
    const QByteArray big = hex(pngBytes(1000, 1000));
    Document read;
    const ReadResult result = rtf::read(
        "{\\rtf1 {\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + big + "}}}}}}", read, limits);
    // The whole read fails instead of dropping only the picture, and no fixed picture is kept.
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(read.fixedPictures.empty());
}

TEST(FixedPictureRtf, DrawingPutsEachPictureOnItsOwnPageOnly)
{
    Document document;
    fix(document, 1, {10, 20}, {30, 40}, pngBytes(3, 4, Qt::red));
    QImage page(100, 100, QImage::Format_RGB32);
    // The picture sits on page 1 at 10,20 and measures 30 x 40, so 35,25 is inside it and 5,40 is
    // outside. Only drawing page 1 may paint it.
    for (int index : {0, 1}) {
        page.fill(Qt::white);
        QPainter painter(&page);
        drawFixedPictures(painter, document, index);
        painter.end();
        const bool drawn = page.pixelColor(35, 25) == QColor(Qt::red);
        EXPECT_EQ(drawn, index == 1) << index;
        EXPECT_EQ(page.pixelColor(5, 40), QColor(Qt::white));
    }
    // Gives the index in fixedPictures of the picture covering the point on that page, or -1.
    // 15,25 is inside on page 1, and 45,25 lies right of the 10 to 40 span.
    EXPECT_EQ(fixedPictureAt(document, 1, {15, 25}), 0);
    EXPECT_EQ(fixedPictureAt(document, 0, {15, 25}), -1);
    EXPECT_EQ(fixedPictureAt(document, 1, {45, 25}), -1);
}

// Several to a sheet, the first page's pictures are the background of the piece's label.
TEST(FixedPictureRtf, OnASheetOnlyTheFirstPagesPicturesPrintInsideTheLabel)
{
    Document document;
    fix(document, 0, {10, 10}, {30, 30}, pngBytes(3, 3, Qt::red));
    fix(document, 1, {10, 10}, {30, 30}, pngBytes(3, 3, Qt::blue));
    QImage sheet(200, 200, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    // The label is 25 x 25 at 100,50, and the page-0 picture at 10,10 is drawn offset into it, so
    // 120,62 is red. Its part past the label's right edge at 125, such as 130,62, is clipped.
    drawPieceBackground(painter, document, QRectF(100, 50, 25, 25));
    painter.end();
    EXPECT_EQ(sheet.pixelColor(120, 62), QColor(Qt::red)); // inside the label
    EXPECT_EQ(sheet.pixelColor(130, 62), QColor(Qt::white)); // the picture's part beyond the label
    EXPECT_EQ(sheet.pixelColor(20, 20), QColor(Qt::white));
    // Counts blue pixels over the whole sheet; any at all would mean page 1's picture was drawn.
    int blue = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            blue += sheet.pixelColor(x, y) == QColor(Qt::blue);
    EXPECT_EQ(blue, 0);
}

} // namespace
