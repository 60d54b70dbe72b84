// Many camera photographs brought into one piece: a file list or a drop brings them in order as far
// as the piece has room for their pixels and names the rest in one message, each file read once;
// a letter page holds six page-wide photographs and an A6 card four by every door.
#include "PicturePlaces.h"
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentLimits.h"
#include "rtf/InsertedPictures.h"
#include "rtf/PictureFiles.h"
#include "rtf/RtfWriter.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"

#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <unistd.h>

namespace {

using namespace designertest;

// A camera's photograph of 24 million pixels turned by EXIF Orientation 6, as its file comes: few
// bytes (broad areas of colour), so that tests of many stay quick. Made once.
const QByteArray& cameraPhoto()
{
    static const QByteArray made = [] {
        QImage image(6000, 4000, QImage::Format_RGB32);
        image.fill(QColor(70, 110, 160));
        QPainter paint(&image);
        paint.fillRect(0, 0, 6000, 900, QColor(200, 60, 50));
        paint.fillRect(400, 2600, 1800, 1200, QColor(40, 150, 70));
        paint.end();
        return testsupport::withOrientation(testsupport::jpegOf(image, 80), 6);
    }();
    return made;
}

// The name of the `n`th photograph (from 1), as a camera names it.
QString photoName(int n)
{
    return QStringLiteral("DSC_%1.JPG").arg(n, 4, 10, QLatin1Char('0'));
}

// Upright it is 4000 by 6000 pixels; on the letter page's text area of 486 by 666 points it is
// placed 444 by 666, and stored at that size at 300 to the inch.
constexpr qint64 PageWidePixels = qint64(1850) * 2775;

enum class Bring { Drop, PasteFileList, InsertPicture, PasteImageData };
const char* describe(Bring door)
{
    switch (door) {
    case Bring::Drop: return "a drop of files";
    case Bring::PasteFileList: return "a paste of a file list";
    case Bring::InsertPicture: return "Insert > Picture";
    case Bring::PasteImageData: return "a paste of image data";
    }
    return "";
}

class ManyPhotosTest : public PlacesTest {
protected:
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The paths of `count` photographs, each a file of its own.
    QStringList photos(int count)
    {
        QStringList paths;
        for (int n = 1; n <= count; ++n)
            paths << userFile(photoName(n), cameraPhoto());
        return paths;
    }

    // Brings the file at `path` in through `door`, one picture.
    void bringOne(Bring door, frmStationeryDesign& window, const QString& path)
    {
        switch (door) {
        case Bring::Drop:
            drop(window, fileList({path}));
            break;
        case Bring::PasteFileList:
            paste(window, fileList({path}));
            break;
        case Bring::InsertPicture:
            dialogs.files = {path};
            window.runCommand(QStringLiteral("btnAtCaretPosition"));
            break;
        case Bring::PasteImageData: {
            auto* data = new QMimeData;
            data->setData(QStringLiteral("image/jpeg"), cameraPhoto());
            paste(window, data);
            break;
        }
        }
    }

    static qint64 pixelsOf(const frmStationeryDesign& window)
    {
        return rtf::picturePixels(window.document());
    }
};

// Seven and thirty camera photographs dropped or pasted as a file list on a letter page: the six
// that fit go in, in order, and the rest are named by their files in one message, the German
// program saying the same; no file is read twice, and none after the first left out at all. The
// piece saved holds the six, opens again with them and prints each at 300 to the inch on a page of
// its own. Before, nothing went in ("the pasted picture"), and thirty took ten seconds to say so.
TEST_F(ManyPhotosTest, ADropOfManyCameraPhotosBringsThoseThatFitAndNamesTheRest)
{
    const rtf::Limits limits;
    ASSERT_LE(6 * PageWidePixels, limits[rtf::Limit::AllPicturePixels]) << "six page-wide photographs fit";
    ASSERT_GT(7 * PageWidePixels, limits[rtf::Limit::AllPicturePixels]);
    const struct {
        const char* what;
        int count;
        Bring door;
        bool german;
        QString said;
    } cases[] = {
        {"seven dropped", 7, Bring::Drop, false,
         QStringLiteral("The picture DSC_0007.JPG was left out: with it, the pictures of the document would have more "
                        "than the 33,554,432 pixels together a stationery document may have. Put it in another piece, "
                        "or use fewer or smaller pictures.")},
        {"seven pasted as a file list in the German program", 7, Bring::PasteFileList, true,
         QStringLiteral("The picture DSC_0007.JPG was left out: with it, the pictures of the document would have more "
                        "than the 33,554,432 pixels together a stationery document may have. Put it in another piece, "
                        "or use fewer or smaller pictures.")},
        {"thirty dropped", 30, Bring::Drop, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.german)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QStringList paths = photos(c.count);
        QString said = c.said;
        if (said.isEmpty()) {
            QStringList names;
            for (int n = 7; n <= c.count; ++n)
                names << photoName(n);
            said = QStringLiteral("%1 pictures were left out: with them, the pictures of the document would have more "
                                  "than the 33,554,432 pixels together a stationery document may have. Left out: %2. "
                                  "Put them in another piece, or use fewer or smaller pictures.")
                       .arg(c.count - 6)
                       .arg(names.join(QStringLiteral(", ")));
        }
        dialogs.messages.clear();
        auto window = openAt(Place::LetterPage);
        const int decodings = rtf::doorDecodings();
        if (c.door == Bring::Drop)
            drop(*window, fileList(paths));
        else
            paste(*window, fileList(paths));
        EXPECT_EQ(rtf::doorDecodings() - decodings, 7) << "each file read once, none after the first left out";
        EXPECT_EQ(refusals(), QStringList{said});
        const QStringList inserted = picturesOf(*window->editor().document());
        ASSERT_EQ(inserted.size(), 6);
        EXPECT_EQ(pixelsOf(*window), 6 * PageWidePixels);
        for (const rtf::StandingPicture& picture : rtf::standingPictures(*window->editor().document())) {
            const QSizeF size = rtf::pictureSize(*window->editor().document(), picture.format);
            EXPECT_NEAR(size.width(), 444, 0.5);
            EXPECT_NEAR(size.height(), 666, 0.5);
        }
        window->runCommand(QStringLiteral("btnSave"));
        window->close();
        QLocale::setDefault(QLocale::c());

        dialogs.messages.clear();
        auto reopened = open(50, 1, 0);
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        EXPECT_EQ(picturesOf(*reopened->editor().document()), inserted);
        if (c.count == 30) {
            const std::vector<testsupport::PdfImage> images = testsupport::pdfImages(printToPdf(*reopened));
            ASSERT_EQ(images.size(), 6u);
            for (size_t i = 0; i < images.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(images[i].page, int(i) + 1);
                EXPECT_EQ(QSize(images[i].width, images[i].height), QSize(1850, 2775));
                EXPECT_NEAR(images[i].xPpi, 300, 1);
            }
        }
        dialogs.answers = {MsgAnswer::No};
        reopened->close();
    }
}

// Seven photographs that fit a letter page together, dropped or pasted as a file list that names the
// third of them twice, as a file manager's selection dragged with a file of it chosen again, or
// names the third again by a symbolic link to it and the fifth by a hard link: all seven go in,
// each once and read once, nothing said, in the German program too. Each is square but a tenth
// taller, so that an eighth would pass the pixels of all. Before, the file named twice counted
// twice: the seventh was left out, then the whole refused at more pixels than a piece may have, and
// nothing went in; a link beside its file did the same.
class NamedTwiceTest : public ManyPhotosTest {};
TEST_F(NamedTwiceTest, AFileListNamingAPhotoTwiceBringsItOnce)
{
    QImage square(4000, 4400, QImage::Format_RGB32);
    square.fill(QColor(90, 140, 60));
    const QByteArray photo = testsupport::jpegOf(square, 80);
    QStringList paths;
    for (int n = 1; n <= 7; ++n)
        paths << userFile(photoName(n), photo);
    QStringList twice = paths;
    twice.insert(3, paths[2]);
    const QString symbolic = userFiles.filePath(QStringLiteral("link to third.jpg"));
    const QString hard = userFiles.filePath(QStringLiteral("fifth again.jpg"));
    ASSERT_TRUE(QFile::link(paths[2], symbolic));
    ASSERT_EQ(::link(QFile::encodeName(paths[4]).constData(), QFile::encodeName(hard).constData()), 0);
    QStringList linked = paths;
    linked.insert(5, hard);
    linked.insert(1, symbolic);
    const struct {
        const char* what;
        Bring door;
        bool german;
        QStringList listed;
    } cases[] = {
        {"the third named twice, dropped", Bring::Drop, false, twice},
        {"the third named twice, pasted as a file list in the German program", Bring::PasteFileList, true, twice},
        {"linked, dropped", Bring::Drop, false, linked},
        {"linked, pasted as a file list", Bring::PasteFileList, false, linked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList& listed = c.listed;
        if (c.german)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        dialogs.messages.clear();
        auto window = openAt(Place::LetterPage);
        const int decodings = rtf::doorDecodings();
        if (c.door == Bring::Drop)
            drop(*window, fileList(listed));
        else
            paste(*window, fileList(listed));
        EXPECT_EQ(rtf::doorDecodings() - decodings, 7);
        EXPECT_EQ(refusals(), QStringList());
        ASSERT_EQ(picturesOf(*window->editor().document()).size(), 7);
        const qint64 each = pixelsOf(*window) / 7;
        EXPECT_EQ(pixelsOf(*window), 7 * each);
        EXPECT_GT(8 * each, rtf::Limits()[rtf::Limit::AllPicturePixels]) << "the file named twice would pass the room";
        QLocale::setDefault(QLocale::c());
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

// Photographs one at a time by every door: six page-wide ones on a letter page and four on an A6
// card go in; a seventh on the letter page is refused saying the pixels of all. Before, the fourth
// page-wide photograph was refused by every door.
TEST_F(ManyPhotosTest, SixPageWidePhotosOnALetterPageAndFourOnAnA6CardGoInByEveryDoor)
{
    const QString seventh = QStringLiteral("Cannot Insert image: %1. Error The pictures of the document have 35,936,250 "
                                           "pixels together, more than the 33,554,432 pixels a stationery document "
                                           "may have; use fewer or smaller pictures.");
    const QStringList paths = photos(7);
    for (const Bring door : {Bring::InsertPicture, Bring::Drop, Bring::PasteFileList, Bring::PasteImageData}) {
        SCOPED_TRACE(describe(door));
        for (const auto& [place, count] : {std::pair{Place::LetterPage, 6}, std::pair{Place::A6Card, 4}}) {
            SCOPED_TRACE(describe(place));
            dialogs.messages.clear();
            auto window = openAt(place);
            for (int n = 0; n < count; ++n) {
                bringOne(door, *window, paths[n]);
                window->editor().moveCursor(QTextCursor::End);
            }
            EXPECT_EQ(refusals(), QStringList());
            EXPECT_EQ(picturesOf(*window->editor().document()).size(), count);
            if (place == Place::LetterPage) {
                EXPECT_EQ(pixelsOf(*window), 6 * PageWidePixels);
                if (door != Bring::PasteImageData) { // image data is named "the pasted picture"
                    bringOne(door, *window, paths[6]);
                    EXPECT_EQ(refusals(), QStringList{seventh.arg(photoName(7))});
                    EXPECT_EQ(picturesOf(*window->editor().document()).size(), count);
                }
            }
            dialogs.answers = {MsgAnswer::No};
            window->close();
        }
    }
}

// Grainy photographs, saved at the size a letter page's text area prints them (1850 by 2775 pixels,
// about 1.4 MB each as a JPEG of quality 90, twice that written as hex): six go onto a letter page
// and four onto an A6 card by Insert > Picture and by a drop, save, open again and print each at 300
// to the inch. Before, the sixth passed the document's length (16 MB) and only five went in.
TEST_F(ManyPhotosTest, SixGrainyPageWidePhotosFitTheDocumentsLength)
{
    QStringList paths;
    for (int n = 1; n <= 6; ++n)
        paths << userFile(photoName(n), testsupport::photoJpeg(1850, 2775, quint32(n)));
    const rtf::Limits limits;
    ASSERT_GT(6 * 2 * QFileInfo(paths.front()).size(), qint64(16) << 20) << "six pass the former length";
    for (const Bring door : {Bring::InsertPicture, Bring::Drop}) {
        SCOPED_TRACE(describe(door));
        for (const auto& [place, count] : {std::pair{Place::LetterPage, 6}, std::pair{Place::A6Card, 4}}) {
            SCOPED_TRACE(describe(place));
            dialogs.messages.clear();
            auto window = openAt(place);
            for (int n = 0; n < count; ++n) {
                bringOne(door, *window, paths[n]);
                window->editor().moveCursor(QTextCursor::End);
            }
            EXPECT_EQ(refusals(), QStringList());
            const QStringList inserted = picturesOf(*window->editor().document());
            ASSERT_EQ(inserted.size(), count);
            window->runCommand(QStringLiteral("btnSave"));
            EXPECT_FALSE(window->documentChanged());
            window->close();
            EXPECT_LE(piece(50).value(1).size(), limits[rtf::Limit::DocumentBytes]);

            dialogs.messages.clear();
            auto reopened = open(50, 1, 0);
            EXPECT_TRUE(refusals().isEmpty()) << qPrintable(dialogs.lastText());
            EXPECT_EQ(picturesOf(*reopened->editor().document()), inserted);
            const std::vector<testsupport::PdfImage> images = testsupport::pdfImages(printToPdf(*reopened));
            ASSERT_EQ(images.size(), size_t(count));
            for (const testsupport::PdfImage& image : images) {
                EXPECT_GE(image.xPpi, 299);
                EXPECT_LE(image.xPpi, 301);
            }
            dialogs.answers = {MsgAnswer::No};
            reopened->close();
        }
    }
}

// Photographs among files the door refuses, as a file list brings them: each photograph goes in,
// read once, and each refused file is named with its reason in one message. Before, every earlier
// photograph was decoded again at each refusal: six decodings where three are needed.
TEST_F(ManyPhotosTest, PhotosAmongRefusedFilesAreEachReadOnce)
{
    // Photographs larger than they print, so that each is decoded to be made smaller.
    const auto photo = [](QColor colour) {
        QImage image(3000, 2250, QImage::Format_RGB32);
        image.fill(colour);
        return testsupport::jpegOf(image, 85);
    };
    const QByteArray kept = testsupport::photoJpeg(1200, 900, 5);
    const QStringList paths = {userFile(QStringLiteral("one.jpg"), photo(Qt::darkGreen)),
                               userFile(QStringLiteral("notes.txt"), "Bring the rings"),
                               userFile(QStringLiteral("two.jpg"), photo(Qt::darkBlue)),
                               userFile(QStringLiteral("half.jpg"), kept.left(kept.size() / 2)),
                               userFile(QStringLiteral("three.jpg"), photo(Qt::darkRed)),
                               userFile(QStringLiteral("phone.heic"), testsupport::heicFile())};
    auto window = openAt(Place::LetterPage);
    const int decodings = rtf::doorDecodings();
    drop(*window, fileList(paths));
    EXPECT_EQ(rtf::doorDecodings() - decodings, 3) << "the three photographs, each once";
    EXPECT_EQ(picturesOf(*window->editor().document()).size(), 3);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messageTexts().front(),
              QStringLiteral("Cannot Insert image: notes.txt. Error The file is not a picture; choose a picture file, "
                             "such as a JPEG or PNG.\nCannot Insert image: half.jpg. Error The picture file ends before "
                             "its picture does, as a copy or download that was cut short leaves it; copy or download it "
                             "again.\nCannot Insert image: phone.heic. Error ")
                  + Heic + QLatin1Char('.'));
    dialogs.answers = {MsgAnswer::No};
    window->close();
}

// A piece an earlier build stored at its bound of all pictures' pixels (16,777,216: a photograph of
// 12 million pixels and one of 4 million) opens as it did, nothing said, its pictures' bytes kept,
// and prints both; a photograph more goes in now.
TEST_F(ManyPhotosTest, APieceStoredAtTheEarlierBoundStillOpensAndTakesMore)
{
    const auto broad = [](int width, int height, QColor colour) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        return testsupport::jpegOf(image, 90);
    };
    rtf::Document stored;
    QTextCursor cursor(stored.body.get());
    cursor.insertImage(rtf::addPicture(*stored.body, broad(4096, 3072, Qt::darkGreen), QSizeF(432, 324)));
    cursor.insertBlock();
    cursor.insertImage(rtf::addPicture(*stored.body, broad(2048, 2048, Qt::darkBlue), QSizeF(432, 432)));
    ASSERT_EQ(rtf::picturePixels(stored), qint64(16777216));
    const QString text = QString::fromLatin1(rtf::write(stored));
    const DbResult written = db->exec(QStringLiteral("UPDATE StationerySetup SET Document = :document WHERE StationeryID = 50"),
                                      {{QStringLiteral(":document"), text}});
    ASSERT_TRUE(written) << qPrintable(written.message());
    const QStringList before = picturesOf(*stored.body);

    dialogs.messages.clear();
    auto window = open(50, 1, 0);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    EXPECT_FALSE(window->editor().isReadOnly());
    EXPECT_EQ(picturesOf(*window->editor().document()), before);
    const std::vector<testsupport::PdfImage> images = testsupport::pdfImages(printToPdf(*window));
    EXPECT_EQ(images.size(), 2u);
    window->editor().moveCursor(QTextCursor::End);
    bringOne(Bring::InsertPicture, *window, photos(1).front());
    EXPECT_EQ(refusals(), QStringList());
    EXPECT_EQ(picturesOf(*window->editor().document()).size(), 3);
    dialogs.answers = {MsgAnswer::No};
    window->close();
    EXPECT_EQ(row(QStringLiteral("SELECT Document FROM StationerySetup WHERE StationeryID = 50")), QStringList{text})
        << "kept as it was stored";
}

} // namespace
