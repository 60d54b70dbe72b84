// One size rule for pictures and the lengths of formats: a picture measures its goal in twips, else
// its pixels at the resolution its file names or at 96 to the inch; laid out in points, pictures,
// tab stops and table columns take on the point surface the size the RTF gives them.
#include "platform/Length.h"
#include "rtf/DocumentPictures.h"
#include "rtf/PointLayout.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A 120 x 60 picture as `format` ("PNG", "JPG") saved at `dotsPerInch`; at 0 a PNG says nothing of
// its resolution (its pHYs chunk taken out).
QByteArray pictureAt(const char* format, int dotsPerInch)
{
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    if (dotsPerInch > 0) {
        image.setDotsPerMeterX(qRound(Length::perMetre(dotsPerInch)));
        image.setDotsPerMeterY(qRound(Length::perMetre(dotsPerInch)));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    if (dotsPerInch == 0) {
        const qsizetype at = bytes.indexOf("pHYs") - 4;
        if (at > 0)
            bytes.remove(at, 12 + qFromBigEndian<quint32>(bytes.constData() + at));
    }
    return bytes;
}

TEST(PictureSize, APictureMeasuresItsGoalElseItsPixelsAtItsOwnResolution)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QByteArray goal; // RTF words of the picture
        QSizeF natural; // inserted as a file
        QSizeF read; // read from RTF
    };
    const Case cases[] = {
        {"PNG naming no resolution", pictureAt("PNG", 0), "", {90, 45}, {90, 45}},
        {"PNG at 96", pictureAt("PNG", 96), "", {90, 45}, {90, 45}},
        {"PNG at 300", pictureAt("PNG", 300), "", {28.8, 14.4}, {28.8, 14.4}},
        {"PNG at 72", pictureAt("PNG", 72), "", {120, 60}, {120, 60}},
        {"JPEG at 72", pictureAt("JPG", 72), "", {120, 60}, {120, 60}},
        {"JPEG at 150", pictureAt("JPG", 150), "", {57.6, 28.8}, {57.6, 28.8}},
        {"PNG at 300 with a goal", pictureAt("PNG", 300), "\\picwgoal1800\\pichgoal900", {28.8, 14.4}, {90, 45}},
        {"PNG at 72 scaled", pictureAt("PNG", 72), "\\picscalex50\\picscaley200", {120, 60}, {60, 120}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_FALSE(test.bytes.isEmpty());
        QTextDocument inserted;
        const QSizeF natural = rtf::pictureSize(inserted, rtf::addPicture(inserted, test.bytes));
        EXPECT_NEAR(natural.width(), test.natural.width(), 0.01);
        EXPECT_NEAR(natural.height(), test.natural.height(), 0.01);

        const QByteArray kind = rtf::pictureKind(test.bytes) == rtf::PictureKind::Jpeg ? "\\jpegblip" : "\\pngblip";
        rtf::Document read;
        ASSERT_TRUE(rtf::read("{\\rtf1{\\pict" + kind + "\\picw120\\pich60" + test.goal + "\n" + test.bytes.toHex() + "}}", read).ok());
        const QTextCharFormat format = read.body->firstBlock().begin().fragment().charFormat();
        ASSERT_TRUE(format.isImageFormat());
        const QSizeF size = rtf::pictureSize(*read.body, format.toImageFormat());
        EXPECT_NEAR(size.width(), test.read.width(), 0.01);
        EXPECT_NEAR(size.height(), test.read.height(), 0.01);
    }
}

// Where the text of `block` stands at `position` within it, in points from the page's left edge.
double xAt(const QTextDocument& document, const QTextBlock& block, int position)
{
    const QTextLine line = block.layout()->lineForTextPosition(position);
    return document.documentLayout()->blockBoundingRect(block).left() + line.cursorToX(position);
}

TEST(PointLayout, PicturesTabStopsAndColumnsTakeTheirSizeInPoints)
{
    const QByteArray picture = pictureAt("PNG", 0).toHex();
    rtf::Document document;
    ASSERT_TRUE(rtf::read("{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs20 \\pard\\tx2880 a\\tab b\\par "
                          "\\pard\\fs48 x{\\pict\\pngblip\\picw120\\pich60\\picwgoal1800\\pichgoal900\n" + picture + "}y\\fs20\\par "
                          "\\trowd\\cellx1440\\cellx4320\\pard\\intbl one\\cell two\\cell\\row\\pard\\par}",
                          document)
                    .ok());
    QTextDocument& body = *document.body;
    body.setDocumentMargin(0);
    rtf::layOutInPoints(body);
    body.setPageSize(QSizeF(612, 792));

    // The tab stop two inches in; the picture 90 points wide (in the line, beside text of its height);
    // the second column an inch from the first.
    const QTextBlock tabbed = body.firstBlock();
    EXPECT_NEAR(xAt(body, tabbed, 2), 144, 0.01);
    const QTextBlock pictured = tabbed.next();
    EXPECT_NEAR(xAt(body, pictured, 2) - xAt(body, pictured, 1), 90, 0.01);
    EXPECT_GE(pictured.layout()->lineAt(0).height(), 45);
    QTextTable* table = nullptr;
    for (QTextFrame* frame : body.rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable*>(frame);
    ASSERT_NE(table, nullptr);
    const auto cellLeft = [&](int column) {
        return body.documentLayout()->blockBoundingRect(table->cellAt(0, column).firstCursorPosition().block()).left();
    };
    EXPECT_NEAR(cellLeft(1) - cellLeft(0), 72, 0.01);
}

} // namespace
