// The limits the designer holds a document to as it is edited: tables counted across the document
// wherever a table comes in, a format refused when it is applied, and paragraphs counted as the
// sentence names them. A refused edit leaves the document as it was and marks nothing changed.
#include "DesignerFixture.h"
#include "rtf/DocumentLimits.h"
#include "rtf/HostileDocuments.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QToolButton>
#include <functional>

namespace {

using namespace designertest;
using rtf::Limit;

class LimitsTest : public DesignerTest {
protected:
    // Opens piece 50 with `rtf` brought in by Insert Text and saved: nothing left to save.
    std::unique_ptr<frmStationeryDesign> openSaved(const QByteArray& rtf)
    {
        // Pictures stored as they are: Insert Text would reduce them to what they print at.
        if (rtf.contains("\\pict")) {
            db->exec(QStringLiteral("UPDATE StationerySetup SET Document = :text WHERE StationeryID = 50"),
                     {{QStringLiteral(":text"), QString::fromLatin1(rtf)}});
            return open(50, 1, 0);
        }
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID = 50"));
        auto window = open(50, 1, 0);
        dialogs.files = {userFile(QStringLiteral("sent.rtf"), rtf)};
        window->runCommand(QStringLiteral("btnText"));
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        window->runCommand(QStringLiteral("btnSave"));
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        EXPECT_FALSE(window->documentChanged());
        return window;
    }

    // Answers the table dialog, once it is open, with `rows` by `columns`; a refused size keeps
    // it open, and it is then cancelled.
    static void answerTableDialog(const QString& rows, const QString& columns)
    {
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            control<QComboBox>(*dialog, QStringLiteral("cboRows"))->setEditText(rows);
            control<QComboBox>(*dialog, QStringLiteral("cboColumns"))->setEditText(columns);
            control<QPushButton>(*dialog, QStringLiteral("btnOK"))->click();
            if (dialog->isVisible())
                control<QPushButton>(*dialog, QStringLiteral("btnCancel"))->click();
        });
    }

    enum class Way { Dialog, InsertText, Paste, RowBelow };
    // Brings tables in by `way` at the end of the document: the dialog's `rows` by `columns`,
    // Insert Text of `inserted`, the whole document pasted after itself, or a row below the first
    // of the last table. The words a refusal's sentence follows: "Can't import file: " and the path
    // for Insert Text.
    QString addTables(frmStationeryDesign& window, Way way, const char* rows, const char* columns, const QByteArray& inserted)
    {
        PagedTextEdit& editor = window.editor();
        editor.moveCursor(QTextCursor::End);
        switch (way) {
        case Way::Dialog:
            answerTableDialog(QLatin1String(rows), QLatin1String(columns));
            window.runCommand(QStringLiteral("btnInsertTable"));
            return {};
        case Way::InsertText: {
            const QString path = userFile(QStringLiteral("more.rtf"), inserted);
            dialogs.files = {path};
            window.runCommand(QStringLiteral("btnText"));
            return QStringLiteral("Can't import file: ") + path + QStringLiteral("\n\n");
        }
        case Way::Paste:
            editor.selectAll();
            editor.copy();
            editor.moveCursor(QTextCursor::End);
            window.runCommand(QStringLiteral("btnPaste"));
            return {};
        case Way::RowBelow:
            if (auto* last = qobject_cast<QTextTable*>(editor.document()->rootFrame()->childFrames().constLast())) {
                editor.setTextCursor(last->cellAt(0, 0).firstCursorPosition());
                window.runCommand(QStringLiteral("btnInsertRowBelow"));
            } else {
                ADD_FAILURE() << "no table to add a row to";
            }
            return {};
        }
        return {};
    }

    enum class Format { Bold, Italic, FontName, FontSize, FontDialog, Colour };
    // Applies a format to the selection as the user does: a tool of the format bar, or a font or a
    // colour chosen in its dialog.
    void applyFormat(frmStationeryDesign& window, Format format)
    {
        switch (format) {
        case Format::Bold:
            control<QToolButton>(window, QStringLiteral("btnBold"))->click();
            break;
        case Format::Italic:
            control<QToolButton>(window, QStringLiteral("btnItalic"))->click();
            break;
        case Format::FontName:
            emit control<QComboBox>(window, QStringLiteral("cboFontName"))->textActivated(QStringLiteral("Serif"));
            break;
        case Format::FontSize:
            emit control<QComboBox>(window, QStringLiteral("cboFontSize"))->textActivated(QStringLiteral("20"));
            break;
        case Format::FontDialog:
            dialogs.fonts = {QFont(QStringLiteral("Serif"), 20)};
            window.runCommand(QStringLiteral("btnFont"));
            break;
        case Format::Colour:
            dialogs.colors = {QColor(Qt::darkRed)};
            window.runCommand(QStringLiteral("btnColor"));
            break;
        }
    }

    // After a refused edit: the sentence once, the text as it was, nothing marked changed, so that
    // closing asks nothing, and the stored piece as it was.
    void expectRefusedAndUnchanged(std::unique_ptr<frmStationeryDesign> window, const QString& held,
                                   const QStringList& stored, const QString& sentence)
    {
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.lastText(), sentence);
        EXPECT_EQ(window->editor().toPlainText(), held);
        EXPECT_FALSE(window->documentChanged());
        EXPECT_TRUE(window->close());
        EXPECT_EQ(dialogs.messages.size(), 1u) << qPrintable(dialogs.lastText());
        EXPECT_EQ(piece(50), stored);
    }
};

// Tables at the bounds of tables and of their cells, many small and a few large, come in by the
// table dialog; one past a bound is refused, by the dialog, Insert Text, a paste or a row inserted,
// with the limit's sentence. What is accepted is saved and opens again at the bound.
TEST_F(LimitsTest, TablesAtTheirBoundsComeInAndOnePastIsRefusedEveryWay)
{
    using stationerytest::tablesOf;
    const rtf::Limits limits;
    const int most = int(limits[Limit::Tables]);
    const int cells = int(limits[Limit::Cells]);
    const struct {
        const char* what;
        QByteArray held;
        Way way;
        const char* rows; // of the dialog's table
        const char* columns;
        QByteArray inserted; // by Insert Text
        QString sentence;    // empty: accepted, and then at the bound of `limit`
        Limit limit = Limit::Tables;
    } cases[] = {
        {"a table of a cell fewer than the most, and one by the dialog", tablesOf(most - 1, 1, 1), Way::Dialog, "1", "1", {}, {}},
        {"the most tables, and one by the dialog", tablesOf(most, 1, 1), Way::Dialog, "1", "1", {},
         rtf::refusal(Limit::Tables)},
        {"the most tables, and one by Insert Text", tablesOf(most, 1, 1), Way::InsertText, "", "", tablesOf(1, 1, 1),
         rtf::refusal(Limit::Tables)},
        {"over half the most tables, pasted after themselves", tablesOf(most / 2 + 1, 1, 1), Way::Paste, "", "", {},
         rtf::refusal(Limit::Tables)},
        {"tables of ten by ten a table below the cells, and one by the dialog", tablesOf(cells / 100 - 1, 10, 10),
         Way::Dialog, "10", "10", {}, {}, Limit::Cells},
        {"tables of ten by ten at the cells, and a cell by the dialog", tablesOf(cells / 100, 10, 10), Way::Dialog, "1",
         "1", {}, rtf::refusal(Limit::Cells)},
        {"tables of ten by ten at the cells, and a cell by Insert Text", tablesOf(cells / 100, 10, 10), Way::InsertText,
         "", "", tablesOf(1, 1, 1), rtf::refusal(Limit::Cells)},
        {"over half the cells, pasted after themselves", tablesOf(cells / 200 + 1, 10, 10), Way::Paste, "", "", {},
         rtf::refusal(Limit::Cells)},
        {"tables of ten by ten at the cells, and a row inserted", tablesOf(cells / 100, 10, 10), Way::RowBelow, "", "",
         {}, rtf::refusal(Limit::Cells)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        auto window = openSaved(test.held);
        PagedTextEdit& editor = window->editor();
        const QString held = editor.toPlainText();
        const QStringList stored = piece(50);
        const QString said = addTables(*window, test.way, test.rows, test.columns, test.inserted) + test.sentence;
        if (!test.sentence.isEmpty()) {
            expectRefusedAndUnchanged(std::move(window), held, stored, said);
            dialogs.messages.clear();
            continue;
        }
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        EXPECT_TRUE(window->documentChanged());
        window->runCommand(QStringLiteral("btnSave"));
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        rtf::Document again;
        ASSERT_EQ(rtf::readStored(piece(50).value(1), again).error, QString());
        EXPECT_EQ(rtf::countsOf(*again.body)[test.limit], limits[test.limit]);
        EXPECT_TRUE(window->close());
    }
}

// Every edit a limit can refuse, made at that limit, and every list or dialog opened and closed
// without a choice: the piece as it would be written, byte for byte, its undo steps and its changed
// mark are as they were, nothing is marked changed and closing asks nothing. A refused edit says its
// sentence once.
TEST_F(LimitsTest, AnEditThatDidNotHappenChangesNothing)
{
    using stationerytest::tableOf;
    using stationerytest::tablesOf;
    const rtf::Limits limits;
    const qsizetype runs = limits[Limit::ParagraphRuns];
    const QByteArray atTheRuns = "{\\rtf1\\ansi " + QByteArray("{\\b a}b").repeated(runs / 2 - 1) + "{\\b c}xyz\\par}";
    const QByteArray atTheParagraphs = "{\\rtf1 " + QByteArray("a\\par\n").repeated(limits[Limit::Paragraphs] - 1) + "a}";
    const QByteArray aLongParagraph = "{\\rtf1 " + QByteArray(limits[Limit::ParagraphCharacters], 'a') + "\\par}";
    const QByteArray atTheTables = tablesOf(int(limits[Limit::Tables]), 1, 1);
    const QByteArray atTheCells = tablesOf(int(limits[Limit::Cells]) / 100, 10, 10);
    const QByteArray aTable = tableOf(2, 2);
    const QByteArray aLetter = "{\\rtf1\\ansi Dear {\\b guest}\\par}";
    const stationerytest::HostileDocument atThePixels = stationerytest::picturesAtTheBound()[3];
    const QString pixelFile = userFile(QStringLiteral("pixel.png"), greenPng(1, 1));
    const QString tableFile = userFile(QStringLiteral("table.rtf"), tableOf(1, 1));
    const QString tableImport = QStringLiteral("Can't import file: ") + tableFile + QStringLiteral("\n\n");

    // Where the caret stands: at the end of the first paragraph, at the end, in the first table's
    // first cell, on a word.
    enum class At { FirstEnd, End, Start, Cell, Word };
    const auto place = [](PagedTextEdit& editor, At at) {
        QTextCursor caret(editor.document());
        switch (at) {
        case At::FirstEnd:
            caret.movePosition(QTextCursor::EndOfBlock);
            break;
        case At::End:
            caret.movePosition(QTextCursor::End);
            break;
        case At::Start:
            caret.movePosition(QTextCursor::NextCharacter);
            break;
        case At::Cell:
            if (auto* table = qobject_cast<QTextTable*>(editor.document()->rootFrame()->childFrames().value(0)))
                caret = table->cellAt(0, 0).firstCursorPosition();
            break;
        case At::Word:
            caret.movePosition(QTextCursor::NextWord);
            caret.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
            break;
        }
        editor.setTextCursor(caret);
        editor.setFocus();
    };
    // Closes whatever modal dialog opens, as Cancel does.
    const auto cancelDialog = [] {
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
    };
    const auto letter = [](PagedTextEdit& editor) { QTest::keyClick(&editor, Qt::Key_Q); };
    // Opens a list of the format bar and closes it: by a click outside it, or by a key in it (Enter
    // takes the entry it opened on, the one the box shows).
    const auto list = [](frmStationeryDesign& window, const char* name, Qt::Key key = Qt::Key_unknown) {
        auto* box = control<QComboBox>(window, QLatin1String(name));
        box->showPopup();
        QApplication::processEvents();
        if (key == Qt::Key_unknown)
            box->hidePopup();
        else
            QTest::keyClick(box->view(), key);
        QApplication::processEvents();
        EXPECT_FALSE(box->view()->isVisible());
    };
    using Act = std::function<QString(frmStationeryDesign&, PagedTextEdit&)>; // the words before the sentence
    // A format with nothing selected, then a letter in it.
    const auto formatThenLetter = [&](Format format) -> Act {
        return [&, format](frmStationeryDesign& window, PagedTextEdit& editor) {
            applyFormat(window, format);
            letter(editor);
            return QString();
        };
    };
    const struct {
        const char* what;
        QByteArray held;
        At at;
        Act act;
        QString sentence; // empty: nothing is said
    } cases[] = {
        {"Bold with nothing selected, then a letter", atTheRuns, At::FirstEnd,
         formatThenLetter(Format::Bold),
         rtf::refusal(Limit::ParagraphRuns)},
        {"Italic with nothing selected, then a letter", atTheRuns, At::FirstEnd,
         formatThenLetter(Format::Italic),
         rtf::refusal(Limit::ParagraphRuns)},
        {"a size from the bar, then a letter", atTheRuns, At::FirstEnd,
         formatThenLetter(Format::FontSize),
         rtf::refusal(Limit::ParagraphRuns)},
        {"a font from the font dialog, then a letter", atTheRuns, At::FirstEnd,
         formatThenLetter(Format::FontDialog),
         rtf::refusal(Limit::ParagraphRuns)},
        {"a colour, then a letter", atTheRuns, At::FirstEnd,
         formatThenLetter(Format::Colour),
         rtf::refusal(Limit::ParagraphRuns)},
        {"bold on a letter inside a run", atTheRuns, At::Start,
         [&](frmStationeryDesign& window, PagedTextEdit& editor) {
             QTextCursor one = editor.textCursor();
             one.setPosition(int(runs));
             one.setPosition(int(runs) + 1, QTextCursor::KeepAnchor);
             editor.setTextCursor(one);
             applyFormat(window, Format::Bold);
             return QString();
         },
         rtf::refusal(Limit::ParagraphRuns)},
        {"a letter past a paragraph's letters", aLongParagraph, At::FirstEnd,
         [&](frmStationeryDesign&, PagedTextEdit& editor) { letter(editor); return QString(); },
         rtf::refusal(Limit::ParagraphCharacters)},
        {"Return after the last paragraph", atTheParagraphs, At::End,
         [](frmStationeryDesign&, PagedTextEdit& editor) { QTest::keyClick(&editor, Qt::Key_Return); return QString(); },
         rtf::refusal(Limit::Paragraphs)},
        {"Return in a paragraph", atTheParagraphs, At::Start,
         [](frmStationeryDesign&, PagedTextEdit& editor) { QTest::keyClick(&editor, Qt::Key_Return); return QString(); },
         rtf::refusal(Limit::Paragraphs)},
        {"a table by the dialog", atTheTables, At::End,
         [&](frmStationeryDesign& window, PagedTextEdit&) { return addTables(window, Way::Dialog, "1", "1", {}); },
         rtf::refusal(Limit::Tables)},
        {"a table by Insert Text", atTheTables, At::End,
         [&](frmStationeryDesign& window, PagedTextEdit&) { return addTables(window, Way::InsertText, "", "", tableOf(1, 1)); },
         rtf::refusal(Limit::Tables)},
        {"tables pasted", tablesOf(int(limits[Limit::Tables]) / 2 + 1, 1, 1), At::End,
         [&](frmStationeryDesign& window, PagedTextEdit&) { return addTables(window, Way::Paste, "", "", {}); },
         rtf::refusal(Limit::Tables)},
        {"a row", atTheCells, At::End,
         [&](frmStationeryDesign& window, PagedTextEdit&) { return addTables(window, Way::RowBelow, "", "", {}); },
         rtf::refusal(Limit::Cells)},
        {"a column", atTheCells, At::Cell,
         [](frmStationeryDesign& window, PagedTextEdit&) { window.runCommand(QStringLiteral("btnInsertColRight")); return QString(); },
         rtf::refusal(Limit::Cells)},
        {"Insert Table in a cell", aTable, At::Cell,
         [&](frmStationeryDesign& window, PagedTextEdit&) {
             cancelDialog(); // were it to open
             window.runCommand(QStringLiteral("btnInsertTable"));
             return QString();
         },
         rtf::refusal(Limit::TablesInCells)},
        {"a table pasted in a cell", aTable, At::Cell,
         [](frmStationeryDesign& window, PagedTextEdit& editor) {
             const QTextCursor caret = editor.textCursor();
             editor.selectAll();
             editor.copy();
             editor.setTextCursor(caret);
             window.runCommand(QStringLiteral("btnPaste"));
             return QString();
         },
         rtf::refusal(Limit::TablesInCells)},
        {"a table by Insert Text in a cell", aTable, At::Cell,
         [&](frmStationeryDesign& window, PagedTextEdit&) {
             dialogs.files = {tableFile};
             window.runCommand(QStringLiteral("btnText"));
             return tableImport;
         },
         rtf::refusal(Limit::TablesInCells)},
        {"a picture in the text", atThePixels.rtf, At::End,
         [&](frmStationeryDesign& window, PagedTextEdit&) {
             dialogs.files = {pixelFile};
             window.runCommand(QStringLiteral("btnAtCaretPosition"));
             return QStringLiteral("Cannot Insert image: pixel.png. Error ");
         },
         rtf::refusal(Limit::AllPicturePixels, limits[Limit::AllPicturePixels] + 1)},
        // Lists and dialogs opened and closed without a choice, and the size the list shows chosen.
        {"the sizes' list opened and closed", aLetter, At::Word,
         [&](frmStationeryDesign& window, PagedTextEdit&) { list(window, "cboFontSize"); return QString(); }, {}},
        {"the sizes' list closed with Escape", aLetter, At::Word,
         [&](frmStationeryDesign& window, PagedTextEdit&) { list(window, "cboFontSize", Qt::Key_Escape); return QString(); }, {}},
        {"the sizes' list closed with Enter on the size shown", aLetter, At::Word,
         [&](frmStationeryDesign& window, PagedTextEdit&) { list(window, "cboFontSize", Qt::Key_Return); return QString(); }, {}},
        {"the sizes' list closed with Enter, nothing selected", aLetter, At::End,
         [&](frmStationeryDesign& window, PagedTextEdit&) { list(window, "cboFontSize", Qt::Key_Return); return QString(); }, {}},
        {"the sizes' list closed with Enter in an empty piece", "{\\rtf1 }", At::End,
         [&](frmStationeryDesign& window, PagedTextEdit&) { list(window, "cboFontSize", Qt::Key_Return); return QString(); }, {}},
        {"the fonts' list opened and closed", aLetter, At::Word,
         [&](frmStationeryDesign& window, PagedTextEdit&) { list(window, "cboFontName"); return QString(); }, {}},
        {"the size shown chosen again", aLetter, At::Word,
         [&](frmStationeryDesign& window, PagedTextEdit&) {
             auto* size = control<QComboBox>(window, QStringLiteral("cboFontSize"));
             emit size->textActivated(size->currentText());
             return QString();
         },
         {}},
        {"the alignment the paragraph has", aLetter, At::Word,
         [](frmStationeryDesign& window, PagedTextEdit&) { control<QToolButton>(window, QStringLiteral("btnAlignLeft"))->click(); return QString(); },
         {}},
        {"the font dialog cancelled", aLetter, At::Word,
         [&](frmStationeryDesign& window, PagedTextEdit&) {
             dialogs.fonts = {std::nullopt};
             window.runCommand(QStringLiteral("btnFont"));
             return QString();
         },
         {}},
        {"the colour dialog cancelled", aLetter, At::Word,
         [&](frmStationeryDesign& window, PagedTextEdit&) {
             dialogs.colors = {std::nullopt};
             window.runCommand(QStringLiteral("btnColor"));
             return QString();
         },
         {}},
        {"the paragraph dialog cancelled", aLetter, At::Word,
         [&](frmStationeryDesign& window, PagedTextEdit&) { cancelDialog(); window.runCommand(QStringLiteral("btnParagraph")); return QString(); },
         {}},
        {"the table dialog cancelled", aLetter, At::End,
         [&](frmStationeryDesign& window, PagedTextEdit&) { cancelDialog(); window.runCommand(QStringLiteral("btnInsertTable")); return QString(); },
         {}},
        {"the table's attributes cancelled", aTable, At::Cell,
         [&](frmStationeryDesign& window, PagedTextEdit&) { cancelDialog(); window.runCommand(QStringLiteral("btnTableProperties")); return QString(); },
         {}},
        {"Insert Text cancelled", aLetter, At::Word,
         [](frmStationeryDesign& window, PagedTextEdit&) { window.runCommand(QStringLiteral("btnText")); return QString(); }, {}},
        {"Insert Image cancelled", aLetter, At::Word,
         [](frmStationeryDesign& window, PagedTextEdit&) { window.runCommand(QStringLiteral("btnAtCaretPosition")); return QString(); }, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        auto window = openSaved(test.held);
        PagedTextEdit& editor = window->editor();
        place(editor, test.at);
        const QByteArray written = rtf::write(window->document());
        QTextDocument& document = *editor.document();
        const int undoSteps = document.availableUndoSteps();
        const bool redo = document.isRedoAvailable();
        const bool modified = document.isModified();
        const PagedTextEdit::EditKind kind = editor.undoKind();
        const QStringList stored = piece(50);
        dialogs.messages.clear();

        const QString said = test.act(*window, editor);
        QApplication::processEvents();
        if (test.sentence.isEmpty()) {
            EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1u) << qPrintable(dialogs.messageTexts().join(QLatin1Char('|')));
            EXPECT_EQ(dialogs.lastText(), said + test.sentence);
        }
        EXPECT_EQ(rtf::write(window->document()), written);
        EXPECT_EQ(document.availableUndoSteps(), undoSteps);
        EXPECT_EQ(document.isRedoAvailable(), redo);
        EXPECT_EQ(document.isModified(), modified);
        EXPECT_EQ(editor.undoKind(), kind);
        EXPECT_FALSE(window->documentChanged());
        const size_t shown = dialogs.messages.size();
        EXPECT_TRUE(window->close());
        EXPECT_EQ(dialogs.messages.size(), shown) << qPrintable(dialogs.lastText());
        EXPECT_EQ(piece(50), stored);
        dialogs.messages.clear();
    }
}

// A seating list of two columns is held to one bound a table and refused past it with one sentence
// that says how to split it, whichever way it comes: opened, by Insert Text, by the table dialog or
// pasted. At the bound, 500 rows, it comes in every way.
TEST_F(LimitsTest, ASeatingListPastItsTableIsRefusedWithOneSentenceEveryWay)
{
    const QString sentence = rtf::refusal(Limit::TableRows);
    EXPECT_EQ(sentence, QStringLiteral("The document has a table of more than 500 rows or 1,000 cells, more than a "
                                       "stationery document may have; split it into tables of at most 500 rows and "
                                       "1,000 cells each."));
    EXPECT_EQ(rtf::refusal(Limit::TableCells), sentence);
    EXPECT_EQ(rtf::refusal(Limit::TableCells, 2000), sentence);
    enum class By { Opening, InsertText, Dialog, Paste };
    for (const int rows : {500, 1000}) {
        const QByteArray list = stationerytest::tableOf(rows, 2);
        QString html = QStringLiteral("<table>");
        for (int row = 1; row <= rows; ++row)
            html += QStringLiteral("<tr><td>Guest %1</td><td>Table %2</td></tr>").arg(row).arg(row % 50 + 1);
        html += QStringLiteral("</table>");
        for (const By by : {By::Opening, By::InsertText, By::Dialog, By::Paste}) {
            SCOPED_TRACE(testing::Message() << rows << " rows, way " << int(by));
            dialogs.messages.clear();
            std::unique_ptr<frmStationeryDesign> window;
            QString said;
            if (by == By::Opening) {
                ASSERT_TRUE(db->exec(QStringLiteral("UPDATE StationerySetup SET Document = :document WHERE StationeryID = 50"),
                                     {{QStringLiteral(":document"), QString::fromLatin1(list)}}));
                window = open(50, 1, 0);
            } else {
                window = openSaved("{\\rtf1 Seating\\par}");
                PagedTextEdit& editor = window->editor();
                editor.moveCursor(QTextCursor::End);
                if (by == By::InsertText) {
                    dialogs.files = {userFile(QStringLiteral("seating.rtf"), list)};
                    said = QStringLiteral("Can't import file: ") + dialogs.files.front() + QStringLiteral("\n\n");
                    window->runCommand(QStringLiteral("btnText"));
                } else if (by == By::Dialog) {
                    answerTableDialog(QString::number(rows), QStringLiteral("2"));
                    window->runCommand(QStringLiteral("btnInsertTable"));
                } else {
                    auto* data = new QMimeData;
                    data->setHtml(html);
                    QApplication::clipboard()->setMimeData(data);
                    window->runCommand(QStringLiteral("btnPaste"));
                }
            }
            QTextTable* table = nullptr;
            for (QTextFrame* frame : window->editor().document()->rootFrame()->childFrames())
                table = table ? table : qobject_cast<QTextTable*>(frame);
            if (rows > 500) {
                ASSERT_EQ(dialogs.messages.size(), 1u) << qPrintable(dialogs.messageTexts().join(QLatin1Char('|')));
                EXPECT_EQ(dialogs.lastText(), said + sentence);
                EXPECT_EQ(table, nullptr);
                EXPECT_FALSE(window->documentChanged());
            } else {
                EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
                ASSERT_NE(table, nullptr);
                EXPECT_EQ(table->rows(), rows);
                EXPECT_EQ(table->columns(), 2);
            }
            dialogs.answers = {MsgAnswer::No};
            EXPECT_TRUE(window->close());
        }
    }
}

// A format applied to a selection is counted when it is applied: past the bound of runs it is
// refused at once, by the format bar's tools and the font and colour dialogs alike, and the
// document is left as it was; a format that keeps within the bound is applied.
TEST_F(LimitsTest, AFormatPastTheBoundOfRunsIsRefusedWhenApplied)
{
    // A paragraph of as many runs as one may have, the last three plain letters.
    const qsizetype most = rtf::Limits()[Limit::ParagraphRuns];
    const QByteArray atTheBound = "{\\rtf1\\ansi " + QByteArray("{\\b a}b").repeated(most / 2 - 1) + "{\\b c}xyz\\par}";
    const int y = int(most); // where "y" stands, after 99 pairs of letters, "c" and "x"
    const struct {
        const char* what;
        Format way;
        int from; // the selection
        int to;
        bool refused;
    } cases[] = {
        {"bold on a letter inside a run", Format::Bold, y, y + 1, true},
        {"italic on a letter inside a run", Format::Italic, y, y + 1, true},
        {"a font's name from the bar", Format::FontName, y, y + 1, true},
        {"a size from the bar", Format::FontSize, y, y + 1, true},
        {"a font from the font dialog", Format::FontDialog, y, y + 1, true},
        {"a colour from the colour dialog", Format::Colour, y, y + 1, true},
        {"bold on the whole last run, which joins the run before it", Format::Bold, y - 1, y + 2, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        auto window = openSaved(atTheBound);
        PagedTextEdit& editor = window->editor();
        const QString held = editor.toPlainText();
        const QStringList stored = piece(50);
        QTextCursor selection(editor.document());
        selection.setPosition(test.from);
        selection.setPosition(test.to, QTextCursor::KeepAnchor);
        editor.setTextCursor(selection);
        applyFormat(*window, test.way);
        auto* bold = control<QToolButton>(*window, QStringLiteral("btnBold"));
        if (test.refused) {
            EXPECT_FALSE(bold->isChecked());
            EXPECT_EQ(rtf::countsOf(*editor.document())[Limit::ParagraphRuns], most);
            expectRefusedAndUnchanged(std::move(window), held, stored, rtf::refusal(Limit::ParagraphRuns));
            dialogs.messages.clear();
            continue;
        }
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        EXPECT_TRUE(window->documentChanged());
        EXPECT_EQ(rtf::countsOf(*editor.document())[Limit::ParagraphRuns], most - 1);
        dialogs.answers = {MsgAnswer::No};
        EXPECT_TRUE(window->close());
    }
}

// A document of as many one-letter paragraphs as one may have, the last without a mark as the
// designer saves it, comes in; a Return after the last opens a paragraph the user would type in, one
// too many, and is refused with the sentence, as is a Return that splits a paragraph.
TEST_F(LimitsTest, TheParagraphsTheSentenceNamesAreCountedWhileTyping)
{
    const qsizetype most = rtf::Limits()[Limit::Paragraphs];
    const QByteArray letters = "{\\rtf1 " + QByteArray("a\\par\n").repeated(most - 1) + "a}";
    auto window = openSaved(letters);
    PagedTextEdit& editor = window->editor();
    EXPECT_EQ(editor.counts()[Limit::Paragraphs], most);
    editor.setFocus();
    editor.moveCursor(QTextCursor::End);
    const QString held = editor.toPlainText();
    const QStringList stored = piece(50);

    QTest::keyClick(&editor, Qt::Key_Return);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.lastText(), rtf::refusal(Limit::Paragraphs));
    EXPECT_TRUE(dialogs.lastText().endsWith(QLatin1String(" paragraphs, more than a stationery document may have.")));
    EXPECT_EQ(editor.toPlainText(), held);
    EXPECT_FALSE(window->documentChanged());
    editor.moveCursor(QTextCursor::Start);
    editor.moveCursor(QTextCursor::Right);
    dialogs.messages.clear();
    QTest::keyClick(&editor, Qt::Key_Return);
    expectRefusedAndUnchanged(std::move(window), held, stored, rtf::refusal(Limit::Paragraphs));

    // One more such paragraph is refused where it is read.
    dialogs.messages.clear();
    EXPECT_EQ(rtf::storedRefusal(QString::fromLatin1("{\\rtf1 " + QByteArray("a\\par\n").repeated(most) + "a}")),
              rtf::refusal(Limit::Paragraphs));
}

} // namespace
