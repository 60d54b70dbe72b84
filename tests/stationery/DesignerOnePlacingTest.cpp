// One placing for a photo whatever door brings it: Insert > Picture, image data, HTML, a file
// list, a drop, Insert Text and the program's own copy of another piece put the same photo at the
// same caret at the same size, on the same pages, said alike where the piece grows; on paper the
// same place and size, saved and reopened the same pages, and the stationery window prints the
// piece's cards or pages as the designer showed them, the photo on each.
#include "PicturePlaces.h"
#include "RealReports.h"
#include "StationeryWindowSteps.h"
#include "reportlib/PdfText.h"
#include "rtf/DocumentPictures.h"
#include "rtf/PictureFiles.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"
#include "support/RecordingHost.h"

#include <QMimeData>
#include <QTextBlock>
#include <QUrl>
#include <cmath>
#include <map>
#include <string>

// A namespace of its own: the unity build joins this file to the other doors' tests.
namespace oneplacing {

using namespace designertest;

enum class Door { InsertPicture, ImageData, Html, FileList, Drop, InsertText, OwnCopy };
const char* describe(Door door)
{
    switch (door) {
    case Door::InsertPicture: return "Insert > Picture";
    case Door::ImageData: return "a paste of image data";
    case Door::Html: return "a paste of HTML";
    case Door::FileList: return "a paste of a file list";
    case Door::Drop: return "a drop of a file list";
    case Door::InsertText: return "Insert Text of an RTF file";
    case Door::OwnCopy: return "a paste of the program's own copy of another piece";
    }
    return "";
}
constexpr Door Doors[] = {Door::InsertPicture, Door::ImageData, Door::Html, Door::FileList,
                          Door::Drop, Door::InsertText, Door::OwnCopy};

enum class Piece { Letter, A6, ThankYouCard, EscortCard, TableCell };
const char* describe(Piece piece)
{
    switch (piece) {
    case Piece::Letter: return "a letter page";
    case Piece::A6: return "an A6 card";
    case Piece::ThankYouCard: return "a Thank You Notes card, two to a sheet";
    case Piece::EscortCard: return "an Escort Card, ten to a sheet";
    case Piece::TableCell: return "a table's cell on a letter page";
    }
    return "";
}
constexpr Piece Pieces[] = {Piece::Letter, Piece::A6, Piece::ThankYouCard, Piece::EscortCard, Piece::TableCell};
// A piece's name as a test's: each piece is a test of its own, so ctest can run them side by side.
std::string pieceTestName(const ::testing::TestParamInfo<Piece>& info)
{
    switch (info.param) {
    case Piece::Letter: return "Letter";
    case Piece::A6: return "A6";
    case Piece::ThankYouCard: return "ThankYouCard";
    case Piece::EscortCard: return "EscortCard";
    case Piece::TableCell: return "TableCell";
    }
    return "Piece" + std::to_string(info.index);
}

// How full the page or card is before the photo: its lines out of those it holds.
struct Fullness {
    const char* what;
    int of26; // lines of 26
};
constexpr Fullness Fullnesses[] = {{"empty", 0}, {"half full", 13}, {"20 of 26 lines full", 20}};

// What a door came to, in the editor and on paper.
struct Placed {
    int pictures = 0;
    QSizeF size;
    int pages = 0;
    QStringList said;
    std::vector<testsupport::PdfImage> images;
    std::vector<pdftext::Word> words;
    int reopenedPages = 0;
    QSizeF reopenedSize;
    // Printed from the stationery window: what it asked first, and on paper.
    QStringList sheetSaid;
    std::vector<testsupport::PdfImage> sheetImages;
    int sheetPages = 0;
};

// The pages of a printout: the last that holds a word or a picture.
int pagesOf(const std::vector<pdftext::Word>& words, const std::vector<testsupport::PdfImage>& images)
{
    int pages = 0;
    for (const pdftext::Word& word : words)
        pages = std::max(pages, word.page + 1);
    for (const testsupport::PdfImage& image : images)
        pages = std::max(pages, image.page);
    return pages;
}

bool onASheet(Piece piece) { return piece == Piece::ThankYouCard || piece == Piece::EscortCard; }

class OnePlacingTest : public PlacesTest, public ::testing::WithParamInterface<Piece> {
protected:
    OnePlacingTest()
    {
        // Piece 53: the Thank You Notes on their sheet of two half-page cards; 54: Escort Cards, ten
        // to a sheet; 55: a letter page with narrow margins the photo is copied from, larger there
        // than any text area here.
        exec(QStringLiteral(
            "INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, TemplateID, Document, TopMargin, "
            "BottomMargin, LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID, Orientation, PaperSize, "
            "PaperBin, UnitsOfMeasure) VALUES "
            "(53, 7, 10, 11, '', 360, 360, 360, 360, 7920, 12240, -1, 18, 1, 1, 7, 0), "
            "(54, 7, 8, 9, '', 144, 144, 144, 144, 2880, 5040, -1, 15, 1, 1, 7, 0), "
            "(55, 7, 6, 7, '', 360, 360, 360, 360, 15840, 12240, 0, NULL, 1, 1, 7, 0)"));
        // The cards print for three names, one of two lines.
        exec(QStringLiteral("INSERT INTO StationeryText (StationeryID, Label, Print) SELECT p.id, n.label, -1 FROM "
                            "(SELECT 53 AS id UNION ALL SELECT 54) p, (SELECT 'Ann Lee' AS label UNION ALL SELECT "
                            "'Bo and Cy Ray' || char(10) || 'Family' UNION ALL SELECT 'Dee Fox') n"));
        host.eventId = 1;
        host.currentParty = QStringLiteral("Reception");
        photoPath = userFile(QStringLiteral("IMG_2041.jpg"), photo);
    }

    // The piece opened empty, `lines` lines of words in it, the caret in an empty paragraph after
    // them (in a table's cell: the first cell of a table there) and a closing line after it.
    std::unique_ptr<frmStationeryDesign> openFilled(Piece piece, int lines)
    {
        const int id = piece == Piece::ThankYouCard ? 53 : piece == Piece::EscortCard ? 54 : 50;
        const int a6[] = {5953, 8391};
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '', Width = %1, Height = %2 WHERE StationeryID = 50")
                 .arg(piece == Piece::A6 ? a6[0] : 12240)
                 .arg(piece == Piece::A6 ? a6[1] : 15840));
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID IN (53, 54)"));
        auto window = open(id, piece == Piece::ThankYouCard ? 10 : piece == Piece::EscortCard ? 8 : 1, 0);
        QTextCursor caret(window->editor().document());
        for (int line = 1; line <= lines; ++line) {
            caret.insertText(QStringLiteral("Line%1 of the words").arg(line));
            caret.insertBlock();
        }
        const int at = caret.position();
        caret.insertBlock();
        caret.insertText(QStringLiteral("Closing"));
        caret.setPosition(at);
        if (piece == Piece::TableCell)
            caret = caret.insertTable(2, 2)->cellAt(0, 0).firstCursorPosition();
        window->editor().setTextCursor(caret);
        return window;
    }

    // The lines of words `piece` holds on its one page or card, with the caret's paragraph and the
    // closing line.
    int linesOn(Piece piece)
    {
        if (const auto known = capacity.find(piece); known != capacity.end())
            return known->second;
        int lines = 0;
        for (;; ++lines) {
            auto window = openFilled(piece, lines + 1);
            const bool past = window->editor().pageCount() > 1;
            dialogs.answers = {MsgAnswer::No};
            window->close();
            if (past)
                break;
        }
        return capacity[piece] = lines;
    }

    // The photo copied alone from piece 55, where Insert > Picture placed it.
    void copyPhoto()
    {
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID = 55"));
        auto source = open(55, 6, 0);
        dialogs.files = {photoPath};
        source->runCommand(QStringLiteral("btnAtCaretPosition"));
        source->editor().selectAll();
        source->runCommand(QStringLiteral("btnCopy"));
        dialogs.answers = {MsgAnswer::No};
        source->close();
    }

    void through(Door door, frmStationeryDesign& window)
    {
        const QString address = QUrl::fromLocalFile(photoPath).toString();
        auto* data = new QMimeData;
        switch (door) {
        case Door::InsertPicture:
            delete data;
            dialogs.files = {photoPath};
            window.runCommand(QStringLiteral("btnAtCaretPosition"));
            return;
        case Door::ImageData:
            data->setData(QStringLiteral("image/jpeg"), photo);
            break;
        case Door::Html:
            data->setHtml(QStringLiteral("<img src=\"data:image/jpeg;base64,%1\">").arg(QString::fromLatin1(photo.toBase64())));
            break;
        case Door::FileList:
        case Door::Drop:
            data->setUrls({QUrl(address)});
            break;
        case Door::InsertText: {
            delete data;
            // Sized as another word processor sizes a picture: its pixels at 96 to the inch.
            const QSize pixels = rtf::pixelSize(photo);
            const QByteArray text = "{\\rtf1{\\pict\\jpegblip\\picwgoal" + QByteArray::number(pixels.width() * 15)
                                    + "\\pichgoal" + QByteArray::number(pixels.height() * 15) + "\n" + photo.toHex() + "}}";
            dialogs.files = {userFile(QStringLiteral("letter.rtf"), text)};
            window.runCommand(QStringLiteral("btnText"));
            return;
        }
        case Door::OwnCopy:
            delete data;
            window.runCommand(QStringLiteral("btnPaste"));
            return;
        }
        if (door == Door::Drop)
            drop(window, data);
        else
            paste(window, data);
    }

    // The photo brought through `door` into `piece` filled with `lines`: placed, printed, saved and
    // opened again.
    Placed bring(Door door, Piece piece, int lines)
    {
        if (door == Door::OwnCopy)
            copyPhoto();
        auto window = openFilled(piece, lines);
        dialogs.messages.clear();
        through(door, *window);
        Placed placed;
        placed.said = dialogs.messageTexts();
        const QTextDocument& text = *window->editor().document();
        for (const rtf::StandingPicture& picture : rtf::standingPictures(text)) {
            placed.pictures += picture.length;
            placed.size = rtf::pictureSize(text, picture.format);
        }
        placed.pages = window->editor().pageCount();
        dialogs.answers = {MsgAnswer::Yes}; // print though it runs past its card
        const QString pdf = printToPdf(*window);
        placed.images = testsupport::pdfImages(pdf);
        placed.words = pdftext::words(pdf);
        window->runCommand(QStringLiteral("btnSave"));
        dialogs.answers = {MsgAnswer::No};
        window->close();
        auto reopened = open(piece == Piece::ThankYouCard ? 53 : piece == Piece::EscortCard ? 54 : 50,
                             piece == Piece::ThankYouCard ? 10 : piece == Piece::EscortCard ? 8 : 1, 0);
        placed.reopenedPages = reopened->editor().pageCount();
        for (const rtf::StandingPicture& picture : rtf::standingPictures(*reopened->editor().document()))
            placed.reopenedSize = rtf::pictureSize(*reopened->editor().document(), picture.format);
        dialogs.answers = {MsgAnswer::No};
        reopened->close();
        printFromStationeryWindow(piece, placed);
        return placed;
    }

    // The stationery window's Print: the cards through the sheet report, three names, or the page
    // piece through its print preview.
    void printFromStationeryWindow(Piece piece, Placed& placed)
    {
        QFile::remove(sheetPdf);
        dialogs.messages.clear();
        dialogs.answers = {MsgAnswer::Yes}; // print though a card runs past
        const auto window = stationerytest::openedOn(piece == Piece::ThankYouCard ? QStringLiteral("Thank You Notes (Thank You)")
                                                     : piece == Piece::EscortCard ? QStringLiteral("Escort Cards (Escort Card)")
                                                                                  : QStringLiteral("Wedding Invitations (Classic)"));
        if (onASheet(piece)) {
            sheetError = QStringLiteral("no sheet printed");
            window->PrintStationery();
            EXPECT_EQ(sheetError, QString());
        } else {
            stationerytest::printedFromPreview(*window, dialogs, sheetPdf);
        }
        placed.sheetSaid = dialogs.messageTexts();
        placed.sheetImages = testsupport::pdfImages(sheetPdf);
        placed.sheetPages = pagesOf(pdftext::words(sheetPdf), placed.sheetImages);
    }

    // A portrait phone photo, as a phone stores it: landscape pixels turned by its orientation.
    QByteArray photo = testsupport::withOrientation(testsupport::photoJpeg(1600, 1200, 61), 6);
    QString photoPath;
    std::map<Piece, int> capacity;
    RecordingHost host;
    stationerytest::ReportMessagesAsShown reportMessages;
    QString sheetPdf = QDir(userFiles.path()).filePath(QStringLiteral("sheet.pdf"));
    QString sheetError;
    stationerytest::ReportsPrintedTo sheetPrinting{sheetPdf, sheetError};
};

bool isGrowthNotice(const QString& message)
{
    return message.contains(QLatin1String("so the piece now runs to"));
}

// Every door, every piece, every fullness: the photo placed where and as large as Insert > Picture
// places it, the same pages, the notice said alike where the piece grows, the same on paper, saved
// and reopened the same, and printed from the stationery window as the designer showed it: each
// card's photo at the designer's size and no question where the card holds, the same pages and
// photo from the page pieces' preview.
TEST_P(OnePlacingTest, EveryDoorPlacesThePhotoAsInsertPictureDoesOnEveryPieceHoweverFull)
{
    {
        const Piece piece = GetParam();
        SCOPED_TRACE(describe(piece));
        const int holds = linesOn(piece);
        ASSERT_GT(holds, 0);
        for (const Fullness& fullness : Fullnesses) {
            SCOPED_TRACE(fullness.what);
            const int lines = int(std::lround(holds * fullness.of26 / 26.0));
            Placed byInsert;
            for (const Door door : Doors) {
                SCOPED_TRACE(describe(door));
                const Placed placed = bring(door, piece, lines);
                ASSERT_EQ(placed.pictures, 1) << qPrintable(placed.said.join(QLatin1Char('|')));
                EXPECT_LE(placed.said.size(), 1) << qPrintable(placed.said.join(QLatin1Char('|')));
                // Said where the piece grew, and only then.
                EXPECT_EQ(placed.said.size() == 1 && isGrowthNotice(placed.said.front()), placed.pages > 1)
                    << qPrintable(placed.said.join(QLatin1Char('|')));
                EXPECT_EQ(placed.reopenedPages, placed.pages) << "saved and reopened";
                EXPECT_NEAR(placed.reopenedSize.width(), placed.size.width(), 0.05);
                ASSERT_EQ(placed.images.size(), 1u) << "the photo printed";
                {
                    SCOPED_TRACE("printed from the stationery window");
                    const int printedPages = pagesOf(placed.words, placed.images);
                    const bool photoOnCard = placed.images.front().page == 1;
                    if (onASheet(piece)) {
                        EXPECT_EQ(placed.sheetSaid.size() == 1 && placed.sheetSaid.front().contains(QLatin1String("runs past")),
                                  printedPages > 1)
                            << qPrintable(placed.sheetSaid.join(QLatin1Char('|')));
                        EXPECT_EQ(placed.sheetImages.size(), photoOnCard ? 3u : 0u);
                    } else {
                        EXPECT_TRUE(placed.sheetSaid.isEmpty()) << qPrintable(placed.sheetSaid.join(QLatin1Char('|')));
                        EXPECT_EQ(placed.sheetPages, printedPages);
                        ASSERT_EQ(placed.sheetImages.size(), 1u);
                        EXPECT_EQ(placed.sheetImages.front().page, placed.images.front().page);
                    }
                    for (const testsupport::PdfImage& image : placed.sheetImages)
                        EXPECT_NEAR(image.xPpi, placed.images.front().xPpi, 1) << "as large as the designer printed it";
                }
                if (door == Door::InsertPicture) {
                    byInsert = placed;
                    continue;
                }
                EXPECT_NEAR(placed.size.width(), byInsert.size.width(), 0.5);
                EXPECT_NEAR(placed.size.height(), byInsert.size.height(), 0.5);
                EXPECT_EQ(placed.pages, byInsert.pages);
                EXPECT_EQ(placed.said, byInsert.said);
                // On paper: the photo on the same page at the same resolution (so the same size), and
                // the words around it where they were.
                EXPECT_EQ(placed.images.front().page, byInsert.images.front().page);
                EXPECT_NEAR(placed.images.front().xPpi, byInsert.images.front().xPpi, 1);
                ASSERT_EQ(placed.words.size(), byInsert.words.size());
                for (size_t i = 0; i < placed.words.size(); ++i) {
                    SCOPED_TRACE(qPrintable(placed.words[i].text));
                    EXPECT_EQ(placed.words[i].page, byInsert.words[i].page);
                    EXPECT_NEAR(placed.words[i].left, byInsert.words[i].left, 0.5);
                    EXPECT_NEAR(placed.words[i].top, byInsert.words[i].top, 0.5);
                }
            }
        }
    }
}

// What a paste of the program's own copy, or Insert > Picture of the same photos, came to.
struct Several {
    std::vector<QSizeF> sizes;
    int pages = 0;
    std::vector<testsupport::PdfImage> images;
    std::vector<testsupport::PdfImage> sheetImages;
};

// A copy of a table holding a photo, pasted on a Thank You card however full, and a copy of four
// photos, portrait and landscape, pasted on an A6 card: each photo placed and shrunk to keep the card
// or page as Insert > Picture places the same photos there (into the same table's cell, one after
// another), the same pages, the same sizes on paper, and the sheet prints the card's photo. Before,
// the table copy ran to two cards and the sheet printed no photo, and four photos on A6 took three
// pages where Insert > Picture took two.
TEST_F(OnePlacingTest, ACopyOfSeveralPhotosOrATablesPhotoIsPlacedAsInsertPicturePlacesThem)
{
    const QString landscapePath = userFile(QStringLiteral("IMG_2042.jpg"), testsupport::photoJpeg(1600, 1200, 62));
    // The photos put in, through Insert > Picture, at the caret of `window`: in the first cell of a
    // table the table dialog makes there, or `count` of them one after another.
    const auto insertInto = [this](frmStationeryDesign& window, bool table, int count, const QString& path) {
        if (table) {
            QTextTable* made = insertTable(window);
            window.editor().setTextCursor(made->cellAt(0, 0).firstCursorPosition());
        }
        for (int n = 0; n < count; ++n) {
            dialogs.files = {path};
            window.runCommand(QStringLiteral("btnAtCaretPosition"));
        }
    };
    const auto outcome = [this](frmStationeryDesign& window, Piece piece) {
        Several several;
        const QTextDocument& text = *window.editor().document();
        for (const rtf::StandingPicture& picture : rtf::standingPictures(text))
            several.sizes.insert(several.sizes.end(), picture.length, rtf::pictureSize(text, picture.format));
        several.pages = window.editor().pageCount();
        dialogs.answers = {MsgAnswer::Yes};
        several.images = testsupport::pdfImages(printToPdf(window));
        window.runCommand(QStringLiteral("btnSave"));
        dialogs.answers = {MsgAnswer::No};
        window.close();
        if (onASheet(piece)) {
            Placed placed;
            printFromStationeryWindow(piece, placed);
            several.sheetImages = placed.sheetImages;
        }
        return several;
    };
    const struct {
        const char* what;
        Piece piece;
        int of26; // lines of the card full before
        bool table;
        int photos;
        bool portrait;
    } cases[] = {
        {"a table with a photo on an empty card", Piece::ThankYouCard, 0, true, 1, true},
        {"a table with a photo on a half full card", Piece::ThankYouCard, 13, true, 1, true},
        {"a table with a photo on a letter page 20 of 26 lines full", Piece::Letter, 20, true, 1, true},
        {"four landscape photos on an A6 card", Piece::A6, 0, false, 4, false},
        {"four portrait photos on an A6 card", Piece::A6, 0, false, 4, true},
        {"four landscape photos on an A6 card half full", Piece::A6, 13, false, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.portrait ? photoPath : landscapePath;
        const int lines = int(std::lround(linesOn(c.piece) * c.of26 / 26.0));
        auto inserted = openFilled(c.piece, lines);
        dialogs.messages.clear();
        insertInto(*inserted, c.table, c.photos, path);
        const Several byInsert = outcome(*inserted, c.piece);

        // The same photos put in on a letter page of narrow margins, larger there, and copied.
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID = 55"));
        auto source = open(55, 6, 0);
        insertInto(*source, c.table, c.photos, path);
        source->editor().selectAll();
        source->runCommand(QStringLiteral("btnCopy"));
        dialogs.answers = {MsgAnswer::No};
        source->close();
        auto pasted = openFilled(c.piece, lines);
        dialogs.messages.clear();
        pasted->runCommand(QStringLiteral("btnPaste"));
        const QStringList said = dialogs.messageTexts();
        const Several byCopy = outcome(*pasted, c.piece);

        ASSERT_EQ(byCopy.sizes.size(), byInsert.sizes.size());
        for (size_t i = 0; i < byCopy.sizes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(byCopy.sizes[i].width(), byInsert.sizes[i].width(), 0.5);
            EXPECT_NEAR(byCopy.sizes[i].height(), byInsert.sizes[i].height(), 0.5);
        }
        EXPECT_EQ(byCopy.pages, byInsert.pages);
        // Said only where the piece grew.
        EXPECT_EQ(!said.isEmpty(), byCopy.pages > 1) << qPrintable(said.join(QLatin1Char('|')));
        ASSERT_EQ(byCopy.images.size(), byInsert.images.size());
        for (size_t i = 0; i < byCopy.images.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(byCopy.images[i].page, byInsert.images[i].page);
            // The same resolution of the same pixels: the same size on paper, to half a point.
            EXPECT_NEAR(byCopy.images[i].width * 72.0 / byCopy.images[i].xPpi,
                        byInsert.images[i].width * 72.0 / byInsert.images[i].xPpi, 0.5);
        }
        if (onASheet(c.piece)) {
            EXPECT_EQ(byCopy.sheetImages.size(), byInsert.sheetImages.size());
            EXPECT_EQ(byCopy.sheetImages.size(), 3u) << "each card prints its photo";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachPiece, OnePlacingTest, ::testing::ValuesIn(Pieces), pieceTestName);

} // namespace oneplacing
