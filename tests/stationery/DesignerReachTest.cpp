// The whole page in reach: after any edit the designer's scroll bar reaches the foot of the last
// page, at every zoom, and the view follows the caret to wherever the edit left it.
#include "DesignerFixture.h"
#include "support/PhotoFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace {

using namespace designertest;

class ReachTest : public DesignerTest {
protected:
    // The designer maximised on a screen of 1024 by 768, as a couple has it.
    std::unique_ptr<frmStationeryDesign> openLetter(const QString& stored = {})
    {
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '%1' WHERE StationeryID = 50").arg(stored));
        auto window = open(50, 1, 0);
        window->resize(1024, 740);
        QApplication::processEvents();
        return window;
    }

    // The view's point of the document point `point`, after the events the edit left are handled.
    static QPointF shown(PagedTextEdit& editor, QPointF point)
    {
        QApplication::processEvents();
        return editor.documentToView(point);
    }

    // Where the caret's line stands in the document (points): its top and foot.
    static std::pair<double, double> caretLine(const PagedTextEdit& editor)
    {
        const QTextCursor caret = editor.textCursor();
        const QTextBlock block = caret.block();
        const double top = editor.document()->documentLayout()->blockBoundingRect(block).top();
        const QTextLine line = block.layout()->lineForTextPosition(caret.positionInBlock());
        return {top + line.y(), top + line.y() + line.height()};
    }

    // The scroll bar at its end shows the foot of the last page; at its start, the first page's top.
    // The view is left where it was.
    static void expectWholeRange(PagedTextEdit& editor)
    {
        QApplication::processEvents();
        QScrollBar& bar = *editor.verticalScrollBar();
        const int was = bar.value();
        const double foot = editor.pageCount() * editor.pageSize().height();
        bar.setValue(bar.maximum());
        const double footShown = shown(editor, QPointF(0, foot - 0.01)).y();
        EXPECT_LE(footShown, editor.viewport()->height()) << "the last page's foot is out of reach";
        EXPECT_GT(footShown, editor.viewport()->height() - 60) << "the range runs on past the last page";
        bar.setValue(bar.minimum());
        EXPECT_GE(shown(editor, QPointF(0, 0)).y(), 0);
        bar.setValue(was);
    }

    // The caret's line stands in the view.
    static void expectCaretInView(PagedTextEdit& editor)
    {
        QApplication::processEvents();
        const auto [top, foot] = caretLine(editor);
        EXPECT_GE(shown(editor, QPointF(0, top)).y(), 0) << "the caret is above the view";
        EXPECT_LE(shown(editor, QPointF(0, foot)).y(), editor.viewport()->height()) << "the caret is below the view";
    }

    void insertPicture(frmStationeryDesign& window, const QByteArray& bytes)
    {
        dialogs.files = {userFile(QStringLiteral("photo.jpg"), bytes)};
        window.runCommand(QStringLiteral("btnAtCaretPosition"));
    }
};

// Every door an edit comes by, at 100 % and 50 %: the range covers every page afterwards, and after
// Undo and Redo of it; Ctrl+End brings the end of the text into view.
TEST_F(ReachTest, AfterEveryEditTheScrollBarReachesTheLastPagesFoot)
{
    const QByteArray photo = testsupport::photoJpeg(1200, 900, 3);
    const struct {
        const char* what;
        std::function<void(frmStationeryDesign&)> edit;
    } edits[] = {
        {"Insert > Picture below the text",
         [&](frmStationeryDesign& window) { insertPicture(window, photo); }},
        {"a pasted photo",
         [&](frmStationeryDesign& window) {
             auto* data = new QMimeData;
             data->setData(QStringLiteral("image/jpeg"), photo);
             QApplication::clipboard()->setMimeData(data);
             window.runCommand(QStringLiteral("btnPaste"));
         }},
        {"a table with a photo in its cell",
         [&](frmStationeryDesign& window) {
             QTextCursor caret = window.editor().textCursor();
             QTextTable* table = caret.insertTable(2, 2);
             window.editor().setTextCursor(table->cellAt(0, 0).firstCursorPosition());
             insertPicture(window, photo);
             QTextCursor last = table->cellAt(1, 1).firstCursorPosition();
             window.editor().setTextCursor(last);
             type(window, QStringLiteral("Line 13"));
         }},
        {"lines typed to a second page",
         [](frmStationeryDesign& window) {
             for (int line = 0; line < 40; ++line)
                 type(window, QStringLiteral("Line %1\r").arg(line));
         }},
    };
    for (const int zoom : {100, 50}) {
        for (const auto& test : edits) {
            SCOPED_TRACE(testing::Message() << test.what << " at " << zoom << " %");
            dialogs.messages.clear();
            auto window = openLetter();
            PagedTextEdit& editor = window->editor();
            window->runCommand(QStringLiteral("btn%1%").arg(zoom));
            type(*window, QStringLiteral("Thank you for coming!\r"));
            expectWholeRange(editor);
            test.edit(*window);
            expectWholeRange(editor);
            expectCaretInView(editor);
            QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
            expectCaretInView(editor);
            window->runCommand(QStringLiteral("btnUndo"));
            expectWholeRange(editor);
            expectCaretInView(editor);
            window->runCommand(QStringLiteral("btnRedo"));
            expectWholeRange(editor);
            expectCaretInView(editor);
            dialogs.answers = {MsgAnswer::No};
            window->close();
        }
    }
}

} // namespace

namespace {

// A click or an arrow key on a line in view leaves the view where it is: only a caret leaving the
// view moves it, on any page and at any zoom.
TEST_F(ReachTest, ACaretMovedWithinTheViewLeavesTheViewWhereItIs)
{
    for (const int zoom : {100, 50}) {
        SCOPED_TRACE(zoom);
        auto window = openLetter();
        PagedTextEdit& editor = window->editor();
        window->runCommand(QStringLiteral("btn%1%").arg(zoom));
        for (int line = 0; line < 80; ++line)
            type(*window, QStringLiteral("Line %1\r").arg(line));
        QApplication::processEvents();
        QScrollBar& bar = *editor.verticalScrollBar();
        bar.setValue(bar.maximum() / 2);
        QApplication::processEvents();
        const int shownFrom = bar.value();
        // The line in the middle of the view.
        const QPointF middle = editor.viewToDocument(QPointF(200, editor.viewport()->height() / 2));
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, editor.documentToView(middle).toPoint());
        QApplication::processEvents();
        EXPECT_EQ(bar.value(), shownFrom) << "a click";
        QTest::keyClick(&editor, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(bar.value(), shownFrom) << "an arrow key";
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

} // namespace
