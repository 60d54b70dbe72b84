// Photographs in the forms they come in from outside, by Insert > Picture of their files: four of
// each on a letter piece, stored as placed (JPEG, the pixels their place needs at 300 to the inch),
// saved, opened again and printed; and a piece an earlier build stored with a PNG of 7 MB, which
// stays as it was.
#include "DesignerFixture.h"
#include "rtf/DocumentPictures.h"
#include "rtf/PictureFiles.h"
#include "rtf/RtfReader.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"

#include <QTextBlock>
#include <cmath>

namespace {

using namespace designertest;
using testsupport::PhotoForm;

class PhotoFormsTest : public DesignerTest {
protected:
    void letterPage() { exec(QStringLiteral("UPDATE StationerySetup SET Width = 12240, Height = 15840 WHERE StationeryID = 50")); }

    QByteArray storedPicture()
    {
        rtf::Document read;
        const QString stored = row(QStringLiteral("SELECT Document FROM StationerySetup WHERE StationeryID = 50")).value(0);
        EXPECT_TRUE(rtf::readStored(stored, read).ok());
        const std::vector<QTextImageFormat> pictures = picturesIn(*read.body);
        return pictures.empty() ? QByteArray() : rtf::pictureBytes(*read.body, pictures.front());
    }
};

// Four photographs of a camera's or a phone's size in each form a door once kept or read whole (a
// progressive JPEG, a PNG with an opaque alpha channel, a PNG, a bitmap), each on a page of its own
// of a letter piece: all in, each a JPEG of the pixels its width prints at 300 to the inch; saved,
// opened again with the same bytes, printed at 300 to the inch. Before, a 24-Mpx PNG or progressive
// JPEG was refused, and a PNG of a photograph filled the piece so that a second was refused.
TEST_F(PhotoFormsTest, FourPhotographsOfEachFormGoOnALetterPieceStoredAsPlaced)
{
    const struct {
        const char* what;
        QSize pixels;
        PhotoForm form;
        const char* file;
    } cases[] = {
        {"a progressive JPEG of 24 Mpx", {6000, 4000}, PhotoForm::ProgressiveJpeg, "web.jpg"},
        {"a PNG of 24 Mpx with an opaque alpha channel", {6000, 4000}, PhotoForm::PngOpaqueAlpha, "saved.png"},
        {"a PNG of 12 Mpx", {4000, 3000}, PhotoForm::Png, "phone.png"},
        {"a bitmap of 12 Mpx", {4000, 3000}, PhotoForm::Bmp, "scan.bmp"},
    };
    letterPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID = 50"));
        const QString path = userFile(QLatin1String(c.file),
                                      testsupport::photoIn(c.form, testsupport::photoPixels(c.pixels.width(), c.pixels.height(), 3)));
        dialogs.messages.clear();
        auto window = open(50, 1, 0);
        for (int photo = 0; photo < 4; ++photo) {
            onANewPage(*window);
            dialogs.files = {path};
            window->runCommand(QStringLiteral("btnAtCaretPosition"));
        }
        ASSERT_TRUE(refusals().empty()) << qPrintable(refusals().join(QLatin1Char('\n')));
        const QTextDocument& document = *window->editor().document();
        std::vector<QByteArray> before;
        for (const QTextImageFormat& picture : picturesIn(document)) {
            const QByteArray stored = rtf::pictureBytes(document, picture);
            EXPECT_EQ(rtf::pictureKind(stored), rtf::PictureKind::Jpeg);
            // The text area is 486 points wide: 2025 pixels at 300 to the inch.
            EXPECT_NEAR(picture.width(), 486, 1);
            EXPECT_EQ(rtf::pixelSize(stored).width(), int(std::ceil(picture.width() * 300 / 72 - 1e-6)));
            before.push_back(stored);
        }
        ASSERT_EQ(before.size(), 4u);

        const std::vector<testsupport::PdfImage> printed = testsupport::pdfImages(printToPdf(*window));
        ASSERT_EQ(printed.size(), 4u);
        for (const testsupport::PdfImage& image : printed) {
            EXPECT_GE(image.xPpi, 299);
            EXPECT_LE(image.xPpi, 301);
        }
        dialogs.answers = {MsgAnswer::Yes};
        ASSERT_TRUE(window->close());

        auto again = open(50, 1, 0);
        std::vector<QByteArray> after;
        for (const QTextImageFormat& picture : picturesIn(*again->editor().document()))
            after.push_back(rtf::pictureBytes(*again->editor().document(), picture));
        EXPECT_EQ(after, before);
        EXPECT_FALSE(again->documentChanged());
        EXPECT_TRUE(again->close());
    }
}

// A piece an earlier build stored with a photograph kept as a PNG of nearly 7 MB, opened in the
// German program: nothing said, the picture as it was, printed at its size, and Save after a typed
// letter keeps its bytes; a PNG is read again only to be shown, never stored anew.
TEST_F(PhotoFormsTest, AnEarlierBuildsPieceWithASevenMegabytePngKeepsItsBytes)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray png = testsupport::grainPng(1500); // opaque, every pixel its own
    ASSERT_GT(png.size(), qsizetype(6) << 20);
    ASSERT_LE(png.size(), qsizetype(7) << 20);
    // 1500 pixels 5 inches wide: 300 to the inch.
    db->exec(QStringLiteral("UPDATE StationerySetup SET Document = :text WHERE StationeryID = 50"),
             {{QStringLiteral(":text"), QString::fromLatin1("{\\rtf1\\ansi Liebe G\\'e4ste\\par{\\pict\\pngblip\\picwgoal7200\\pichgoal7200\n"
                                                            + png.toHex() + "}\\par}")}});
    ASSERT_EQ(storedPicture(), png);
    dialogs.messages.clear();
    auto window = open(50, 1, 0);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    EXPECT_TRUE(window->editor().toPlainText().startsWith(QStringLiteral("Liebe Gäste")));
    const std::vector<testsupport::PdfImage> printed = testsupport::pdfImages(printToPdf(*window));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed.front().width, 1500);
    EXPECT_GE(printed.front().xPpi, 299);
    window->editor().moveCursor(QTextCursor::Start);
    type(*window, QStringLiteral("X"));
    window->runCommand(QStringLiteral("btnSave"));
    EXPECT_FALSE(window->documentChanged());
    EXPECT_EQ(storedPicture(), png);
    EXPECT_TRUE(window->close());
    QLocale::setDefault(before);
}

} // namespace
