// Stored pictures that no longer pass as earlier builds kept them: a JPEG cut short, one with
// garbage inside its scan, one cut within its header. None is lost without a word: each is shown
// and printed as far as it decodes, or as a box, the designer says so once when it opens the
// piece, and Save after a typed letter keeps its bytes.
#include "DesignerFixture.h"
#include "rtf/DocumentPictures.h"
#include "rtf/RtfReader.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"

#include <QTextBlock>

namespace {

using namespace designertest;

struct StoredPicture {
    const char* what;
    QByteArray bytes;
    bool said;  // named when the piece is opened
    bool boxed; // nothing of it decodes: a box stands for it
};

std::vector<StoredPicture> storedPictures()
{
    const QByteArray photo = testsupport::photoJpeg(1200, 900, 11);
    return {
        {"a JPEG cut short", photo.left(photo.size() / 2), true, false},
        {"a JPEG with garbage inside its scan", testsupport::withGarbageInScan(photo), true, false},
        {"a JPEG cut within its header", photo.left(300), true, true},
        {"a whole JPEG short of its end marker", testsupport::withoutEndMarker(photo), false, false},
    };
}

// "Dear guest", then the picture 135 by 101.25 points, as an earlier build stored it.
QByteArray pieceWith(const QByteArray& picture)
{
    return "{\\rtf1\\ansi Dear guest\\par{\\pict\\jpegblip\\picwgoal2700\\pichgoal2025\n" + picture.toHex() + "}\\par}";
}

const QString SaidOnOpening =
    QStringLiteral("The picture on page 1 cannot be read whole: it was kept from a file that was cut short or damaged. "
                   "It is shown and printed as far as it can be read, or as a box, and saving keeps it as it is. To "
                   "mend it, delete it and insert the picture again from a whole copy of its file.");

class StoredPicturesTest : public DesignerTest {
protected:
    QByteArray storedPicture()
    {
        rtf::Document read;
        const QString stored = row(QStringLiteral("SELECT Document FROM StationerySetup WHERE StationeryID = 50")).value(0);
        EXPECT_TRUE(rtf::readStored(stored, read).ok());
        for (QTextBlock block = read.body->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    return rtf::pictureBytes(*read.body, it.fragment().charFormat().toImageFormat());
        return {};
    }
};

// Opened, printed, and saved after a typed letter: the picture is there, said once, on paper as
// far as it decodes or as a box, and its bytes stored as they were.
TEST_F(StoredPicturesTest, AStoredPictureThatNoLongerPassesIsKeptShownAndSaid)
{
    for (const StoredPicture& picture : storedPictures()) {
        SCOPED_TRACE(picture.what);
        db->exec(QStringLiteral("UPDATE StationerySetup SET Document = :text WHERE StationeryID = 50"),
                 {{QStringLiteral(":text"), QString::fromLatin1(pieceWith(picture.bytes))}});
        ASSERT_EQ(storedPicture(), picture.bytes);
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(opening);
            dialogs.messages.clear();
            auto window = open(50, 1, 0);
            ASSERT_EQ(dialogs.messages.size(), picture.said ? 1u : 0u) << qPrintable(dialogs.lastText());
            if (picture.said) {
                EXPECT_EQ(dialogs.lastText(), SaidOnOpening);
            }
            EXPECT_EQ(window->editor().toPlainText().count(QChar::ObjectReplacementCharacter), 1);

            // Printed: the picture as far as it decodes, or its box, 135 by 101.25 points below
            // the line, 90 points from the left edge.
            dialogs.messages.clear();
            const QString pdf = QDir(userFiles.path()).filePath(QStringLiteral("printed.pdf"));
            QFile::remove(pdf);
            window->setPageSinkFactory(pdfSink(pdf));
            dialogs.printAnswers = {true};
            window->runCommand(QStringLiteral("btnPrint"));
            EXPECT_EQ(testsupport::pdfImages(pdf).size(), picture.boxed ? 0u : 1u);
            const QImage page = testsupport::pdfPage(pdf, 1);
            ASSERT_FALSE(page.isNull());
            const double scale = page.width() / 612.0;
            const QRect box(QPointF(90, 90) .toPoint() * scale, QSize(int(135 * scale), int(101 * scale)));
            int marked = 0; // pixels of the picture's place that are not the paper's white
            for (int y = box.top(); y < box.bottom(); y += 3)
                for (int x = box.left(); x < box.right(); x += 3)
                    marked += QColor(page.pixel(x, y)).lightness() < 250;
            EXPECT_GT(marked, 100) << "something stands in the picture's place";

            // A letter typed, and Save: the picture's bytes stay.
            window->editor().moveCursor(QTextCursor::Start);
            type(*window, QStringLiteral("X"));
            window->runCommand(QStringLiteral("btnSave"));
            EXPECT_FALSE(window->documentChanged());
            EXPECT_EQ(storedPicture(), picture.bytes);
            EXPECT_TRUE(window->close());
        }
    }
}

// Several damaged pictures are named once, by their places, the pages joined as every sentence
// joins them: never "on page 1, on page 1 and on page 1".
TEST_F(StoredPicturesTest, SeveralDamagedPicturesAreNamedOnceByTheirPlaces)
{
    const QByteArray picture = "{\\pict\\jpegblip\\picwgoal1440\\pichgoal1080\n"
                               + testsupport::withGarbageInScan(testsupport::photoJpeg(600, 450, 12)).toHex() + "}";
    const QString they = QStringLiteral(" cannot be read whole: they were kept from files that were cut short or damaged. "
                                        "They are shown and printed as far as they can be read, or as boxes, and saving "
                                        "keeps them as they are. To mend one, delete it and insert the picture again from "
                                        "a whole copy of its file.");
    const struct {
        const char* what;
        QByteArray rtf;
        QString said;
    } cases[] = {
        {"three on page 1", "{\\rtf1\\ansi " + picture + picture + "\\par " + picture + "\\par}",
         QStringLiteral("The 3 pictures on page 1") + they},
        {"twelve on page 1", "{\\rtf1\\ansi " + picture.repeated(12) + "\\par}", QStringLiteral("The 12 pictures on page 1") + they},
        {"on pages 1 and 3", "{\\rtf1\\ansi " + picture + "\\page\\par\\page " + picture + "\\par}",
         QStringLiteral("The 2 pictures on pages 1, 3") + they},
        {"on page 1 and in the header", "{\\rtf1\\ansi{\\header " + picture + "\\par}" + picture + "\\par}",
         QStringLiteral("The 2 pictures on page 1 and in the header") + they},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db->exec(QStringLiteral("UPDATE StationerySetup SET Document = :text WHERE StationeryID = 50"),
                 {{QStringLiteral(":text"), QString::fromLatin1(c.rtf)}});
        dialogs.messages.clear();
        auto window = open(50, 1, 0);
        EXPECT_EQ(dialogs.messageTexts(), QStringList({c.said}));
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

} // namespace
