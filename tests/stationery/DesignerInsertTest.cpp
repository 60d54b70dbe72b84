#include "DesignerFixture.h"
#include "stationery/frmTableDlg.h"
#include "rtf/DocumentPictures.h"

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
    static QByteArray png(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return buffer.data();
    }

    // A PNG that says it is `width` by `height` and holds nothing more.
    static QByteArray pngHeaderOnly(quint32 width, quint32 height)
    {
        QByteArray chunk("IHDR");
        char size[8];
        qToBigEndian(width, size);
        qToBigEndian(height, size + 4);
        chunk.append(size, 8);
        chunk.append("\x08\x02\x00\x00\x00", 5);
        quint32 crc = 0xFFFFFFFFu;
        for (char byte : chunk) {
            crc ^= static_cast<quint8>(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        char tail[4];
        qToBigEndian(crc ^ 0xFFFFFFFFu, tail);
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
    const Case cases[] = {
        {"letter.rtf", rtfText, true},
        {"letter.RtF", rtfText, true},
        {"letterxrtf", rtfText, true},
        {"notes.txt", QByteArray("Caf\xe9 menu"), false}, // Windows-1252, as the import reads it
        {"notes.doc", rtfText, false},
    };
    for (const Case& test : cases) {
        auto window = open(50, 1, 0);
        dialogs.files = {userFile(QLatin1String(test.name), test.bytes)};
        window->runCommand(QStringLiteral("btnText"));
        const QString text = window->editor().toPlainText();
        if (test.formatted) {
            EXPECT_EQ(text, QStringLiteral("Bold words\n")) << test.name; // the file's last paragraph break too
            const QTextBlock block = window->editor().document()->firstBlock();
            EXPECT_EQ(block.begin().fragment().charFormat().fontWeight(), QFont::Bold) << test.name;
        } else if (QLatin1String(test.name).endsWith(QLatin1String(".txt"))) {
            EXPECT_EQ(text, QStringLiteral("Café menu"));
        } else {
            EXPECT_TRUE(text.startsWith(QStringLiteral("{\\rtf1"))) << test.name;
        }
        EXPECT_TRUE(window->documentChanged());
        dialogs.answers = {MsgAnswer::No};
        EXPECT_TRUE(window->close());
    }
    EXPECT_TRUE(dialogs.messages.size() == std::size(cases)); // only the closing questions
}

TEST_F(InsertTest, AMissingFileIsSaidAndTheNextDialogProposesTheLastName)
{
    auto window = open(50, 1, 0);
    type(*window, QStringLiteral("Kept"));
    dialogs.files = {QStringLiteral("/nowhere/none.txt")};
    window->runCommand(QStringLiteral("btnText"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Can't import file: /nowhere/none.txt"));
    EXPECT_EQ(window->editor().toPlainText(), QStringLiteral("Kept"));
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].caption, QStringLiteral("Insert Text"));
    EXPECT_EQ(dialogs.fileRequests[0].filter, QStringLiteral("Text (*.txt);;RTF Format (*.rtf)"));

    dialogs.files = {userFile(QStringLiteral("letter.rtf"), "{\\rtf1 Hello\\par}")};
    window->runCommand(QStringLiteral("btnText"));
    window->runCommand(QStringLiteral("btnText")); // cancelled
    EXPECT_EQ(dialogs.fileRequests.back().directory, QStringLiteral("letter.rtf"));
    // A picture dialog in between empties the name.
    window->runCommand(QStringLiteral("btnAtCaretPosition"));
    EXPECT_EQ(dialogs.fileRequests.back().caption, QStringLiteral("Insert Image"));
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
    const Case cases[] = {{"3.5", 4},   {"2.5", 2},      {"4", 4},         {"7 rows", 7}, {"x", 0},
                          {"", 0},      {"0.4", 0},      {"32767", 32767}, {"32768", std::nullopt},
                          {"-2", -2},   {"1e9", std::nullopt}};
    for (const Case& test : cases)
        EXPECT_EQ(frmTableDlg::typedCount(QLatin1String(test.typed)), test.count) << test.typed;
}

TEST_F(InsertTest, TheTableDialogProposesTwoByTwoEveryTime)
{
    auto window = open(50, 1, 0);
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
    answer(QStringLiteral("5"), QStringLiteral("7"), true);
    window->runCommand(QStringLiteral("btnInsertTable"));
    QTextTable* table = window->editor().textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 5);
    EXPECT_EQ(table->columns(), 7);

    QTextCursor after = window->editor().textCursor();
    after.movePosition(QTextCursor::End);
    window->editor().setTextCursor(after);
    answer(QStringLiteral("0"), QStringLiteral("3"), true);
    window->runCommand(QStringLiteral("btnInsertTable"));
    EXPECT_EQ(window->editor().textCursor().currentTable(), nullptr); // zero rows: nothing

    dialogs.messages.clear();
    answer(QStringLiteral("40000"), QStringLiteral("2"), true);
    window->runCommand(QStringLiteral("btnInsertTable"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(window->editor().textCursor().currentTable(), nullptr);
    dialogs.answers = {MsgAnswer::No};
}

TEST_F(InsertTest, AnInlinePictureSurvivesSaveAndReload)
{
    auto window = open(50, 1, 0);
    dialogs.files = {userFile(QStringLiteral("rose.png"), png(48, 24))};
    window->runCommand(QStringLiteral("btnAtCaretPosition"));
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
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
    EXPECT_FALSE(rtf::pictureBytes(*again->editor().document(), format.toImageFormat()).isEmpty());
}

TEST_F(InsertTest, PicturesThatWillNotLoadAreRefusedAndChangeNothing)
{
    auto window = open(50, 1, 0);
    type(*window, QStringLiteral("Kept"));
    const QByteArray whole = png(40, 40);
    dialogs.files = {userFile(QStringLiteral("cut.png"), whole.left(whole.size() / 2)),
                     userFile(QStringLiteral("huge.png"), pngHeaderOnly(30000, 30000))};
    for (const char* name : {"cut.png", "huge.png"}) {
        window->runCommand(QStringLiteral("btnAtCaretPosition"));
        EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("Cannot Insert image: %1. Error ").arg(QLatin1String(name))))
            << qPrintable(dialogs.lastText());
        EXPECT_EQ(window->editor().toPlainText(), QStringLiteral("Kept"));
    }
    dialogs.answers = {MsgAnswer::No};
}

} // namespace
