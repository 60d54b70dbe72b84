// View > Headers and Footers on a card: a picture pasted, dropped or inserted into the header or
// the footer goes in through the designer's own door, at the size that door places it (not a point
// high), its bytes kept through OK, Save and reopening; what it refuses is said in the designer's
// own words.
// At OK a header the card has no room for is said, and the piece's limits are counted over its
// body, header and footer together.
#include "platform/CardSpace.h"
#include "PicturePlaces.h"
#include "rtf/DocumentLimits.h"
#include "rtf/DocumentPictures.h"
#include "rtf/HeaderFooterPlaces.h"
#include "rtf/InsertedPictures.h"
#include "rtf/RtfDocument.h"
#include "support/PdfPictures.h"

#include <QLocale>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

namespace {

using namespace designertest;

class HeaderPartsTest : public PlacesTest {
protected:
    // Opens View > Headers and Footers on `window` and runs `edit` on the dialog in its own event loop.
    static void inHeadersAndFooters(frmStationeryDesign& window, const std::function<void(QDialog&)>& edit)
    {
        bool shown = false;
        QTimer::singleShot(0, [&edit, &shown] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = true;
            edit(*dialog);
        });
        window.runCommand(QStringLiteral("btnHeadersAndFooters"));
        EXPECT_TRUE(shown) << "the dialog was shown";
    }
    static void clickOk(QDialog& dialog) { control<QPushButton>(dialog, QStringLiteral("cmdButton(0)"))->click(); }
    static void clickCancel(QDialog& dialog) { control<QPushButton>(dialog, QStringLiteral("cmdButton(1)"))->click(); }

    // Drops `data` on `editor` as a drag from another program ends there.
    static void dropOn(QTextEdit& editor, QMimeData* data)
    {
        const QPoint at(4, 4);
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.viewport(), &enter);
        QDropEvent event(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.viewport(), &event);
        delete data;
    }
};

enum class PartDoor { PastedFile, DroppedFile, PastedHtml, Inserted };

TEST_F(HeaderPartsTest, APictureBroughtIntoACardsHeaderOrFooterComesThroughTheDesignersDoor)
{
    // 60 x 40 pixels: a small crest, which fits the room a place card gives its header whole.
    const QByteArray crest = testsupport::pngOf(60, 40, Qt::darkGreen);
    const QString file = userFile(QStringLiteral("crest.png"), crest);
    const QSizeF card(252, 288);
    const struct {
        const char* what;
        const char* editor;
        PartDoor door;
    } cases[] = {
        {"pasted into the header as a file", "txtHeader", PartDoor::PastedFile},
        {"dropped on the header", "txtHeader", PartDoor::DroppedFile},
        {"pasted into the footer as a web page's picture", "txtFooter", PartDoor::PastedHtml},
        {"dropped on the footer", "txtFooter", PartDoor::DroppedFile},
        {"Insert Picture with the caret in the footer", "txtFooter", PartDoor::Inserted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        auto window = openAt(Place::SheetPiece);
        ASSERT_EQ(window->editor().pageSize(), card);
        const bool header = QLatin1String(c.editor) == QLatin1String("txtHeader");
        inHeadersAndFooters(*window, [&](QDialog& dialog) {
            auto* editor = control<QTextEdit>(dialog, QLatin1String(c.editor));
            editor->setFocus();
            QTest::keyClicks(editor, QStringLiteral("Smiths "));
            if (c.door == PartDoor::Inserted) {
                dialogs.files = {file};
                control<QPushButton>(dialog, QStringLiteral("cmdPicture"))->click();
                clickOk(dialog);
                return;
            }
            auto* data = new QMimeData;
            if (c.door == PartDoor::PastedHtml)
                data->setHtml(QStringLiteral("<p><img src=\"%1\"></p>").arg(QUrl::fromLocalFile(file).toString()));
            else
                data->setUrls({QUrl::fromLocalFile(file)});
            if (c.door == PartDoor::DroppedFile) {
                dropOn(*editor, data);
            } else {
                QApplication::clipboard()->setMimeData(data);
                editor->paste();
            }
            clickOk(dialog);
        });
        EXPECT_EQ(dialogs.messageTexts(), QStringList());
        // Placed as the one door places it in the part's room on the card, not shrunk to a point: at
        // least the least room a part's picture is given.
        const QSizeF placed = rtf::insertedPicture(crest, rtf::headerFooterRoom(card, platform::cardInnerMargins(), header)).points;
        ASSERT_GE(placed.height(), rtf::SmallestHeaderRoom - 0.5);
        const auto partOf = [header](const frmStationeryDesign& designer) {
            return header ? designer.document().header.get() : designer.document().footer.get();
        };
        for (const bool reopened : {false, true}) {
            SCOPED_TRACE(reopened ? "saved and reopened" : "after OK");
            const QTextDocument* part = partOf(*window);
            ASSERT_NE(part, nullptr);
            const std::vector<QTextImageFormat> pictures = picturesIn(*part);
            ASSERT_EQ(pictures.size(), 1u);
            EXPECT_EQ(rtf::pictureSize(*part, pictures.front()), placed);
            EXPECT_FALSE(rtf::pictureBytes(*part, pictures.front()).isEmpty()) << "the picture's bytes kept";
            if (!reopened) {
                window->runCommand(QStringLiteral("btnSave"));
                window->close();
                window = open(51, 7, 0);
            }
        }
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

// A click into an empty part, then Insert Picture, Paste or a drop there: the picture goes into the
// part clicked, the other left as it was. Before, a click into the empty footer moved no caret and
// Insert Picture put the picture into the header, whose caret had last moved.
TEST_F(HeaderPartsTest, APictureGoesIntoThePartLastClickedThoughItIsEmpty)
{
    const QByteArray crest = testsupport::pngOf(60, 40, Qt::darkGreen);
    const QString file = userFile(QStringLiteral("crest.png"), crest);
    for (const bool intoFooter : {true, false}) {
        for (const PartDoor door : {PartDoor::Inserted, PartDoor::PastedFile, PartDoor::DroppedFile}) {
            SCOPED_TRACE(intoFooter ? "the empty footer clicked" : "the empty header clicked");
            SCOPED_TRACE(door == PartDoor::Inserted ? "Insert Picture" : door == PartDoor::PastedFile ? "Ctrl+V" : "a drop");
            auto window = openAt(Place::SheetPiece);
            inHeadersAndFooters(*window, [&](QDialog& dialog) {
                auto* header = control<QTextEdit>(dialog, QStringLiteral("txtHeader"));
                auto* footer = control<QTextEdit>(dialog, QStringLiteral("txtFooter"));
                QTextEdit* clicked = intoFooter ? footer : header;
                QTextEdit* other = intoFooter ? header : footer;
                dialog.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
                // The other part's caret moved last: the couple typed there.
                other->setFocus();
                QTest::keyClicks(other, QStringLiteral("Smiths"));
                QTest::mouseClick(clicked->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
                ASSERT_TRUE(clicked->hasFocus());
                if (door == PartDoor::Inserted) {
                    dialogs.files = {file};
                    control<QPushButton>(dialog, QStringLiteral("cmdPicture"))->click();
                } else if (door == PartDoor::PastedFile) {
                    QApplication::clipboard()->setMimeData(fileList({file}));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
                } else {
                    dropOn(*clicked, fileList({file}));
                }
                EXPECT_EQ(picturesIn(*clicked->document()).size(), 1u);
                EXPECT_EQ(picturesIn(*other->document()).size(), 0u);
                EXPECT_EQ(other->toPlainText(), QStringLiteral("Smiths"));
                clickOk(dialog);
            });
            const QTextDocument* part = intoFooter ? window->document().footer.get() : window->document().header.get();
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(picturesIn(*part).size(), 1u);
            dialogs.answers = {MsgAnswer::No};
            window->close();
        }
    }
}

// What the door refuses in a header is said in the designer's own words, as in the body; a header
// the card has no room for is said at OK and the dialog stays open; and the limits count the body,
// the header and the footer together.
TEST_F(HeaderPartsTest, AHeaderIsRefusedAtOkAsTheDesignerRefusesItsBody)
{
    const QString damaged = userFile(QStringLiteral("torn.png"), testsupport::pngOf(60, 40, Qt::darkGreen).left(60));
    {
        SCOPED_TRACE("a damaged picture pasted into the header");
        auto window = openAt(Place::SheetPiece);
        // The body's own sentence for the same file.
        dialogs.messages.clear();
        paste(*window, fileList({damaged}));
        const QStringList bodySaid = dialogs.messageTexts();
        ASSERT_EQ(bodySaid.size(), 1);
        EXPECT_TRUE(bodySaid.front().startsWith(QStringLiteral("Cannot Insert image: torn.png."))) << bodySaid.front().toStdString();
        dialogs.messages.clear();
        inHeadersAndFooters(*window, [&](QDialog& dialog) {
            auto* editor = control<QTextEdit>(dialog, QStringLiteral("txtHeader"));
            QApplication::clipboard()->setMimeData(fileList({damaged}));
            editor->setFocus();
            editor->paste();
            EXPECT_TRUE(rtf::standingPictures(*editor->document()).empty());
            clickOk(dialog);
        });
        EXPECT_EQ(dialogs.messageTexts(), bodySaid);
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "eight lines in a place card's header, in German" : "eight lines in a place card's header");
        const QLocale before;
        if (german)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        auto window = openAt(Place::SheetPiece);
        dialogs.messages.clear();
        inHeadersAndFooters(*window, [&](QDialog& dialog) {
            auto* editor = control<QTextEdit>(dialog, QStringLiteral("txtHeader"));
            editor->setPlainText(QStringLiteral("Line\nLine\nLine\nLine\nLine\nLine\nLine\nLine"));
            clickOk(dialog);
            ASSERT_EQ(dialogs.messageTexts().size(), 1);
            const QString said = dialogs.messageTexts().front();
            EXPECT_TRUE(said.startsWith(QStringLiteral("The card has no room for the header: it is "))) << said.toStdString();
            // Its lengths in the couple's own numbers.
            const QRegularExpression length(german ? QStringLiteral("\\d,\\d\\d in\\.") : QStringLiteral("\\d\\.\\d\\d in\\."));
            EXPECT_EQ(said.count(length), 2) << said.toStdString();
            EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
            clickCancel(dialog);
        });
        QLocale::setDefault(before);
        EXPECT_EQ(window->document().header, nullptr);
        EXPECT_FALSE(window->documentChanged());
        window->close();
    }
    {
        SCOPED_TRACE("a header that carries the page's body past the characters it may hold");
        auto window = openAt(Place::LetterPage);
        // 150,000 letters in the body, 60,000 more in the header: each alone within the limit.
        const QString line = QString(99, QLatin1Char('x')) + QLatin1Char(' ');
        QTextCursor(window->editor().document()).insertText(QStringList(1500, line).join(QLatin1Char('\n')));
        ASSERT_LT(window->editor().counts()[rtf::Limit::Characters], 200000);
        dialogs.messages.clear();
        inHeadersAndFooters(*window, [&](QDialog& dialog) {
            auto* editor = control<QTextEdit>(dialog, QStringLiteral("txtHeader"));
            editor->setPlainText(QStringList(600, line).join(QLatin1Char('\n')));
            clickOk(dialog);
            EXPECT_EQ(dialogs.messageTexts(), QStringList{rtf::refusal(rtf::Limit::Characters)});
            EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
            clickCancel(dialog);
        });
        EXPECT_EQ(window->document().header, nullptr);
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

} // namespace
