// A picture file brought into a piece is read by its door alone: at the size it is placed at,
// within the door's limits. Before, a copy of what was brought, laid out to measure the cells of
// a table, asked Qt's own loader for the picture its name pointed to, which read the file and
// decoded it whole (a 24-Mpx PNG: a second and 96 MB) before the door read it.
#include "PicturePlaces.h"
#include "rtf/DocumentPictures.h"
#include "rtf/InsertedPictures.h"
#include "rtf/RtfDocument.h"
#include "support/FileOpens.h"
#include "support/PhotoFiles.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

using namespace designertest;

// How a picture file comes in.
enum class FileDoor {
    InsertAtCaret,   // Insert > Picture > At Caret Position
    InsertInCell,    // the same, the caret in a table's cell
    InsertFixed,     // Insert > Picture > As Fixed Object
    PastedList,      // a file manager's copy, pasted
    DroppedList,     // a file manager's drag, dropped
    HtmlFileAddress, // a web page or mail naming the file by a file: address
    HtmlPath,        // the same, by its path
    HtmlTableCell,   // a table whose cell holds the file's picture
    QtRichText,      // another Qt program's rich text naming the file
};

class ReadOnceTest : public PlacesTest {
protected:
    static QMimeData* html(const QString& text)
    {
        auto* data = new QMimeData;
        data->setHtml(text);
        return data;
    }

    void bring(FileDoor door, frmStationeryDesign& window, const QString& path)
    {
        const QString address = QUrl::fromLocalFile(path).toString();
        switch (door) {
        case FileDoor::InsertAtCaret:
        case FileDoor::InsertInCell:
            dialogs.files = {path};
            window.runCommand(QStringLiteral("btnAtCaretPosition"));
            break;
        case FileDoor::InsertFixed:
            dialogs.files = {path};
            window.runCommand(QStringLiteral("btnAsFixedObject"));
            break;
        case FileDoor::PastedList:
            paste(window, fileList({path}));
            break;
        case FileDoor::DroppedList:
            drop(window, fileList({path}));
            break;
        case FileDoor::HtmlFileAddress:
            paste(window, html(QStringLiteral("<p>Our day <img src=\"%1\"> in June</p>").arg(address)));
            break;
        case FileDoor::HtmlPath:
            paste(window, html(QStringLiteral("<p>Our day <img src=\"%1\"> in June</p>").arg(path)));
            break;
        case FileDoor::HtmlTableCell:
            paste(window, html(QStringLiteral("<table><tr><td><img src=\"%1\"></td><td>The couple</td></tr></table>").arg(address)));
            break;
        case FileDoor::QtRichText: {
            auto* data = new QMimeData;
            data->setData(QStringLiteral("application/x-qrichtext"),
                          QStringLiteral("<p>Our day <img src=\"%1\"> in June</p>").arg(address).toUtf8());
            paste(window, data);
            break;
        }
        }
    }

    // How often the door itself opens the file at `path` to bring its picture in: with text, as
    // every door but a fixed picture's brings it, or fixed on the page.
    static int doorOpens(const QString& path, FileDoor door)
    {
        testsupport::FileOpens opens({path});
        const QSizeF area(486, 666);
        if (door == FileDoor::InsertFixed) {
            EXPECT_TRUE(rtf::insertedPicture(path, area).error.isEmpty());
        } else {
            rtf::BroughtDocument brought;
            QTextImageFormat named;
            named.setName(QUrl::fromLocalFile(path).toString());
            QTextCursor(&brought).insertImage(named);
            rtf::Bringing bringing;
            bringing.takeOutRefused = true;
            EXPECT_EQ(rtf::bringPictures(brought, area, {}, {}, nullptr, bringing).pictures, 1);
        }
        return opens.opens(path);
    }

    // The pictures the piece shows: in its text, or fixed on its pages.
    static int picturesShown(const frmStationeryDesign& window)
    {
        return int(picturesOf(*window.editor().document()).size() + window.document().fixedPictures.size());
    }
};

// A JPEG and a PNG photograph by every door that brings a picture file: the file is opened as
// often as the door alone opens it, and its picture goes in. Before, Insert > Picture at the caret,
// a file list and HTML naming the file each read it once more, decoded whole; another Qt program's
// rich text left the file to Qt's loader alone, its picture never through the door.
TEST_F(ReadOnceTest, APictureFileIsReadByItsDoorAloneByEveryDoor)
{
    const QString jpeg = userFile(QStringLiteral("photo.jpg"), testsupport::photoJpeg(400, 300, 1));
    const QString png = userFile(QStringLiteral("photo.png"),
                                 testsupport::photoIn(testsupport::PhotoForm::Png, testsupport::photoPixels(400, 300, 2)));
    const struct {
        const char* what;
        FileDoor door;
    } doors[] = {
        {"Insert > Picture at the caret", FileDoor::InsertAtCaret},
        {"Insert > Picture in a table's cell", FileDoor::InsertInCell},
        {"Insert > Picture as a fixed object", FileDoor::InsertFixed},
        {"a pasted file list", FileDoor::PastedList},
        {"a dropped file list", FileDoor::DroppedList},
        {"HTML naming it by a file: address", FileDoor::HtmlFileAddress},
        {"HTML naming it by its path", FileDoor::HtmlPath},
        {"HTML of a table whose cell holds it", FileDoor::HtmlTableCell},
        {"another Qt program's rich text", FileDoor::QtRichText},
    };
    for (const auto& d : doors)
        for (const QString& path : {jpeg, png}) {
            SCOPED_TRACE(d.what);
            SCOPED_TRACE(qPrintable(QFileInfo(path).fileName()));
            const int alone = doorOpens(path, d.door);
            ASSERT_GE(alone, 1);
            dialogs.messages.clear();
            auto window = openAt(d.door == FileDoor::InsertInCell ? Place::TableCell : Place::LetterPage);
            testsupport::FileOpens opens({path});
            ASSERT_TRUE(opens.watching());
            bring(d.door, *window, path);
            window->editor().viewport()->repaint();
            EXPECT_EQ(opens.opens(path), alone);
            EXPECT_EQ(picturesShown(*window), 1);
            EXPECT_EQ(dialogs.messageTexts(), QStringList());
            dialogs.answers = {MsgAnswer::No};
            window->close();
        }
}

// Two photographs in one file list, pasted or dropped: each file opened as often as the door
// alone opens it, both pictures in.
TEST_F(ReadOnceTest, TwoPhotosInAFileListAreEachReadByTheirDoorAlone)
{
    const QStringList paths = {
        userFile(QStringLiteral("one.jpg"), testsupport::photoJpeg(400, 300, 3)),
        userFile(QStringLiteral("two.png"), testsupport::photoIn(testsupport::PhotoForm::Png, testsupport::photoPixels(300, 400, 4))),
    };
    for (const FileDoor door : {FileDoor::PastedList, FileDoor::DroppedList}) {
        SCOPED_TRACE(door == FileDoor::PastedList ? "pasted" : "dropped");
        const int alone[] = {doorOpens(paths[0], door), doorOpens(paths[1], door)};
        dialogs.messages.clear();
        auto window = openAt(Place::LetterPage);
        testsupport::FileOpens opens(paths);
        ASSERT_TRUE(opens.watching());
        if (door == FileDoor::PastedList)
            paste(*window, fileList(paths));
        else
            drop(*window, fileList(paths));
        window->editor().viewport()->repaint();
        EXPECT_EQ(opens.opens(paths[0]), alone[0]);
        EXPECT_EQ(opens.opens(paths[1]), alone[1]);
        EXPECT_EQ(picturesShown(*window), 2);
        EXPECT_EQ(dialogs.messageTexts(), QStringList());
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

// Pasted HTML without an image that names a file for a background or a style sheet: its text goes
// in and the file is never opened. Before, the editor's own document fetched each, a background
// picture decoded whole and kept in the text's format past every limit of the door.
TEST_F(ReadOnceTest, PastedHtmlFetchesNoBackgroundOrStyleSheet)
{
    const QString png = userFile(QStringLiteral("paper.png"),
                                 testsupport::photoIn(testsupport::PhotoForm::Png, testsupport::photoPixels(400, 300, 5)));
    const QString css = userFile(QStringLiteral("look.css"), "p { color: red }");
    const QString picture = QUrl::fromLocalFile(png).toString();
    const struct {
        const char* what;
        QString html;
        QString file;
    } cases[] = {
        {"a table's background", QStringLiteral("<table background=\"%1\"><tr><td>Welcome</td></tr></table>").arg(picture), png},
        {"a cell's background", QStringLiteral("<table><tr><td background=\"%1\">Welcome</td></tr></table>").arg(picture), png},
        {"the page's background", QStringLiteral("<body background=\"%1\"><p>Welcome</p></body>").arg(picture), png},
        {"a paragraph's background image",
         QStringLiteral("<p style=\"background-image: url(%1)\">Welcome</p>").arg(picture), png},
        {"a style sheet", QStringLiteral("<head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head><p>Welcome</p>")
                              .arg(QUrl::fromLocalFile(css).toString()),
         css},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto window = openAt(Place::LetterPage);
        testsupport::FileOpens opens({c.file});
        ASSERT_TRUE(opens.watching());
        paste(*window, html(c.html));
        window->editor().viewport()->repaint();
        EXPECT_EQ(opens.opens(c.file), 0);
        EXPECT_TRUE(window->editor().document()->toPlainText().contains(QLatin1String("Welcome")));
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

// A picture pasted into the header or the footer, as HTML naming its file or as a file list: the
// file is opened as often as the door alone opens it, in the dialog and when the page is drawn, and
// the piece holds the picture's bytes, through a second OK of the dialog too. Before, the
// dialog's editor read the file through Qt's own loader, decoded whole, and the piece kept only its
// name, read again wherever the header was drawn.
TEST_F(ReadOnceTest, APicturePastedIntoAHeaderOrFooterIsReadByItsDoorAlone)
{
    const QString jpeg = userFile(QStringLiteral("crest.jpg"), testsupport::photoJpeg(400, 300, 6));
    const int alone = doorOpens(jpeg, FileDoor::PastedList);
    const struct {
        const char* what;
        const char* editor;
        bool html;
    } cases[] = {
        {"HTML in the header", "txtHeader", true},
        {"a file list in the header", "txtHeader", false},
        {"HTML in the footer", "txtFooter", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        auto window = openAt(Place::LetterPage);
        testsupport::FileOpens opens({jpeg});
        ASSERT_TRUE(opens.watching());
        for (const bool pasting : {true, false}) {
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                auto* editor = control<QTextEdit>(*dialog, QLatin1String(c.editor));
                if (pasting) {
                    QApplication::clipboard()->setMimeData(
                        c.html ? html(QStringLiteral("<p>The Smiths <img src=\"%1\"></p>").arg(QUrl::fromLocalFile(jpeg).toString()))
                               : fileList({jpeg}));
                    editor->setFocus();
                    editor->paste();
                    editor->repaint();
                }
                control<QPushButton>(*dialog, QStringLiteral("cmdButton(0)"))->click();
            });
            window->runCommand(QStringLiteral("btnHeadersAndFooters"));
            window->editor().viewport()->repaint();
            EXPECT_EQ(opens.opens(jpeg), alone);
            const QTextDocument* part =
                QLatin1String(c.editor) == QLatin1String("txtHeader") ? window->document().header.get() : window->document().footer.get();
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(picturesOf(*part).size(), 1);
            EXPECT_FALSE(picturesOf(*part).contains(sha256({}))) << "the picture's bytes held";
            // Within its room on the page: the piece's top margin is 72 pt and its bottom margin
            // 54 pt, the header and the footer half an inch off the sheet's edge.
            for (const QTextImageFormat& picture : picturesIn(*part))
                EXPECT_LE(rtf::pictureSize(*part, picture).height(), (part == window->document().header.get() ? 72 : 54) - 36 + 0.01);
        }
        EXPECT_EQ(dialogs.messageTexts(), QStringList());
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

} // namespace
