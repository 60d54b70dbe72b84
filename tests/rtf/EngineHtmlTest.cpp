// A document handed to the report engine as HTML keeps its pictures on paper.
#include "rtf/TestDocuments.h"
#include "rtf/DocumentPictures.h"
#include "rtf/EngineHtml.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace stationery::rtf;

namespace {

// Prints HTML as the report engine's rich-text control does: a document of its own, laid out on
// a surface measured in points, drawn onto the page.
void printHtml(const QString& html, const QString& pdf)
{
    // A 1 x 1 image set to 72 dots per inch, made once and kept for every call. As the layout's
    // paint device, it makes one layout unit one point.
    static QImage pointSurface = [] {
        QImage surface(1, 1, QImage::Format_RGB32);
        surface.setDotsPerMeterX(qRound(72 / 0.0254));
        surface.setDotsPerMeterY(qRound(72 / 0.0254));
        return surface;
    }();
    QTextDocument document;
    document.setDocumentMargin(0);
    // Set before the HTML goes in, so the layout is done against the point surface.
    document.documentLayout()->setPaintDevice(&pointSurface);
    document.setHtml(html);
    // The text is laid out 468 points wide, and the area drawn below is 468 by 648 points, placed
    // 72 points in from the page's corner.
    document.setTextWidth(468);
    QPdfWriter writer(pdf);
    QPainter painter(&writer);
    // Scaling by the writer's logical dots per inch over 72 makes one painter unit one point.
    const double scale = writer.logicalDpiX() / 72.0;
    painter.scale(scale, scale);
    painter.translate(72, 72);
    document.drawContents(&painter, QRectF(0, 0, 468, 648));
}

QString imagesListed(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // Waits up to a minute. If the tool is missing or fails, the output is empty and the test sees
    // no image rows.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(EngineHtml, APictureReadFromRtfIsPrinted)
{
    Document built;
    QTextCursor cursor(built.body.get());
    cursor.insertText(QStringLiteral("Our crest "));
    cursor.insertImage(addPicture(*built.body, stationerytest::pngBytes(64, 48), QSizeF(96, 72)));
    Document read;
    // Written to RTF and read back, so the picture printed is the one the reader produced.
    ASSERT_TRUE(stationery::rtf::read(write(built), read));

    const QString html = engineHtml(*read.body);
    EXPECT_TRUE(html.contains(QLatin1String("src=\"data:image/png;base64,")));
    // The HTML must carry the picture inline as data, not by the document's internal resource
    // name.
    EXPECT_FALSE(html.contains(QLatin1String("orvpict:")));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
    printHtml(html, pdf);
    // pdfimages -list prints two header lines before one row per image, and those two are dropped.
    const QStringList rows = imagesListed(pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(rows.size(), 1) << imagesListed(pdf).toStdString();
    const QStringList columns = rows[0].simplified().split(QLatin1Char(' '));
    // Columns 3 and 4 of a row are the image's width and height in pixels, so the 64 x 48 PNG must
    // reach the PDF at its own resolution.
    EXPECT_EQ(columns.value(3), QStringLiteral("64")) << "width";
    EXPECT_EQ(columns.value(4), QStringLiteral("48")) << "height";
}

TEST(EngineHtml, AJpegTravelsAsAJpeg)
{
    QImage photo(32, 16, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "JPEG");
    }
    QTextDocument document;
    // The same JPEG bytes must keep their kind both in the HTML data URL and in the RTF picture
    // keyword.
    QTextCursor(&document).insertImage(addPicture(document, jpeg));
    EXPECT_TRUE(engineHtml(document).contains(QLatin1String("src=\"data:image/jpeg;base64,")));
    EXPECT_TRUE(write(document).contains("\\jpegblip"));
}

} // namespace
