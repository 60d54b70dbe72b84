// Documents someone sends: the designer refuses what is beyond the limits with the limit's sentence,
// brings in what is within them, and stays usable either way.
#include "DesignerFixture.h"
#include "rtf/DocumentLimits.h"
#include "rtf/HostileDocuments.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"
#include "support/ModalMessageBoxes.h"

#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <functional>
#include <string>
#include <string_view>

namespace {

using namespace designertest;
using stationerytest::HostileDocument;

class HostileTest : public DesignerTest {
protected:
    // Inserts the file with Insert Text into a document holding "Kept"; true when the pointer was
    // busy while the document changed.
    bool insertText(frmStationeryDesign& window, const QString& path)
    {
        bool busy = false;
        const QMetaObject::Connection watch =
            QObject::connect(window.editor().document(), &QTextDocument::contentsChanged, [&busy] {
                busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            });
        dialogs.files = {path};
        window.runCommand(QStringLiteral("btnText"));
        QObject::disconnect(watch);
        return busy;
    }
};

std::vector<HostileDocument> withTextFiles()
{
    std::vector<HostileDocument> all = stationerytest::hostileDocuments();
    // Brought in, a picture counts as it is stored: the flat 8 MB PNG is stored in a few KB.
    for (HostileDocument& document : all)
        if (document.what == std::string_view("an 8 MB PNG as binary"))
            document.refusalHolds = "";
    all.push_back({"15 MB of text", QByteArray(15 << 20, 'a'), "more than 200,000 characters"});
    all.push_back({"20,000 lines of text", QByteArray(20000, '\n'), "more than 10,000 paragraphs"});
    all.push_back({"a letter of text", "Dear guest,\r\nwelcome.\r\n", ""});
    for (HostileDocument& extreme : stationerytest::extremeParagraphs())
        all.push_back(std::move(extreme));
    // Refused by the file's length, as a picture file is: its pictures would be stored reduced.
    all.push_back({"70 MB of RTF", "{\\rtf1 " + QByteArray(70 << 20, 'a') + "}",
                   "The file is 70.1 MB, more than the 48 MB this program reads of a file to insert; save it with fewer "
                   "or smaller pictures and insert that."});
    all.push_back({"30 MB of RTF groups", "{\\rtf1 " + QByteArray("{}").repeated(15 << 20) + "}",
                   "The document is longer than the 24 MB a stationery document may have."});
    return all;
}

TEST_F(HostileTest, InsertTextRefusesWhatIsBeyondALimitAndChangesNothing)
{
    auto window = open(50, 1, 0);
    type(*window, QStringLiteral("Kept"));
    for (const HostileDocument& hostile : withTextFiles()) {
        SCOPED_TRACE(hostile.what);
        const bool rtfText = hostile.rtf.startsWith("{\\rtf");
        const QString path = userFile(QLatin1String(rtfText ? "sent.rtf" : "sent.txt"), hostile.rtf);
        dialogs.messages.clear();
        // In place of what the editor holds, so a document at a limit still fits.
        window->editor().selectAll();
        const QString before = window->editor().toPlainText();
        const bool busy = insertText(*window, path);
        if (*hostile.refusalHolds != 0) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("Can't import file: ") + path));
            EXPECT_TRUE(dialogs.lastText().contains(QLatin1String(hostile.refusalHolds))) << qPrintable(dialogs.lastText());
            EXPECT_EQ(window->editor().toPlainText(), before);
        } else {
            EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
            EXPECT_TRUE(busy);
            EXPECT_LE(window->editor().laidOutPages(), rtf::Limits()[rtf::Limit::Pages]);
            window->editor().undo();
            EXPECT_EQ(window->editor().toPlainText(), before);
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    dialogs.answers = {MsgAnswer::No};
}

// The stored documents in slices, each slice a ctest entry of its own: opening each one whole is
// the longest work of the designer's tests.
constexpr int StoredSlices = 3;

class StoredHostileTest : public HostileTest, public ::testing::WithParamInterface<int> {};

// A stored document the designer cannot open is said, and the empty editor in its place is only
// shown: nothing typed goes in, Save and closing store nothing, and the row keeps its bytes.
TEST_P(StoredHostileTest, AStoredDocumentBeyondALimitIsSaidAndKeptAsItIs)
{
    std::vector<HostileDocument> all = stationerytest::hostileDocuments();
    all.push_back({"a 70 MB document", "{\\rtf1 " + QByteArray(70 << 20, 'a') + "}", "is 70.1 MB long"});
    // Counted laid out on the piece's page, not by the reader.
    all.push_back({"2,000 lines of 1,500-point type", stationerytest::linesOfType(2000, 1500),
                   "pages, more than the 500 a stationery document may have."});
    for (HostileDocument& extreme : stationerytest::extremeParagraphs())
        all.push_back(std::move(extreme));
    for (size_t index = size_t(GetParam()); index < all.size(); index += StoredSlices) {
        const HostileDocument& hostile = all[index];
        SCOPED_TRACE(hostile.what);
        const DbResult stored = db->exec(QStringLiteral("UPDATE StationerySetup SET Document = :document WHERE StationeryID = 50"),
                                         {{QStringLiteral(":document"), QString::fromLatin1(hostile.rtf)}});
        ASSERT_TRUE(stored) << qPrintable(stored.message());
        const QStringList before = piece(50);
        dialogs.messages.clear();
        auto window = open(50, 1, 0);
        if (*hostile.refusalHolds != 0) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_TRUE(dialogs.lastText().contains(QLatin1String(hostile.refusalHolds))) << qPrintable(dialogs.lastText());
        } else {
            EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        }
        EXPECT_GE(window->editor().pageCount(), 1);
        EXPECT_LE(window->editor().laidOutPages(), rtf::Limits()[rtf::Limit::Pages]);
        const bool refused = *hostile.refusalHolds != 0;
        EXPECT_EQ(window->editor().isReadOnly(), refused);
        window->editor().selectAll();
        type(*window, QStringLiteral("Usable"));
        EXPECT_EQ(window->editor().toPlainText(), refused ? QString() : QStringLiteral("Usable"));
        if (refused) {
            dialogs.messages.clear();
            window->runCommand(QStringLiteral("btnSave"));
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_TRUE(dialogs.lastText().contains(QLatin1String(hostile.refusalHolds))) << qPrintable(dialogs.lastText());
            dialogs.messages.clear();
            EXPECT_TRUE(window->close());
            EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText()); // no question
        } else {
            dialogs.answers = {MsgAnswer::No};
            EXPECT_TRUE(window->close());
        }
        EXPECT_EQ(piece(50), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Slice, StoredHostileTest, ::testing::Range(0, StoredSlices),
                         [](const ::testing::TestParamInfo<int>& info) { return "Slice" + std::to_string(info.param); });

// Paragraphs whose lengths an earlier build or another program stored at the ends of RTF's numbers:
// the designer opens the piece on the pages it shows in its status bar, the caret on one of them,
// and prints as many; in German as in English. Closed unsaved, the row keeps its bytes.
TEST_F(HostileTest, AStoredPieceOfExtremeParagraphsShowsItsPagesAndPrintsThem)
{
    const QRegularExpression shownPage(QStringLiteral("^Page (\\d+) of (\\d+)$"));
    const QRegularExpression pdfPage(QStringLiteral("/Type\\s*/Page\\b(?!s)"));
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(qPrintable(locale.name()));
        QLocale::setDefault(locale);
        const DbResult stored = db->exec(QStringLiteral("UPDATE StationerySetup SET Document = :document WHERE StationeryID = 50"),
                                         {{QStringLiteral(":document"), QString::fromLatin1(stationerytest::paragraphExtremes())}});
        ASSERT_TRUE(stored) << qPrintable(stored.message());
        const QStringList before = piece(50);
        dialogs.messages.clear();
        auto window = open(50, 1, 0);
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        const int pages = window->editor().pageCount();
        EXPECT_EQ(window->editor().laidOutPages(), pages);
        for (const QTextCursor::MoveOperation to : {QTextCursor::Start, QTextCursor::End}) {
            QTextCursor caret = window->editor().textCursor();
            caret.movePosition(to);
            window->editor().setTextCursor(caret);
            const QString status = window->findChild<QWidget*>(QStringLiteral("txsStatus"))->findChild<QLabel*>()->text();
            const QRegularExpressionMatch shown = shownPage.match(status);
            ASSERT_TRUE(shown.hasMatch()) << qPrintable(status);
            EXPECT_GE(shown.captured(1).toInt(), 1) << qPrintable(status);
            EXPECT_LE(shown.captured(1).toInt(), pages) << qPrintable(status);
            EXPECT_EQ(shown.captured(2).toInt(), pages) << qPrintable(status);
        }
        QFile printed(printToPdf(*window));
        ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromLatin1(printed.readAll()).count(pdfPage), pages);
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        dialogs.answers = {MsgAnswer::No};
        EXPECT_TRUE(window->close());
        EXPECT_EQ(piece(50), before);
    }
    QLocale::setDefault(QLocale::c());
}

// What the editor holds keeps to the limits of a stored document: an insertion, a paste or a key
// that would carry it past one is refused with the reader's sentence and changes nothing, and what
// Save then stores opens again.
TEST_F(HostileTest, AnEditThatWouldPassALimitIsRefusedWithItsSentence)
{
    const rtf::Limits limits;
    const QByteArray paragraphs = "{\\rtf1 " + QByteArray("word\\par\n").repeated(limits[rtf::Limit::Paragraphs] - 1) + "}";
    const QByteArray allParagraphs = "{\\rtf1 " + QByteArray("word\\par\n").repeated(limits[rtf::Limit::Paragraphs]) + "}";
    // Letters in paragraphs of a hundred, well within the length of one paragraph.
    const QByteArray hundred = QByteArray("abcdefghi ").repeated(10) + "\\par\n";
    const QByteArray letters = "{\\rtf1 " + hundred.repeated(1200) + "}";
    const QByteArray allLetters = "{\\rtf1 " + hundred.repeated(limits[rtf::Limit::Characters] / 100) + "}";
    const QByteArray longParagraph = "{\\rtf1 " + QByteArray("abcdefghi ").repeated(limits[rtf::Limit::ParagraphCharacters] / 10) + "}";
    enum class Then { InsertAgain, Paste, Key, Return, Placeholder };
    struct Case {
        const char* what;
        QByteArray rtf;
        Then then;
        QString sentence;
    };
    const Case cases[] = {
        {"9,999 paragraphs inserted twice", paragraphs, Then::InsertAgain, rtf::refusal(rtf::Limit::Paragraphs)},
        {"120,000 letters inserted twice", letters, Then::InsertAgain, rtf::refusal(rtf::Limit::Characters)},
        {"120,000 letters pasted after themselves", letters, Then::Paste, rtf::refusal(rtf::Limit::Characters)},
        {"200,000 letters and a letter typed", allLetters, Then::Key, rtf::refusal(rtf::Limit::Characters)},
        {"a paragraph of 5,000 letters and a letter typed", longParagraph, Then::Key,
         rtf::refusal(rtf::Limit::ParagraphCharacters)},
        {"a paragraph of 5,000 letters pasted after itself", longParagraph, Then::Paste,
         rtf::refusal(rtf::Limit::ParagraphCharacters)},
        {"10,000 paragraphs and Return within the first", allParagraphs, Then::Return, rtf::refusal(rtf::Limit::Paragraphs)},
        {"200,000 letters and a guest's name", allLetters, Then::Placeholder, rtf::refusal(rtf::Limit::Characters)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID = 50"));
        testsupport::ModalMessageBoxes boxes;
        auto window = open(50, 1, 0);
        PagedTextEdit& editor = window->editor();
        const QString path = userFile(QStringLiteral("sent.rtf"), test.rtf);
        boxes.files = {path};
        window->runCommand(QStringLiteral("btnText"));
        ASSERT_TRUE(boxes.messages.empty()) << qPrintable(boxes.lastText());
        const QString held = editor.toPlainText();
        QString said = test.sentence;
        editor.setFocus();
        switch (test.then) {
        case Then::InsertAgain:
            boxes.files = {path};
            window->runCommand(QStringLiteral("btnText"));
            said = QStringLiteral("Can't import file: ") + path + QStringLiteral("\n\n") + test.sentence;
            break;
        case Then::Paste:
            editor.selectAll();
            editor.copy();
            editor.moveCursor(QTextCursor::End);
            window->runCommand(QStringLiteral("btnPaste"));
            break;
        case Then::Key:
            editor.moveCursor(QTextCursor::End);
            QTest::keyClick(&editor, Qt::Key_X);
            break;
        case Then::Return:
            // Within a paragraph: after the last, an empty paragraph is none.
            editor.moveCursor(QTextCursor::Start);
            editor.moveCursor(QTextCursor::Right);
            QTest::keyClick(&editor, Qt::Key_Return);
            break;
        case Then::Placeholder:
            editor.moveCursor(QTextCursor::End);
            window->runCommand(QStringLiteral("btnName"));
            break;
        }
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.lastText(), said);
        EXPECT_EQ(editor.toPlainText(), held);
        EXPECT_FALSE(editor.document()->isRedoAvailable());
        window->runCommand(QStringLiteral("btnSave"));
        EXPECT_EQ(boxes.messages.size(), 1u) << qPrintable(boxes.lastText());
        const QString stored = piece(50).value(1);
        EXPECT_GT(stored.size(), test.rtf.size() / 2);
        EXPECT_EQ(rtf::storedRefusal(stored), QString());
        EXPECT_TRUE(window->close());
    }
}

// Save never stores what the designer would refuse to open: a document carried past a limit by any
// way in is refused with the limit's sentence, on Save and on closing, and the row keeps its bytes.
TEST_F(HostileTest, SaveRefusesADocumentTheDesignerWouldNotOpen)
{
    const rtf::Limits limits;
    const QString pagesSaid = QStringLiteral(" pages, more than the %1 a stationery document may have.")
                                  .arg(limits[rtf::Limit::Pages]);
    const struct {
        const char* what;
        std::function<void(QTextDocument&)> carry; // past a limit, as no edit of the editor's own may
        QString sentence;                          // the whole sentence, or how one of pages ends
    } cases[] = {
        {"paragraphs",
         [&limits](QTextDocument& document) {
             QTextCursor(&document).insertText(QStringLiteral("word\n").repeated(limits[rtf::Limit::Paragraphs] + 1));
         },
         rtf::refusal(rtf::Limit::Paragraphs)},
        {"tables",
         [&limits](QTextDocument& document) {
             QTextCursor cursor(&document);
             for (qsizetype table = 0; table <= limits[rtf::Limit::Tables]; ++table) {
                 cursor.insertTable(1, 1);
                 cursor.movePosition(QTextCursor::End);
             }
         },
         rtf::refusal(rtf::Limit::Tables)},
        {"cells of tables",
         [&limits](QTextDocument& document) {
             QTextCursor cursor(&document);
             for (qsizetype table = 0; table <= limits[rtf::Limit::Cells] / 100; ++table) {
                 cursor.insertTable(10, 10);
                 cursor.movePosition(QTextCursor::End);
             }
         },
         rtf::refusal(rtf::Limit::Cells)},
        {"formatting runs in a paragraph",
         [&limits](QTextDocument& document) {
             QTextCursor cursor(&document);
             QTextCharFormat bold;
             bold.setFontWeight(QFont::Bold);
             for (qsizetype run = 0; run <= limits[rtf::Limit::ParagraphRuns]; ++run)
                 cursor.insertText(QStringLiteral("a"), run % 2 ? QTextCharFormat() : bold);
         },
         rtf::refusal(rtf::Limit::ParagraphRuns)},
        {"pages of lines set in huge type",
         [&limits](QTextDocument& document) {
             QTextCursor cursor(&document);
             cursor.insertText(QStringLiteral("W\n").repeated(limits[rtf::Limit::Pages]));
             cursor.select(QTextCursor::Document);
             QTextCharFormat huge;
             huge.setFontPointSize(400);
             cursor.mergeCharFormat(huge);
         },
         pagesSaid},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID = 50"));
        const auto said = [&test](const QString& text) {
            return test.sentence.startsWith(QLatin1Char(' '))
                       ? text.startsWith(QLatin1String("The document takes ")) && text.endsWith(test.sentence)
                       : text == test.sentence;
        };
        testsupport::ModalMessageBoxes boxes;
        auto window = open(50, 1, 0);
        type(*window, QStringLiteral("Kept"));
        window->runCommand(QStringLiteral("btnSave"));
        const QStringList kept = piece(50);
        ASSERT_TRUE(kept.value(1).contains(QLatin1String("Kept")));
        test.carry(*window->editor().document());
        ASSERT_TRUE(window->documentChanged());

        window->runCommand(QStringLiteral("btnSave"));
        ASSERT_EQ(boxes.messageTexts().size(), 1);
        EXPECT_TRUE(said(boxes.lastText())) << qPrintable(boxes.lastText());
        EXPECT_EQ(piece(50), kept);
        boxes.answers = {MsgAnswer::Yes};
        EXPECT_FALSE(window->close());
        ASSERT_EQ(boxes.messageTexts().size(), 3);
        EXPECT_EQ(boxes.messageTexts().at(1), ChangesQuestion);
        EXPECT_TRUE(said(boxes.lastText())) << qPrintable(boxes.lastText());
        EXPECT_EQ(piece(50), kept);
        boxes.answers = {MsgAnswer::No};
        EXPECT_TRUE(window->close());
        EXPECT_EQ(piece(50), kept);
    }
}

// An edit refused past a limit leaves the document as it was and marks nothing changed: closing
// then asks nothing (a question to save is answered Cancel, which keeps the window open and fails
// the test) and the stored piece keeps its bytes. A paragraph at the bound of formatting runs takes
// no run more by any way in.
TEST_F(HostileTest, ARefusedEditMarksNothingChangedSoClosingAsksNothing)
{
    const qsizetype most = rtf::Limits()[rtf::Limit::ParagraphRuns];
    const QByteArray atTheBound = stationerytest::formattedParagraphs(most, most);
    enum class Way { Paste, InsertText, Placeholder, BoldKey };
    const std::pair<const char*, Way> ways[] = {
        {"pasted after itself", Way::Paste},
        {"inserted after itself", Way::InsertText},
        {"a guest's name after it", Way::Placeholder},
        {"a bold letter typed after it", Way::BoldKey},
    };
    for (const auto& [what, way] : ways) {
        SCOPED_TRACE(what);
        const DbResult stored = db->exec(QStringLiteral("UPDATE StationerySetup SET Document = :document WHERE StationeryID = 50"),
                                         {{QStringLiteral(":document"), QString::fromLatin1(atTheBound)}});
        ASSERT_TRUE(stored) << qPrintable(stored.message());
        const QStringList before = piece(50);
        testsupport::ModalMessageBoxes boxes;
        // The limit's sentence is acknowledged; a question to save would be cancelled.
        boxes.answers = {MsgAnswer::Ok, MsgAnswer::Cancel};
        auto window = open(50, 1, 0);
        PagedTextEdit& editor = window->editor();
        const QString held = editor.toPlainText();
        const bool modified = editor.document()->isModified();
        editor.setFocus();
        editor.moveCursor(QTextCursor::Start);
        editor.moveCursor(QTextCursor::EndOfBlock);
        switch (way) {
        case Way::Paste: {
            QTextCursor paragraph = editor.textCursor();
            paragraph.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
            editor.setTextCursor(paragraph);
            editor.copy();
            editor.moveCursor(QTextCursor::EndOfBlock);
            window->runCommand(QStringLiteral("btnPaste"));
            break;
        }
        case Way::InsertText:
            boxes.files = {userFile(QStringLiteral("again.rtf"), atTheBound)};
            window->runCommand(QStringLiteral("btnText"));
            break;
        case Way::Placeholder:
            window->runCommand(QStringLiteral("btnName"));
            break;
        case Way::BoldKey:
            editor.setFontWeight(QFont::Bold);
            QTest::keyClick(&editor, Qt::Key_X);
            break;
        }
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_TRUE(boxes.lastText().endsWith(rtf::refusal(rtf::Limit::ParagraphRuns))) << qPrintable(boxes.lastText());
        EXPECT_EQ(editor.toPlainText(), held);
        EXPECT_EQ(editor.document()->isModified(), modified);
        EXPECT_FALSE(window->documentChanged());
        EXPECT_TRUE(window->close());
        EXPECT_EQ(boxes.messages.size(), 1u) << qPrintable(boxes.lastText());
        EXPECT_EQ(piece(50), before);
    }
}

// The editor counts what the reader counts: for every limit both count, a document at the bound
// is read and counts the bound in the editor; one past it is refused by the reader with the
// limit's sentence, and, read with the bound a step higher, counts one past in the editor, which
// refuses it with the same limit's sentence. Pages are counted laid out, on a letter page.
TEST_F(HostileTest, TheEditorCountsAsTheReaderDoesAtAndPastEachBound)
{
    using rtf::Limit;
    const rtf::Limits limits;
    const auto paragraphsOf = [](const QByteArray& text, qsizetype count) {
        return "{\\rtf1 " + (text + "\\par\n").repeated(count) + "}";
    };
    const QByteArray hundred = QByteArray("abcdefghi ").repeated(10);
    const struct {
        Limit limit;
        QByteArray at;
        QByteArray past;
    } cases[] = {
        {Limit::Paragraphs, paragraphsOf("word", limits[Limit::Paragraphs]), paragraphsOf("word", limits[Limit::Paragraphs] + 1)},
        {Limit::Characters, paragraphsOf(hundred, limits[Limit::Characters] / 100),
         paragraphsOf(hundred, limits[Limit::Characters] / 100).replace("\\par\n}", "x\\par\n}")},
        {Limit::ParagraphCharacters, paragraphsOf(QByteArray(limits[Limit::ParagraphCharacters], 'a'), 1),
         paragraphsOf(QByteArray(limits[Limit::ParagraphCharacters] + 1, 'a'), 1)},
        {Limit::RowCells, stationerytest::tableOf(1, int(limits[Limit::RowCells])),
         stationerytest::tableOf(1, int(limits[Limit::RowCells]) + 1)},
        {Limit::TableRows, stationerytest::tableOf(int(limits[Limit::TableRows]), 1),
         stationerytest::tableOf(int(limits[Limit::TableRows]) + 1, 1)},
        {Limit::TableCells, stationerytest::tableOf(int(limits[Limit::TableCells]) / 10, 10),
         stationerytest::tableOf(77, 13)}, // 1,001 cells
        {Limit::Tables, stationerytest::tablesOf(int(limits[Limit::Tables]), 1, 1),
         stationerytest::tablesOf(int(limits[Limit::Tables]) + 1, 1, 1)},
        {Limit::Cells, stationerytest::tablesOf(int(limits[Limit::Cells]) / 100, 10, 10),
         stationerytest::tablesOf(int(limits[Limit::Cells]) / 100, 10, 10).replace("\\pard\\par\n}", "\\pard\\par\n\\trowd\\cellx150\\intbl x\\cell\\row}")},
        {Limit::ParagraphRuns, stationerytest::formattedParagraphs(limits[Limit::ParagraphRuns], limits[Limit::ParagraphRuns]),
         stationerytest::formattedParagraphs(limits[Limit::ParagraphRuns] + 1, limits[Limit::ParagraphRuns] + 1)},
        {Limit::Runs, stationerytest::formattedParagraphs(limits[Limit::Runs], 100),
         stationerytest::formattedParagraphs(limits[Limit::Runs] + 1, 100)},
        {Limit::PageBreaks, stationerytest::pageBreaks(limits[Limit::PageBreaks]),
         stationerytest::pageBreaks(limits[Limit::PageBreaks] + 1)},
        {Limit::Pages, stationerytest::linesOfType(limits[Limit::Pages], 400),
         stationerytest::linesOfType(limits[Limit::Pages] + 1, 400)},
        // Two pictures whose pixels together are at the bound, and the same with one pixel more.
        {Limit::AllPicturePixels, stationerytest::picturesAtTheBound()[0].rtf, stationerytest::picturesAtTheBound()[1].rtf},
    };
    const auto editorCounts = [](const rtf::Document& document) {
        PagedTextEdit editor;
        editor.setPage(QSizeF(612, 792), QMarginsF(72, 72, 72, 72));
        editor.attach(document.body.get());
        editor.setHeaderFooter(document.header.get(), document.footer.get());
        const rtf::Counts counts = editor.counts();
        editor.setDocument(nullptr);
        return counts;
    };
    // Saved and opened again, the document holds the tables and cells the editor counted.
    const auto expectTablesKept = [&](const rtf::Document& document, const rtf::Counts& counted) {
        rtf::Document saved;
        ASSERT_EQ(rtf::read(rtf::write(document), saved).error, QString());
        const rtf::Counts opened = editorCounts(saved);
        for (const Limit kept : {Limit::Tables, Limit::Cells, Limit::TableRows, Limit::TableCells, Limit::RowCells,
                                 Limit::TablesInCells})
            EXPECT_EQ(opened[kept], counted[kept]) << qPrintable(rtf::refusal(kept));
    };
    // Tables inside cells from elsewhere, two and three deep: read, as saved, as their cells' paragraphs.
    const QByteArray outerRow = "\\trowd\\cellx4000\\cellx8000\n";
    const QByteArray innerRow = "{\\*\\nesttableprops\\trowd\\cellx1500\\cellx3000\\nestrow}{\\nonesttables\\par}\n";
    const QByteArray nested[] = {
        "{\\rtf1 " + outerRow + "\\pard\\intbl\\itap2 a\\nestcell b\\nestcell\n" + innerRow
            + "\\pard\\intbl\\itap1\\cell c\\cell\n" + outerRow + "\\row\n\\pard\\par}",
        "{\\rtf1 " + outerRow + "\\pard\\intbl\\itap3 a\\nestcell b\\nestcell\n" + innerRow
            + "\\pard\\intbl\\itap2\\nestcell c\\nestcell\n" + innerRow + "\\pard\\intbl\\itap1\\cell d\\cell\n"
            + outerRow + "\\row\n\\pard\\par}",
    };
    for (const QByteArray& text : nested) {
        SCOPED_TRACE(text.constData());
        rtf::Document document;
        ASSERT_EQ(rtf::read(text, document).error, QString());
        const rtf::Counts counted = editorCounts(document);
        EXPECT_EQ(counted[Limit::Tables], 1);
        EXPECT_EQ(counted[Limit::Cells], 2);
        expectTablesKept(document, counted);
    }
    for (const auto& test : cases) {
        const qsizetype most = limits[test.limit];
        SCOPED_TRACE(qPrintable(rtf::refusal(test.limit)));
        rtf::Document at;
        ASSERT_EQ(rtf::read(test.at, at).error, QString());
        const rtf::Counts atCounts = editorCounts(at);
        EXPECT_EQ(atCounts[test.limit], most);
        EXPECT_EQ(rtf::growthRefusal({}, atCounts), QString());
        expectTablesKept(at, atCounts);

        rtf::Document past;
        // Pages only their layout counts; the reader reads them. The pictures' pixels are added up once
        // all are read, so that sentence has the document's figure.
        const QString readerRefusal = test.limit == Limit::Pages              ? QString()
                                      : test.limit == Limit::AllPicturePixels ? rtf::refusal(test.limit, most + 1)
                                                                              : rtf::refusal(test.limit);
        EXPECT_EQ(rtf::read(test.past, past).error, readerRefusal);
        rtf::Limits higher;
        higher[test.limit] = most + 1;
        if (test.limit == Limit::TableCells) // a table's cells are the document's too
            higher[Limit::Cells] = std::max(higher[Limit::Cells], most + 1);
        ASSERT_EQ(rtf::read(test.past, past, higher).error.toStdString(), "");
        const rtf::Counts pastCounts = editorCounts(past);
        EXPECT_EQ(pastCounts[test.limit], most + 1);
        EXPECT_EQ(rtf::growthRefusal(atCounts, pastCounts), rtf::refusal(test.limit, most + 1));
    }
}

// Fields side by side, brought in by Insert Text or pasted, arrive as plain text, and the stripping
// of their marks walks no fragment it has changed.
TEST_F(HostileTest, FieldsSideBySideArriveAsTextByInsertAndPaste)
{
    const QByteArray four = "{\\rtf1\\ansi " + QByteArray("{\\field\\fldlock{\\*\\fldinst ORVFIELD}{\\fldrslt <Seat#>}}").repeated(4)
                            + "\\par}";
    auto window = open(50, 1, 0);
    PagedTextEdit& editor = window->editor();
    insertText(*window, userFile(QStringLiteral("fields.rtf"), four));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("<Seat#>").repeated(4) + QLatin1Char('\n'));
    EXPECT_FALSE(rtf::hasFields(*editor.document()));

    editor.clear();
    QTextCursor caret(editor.document());
    for (int i = 0; i < 4; ++i)
        rtf::insertPlaceholder(caret, rtf::Placeholder::SeatNumber);
    editor.selectAll();
    editor.copy();
    editor.moveCursor(QTextCursor::End);
    editor.paste();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("<Seat#>").repeated(8));
    EXPECT_EQ(rtf::fields(*editor.document()).size(), 4u);
    dialogs.answers = {MsgAnswer::No};
}

// Pictures each within the limits of one that hold more pixels together than a document may: the
// stored piece is refused with the sentence naming both figures and kept as it is. At that limit
// it opens, and one pixel more, by Insert Image fixed on the page or in the text (in the Insert Image
// sentence) or by Insert Text of an RTF file, is refused with the same sentence and changes nothing.
TEST_F(HostileTest, PicturesPastTheirPixelsTogetherAreRefusedWithTheirSentence)
{
    const std::vector<HostileDocument> shapes = stationerytest::picturesAtTheBound();
    const HostileDocument& atTheLimit = shapes[3];
    const HostileDocument& onePixelMore = shapes[4];
    ASSERT_EQ(*atTheLimit.refusalHolds, 0);
    const QString sentence = QStringLiteral("The pictures of the document have 33,554,433 pixels together, more than the "
                                            "33,554,432 pixels a stationery document may have; use fewer or smaller pictures.");
    const auto store = [this](const QByteArray& rtf) {
        const DbResult stored = db->exec(QStringLiteral("UPDATE StationerySetup SET Document = :document WHERE StationeryID = 50"),
                                         {{QStringLiteral(":document"), QString::fromLatin1(rtf)}});
        EXPECT_TRUE(stored) << qPrintable(stored.message());
        return piece(50);
    };
    const QStringList past = store(onePixelMore.rtf);
    dialogs.messages.clear();
    {
        auto window = open(50, 1, 0);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.lastText(), sentence);
        EXPECT_TRUE(window->editor().isReadOnly());
        EXPECT_TRUE(window->close());
    }
    EXPECT_EQ(piece(50), past);

    const QStringList kept = store(atTheLimit.rtf);
    dialogs.messages.clear();
    auto window = open(50, 1, 0);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    const QString text = window->editor().toPlainText();
    const QByteArray png = greenPng(1, 1);
    const QString path = userFile(QStringLiteral("pixel.png"), png);
    for (const char* tool : {"btnAtCaretPosition", "btnAsFixedObject"}) {
        SCOPED_TRACE(tool);
        dialogs.files = {path};
        dialogs.messages.clear();
        window->runCommand(QLatin1String(tool));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        // In the Insert Image sentence, as every refusal of a picture there.
        EXPECT_EQ(dialogs.lastText(), QStringLiteral("Cannot Insert image: pixel.png. Error ") + sentence);
        EXPECT_EQ(window->editor().toPlainText(), text);
        EXPECT_TRUE(window->document().fixedPictures.empty());
        EXPECT_FALSE(window->documentChanged());
    }
    // The pixel in an RTF file brought in with Insert Text is refused the same way.
    const QString rtf = userFile(QStringLiteral("pixel.rtf"), "{\\rtf1 {\\pict\\pngblip " + png.toHex() + "}\\par}");
    dialogs.messages.clear();
    insertText(*window, rtf);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Can't import file: ") + rtf + QStringLiteral("\n\n") + sentence);
    EXPECT_EQ(window->editor().toPlainText(), text);
    EXPECT_FALSE(window->documentChanged());
    dialogs.answers = {MsgAnswer::No};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(piece(50), kept);
}

} // namespace
