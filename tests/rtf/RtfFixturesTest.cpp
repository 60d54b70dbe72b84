// Files written by hand as other programs write RTF, each read to the model it stands for.
#include "rtf/DocumentModel.h"
#include "rtf/TestDocuments.h"
#include "rtf/DocumentPictures.h"
#include "rtf/RtfReader.h"

#include <QImage>
#include <QTextBlock>

#include <gtest/gtest.h>

using namespace rtf;

namespace {

// A fixture file's name and the model its body must read to, one entry a line of the model.
struct FixtureCase {
    const char* file;
    QStringList expected; // the model, with Times New Roman as the font nobody names
};

// Joins the model's lines with newlines, so a mismatch prints both models whole in the failure
// message.
QString shown(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}

TEST(RtfFixtures, EachFixtureReadsToItsModel)
{
    // Each list is the body's paragraphs in order; a table is a header line then indented cell
    // lines, so cell 1,1 holding two paragraphs shows as two lines.
    const FixtureCase cases[] = {
        {"table.rtf",
         {
             R"(P[] "Seating" (Arial, 10pt))",
             R"(table 2 x 3, border 0.75, widths 100/100/100)",
             R"(  cell 0,0 P[] "Table 1")",
             R"(  cell 0,1 P[] "Ann")",
             R"(  cell 0,2 P[] "Bob")",
             R"(  cell 1,0 P[] "Table 2")",
             R"(  cell 1,1 P[] "Cy")",
             R"(  cell 1,1 P[] "Di")",
             R"(  cell 1,2 P[] )",
             R"(P[] "After the table")",
             R"(P[] )",
         }},
        {"picture.rtf",
         {
             // The crest, taller than two lines of its text, stands on a line of its own.
             R"(P[centre] "A crest: <line>" [picture 72 x 48 pt, image/png, 6612d05b])",
             R"(P[] "A bitmap: " [picture 24 x 24 pt, image/png, 798aca6e] "and a metafile we cannot show: ")",
             R"(P[] )",
         }},
        {"unicode.rtf",
         {
             QString::fromUtf8(R"(P[] "Zoë and Renée€ 12")"),
             QString::fromUtf8(R"(P[] "A smile 😀 and a dash—.")"),
         }},
        {"codepage.rtf",
         {
             QString::fromUtf8(R"(P[] "€ café ‘quoted’" (Arial))"),
             QString::fromUtf8(R"(P[] "Привет" (Arial Cyr))"),
             QString::fromUtf8(R"(P[] "Šafránek" (Arial CE))"),
             R"(P[] )",
         }},
        {"nested.rtf",
         {
             R"(P[] "plain " "bold " (bold) "bold italic " (bold, italic) "all three" (bold, italic, underline, colour #0000ff) " bold again" (bold) " plain" "small mono" (Courier New, 9pt))",
             R"(P[centre, left 36] "centred link text<tab>end.")",
         }},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file);
        Document document;
        // An ASSERT failing here returns from the whole test, so the fixtures after the failing
        // one go unchecked.
        const ReadResult result = read(stationerytest::fixture(QString::fromLatin1(c.file)), document);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        // Fonts are named in the model only where they differ from Times New Roman, the one given
        // here as unnamed.
        EXPECT_EQ(shown(stationerytest::model(*document.body, QStringLiteral("Times New Roman"))).toStdString(),
                  shown(c.expected).toStdString());
    }
}

// Bitmap rows run bottom to top; the picture must not come out upside down.
TEST(RtfFixtures, ADeviceIndependentBitmapKeepsItsPixels)
{
    Document document;
    ASSERT_TRUE(read(stationerytest::fixture(QStringLiteral("picture.rtf")), document));
    // Each image fragment found overwrites this, so it ends as the last picture in the body, the
    // one after "A bitmap: " in picture.rtf.
    QTextImageFormat bitmap;
    for (QTextBlock block = document.body->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                bitmap = it.fragment().charFormat().toImageFormat();
    // An empty format yields no bytes, so the image is null and the size check below fails rather
    // than the colour checks.
    const QImage image = QImage::fromData(pictureBytes(*document.body, bitmap));
    ASSERT_EQ(image.size(), QSize(2, 2));
    // Row 0 is the top row: had the bottom-up rows been kept in file order, blue and white would
    // swap places with red and green.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(0, 1), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::green));
}

} // namespace
