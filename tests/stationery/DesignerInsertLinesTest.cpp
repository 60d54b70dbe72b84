// Whatever goes in right after a photo stands as typed text stands: a merge field, a file's text, a
// paste or a drop goes on a line below the photo at once, so the piece saved and opened again has
// the pages, the lines and the places it had before Save.
#include "DesignerFixture.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfReader.h"
#include "support/PhotoFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QScrollBar>
#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>

namespace insertlines {

using namespace designertest;

enum class Door {
    NameField, MenuSelection, TableName, SeatNumber, InsertText, InsertTextRtf, PasteText, PasteHtml, Drop, Typed
};
enum class Piece { Letter, A6, ThankYouNotes, EscortCard, TableCell };

// A line of the laid-out text: its letters (a picture P, a line break |), its page and place.
struct Line {
    QString text;
    int page = 0;
    double top = 0;
    double left = 0;
};

class InsertLinesTest : public DesignerTest {
protected:
    // The piece opened as the couple has it, the caret where the photo goes.
    std::unique_ptr<frmStationeryDesign> openPiece(Piece piece, int& id, int& kind)
    {
        id = piece == Piece::ThankYouNotes || piece == Piece::EscortCard ? 51 : 50;
        switch (piece) {
        case Piece::Letter:
        case Piece::TableCell:
            kind = 1;
            exec(QStringLiteral("UPDATE StationerySetup SET Document = '', Width = 12240, Height = 15840 WHERE StationeryID = 50"));
            break;
        case Piece::A6:
            kind = 1;
            exec(QStringLiteral("UPDATE StationerySetup SET Document = '', Width = 5953, Height = 8391 WHERE StationeryID = 50"));
            break;
        case Piece::ThankYouNotes:
            // The shipped half-page card, two to a sheet.
            kind = 10;
            exec(QStringLiteral("UPDATE StationerySetup SET Document = (SELECT Document FROM StationeryTemplates WHERE "
                                "TemplateID = 11), TemplateID = 11, LabelID = 18 WHERE StationeryID = 51"));
            break;
        case Piece::EscortCard:
            kind = 8;
            exec(QStringLiteral("UPDATE StationerySetup SET Document = (SELECT Document FROM StationeryTemplates WHERE "
                                "TemplateID = 9), TemplateID = 9, LabelID = 15, TopMargin = 0, BottomMargin = 0, "
                                "LeftMargin = 0, RightMargin = 0 WHERE StationeryID = 51"));
            break;
        }
        auto window = open(id, kind, 0);
        PagedTextEdit& editor = window->editor();
        switch (piece) {
        case Piece::Letter:
        case Piece::A6:
            type(*window, QStringLiteral("Thank you for coming!"));
            break;
        case Piece::ThankYouNotes: {
            const QTextCursor day = editor.document()->find(QStringLiteral("on our day."));
            EXPECT_FALSE(day.isNull());
            QTextCursor caret(editor.document());
            caret.setPosition(day.selectionEnd());
            editor.setTextCursor(caret);
            break;
        }
        case Piece::EscortCard:
            editor.moveCursor(QTextCursor::End);
            break;
        case Piece::TableCell:
            if (QTextTable* table = insertTable(*window)) {
                editor.setTextCursor(table->cellAt(0, 0).firstCursorPosition());
                type(*window, QStringLiteral("Seating"));
            }
            break;
        }
        return window;
    }

    static void paste(frmStationeryDesign& window, QMimeData* data)
    {
        QApplication::clipboard()->setMimeData(data);
        window.runCommand(QStringLiteral("btnPaste"));
    }

    // `data` dropped at the caret, as a drag from another program ends there.
    static void drop(frmStationeryDesign& window, QMimeData* data)
    {
        PagedTextEdit& editor = window.editor();
        const QPointF at = editor.documentToView(QRectF(editor.cursorRect())
                                                     .translated(editor.horizontalScrollBar()->value(),
                                                                 editor.verticalScrollBar()->value())
                                                     .center());
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.viewport(), &enter);
        QDropEvent event(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.viewport(), &event);
        delete data;
    }

    // What the door puts in right after the photo; the text that stands there afterwards.
    QString bring(frmStationeryDesign& window, Door door)
    {
        const QString words = QStringLiteral("with love");
        switch (door) {
        case Door::NameField: window.runCommand(QStringLiteral("btnName")); return QStringLiteral("<Guest's Name Here>");
        case Door::MenuSelection: window.runCommand(QStringLiteral("btnMenuSelection")); return QStringLiteral("<Menu Selection>");
        case Door::TableName: window.runCommand(QStringLiteral("btnTableName")); return QStringLiteral("<Table#>");
        case Door::SeatNumber: window.runCommand(QStringLiteral("btnSeatNumber")); return QStringLiteral("<Seat#>");
        case Door::InsertText:
        case Door::InsertTextRtf:
            dialogs.files = {door == Door::InsertText
                                 ? userFile(QStringLiteral("words.txt"), words.toUtf8())
                                 : userFile(QStringLiteral("words.rtf"), "{\\rtf1\\ansi {\\i " + words.toUtf8() + "}}")};
            window.runCommand(QStringLiteral("btnText"));
            return words;
        case Door::PasteText:
        case Door::PasteHtml:
        case Door::Drop: {
            auto* data = new QMimeData;
            if (door == Door::PasteHtml)
                data->setHtml(QStringLiteral("<b>%1</b>").arg(words));
            else
                data->setText(words);
            door == Door::Drop ? drop(window, data) : paste(window, data);
            return words;
        }
        case Door::Typed: type(window, words); return words;
        }
        return {};
    }

    // Every line of the editor's laid-out text, in order, table cells among the paragraphs.
    static std::vector<Line> linesOf(const PagedTextEdit& editor)
    {
        std::vector<Line> lines;
        QTextDocument& text = *editor.document();
        text.documentLayout()->documentSize();
        const double page = editor.pageSize().height();
        for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
            const QRectF box = text.documentLayout()->blockBoundingRect(block);
            const QTextLayout* layout = block.layout();
            for (int at = 0; layout && at < layout->lineCount(); ++at) {
                const QTextLine line = layout->lineAt(at);
                QString letters = block.text().mid(line.textStart(), line.textLength());
                letters.replace(QChar::ObjectReplacementCharacter, QLatin1Char('P')).replace(QChar::LineSeparator, QLatin1Char('|'));
                const double top = box.top() + line.y();
                lines.push_back({letters, int(top / page), top, box.left() + line.x() + line.cursorToX(0)});
            }
        }
        return lines;
    }
};

// Insert > Picture of a portrait photo, then each door right after it, on each piece: what came in
// stands on a line below the photo at once; Save and open again give the same lines, places and
// pages, and Undo takes the insertion back with its line break.
TEST_F(InsertLinesTest, WhatGoesInAfterAPhotoStandsAsItWillBeReadBack)
{
    const QByteArray photo = testsupport::photoJpeg(900, 1200, 7);
    const Door doors[] = {Door::NameField, Door::MenuSelection, Door::TableName, Door::SeatNumber, Door::InsertText,
                          Door::InsertTextRtf, Door::PasteText, Door::PasteHtml, Door::Drop, Door::Typed};
    const char* doorNames[] = {"Name Field", "Menu Selection", "Table Name", "Seat Number", "Insert Text", "Insert Text of RTF",
                               "a paste of text", "a paste of HTML", "a drop of text", "typed"};
    const std::pair<Piece, const char*> pieces[] = {{Piece::ThankYouNotes, "Thank You Notes"},
                                                    {Piece::Letter, "a letter page"},
                                                    {Piece::A6, "an A6 page"},
                                                    {Piece::EscortCard, "an Escort Card"},
                                                    {Piece::TableCell, "a table cell"}};
    for (const auto& [piece, pieceName] : pieces) {
        for (size_t d = 0; d < std::size(doors); ++d) {
            SCOPED_TRACE(QStringLiteral("%1 after a photo on %2").arg(QLatin1String(doorNames[d]), QLatin1String(pieceName)).toStdString());
            dialogs.messages.clear();
            int id = 0;
            int type = 0;
            auto window = openPiece(piece, id, type);
            PagedTextEdit& editor = window->editor();
            dialogs.files = {userFile(QStringLiteral("portrait.jpg"), photo)};
            window->runCommand(QStringLiteral("btnAtCaretPosition"));
            const std::vector<Line> withPhoto = linesOf(editor);
            const int photoAt = editor.textCursor().position() - 1;
            ASSERT_EQ(editor.document()->characterAt(photoAt), QChar::ObjectReplacementCharacter);
            const QString brought = bring(*window, doors[d]);

            // On a line of its own at once, the photo's line ending with the photo.
            const QString after = editor.document()->toRawText().mid(photoAt, brought.size() + 2);
            EXPECT_EQ(after, QString(QChar::ObjectReplacementCharacter) + QChar::LineSeparator + brought);
            const std::vector<Line> before = linesOf(editor);
            const int pages = editor.pageCount();
            for (const QString& said : dialogs.messageTexts())
                EXPECT_TRUE(said.contains(QLatin1String("now runs to")))
                    << qPrintable(said);

            window->runCommand(QStringLiteral("btnSave"));
            // As the stationery window's sheet and the print preview read it: no break put in.
            rtf::Document stored;
            ASSERT_TRUE(rtf::readStored(row(QStringLiteral("SELECT Document FROM StationerySetup WHERE StationeryID = %1")
                                                .arg(id))
                                            .value(0),
                                        stored)
                            .ok());
            EXPECT_EQ(stored.body->toRawText(), editor.document()->toRawText());
            auto again = open(id, type, 0);
            const std::vector<Line> reopened = linesOf(again->editor());
            EXPECT_EQ(again->editor().pageCount(), pages) << "opened again";
            ASSERT_EQ(reopened.size(), before.size()) << "opened again";
            for (size_t at = 0; at < before.size(); ++at) {
                SCOPED_TRACE(qPrintable(before[at].text));
                EXPECT_EQ(reopened[at].text, before[at].text);
                EXPECT_EQ(reopened[at].page, before[at].page);
                EXPECT_NEAR(reopened[at].top, before[at].top, 0.5);
                EXPECT_NEAR(reopened[at].left, before[at].left, 0.5);
            }
            dialogs.answers = {MsgAnswer::No};
            again->close();

            // One Undo takes the field back with its break: the photo's lines as they were.
            if (doors[d] == Door::NameField || doors[d] == Door::SeatNumber) {
                window->runCommand(QStringLiteral("btnUndo"));
                const std::vector<Line> undone = linesOf(editor);
                ASSERT_EQ(undone.size(), withPhoto.size());
                for (size_t at = 0; at < undone.size(); ++at)
                    EXPECT_EQ(undone[at].text, withPhoto[at].text);
            }
            dialogs.answers = {MsgAnswer::No};
            window->close();
        }
    }
}

// With a step to redo, a field is tried on a copy of the piece first: there too it goes in as text
// beside the photo, not as a copy of the photo for each of its letters, which counted twenty
// photos' pixels against the piece and refused it.
TEST_F(InsertLinesTest, AFieldAfterAPhotoIsNotRefusedWhereThereIsAStepToRedo)
{
    int id = 0;
    int kind = 0;
    auto window = openPiece(Piece::Letter, id, kind);
    PagedTextEdit& editor = window->editor();
    dialogs.files = {userFile(QStringLiteral("portrait.jpg"), testsupport::photoJpeg(1500, 2000, 9))};
    window->runCommand(QStringLiteral("btnAtCaretPosition"));
    type(*window, QStringLiteral("x"));
    window->runCommand(QStringLiteral("btnUndo"));
    ASSERT_TRUE(editor.document()->isRedoAvailable());
    dialogs.messages.clear();
    for (const char* field : {"btnName", "btnSeatNumber"}) {
        SCOPED_TRACE(field);
        editor.moveCursor(QTextCursor::End);
        window->runCommand(QLatin1String(field));
        EXPECT_TRUE(dialogs.messageTexts().isEmpty()) << qPrintable(dialogs.messageTexts().join(QLatin1Char('|')));
    }
    EXPECT_EQ(rtf::fields(*editor.document()).size(), 2u);
    EXPECT_TRUE(editor.document()->toRawText().endsWith(QStringLiteral("<Guest's Name Here><Seat#>")));
    dialogs.answers = {MsgAnswer::No};
    window->close();
}

} // namespace insertlines
