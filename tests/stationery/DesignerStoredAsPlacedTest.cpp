// Pictures stored as they are placed, whatever form they came in: a browser's photos a letter
// holds four of, a copied photo placed in table cells at its cells' resolution, a copied photo and
// its caption kept on the Thank You card, and a piece an earlier build stored with a copied photo at
// full size, which still opens and prints.
#include "PicturePlaces.h"
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/PictureFiles.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfWriter.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"

#include <QMimeData>
#include <QTextTable>
#include <cmath>

// A namespace of its own: the unity build joins this file to the other pictures' tests.
namespace storedasplaced {

using namespace designertest;

class StoredAsPlacedTest : public PlacesTest {
protected:
    StoredAsPlacedTest()
    {
        // Piece 53: the Thank You Notes from their template, two half-page cards to a sheet; 55: a
        // letter page with inch margins, the Announcements the photo is copied from.
        exec(QStringLiteral(
            "INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, TemplateID, Document, TopMargin, "
            "BottomMargin, LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID, Orientation, PaperSize, "
            "PaperBin, UnitsOfMeasure) SELECT 53, 7, 10, 11, Document, 0, 0, 0, 0, 7920, 12240, -1, 18, 1, 1, 7, "
            "0 FROM StationeryTemplates WHERE TemplateID = 11"));
        exec(QStringLiteral(
            "INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, TemplateID, Document, TopMargin, "
            "BottomMargin, LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID, Orientation, PaperSize, "
            "PaperBin, UnitsOfMeasure) VALUES (55, 7, 6, 7, '', 1440, 1440, 1440, 1440, 15840, 12240, 0, NULL, 1, 1, 7, 0)"));
    }

    // In the Announcements: the line `before` typed, Insert > Picture of `photo` on the next, and the
    // line `after` below it; then Select All and Copy.
    void copyFromAnnouncements(const QByteArray& photo, const QString& before, const QString& after)
    {
        auto source = open(55, 6, 0);
        if (!before.isEmpty()) {
            type(*source, before);
            QTest::keyClick(&source->editor(), Qt::Key_Return);
        }
        dialogs.files = {userFile(QStringLiteral("IMG_2041.jpg"), photo)};
        source->runCommand(QStringLiteral("btnAtCaretPosition"));
        if (!after.isEmpty()) {
            QTest::keyClick(&source->editor(), Qt::Key_Return);
            type(*source, after);
        }
        source->editor().selectAll();
        source->runCommand(QStringLiteral("btnCopy"));
        dialogs.answers = {MsgAnswer::No};
        source->close();
        dialogs.messages.clear();
    }
};

// Four photos a browser's Copy Image offers (RGBA PNGs, every pixel opaque) go into one letter
// piece, each stored as a JPEG of what it is placed at; the piece saves within its length.
TEST_F(StoredAsPlacedTest, FourPhotosFromABrowserGoIntoOneLetterPiece)
{
    auto window = open(50, 1, 0);
    for (int photo = 0; photo < 4; ++photo) {
        SCOPED_TRACE(photo);
        auto* data = new QMimeData;
        data->setData(QStringLiteral("image/png"), testsupport::offeredPixels(1200 + photo, 1600));
        data->setHtml(QStringLiteral("<img src=\"https://photos.example.org/%1.jpg\">").arg(photo));
        window->editor().moveCursor(QTextCursor::End);
        paste(*window, data);
        for (const QString& said : dialogs.messageTexts())
            EXPECT_TRUE(said.contains(QLatin1String("so the piece now runs to"))) << qPrintable(said);
        dialogs.messages.clear();
    }
    const QTextDocument& text = *window->editor().document();
    const std::vector<rtf::StandingPicture> standing = rtf::standingPictures(text);
    ASSERT_EQ(standing.size(), 4u);
    qint64 bytes = 0;
    for (const rtf::StandingPicture& picture : standing) {
        const QByteArray stored = rtf::pictureBytes(text, picture.format);
        EXPECT_EQ(rtf::pictureKind(stored), rtf::PictureKind::Jpeg);
        bytes += stored.size();
    }
    EXPECT_LT(bytes, 4 * 1500 * 1024);
    window->runCommand(QStringLiteral("btnSave"));
    EXPECT_FALSE(window->documentChanged());
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    window->close();
}

// A photo copied from the Announcements into the four cells of a 2 by 2 table (3.25 inch cells):
// all four go in, each placed within its cell and kept at its cell's 300 to the inch, as Insert >
// Picture keeps the same photo there; on paper too.
TEST_F(StoredAsPlacedTest, ACopiedPhotoGoesIntoFourTableCellsEachAtItsCellsResolution)
{
    const QByteArray photo = testsupport::photoJpeg(1947, 2596, 71);
    copyFromAnnouncements(photo, {}, {});
    exec(QStringLiteral("UPDATE StationerySetup SET LeftMargin = 1440, RightMargin = 1440 WHERE StationeryID = 50"));
    auto window = open(50, 1, 0);
    QTextTable* table = insertTable(*window);
    ASSERT_NE(table, nullptr);
    for (int cell = 0; cell < 4; ++cell) {
        SCOPED_TRACE(cell);
        window->editor().setTextCursor(table->cellAt(cell / 2, cell % 2).firstCursorPosition());
        window->runCommand(QStringLiteral("btnPaste"));
        for (const QString& said : dialogs.messageTexts())
            EXPECT_TRUE(said.contains(QLatin1String("so the piece now runs to"))) << qPrintable(said);
        dialogs.messages.clear();
    }
    const QTextDocument& text = *window->editor().document();
    const std::vector<rtf::StandingPicture> standing = rtf::standingPictures(text);
    ASSERT_EQ(standing.size(), 4u) << "all four in";
    for (const rtf::StandingPicture& picture : standing) {
        const QSizeF placed = rtf::pictureSize(text, picture.format);
        const QSize stored = rtf::pixelSize(rtf::pictureBytes(text, picture.format));
        EXPECT_LE(placed.width(), 234) << "within its 3.25 inch cell";
        EXPECT_NEAR(stored.width(), placed.width() * 300 / 72, 2) << "its cell's 300 to the inch";
    }
    const QString pdf = printToPdf(*window);
    const std::vector<testsupport::PdfImage> images = testsupport::pdfImages(pdf);
    ASSERT_EQ(images.size(), 4u);
    for (const testsupport::PdfImage& image : images)
        EXPECT_NEAR(image.xPpi, 300, 2);
    dialogs.answers = {MsgAnswer::No};
    window->close();
}

// The Announcements' line, portrait photo and caption copied to the end of the Thank You Notes:
// the photo is shrunk to keep the card, as Insert > Picture shrinks it at the same caret, and the
// piece stays one card.
TEST_F(StoredAsPlacedTest, ACopiedPhotoAndItsCaptionKeepTheThankYouNotesToOneCard)
{
    const QByteArray photo = testsupport::withOrientation(testsupport::photoJpeg(1600, 1200, 72), 6);
    copyFromAnnouncements(photo, QStringLiteral("Our wedding day"), QStringLiteral("The first dance"));
    QSizeF byInsert;
    for (const bool copied : {false, true}) {
        SCOPED_TRACE(copied ? "pasted from the copy" : "Insert > Picture");
        dialogs.messages.clear();
        auto window = open(53, 10, 0);
        ASSERT_EQ(window->editor().pageCount(), 1);
        window->editor().moveCursor(QTextCursor::End);
        window->editor().setFocus();
        QTest::keyClick(&window->editor(), Qt::Key_Return);
        if (copied) {
            window->runCommand(QStringLiteral("btnPaste"));
        } else {
            dialogs.files = {userFile(QStringLiteral("IMG_2041.jpg"), photo)};
            window->runCommand(QStringLiteral("btnAtCaretPosition"));
        }
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        EXPECT_EQ(window->editor().pageCount(), 1) << "one card";
        const QTextDocument& text = *window->editor().document();
        const std::vector<rtf::StandingPicture> standing = rtf::standingPictures(text);
        ASSERT_EQ(standing.size(), 1u);
        const QSizeF placed = rtf::pictureSize(text, standing.front().format);
        EXPECT_LT(placed.height(), 396 - 36) << "smaller than the card";
        if (copied) {
            EXPECT_LE(placed.height(), byInsert.height() + 0.5) << "no larger than Insert > Picture places it";
            EXPECT_TRUE(window->editor().toPlainText().contains(QLatin1String("The first dance")));
        } else {
            byInsert = placed;
        }
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

// A piece an earlier build stored with a copied photo at its full size on the card (12 million
// pixels shown 297 by 396 points, the card's whole height): it opens as stored, its pages as they
// were, and prints the photo.
TEST_F(StoredAsPlacedTest, APieceStoredWithAFullSizeCopiedPhotoStillOpensAndPrints)
{
    const QByteArray photo = testsupport::photoJpeg(1947, 2596, 73);
    rtf::Document piece;
    QTextCursor caret(piece.body.get());
    caret.insertText(QStringLiteral("It meant a great deal to have you with us on our day."));
    caret.insertBlock();
    caret.insertImage(rtf::addPicture(*piece.body, photo, QSizeF(297, 396)));
    caret.insertBlock();
    caret.insertText(QStringLiteral("With love,"));
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE StationerySetup SET Document = :text WHERE StationeryID = 53"),
                         {{QStringLiteral(":text"), QString::fromLatin1(rtf::write(piece))}}));
    auto window = open(53, 10, 0);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    const QTextDocument& text = *window->editor().document();
    const std::vector<rtf::StandingPicture> standing = rtf::standingPictures(text);
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_EQ(rtf::pictureSize(text, standing.front().format), QSizeF(297, 396)) << "as stored";
    EXPECT_EQ(rtf::pixelSize(rtf::pictureBytes(text, standing.front().format)), QSize(1947, 2596));
    const int pages = window->editor().pageCount();
    EXPECT_GT(pages, 1) << "it ran past its card as stored";
    dialogs.answers = {MsgAnswer::Yes}; // print though it runs past its card
    const std::vector<testsupport::PdfImage> images = testsupport::pdfImages(printToPdf(*window));
    ASSERT_EQ(images.size(), 1u) << "the photo printed";
    EXPECT_NEAR(images.front().xPpi, 300, 2) << "drawn from its pixels decoded at its printed size";
    dialogs.answers = {MsgAnswer::No};
    window->close();
}

} // namespace storedasplaced
