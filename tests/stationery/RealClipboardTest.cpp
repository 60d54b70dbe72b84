// Pictures brought through the real X clipboard from another process, as a couple brings them: a
// browser's Copy Image, a file manager's copied photo, an image viewer's pixels (large enough to
// come in pieces), and a piece copied in a second copy of this program over another wedding. What
// is placed and stored is what the same forms handed over within the program give; saved, reopened
// and printed it stays.
#include "RealClipboard.h"
#include "platform/CDBConnection.h"
#include "platform/Edition.h"
#include "rtf/CopiedPictures.h"
#include "rtf/PictureFiles.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"
#include "support/XServer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageWriter>
#include <QProcess>
#include <QTextTable>
#include <QTimer>
#include <functional>

namespace realclipboard {

using namespace designertest;

const QString Web = QStringLiteral("https://photos.example.org/wedding/IMG_2041.jpg");

// UTF-16 as browsers write their text/x-moz-url.
QByteArray utf16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The pixels a picture's stored bytes decode to, as a digest.
QString pixelsOf(const QByteArray& stored)
{
    const QImage image = QImage::fromData(stored).convertToFormat(QImage::Format_ARGB32);
    return sha256(QByteArray(reinterpret_cast<const char*>(image.constBits()), qsizetype(image.sizeInBytes())));
}

// What a paste left in the editor: each picture's form, pixels, placed size and stored bytes (or,
// where `asPixels`, the pixels they decode to), the words, the pages and what was said, to compare
// one way of bringing it with another.
QStringList pastedOf(frmStationeryDesign& window, const QStringList& said, bool asPixels)
{
    const QTextDocument& text = *window.editor().document();
    QStringList found;
    for (const rtf::StandingPicture& picture : rtf::standingPictures(text)) {
        const QByteArray stored = rtf::pictureBytes(text, picture.format);
        const QSize pixels = rtf::pixelSize(stored);
        const QSizeF placed = rtf::pictureSize(text, picture.format);
        found << QStringLiteral("kind %1, %2 x %3 px at %4 x %5 pt, %6")
                     .arg(int(rtf::pictureKind(stored)))
                     .arg(pixels.width())
                     .arg(pixels.height())
                     .arg(placed.width(), 0, 'f', 1)
                     .arg(placed.height(), 0, 'f', 1)
                     .arg(asPixels ? pixelsOf(stored) : sha256(stored));
    }
    found << QStringLiteral("text: ") + window.editor().toPlainText();
    found << QStringLiteral("pages: %1").arg(window.editor().pageCount());
    found << said;
    return found;
}

// Each form a picture comes from another program in, offered by a process of its own through the
// X server: the designer places and stores the same picture as when the same forms are handed over
// within the program, pasted by Edit > Paste on a page and by Ctrl+V in a table's cell; saved,
// reopened and printed, the same bytes print.
TEST_F(RealClipboardTest, PicturesFromAnotherProgramArePlacedAsTheSameFormsWithinTheProgram)
{
    const QByteArray browserPixels = testsupport::offeredPixels(1200, 1600);
    const QByteArray viewerPixels = testsupport::offeredPixels(2400, 3200);
    ASSERT_GT(viewerPixels.size(), 4 * 1024 * 1024) << "large enough to come in pieces";
    const QByteArray seeThrough = testsupport::offeredPixels(600, 800, "PNG", true, true);
    const QByteArray phonePhoto = testsupport::withOrientation(testsupport::photoJpeg(1600, 1200, 81), 6);
    const QString photoPath = userFile(QStringLiteral("Photo du 14 août.jpg"), phonePhoto);
    const QString html = QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">"
                                        "<img src=\"%1\" alt=\"Our first dance\">").arg(Web);
    const QByteArray photoUri = QUrl::fromLocalFile(photoPath).toEncoded();
    using Forms = std::vector<std::pair<QString, QByteArray>>;
    const struct {
        const char* what;
        Forms forms;
        bool upright; // a photo turned by its EXIF orientation
    } shapes[] = {
        {"a browser's Copy Image: image/png and text/html",
         {{QStringLiteral("image/png"), browserPixels}, {QStringLiteral("text/html"), html.toUtf8()}}, false},
        {"a browser's Copy Image with its addresses, its HTML in UTF-16",
         {{QStringLiteral("text/html"), QByteArray("\xff\xfe", 2) + utf16(html)},
          {QStringLiteral("text/_moz_htmlinfo"), utf16(QStringLiteral("0,0"))},
          {QStringLiteral("text/x-moz-url"), utf16(Web + QStringLiteral("\nOur first dance"))},
          {QStringLiteral("_NETSCAPE_URL"), (Web + QStringLiteral("\nOur first dance")).toUtf8()},
          {QStringLiteral("text/uri-list"), (Web + QStringLiteral("\r\n")).toUtf8()},
          {QStringLiteral("image/png"), browserPixels}},
         false},
        {"a file manager's copied phone photo",
         {{QStringLiteral("x-special/gnome-copied-files"), "copy\n" + photoUri},
          {QStringLiteral("text/uri-list"), photoUri + "\r\n"},
          {QStringLiteral("text/plain"), photoPath.toUtf8()}},
         true},
        {"an image viewer's image/png of several megabytes, sent in pieces", {{QStringLiteral("image/png"), viewerPixels}}, false},
        {"an image viewer's image, every pixel opaque, in the forms Qt converts it to",
         {{QStringLiteral("application/x-qt-image"), browserPixels}}, false},
        {"an image viewer's image with transparent pixels", {{QStringLiteral("application/x-qt-image"), seeThrough}},
         false},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.what);
        QStringList arguments{QStringLiteral("offer")};
        QStringList formats;
        for (const auto& [type, bytes] : shape.forms) {
            arguments << type + QLatin1Char('=') + userFile(QString::number(formats.size()) + QStringLiteral(".form"), bytes);
            // Named as Qt names the targets: an image by the forms it is converted to, a browser's
            // address by the file list it is read as.
            formats << (type == QLatin1String("application/x-qt-image") ? QStringLiteral("image/png")
                        : type == QLatin1String("text/x-moz-url")       ? QStringLiteral("text/uri-list")
                                                                        : type);
        }
        for (const Place place : {Place::LetterPage, Place::TableCell}) {
            SCOPED_TRACE(describe(place));
            // Within the program: the same forms handed over as they are; an image in the forms
            // the owner's Qt converts it to, each as Qt writes it.
            dialogs.messages.clear();
            auto within = openAt(place);
            auto* data = new QMimeData;
            for (const auto& [type, bytes] : shape.forms)
                if (type == QLatin1String("application/x-qt-image"))
                    for (const char* converted : {"image/png", "image/bmp", "image/jpeg"}) {
                        QByteArray written;
                        QBuffer buffer(&written);
                        buffer.open(QIODevice::WriteOnly);
                        QImageWriter(&buffer, QByteArray(converted).mid(6)).write(QImage::fromData(bytes));
                        data->setData(QLatin1String(converted), written);
                    }
                else
                    data->setData(type, bytes);
            paste(*within, data);
            // An image is compared by the pixels stored of it.
            const bool asImage = shape.forms.front().first == QLatin1String("application/x-qt-image");
            const QStringList expected = pastedOf(*within, dialogs.messageTexts(), asImage);
            dialogs.answers = {MsgAnswer::No};
            within->close();

            // From another program, through the X server.
            OwnerProcess owner(arguments);
            ASSERT_TRUE(owner.failure().isEmpty()) << qPrintable(owner.failure());
            ASSERT_TRUE(offered(formats)) << qPrintable(QApplication::clipboard()->mimeData()->formats().join(QLatin1Char(' ')));
            dialogs.messages.clear();
            auto window = openAt(place);
            if (place == Place::TableCell)
                pressCtrlV(*window);
            else
                window->runCommand(QStringLiteral("btnPaste"));
            const QStringList pasted = pastedOf(*window, dialogs.messageTexts(), asImage);
            EXPECT_EQ(pasted.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());

            // Whichever way it came: one picture, fitted, upright, within its 300 to the inch.
            const QTextDocument& text = *window->editor().document();
            const std::vector<rtf::StandingPicture> standing = rtf::standingPictures(text);
            ASSERT_EQ(standing.size(), 1u);
            const QByteArray stored = rtf::pictureBytes(text, standing.front().format);
            const QSizeF placed = rtf::pictureSize(text, standing.front().format);
            EXPECT_LE(placed.width(), window->editor().pageSize().width());
            EXPECT_LT(placed.width(), placed.height()) << "upright";
            EXPECT_LE(rtf::pixelSize(stored).width(), std::ceil(placed.width() * 300 / 72) + 1);
            if (shape.upright) {
                EXPECT_TRUE(testsupport::isPhotoTurnedAsSix(QImage::fromData(stored)));
            }
            const bool transparent = shape.forms.front().second == seeThrough;
            EXPECT_EQ(rtf::pictureKind(stored), transparent ? rtf::PictureKind::Png : rtf::PictureKind::Jpeg);

            const auto [kept, printed] = savedReopenedPrinted(std::move(window), 50, 1);
            EXPECT_EQ(kept, QStringList{sha256(stored)});
            ASSERT_EQ(printed.size(), 1u);
            EXPECT_EQ(QSize(printed.front().width, printed.front().height), rtf::pixelSize(stored));
            const QString ended = owner.quit();
            EXPECT_TRUE(ended.isEmpty()) << qPrintable(ended);
        }
    }
}

// A second copy of the program, over another wedding's database, copies a piece holding a photo and
// its caption; this one pastes it on a letter page and into a table's cell, where the photo keeps
// its size and its bytes (the same SHA-256) through Save, reopen and print, and on an Escort Card,
// where it is placed and stored as Insert > Picture places the same photo there.
TEST_F(RealClipboardTest, APieceCopiedInAnotherWeddingsProgramKeepsItsPhotosBytes)
{
    // A photo of grain no compression takes out: more than a megabyte, so the copy goes between the
    // programs in pieces. 3 by 2 inches: its 900 pixels at 300 to the inch.
    const QByteArray photo = testsupport::jpegOf(QImage::fromData(testsupport::grainPng(900)).copy(0, 0, 900, 600), 100);
    ASSERT_GT(photo.size(), 1024 * 1024);
    const QSizeF photoSize(216, 144);
    // The other wedding: a program folder of its own, its Announcements holding a line, the photo
    // and its caption.
    QTemporaryDir otherWedding;
    const QString otherDatabase = QDir(otherWedding.path()).filePath(edition::databaseFileName());
    ASSERT_TRUE(QFile::copy(TestProgramFolder::pristineDatabase(), otherDatabase));
    QFile::setPermissions(otherDatabase, QFile::ReadOwner | QFile::WriteOwner);
    {
        CDBConnection other(otherDatabase);
        rtf::Document piece;
        QTextCursor caret(piece.body.get());
        caret.insertText(QStringLiteral("Our wedding day"));
        caret.insertBlock();
        caret.insertImage(rtf::addPicture(*piece.body, photo, photoSize));
        caret.insertBlock();
        caret.insertText(QStringLiteral("The first dance"));
        ASSERT_TRUE(other.exec(QStringLiteral("INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (3, 1, 'Ceremony')")));
        ASSERT_TRUE(other.exec(QStringLiteral("INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, "
                                              "TemplateID, Document, TopMargin, BottomMargin, LeftMargin, RightMargin, "
                                              "Height, Width, MultiplePerPage, LabelID, Orientation, PaperSize, PaperBin, "
                                              "UnitsOfMeasure) VALUES (52, 3, 2, 1, :text, 1440, 1440, 1440, 1440, 15840, "
                                              "12240, 0, NULL, 1, 1, 7, 0)"),
                               {{QStringLiteral(":text"), QString::fromLatin1(rtf::write(piece))}}));
    }
    // Piece 54 of this wedding: Escort Cards, ten to a sheet, too small for the photo as copied.
    exec(QStringLiteral("INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, TemplateID, Document, "
                        "TopMargin, BottomMargin, LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID, "
                        "Orientation, PaperSize, PaperBin, UnitsOfMeasure) VALUES "
                        "(54, 7, 8, 9, '', 144, 144, 144, 144, 2880, 5040, -1, 15, 1, 1, 7, 0)"));
    exec(QStringLiteral("UPDATE StationerySetup SET LeftMargin = 1440, RightMargin = 1440 WHERE StationeryID = 50"));

    OwnerProcess otherProgram({QStringLiteral("copy"), otherWedding.path(), QStringLiteral("52"), QStringLiteral("2"),
                                     QStringLiteral("Ceremony")});
    ASSERT_TRUE(otherProgram.failure().isEmpty()) << qPrintable(otherProgram.failure());
    ASSERT_TRUE(offered({QString::fromLatin1(rtf::OwnCopyFormat)}));
    ASSERT_TRUE(offered({QString::fromLatin1(rtf::OwnCopyFormat)}, QClipboard::Selection));
    // Its words as a mail or a text editor pastes them: no character standing for the photo.
    EXPECT_EQ(QApplication::clipboard()->text().simplified(), QStringLiteral("Our wedding day The first dance"));

    const struct {
        const char* what;
        int id, type;
        bool inCell;
        bool keepsItsSize;
        bool byMiddleClick; // the X selection rather than the clipboard
    } places[] = {
        {"a letter page", 50, 1, false, true, false},
        {"a letter page, by a middle click", 50, 1, false, true, true},
        {"a table's 3.25 inch cell", 50, 1, true, true, false},
        {"an Escort Card", 54, 8, false, false, false},
    };
    const QString photoFile = userFile(QStringLiteral("IMG_2041.jpg"), photo);
    for (const auto& place : places) {
        SCOPED_TRACE(place.what);
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID IN (50, 54)"));
        const auto openEmpty = [&] {
            auto window = open(place.id, place.type, 0);
            if (place.inCell)
                window->editor().setTextCursor(insertTable(*window)->cellAt(0, 1).firstCursorPosition());
            return window;
        };
        // Where it does not fit as copied: as Insert > Picture places the same photo at the same caret.
        QSizeF byInsert;
        QSize insertedPixels;
        if (!place.keepsItsSize) {
            auto inserted = openEmpty();
            QTextCursor caret = inserted->editor().textCursor();
            caret.insertText(QStringLiteral("Our wedding day"));
            caret.insertBlock();
            const int at = caret.position();
            caret.insertBlock();
            caret.insertText(QStringLiteral("The first dance"));
            caret.setPosition(at);
            inserted->editor().setTextCursor(caret);
            dialogs.files = {photoFile};
            inserted->runCommand(QStringLiteral("btnAtCaretPosition"));
            const QTextDocument& text = *inserted->editor().document();
            ASSERT_EQ(rtf::standingPictures(text).size(), 1u);
            byInsert = rtf::pictureSize(text, rtf::standingPictures(text).front().format);
            insertedPixels = rtf::pixelSize(rtf::pictureBytes(text, rtf::standingPictures(text).front().format));
            dialogs.answers = {MsgAnswer::No};
            inserted->close();
        }
        dialogs.messages.clear();
        auto window = openEmpty();
        if (place.byMiddleClick)
            middleClick(*window);
        else
            pressCtrlV(*window);
        const QTextDocument& text = *window->editor().document();
        const QString words = window->editor().toPlainText();
        EXPECT_TRUE(words.contains(QLatin1String("Our wedding day")) && words.contains(QLatin1String("The first dance")))
            << qPrintable(words);
        const std::vector<rtf::StandingPicture> standing = rtf::standingPictures(text);
        ASSERT_EQ(standing.size(), 1u);
        const QSizeF placed = rtf::pictureSize(text, standing.front().format);
        const QByteArray stored = rtf::pictureBytes(text, standing.front().format);
        if (place.keepsItsSize) {
            EXPECT_EQ(placed, photoSize);
            EXPECT_EQ(sha256(stored), sha256(photo)) << "its bytes as the other wedding keeps them";
        } else {
            EXPECT_NEAR(placed.width(), byInsert.width(), 0.5);
            EXPECT_NEAR(placed.height(), byInsert.height(), 0.5);
            EXPECT_EQ(rtf::pixelSize(stored), insertedPixels);
            EXPECT_EQ(rtf::pictureKind(stored), rtf::PictureKind::Jpeg);
        }
        const auto [kept, printed] = savedReopenedPrinted(std::move(window), place.id, place.type);
        EXPECT_EQ(kept, QStringList{sha256(stored)}) << "saved and reopened, the same bytes";
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(QSize(printed.front().width, printed.front().height), rtf::pixelSize(stored));
        if (place.keepsItsSize) {
            EXPECT_NEAR(printed.front().xPpi, 300, 1);
        }
    }
    const QString ended = otherProgram.quit();
    EXPECT_TRUE(ended.isEmpty()) << qPrintable(ended);
}

// A photograph copied in an image viewer, a Qt program (Qt converts its image to the form asked
// for) or a GTK-like one (clipboard_owner convert: its own pieces, PNG listed first): pasted twice,
// it goes in each time, upright and stored as a JPEG unless a pixel is transparent, from the JPEG
// the viewer makes in a fraction of a second where its PNG would take it seconds. Each paste's
// time is written to the test's output.
TEST_F(RealClipboardTest, AViewersPhotoGoesInEveryTimeFromTheFormThatIsQuick)
{
    const QString twelve = userFile(QStringLiteral("IMG_4000.jpg"), testsupport::photoJpeg(3000, 4000, 12));
    const QString twentyFour = userFile(QStringLiteral("DSC_6000.jpg"), testsupport::photoJpeg(4000, 6000, 24));
    const QString seeThrough = userFile(QStringLiteral("logo.png"), testsupport::offeredPixels(600, 800, "PNG", true, true));
    const struct {
        const char* what;
        QStringList arguments;
        const QString& picture;
        bool transparent;
        QByteArray asked; // what a GTK-like owner says it was asked for; empty for Qt's, which says nothing
    } shapes[] = {
        {"a Qt viewer's 12-Mpx photograph", {QStringLiteral("offer"), QStringLiteral("application/x-qt-image=") + twelve},
         twelve, false, {}},
        {"a Qt viewer's 24-Mpx photograph", {QStringLiteral("offer"), QStringLiteral("application/x-qt-image=") + twentyFour},
         twentyFour, false, {}},
        {"a Qt viewer's picture with transparent pixels",
         {QStringLiteral("offer"), QStringLiteral("application/x-qt-image=") + seeThrough}, seeThrough, true, {}},
        {"a GTK viewer's 12-Mpx photograph", {QStringLiteral("convert"), twelve}, twelve, false, "asked image/jpeg\n"},
        {"a GTK viewer's 24-Mpx photograph", {QStringLiteral("convert"), twentyFour}, twentyFour, false,
         "asked image/jpeg\n"},
        {"a GTK viewer's picture with transparent pixels", {QStringLiteral("convert"), seeThrough}, seeThrough, true,
         "asked image/jpeg\nasked image/png\n"},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.what);
        OwnerProcess owner(shape.arguments);
        ASSERT_TRUE(owner.failure().isEmpty()) << qPrintable(owner.failure());
        ASSERT_TRUE(offered({QStringLiteral("image/png"), QStringLiteral("image/jpeg")}));
        const QSize pixels = QImage(shape.picture).size();
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE(attempt == 1 ? "first paste" : "second paste");
            dialogs.messages.clear();
            auto window = open(50, 1, 0);
            QElapsedTimer took;
            took.start();
            window->runCommand(QStringLiteral("btnPaste"));
            std::printf("%s, paste %d: %.2f s\n", shape.what, attempt, double(took.elapsed()) / 1000);
            EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
            const QTextDocument& text = *window->editor().document();
            const std::vector<rtf::StandingPicture> standing = rtf::standingPictures(text);
            ASSERT_EQ(standing.size(), 1u);
            const QByteArray stored = rtf::pictureBytes(text, standing.front().format);
            const QSizeF placed = rtf::pictureSize(text, standing.front().format);
            EXPECT_EQ(rtf::pictureKind(stored), shape.transparent ? rtf::PictureKind::Png : rtf::PictureKind::Jpeg);
            EXPECT_NEAR(placed.width() / placed.height(), double(pixels.width()) / pixels.height(), 0.01) << "upright";
            EXPECT_LE(rtf::pixelSize(stored).width(), std::ceil(placed.width() * 300 / 72) + 1);
            if (shape.transparent) {
                EXPECT_EQ(qAlpha(QImage::fromData(stored).pixel(0, 0)), 0) << "its transparent corner kept";
            }
            dialogs.answers = {MsgAnswer::No};
            window->close();
        }
        if (!shape.asked.isEmpty()) {
            EXPECT_EQ(owner.said().toStdString(), (shape.asked + shape.asked).toStdString());
        }
        const QString ended = owner.quit();
        EXPECT_TRUE(ended.isEmpty()) << qPrintable(ended);
    }
}

// An owner that takes 6 s to make the picture it is asked for, past the 5 s Qt waits, then sends it
// in small pieces with pauses, with the picture's web address beside it as HTML: the picture goes
// in, nothing is said of an address left out, and while it waits the designer paints under a busy
// cursor.
TEST_F(RealClipboardTest, ASlowOwnersPictureGoesInAndIsNotSaidToBeAnAddressLeftOut)
{
    const QString photo = userFile(QStringLiteral("IMG_2041.jpg"), testsupport::photoJpeg(1800, 2400, 41));
    const QString html = userFile(QStringLiteral("copied.html"),
                                  QStringLiteral("<meta charset=\"utf-8\"><img src=\"%1\" alt=\"Our first dance\">").arg(Web).toUtf8());
    OwnerProcess owner({QStringLiteral("convert"), photo, QStringLiteral("before=6000"), QStringLiteral("between=40"),
                        QStringLiteral("piece=65536"), QStringLiteral("html=") + html});
    ASSERT_TRUE(owner.failure().isEmpty()) << qPrintable(owner.failure());
    ASSERT_TRUE(offered({QStringLiteral("text/html"), QStringLiteral("image/jpeg")}));
    dialogs.messages.clear();
    auto window = open(50, 1, 0);
    int ticks = 0;
    int busyTicks = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] {
        ++ticks;
        if (const QCursor* shown = QApplication::overrideCursor(); shown && shown->shape() == Qt::WaitCursor)
            ++busyTicks;
    });
    clock.start(100);
    QElapsedTimer took;
    took.start();
    window->runCommand(QStringLiteral("btnPaste"));
    clock.stop();
    std::printf("a slow owner's picture: %.2f s\n", double(took.elapsed()) / 1000);
    EXPECT_GE(took.elapsed(), 6000);
    EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('\n')).toStdString(), "");
    const QTextDocument& text = *window->editor().document();
    ASSERT_EQ(rtf::standingPictures(text).size(), 1u);
    const QByteArray stored = rtf::pictureBytes(text, rtf::standingPictures(text).front().format);
    EXPECT_EQ(rtf::pictureKind(stored), rtf::PictureKind::Jpeg);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_GE(busyTicks, 40) << "the window's events kept flowing while it waited, under the busy cursor; " << ticks
                             << " ticks";
    dialogs.answers = {MsgAnswer::No};
    window->close();
    const QString ended = owner.quit();
    EXPECT_TRUE(ended.isEmpty()) << qPrintable(ended);
}

} // namespace realclipboard
