// An edit the limits refuse changes nothing, the steps to redo included, whatever the selection
// it would have replaced: none, plain text, or text touching a merge field.
#include "DesignerFixture.h"
#include "rtf/DocumentLimits.h"
#include "rtf/RtfWriter.h"

#include <QClipboard>
#include <QMimeData>
#include <QTextBlock>
#include <QTextTable>

namespace {

using namespace designertest;
using rtf::Limit;

class RefusedEditRedoTest : public DesignerTest {
protected:
    // Piece 50: a table whose first cell holds "Dear ", the name field, ", " and letters up to 30
    // short of what a cell may hold; the piece saved, and a word typed in the second cell undone.
    std::unique_ptr<frmStationeryDesign> openFullCell()
    {
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID = 50"));
        auto window = open(50, 1, 0);
        PagedTextEdit& editor = window->editor();
        QTextCursor caret = editor.textCursor();
        QTextTable* table = caret.insertTable(1, 2);
        caret = table->cellAt(0, 0).firstCursorPosition();
        caret.insertText(QStringLiteral("Dear "));
        editor.setTextCursor(caret);
        window->runCommand(QStringLiteral("btnName"));
        caret = editor.textCursor();
        const int held = caret.block().length() - 1;
        caret.insertText(QStringLiteral(", ") + QString(rtf::Limits()[Limit::ParagraphCharacters] - held - 32, QLatin1Char('x')));
        window->runCommand(QStringLiteral("btnSave"));
        editor.setTextCursor(table->cellAt(0, 1).firstCursorPosition());
        type(*window, QStringLiteral("Hello"));
        window->runCommand(QStringLiteral("btnUndo"));
        EXPECT_TRUE(editor.document()->isRedoAvailable());
        return window;
    }

    void paste(frmStationeryDesign& window, QMimeData* data)
    {
        QApplication::clipboard()->setMimeData(data);
        window.runCommand(QStringLiteral("btnPaste"));
    }
};

enum class Selected { Nothing, PlainText, TouchingTheField };

// Each door an edit comes by, refused over each kind of selection in the full cell: the sentence
// said once, the text as it was, and Redo brings back the word undone before.
TEST_F(RefusedEditRedoTest, ARefusedEditOverAnySelectionLeavesRedoAsItWas)
{
    const QString letters(40, QLatin1Char('y'));
    const struct {
        const char* what;
        std::function<void(frmStationeryDesign&)> edit;
        QString sentence; // what the message ends with
    } edits[] = {
        {"letters pasted past what a cell holds",
         [&](frmStationeryDesign& window) {
             auto* data = new QMimeData;
             data->setText(letters + letters);
             paste(window, data);
         },
         rtf::refusal(Limit::ParagraphCharacters)},
        {"a table pasted into the cell",
         [&](frmStationeryDesign& window) {
             auto* data = new QMimeData;
             data->setHtml(QStringLiteral("<table><tr><td>Table 1</td><td>Seat 2</td></tr></table>"));
             paste(window, data);
         },
         rtf::refusal(Limit::TablesInCells)},
        {"Insert Text of a text file past what a cell holds",
         [&](frmStationeryDesign& window) {
             dialogs.files = {userFile(QStringLiteral("long.txt"), (letters + letters).toUtf8())};
             window.runCommand(QStringLiteral("btnText"));
         },
         rtf::refusal(Limit::ParagraphCharacters)},
    };
    const std::pair<Selected, const char*> selections[] = {
        {Selected::Nothing, "no selection"},
        {Selected::PlainText, "a plain selection"},
        {Selected::TouchingTheField, "a selection touching the name field"},
    };
    for (const auto& test : edits)
        for (const auto& [selected, selectionName] : selections) {
            SCOPED_TRACE(testing::Message() << test.what << ", " << selectionName);
            auto window = openFullCell();
            PagedTextEdit& editor = window->editor();
            // In "Dear <Guest's Name Here>, xx...": from the 'a' of "Dear", or from a letter x.
            const QTextBlock cell = editor.document()->findBlockByNumber(1);
            QTextCursor caret(cell);
            caret.setPosition(cell.position() + (selected == Selected::TouchingTheField ? 2 : 40));
            if (selected != Selected::Nothing)
                caret.setPosition(caret.position() + 6, QTextCursor::KeepAnchor);
            editor.setTextCursor(caret);
            const QByteArray before = rtf::write(window->document());
            const int undoSteps = editor.document()->availableUndoSteps();
            dialogs.messages.clear();

            test.edit(*window);
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_TRUE(dialogs.lastText().endsWith(test.sentence)) << qPrintable(dialogs.lastText());
            EXPECT_EQ(rtf::write(window->document()), before);
            EXPECT_EQ(editor.document()->availableUndoSteps(), undoSteps);
            EXPECT_TRUE(editor.document()->isRedoAvailable());
            window->runCommand(QStringLiteral("btnRedo"));
            EXPECT_TRUE(editor.toPlainText().contains(QLatin1String("Hello")));
            dialogs.answers = {MsgAnswer::No};
            window->close();
        }
}

} // namespace
