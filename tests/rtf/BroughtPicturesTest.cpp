// The door pictures brought from outside come in by, where it lives: what a paste's forms bring
// (readPastedPictures, readHtml) and what the door makes of their pictures (bringPictures), as
// browsers, image viewers, file managers, web mail and this program's own copy offer them.
#include "rtf/BroughtPictures.h"
#include "rtf/CopiedPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/InsertedPictures.h"
#include "rtf/PictureFiles.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"
#include "support/UserFiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <functional>
#include <memory>

namespace {

using namespace rtf;

const QSizeF Area(468, 648); // a letter page's text area, points
const QString Web = QStringLiteral("https://photos.example.org/wedding/IMG_2041.jpg");

const QString Heic = QStringLiteral("The picture is in a form this program cannot read (such as a phone's HEIC); save "
                                    "it as JPEG or PNG and insert that");
const QString NotAPicture = QStringLiteral("The file is not a picture; choose a picture file, such as a JPEG or PNG");

QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16));
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QString base64(const char* type, const QByteArray& bytes)
{
    return QStringLiteral("data:%1;base64,%2").arg(QLatin1String(type), QString::fromLatin1(bytes.toBase64()));
}

// What a paste came to: its text (a picture as U+FFFC), its pictures' stored bytes as short
// hashes, what was left out and what refused it.
struct Outcome {
    QString text;
    QStringList pictures;
    QStringList leftOut;
    QString refusal;
    QString refusedName;
    QString anchor; // the first link's address
    int placed = 0; // the pictures placed as Insert > Picture places one, where it is the one going in
};

Outcome pasted(const QMimeData& source, const QTextDocument* holder = nullptr, const Limits& limits = {})
{
    Outcome outcome;
    BroughtDocument brought;
    EXPECT_TRUE(bringsPictures(source));
    if (!readPastedPictures(brought, source)) {
        outcome.refusal = QStringLiteral("<not brought>");
        return outcome;
    }
    int placed = 0;
    const PicturePlacing placing = [&placed](QSizeF fitted) {
        ++placed;
        return fitted;
    };
    const BroughtPictures result = bringPictures(brought, Area, limits, placing, holder);
    outcome.placed = placed;
    outcome.refusal = result.refusal;
    outcome.refusedName = result.refusedName;
    outcome.leftOut = result.leftOut;
    if (!result.refusal.isEmpty())
        return outcome;
    outcome.text = brought.toPlainText();
    for (const StandingPicture& picture : standingPictures(brought))
        for (int i = 0; i < picture.length; ++i)
            outcome.pictures << sha256(pictureBytes(brought, picture.format));
    for (QTextBlock block = brought.begin(); block.isValid() && outcome.anchor.isEmpty(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor()) {
                outcome.anchor = it.fragment().charFormat().anchorHref();
                break;
            }
    return outcome;
}

class BroughtPicturesTest : public ::testing::Test {
protected:
    QString file(const QString& name, const QByteArray& bytes) { return testsupport::fileIn(folder, name, bytes); }
    QTemporaryDir folder;
};

// Each form a paste offers, with the content it holds: what goes in, stored as Insert > Picture
// stores the same picture, the words as they came, and what is said.
TEST_F(BroughtPicturesTest, EachFormBringsThePictureItHoldsAndTheWordsAsTheyCame)
{
    const QByteArray photo = testsupport::photoJpeg(900, 600, 11);
    const QString photoPath = file(QStringLiteral("s6.jpg"), photo);
    const QByteArray png = testsupport::pngOf(300, 200, QColor(30, 140, 60));
    const QString pngPath = file(QStringLiteral("card.png"), png);
    const QString inserted = sha256(insertedPicture(photo, Area).bytes);
    const QString insertedPng = sha256(insertedPicture(png, Area).bytes);
    const QString pixelsOfPng = sha256(insertedPixels(png, Area).bytes);
    const QString O = QString(QChar::ObjectReplacementCharacter);

    const struct {
        const char* what;
        std::function<void(QMimeData&)> offer;
        Outcome expected;
    } cases[] = {
        {"words quoting \"data:\" and a picture on the internet",
         [&](QMimeData& d) {
             d.setHtml(QStringLiteral("<p>Fill in the field \"data: guests\" and send it back. <img src=\"%1\"></p>").arg(Web));
         },
         {QStringLiteral("Fill in the field \"data: guests\" and send it back. "), {}, {Web}, {}, {}, {}, 0}},
        {"words quoting 'data:' and a data: picture",
         [&](QMimeData& d) {
             d.setHtml(QStringLiteral("<p>Aunt May wrote 'data: none' on her card. <img src=\"%1\"></p>")
                           .arg(base64("image/jpeg", photo)));
         },
         {QStringLiteral("Aunt May wrote 'data: none' on her card. ") + O, {inserted}, {}, {}, {}, {}, 1}},
        {"a link to a data: address beside a data: picture, unquoted",
         [&](QMimeData& d) {
             d.setHtml(QStringLiteral("<p><a href=\"data:text/plain,RSVP\" title='data: x'>reply</a> <IMG SRC=%1></p>")
                           .arg(base64("image/jpeg", photo)));
         },
         {QStringLiteral("reply ") + O, {inserted}, {}, {}, {}, QStringLiteral("data:text/plain,RSVP"), 1}},
        {"a file: picture", [&](QMimeData& d) { d.setHtml(QStringLiteral("<img src=\"%1\">").arg(QUrl::fromLocalFile(photoPath).toString())); },
         {O, {inserted}, {}, {}, {}, {}, 1}},
        {"a file://localhost/ picture",
         [&](QMimeData& d) { d.setHtml(QStringLiteral("<img src=\"file://localhost%1\">").arg(photoPath)); },
         {O, {inserted}, {}, {}, {}, {}, 1}},
        {"a picture on the internet alone", [&](QMimeData& d) { d.setHtml(QStringLiteral("<img src=\"%1\">").arg(Web)); },
         {QString(), {}, {Web}, {}, {}, {}, 0}},
        {"a browser's Copy Image", [&](QMimeData& d) {
             d.setData(QStringLiteral("image/png"), png);
             d.setHtml(QStringLiteral("<meta charset='utf-8'><img src=\"%1\" alt=\"kiss\">").arg(Web));
         },
         {O, {pixelsOfPng}, {}, {}, {}, {}, 1}},
        {"a browser's Copy Image with its address as a link", [&](QMimeData& d) {
             d.setData(QStringLiteral("text/x-moz-url"), QStringLiteral("%1\nkiss").arg(Web).toUtf8());
             d.setHtml(QStringLiteral("<img src=\"%1\">").arg(Web));
             d.setData(QStringLiteral("image/png"), png);
         },
         {O, {pixelsOfPng}, {}, {}, {}, {}, 1}},
        {"web mail: a data: photo between two pictures on the internet", [&](QMimeData& d) {
             d.setHtml(QStringLiteral("<p>See \"data: below\" <img src=\"%1\"><img src=\"%2\"><img src=\"%1?2\"></p>")
                           .arg(Web, base64("image/jpeg", photo)));
             d.setData(QStringLiteral("image/png"), png); // never the stand-in for one of several
         },
         {QStringLiteral("See \"data: below\" ") + O, {inserted}, {Web, Web + QStringLiteral("?2")}, {}, {}, {}, 1}},
        {"an image viewer's image data", [&](QMimeData& d) { d.setData(QStringLiteral("image/png"), png); },
         {O, {pixelsOfPng}, {}, {}, {}, {}, 1}},
        {"a file manager's JPEG and PNG", [&](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(photoPath), QUrl::fromLocalFile(pngPath)}); },
         {O + O, {inserted, insertedPng}, {}, {}, {}, {}, 0}},
        {"a file list of file://localhost/ and image data beside it", [&](QMimeData& d) {
             d.setData(QStringLiteral("text/uri-list"), QStringLiteral("file://localhost%1\r\n").arg(photoPath).toUtf8());
             d.setData(QStringLiteral("image/png"), png);
         },
         {O, {inserted}, {}, {}, {}, {}, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QMimeData source;
        c.offer(source);
        const Outcome outcome = pasted(source);
        EXPECT_EQ(outcome.refusal, c.expected.refusal);
        EXPECT_EQ(outcome.text, c.expected.text);
        EXPECT_EQ(outcome.pictures, c.expected.pictures);
        EXPECT_EQ(outcome.leftOut, c.expected.leftOut);
        EXPECT_EQ(outcome.anchor, c.expected.anchor);
        // One picture going in is placed as Insert > Picture places it, beside its words or not, and
        // whatever pictures were left out around it.
        EXPECT_EQ(outcome.placed, c.expected.placed);
        // The sentence never names a name of this program's own.
        if (!outcome.leftOut.isEmpty()) {
            EXPECT_FALSE(leftOutSentence(outcome.leftOut).contains(QLatin1String("orv")));
        }
    }
}

// Every file of a file manager's list goes through the door: a picture form the program cannot
// read refused as Insert > Picture refuses it, a file that is no picture named, none pasted as an
// address.
TEST_F(BroughtPicturesTest, EveryFileOfAFileListGoesThroughTheDoor)
{
    const QByteArray photo = testsupport::photoJpeg(600, 400, 3);
    const struct {
        const char* name;
        QByteArray bytes;
        QString refusal;
    } cases[] = {
        {"pic.webp", QByteArray("RIFF\x40\0\0\0WEBPVP8 ", 16) + QByteArray(64, '\x22'), Heic},
        {"pic.tif", QByteArray("II*\0\x08\0\0\0", 8) + QByteArray(64, '\x01'), Heic},
        {"IMG_0001.HEIC", testsupport::heicFile(), Heic},
        {"notes.txt", QByteArray("Table 4: the Smiths\n"), NotAPicture},
        {"photo.jpg", photo, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(QLatin1String(c.name), c.bytes);
        EXPECT_EQ(insertedPicture(path, Area).error, c.refusal) << "as Insert > Picture says it";
        QMimeData source;
        source.setUrls({QUrl::fromLocalFile(path)});
        source.setText(path);
        const Outcome outcome = pasted(source);
        EXPECT_EQ(outcome.refusal, c.refusal);
        EXPECT_EQ(outcome.refusedName, c.refusal.isEmpty() ? QString() : QLatin1String(c.name));
        EXPECT_FALSE(outcome.text.contains(QLatin1String("file:")));
        // With a picture that goes in before it, the list is refused whole, by the file's name.
        QMimeData both;
        both.setUrls({QUrl::fromLocalFile(file(QStringLiteral("first.jpg"), photo)), QUrl::fromLocalFile(path)});
        EXPECT_EQ(pasted(both).refusedName, c.refusal.isEmpty() ? QString() : QLatin1String(c.name));
    }
}

// Pasted pixels are reduced to what their placed size needs at 300 to the inch before the limit of
// one picture counts them: a photograph whose image data is past that limit goes in, as a JPEG
// within it, whether it came as a PNG or as an image.
TEST_F(BroughtPicturesTest, PastedPixelsAreReducedBeforeTheyAreCounted)
{
    const QImage photo = uprightPicture(testsupport::photoJpeg(1200, 1600, 5));
    const QByteArray png = pngBytes(photo);
    Limits limits;
    limits[Limit::PictureBytes] = png.size() / 3; // the pixels as they come are past it
    // On a card the photograph is reduced; on a page that needs all its pixels, its form past the
    // limit (as a 16-bit PNG from an image viewer is) makes it stored as a photograph within it.
    const struct {
        const char* what;
        QSizeF area;
        bool reduced;
    } areas[] = {{"a card's area, 600 by 800 pixels at 300 to the inch", QSizeF(144, 192), true},
                 {"a page's area, which needs all its pixels", Area, false}};
    for (const auto& place : areas) {
        for (int asImage = 0; asImage < 2; ++asImage) {
            SCOPED_TRACE(place.what);
            SCOPED_TRACE(asImage ? "a QImage" : "image/png");
            QMimeData source;
            if (asImage)
                source.setImageData(photo);
            else
                source.setData(QStringLiteral("image/png"), png);
            BroughtDocument brought;
            ASSERT_TRUE(readPastedPictures(brought, source));
            const BroughtPictures result = bringPictures(brought, place.area, limits);
            ASSERT_EQ(result.refusal, QString());
            ASSERT_EQ(result.pictures, 1);
            const QTextImageFormat format = standingPictures(brought).front().format;
            const QByteArray stored = pictureBytes(brought, format);
            EXPECT_EQ(pictureKind(stored), PictureKind::Jpeg);
            EXPECT_LE(stored.size(), limits[Limit::PictureBytes]);
            EXPECT_EQ(result.bytes, stored.size());
            if (place.reduced) {
                EXPECT_LE(pixelSize(stored).height(), std::ceil(pictureSize(brought, format).height() * 300 / 72) + 1);
            } else {
                EXPECT_EQ(pixelSize(stored), photo.size()) << "all of its pixels";
            }
        }
    }
    // What is stored still counts: past the limit once reduced, the paste is refused by it.
    limits[Limit::PictureBytes] = 1000;
    QMimeData source;
    source.setData(QStringLiteral("image/png"), png);
    const Outcome outcome = pasted(source, nullptr, limits);
    EXPECT_TRUE(outcome.refusal.contains(QLatin1String("more than"))) << qPrintable(outcome.refusal);
}

// A copy of a piece carries its pictures: pasted into any other piece, the same bytes at the same
// sizes, a damaged stored picture as it was kept; the forms other programs read hold them too.
TEST_F(BroughtPicturesTest, APiecesCopyCarriesItsPicturesToAnyPiece)
{
    const QByteArray photo = testsupport::photoJpeg(800, 600, 9);
    const QByteArray damaged = testsupport::withRandomBytesInScan(photo);
    QTextDocument piece;
    QTextCursor caret(&piece);
    caret.insertText(QStringLiteral("Old text "));
    caret.insertImage(addPicture(piece, photo, QSizeF(200, 150)));
    caret.insertText(QStringLiteral(" and "));
    caret.insertImage(addPicture(piece, damaged, QSizeF(120, 90)));
    caret.insertText(QStringLiteral(" kept"));
    caret.select(QTextCursor::Document);
    const CopiedText copy(caret);
    EXPECT_TRUE(copy.formats().contains(QLatin1String(OwnCopyFormat)));

    QTextDocument other; // another piece, holding none of them
    const Outcome outcome = pasted(copy, &other);
    const QString O = QString(QChar::ObjectReplacementCharacter);
    EXPECT_EQ(outcome.refusal, QString());
    EXPECT_EQ(outcome.leftOut, QStringList());
    EXPECT_EQ(outcome.text, QStringLiteral("Old text ") + O + QStringLiteral(" and ") + O + QStringLiteral(" kept"));
    EXPECT_EQ(outcome.pictures, QStringList({sha256(photo), sha256(damaged)}));
    // The words keep the format they had: none of their own where they had none, so they take the
    // piece's they go into, not the format of a document the copy was made in.
    {
        BroughtDocument brought;
        ASSERT_TRUE(readPastedPictures(brought, copy));
        const QTextCharFormat words = brought.begin().begin().fragment().charFormat();
        EXPECT_FALSE(words.hasProperty(QTextFormat::FontPointSize)) << words.fontPointSize();
        EXPECT_FALSE(words.hasProperty(QTextFormat::FontFamilies));
        EXPECT_FALSE(QTextDocumentFragment::fromHtml(copy.html()).toHtml().contains(QLatin1String("font-size:9pt")));
    }
    // At their sizes, made smaller only to fit a smaller text area (a card's, a cell's).
    for (const QSizeF area : {Area, QSizeF(100, 300)}) {
        BroughtDocument brought;
        ASSERT_TRUE(readPastedPictures(brought, copy));
        bringPictures(brought, area, {}, {}, &other);
        const std::vector<StandingPicture> standing = standingPictures(brought);
        ASSERT_EQ(standing.size(), 2u);
        EXPECT_EQ(pictureSize(brought, standing[0].format), area == Area ? QSizeF(200, 150) : QSizeF(100, 75));
        EXPECT_EQ(pictureSize(brought, standing[1].format), area == Area ? QSizeF(120, 90) : QSizeF(100, 75));
    }

    // Its HTML holds the pictures for a browser or a mail program, read back by this door too.
    QMimeData html;
    html.setHtml(copy.html());
    EXPECT_FALSE(copy.html().contains(QLatin1String("orvpict:")));
    EXPECT_TRUE(copy.html().contains(base64("image/jpeg", photo)));
    const Outcome fromHtml = pasted(html, &other);
    EXPECT_EQ(fromHtml.leftOut, QStringList());
    EXPECT_TRUE(fromHtml.refusal.contains(QLatin1String("damaged"))) << "a damaged picture is judged where it is new";

    // A copy whose pictures are not what their names say (another program's, or a damaged copy)
    // brings none of them, and the sentence names none of this program's names.
    QMimeData forged;
    const QString name = contentName(photo);
    QByteArray own;
    QDataStream out(&own, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(1) << QStringLiteral("<p>A <img src=\"%1\" width=\"20\" height=\"20\"></p>").arg(name) << quint32(1)
        << name << damaged;
    forged.setData(QLatin1String(OwnCopyFormat), own);
    BroughtDocument none;
    EXPECT_FALSE(readPastedPictures(none, forged)) << "no picture it holds";
    forged.setHtml(QStringLiteral("<p>A <img src=\"%1\"></p>").arg(name));
    const Outcome unheld = pasted(forged, &other);
    EXPECT_EQ(unheld.leftOut, QStringList({name}));
    EXPECT_EQ(leftOutSentence(unheld.leftOut),
              QStringLiteral("A picture was left out: what was pasted names it but does not hold it. Copy the picture "
                             "again where it is shown, or save it to a file and use Insert > Picture with that file."));
}

// Image data as browsers and image viewers offer it, on a letter page's text area (6.5 inches
// across): stored as placed, reduced to what 300 to the inch needs where it holds more, and a
// photograph (JPEG) unless a pixel is transparent; an alpha channel every pixel of which is opaque
// is no transparency. Its bytes a phone's photograph's, not a PNG's many times more.
TEST_F(BroughtPicturesTest, ImageDataIsStoredAsPlacedAndAPhotographUnlessAPixelIsTransparent)
{
    const QSize needed(1950, 2600); // 468 by 624 points at 300 to the inch
    const struct {
        const char* what;
        const char* type; // empty: an image Qt made of them
        QByteArray data;
        QSize stored;
        PictureKind kind;
    } cases[] = {
        {"an RGBA PNG, every pixel opaque, 1200 by 1600", "image/png", testsupport::offeredPixels(1200, 1600), {1200, 1600},
         PictureKind::Jpeg},
        {"an RGBA PNG, every pixel opaque, 2400 by 3200", "image/png", testsupport::offeredPixels(2400, 3200), needed,
         PictureKind::Jpeg},
        {"an RGBA PNG, every pixel opaque, 3000 by 4000 (12 million pixels)", "image/png",
         testsupport::offeredPixels(3000, 4000), needed, PictureKind::Jpeg},
        {"the same pixels as an image", "", testsupport::offeredPixels(2400, 3200), needed, PictureKind::Jpeg},
        {"an RGBA PNG with a transparent corner", "image/png",
         testsupport::offeredPixels(1200, 1600, "PNG", true, true), {1200, 1600}, PictureKind::Png},
        {"an RGB PNG", "image/png", testsupport::offeredPixels(1200, 1600, "PNG", false), {1200, 1600}, PictureKind::Jpeg},
        {"a BMP", "image/bmp", testsupport::offeredPixels(1200, 1600, "BMP", false), {1200, 1600}, PictureKind::Jpeg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QMimeData source;
        if (*c.type)
            source.setData(QLatin1String(c.type), c.data);
        else
            source.setImageData(QImage::fromData(c.data));
        BroughtDocument brought;
        ASSERT_TRUE(readPastedPictures(brought, source));
        const BroughtPictures result = bringPictures(brought, Area);
        ASSERT_EQ(result.refusal, QString());
        ASSERT_EQ(result.pictures, 1);
        const QTextImageFormat format = standingPictures(brought).front().format;
        const QByteArray stored = pictureBytes(brought, format);
        EXPECT_EQ(pictureSize(brought, format), QSizeF(468, 624));
        EXPECT_EQ(pictureKind(stored), c.kind);
        EXPECT_EQ(pixelSize(stored), c.stored);
        EXPECT_EQ(result.bytes, stored.size());
        if (c.kind == PictureKind::Jpeg) {
            EXPECT_LT(stored.size(), 1500 * 1024) << "a photograph's bytes";
        } else {
            const QImage kept = uprightPicture(stored);
            EXPECT_EQ(qAlpha(kept.pixel(0, 0)), 0) << "still transparent";
            EXPECT_EQ(qAlpha(kept.pixel(kept.width() - 1, kept.height() - 1)), 255);
        }
    }
}

// Every picture left out is counted in the sentence that says so, whatever its address: a mail's
// inline picture (cid:) beside a web picture among them.
TEST_F(BroughtPicturesTest, EveryPictureLeftOutIsCountedWhateverItsAddress)
{
    const QString cid = QStringLiteral("cid:ii_lq3x9f2k0");
    QMimeData source;
    source.setHtml(QStringLiteral("<p>Our day <img src=\"%1\"> and the cake <img src=\"%2\"></p>").arg(Web, cid));
    const Outcome outcome = pasted(source);
    EXPECT_EQ(outcome.leftOut, QStringList({Web, cid}));
    EXPECT_EQ(leftOutSentence(outcome.leftOut),
              QStringLiteral("2 pictures were left out: the one from %1, as this program does not fetch pictures from "
                             "the internet or other programs, and one more that what was pasted names but does not "
                             "hold. Save each picture to a file (in a browser: right-click it, Save Image As), then use "
                             "Insert > Picture with that file.")
                  .arg(Web));
    EXPECT_TRUE(leftOutSentence({Web, Web + QStringLiteral("?2"), cid, cid + QStringLiteral("b"), QStringLiteral("x")})
                    .startsWith(QStringLiteral("5 pictures were left out: the ones from %1, %1?2, as").arg(Web)));
    EXPECT_TRUE(leftOutSentence({Web, cid, cid + QStringLiteral("b")}).contains(QLatin1String("and 2 more that")));
}

// The program's own form made by hand, its picture's size 0, missing, or past any page: the photo
// is placed within the text area as Insert > Picture places it, never at its natural size past it.
TEST_F(BroughtPicturesTest, AnOwnFormOfAnySizePlacesItsPictureWithinTheTextArea)
{
    const QByteArray photo = testsupport::photoJpeg(1600, 1200, 13); // 1200 by 900 points at 96 to the inch
    const QString name = contentName(photo);
    const QSizeF fitted = insertedPicture(photo, Area).points;
    const struct {
        const char* what;
        QString size;
        QSizeF placed;
    } cases[] = {
        {"sized 0 by 0", QStringLiteral("width=\"0\" height=\"0\""), fitted},
        {"0 across only", QStringLiteral("width=\"0\" height=\"300\""), QSizeF(400, 300)},
        {"no size", QString(), fitted},
        {"past any page", QStringLiteral("width=\"4000\" height=\"3000\""), fitted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray own;
        QDataStream out(&own, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << quint32(1) << QStringLiteral("<p><img src=\"%1\" %2></p>").arg(name, c.size) << quint32(1) << name << photo;
        QMimeData source;
        source.setData(QLatin1String(OwnCopyFormat), own);
        BroughtDocument brought;
        ASSERT_TRUE(readPastedPictures(brought, source));
        const BroughtPictures result = bringPictures(brought, Area);
        ASSERT_EQ(result.refusal, QString());
        EXPECT_EQ(result.pictures, 1) << "placed, and counted as placed";
        const std::vector<StandingPicture> standing = standingPictures(brought);
        ASSERT_EQ(standing.size(), 1u);
        const QSizeF placed = pictureSize(brought, standing.front().format);
        EXPECT_NEAR(placed.width(), c.placed.width(), 0.01);
        EXPECT_NEAR(placed.height(), c.placed.height(), 0.01);
        EXPECT_LE(placed.width(), Area.width());
        EXPECT_LE(placed.height(), Area.height());
    }
}

} // namespace
