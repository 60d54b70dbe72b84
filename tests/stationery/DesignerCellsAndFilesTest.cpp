// Tab and Shift+Tab in a table move from cell to cell, a file list brings every picture it can and
// names the files it cannot, and the plain text of a copy holds no box where a picture stood.
#include "DesignerFixture.h"
#include "rtf/BroughtPictures.h"
#include "rtf/CopiedPictures.h"
#include "rtf/DocumentLimits.h"
#include "rtf/DocumentPictures.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfWriter.h"
#include "support/PhotoFiles.h"

#include <QClipboard>
#include <QMimeData>
#include <QUrl>

namespace cellsandfiles {

using namespace designertest;

class CellsAndFilesTest : public DesignerTest {
protected:
    // The words of each cell of `table`, row by row.
    static QStringList cellWords(QTextTable& table)
    {
        QStringList words;
        for (int row = 0; row < table.rows(); ++row)
            for (int column = 0; column < table.columns(); ++column) {
                QTextCursor cell = table.cellAt(row, column).firstCursorPosition();
                cell.setPosition(table.cellAt(row, column).lastCursorPosition().position(), QTextCursor::KeepAnchor);
                words << cell.selectedText();
            }
        return words;
    }

    static QTextTable* firstTable(QTextDocument& text)
    {
        for (QTextFrame* frame : text.rootFrame()->childFrames())
            if (auto* table = qobject_cast<QTextTable*>(frame))
                return table;
        return nullptr;
    }

    // The Thank You note as the template makes it, the caret after its words on a line of its own.
    std::unique_ptr<frmStationeryDesign> thankYouNote()
    {
        exec(QStringLiteral("UPDATE StationerySetup SET Document = (SELECT Document FROM StationeryTemplates WHERE "
                            "TemplateID = 11), TemplateID = 11, LabelID = 18 WHERE StationeryID = 51"));
        auto window = open(51, 10, 0);
        window->editor().moveCursor(QTextCursor::End);
        QTest::keyClick(&window->editor(), Qt::Key_Return);
        return window;
    }
};

// Words typed cell by cell, Tab between them, stand each in its cell, not piled up in the first;
// Tab in the last cell adds a row, Shift+Tab goes back a cell with its words selected, and before
// the first cell stays. Saved and opened again, each word is in its cell.
TEST_F(CellsAndFilesTest, TabMovesToTheNextCellNotATabCharacterInTheFirst)
{
    auto window = open(50, 1, 0);
    PagedTextEdit& editor = window->editor();
    type(*window, QStringLiteral("Seating"));
    QTextTable* table = insertTable(*window);
    ASSERT_NE(table, nullptr);
    for (const char* word : {"North", "South", "East", "West"}) {
        type(*window, QLatin1String(word));
        QTest::keyClick(&editor, Qt::Key_Tab);
    }
    // Past the last cell: a row, its first cell taking the caret.
    EXPECT_EQ(table->rows(), 3);
    type(*window, QStringLiteral("Head"));
    EXPECT_EQ(cellWords(*table), QStringList({"North", "South", "East", "West", "Head", ""}));
    EXPECT_FALSE(editor.toPlainText().contains(QLatin1Char('\t')));

    // Back a cell, its words selected as word processors select them; typing takes their place.
    QTest::keyClick(&editor, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("West"));
    QTest::keyClick(&editor, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("East"));
    type(*window, QStringLiteral("Lake"));
    for (int step = 0; step < 6; ++step)
        QTest::keyClick(&editor, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(table->cellAt(editor.textCursor()).row(), 0) << "before the first cell the caret stays";
    EXPECT_EQ(table->cellAt(editor.textCursor()).column(), 0);
    EXPECT_EQ(cellWords(*table), QStringList({"North", "South", "Lake", "West", "Head", ""}));

    // Outside a table Tab types a tab, as it did.
    editor.moveCursor(QTextCursor::Start);
    editor.moveCursor(QTextCursor::EndOfBlock);
    QTest::keyClick(&editor, Qt::Key_Tab);
    EXPECT_EQ(editor.document()->firstBlock().text(), QStringLiteral("Seating\t"));

    window->runCommand(QStringLiteral("btnSave"));
    auto again = open(50, 1, 0);
    QTextTable* read = firstTable(*again->editor().document());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(cellWords(*read), QStringList({"North", "South", "Lake", "West", "Head", ""}));
    dialogs.answers = {MsgAnswer::No};
    again->close();
    window->close();
}

// Ctrl+Tab types a tab in a table's cell, the caret staying there, in the first cell, the last
// (where Tab would add a row) and a cell of a table of one; saved and
// opened again, the tab stands in its cell. Outside a table it types the tab Tab types. Before, it
// typed nothing.
TEST_F(CellsAndFilesTest, CtrlTabTypesATabInACell)
{
    const struct {
        const char* what;
        int rows, columns;
        int row, column; // the cell
    } cases[] = {
        {"the first cell", 2, 2, 0, 0},
        {"the last cell", 2, 2, 1, 1},
        {"a table of one cell", 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID = 50"));
        auto window = open(50, 1, 0);
        PagedTextEdit& editor = window->editor();
        QTextTable* table = editor.textCursor().insertTable(c.rows, c.columns);
        editor.setTextCursor(table->cellAt(c.row, c.column).firstCursorPosition());
        type(*window, QStringLiteral("Name"));
        QTest::keyClick(&editor, Qt::Key_Tab, Qt::ControlModifier);
        type(*window, QStringLiteral("Seat"));
        EXPECT_EQ(table->rows(), c.rows) << "no row added";
        EXPECT_EQ(table->cellAt(editor.textCursor()).row(), c.row);
        EXPECT_EQ(table->cellAt(editor.textCursor()).column(), c.column);
        QStringList expected(c.rows * c.columns, QString());
        expected[c.row * c.columns + c.column] = QStringLiteral("Name\tSeat");
        EXPECT_EQ(cellWords(*table), expected);
        window->runCommand(QStringLiteral("btnSave"));
        window->close();
        auto again = open(50, 1, 0);
        QTextTable* read = firstTable(*again->editor().document());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(cellWords(*read), expected);
        again->close();
    }
    // Outside a table, the tab Tab types.
    exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID = 50"));
    auto window = open(50, 1, 0);
    type(*window, QStringLiteral("Seating"));
    QTest::keyClick(&window->editor(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(&window->editor(), Qt::Key_Tab);
    EXPECT_EQ(window->editor().toPlainText(), QStringLiteral("Seating\t\t"));
    dialogs.answers = {MsgAnswer::No};
    window->close();
}

// A table at the rows a table may have: Tab in its last cell adds none and says the limit; the
// caret stays in the cell.
TEST_F(CellsAndFilesTest, TabInTheLastCellAddsNoRowPastTheTableLimits)
{
    const rtf::Limits limits;
    const int rows = int(limits[rtf::Limit::TableRows]);
    rtf::Document piece;
    QTextCursor(piece.body.get()).insertTable(rows, 1);
    exec(QStringLiteral("UPDATE StationerySetup SET Document = '%1' WHERE StationeryID = 50")
             .arg(QString::fromLatin1(rtf::write(piece))));
    auto window = open(50, 1, 0);
    PagedTextEdit& editor = window->editor();
    QTextTable* table = firstTable(*editor.document());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), rows);
    editor.setTextCursor(table->cellAt(rows - 1, 0).firstCursorPosition());
    dialogs.messages.clear();
    QTest::keyClick(&editor, Qt::Key_Tab);
    EXPECT_EQ(table->rows(), rows);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.lastText().contains(QString::number(rows))) << qPrintable(dialogs.lastText());
    EXPECT_EQ(table->cellAt(editor.textCursor()).row(), rows - 1);
    EXPECT_FALSE(editor.document()->isModified());
    dialogs.answers = {MsgAnswer::No};
    window->close();
}

// A file list of a photo and a text file, pasted or dropped on the Thank You note: the photo goes
// in as Insert > Picture places it, shrunk to keep the card, and the text file is named; one Undo
// takes the photo back.
TEST_F(CellsAndFilesTest, AFileListBringsItsPhotoAndNamesTheFileThatIsNone)
{
    const QString photo = userFile(QStringLiteral("IMG_2041.jpg"), testsupport::photoJpeg(900, 1200, 17));
    const QString notes = userFile(QStringLiteral("notes.txt"), "Table 4: the Smiths\n");
    const QString heic = userFile(QStringLiteral("IMG_0001.HEIC"), QByteArray("\0\0\0\x18" "ftypheic", 12) + QByteArray(64, '\x01'));
    const QString named = QStringLiteral("Cannot Insert image: notes.txt. Error The file is not a picture; choose a picture "
                                         "file, such as a JPEG or PNG.");

    dialogs.files = {photo};
    auto inserted = thankYouNote();
    inserted->runCommand(QStringLiteral("btnAtCaretPosition"));
    const std::vector<rtf::StandingPicture> byInsert = rtf::standingPictures(*inserted->editor().document());
    ASSERT_EQ(byInsert.size(), 1u);
    const QSizeF placed = rtf::pictureSize(*inserted->editor().document(), byInsert[0].format);
    const int pages = inserted->editor().pageCount();
    dialogs.answers = {MsgAnswer::No};
    inserted->close();

    const struct {
        const char* what;
        QList<QUrl> files;
        int said; // refusals said, one a file
    } lists[] = {
        {"the photo, then the text file", {QUrl::fromLocalFile(photo), QUrl::fromLocalFile(notes)}, 1},
        {"the text file, then the photo", {QUrl::fromLocalFile(notes), QUrl::fromLocalFile(photo)}, 1},
        {"a HEIC, the text file and the photo",
         {QUrl::fromLocalFile(heic), QUrl::fromLocalFile(notes), QUrl::fromLocalFile(photo)}, 2},
    };
    for (const auto& list : lists) {
        for (const bool dropped : {false, true}) {
            SCOPED_TRACE(list.what);
            SCOPED_TRACE(dropped ? "dropped" : "pasted");
            auto window = thankYouNote();
            PagedTextEdit& editor = window->editor();
            const QString before = editor.toPlainText();
            dialogs.messages.clear();
            auto* data = new QMimeData;
            data->setUrls(list.files);
            if (dropped) {
                QTextEdit& text = editor;
                const QPoint at = editor.documentToView(QPointF(100, editor.cursorRect().center().y())).toPoint();
                QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(text.viewport(), &enter);
                editor.setTextCursor(editor.textCursor()); // the caret where the note ends
                QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(text.viewport(), &drop);
                delete data;
            } else {
                QApplication::clipboard()->setMimeData(data);
                window->runCommand(QStringLiteral("btnPaste"));
            }
            const std::vector<rtf::StandingPicture> pictures = rtf::standingPictures(*editor.document());
            ASSERT_EQ(pictures.size(), 1u);
            const QSizeF size = rtf::pictureSize(*editor.document(), pictures[0].format);
            EXPECT_NEAR(size.width(), placed.width(), 0.05);
            EXPECT_NEAR(size.height(), placed.height(), 0.05);
            EXPECT_EQ(editor.pageCount(), pages);
            ASSERT_EQ(dialogs.messages.size(), 1u);
            const QStringList said = dialogs.lastText().split(QLatin1Char('\n'));
            EXPECT_EQ(said.size(), list.said);
            EXPECT_TRUE(said.contains(named)) << qPrintable(dialogs.lastText());
            window->runCommand(QStringLiteral("btnUndo"));
            EXPECT_EQ(editor.toPlainText(), before);
            EXPECT_TRUE(rtf::standingPictures(*editor.document()).empty());
            dialogs.answers = {MsgAnswer::No};
            window->close();
        }
    }
    // Files none of which is a picture are each named, and nothing goes in.
    auto window = thankYouNote();
    const QString before = window->editor().toPlainText();
    dialogs.messages.clear();
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(notes), QUrl::fromLocalFile(heic)});
    QApplication::clipboard()->setMimeData(data);
    window->runCommand(QStringLiteral("btnPaste"));
    EXPECT_EQ(window->editor().toPlainText(), before);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.lastText().split(QLatin1Char('\n')).size(), 2);
    EXPECT_TRUE(dialogs.lastText().startsWith(named)) << qPrintable(dialogs.lastText());
    dialogs.answers = {MsgAnswer::No};
    window->close();
}

// The plain text a copy offers other programs holds the words around a photo, and no
// object-replacement character, which a mail shows as a box; the program's own form still brings
// the photo back.
TEST_F(CellsAndFilesTest, ACopysPlainTextHoldsNoBoxWhereAPictureStood)
{
    auto window = open(50, 1, 0);
    PagedTextEdit& editor = window->editor();
    type(*window, QStringLiteral("Our first dance"));
    dialogs.files = {userFile(QStringLiteral("dance.jpg"), testsupport::photoJpeg(600, 400, 5))};
    window->runCommand(QStringLiteral("btnAtCaretPosition"));
    type(*window, QStringLiteral("at the lake"));
    for (const char* command : {"btnCopy", "btnCut"}) {
        SCOPED_TRACE(command);
        editor.selectAll();
        window->runCommand(QLatin1String(command));
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        ASSERT_NE(copied, nullptr);
        const QString plain = copied->text();
        EXPECT_FALSE(plain.contains(QChar::ObjectReplacementCharacter)) << qPrintable(plain);
        EXPECT_TRUE(plain.startsWith(QLatin1String("Our first dance")));
        EXPECT_TRUE(plain.endsWith(QLatin1String("at the lake")));
        EXPECT_TRUE(copied->hasFormat(QLatin1String(rtf::OwnCopyFormat)));
    }
    // Pasted back, the photo comes with its words.
    window->runCommand(QStringLiteral("btnPaste"));
    EXPECT_EQ(rtf::standingPictures(*editor.document()).size(), 1u);
    dialogs.answers = {MsgAnswer::No};
    window->close();
}

} // namespace cellsandfiles
