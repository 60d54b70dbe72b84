// A picture put in at the caret stands in the paragraph there as that paragraph is made, and the
// line it follows keeps its own height; a table pasted with tables in its cells goes in as the
// reader reads such a table; undoing back to the saved text leaves nothing to save.
#include "DesignerFixture.h"
#include "reportlib/PdfText.h"
#include "rtf/DocumentLimits.h"
#include "rtf/ParagraphSpacing.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfWriter.h"
#include "stationery/frmDesignerDialogs.h"
#include "stationery/frmTableDlg.h"
#include "platform/WindowKit.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"

#include <QClipboard>
#include <QMimeData>
#include <QTextBlock>
#include <QToolButton>

namespace {

using namespace designertest;

class PictureLinesTest : public DesignerTest {
protected:
    // Inserts the file through Insert > Picture, in the line at the caret.
    void insert(frmStationeryDesign& window, const QByteArray& bytes)
    {
        dialogs.files = {userFile(QStringLiteral("photo.jpg"), bytes)};
        window.runCommand(QStringLiteral("btnAtCaretPosition"));
    }

    QString printToPdf(frmStationeryDesign& window, const QString& name)
    {
        const QString pdf = QDir(userFiles.path()).filePath(name);
        window.setPageSinkFactory(pdfSink(pdf));
        dialogs.printAnswers = {true};
        window.runCommand(QStringLiteral("btnPrint"));
        return pdf;
    }

    // The middle of the printed line that starts with the word `first` and ends with `last`, in
    // points from the page's left edge.
    static double middleOf(const std::vector<pdftext::Word>& words, const QString& first, const QString& last)
    {
        const pdftext::Word* from = pdftext::find(words, first);
        const pdftext::Word* to = pdftext::find(words, last);
        EXPECT_TRUE(from && to) << qPrintable(first) << " " << qPrintable(last);
        return from && to ? (from->left + to->right) / 2 : 0;
    }

    static int pdfPages(const QString& pdf) { return int(pdftext::layoutText(pdf).count(QLatin1Char('\f'))); }
};

constexpr int LetterTwips[] = {12240, 15840};
constexpr int A6Twips[] = {5953, 8391}; // 105 by 148 mm

// The Escort Card's name stands centred, 0.4 points below the card's inner top space: a picture put in
// before it (where the document begins) or before the card's second line keeps that paragraph's
// alignment and spacing in the designer, in what is saved and on paper; undone, nothing changed.
TEST_F(PictureLinesTest, APictureKeepsTheParagraphItStandsIn)
{
    exec(QStringLiteral("UPDATE StationerySetup SET Document = (SELECT Document FROM StationeryTemplates WHERE "
                        "TemplateID = 9) WHERE StationeryID = 51"));
    // A wide picture: the words after it wrap below it, a centred line of their own.
    const QByteArray wide = testsupport::photoJpeg(600, 90);
    const struct {
        const char* what;
        int paragraph;
        const char* first; // the first and last words printed after the picture
        const char* last;
        double spaceBefore; // points
    } cases[] = {
        {"the name, where the document begins", 0, "<Guest's", "Here>", 0.4},
        {"the table and seat", 1, "Table", "<Seat#>", 8},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        dialogs.messages.clear();
        auto window = open(51, 8, 0);
        PagedTextEdit& editor = window->editor();
        const std::vector<pdftext::Word> before = pdftext::words(printToPdf(*window, QStringLiteral("before.pdf")));
        const double middle = middleOf(before, QLatin1String(test.first), QLatin1String(test.last));
        const QTextBlockFormat made = editor.document()->findBlockByNumber(test.paragraph).blockFormat();
        editor.setTextCursor(QTextCursor(editor.document()->findBlockByNumber(test.paragraph)));
        editor.setFocus();
        insert(*window, wide);
        ASSERT_TRUE(refusals().empty()) << qPrintable(refusals().join(QLatin1Char('\n')));
        const QTextBlock holding = editor.document()->findBlockByNumber(test.paragraph);
        ASSERT_TRUE(holding.text().startsWith(QChar::ObjectReplacementCharacter));
        EXPECT_EQ(holding.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_DOUBLE_EQ(rtf::spaceBefore(holding.blockFormat()).toPoints(), test.spaceBefore);
        EXPECT_TRUE(window->findChild<QToolButton*>(QStringLiteral("btnAlignCenter"))->isChecked());
        EXPECT_FALSE(window->findChild<QToolButton*>(QStringLiteral("btnAlignLeft"))->isChecked());
        // On paper the words after the picture stand where they stood, centred.
        const std::vector<pdftext::Word> after = pdftext::words(printToPdf(*window, QStringLiteral("after.pdf")));
        EXPECT_NEAR(middleOf(after, QLatin1String(test.first), QLatin1String(test.last)), middle, 0.5);

        window->runCommand(QStringLiteral("btnSave"));
        rtf::Document saved;
        ASSERT_TRUE(rtf::readStored(row(QStringLiteral("SELECT Document FROM StationerySetup WHERE StationeryID = 51"))
                                        .value(0),
                                    saved));
        const QTextBlockFormat stored = saved.body->findBlockByNumber(test.paragraph).blockFormat();
        EXPECT_EQ(stored.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_DOUBLE_EQ(rtf::spaceBefore(stored).toPoints(), test.spaceBefore);

        window->runCommand(QStringLiteral("btnUndo"));
        EXPECT_FALSE(editor.document()->findBlockByNumber(test.paragraph).text().contains(QChar::ObjectReplacementCharacter));
        EXPECT_EQ(editor.document()->findBlockByNumber(test.paragraph).blockFormat(), made);
        exec(QStringLiteral("UPDATE StationerySetup SET Document = (SELECT Document FROM StationeryTemplates WHERE "
                            "TemplateID = 9) WHERE StationeryID = 51"));
        dialogs.answers = {MsgAnswer::No};
        EXPECT_TRUE(window->close());
    }
}

// "Thank you for coming!" and then a photograph with the caret after it, on a letter page, an A6
// card, in a table's cell and on a card several to a sheet, and four photographs in a row after
// "Four photos": the line prints where it prints alone, at the top margin, the first photograph on
// its page, and the designer counts the pages that print.
TEST_F(PictureLinesTest, ALineBeforeAPictureKeepsItsPlace)
{
    enum class Where { Text, Cell };
    const struct {
        const char* what;
        int piece;
        int type;
        const int* page; // of piece 50; null: the sheet's card
        Where where;
        const char* line;
        int photos;
    } cases[] = {
        {"a letter page", 50, 1, LetterTwips, Where::Text, "Thank you for coming!", 1},
        {"an A6 card", 50, 1, A6Twips, Where::Text, "Thank you for coming!", 1},
        {"a table's cell", 50, 1, LetterTwips, Where::Cell, "Thank you for coming!", 1},
        {"a card several to a sheet", 51, 7, nullptr, Where::Text, "Thank you for coming!", 1},
        {"four in a row on a letter page", 50, 1, LetterTwips, Where::Text, "Four photos", 4},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        dialogs.messages.clear();
        if (test.page)
            exec(QStringLiteral("UPDATE StationerySetup SET Width = %1, Height = %2 WHERE StationeryID = 50")
                     .arg(test.page[0])
                     .arg(test.page[1]));
        auto window = open(test.piece, test.type, 0);
        PagedTextEdit& editor = window->editor();
        if (test.where == Where::Cell) {
            QTextCursor caret = editor.textCursor();
            QTextTableFormat grid;
            grid.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            grid.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 50),
                                            QTextLength(QTextLength::PercentageLength, 50)});
            editor.setTextCursor(caret.insertTable(1, 2, grid)->cellAt(0, 0).firstCursorPosition());
        }
        type(*window, QLatin1String(test.line));
        const QString firstWord = QString::fromLatin1(test.line).section(QLatin1Char(' '), 0, 0);
        const pdftext::Word alone = *pdftext::find(pdftext::words(printToPdf(*window, QStringLiteral("alone.pdf"))), firstWord);
        for (int photo = 0; photo < test.photos; ++photo)
            insert(*window, testsupport::phonePhoto());
        ASSERT_TRUE(refusals().empty()) << qPrintable(refusals().join(QLatin1Char('\n')));

        const QString pdf = printToPdf(*window, QStringLiteral("photos.pdf"));
        const std::vector<pdftext::Word> words = pdftext::words(pdf);
        const pdftext::Word* line = pdftext::find(words, firstWord);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->page, 0);
        EXPECT_NEAR(line->top, alone.top, 0.5);
        EXPECT_NEAR(line->left, alone.left, 0.5);
        const std::vector<testsupport::PdfImage> images = testsupport::pdfImages(pdf);
        // Each photograph at least once (a page draws the pictures beside it too, cut away).
        ASSERT_GE(images.size(), size_t(test.photos));
        EXPECT_EQ(images[0].page, 1) << "the first photograph on the line's page";
        EXPECT_EQ(pdfPages(pdf), editor.pageCount());
        dialogs.answers = {MsgAnswer::No};
        EXPECT_TRUE(window->close());
    }
}

// A table copied from a web page holds layout tables in its cells: pasted with the caret outside any
// table it goes in, each inner table's cells as paragraphs of the cell that held it, every word once;
// with the caret in a cell it is refused, by the sentence that says where to put the caret.
TEST_F(PictureLinesTest, ANestedTablePastedGoesInAsTheReaderReadsIt)
{
    const QString nested = QStringLiteral(
        "<table><tr><td>Menu<table><tr><td>Soup</td><td>Fish</td></tr><tr><td>Cake</td><td>"
        "<table><tr><td>Tea</td></tr></table></td></tr></table></td><td>Seating</td></tr></table>");
    auto window = open(50, 1, 0);
    PagedTextEdit& editor = window->editor();
    type(*window, QStringLiteral("Dinner"));
    auto* data = new QMimeData;
    data->setHtml(nested);
    QApplication::clipboard()->setMimeData(data);
    window->runCommand(QStringLiteral("btnPaste"));
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    std::vector<QTextTable*> tables;
    for (QTextFrame* frame : editor.document()->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.push_back(table);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_TRUE(tables[0]->childFrames().isEmpty()) << "no table inside a cell";
    ASSERT_EQ(tables[0]->columns(), 2);
    QTextCursor first = tables[0]->cellAt(0, 0).firstCursorPosition();
    first.setPosition(tables[0]->cellAt(0, 0).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    EXPECT_EQ(first.selectedText(), QStringLiteral("Menu\u2029Soup\u2029Fish\u2029Cake\u2029Tea"));
    EXPECT_TRUE(editor.toPlainText().startsWith(QStringLiteral("Dinner")));
    EXPECT_TRUE(window->documentChanged());

    // Undone whole, in one step.
    window->runCommand(QStringLiteral("btnUndo"));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Dinner"));

    // In a cell: refused, the caret to be put outside the table.
    QTextCursor caret(editor.document());
    editor.setTextCursor(caret.insertTable(1, 1)->cellAt(0, 0).firstCursorPosition());
    const QString before = rtf::write(window->document());
    window->runCommand(QStringLiteral("btnPaste"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.lastText(), rtf::refusal(rtf::Limit::TablesInCells));
    EXPECT_EQ(rtf::write(window->document()), before);
    dialogs.answers = {MsgAnswer::No};
}

// An edit refused after Undo leaves Redo as it was: a table pasted into a cell, a file's table put
// into a cell by Insert Text, each refused; Redo then brings back what was undone.
TEST_F(PictureLinesTest, ARefusedEditLeavesRedoAsItWas)
{
    const QString tableFile = userFile(QStringLiteral("table.rtf"),
                                       "{\\rtf1 \\trowd\\cellx2000\\cellx4000 a\\cell b\\cell\\row}");
    enum class Door { Paste, InsertText };
    for (const Door door : {Door::Paste, Door::InsertText}) {
        SCOPED_TRACE(int(door));
        dialogs.messages.clear();
        auto window = open(50, 1, 0);
        PagedTextEdit& editor = window->editor();
        QTextCursor caret(editor.document());
        editor.setTextCursor(caret.insertTable(1, 1)->cellAt(0, 0).firstCursorPosition());
        type(*window, QStringLiteral("Dear"));
        window->runCommand(QStringLiteral("btnUndo"));
        ASSERT_TRUE(editor.document()->isRedoAvailable());
        const QString before = rtf::write(window->document());
        if (door == Door::Paste) {
            auto* data = new QMimeData;
            data->setHtml(QStringLiteral("<table><tr><td>Soup</td><td>Fish</td></tr></table>"));
            QApplication::clipboard()->setMimeData(data);
            window->runCommand(QStringLiteral("btnPaste"));
        } else {
            dialogs.files = {tableFile};
            window->runCommand(QStringLiteral("btnText"));
        }
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.lastText().endsWith(rtf::refusal(rtf::Limit::TablesInCells))) << qPrintable(dialogs.lastText());
        EXPECT_EQ(rtf::write(window->document()), before);
        EXPECT_TRUE(editor.document()->isRedoAvailable());
        window->runCommand(QStringLiteral("btnRedo"));
        EXPECT_TRUE(editor.toPlainText().contains(QStringLiteral("Dear")));
        dialogs.answers = {MsgAnswer::No};
        EXPECT_TRUE(window->close());
    }
}

// Undoing back to what was opened, or last saved, leaves nothing to save: closing asks nothing.
// Redone, or undone past the save, it asks.
TEST_F(PictureLinesTest, UndoingBackToTheSavedTextLeavesItUnchanged)
{
    enum class Then { Undo, UndoRedo, SaveTypeUndo, SaveUndo };
    const struct {
        const char* what;
        Then then;
        bool asks;
    } cases[] = {
        {"a letter typed and undone", Then::Undo, false},
        {"a letter typed, undone and redone", Then::UndoRedo, true},
        {"saved, a letter typed and undone", Then::SaveTypeUndo, false},
        {"saved, then undone past the save", Then::SaveUndo, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '{\\rtf1 Dear guest\\par}' WHERE StationeryID = 50"));
        dialogs.messages.clear();
        auto window = open(50, 1, 0);
        window->editor().moveCursor(QTextCursor::End);
        type(*window, QStringLiteral("s"));
        if (test.then == Then::SaveTypeUndo || test.then == Then::SaveUndo)
            window->runCommand(QStringLiteral("btnSave"));
        if (test.then == Then::SaveTypeUndo)
            QTest::keyClick(&window->editor(), Qt::Key_Exclam, Qt::ShiftModifier);
        window->runCommand(QStringLiteral("btnUndo"));
        if (test.then == Then::UndoRedo)
            window->runCommand(QStringLiteral("btnRedo"));
        EXPECT_EQ(window->documentChanged(), test.asks);
        dialogs.answers = {MsgAnswer::No};
        EXPECT_TRUE(window->close());
        EXPECT_EQ(dialogs.messages.size(), test.asks ? 1u : 0u);
        if (test.asks) {
            EXPECT_EQ(dialogs.lastText(), ChangesQuestion);
        }
    }
}

// Typing near a bound goes into undo steps as typing anywhere does: the letters typed on in a row
// are one step, a paragraph end one of its own, and the letters after it one more.
TEST_F(PictureLinesTest, TypingNearABoundIsGroupedAsElsewhere)
{
    const qsizetype runs = rtf::Limits()[rtf::Limit::Runs];
    const struct {
        const char* what;
        QByteArray held; // before "Dear"
    } cases[] = {
        {"far from every bound", "{\\rtf1\\ansi "},
        // Paragraphs of a hundred runs each, the document a hundred runs short of its bound.
        {"near the bound of runs", "{\\rtf1\\ansi " + (QByteArray("{\\b a}b").repeated(50) + "\\par ").repeated(runs / 100 - 1)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_TRUE(db->exec(QStringLiteral("UPDATE StationerySetup SET Document = :document WHERE StationeryID = 50"),
                             {{QStringLiteral(":document"), QString::fromLatin1(test.held + "Dear\\par}")}}));
        dialogs.messages.clear();
        auto window = open(50, 1, 0);
        PagedTextEdit& editor = window->editor();
        editor.moveCursor(QTextCursor::End);
        const QString before = editor.toPlainText();
        type(*window, QStringLiteral(" guests"));
        QTest::keyClick(&editor, Qt::Key_Return);
        type(*window, QStringLiteral("Hi"));
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        ASSERT_EQ(editor.toPlainText(), before + QStringLiteral(" guests\nHi"));
        const QString undone[] = {before + QStringLiteral(" guests\n"), before + QStringLiteral(" guests"), before};
        for (const QString& text : undone) {
            window->runCommand(QStringLiteral("btnUndo"));
            EXPECT_EQ(editor.toPlainText(), text);
        }
        EXPECT_FALSE(window->documentChanged());
        EXPECT_TRUE(window->close());
    }
}

// Both table dialogs show their title whole.
TEST_F(PictureLinesTest, TheTableDialogsShowTheirTitleWhole)
{
    QTextDocument document;
    QTextTable* table = QTextCursor(&document).insertTable(1, 1);
    frmTableDlg size;
    frmTableAttributes attributes(*table);
    for (QDialog* dialog : std::initializer_list<QDialog*>{&size, &attributes}) {
        SCOPED_TRACE(qPrintable(dialog->objectName()));
        dialog->show();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Table Attributes"));
        EXPECT_GE(dialog->width(), platform::titleBarWidth(*dialog));
        dialog->close();
    }
}

} // namespace
