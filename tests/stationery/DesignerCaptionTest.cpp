// Text after a picture: typed, pasted, inserted from a file or a merge field, it takes the format of
// its paragraph's text before the picture, in the editor, on the formatting bar, in what is saved
// and on paper. A picture lends what follows it no format of its own.
#include "DesignerFixture.h"
#include "reportlib/PdfText.h"
#include "rtf/RtfReader.h"
#include "support/PhotoFiles.h"

#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QMimeData>
#include <QTextBlock>
#include <QToolButton>

namespace {

using namespace designertest;

// The format of `text`, first found in a paragraph, read across the line breaks that put a picture
// on a line of its own; every letter of it, and each such break, in that one format.
QTextCharFormat formatOf(const QTextDocument& document, const QString& text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString letters;
        std::vector<int> at; // each letter's position in the document
        const QString held = block.text();
        for (int i = 0; i < held.size(); ++i)
            if (held.at(i) != QChar::LineSeparator) {
                letters += held.at(i);
                at.push_back(block.position() + i);
            }
        const qsizetype found = letters.indexOf(text);
        if (found < 0)
            continue;
        QTextCursor cursor(const_cast<QTextDocument*>(&document));
        const auto formatAt = [&](int position) {
            cursor.setPosition(position + 1);
            return cursor.charFormat();
        };
        const QTextCharFormat format = formatAt(at[found]);
        for (int position = at[found]; position <= at[found + text.size() - 1]; ++position)
            EXPECT_EQ(formatAt(position), format) << "at " << position - at[found] << " of " << qPrintable(text);
        return format;
    }
    ADD_FAILURE() << "no text " << qPrintable(text);
    return {};
}

QString familyOf(const QTextCharFormat& format)
{
    return format.fontFamilies().toStringList().value(0);
}

// The shipped card templates, each with the paragraph a caption follows a photo in.
struct Card {
    const char* what;
    int templateId;
    int paragraph; // the caret at its end
    const char* family;
    double points;
    bool italic;
    const char* word; // a word of the card, typed again after the photo
};
constexpr Card Cards[] = {
    {"Thank You Notes", 11, 2, "DejaVu Serif", 13, false, "great"},
    {"Table Cards", 14, 0, "DejaVu Serif", 28, true, "Table"},
};

class CaptionTest : public DesignerTest {
protected:
    // Piece 51 holding the card's template, on its card of a sheet.
    std::unique_ptr<frmStationeryDesign> openCard(const Card& card)
    {
        exec(QStringLiteral("UPDATE StationerySetup SET (Document, Height, Width, LabelID) = (SELECT Document, Height, "
                            "Width, LabelID FROM StationeryTemplates WHERE TemplateID = %1) WHERE StationeryID = 51")
                 .arg(card.templateId));
        auto window = open(51, 7, 0);
        QTextCursor caret(window->editor().document()->findBlockByNumber(card.paragraph));
        caret.movePosition(QTextCursor::EndOfBlock);
        window->editor().setTextCursor(caret);
        window->editor().setFocus();
        return window;
    }

    void paste(frmStationeryDesign& window, QMimeData* data)
    {
        QApplication::clipboard()->setMimeData(data);
        window.runCommand(QStringLiteral("btnPaste"));
    }

    static void expectFormat(const QTextCharFormat& format, const Card& card)
    {
        EXPECT_EQ(familyOf(format), QLatin1String(card.family));
        EXPECT_DOUBLE_EQ(format.fontPointSize(), card.points);
        EXPECT_EQ(format.fontItalic(), card.italic);
    }

    // The formatting bar shows the card's font, size and slant.
    static void expectBarShows(frmStationeryDesign& window, const Card& card)
    {
        EXPECT_EQ(control<QFontComboBox>(window, QStringLiteral("cboFontName"))->currentFont().family(),
                  QLatin1String(card.family));
        EXPECT_EQ(control<QComboBox>(window, QStringLiteral("cboFontSize"))->currentText(), QString::number(card.points));
        EXPECT_EQ(control<QToolButton>(window, QStringLiteral("btnItalic"))->isChecked(), card.italic);
    }

    // Saves the card and reads what was stored.
    void saveAndRead(frmStationeryDesign& window, rtf::Document& saved)
    {
        window.runCommand(QStringLiteral("btnSave"));
        ASSERT_TRUE(rtf::readStored(
            row(QStringLiteral("SELECT Document FROM StationerySetup WHERE StationeryID = 51")).value(0), saved));
    }

    // Printed, the card's word typed again prints as the card's own, to half a point.
    void expectWordPrintsLikeTheCards(frmStationeryDesign& window, const Card& card)
    {
        const QString pdf = QDir(userFiles.path()).filePath(QStringLiteral("card.pdf"));
        window.setPageSinkFactory(pdfSink(pdf));
        dialogs.printAnswers = {true};
        window.runCommand(QStringLiteral("btnPrint"));
        std::vector<pdftext::Word> same;
        for (const pdftext::Word& word : pdftext::words(pdf))
            if (word.text == QLatin1String(card.word))
                same.push_back(word);
        ASSERT_EQ(same.size(), 2u);
        EXPECT_NEAR(same[1].right - same[1].left, same[0].right - same[0].left, 0.5);
        EXPECT_NEAR(same[1].bottom - same[1].top, same[0].bottom - same[0].top, 0.5);
    }

    const QByteArray photo = testsupport::photoJpeg(900, 600, 5);
};

enum class PictureDoor { InsertPicture, PastedPhoto, PastedHtml };
enum class After { Typed, PastedText, InsertedTextFile, NameField };

// Every door a photo comes in by, followed by every way text comes after it: the text is in the
// card's own font and size, as the formatting bar showed before it came; saved and read again too.
TEST_F(CaptionTest, TextAfterAPictureTakesItsParagraphsFormat)
{
    const std::pair<PictureDoor, const char*> pictureDoors[] = {
        {PictureDoor::InsertPicture, "after Insert > Picture"},
        {PictureDoor::PastedPhoto, "after a pasted photo"},
        {PictureDoor::PastedHtml, "after a photo pasted from a web page"}};
    const std::pair<After, const char*> afters[] = {{After::Typed, "typed"},
                                                    {After::PastedText, "pasted as text"},
                                                    {After::InsertedTextFile, "Insert Text of a text file"},
                                                    {After::NameField, "the Name field"}};
    for (const Card& card : Cards)
        for (const auto& [door, doorName] : pictureDoors)
            for (const auto& [after, afterName] : afters) {
                SCOPED_TRACE(testing::Message() << card.what << ", " << doorName << ", " << afterName);
                auto window = openCard(card);
                PagedTextEdit& editor = window->editor();
                if (door == PictureDoor::InsertPicture) {
                    dialogs.files = {userFile(QStringLiteral("photo.jpg"), photo)};
                    window->runCommand(QStringLiteral("btnAtCaretPosition"));
                } else {
                    auto* data = new QMimeData;
                    if (door == PictureDoor::PastedPhoto)
                        data->setData(QStringLiteral("image/jpeg"), photo);
                    else
                        data->setHtml(QStringLiteral("<img src=\"data:image/jpeg;base64,%1\">")
                                          .arg(QString::fromLatin1(photo.toBase64())));
                    paste(*window, data);
                }
                // The bar shows what will be typed.
                expectBarShows(*window, card);

                const QString caption = QStringLiteral(" with love");
                QString followed = caption;
                switch (after) {
                case After::Typed:
                    type(*window, caption);
                    break;
                case After::PastedText: {
                    auto* data = new QMimeData;
                    data->setText(caption);
                    paste(*window, data);
                    break;
                }
                case After::InsertedTextFile:
                    dialogs.files = {userFile(QStringLiteral("caption.txt"), caption.toUtf8())};
                    window->runCommand(QStringLiteral("btnText"));
                    break;
                case After::NameField:
                    window->runCommand(QStringLiteral("btnName"));
                    followed = QStringLiteral("<Guest's Name Here>");
                    break;
                }
                expectFormat(formatOf(*editor.document(), followed), card);
                // The text comes in as text: the photo stays one.
                EXPECT_EQ(editor.toPlainText().count(QChar::ObjectReplacementCharacter), 1);

                rtf::Document saved;
                saveAndRead(*window, saved);
                ASSERT_TRUE(saved.body);
                expectFormat(formatOf(*saved.body, followed), card);
                EXPECT_EQ(saved.body->toPlainText().count(QChar::ObjectReplacementCharacter), 1);
                dialogs.answers = {MsgAnswer::No};
                window->close();
            }
}

// On paper a word typed after the photo prints as the same word of the card before it does: the
// card's font and size, to half a point.
TEST_F(CaptionTest, OnPaperTheCaptionPrintsInTheCardsFont)
{
    for (const Card& card : Cards) {
        SCOPED_TRACE(card.what);
        auto window = openCard(card);
        dialogs.files = {userFile(QStringLiteral("photo.jpg"), photo)};
        window->runCommand(QStringLiteral("btnAtCaretPosition"));
        type(*window, QLatin1Char(' ') + QLatin1String(card.word));
        expectWordPrintsLikeTheCards(*window, card);
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

// A table made by Table > Insert > Table at the end of the card's paragraph: text typed in any of
// its cells, or in a row or column added to it, takes that paragraph's format, as the formatting bar shows
// it; in the editor, in what is saved and on paper, where a word of the card typed in a cell prints
// as large as the card's own.
TEST_F(CaptionTest, TextTypedInANewTableCellTakesTheParagraphsFormat)
{
    for (const Card& card : Cards) {
        SCOPED_TRACE(card.what);
        auto window = openCard(card);
        PagedTextEdit& editor = window->editor();
        QTextTable* table = insertTable(*window);
        ASSERT_NE(table, nullptr);
        type(*window, QLatin1String(card.word));
        const struct {
            const char* what;
            int row;
            int column;
            const char* typed;
        } cells[] = {{"the last cell", 1, 1, "Love"},
                     {"a row added below", 2, 0, "Dear"},
                     {"a column added to the right", 0, 2, "Soon"}};
        for (const auto& cell : cells) {
            SCOPED_TRACE(cell.what);
            // Added from the cell beside it.
            if (cell.row == table->rows()) {
                editor.setTextCursor(table->cellAt(cell.row - 1, cell.column).firstCursorPosition());
                window->runCommand(QStringLiteral("btnInsertRowBelow"));
            } else if (cell.column == table->columns()) {
                editor.setTextCursor(table->cellAt(cell.row, cell.column - 1).firstCursorPosition());
                window->runCommand(QStringLiteral("btnInsertColRight"));
            }
            ASSERT_LT(cell.row, table->rows());
            ASSERT_LT(cell.column, table->columns());
            editor.setTextCursor(table->cellAt(cell.row, cell.column).firstCursorPosition());
            expectBarShows(*window, card);
            type(*window, QLatin1String(cell.typed));
            expectFormat(formatOf(*editor.document(), QLatin1String(cell.typed)), card);
        }

        rtf::Document saved;
        saveAndRead(*window, saved);
        ASSERT_TRUE(saved.body);
        for (const auto& cell : cells)
            expectFormat(formatOf(*saved.body, QLatin1String(cell.typed)), card);
        expectWordPrintsLikeTheCards(*window, card);
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

// A piece an earlier build stored, its picture in a run of the document's default font beside
// text of its own: the caret moved after the picture, or before one that begins a paragraph, types
// in the text's format; a format chosen there first is kept; Undo and typing again alike.
TEST_F(CaptionTest, ThePictureOfAStoredPieceLendsNoFormat)
{
    const QByteArray picture = "{\\pict\\pngblip\\picwgoal1440\\pichgoal1080 " + greenPng(40, 30).toHex() + "}";
    const QString stored = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}{\\f1 DejaVu Serif;}}"
                                          "\\pard {\\f1\\fs26 Thank you for coming!}%1\\par"
                                          "\\pard %1{\\f1\\fs26\\i Our day}}")
                               .arg(QString::fromLatin1(picture));
    const Card thanks = Cards[0];
    const Card ourDay = {"", 0, 0, "DejaVu Serif", 13, true, ""};
    const struct {
        const char* what;
        QTextCursor::MoveOperation to;
        bool bold;
        Card expected;
    } cases[] = {
        {"Ctrl+End after the picture that ends the first line", QTextCursor::End, false, thanks},
        {"the start of the paragraph the picture begins", QTextCursor::Start, false, ourDay},
        {"Bold chosen after the picture", QTextCursor::End, true, thanks},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '%1' WHERE StationeryID = 50").arg(stored));
        auto window = open(50, 1, 0);
        PagedTextEdit& editor = window->editor();
        const QString opened = editor.toPlainText();
        editor.setFocus();
        if (test.to == QTextCursor::End) {
            QTextCursor caret(editor.document()->firstBlock());
            caret.movePosition(QTextCursor::EndOfBlock);
            editor.setTextCursor(caret);
        } else {
            editor.setTextCursor(QTextCursor(editor.document()->findBlockByNumber(1)));
        }
        if (test.bold)
            control<QToolButton>(*window, QStringLiteral("btnBold"))->click();
        for (int round = 0; round < 2; ++round) {
            type(*window, QStringLiteral("Love"));
            const QTextCharFormat typed = formatOf(*editor.document(), QStringLiteral("Love"));
            expectFormat(typed, test.expected);
            // Undone, the typed word takes its format with it.
            EXPECT_EQ(typed.fontWeight() >= QFont::Bold, test.bold && round == 0);
            EXPECT_FALSE(typed.hasProperty(QTextFormat::ImageName));
            // One step takes the whole word back, and the line break it put in below the picture.
            window->runCommand(QStringLiteral("btnUndo"));
            ASSERT_EQ(editor.toPlainText(), opened);
        }
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

} // namespace
