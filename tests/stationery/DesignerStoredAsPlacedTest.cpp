// Pictures stored as they are placed, whatever form they came in: a browser's photos a letter
// holds four of, a copied photo placed in table cells at its cells' resolution, a copied photo and
// its caption kept on the Thank You card, and a piece an earlier build stored with a copied photo at
// full size, which still opens and prints.
#include "PicturePlaces.h"
#include "rtf/CarriedCardSpace.h"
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

// Pieces an earlier build stored with a copied photo at its full size, as its writer wrote them: on
// the Thank You card at the card's whole height, the card running on; in three cells of a 2 by 2
// table of 3.25 inch cells, 1947 by 2596 pixels at 610 to the inch. Opened, printed, saved after a
// typed letter and opened again, each keeps its photos' bytes, sizes and pages, and prints every
// photo; a fourth copy pasted into the empty cell goes in at its cell's 300 to the inch, where
// before the pixels of all pictures together refused it.
TEST_F(StoredAsPlacedTest, APieceStoredWithAFullSizeCopiedPhotoStillOpensAndPrints)
{
    const QByteArray photo = testsupport::photoJpeg(1947, 2596, 73);
    exec(QStringLiteral("UPDATE StationerySetup SET LeftMargin = 1440, RightMargin = 1440 WHERE StationeryID = 50"));
    const struct {
        const char* what;
        int id;
        int type;
        int photos; // in cells of a table, else one on the card
        bool runsOn; // past its card, as stored
    } cases[] = {
        {"the Thank You card, the photo as tall as the card's room within its inner space", 53, 10, 0, true},
        {"three cells of a table, the photo at 610 to the inch", 50, 1, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rtf::Document piece;
        QTextCursor caret(piece.body.get());
        caret.insertText(QStringLiteral("It meant a great deal to have you with us on our day."));
        caret.insertBlock();
        // The half-page card keeps 0.55 in. above and 0.3 in. below its words: 334.8 pt of its 396.
        QSizeF placed(247.5, 330);
        if (c.photos > 0) {
            placed = QSizeF(228.6, 304.8);
            QTextTable* table = caret.insertTable(2, 2);
            for (int cell = 0; cell < c.photos; ++cell)
                table->cellAt(cell / 2, cell % 2).firstCursorPosition().insertImage(rtf::addPicture(*piece.body, photo, placed));
            caret.movePosition(QTextCursor::End);
        } else {
            caret.insertImage(rtf::addPicture(*piece.body, photo, placed));
            caret.insertBlock();
        }
        caret.insertText(QStringLiteral("With love,"));
        ASSERT_TRUE(db->exec(QStringLiteral("UPDATE StationerySetup SET Document = :text WHERE StationeryID = :id"),
                             {{QStringLiteral(":text"), rtf::withCardSpaceHeld(QString::fromLatin1(rtf::write(piece)))},
                              {QStringLiteral(":id"), c.id}}));
        const int photos = std::max(c.photos, 1);
        // What the designer holds: the photos' bytes and sizes, and the pages.
        const auto held = [&](frmStationeryDesign& window) {
            const QTextDocument& text = *window.editor().document();
            const std::vector<rtf::StandingPicture> standing = rtf::standingPictures(text);
            EXPECT_EQ(int(standing.size()), photos);
            for (const rtf::StandingPicture& picture : standing) {
                EXPECT_TRUE(rtf::pictureBytes(text, picture.format) == photo) << "its bytes as stored";
                EXPECT_NEAR(rtf::pictureSize(text, picture.format).width(), placed.width(), 0.05);
                EXPECT_NEAR(rtf::pictureSize(text, picture.format).height(), placed.height(), 0.05);
            }
            return window.editor().pageCount();
        };
        dialogs.messages.clear();
        auto window = open(c.id, c.type, 0);
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        const int pages = held(*window);
        EXPECT_EQ(pages > 1, c.runsOn);
        dialogs.answers = {MsgAnswer::Yes}; // a card that runs on is asked about, and printed
        const std::vector<testsupport::PdfImage> printed = testsupport::pdfImages(printToPdf(*window));
        EXPECT_EQ(int(printed.size()), photos) << "every photo printed";
        for (const testsupport::PdfImage& image : printed)
            EXPECT_NEAR(image.xPpi, 300, 2) << "drawn from its pixels decoded at its printed size";
        window->editor().moveCursor(QTextCursor::End);
        type(*window, QStringLiteral("!"));
        dialogs.messages.clear();
        window->runCommand(QStringLiteral("btnSave"));
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        window->close();
        window = open(c.id, c.type, 0);
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        EXPECT_EQ(held(*window), pages) << "the pages it had";
        EXPECT_TRUE(window->editor().toPlainText().endsWith(QLatin1String("With love,!")));
        if (c.photos > 0) {
            // A copy of a cell's photo pasted into the empty cell.
            QTextTable* table = window->editor().textCursor().document()->rootFrame()->childFrames().isEmpty()
                                    ? nullptr
                                    : qobject_cast<QTextTable*>(window->editor().document()->rootFrame()->childFrames().front());
            ASSERT_NE(table, nullptr);
            QTextCursor first = table->cellAt(0, 0).firstCursorPosition();
            first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            window->editor().setTextCursor(first);
            window->runCommand(QStringLiteral("btnCopy"));
            window->editor().setTextCursor(table->cellAt(1, 1).firstCursorPosition());
            window->runCommand(QStringLiteral("btnPaste"));
            EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
            const QTextDocument& text = *window->editor().document();
            const std::vector<rtf::StandingPicture> standing = rtf::standingPictures(text);
            ASSERT_EQ(standing.size(), 4u) << "the fourth went in";
            const QSizeF pasted = rtf::pictureSize(text, standing.back().format);
            EXPECT_LE(pasted.width(), 234);
            EXPECT_NEAR(rtf::pixelSize(rtf::pictureBytes(text, standing.back().format)).width(), pasted.width() * 300 / 72, 2)
                << "its cell's 300 to the inch";
        }
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

} // namespace storedasplaced
