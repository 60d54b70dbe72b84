// Every picture the clipboard holds, as a couple brings pictures: a browser's Copy Image, an image
// viewer's pixels, a file manager's list, web mail, and a copy of one of their own pieces, pasted
// or dropped into each kind of piece; what goes in, stored as which bytes, the words, and what is
// said.
#include "PicturePlaces.h"
#include "rtf/BroughtPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/InsertedPictures.h"
#include "rtf/PictureFiles.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QCryptographicHash>
#include <QImageWriter>
#include <QTextBlock>
#include <QTextLayout>
#include <QUrl>
#include <functional>
#include <map>

namespace {

using namespace designertest;

const QString Web = QStringLiteral("https://photos.example.org/wedding/IMG_2041.jpg");

// A piece as the couple keeps one: words, their photo, a picture an earlier build stored damaged,
// and a table with a photo in a cell.
struct AnnouncementsPiece {
    QByteArray photo = testsupport::photoJpeg(900, 600, 21);
    QByteArray cellPhoto = testsupport::photoJpeg(400, 300, 22);
    QByteArray damaged = testsupport::withRandomBytesInScan(testsupport::photoJpeg(600, 400, 23));
    QString stored() const
    {
        rtf::Document piece;
        QTextCursor caret(piece.body.get());
        caret.insertText(QStringLiteral("Old text"));
        caret.insertBlock();
        caret.insertImage(rtf::addPicture(*piece.body, photo, QSizeF(216, 144)));
        caret.insertText(QStringLiteral(" Our first dance "));
        caret.insertImage(rtf::addPicture(*piece.body, damaged, QSizeF(90, 60)));
        QTextTable* table = caret.insertTable(1, 2);
        QTextCursor cell = table->cellAt(0, 0).firstCursorPosition();
        cell.insertImage(rtf::addPicture(*piece.body, cellPhoto, QSizeF(96, 72)));
        table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("The cake"));
        return QString::fromLatin1(rtf::write(piece));
    }
    QStringList pictures() const { return {sha256(photo), sha256(damaged), sha256(cellPhoto)}; }
    std::vector<QSizeF> sizes() const { return {QSizeF(216, 144), QSizeF(90, 60), QSizeF(96, 72)}; }
};

// The notice that a picture made the piece grow, as the designer says it for a page and for a card.
bool isGrowthNotice(const QString& message)
{
    return message.contains(QLatin1String("so the piece now runs to"));
}

class ClipboardShapesTest : public PlacesTest {
protected:
    ClipboardShapesTest()
    {
        // Piece 52: the Announcements the couple copies from, a letter page of its own.
        db->exec(QStringLiteral("INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, TemplateID, "
                                "Document, TopMargin, BottomMargin, LeftMargin, RightMargin, Height, Width, "
                                "MultiplePerPage, LabelID, Orientation, PaperSize, PaperBin, UnitsOfMeasure) VALUES "
                                "(52, 7, 2, 1, :text, 1440, 1440, 1440, 1440, 15840, 12240, 0, NULL, 1, 1, 7, 0)"),
                 {{QStringLiteral(":text"), announcements.stored()}});
    }

    // Select All and Copy (or Cut) in the Announcements, then close it.
    void copyAnnouncements(const char* command = "btnCopy")
    {
        auto source = open(52, 2, 0);
        source->editor().selectAll();
        source->runCommand(QLatin1String(command));
        dialogs.answers = {MsgAnswer::No};
        source->close();
        dialogs.messages.clear();
    }

    // What the piece holds once saved and read back from the database.
    QStringList savedPictures(int id)
    {
        rtf::Document read;
        EXPECT_TRUE(rtf::readStored(row(QStringLiteral("SELECT Document FROM StationerySetup WHERE StationeryID = %1").arg(id))
                                        .value(0),
                                    read)
                        .ok());
        return picturesOf(*read.body);
    }

    AnnouncementsPiece announcements;
};

// Each shape a clipboard comes in, pasted into each kind of piece: what goes in, its stored bytes,
// the words, and what is said; Undo takes the paste back whole and Redo brings it again.
TEST_F(ClipboardShapesTest, EachClipboardShapeBringsThePictureItHoldsIntoEveryPiece)
{
    const QByteArray photo = testsupport::photoJpeg(900, 1200, 31);
    const QByteArray png = testsupport::pngOf(600, 800, QColor(30, 140, 60));
    const QString jpegPath = userFile(QStringLiteral("IMG_2041.jpg"), photo);
    const QString pngPath = userFile(QStringLiteral("card.png"), png);
    const QString webpPath = userFile(QStringLiteral("pic.webp"), QByteArray("RIFF\x40\0\0\0WEBPVP8 ", 16) + QByteArray(64, '\x22'));
    const QString tiffPath = userFile(QStringLiteral("pic.tif"), QByteArray("II*\0\x08\0\0\0", 8) + QByteArray(64, '\x01'));
    const QString heicPath = userFile(QStringLiteral("IMG_0001.HEIC"), testsupport::heicFile());
    const QString textPath = userFile(QStringLiteral("notes.txt"), "Table 4: the Smiths\n");
    const QString O = QString(QChar::ObjectReplacementCharacter);
    const auto cannot = [](const char* file, const QString& why) {
        return QStringLiteral("Cannot Insert image: %1. Error %2.").arg(QLatin1String(file), why);
    };
    const QString notAPicture = QStringLiteral("The file is not a picture; choose a picture file, such as a JPEG or PNG");

    // How the stored bytes are known: as Insert > Picture stores the same file, as the image data
    // of the other shapes stores the same pixels, as the copied piece holds them, or nothing in.
    enum Expect { LikeInsertPicture, LikeImageData, AsCopied, Nothing };
    const struct {
        const char* what;
        std::function<void(QMimeData&)> offer; // null: the designer's own Copy
        QString text;                          // the words that go in, pictures as U+FFFC
        Expect bytes;
        QString file; // the file Insert > Picture stores alike
        QString said;
    } shapes[] = {
        {"a browser's Copy Image",
         [&](QMimeData& d) {
             d.setData(QStringLiteral("image/png"), png);
             d.setHtml(QStringLiteral("<html><body><!--StartFragment--><img src=\"%1\"/><!--EndFragment--></body></html>").arg(Web));
         },
         O, LikeImageData, {}, {}},
        {"a browser's Copy Image with text/x-moz-url",
         [&](QMimeData& d) {
             d.setData(QStringLiteral("text/x-moz-url"), QStringLiteral("%1\nIMG_2041.jpg").arg(Web).toUtf8());
             d.setHtml(QStringLiteral("<img src=\"%1\" alt=\"\">").arg(Web));
             d.setData(QStringLiteral("image/png"), png);
         },
         O, LikeImageData, {}, {}},
        {"an image viewer's image/png", [&](QMimeData& d) { d.setData(QStringLiteral("image/png"), png); }, O,
         LikeImageData, {}, {}},
        {"an image viewer's image", [&](QMimeData& d) { d.setImageData(QImage::fromData(png)); }, O, LikeImageData, {}, {}},
        {"a file manager's JPEG", [&](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(jpegPath)}); }, O, LikeInsertPicture,
         jpegPath, {}},
        {"a file manager's PNG", [&](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(pngPath)}); }, O, LikeInsertPicture,
         pngPath, {}},
        {"a file manager's WebP", [&](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(webpPath)}); }, {}, Nothing, {},
         cannot("pic.webp", Heic)},
        {"a file manager's TIFF", [&](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(tiffPath)}); }, {}, Nothing, {},
         cannot("pic.tif", Heic)},
        {"a file manager's HEIC", [&](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(heicPath)}); }, {}, Nothing, {},
         cannot("IMG_0001.HEIC", Heic)},
        {"a file manager's text file",
         [&](QMimeData& d) {
             d.setUrls({QUrl::fromLocalFile(textPath)});
             d.setText(textPath);
         },
         {}, Nothing, {}, cannot("notes.txt", notAPicture)},
        {"web mail: a data: photo between two pictures on the internet, words quoting \"data:\"",
         [&](QMimeData& d) {
             d.setHtml(QStringLiteral("<p>Fill in \"data: guests\" <img src=\"%1\"><img src=\"data:image/jpeg;base64,%2\">"
                                      "<img src=\"%1?s=2\"></p>")
                           .arg(Web, QString::fromLatin1(photo.toBase64())));
         },
         QStringLiteral("Fill in \"data: guests\" ") + O, LikeInsertPicture, jpegPath,
         rtf::leftOutSentence({Web, Web + QStringLiteral("?s=2")})},
        {"the designer's own copy of a piece", nullptr, QStringLiteral("Old text") + O + QStringLiteral(" Our first dance ") + O,
         AsCopied, {}, {}},
    };
    // Line ends aside: a picture too wide for what stands before it on its line begins a line.
    const auto flat = [](QString text) { return text.remove(QLatin1Char('\n')).remove(QChar::LineSeparator); };
    for (const Place place : {Place::LetterPage, Place::A6Card, Place::TableCell, Place::SheetPiece}) {
        SCOPED_TRACE(describe(place));
        QByteArray byImageData;
        for (const auto& shape : shapes) {
            SCOPED_TRACE(shape.what);
            QString byInsertPicture;
            QSizeF insertedSize;
            if (!shape.file.isEmpty()) {
                dialogs.files = {shape.file};
                auto inserted = openAt(place);
                inserted->runCommand(QStringLiteral("btnAtCaretPosition"));
                const QTextDocument& holds = *inserted->editor().document();
                byInsertPicture = picturesOf(holds).value(0);
                if (!rtf::standingPictures(holds).empty())
                    insertedSize = rtf::pictureSize(holds, rtf::standingPictures(holds).front().format);
                dialogs.answers = {MsgAnswer::No};
                inserted->close();
            }
            if (!shape.offer)
                copyAnnouncements();
            auto window = openAt(place);
            dialogs.messages.clear();
            const QString before = window->editor().toPlainText();
            if (shape.offer) {
                auto* data = new QMimeData;
                shape.offer(*data);
                paste(*window, data);
            } else {
                window->runCommand(QStringLiteral("btnPaste"));
            }
            // A table pasted into a table's cell is refused as a table is, whatever it holds.
            const bool tableInCell = shape.bytes == AsCopied && place == Place::TableCell;
            const QString said = tableInCell ? QStringLiteral("A table cannot stand inside a table cell of a stationery "
                                                              "document; put the caret outside the table, below it, and "
                                                              "insert the table there.")
                                             : shape.said;
            // The notice is said where the piece grew past its one page or card, by every shape, the
            // program's own copy too, and nowhere else.
            QStringList messages = dialogs.messageTexts();
            const qsizetype notices = messages.removeIf(isGrowthNotice);
            EXPECT_EQ(notices, window->editor().pageCount() > 1 ? 1 : 0) << window->editor().pageCount();
            EXPECT_EQ(messages.join(QLatin1Char('|')), said);
            const QTextDocument& text = *window->editor().document();
            const QStringList pictures = picturesOf(text);
            switch (tableInCell ? Nothing : shape.bytes) {
            case LikeInsertPicture: {
                ASSERT_EQ(pictures.size(), 1);
                // As Insert Picture stores it where it stands as large; below a line of words on a
                // card it has less room, and is stored for the size it has there.
                const QTextImageFormat pasted = rtf::standingPictures(text).front().format;
                if (rtf::pictureSize(text, pasted) == insertedSize) {
                    EXPECT_EQ(pictures, QStringList({byInsertPicture}));
                } else {
                    EXPECT_LT(rtf::pictureSize(text, pasted).height(), insertedSize.height());
                    EXPECT_NEAR(rtf::pictureSize(text, pasted).width() / rtf::pictureSize(text, pasted).height(),
                                insertedSize.width() / insertedSize.height(), 0.02);
                }
                break;
            }
            case LikeImageData: {
                // The same picture, whichever form brought it: the same bytes from the same PNG, the
                // same pixels from the image Qt made of it.
                ASSERT_EQ(pictures.size(), 1);
                const QByteArray stored = rtf::pictureBytes(text, rtf::standingPictures(text).front().format);
                if (byImageData.isEmpty())
                    byImageData = stored;
                EXPECT_EQ(rtf::pixelSize(stored), rtf::pixelSize(byImageData));
                EXPECT_EQ(rtf::pictureKind(stored), rtf::pictureKind(byImageData));
                if (QByteArray(shape.what).endsWith("image/png")) {
                    EXPECT_EQ(stored, byImageData);
                }
                break;
            }
            case AsCopied: {
                // Each as the copied piece keeps it where its size there fits here; placed smaller (a
                // card's narrower text area), reduced to what it is placed at, in the form it had.
                const std::vector<rtf::StandingPicture> standing = rtf::standingPictures(text);
                ASSERT_EQ(pictures.size(), announcements.pictures().size());
                for (size_t i = 0; i < standing.size(); ++i) {
                    const QSizeF size = rtf::pictureSize(text, standing[i].format);
                    const QByteArray stored = rtf::pictureBytes(text, standing[i].format);
                    if (size == announcements.sizes()[i]) {
                        EXPECT_EQ(pictures[qsizetype(i)], announcements.pictures()[qsizetype(i)]) << i;
                        continue;
                    }
                    EXPECT_LT(size.width(), announcements.sizes()[i].width()) << i;
                    EXPECT_EQ(rtf::pictureKind(stored), rtf::PictureKind::Jpeg) << i;
                    // Coded again only where that saves more than a fifth of its pixels (1.25 times
                    // the pixels it needs at 300 to the inch); a picture placed a little smaller keeps
                    // its own bytes.
                    EXPECT_LE(rtf::pixelSize(stored).width(), std::ceil(size.width() * 300 / 72 * std::sqrt(1.25)) + 1) << i;
                }
                break;
            }
            case Nothing:
                EXPECT_EQ(pictures, QStringList());
                EXPECT_EQ(window->editor().toPlainText(), before) << "nothing put in";
                break;
            }
            const QString after = flat(window->editor().toPlainText());
            if (!tableInCell) {
                EXPECT_TRUE(after.contains(flat(shape.text))) << qPrintable(after);
            }
            EXPECT_FALSE(after.contains(QLatin1String("file:")));
            if (!pictures.isEmpty()) {
                // Undo takes the paste back whole; Redo brings the same pictures again.
                window->runCommand(QStringLiteral("btnUndo"));
                EXPECT_EQ(window->editor().toPlainText(), before);
                window->runCommand(QStringLiteral("btnRedo"));
                EXPECT_EQ(picturesOf(text), pictures);
                // Saved, the piece keeps them: the same bytes read back from the database.
                window->runCommand(QStringLiteral("btnSave"));
                EXPECT_EQ(savedPictures(place == Place::SheetPiece ? 51 : 50), pictures);
            }
            dialogs.answers = {MsgAnswer::No};
            window->close();
        }
    }
}

// A drop brings what a paste of the same forms brings, and says the same.
TEST_F(ClipboardShapesTest, ADropBringsWhatAPasteOfTheSameFormsBrings)
{
    const QByteArray png = testsupport::pngOf(300, 400, QColor(30, 140, 60));
    const QString webp = userFile(QStringLiteral("pic.webp"), QByteArray("RIFF\x40\0\0\0WEBPVP8 ", 16) + QByteArray(64, '\x22'));
    const QString jpeg = userFile(QStringLiteral("s6.jpg"), testsupport::photoJpeg(300, 200, 41));
    copyAnnouncements();
    // The copy's forms as the clipboard gave them, before a paste puts others there.
    QMap<QString, QByteArray> own;
    for (const QString& format : QApplication::clipboard()->mimeData()->formats())
        own.insert(format, QApplication::clipboard()->mimeData()->data(format));
    const struct {
        const char* what;
        std::function<void(QMimeData&)> offer;
    } forms[] = {
        {"a browser's image", [&](QMimeData& d) {
             d.setData(QStringLiteral("image/png"), png);
             d.setHtml(QStringLiteral("<img src=\"%1\">").arg(Web));
         }},
        {"a file manager's WebP", [&](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(webp)}); }},
        {"a file://localhost/ JPEG", [&](QMimeData& d) {
             d.setData(QStringLiteral("text/uri-list"), QStringLiteral("file://localhost%1\r\n").arg(jpeg).toUtf8());
         }},
        {"the designer's own copy", [&](QMimeData& d) {
             for (auto it = own.cbegin(); it != own.cend(); ++it)
                 d.setData(it.key(), it.value());
         }},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.what);
        QStringList pictures[2];
        QStringList said[2];
        QString text[2];
        for (int dropped = 0; dropped < 2; ++dropped) {
            dialogs.messages.clear();
            auto window = open(50, 1, 0);
            auto* data = new QMimeData;
            form.offer(*data);
            if (dropped)
                drop(*window, data);
            else
                paste(*window, data);
            pictures[dropped] = picturesOf(*window->editor().document());
            said[dropped] = dialogs.messageTexts();
            text[dropped] = window->editor().toPlainText();
            dialogs.answers = {MsgAnswer::No};
            window->close();
        }
        EXPECT_EQ(pictures[1], pictures[0]);
        EXPECT_EQ(said[1], said[0]);
        EXPECT_EQ(text[1], text[0]);
        EXPECT_FALSE(text[1].contains(QLatin1String("file:")));
    }
}

// A photo and its caption cut from the Announcements and pasted back, then copied into the Thank
// You Notes: each paste brings the same pictures; saved, reopened and printed, the photo is on paper.
TEST_F(ClipboardShapesTest, APhotoCutOrCopiedBetweenPiecesIsKeptToPaper)
{
    auto source = open(52, 2, 0);
    dialogs.messages.clear();
    const QString text = source->editor().toPlainText();
    source->editor().selectAll();
    source->runCommand(QStringLiteral("btnCut"));
    EXPECT_EQ(picturesOf(*source->editor().document()), QStringList());
    source->runCommand(QStringLiteral("btnPaste"));
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    EXPECT_EQ(picturesOf(*source->editor().document()), announcements.pictures());
    EXPECT_EQ(source->editor().toPlainText(), text);
    source->runCommand(QStringLiteral("btnUndo"));
    EXPECT_EQ(picturesOf(*source->editor().document()), QStringList());
    source->runCommand(QStringLiteral("btnRedo"));
    EXPECT_EQ(picturesOf(*source->editor().document()), announcements.pictures());
    source->editor().selectAll();
    source->runCommand(QStringLiteral("btnCopy"));
    dialogs.answers = {MsgAnswer::No};
    source->close();

    // The Thank You Notes: another template's piece, the caret after its own words.
    auto thanks = open(50, 1, 0);
    type(*thanks, QStringLiteral("Thank you! "));
    thanks->runCommand(QStringLiteral("btnPaste"));
    thanks->runCommand(QStringLiteral("btnSave"));
    dialogs.answers = {MsgAnswer::No};
    thanks->close();
    EXPECT_EQ(savedPictures(50), announcements.pictures());

    dialogs.messages.clear();
    auto reopened = open(50, 1, 0);
    EXPECT_EQ(picturesOf(*reopened->editor().document()), announcements.pictures());
    EXPECT_TRUE(reopened->editor().toPlainText().startsWith(QStringLiteral("Thank you! Old text")));
    // Its damaged picture is said on opening, as in the piece it came from.
    EXPECT_EQ(dialogs.messageTexts().size(), 1);
    const QString pdf = QDir(userFiles.path()).filePath(QStringLiteral("thanks.pdf"));
    reopened->setPageSinkFactory(pdfSink(pdf));
    dialogs.printAnswers = {true};
    reopened->runCommand(QStringLiteral("btnPrint"));
    // The photo at its 3 inches across, its 900 pixels at 300 to the inch; the cell's photo at its
    // 400 pixels. (The damaged picture is drawn as far as it reads, or as a box.)
    std::map<int, int> ppiByWidth;
    for (const testsupport::PdfImage& image : testsupport::pdfImages(pdf))
        ppiByWidth[image.width] = image.xPpi;
    ASSERT_TRUE(ppiByWidth.count(900) && ppiByWidth.count(400)) << ppiByWidth.size();
    EXPECT_NEAR(ppiByWidth[900], 300, 1);
    EXPECT_NEAR(ppiByWidth[400], 300, 1);
    dialogs.answers = {MsgAnswer::No};
    reopened->close();
}

// A phone's photograph of 12 million pixels from an image viewer, as a PNG or as an image, goes in
// reduced to its placed size at 300 to the inch and stored within the limit of one picture.
TEST_F(ClipboardShapesTest, APhonePhotoFromAnImageViewerGoesInReduced)
{
    const QImage photo = rtf::uprightPicture(testsupport::withOrientation(testsupport::phonePhoto(), 6));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "PNG");
        writer.setCompression(1); // quick to make; the size is what a viewer offers either way
        ASSERT_TRUE(writer.write(photo));
    }
    ASSERT_GT(png.size(), rtf::Limits()[rtf::Limit::PictureBytes]) << "past the limit as it comes";
    for (int asImage = 0; asImage < 2; ++asImage) {
        SCOPED_TRACE(asImage ? "as an image" : "as image/png");
        dialogs.messages.clear();
        auto window = open(50, 1, 0);
        auto* data = new QMimeData;
        if (asImage)
            data->setImageData(photo);
        else
            data->setData(QStringLiteral("image/png"), png);
        paste(*window, data);
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        const QTextDocument& text = *window->editor().document();
        const std::vector<rtf::StandingPicture> standing = rtf::standingPictures(text);
        ASSERT_EQ(standing.size(), 1u);
        const QByteArray stored = rtf::pictureBytes(text, standing.front().format);
        const QSizeF placed = rtf::pictureSize(text, standing.front().format);
        EXPECT_EQ(rtf::pictureKind(stored), rtf::PictureKind::Jpeg);
        EXPECT_LE(stored.size(), rtf::Limits()[rtf::Limit::PictureBytes]);
        EXPECT_LE(rtf::pixelSize(stored).height(), std::ceil(placed.height() * 300 / 72) + 1);
        EXPECT_GT(rtf::pixelSize(stored).height(), std::floor(placed.height() * 300 / 72) - 2);
        EXPECT_LT(placed.width(), placed.height()) << "upright";
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

} // namespace

namespace {

// An image viewer on X offers its one picture in every form it writes, each converted when asked:
// the PNG is taken, which is the pixels as they are, so transparent pixels stay transparent and an
// opaque photo is not compressed once more before it is stored.
TEST_F(ClipboardShapesTest, APictureOfferedInEveryFormIsTakenFromItsPngNotARecompressedJpeg)
{
    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "transparent pixels" : "every pixel opaque");
        const QByteArray png = testsupport::offeredPixels(600, 800, "PNG", true, transparent);
        const QImage pixels = QImage::fromData(png);
        dialogs.messages.clear();
        auto window = open(50, 1, 0);
        auto* data = new QMimeData;
        data->setData(QStringLiteral("image/bmp"), testsupport::offeredPixels(600, 800, "BMP", false));
        data->setData(QStringLiteral("image/jpeg"), testsupport::jpegOf(pixels, 75));
        data->setData(QStringLiteral("image/png"), png);
        paste(*window, data);
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        const QTextDocument& text = *window->editor().document();
        ASSERT_EQ(rtf::standingPictures(text).size(), 1u);
        const QByteArray stored = rtf::pictureBytes(text, rtf::standingPictures(text).front().format);
        EXPECT_EQ(rtf::pictureKind(stored), transparent ? rtf::PictureKind::Png : rtf::PictureKind::Jpeg);
        EXPECT_EQ(qAlpha(QImage::fromData(stored).pixel(0, 0)), transparent ? 0 : 255) << "the corner as the PNG has it";
        // Stored from the PNG's pixels: what the same PNG pasted alone stores.
        dialogs.answers = {MsgAnswer::No};
        window->close();
        auto alone = open(50, 1, 0);
        auto* pngAlone = new QMimeData;
        pngAlone->setData(QStringLiteral("image/png"), png);
        paste(*alone, pngAlone);
        EXPECT_EQ(picturesOf(*alone->editor().document()), QStringList{sha256(stored)});
        dialogs.answers = {MsgAnswer::No};
        alone->close();
    }
}

} // namespace
