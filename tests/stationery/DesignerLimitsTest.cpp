// The limits the designer holds a document to as it is edited: tables counted across the document
// wherever a table comes in, a format refused when it is applied, and paragraphs counted as the
// sentence names them. A refused edit leaves the document as it was and marks nothing changed.
#include "DesignerFixture.h"
#include "rtf/DocumentLimits.h"
#include "rtf/HostileDocuments.h"
#include "rtf/RtfReader.h"

#include <QComboBox>
#include <QToolButton>

namespace {

using namespace designertest;
using rtf::Limit;

class LimitsTest : public DesignerTest {
protected:
    // Opens piece 50 with `rtf` brought in by Insert Text and saved: nothing left to save.
    std::unique_ptr<frmStationeryDesign> openSaved(const QByteArray& rtf)
    {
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
// designer saves it, comes in; a Return after the last leaves an empty paragraph, which is none, but
// a letter typed in it, or a Return that splits a paragraph, makes one too many and is refused.
TEST_F(LimitsTest, TheParagraphsTheSentenceNamesAreCountedWhileTyping)
{
    const qsizetype most = rtf::Limits()[Limit::Paragraphs];
    const QByteArray letters = "{\\rtf1 " + QByteArray("a\\par\n").repeated(most - 1) + "a}";
    auto window = openSaved(letters);
    PagedTextEdit& editor = window->editor();
    EXPECT_EQ(editor.counts()[Limit::Paragraphs], most);
    editor.setFocus();
    editor.moveCursor(QTextCursor::End);
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    window->runCommand(QStringLiteral("btnSave"));
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    const QString held = editor.toPlainText();
    const QStringList stored = piece(50);

    QTest::keyClick(&editor, Qt::Key_B);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.lastText(), rtf::refusal(Limit::Paragraphs));
    EXPECT_TRUE(dialogs.lastText().endsWith(QLatin1String(" paragraphs, more than a stationery document may have.")));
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
