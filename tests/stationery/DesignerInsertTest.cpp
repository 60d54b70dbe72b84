/*
 * Drives the stationery designer's insert commands (Insert Text, Insert Image and Insert Table) on
 * piece 50, using files written into the user's folder and dialogs answered by the fixture's
 * scripted `dialogs`. Each test opens a window and queues its answers before it runs a command:
 * files to pick, message answers, or a zero timer that works the modal table dialog. It then
 * checks the editor's text, the messages said and, after saving and reopening, the stored RTF. The
 * fixture adds two PNG builders: a real, decodable one, and one that declares a size but holds no
 * pixels.
 */
#include "DesignerFixture.h"
#include "stationery/frmTableDlg.h"
#include "rtf/DocumentLimits.h"
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/RtfWriter.h"
#include "support/PhotoFiles.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QTextBlock>
#include <QTextTable>
#include <QtEndian>
#include <optional>

namespace {

using namespace designertest;

// Files a user inserts, in a folder of their own.
class InsertTest : public DesignerTest {
protected:
    // Delegates to the fixture's greenPng, so the bytes decode to a real picture of the given
    // size.
    static QByteArray png(int width, int height) { return greenPng(width, height); }

    // A PNG that says it is `width` by `height` and holds nothing more.
    static QByteArray pngHeaderOnly(quint32 width, quint32 height)
    {
        // Only the IHDR chunk is built: its type, the big-endian width and height, then fixed
        // remaining header fields. No image data or end chunk follows, so the file can claim any
        // size without holding it.
        QByteArray chunk("IHDR");
        char size[8];
        qToBigEndian(width, size);
        qToBigEndian(height, size + 4);
        chunk.append(size, 8);
        chunk.append("\x08\x02\x00\x00\x00", 5);
        // CRC-32 over the chunk's type and data, as PNG requires: it starts from all ones and is
        // inverted at the end. The mask 0u - (crc & 1u) is all ones when the low bit is set and
        // zero otherwise, so the polynomial is applied without a branch.
        quint32 crc = 0xFFFFFFFFu;
        for (char byte : chunk) {
            crc ^= static_cast<quint8>(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        char tail[4];
        qToBigEndian(crc ^ 0xFFFFFFFFu, tail);
        // The PNG signature, then the chunk's data length of 13 (4 width + 4 height + 5 fixed
        // bytes), then the type and data, then the CRC.
        QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
        char length[4];
        qToBigEndian(quint32(13), length);
        bytes.append(length, 4).append(chunk).append(tail, 4);
        return bytes;
    }
};

TEST_F(InsertTest, TextFilesGoInFormattedWhenTheirNameEndsInRtf)
{
    const QByteArray rtfText("{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Serif;}}\\f0 {\\b Bold} words\\par}");
    struct Case {
        const char* name;
        QByteArray bytes;
        bool formatted;
    };
    // The ending is matched without regard to case and without a dot, so letterxrtf still comes in
    // formatted, while RTF under a .doc name comes in as its raw text.
    const Case cases[] = {
        {"letter.rtf", rtfText, true},
        {"letter.RtF", rtfText, true},
        {"letterxrtf", rtfText, true},
        {"notes.txt", QByteArray("Caf\xe9 menu"), false}, // Windows-1252, as the import reads it
        {"notes.doc", rtfText, false},
    };
    for (const Case& test : cases) {
        // A fresh window for each case, closed with No at the end so nothing is saved and every
        // case starts from the same piece.
        auto window = open(50, 1, 0);
        dialogs.files = {userFile(QLatin1String(test.name), test.bytes)};
        window->runCommand(QStringLiteral("btnText"));
        const QString text = window->editor().toPlainText();
        if (test.formatted) {
            EXPECT_EQ(text, QStringLiteral("Bold words\n")) << test.name; // the file's last paragraph break too
            const QTextBlock block = window->editor().document()->firstBlock();
            EXPECT_EQ(block.begin().fragment().charFormat().fontWeight(), QFont::Bold) << test.name;
        } else if (QLatin1String(test.name).endsWith(QLatin1String(".txt"))) {
            // The single byte 0xe9 must come out as é, which only a Windows-1252 reading gives.
            EXPECT_EQ(text, QStringLiteral("Café menu"));
        } else {
            EXPECT_TRUE(text.startsWith(QStringLiteral("{\\rtf1"))) << test.name;
        }
        // Inserting marks the document changed in every case, which is why closing asks the
        // question answered below.
        EXPECT_TRUE(window->documentChanged());
        dialogs.answers = {MsgAnswer::No};
        EXPECT_TRUE(window->close());
    }
    // Each case's close asked one question, so any extra message means an insert said something it
    // should not have.
    EXPECT_TRUE(dialogs.messages.size() == std::size(cases)); // only the closing questions
}

TEST_F(InsertTest, AMissingFileIsSaidAndTheNextDialogProposesTheLastName)
{
    auto window = open(50, 1, 0);
    type(*window, QStringLiteral("Kept"));
    // A path that cannot exist: the import must say so and leave the typed text alone.
    dialogs.files = {QStringLiteral("/nowhere/none.txt")};
    window->runCommand(QStringLiteral("btnText"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Can't import file: /nowhere/none.txt"));
    EXPECT_EQ(window->editor().toPlainText(), QStringLiteral("Kept"));
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].caption, QStringLiteral("Insert Text"));
    EXPECT_EQ(dialogs.fileRequests[0].filter, QStringLiteral("Text (*.txt);;RTF Format (*.rtf)"));

    dialogs.files = {userFile(QStringLiteral("letter.rtf"), "{\\rtf1 Hello\\par}")};
    window->runCommand(QStringLiteral("btnText"));
    // With no file scripted the request acts as Cancel, but it is still recorded, so it shows the
    // directory proposed: the last file's name.
    window->runCommand(QStringLiteral("btnText")); // cancelled
    EXPECT_EQ(dialogs.fileRequests.back().directory, QStringLiteral("letter.rtf"));
    // A picture dialog in between empties the name.
    window->runCommand(QStringLiteral("btnAtCaretPosition"));
    EXPECT_EQ(dialogs.fileRequests.back().caption, QStringLiteral("Insert Image"));
    // After the image dialog the text dialog proposes no name at all.
    window->runCommand(QStringLiteral("btnText"));
    EXPECT_EQ(dialogs.fileRequests.back().directory, QString());
    dialogs.answers = {MsgAnswer::No};
}

TEST_F(InsertTest, TypedTableSizesAreReadAsTheirLeadingNumber)
{
    struct Case {
        const char* typed;
        std::optional<int> count;
    };
    // Expected readings: halves go to the even neighbour (3.5 gives 4, 2.5 gives 2), trailing
    // words are ignored, no number gives 0, a negative passes through, and 32768 or 1e9, both past
    // 32767, give no value.
    const Case cases[] = {{"3.5", 4},   {"2.5", 2},      {"4", 4},         {"7 rows", 7}, {"x", 0},
                          {"", 0},      {"0.4", 0},      {"32767", 32767}, {"32768", std::nullopt},
                          {"-2", -2},   {"1e9", std::nullopt}};
    for (const Case& test : cases)
        EXPECT_EQ(frmTableDlg::typedCount(QLatin1String(test.typed)), test.count) << test.typed;
}

TEST_F(InsertTest, TheTableDialogProposesTwoByTwoEveryTime)
{
    auto window = open(50, 1, 0);
    // Answers are scheduled on a zero timer so they run inside the modal loop that runCommand
    // starts; answer must therefore be called before runCommand. expectTwos checks that every
    // opening proposes 2 by 2, whatever was typed the time before.
    const auto answer = [](const QString& rows, const QString& columns, bool expectTwos) {
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Table Attributes"));
            auto* rowBox = control<QComboBox>(*dialog, QStringLiteral("cboRows"));
            auto* columnBox = control<QComboBox>(*dialog, QStringLiteral("cboColumns"));
            if (expectTwos) {
                EXPECT_EQ(rowBox->currentText(), QStringLiteral("2"));
                EXPECT_EQ(columnBox->currentText(), QStringLiteral("2"));
            }
            rowBox->setEditText(rows);
            columnBox->setEditText(columns);
            control<QPushButton>(*dialog, QStringLiteral("btnOK"))->click();
            // A refused size keeps the dialog open with its message.
            if (dialog->isVisible())
                control<QPushButton>(*dialog, QStringLiteral("btnCancel"))->click();
        });
    };
    // 5 by 7 proves the typed sizes, not the proposed ones, reach the new table.
    answer(QStringLiteral("5"), QStringLiteral("7"), true);
    window->runCommand(QStringLiteral("btnInsertTable"));
    QTextTable* table = window->editor().textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 5);
    EXPECT_EQ(table->columns(), 7);

    // Moving to the document's end leaves the first table, so the next insert does not land in one
    // of its cells and currentTable can only find a new table.
    QTextCursor after = window->editor().textCursor();
    after.movePosition(QTextCursor::End);
    window->editor().setTextCursor(after);
    answer(QStringLiteral("0"), QStringLiteral("3"), true);
    window->runCommand(QStringLiteral("btnInsertTable"));
    EXPECT_EQ(window->editor().textCursor().currentTable(), nullptr); // zero rows: nothing

    // Larger than a stored document may hold: refused with the limit's sentence.
    const std::pair<const char*, rtf::Limit> tooLarge[] = {{"600", rtf::Limit::TableRows}, {"100", rtf::Limit::TableCells}};
    // 600 by 12 passes the row bound; 100 by 12 is 1,200 cells, past the cell bound though under
    // the row bound.
    for (const auto& [rows, limit] : tooLarge) {
        // Cleared so the count below sees only this refusal.
        dialogs.messages.clear();
        answer(QLatin1String(rows), QStringLiteral("12"), true);
        window->runCommand(QStringLiteral("btnInsertTable"));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.lastText(), rtf::refusal(limit));
        EXPECT_EQ(window->editor().textCursor().currentTable(), nullptr);
    }
    // No to the closing question, so nothing is saved.
    dialogs.answers = {MsgAnswer::No};
}

TEST_F(InsertTest, AnInlinePictureSurvivesSaveAndReload)
{
    auto window = open(50, 1, 0);
    dialogs.files = {userFile(QStringLiteral("rose.png"), png(48, 24))};
    window->runCommand(QStringLiteral("btnAtCaretPosition"));
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    // Yes saves on close, so the second window reads the picture back from storage rather than
    // from the editor.
    dialogs.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(window->close());

    auto again = open(50, 1, 0);
    const QTextBlock block = again->editor().document()->firstBlock();
    ASSERT_FALSE(block.begin().atEnd());
    const QTextCharFormat format = block.begin().fragment().charFormat();
    ASSERT_TRUE(format.isImageFormat());
    // Its own size: 48 by 24 pixels at 96 to the inch.
    EXPECT_NEAR(format.toImageFormat().width(), 36, 0.01);
    EXPECT_NEAR(format.toImageFormat().height(), 18, 0.01);
    // The reloaded format must still lead to stored picture bytes, not just a size.
    EXPECT_FALSE(rtf::pictureBytes(*again->editor().document(), format.toImageFormat()).isEmpty());
}

// A piece holding a PNG and a JPEG printed smaller than their pixels, opened, shown (the pictures
// drawn from pixels decoded for their size) and saved, stores byte for byte the RTF it held.
TEST_F(InsertTest, PicturesShownFromFewerPixelsAreSavedWithTheirOwnBytes)
{
    rtf::Document document;
    QTextCursor cursor(document.body.get());
    cursor.insertText(QStringLiteral("Crest "));
    // 1200 by 600 pixels printed at 90 by 45, so it is shown from far fewer pixels than it holds;
    // the JPEG below is likewise 900 pixels printed at 72.
    cursor.insertImage(rtf::addPicture(*document.body, png(1200, 600), QSizeF(90, 45)));
    QImage photograph(900, 900, QImage::Format_RGB32);
    photograph.fill(Qt::darkRed);
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    photograph.save(&jpeg, "JPEG");
    cursor.insertImage(rtf::addPicture(*document.body, jpeg.data(), QSizeF(72, 72)));
    // Written straight to the table, so the stored RTF is the writer's own output and the save
    // must reproduce it exactly.
    const DbResult stored = db->exec(QStringLiteral("UPDATE StationerySetup SET Document = :document WHERE StationeryID = 50"),
                                     {{QStringLiteral(":document"), rtf::writeStored(document)}});
    ASSERT_TRUE(stored) << qPrintable(stored.message());
    // The whole stored row is kept to compare after the save.
    const QStringList before = piece(50);

    // Emptying the decoded-picture cache lets the count below see only the decodings this window
    // makes.
    rtf::forgetDecodedPictures();
    const int decodings = rtf::pictureDecodings();
    auto window = open(50, 1, 0);
    // grab paints the window, which decodes each picture once: two in all.
    window->grab();
    EXPECT_EQ(rtf::pictureDecodings() - decodings, 2);
    window->runCommand(QStringLiteral("btnSave"));
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    EXPECT_EQ(piece(50), before);
    EXPECT_TRUE(window->close());
}

// A picture past a limit is refused with the limit's sentence, its own figure in the limit's unit:
// past what reading it may cost (a PNG is decoded whole), or storing more than one picture may.
TEST_F(InsertTest, PicturesThatWillNotLoadAreRefusedAndChangeNothing)
{
    auto window = open(50, 1, 0);
    // Typed text that every refused insert must leave untouched.
    type(*window, QStringLiteral("Kept"));
    const QByteArray whole = png(40, 40);
    // 10 MB kept as it is, its pixels letting what lies beneath show, all of which a letter page's
    // width needs.
    const QByteArray grainy = testsupport::grainPng(1600, testsupport::Grain::SeeThrough);
    const struct {
        const char* name;
        QByteArray bytes;
        QString error; // empty: any description
        bool exact;    // the whole sentence, else how it ends
    } cases[] = {
        {"cut.png", whole.left(whole.size() / 2), {}, false},
        {"huge.png", pngHeaderOnly(30000, 30000),
         QStringLiteral("The picture has 900,000,000 pixels, more than the 50,331,648 this program reads of a picture; "
                        "save it smaller and insert that"),
         true},
        {"grain.png", grainy, QStringLiteral(" MB, more than the 7 MB a picture in a stationery document may have; choose a "
                                             "smaller picture."),
         false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        dialogs.files = {userFile(QLatin1String(test.name), test.bytes)};
        window->runCommand(QStringLiteral("btnAtCaretPosition"));
        // Every refusal starts with the file's name, whatever its cause.
        const QString start = QStringLiteral("Cannot Insert image: %1. Error ").arg(QLatin1String(test.name));
        EXPECT_TRUE(dialogs.lastText().startsWith(start)) << qPrintable(dialogs.lastText());
        if (test.exact) {
            // Compared as std::string so a mismatch prints both sentences.
            EXPECT_EQ(dialogs.lastText().toStdString(), (start + test.error + QLatin1Char('.')).toStdString());
        } else if (!test.error.isEmpty()) {
            EXPECT_TRUE(dialogs.lastText().endsWith(test.error)) << qPrintable(dialogs.lastText());
        }
        // Each refusal leaves the text as typed, and the loop goes on in the same window.
        EXPECT_EQ(window->editor().toPlainText(), QStringLiteral("Kept"));
    }
    dialogs.answers = {MsgAnswer::No};
}

} // namespace

namespace {

// Documents with merge fields in the shapes that once changed between saves: the piece's own
// document, and the same file brought in with Insert Text, saved, reopened, edited and saved again
// store the same RTF both times.
TEST_F(InsertTest, SavingWhatWasSavedAndReopenedStoresTheSameRtf)
{
    // A one-row, two-cell table reused in several shapes below.
    const QByteArray table = "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row\n";
    // A locked field whose instruction carries a \\d argument; the unlocked one after it has none.
    const QByteArray locked = "{\\field\\fldlock{\\*\\fldinst ORVFIELD \\\\d \"3c47756573742773204e616d6520486572653e\"}"
                              "{\\fldrslt <Guest's Name Here>}}";
    const QByteArray unlocked = "{\\field{\\*\\fldinst ORVFIELD}{\\fldrslt <Seat#>}}";
    const QByteArray fonts = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}{\\f1 DejaVu Serif;}}\\f0 ";
    const struct {
        const char* what;
        QByteArray rtf;
    } cases[] = {
        {"a split result", fonts + "{\\field{\\*\\fldinst ORVFIELD}{\\fldrslt{\\f1\\fs24 y}{\\f1\\fs24 x}}}\\par}"},
        {"a split result in two looks", fonts + "{\\field{\\*\\fldinst ORVFIELD}{\\fldrslt{\\b y}{\\i x}}}\\par}"},
        {"odd ids", fonts + "{\\field{\\*\\fldinst ORVFIELD \\\\d \"-5\"}{\\fldrslt a}}"
                            "{\\field{\\*\\fldinst ORVFIELD \\\\d \"99999999999999\"}{\\fldrslt b}}\\par}"},
        {"a field just before a table", fonts + "\\pard " + locked + table + "\\pard after\\par}"},
        {"a field's paragraph before a table", fonts + "\\pard Dear " + locked + "\\par " + table + "\\pard " + unlocked + "\\par}"},
        {"a field between two tables", fonts + table + "\\pard " + locked + "\\par " + table + "\\pard " + unlocked + "\\par}"},
        {"a field in a cell", fonts + "\\trowd\\cellx2000\\pard\\intbl " + locked + "\\cell\\row\\pard " + unlocked + "\\par}"},
    };
    // The piece's second stored value, taken here as its document.
    const auto stored = [this] { return piece(50).value(1); };
    // Opens piece 50, changes nothing that shows (a letter typed and taken back), and saves.
    const auto reopenAndSave = [this] {
        auto window = open(50, 1, 0);
        window->editor().moveCursor(QTextCursor::End);
        type(*window, QStringLiteral("x"));
        QTest::keyClick(&window->editor(), Qt::Key_Backspace);
        dialogs.answers = {MsgAnswer::Yes};
        EXPECT_TRUE(window->close());
    };
    for (const auto& test : cases) {
        // Each shape is checked twice: once as the stored document, once as a file brought into an
        // emptied piece by Insert Text.
        for (const bool inserted : {false, true}) {
            SCOPED_TRACE(std::string(test.what) + (inserted ? ", inserted" : ", stored"));
            if (inserted) {
                // Empties the document so the inserted file is all the piece holds.
                exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID = 50"));
                auto window = open(50, 1, 0);
                dialogs.files = {userFile(QStringLiteral("fields.rtf"), test.rtf)};
                window->runCommand(QStringLiteral("btnText"));
                dialogs.answers = {MsgAnswer::Yes};
                // Yes saves on close, giving the first stored RTF for this path.
                ASSERT_TRUE(window->close());
            } else {
                ASSERT_TRUE(db->exec(QStringLiteral("UPDATE StationerySetup SET Document = :doc WHERE StationeryID = 50"),
                                     {{QStringLiteral(":doc"), QString::fromLatin1(test.rtf)}}));
                reopenAndSave();
            }
            // The first save may rewrite the input; only the save after it must store the same
            // RTF.
            const QString first = stored();
            ASSERT_FALSE(first.isEmpty());
            reopenAndSave();
            EXPECT_EQ(stored().toStdString(), first.toStdString());
        }
    }
}

// A table inserted in the designer beside a field the user put in: the field stays where it was
// through save, reopen and save, wherever the caret stood for the table.
TEST_F(InsertTest, AFieldBesideATableMadeInTheDesignerStaysInPlaceThroughSaves)
{
    // Takes the table dialog's proposed 2 by 2, clicked on a zero timer that runs inside its modal
    // loop; it must be called before the command.
    const auto twoByTwo = [] {
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            control<QPushButton>(*dialog, QStringLiteral("btnOK"))->click();
        });
    };
    const struct {
        const char* where;
        int caret; // in "Dear <Guest's Name Here>"
    } cases[] = {{"after the field", 24}, {"before the field", 5}, {"at the paragraph's start", 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.where);
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID = 50"));
        auto window = open(50, 1, 0);
        type(*window, QStringLiteral("Dear "));
        // Puts the field in after "Dear ", which gives the caret positions above their meaning.
        window->runCommand(QStringLiteral("btnName"));
        QTextCursor caret = window->editor().textCursor();
        caret.setPosition(test.caret);
        window->editor().setTextCursor(caret);
        twoByTwo();
        window->runCommand(QStringLiteral("btnInsertTable"));
        ASSERT_NE(window->editor().textCursor().currentTable(), nullptr);
        // Typing in the new table's first cell puts text there, so the table is not saved empty.
        type(*window, QStringLiteral("cell"));
        // Taken before the close, to match the text shown after reopening.
        const QString shown = window->editor().toPlainText();
        dialogs.answers = {MsgAnswer::Yes};
        ASSERT_TRUE(window->close());
        const QString first = piece(50).value(1);

        auto again = open(50, 1, 0);
        EXPECT_EQ(again->editor().toPlainText().toStdString(), shown.toStdString());
        // Exactly one field after reopening: the table has neither split nor duplicated it.
        EXPECT_EQ(rtf::fields(*again->editor().document()).size(), 1u);
        // A letter typed and taken back marks the document changed without changing it, so the
        // close saves it again.
        again->editor().moveCursor(QTextCursor::End);
        type(*again, QStringLiteral("x"));
        QTest::keyClick(&again->editor(), Qt::Key_Backspace);
        dialogs.answers = {MsgAnswer::Yes};
        ASSERT_TRUE(again->close());
        // The second save must store exactly what the first did.
        EXPECT_EQ(piece(50).value(1).toStdString(), first.toStdString());
    }
}

} // namespace
