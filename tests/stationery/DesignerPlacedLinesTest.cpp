// Every line stands where it was typed, and what was placed stays placed: a photograph brought in by
// any door, at any place of a page, a card, a sheet's card or a cell of a table made by Insert Table,
// stands on a line of its own; on paper each line of text stands where it stands without the
// photograph, or one photograph's height lower below it. No photograph is split across pages or runs
// past its cell, the pages printed are the designer's, and the pages a photograph adds are said.
// Saved and opened again, the piece prints the same.
#include "DesignerFixture.h"
#include "reportlib/PdfText.h"
#include "rtf/DocumentPictures.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>
#include <QUrl>

namespace placedlines {

using namespace designertest;

enum class Door { InsertPicture, PasteImage, PasteHtmlCaption, FileList, InsertTextRtf, InsertTextRtfCaption };
enum class Place { AfterLine, AfterManyLines, StartOfLine, BetweenLines, FourPhotos, TypedWord, Caption };
enum class Piece { Letter, A4, A5, A6, EscortCards, TableCards, MenuCards, ThankYouNotes, TableCell };
enum class Photo { Portrait, Landscape, TwelveMegapixels };

const QByteArray& photo(Photo kind)
{
    static const QByteArray portrait = testsupport::photoJpeg(900, 1200, 3);
    static const QByteArray landscape = testsupport::photoJpeg(1200, 900, 4);
    switch (kind) {
    case Photo::Portrait: return portrait;
    case Photo::Landscape: return landscape;
    case Photo::TwelveMegapixels: break;
    }
    return testsupport::phonePhoto();
}

const QString Caption = QStringLiteral("Our day at the lake");

struct Case {
    const char* what;
    Door door;
    Place place;
    Piece piece;
    Photo photo;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool onePage = false; // the photo is shrunk to keep the piece on one page or card
};

// A picture's place in the designer's layout: its top and foot in document points.
struct Placed {
    double top = 0;
    double foot = 0;
    double width = 0;
};

class PlacedLinesTest : public DesignerTest {
protected:
    std::unique_ptr<frmStationeryDesign> openPiece(Piece piece)
    {
        const auto size = [this](int width, int height) {
            exec(QStringLiteral("UPDATE StationerySetup SET Document = '', Width = %1, Height = %2 WHERE StationeryID = 50")
                     .arg(width)
                     .arg(height));
        };
        switch (piece) {
        case Piece::Letter:
        case Piece::TableCell: size(12240, 15840); break;
        case Piece::A4: size(11906, 16838); break;
        case Piece::A5: size(8391, 11906); break;
        case Piece::A6: size(5953, 8391); break;
        case Piece::EscortCards:
            // The Escort Card as the template makes it, on its sheet of ten.
            exec(QStringLiteral("UPDATE StationerySetup SET Document = (SELECT Document FROM StationeryTemplates WHERE "
                                "TemplateID = 9), TemplateID = 9, LabelID = 15, TopMargin = 0, BottomMargin = 0, "
                                "LeftMargin = 0, RightMargin = 0 WHERE StationeryID = 51"));
            return open(51, 8, 0);
        case Piece::TableCards:
            exec(QStringLiteral("UPDATE StationerySetup SET Document = '', TemplateID = 14, LabelID = 18 WHERE "
                                "StationeryID = 51"));
            return open(51, 12, 0);
        case Piece::MenuCards:
            // The Menu Card as the template makes it, its courses filling half the card.
            exec(QStringLiteral("UPDATE StationerySetup SET Document = (SELECT Document FROM StationeryTemplates WHERE "
                                "TemplateID = 10), TemplateID = 10, LabelID = 18 WHERE StationeryID = 51"));
            return open(51, 9, 0);
        case Piece::ThankYouNotes:
            // The Thank You note as the template makes it: its words fill the top of the card.
            exec(QStringLiteral("UPDATE StationerySetup SET Document = (SELECT Document FROM StationeryTemplates WHERE "
                                "TemplateID = 11), TemplateID = 11, LabelID = 18 WHERE StationeryID = 51"));
            return open(51, 10, 0);
        }
        auto window = open(50, 1, 0);
        if (piece == Piece::TableCell) {
            // A table made as the user makes it; a word in its second column.
            if (QTextTable* table = insertTable(*window)) {
                window->editor().setTextCursor(table->cellAt(0, 1).firstCursorPosition());
                type(*window, QStringLiteral("Seating"));
                window->editor().setTextCursor(table->cellAt(0, 0).firstCursorPosition());
            }
        }
        return window;
    }

    static void paste(frmStationeryDesign& window, QMimeData* data)
    {
        QApplication::clipboard()->setMimeData(data);
        window.runCommand(QStringLiteral("btnPaste"));
    }

    void bring(frmStationeryDesign& window, Door door, const QByteArray& bytes)
    {
        const QString path = userFile(QStringLiteral("photo.jpg"), bytes);
        switch (door) {
        case Door::InsertPicture:
            dialogs.files = {path};
            window.runCommand(QStringLiteral("btnAtCaretPosition"));
            break;
        case Door::PasteImage: {
            auto* data = new QMimeData;
            data->setData(QStringLiteral("image/jpeg"), bytes);
            paste(window, data);
            break;
        }
        case Door::PasteHtmlCaption: {
            auto* data = new QMimeData;
            data->setHtml(QStringLiteral("<p>%1</p><img src=\"data:image/jpeg;base64,%2\">")
                              .arg(Caption, QString::fromLatin1(bytes.toBase64())));
            paste(window, data);
            break;
        }
        case Door::FileList: {
            auto* data = new QMimeData;
            data->setUrls({QUrl::fromLocalFile(path)});
            paste(window, data);
            break;
        }
        case Door::InsertTextRtf:
        case Door::InsertTextRtfCaption: {
            const QSize pixels = QImage::fromData(bytes).size();
            const QByteArray caption = door == Door::InsertTextRtfCaption ? Caption.toUtf8() + "\\par " : QByteArray();
            dialogs.files = {userFile(QStringLiteral("photo.rtf"),
                                      "{\\rtf1\\ansi " + caption + "{\\pict\\jpegblip\\picwgoal" + QByteArray::number(pixels.width() * 15)
                                          + "\\pichgoal" + QByteArray::number(pixels.height() * 15) + "\n"
                                          + bytes.toHex() + "}}")};
            window.runCommand(QStringLiteral("btnText"));
            break;
        }
        }
    }

    // The text the place stands in, typed as the user types it, the caret left where the photo goes.
    void prepare(frmStationeryDesign& window, const Case& test)
    {
        PagedTextEdit& editor = window.editor();
        if (test.piece == Piece::MenuCards || test.piece == Piece::ThankYouNotes) {
            editor.moveCursor(QTextCursor::End);
            QTest::keyClick(&editor, Qt::Key_Return);
        }
        if (test.piece == Piece::EscortCards) {
            // The caret where the guest's name begins.
            editor.setTextCursor(QTextCursor(editor.document()->firstBlock()));
            return;
        }
        if (test.place == Place::AfterManyLines) {
            for (int line = 1; line <= 26; ++line) {
                type(window, QStringLiteral("Line %1").arg(line));
                QTest::keyClick(&editor, Qt::Key_Return);
            }
        }
        const QString line = test.place == Place::FourPhotos ? QStringLiteral("Four photos")
                             : test.place == Place::AfterManyLines ? QStringLiteral("Thank you for sharing this day with us.")
                                                                   : QStringLiteral("Thank you for coming!");
        type(window, line);
        if (test.place == Place::BetweenLines) {
            QTest::keyClick(&editor, Qt::Key_Return);
            type(window, QStringLiteral("See you soon"));
            editor.moveCursor(QTextCursor::PreviousBlock);
            editor.moveCursor(QTextCursor::EndOfBlock);
        }
        editor.applyAlignment(test.alignment);
        if (test.place == Place::StartOfLine)
            editor.moveCursor(QTextCursor::StartOfBlock);
    }

    // What follows the photo: a typed word, or a caption put in by Insert Text of an RTF file.
    void follow(frmStationeryDesign& window, Place place)
    {
        if (place == Place::TypedWord)
            type(window, QStringLiteral(" with love"));
        if (place == Place::Caption) {
            dialogs.files = {userFile(QStringLiteral("caption.rtf"), "{\\rtf1\\ansi " + Caption.toUtf8() + "}")};
            window.runCommand(QStringLiteral("btnText"));
        }
    }

    QString print(frmStationeryDesign& window, const QString& name)
    {
        const QString pdf = QDir(userFiles.path()).filePath(name);
        QFile::remove(pdf);
        window.setPageSinkFactory(pdfSink(pdf));
        dialogs.printAnswers = {true};
        window.runCommand(QStringLiteral("btnPrint"));
        return pdf;
    }

    // Where each picture of the editor's text stands, in the order of the text.
    static std::vector<Placed> placed(const PagedTextEdit& editor)
    {
        std::vector<Placed> pictures;
        QTextDocument& text = *editor.document();
        text.documentLayout()->documentSize();
        for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (!it.fragment().charFormat().isImageFormat())
                    continue;
                const QSizeF size = rtf::pictureSize(text, it.fragment().charFormat().toImageFormat());
                for (int at = it.fragment().position(); at < it.fragment().position() + it.fragment().length(); ++at) {
                    const QTextLine line = block.layout()->lineForTextPosition(at - block.position());
                    const double foot = text.documentLayout()->blockBoundingRect(block).top() + line.y() + line.height();
                    pictures.push_back({foot - size.height(), foot, size.width()});
                }
            }
        return pictures;
    }

    // Takes the pictures out of the editor's text, each with the line break that parted it from its
    // text: the text as it stands without them.
    static void takeOutPictures(PagedTextEdit& editor)
    {
        QTextDocument& text = *editor.document();
        for (int at = text.characterCount() - 1; at >= 0; --at) {
            if (text.characterAt(at) != QChar::ObjectReplacementCharacter)
                continue;
            // The break after it goes in the format of the text below: the line above keeps its own.
            QTextCursor picture(&text);
            const bool breakAfter = text.characterAt(at + 1) == QChar::LineSeparator;
            const int from = !breakAfter && text.characterAt(at - 1) == QChar::LineSeparator ? at - 1 : at;
            const int to = breakAfter ? at + 2 : at + 1;
            picture.setPosition(from);
            picture.setPosition(to, QTextCursor::KeepAnchor);
            picture.removeSelectedText();
            at = from;
        }
    }

    std::vector<pdftext::Word> reopenedAndPrinted(frmStationeryDesign& window, int piece, int type)
    {
        window.runCommand(QStringLiteral("btnSave"));
        auto again = open(piece, type, 0);
        EXPECT_EQ(again->editor().pageCount(), window.editor().pageCount()) << "opened again";
        return pdftext::words(print(*again, QStringLiteral("again.pdf")));
    }

    // The editor's text as letters, a picture P and a line break |, for a failure's trace.
    static QString shape(const PagedTextEdit& editor)
    {
        QString text = editor.document()->toRawText();
        text.replace(QChar::ObjectReplacementCharacter, QLatin1Char('P'))
            .replace(QChar::LineSeparator, QLatin1Char('|'))
            .replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        return text;
    }

    static int pdfPages(const QString& pdf) { return int(pdftext::layoutText(pdf).count(QLatin1Char('\f'))); }
};

TEST_F(PlacedLinesTest, EveryLineStandsWhereItWasTypedOnPaper)
{
    const Case cases[] = {
        {"Insert > Picture after a line, a letter page", Door::InsertPicture, Place::AfterLine, Piece::Letter,
         Photo::TwelveMegapixels},
        {"a shrunk photo after 26 lines and a centred line", Door::InsertPicture, Place::AfterManyLines, Piece::Letter,
         Photo::Portrait, Qt::AlignHCenter, true},
        {"an image pasted at the start of a centred line, A6", Door::PasteImage, Place::StartOfLine, Piece::A6,
         Photo::Portrait, Qt::AlignHCenter},
        {"HTML with a caption pasted after a line, table cards", Door::PasteHtmlCaption, Place::AfterLine,
         Piece::TableCards, Photo::Landscape},
        {"a file list between two lines, right-aligned, A4", Door::FileList, Place::BetweenLines, Piece::A4,
         Photo::Portrait, Qt::AlignRight},
        {"Insert Text of RTF, then a word typed, A6", Door::InsertTextRtf, Place::TypedWord, Piece::A6, Photo::Landscape},
        // The Escort Card's name keeps its space before on the two-inch card: a photo before it finds no
        // room of a useful size, and the designer says the card it adds.
        {"a phone's photo before the Escort Card's name", Door::InsertPicture, Place::StartOfLine, Piece::EscortCards,
         Photo::TwelveMegapixels, Qt::AlignHCenter},
        {"a portrait photo before the Escort Card's name", Door::InsertPicture, Place::StartOfLine, Piece::EscortCards,
         Photo::Portrait, Qt::AlignHCenter},
        // The Menu Card is nearly full and keeps its space below its words: a line, a photo and its
        // caption no longer fit it at a useful size, and the designer says the card it adds.
        {"Insert Text of RTF with a line and a photo on a Menu Card", Door::InsertTextRtfCaption, Place::AfterLine,
         Piece::MenuCards, Photo::TwelveMegapixels, Qt::AlignHCenter},
        {"Insert > Picture at the same caret on a Menu Card", Door::InsertPicture, Place::AfterLine, Piece::MenuCards,
         Photo::TwelveMegapixels, Qt::AlignHCenter, true},
        {"a photo and words typed after it on table cards", Door::InsertPicture, Place::TypedWord, Piece::TableCards,
         Photo::Landscape},
        {"Insert > Picture in an Insert Table cell", Door::InsertPicture, Place::AfterLine, Piece::TableCell,
         Photo::Landscape},
        {"an image pasted in an Insert Table cell, then a caption", Door::PasteImage, Place::Caption, Piece::TableCell,
         Photo::Portrait},
        {"Insert Text of RTF in an Insert Table cell, justified", Door::InsertTextRtf, Place::AfterLine, Piece::TableCell,
         Photo::TwelveMegapixels, Qt::AlignJustify},
        {"a file list then a caption, A5, centred", Door::FileList, Place::Caption, Piece::A5, Photo::TwelveMegapixels,
         Qt::AlignHCenter},
        {"HTML with a caption at the start of a centred line", Door::PasteHtmlCaption, Place::StartOfLine,
         Piece::Letter, Photo::Portrait, Qt::AlignHCenter},
        {"four landscape photos on a letter page", Door::InsertPicture, Place::FourPhotos, Piece::Letter,
         Photo::Landscape},
        {"an image as tall as the card pasted after the Thank You note's words", Door::PasteImage, Place::AfterLine,
         Piece::ThankYouNotes, Photo::Portrait},
        {"four phone photos on the Escort Card", Door::InsertPicture, Place::FourPhotos, Piece::EscortCards,
         Photo::TwelveMegapixels},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        dialogs.messages.clear();
        const bool sheet = test.piece == Piece::EscortCards || test.piece == Piece::TableCards
                           || test.piece == Piece::MenuCards || test.piece == Piece::ThankYouNotes;
        const int piece = sheet ? 51 : 50;
        const int type = test.piece == Piece::EscortCards ? 8
                         : test.piece == Piece::TableCards ? 12
                         : test.piece == Piece::MenuCards  ? 9
                         : test.piece == Piece::ThankYouNotes ? 10
                                                           : 1;
        auto window = openPiece(test.piece);
        PagedTextEdit& editor = window->editor();
        prepare(*window, test);
        const int photos = test.place == Place::FourPhotos ? 4 : 1;
        const QString prepared = shape(editor);
        std::vector<Placed> before;
        for (int count = 0; count < photos; ++count) {
            const int pages = editor.pageCount();
            const size_t said = dialogs.messages.size();
            bring(*window, test.door, photo(test.photo));
            const std::vector<Placed> now = placed(editor);
            ASSERT_EQ(now.size(), size_t(count + 1));
            const bool told = dialogs.messages.size() > said && dialogs.lastText().contains(QLatin1String("now runs to"));
            EXPECT_EQ(told, editor.pageCount() > pages) << "the pages a photo adds are said, and only those";
            // What was placed stays on its page, unless the notice said the piece grew.
            const double page = editor.pageSize().height();
            for (size_t earlier = 0; earlier < before.size() && !told; ++earlier)
                EXPECT_EQ(int(now[earlier].top / page), int(before[earlier].top / page)) << "photo " << earlier + 1;
            before = now;
        }
        follow(*window, test.place);
        SCOPED_TRACE(qPrintable(shape(editor)));
        // What follows a photo never moves it to another page or card.
        const std::vector<Placed> followed = placed(editor);
        for (size_t picture = 0; picture < before.size(); ++picture)
            EXPECT_EQ(int(followed[picture].top / editor.pageSize().height()),
                      int(before[picture].top / editor.pageSize().height()))
                << "photo " << picture + 1;
        // Undone to the text as it was prepared, and redone to the photos again.
        const QString made = shape(editor);
        const int caretMade = editor.textCursor().position();
        int steps = 0;
        while (shape(editor) != prepared && editor.document()->isUndoAvailable() && steps < 12) {
            window->runCommand(QStringLiteral("btnUndo"));
            ++steps;
        }
        EXPECT_EQ(shape(editor), prepared);
        for (int step = 0; step < steps; ++step)
            window->runCommand(QStringLiteral("btnRedo"));
        EXPECT_EQ(shape(editor), made);
        EXPECT_EQ(editor.textCursor().position(), caretMade) << "redone, the caret where the edit left it";
        for (const QString& said : dialogs.messageTexts())
            EXPECT_TRUE(said.contains(QLatin1String("now runs to"))) << qPrintable(said);
        if (test.onePage) {
            EXPECT_EQ(editor.pageCount(), 1) << "shrunk to keep the page";
        }

        // No photo split across pages, none past the text's width or its cell.
        const QSizeF page = editor.pageSize();
        const double width = page.width() - editor.pageMargins().left() - editor.pageMargins().right();
        for (const Placed& picture : placed(editor)) {
            const int first = int(picture.top / page.height());
            EXPECT_LE(picture.foot, (first + 1) * page.height() - editor.pageMargins().bottom() + 0.5) << "split or cut";
            EXPECT_LE(picture.width, (test.piece == Piece::TableCell ? width / 2 - 5.4 : width) + 0.01);
        }
        const std::vector<Placed> pictures = placed(editor);
        const QString withPhotos = print(*window, QStringLiteral("photos.pdf"));
        EXPECT_EQ(pdfPages(withPhotos), editor.pageCount()) << "the designer's pages";
        // On paper too each photo is drawn once, on its own page and not unseen on the next.
        EXPECT_EQ(testsupport::pdfImages(withPhotos).size(), pictures.size()) << "drawn on one page each";
        const std::vector<pdftext::Word> printed = pdftext::words(withPhotos);
        const std::vector<pdftext::Word> again = reopenedAndPrinted(*window, piece, type);
        ASSERT_EQ(again.size(), printed.size());
        for (size_t at = 0; at < printed.size(); ++at) {
            SCOPED_TRACE(qPrintable(printed[at].text));
            EXPECT_EQ(again[at].page, printed[at].page) << "opened again";
            EXPECT_NEAR(again[at].top, printed[at].top, 0.5) << "opened again";
            EXPECT_NEAR(again[at].left, printed[at].left, 0.5) << "opened again";
        }

        // Without the photos every line stands as it does with them, or a photo's height higher below it.
        takeOutPictures(editor);
        const std::vector<pdftext::Word> alone = pdftext::words(print(*window, QStringLiteral("alone.pdf")));
        ASSERT_EQ(alone.size(), printed.size());
        for (size_t at = 0; at < alone.size(); ++at) {
            SCOPED_TRACE(qPrintable(alone[at].text));
            if (printed[at].page != 0)
                continue; // below a photo on a page it added
            double above = 0;
            for (const Placed& picture : pictures)
                if (picture.foot <= printed[at].top + 0.5)
                    above += picture.foot - picture.top;
            EXPECT_EQ(printed[at].page, alone[at].page);
            EXPECT_NEAR(printed[at].left, alone[at].left, 0.5);
            EXPECT_NEAR(printed[at].top, alone[at].top + above, 0.5);
        }
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

// Table > Insert > Table keeps the paragraph at the caret as it was made, its alignment and spacing,
// wherever the caret stands in it; its columns share the text's width equally and keep their widths
// through Save, opening again and paper. Undo gives the paragraph back as it was.
TEST_F(PlacedLinesTest, InsertTableKeepsTheParagraphAndItsColumns)
{
    const struct {
        const char* what;
        int caret; // letters into "You are invited"
        const char* after; // the text that goes on below the table
    } cases[] = {
        {"where the paragraph begins", 0, "You are invited"},
        {"within it", 8, "invited"},
        {"where it ends", 15, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        dialogs.messages.clear();
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '{\\rtf1\\ansi\\pard Dear friends\\par\\pard\\qc\\sb240 "
                            "You are invited\\par}', Width = 12240, Height = 15840 WHERE StationeryID = 50"));
        auto window = open(50, 1, 0);
        PagedTextEdit& editor = window->editor();
        const QString made = editor.toPlainText();
        const QTextBlockFormat paragraph = editor.document()->findBlockByNumber(1).blockFormat();
        QTextCursor caret(editor.document()->findBlockByNumber(1));
        caret.setPosition(caret.position() + test.caret);
        editor.setTextCursor(caret);
        QTextTable* table = insertTable(*window);
        ASSERT_NE(table, nullptr);
        // The text after the caret goes on below the table in the paragraph as it was made; where
        // the caret began the paragraph, no empty one is left above the table.
        QTextCursor below = table->lastCursorPosition();
        below.movePosition(QTextCursor::NextBlock);
        EXPECT_EQ(below.block().text(), QLatin1String(test.after));
        EXPECT_EQ(below.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_DOUBLE_EQ(below.blockFormat().topMargin(), paragraph.topMargin());
        QTextCursor above = table->firstCursorPosition();
        above.movePosition(QTextCursor::PreviousBlock);
        EXPECT_EQ(above.block().text(), test.caret == 0 ? QStringLiteral("Dear friends") : QStringLiteral("You are invited").left(test.caret));

        type(*window, QStringLiteral("North"));
        editor.setTextCursor(table->cellAt(0, 1).firstCursorPosition());
        type(*window, QStringLiteral("South"));
        const std::vector<pdftext::Word> printed = pdftext::words(print(*window, QStringLiteral("table.pdf")));
        const pdftext::Word* north = pdftext::find(printed, QStringLiteral("North"));
        const pdftext::Word* south = pdftext::find(printed, QStringLiteral("South"));
        ASSERT_TRUE(north && south);
        // Half of the 6.75 inches between the margins.
        EXPECT_NEAR(south->left - north->left, 243, 0.5);
        const std::vector<pdftext::Word> again = reopenedAndPrinted(*window, 50, 1);
        ASSERT_EQ(again.size(), printed.size());
        for (size_t at = 0; at < printed.size(); ++at) {
            SCOPED_TRACE(qPrintable(printed[at].text));
            EXPECT_NEAR(again[at].top, printed[at].top, 0.5);
            EXPECT_NEAR(again[at].left, printed[at].left, 0.5);
        }

        for (int step = 0; step < 3; ++step)
            window->runCommand(QStringLiteral("btnUndo"));
        EXPECT_EQ(editor.toPlainText(), made);
        EXPECT_EQ(editor.document()->findBlockByNumber(1).blockFormat(), paragraph);
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

// Backspace at the start of the line below a photo, or Delete at the end of the line above it, would
// join text to the photo's line: the caret steps over the break instead and the text stays where it
// stands; the next Backspace takes the photo.
TEST_F(PlacedLinesTest, ABreakThatKeepsAPhotoApartIsSteppedOver)
{
    auto window = openPiece(Piece::Letter);
    PagedTextEdit& editor = window->editor();
    type(*window, QStringLiteral("Thank you for coming!"));
    bring(*window, Door::InsertPicture, photo(Photo::Landscape));
    type(*window, QStringLiteral(" with love"));
    const QString placed = shape(editor);
    ASSERT_EQ(placed, QStringLiteral("Thank you for coming!|P |with love"));
    const struct {
        const char* what;
        int caret;
        Qt::Key key;
        int after; // where the caret goes
    } cases[] = {
        {"Backspace before the caption", 25, Qt::Key_Backspace, 24},
        {"Delete after the line", 21, Qt::Key_Delete, 22},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        QTextCursor caret(editor.document());
        caret.setPosition(test.caret);
        editor.setTextCursor(caret);
        QTest::keyClick(&editor, test.key);
        EXPECT_EQ(shape(editor), placed);
        EXPECT_EQ(editor.textCursor().position(), test.after);
    }
    // From the end of the photo's line: the space, then the photo.
    QTextCursor caret(editor.document());
    caret.setPosition(24);
    editor.setTextCursor(caret);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    EXPECT_EQ(shape(editor), QStringLiteral("Thank you for coming!||with love"));
    dialogs.answers = {MsgAnswer::No};
    window->close();
}

} // namespace placedlines
