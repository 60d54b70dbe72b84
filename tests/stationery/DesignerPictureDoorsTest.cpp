// Pictures through every door they come by: Insert > Picture, a paste of image data, of HTML with an
// image of a data: or file: source, of a file list, and Insert Text of an RTF file. Each door places
// and stores a picture as Insert > Picture does, or refuses it with the same reason; a picture on
// the internet is left out and said. Stored pictures that no longer pass are kept and said.
#include "PicturePlaces.h"
#include "rtf/BroughtPictures.h"
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/PictureFiles.h"
#include "rtf/RtfWriter.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"

#include <QClipboard>
#include <QMimeData>
#include <QTextBlock>
#include <QUrl>
#include <map>

namespace {

using namespace designertest;

enum class Door { InsertPicture, PasteImageData, PasteHtmlData, PasteHtmlFile, PasteFileList, InsertTextRtf };
const char* describe(Door door)
{
    switch (door) {
    case Door::InsertPicture: return "Insert > Picture";
    case Door::PasteImageData: return "a paste of image data";
    case Door::PasteHtmlData: return "a paste of HTML, a data: source";
    case Door::PasteHtmlFile: return "a paste of HTML, a file: source";
    case Door::PasteFileList: return "a paste of a file list";
    case Door::InsertTextRtf: return "Insert Text of an RTF file";
    }
    return "";
}
constexpr Door Doors[] = {Door::InsertPicture, Door::PasteImageData, Door::PasteHtmlData,
                          Door::PasteHtmlFile, Door::PasteFileList, Door::InsertTextRtf};

struct Picture {
    const char* what;
    const char* file; // its file's name
    QByteArray bytes;
    QString refusal; // why every door refuses it, as its sentence ends; empty when it goes in
};

const QString CutShort = QStringLiteral("The picture file ends before its picture does, as a copy or download that "
                                        "was cut short leaves it; copy or download it again");
const QString Damaged = QStringLiteral("The picture file is damaged; open it in a photo program, save it again as JPEG "
                                       "or PNG and insert that");

std::vector<Picture> pictures()
{
    const QByteArray photo = testsupport::photoJpeg(1200, 900, 7);
    return {
        {"a phone's photograph of 3 million pixels, Orientation 6", "phone.jpg",
         testsupport::withOrientation(testsupport::smallPhoto(), 6), {}},
        {"a whole JPEG short of its end marker", "noend.jpg", testsupport::withoutEndMarker(photo), {}},
        {"a JPEG cut short", "half.jpg", photo.left(photo.size() / 2), CutShort},
        {"a JPEG with garbage inside its scan", "garbage.jpg", testsupport::withGarbageInScan(photo), Damaged},
        {"a phone's HEIC", "phone.heic", testsupport::heicFile(), Heic},
    };
}

// What a door did: the one picture of the text (its bytes and size), or what was said.
struct Outcome {
    QByteArray bytes;
    QSizeF size;
    int pictures = 0;
    QString said;
};

class PictureDoorsTest : public PlacesTest {
protected:
    // Brings the picture in through `door` at the caret of `target`.
    void through(Door door, frmStationeryDesign& target, const Picture& picture)
    {
        const QString path = userFile(QLatin1String(picture.file), picture.bytes);
        const QString source = QUrl::fromLocalFile(path).toString();
        switch (door) {
        case Door::InsertPicture:
            dialogs.files = {path};
            target.runCommand(QStringLiteral("btnAtCaretPosition"));
            break;
        case Door::PasteImageData: {
            auto* data = new QMimeData;
            data->setData(QStringLiteral("image/jpeg"), picture.bytes);
            paste(target, data);
            break;
        }
        case Door::PasteHtmlData: {
            auto* data = new QMimeData;
            data->setHtml(QStringLiteral("<img src=\"data:image/jpeg;base64,%1\">").arg(QString::fromLatin1(picture.bytes.toBase64())));
            paste(target, data);
            break;
        }
        case Door::PasteHtmlFile: {
            auto* data = new QMimeData;
            data->setHtml(QStringLiteral("<img src=\"%1\">").arg(source));
            paste(target, data);
            break;
        }
        case Door::PasteFileList: {
            auto* data = new QMimeData;
            data->setUrls({QUrl(source)});
            paste(target, data);
            break;
        }
        case Door::InsertTextRtf: {
            // Sized as another word processor sizes a picture it was given: its pixels at 96 to the inch.
            const QSize pixels = rtf::pixelSize(picture.bytes).isEmpty() ? QSize(400, 300) : rtf::pixelSize(picture.bytes);
            const QByteArray rtf = "{\\rtf1{\\pict\\jpegblip\\picwgoal" + QByteArray::number(pixels.width() * 15)
                                   + "\\pichgoal" + QByteArray::number(pixels.height() * 15) + "\n"
                                   + picture.bytes.toHex() + "}}";
            dialogs.files = {userFile(QStringLiteral("letter.rtf"), rtf)};
            target.runCommand(QStringLiteral("btnText"));
            break;
        }
        }
    }

    // The picture brought in through `door`, the caret where `place` puts it.
    Outcome bring(Door door, Place place, const Picture& picture)
    {
        dialogs.messages.clear();
        auto window = openAt(place);
        const QByteArray before = rtf::write(window->document());
        through(door, *window, picture);
        Outcome outcome;
        outcome.said = dialogs.messages.empty() ? QString() : dialogs.lastText();
        EXPECT_LE(dialogs.messages.size(), 1u) << qPrintable(dialogs.lastText());
        const QTextDocument& text = *window->editor().document();
        for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QTextImageFormat format = it.fragment().charFormat().toImageFormat();
                    outcome.pictures += it.fragment().length();
                    outcome.bytes = rtf::pictureBytes(text, format);
                    outcome.size = rtf::pictureSize(text, format);
                }
        if (outcome.pictures == 0) {
            EXPECT_EQ(rtf::write(window->document()), before) << "nothing put in, nothing changed";
        }
        dialogs.answers = {MsgAnswer::No};
        window->close();
        return outcome;
    }

    static QString sentence(Door door, const Picture& picture, const QString& why)
    {
        switch (door) {
        case Door::InsertPicture:
        case Door::PasteHtmlFile:
        case Door::PasteFileList:
            return QStringLiteral("Cannot Insert image: %1. Error %2.").arg(QLatin1String(picture.file), why);
        case Door::PasteImageData:
        case Door::PasteHtmlData:
            return QStringLiteral("Cannot Insert image: the pasted picture. Error %1.").arg(why);
        case Door::InsertTextRtf:
            break;
        }
        return why + QLatin1Char('.');
    }
};

// Every door places and stores a picture as Insert > Picture does, or refuses it with the same
// reason; on a letter page, on an A6 card, in a table's cell and on a card of a sheet.
TEST_F(PictureDoorsTest, EveryDoorPlacesAPictureAsInsertPictureDoesOrRefusesItAlike)
{
    for (const Place place : {Place::LetterPage, Place::A6Card, Place::TableCell, Place::SheetPiece}) {
        SCOPED_TRACE(describe(place));
        for (const Picture& picture : pictures()) {
            // Aside from the letter page, a picture that goes in and one refused.
            if (place != Place::LetterPage && picture.bytes.size() < 20000)
                continue;
            SCOPED_TRACE(picture.what);
            const Outcome inserted = bring(Door::InsertPicture, place, picture);
            if (picture.refusal.isEmpty()) {
                ASSERT_EQ(inserted.pictures, 1) << qPrintable(inserted.said);
                EXPECT_EQ(inserted.said, QString());
            } else {
                EXPECT_EQ(inserted.pictures, 0);
            }
            for (const Door door : Doors) {
                if (door == Door::InsertPicture || (door == Door::InsertTextRtf && picture.bytes == testsupport::heicFile()))
                    continue; // RTF holds no HEIC
                SCOPED_TRACE(describe(door));
                const Outcome brought = bring(door, place, picture);
                if (!picture.refusal.isEmpty()) {
                    EXPECT_EQ(brought.pictures, 0);
                    const QString said = door == Door::InsertTextRtf
                                             ? QStringLiteral("Can't import file: %1\n\n%2")
                                                   .arg(QDir(userFiles.path()).filePath(QStringLiteral("letter.rtf")),
                                                        sentence(door, picture, picture.refusal))
                                             : sentence(door, picture, picture.refusal);
                    EXPECT_EQ(brought.said, said);
                    continue;
                }
                EXPECT_EQ(brought.said, QString());
                EXPECT_EQ(brought.pictures, 1);
                EXPECT_EQ(brought.size, inserted.size);
                EXPECT_TRUE(brought.bytes == inserted.bytes) << "the same bytes stored";
            }
        }
    }
}

// Four phone photographs in a row on an A6 card: each door places them and says the pages they add
// as Insert > Picture does.
TEST_F(PictureDoorsTest, EveryDoorSaysThePagesPicturesAddAsInsertPictureDoes)
{
    const Picture phone = pictures().front();
    QStringList byInsertPicture;
    for (const Door door : Doors) {
        SCOPED_TRACE(describe(door));
        dialogs.messages.clear();
        auto window = openAt(Place::A6Card);
        for (int photo = 0; photo < 4; ++photo)
            through(door, *window, phone);
        const QStringList said = dialogs.messageTexts();
        EXPECT_EQ(window->editor().toPlainText().count(QChar::ObjectReplacementCharacter), 4);
        if (door == Door::InsertPicture) {
            byInsertPicture = said;
            ASSERT_FALSE(said.isEmpty()) << "four photographs take more than one card";
            EXPECT_TRUE(said.last().contains(QLatin1String("so the piece now runs to"))) << qPrintable(said.last());
        }
        EXPECT_EQ(said, byInsertPicture);
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

// A phone's photograph goes in upright, within the text area and reduced to what it prints at,
// whichever door brings it.
TEST_F(PictureDoorsTest, APhonesPhotographGoesInUprightAndReducedByEveryDoor)
{
    const Picture phone = pictures().front();
    for (const Door door : Doors) {
        SCOPED_TRACE(describe(door));
        const Outcome brought = bring(door, Place::LetterPage, phone);
        ASSERT_EQ(brought.pictures, 1);
        EXPECT_LT(brought.size.width(), brought.size.height()) << "upright: taller than wide";
        EXPECT_LE(brought.size.height(), 648 + 0.01);
        const QSize stored = rtf::pixelSize(brought.bytes);
        EXPECT_LE(stored.height(), std::ceil(brought.size.height() * 300 / 72) + 1);
        EXPECT_EQ(rtf::pictureHeader(brought.bytes).turn, QImageIOHandler::TransformationNone) << "stored upright";
    }
}

// A picture on the internet, as a browser's Copy Image or a web page offers it, is left out and
// said: which picture, and what to do; the text around it goes in.
TEST_F(PictureDoorsTest, APictureOnTheInternetIsLeftOutAndSaid)
{
    const QString address = QStringLiteral("https://photos.example.com/wedding/kiss.jpg");
    const struct {
        const char* what;
        QString html;
        QString text; // what goes in
    } cases[] = {
        {"the picture alone", QStringLiteral("<img src=\"%1\">").arg(address), QString()},
        {"the picture among words", QStringLiteral("<p>Our day <img src=\"%1\"> with love</p>").arg(address),
         QStringLiteral("Our day  with love")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        auto window = open(50, 1, 0);
        auto* data = new QMimeData;
        data->setHtml(c.html);
        QApplication::clipboard()->setMimeData(data);
        window->runCommand(QStringLiteral("btnPaste"));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.lastText(),
                  QStringLiteral("The picture from %1 was left out: this program does not fetch pictures from the "
                                 "internet or other programs. Save the picture to a file (in a browser: right-click "
                                 "it, Save Image As), then use Insert > Picture with that file.")
                      .arg(address));
        EXPECT_EQ(window->editor().toPlainText(), c.text);
        EXPECT_FALSE(window->editor().toPlainText().contains(QChar::ObjectReplacementCharacter));
        EXPECT_EQ(window->documentChanged(), !c.text.isEmpty());
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

// Insert Text of a file whose name does not end in "rtf" reads it as plain text: an HTML file goes
// in as its text, its picture's source as written, nothing read or fetched.
TEST_F(PictureDoorsTest, InsertTextOfAnHtmlFileBringsItsTextAndNoPicture)
{
    auto window = open(50, 1, 0);
    const QString photo = userFile(QStringLiteral("photo.jpg"), testsupport::smallPhoto());
    const QString html = QStringLiteral("<p>Hi <img src=\"%1\"></p>").arg(QUrl::fromLocalFile(photo).toString());
    dialogs.files = {userFile(QStringLiteral("letter.html"), html.toUtf8())};
    window->runCommand(QStringLiteral("btnText"));
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    EXPECT_EQ(window->editor().toPlainText(), html);
    dialogs.answers = {MsgAnswer::No};
    window->close();
}

// A picture copied in the designer and pasted back where it fits keeps its picture and size: it
// came in through the door already.
TEST_F(PictureDoorsTest, APictureCopiedAndPastedInTheDesignerStaysAsItIs)
{
    auto window = open(50, 1, 0);
    // Two of its 300 by 225 points stand on the page.
    dialogs.files = {userFile(QStringLiteral("photo.jpg"), testsupport::photoJpeg(400, 300, 3))};
    window->runCommand(QStringLiteral("btnAtCaretPosition"));
    ASSERT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    window->editor().selectAll();
    window->runCommand(QStringLiteral("btnCopy"));
    window->editor().moveCursor(QTextCursor::End);
    window->runCommand(QStringLiteral("btnPaste"));
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    std::vector<QTextImageFormat> found;
    const QTextDocument& text = *window->editor().document();
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                found.insert(found.end(), it.fragment().length(), it.fragment().charFormat().toImageFormat());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].name(), found[0].name());
    EXPECT_EQ(rtf::pictureSize(text, found[1]), rtf::pictureSize(text, found[0]));
    dialogs.answers = {MsgAnswer::No};
    window->close();
}

// A camera's JPEG of `pixels` as stored, made once for the program and shared by the camera tests,
// each costly to make; its orientation is added apart.
const QByteArray& cameraPhoto(QSize pixels)
{
    static std::map<std::pair<int, int>, QByteArray> made;
    QByteArray& photo = made[{pixels.width(), pixels.height()}];
    if (photo.isEmpty())
        photo = testsupport::photoJpeg(pixels.width(), pixels.height(), quint32(pixels.width()));
    return photo;
}

// A camera's photograph of 24 million pixels and a phone's of 48 (6000 by 4000 and 8000 by 6000,
// EXIF Orientation 6), each past what one picture may store as it comes, go in by Insert > Picture,
// a file list and image data: upright, reduced to their placed size at 300 to the inch, stored as
// a JPEG within the limit of one picture. Before, every door refused them by their own pixels.
TEST_F(PictureDoorsTest, ACameraPhotoGoesInReducedAndUprightByEveryDoor)
{
    const rtf::Limits limits;
    for (const QSize camera : {QSize(6000, 4000), QSize(8000, 6000)}) {
        SCOPED_TRACE(camera.width() * camera.height());
        ASSERT_GT(rtf::pixelsOf(camera), limits[rtf::Limit::PicturePixels]) << "past what a picture may store";
        const Picture photo{"a camera's photograph", "DSC_0420.JPG",
                            testsupport::withOrientation(cameraPhoto(camera), 6),
                            {}};
        for (const Door door : {Door::InsertPicture, Door::PasteFileList, Door::PasteImageData}) {
            SCOPED_TRACE(describe(door));
            const Outcome brought = bring(door, Place::LetterPage, photo);
            EXPECT_EQ(brought.said, QString());
            ASSERT_EQ(brought.pictures, 1);
            EXPECT_EQ(rtf::pictureKind(brought.bytes), rtf::PictureKind::Jpeg);
            EXPECT_LE(brought.bytes.size(), limits[rtf::Limit::PictureBytes]);
            const QSize stored = rtf::pixelSize(brought.bytes);
            EXPECT_EQ(stored, rtf::decodedPixels(camera.transposed(), brought.size)) << "300 to the inch as placed";
            EXPECT_LT(stored.width(), stored.height()) << "upright";
            EXPECT_TRUE(testsupport::isPhotoTurnedAsSix(rtf::uprightPicture(brought.bytes)));
        }
    }
}

// A picture as another word processor writes it into RTF: its kind, its pixels, its goal size at 96
// to the inch of the upright picture, scaled down in whole per cent to the 6.5 inches of a letter
// page's text, as Word sizes a photograph larger than the page.
QByteArray wordProcessorPicture(const QByteArray& bytes, QSize upright)
{
    const QSize stored = rtf::pictureHeader(bytes).stored;
    const qint64 goalWidth = qint64(upright.width()) * 15;
    const qint64 scale = std::min<qint64>(100, 9360 * 100 / goalWidth);
    return (rtf::pictureKind(bytes) == rtf::PictureKind::Png ? "{\\pict\\pngblip" : "{\\pict\\jpegblip") + QByteArray("\\picw")
           + QByteArray::number(stored.width()) + "\\pich" + QByteArray::number(stored.height()) + "\\picwgoal"
           + QByteArray::number(goalWidth) + "\\pichgoal" + QByteArray::number(qint64(upright.height()) * 15) + "\\picscalex"
           + QByteArray::number(scale) + "\\picscaley" + QByteArray::number(scale) + "\n" + bytes.toHex() + "}";
}

// Insert Text of an RTF file holding camera photographs, 24 and 48 million pixels, upright or turned
// by EXIF Orientation 6 or 8, one or three in a file longer than a stored document may be: each goes
// in as Insert > Picture takes it, upright, reduced to 300 to the inch of its placed size, stored as
// a JPEG; the piece saved and opened again holds the same. A PNG too large to decode whole is
// refused with the size the program reads; among words and a photograph, it alone is left out and
// named. Before, the reader refused a file's photograph by its own pixels and the file by its length.
TEST_F(PictureDoorsTest, InsertTextOfAnRtfFileWithCameraPhotosBringsThemReducedAndUpright)
{
    const rtf::Limits limits;
    const QSize camera24(6000, 4000), camera48(8000, 6000), pastReading(10000, 6000);
    struct Blip {
        QSize pixels; // as stored
        int orientation = 1;
        bool png = false; // a PNG whose header says its pixels
    };
    const QString pastWhatIsRead = QStringLiteral("The picture has 60,000,000 pixels, more than the 50,331,648 this "
                                                  "program reads of a picture; save it smaller and insert that.");
    const struct {
        const char* what;
        std::vector<Blip> blips;
        bool words; // a line before the pictures and one after
        std::vector<QSizeF> placed; // points, each photo that goes in, in order
        QString said; // the first message, a path's place held by %1
        bool asInsertPicture = false; // the same size and bytes as Insert > Picture of the photo's file
    } cases[] = {
        // The text area is 486 by 666 points: a photo asked 450 by 675 is fitted 444 by 666.
        {"24 Mpx, Orientation 1", {{camera24, 1}}, false, {{450, 300}}, {}},
        {"24 Mpx, Orientation 6", {{camera24, 6}}, false, {{444, 666}}, {}, true},
        {"48 Mpx, Orientation 1", {{camera48, 1}}, false, {{420, 315}}, {}},
        {"48 Mpx, Orientation 6", {{camera48, 6}}, false, {{450, 600}}, {}},
        {"three photos of 24 Mpx among words, Orientations 1, 6 and 8", {{camera24, 1}, {camera24, 6}, {camera24, 8}}, true,
         {{450, 300}, {444, 666}, {444, 666}}, QStringLiteral("The picture does not fit the room left on the page, so the piece now runs to 4 pages.")},
        {"a PNG of 60 Mpx alone", {{pastReading, 1, true}}, false, {}, QStringLiteral("Can't import file: %1\n\n") + pastWhatIsRead},
        {"a PNG of 60 Mpx among words and a photo", {{pastReading, 1, true}, {camera24, 6}}, true, {{406, 609}},
         QStringLiteral("Cannot Insert image: picture 1 of letter.rtf. Error ") + pastWhatIsRead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ";
        if (c.words)
            rtf += "Our wedding day\\par\n";
        std::vector<QSize> upright;
        QByteArrayList pictures;
        for (const Blip& blip : c.blips) {
            const bool turned = blip.orientation >= 5;
            const QByteArray bytes = blip.png ? testsupport::pngSayingItsSize(blip.pixels)
                                              : testsupport::withOrientation(cameraPhoto(blip.pixels), blip.orientation);
            pictures << wordProcessorPicture(bytes, turned ? blip.pixels.transposed() : blip.pixels);
            if (!blip.png)
                upright.push_back(turned ? blip.pixels.transposed() : blip.pixels);
        }
        rtf += pictures.join("\\par\n");
        if (c.words)
            rtf += "\\par\nWith love\\par\n";
        rtf += "}";
        if (c.blips.size() == 3) {
            ASSERT_GT(rtf.size(), limits[rtf::Limit::DocumentBytes]) << "the file longer than a stored document may be";
        }
        const QString path = userFile(QStringLiteral("letter.rtf"), rtf);
        dialogs.messages.clear();
        auto window = openAt(Place::LetterPage);
        dialogs.files = {path};
        window->runCommand(QStringLiteral("btnText"));
        EXPECT_EQ(dialogs.messages.empty() ? QString() : dialogs.messageTexts().front(), QString(c.said).replace(QLatin1String("%1"), path))
            << qPrintable(dialogs.messageTexts().join(QLatin1Char('|')));
        const auto photos = [&window] {
            std::vector<std::pair<QByteArray, QSizeF>> found;
            const QTextDocument& text = *window->editor().document();
            for (const rtf::StandingPicture& picture : rtf::standingPictures(text))
                found.emplace_back(rtf::pictureBytes(text, picture.format), rtf::pictureSize(text, picture.format));
            return found;
        };
        const auto inserted = photos();
        ASSERT_EQ(inserted.size(), c.placed.size());
        if (c.words) {
            EXPECT_TRUE(window->editor().toPlainText().startsWith(QLatin1String("Our wedding day")));
            EXPECT_TRUE(window->editor().toPlainText().contains(QLatin1String("With love")));
        }
        for (size_t i = 0; i < inserted.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& [bytes, size] = inserted[i];
            EXPECT_NEAR(size.width(), c.placed[i].width(), 0.5);
            EXPECT_NEAR(size.height(), c.placed[i].height(), 0.5);
            EXPECT_EQ(rtf::pictureKind(bytes), rtf::PictureKind::Jpeg);
            EXPECT_LE(bytes.size(), limits[rtf::Limit::PictureBytes]);
            EXPECT_EQ(rtf::pixelSize(bytes), rtf::decodedPixels(upright[i], size)) << "300 to the inch as placed";
            EXPECT_EQ(rtf::pictureHeader(bytes).turn, QImageIOHandler::TransformationNone) << "stored upright";
        }
        if (c.blips.front().orientation == 6 && !inserted.empty()) {
            EXPECT_TRUE(testsupport::isPhotoTurnedAsSix(rtf::uprightPicture(inserted.front().first)));
        }
        if (c.asInsertPicture) {
            const Blip& blip = c.blips.front();
            const Outcome byInsert = bring(Door::InsertPicture, Place::LetterPage,
                                           {"the photo's file", "DSC_0420.JPG",
                                            testsupport::withOrientation(cameraPhoto(blip.pixels), blip.orientation), {}});
            EXPECT_EQ(byInsert.size, inserted.front().second);
            EXPECT_TRUE(byInsert.bytes == inserted.front().first) << "the same bytes stored";
        }
        // Saved and opened again: the same pictures, within the length a stored document may have.
        window->runCommand(QStringLiteral("btnSave"));
        window->close();
        EXPECT_LE(piece(50).value(1).size(), limits[rtf::Limit::DocumentBytes]);
        window = open(50, 1, 0);
        EXPECT_EQ(photos(), inserted);
        window->close();
    }
}

} // namespace
