/*
 * Tests the stationery designer window through the DesignerTest fixture. Each test opens a stored
 * piece by its StationeryID, a type and a mode, works it with typed keys and named commands, and
 * checks the editor, the tool bars and the row read back with piece(). Questions are scripted:
 * answers are queued in `dialogs` before the action that asks. A modal dialog is worked from a
 * zero-delay timer, which fires inside that dialog's own event loop while the command that opened
 * it is still running. OfferedPictures and RecordedHelp each install a global hook in their
 * constructor and remove it in their destructor.
 */
#include "platform/CardSpace.h"
#include "DesignerFixture.h"
#include "paper/CDocument.h"
#include "platform/DialogSeam.h"
#include "platform/HelpSeam.h"
#include "stationery/DesignerBars.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmStationeryDesign.h"
#include "rtf/MergeFields.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfWriter.h"
#include "support/TestDatabase.h"
#include "support/WindowControls.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>
#include <functional>

namespace {

using namespace designertest;

// Cancel at the closing question must keep both the window and the unsaved change. Piece 50's
// document column stays empty until the later Yes.
TEST_F(DesignerTest, ClosingWithChangesAsksAndCancelKeepsTheWindowOpen)
{
    auto window = open(50, 1, 0);
    EXPECT_FALSE(window->documentChanged()); // loading is not a change
    type(*window, QStringLiteral("Dear friends"));
    EXPECT_TRUE(window->documentChanged());

    dialogs.answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(window->close());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, ChangesQuestion);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->documentChanged());
    EXPECT_EQ(piece(50).at(1), QString());

    // Asked again; Yes stores the text, and the page columns take the page values.
    dialogs.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dialogs.messages.size(), 2u);
    const QStringList stored = piece(50);
    EXPECT_TRUE(stored.at(1).contains(QStringLiteral("Dear friends")));
    // mid(2, 6) is the page in twips, from height and width on. Index 4 is the top margin and
    // index 6 the left one. The left margin here is 1800 twips, which is the 90 pt the
    // failing-save test expects back on the page.
    EXPECT_EQ(stored.mid(2, 6), (QStringList{"15840", "12240", "1440", "1080", "1800", "720"}));
}

TEST_F(DesignerTest, ClosingWithNoStoresNothingAndAnUntouchedDocumentAsksNothing)
{
    // Gives piece 50 template 1's document, so the window opens with real content and a close
    // without edits is tested on more than an empty page.
    exec(QStringLiteral("UPDATE StationerySetup SET Document = (SELECT Document FROM StationeryTemplates "
                        "WHERE TemplateID = 1) WHERE StationeryID = 50"));
    const QStringList before = piece(50);
    {
        auto window = open(50, 1, 0);
        EXPECT_GT(window->editor().document()->characterCount(), 100);
        EXPECT_TRUE(window->close());
        EXPECT_TRUE(dialogs.messages.empty());
    }
    auto window = open(50, 1, 0);
    type(*window, QStringLiteral("x"));
    // No discards the change, so the row must equal the snapshot taken before either window
    // opened.
    dialogs.answers = {MsgAnswer::No};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(piece(50), before);
}

TEST_F(DesignerTest, AFailingSaveKeepsTheRowAndTheWindowAndSaysSo)
{
    // The trigger aborts every UPDATE of StationerySetup with 'disk full', so the save made at
    // closing fails inside the database.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON StationerySetup BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const QStringList before = piece(50);
    auto window = open(50, 1, 0);
    type(*window, QStringLiteral("Kept"));
    dialogs.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(window->close());
    // There are two messages: the closing question, answered Yes, then the failure, which quotes
    // the database's own text.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[1].text.contains(QStringLiteral("disk full")));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->documentChanged());
    EXPECT_TRUE(window->editor().toPlainText().contains(QStringLiteral("Kept")));
    EXPECT_EQ(piece(50), before);
    // The margins the closing save took off are back on the page.
    EXPECT_DOUBLE_EQ(window->editor().pageMargins().left(), 90);
    // No closes the window without a second save attempt.
    dialogs.answers = {MsgAnswer::No};
    EXPECT_TRUE(window->close());
}

TEST_F(DesignerTest, SaveWritesOnlyAChangedDocument)
{
    auto window = open(50, 1, 0);
    const QStringList before = piece(50);
    // Save with nothing changed writes nothing, so the row stays identical.
    window->runCommand(QStringLiteral("btnSave"));
    EXPECT_EQ(piece(50), before);
    type(*window, QStringLiteral("Saved text"));
    window->runCommand(QStringLiteral("btnSave"));
    EXPECT_FALSE(window->documentChanged());
    EXPECT_TRUE(piece(50).at(1).contains(QStringLiteral("Saved text")));
    // Commands are named exactly: another letter case does nothing.
    type(*window, QStringLiteral(" more"));
    window->runCommand(QStringLiteral("btnsave"));
    // The change typed after the save is still pending, which shows that the miscased command
    // saved nothing.
    EXPECT_TRUE(window->documentChanged());
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dialogs.messages.size(), 1u); // the closing question; the default answer stores
}

TEST_F(DesignerTest, APieceSeveralToASheetShowsOneLabelAndSaveKeepsTheSheetPage)
{
    auto window = open(51, 7, 0);
    // Sheet 16's label is the editor's page, laid out within the card's inner space.
    const QStringList label = row(QStringLiteral("SELECT LabelWidth, LabelHeight FROM LabelDefinitions WHERE LabelID = 16"));
    // Label sizes are stored in twips and the editor works in points, so each size is divided by
    // 20.
    EXPECT_NEAR(window->editor().pageSize().width(), label.at(0).toDouble() / 20, 0.01);
    EXPECT_NEAR(window->editor().pageSize().height(), label.at(1).toDouble() / 20, 0.01);
    EXPECT_EQ(window->editor().pageMargins(), platform::cardInnerMargins());

    // Page Setup, confirmed as it stands, then Save: the row keeps the sheet's page.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        control<QPushButton>(*dialog, QStringLiteral("cmdButton(0)"))->click();
    });
    window->runCommand(QStringLiteral("btnPageSetup"));
    // Confirming Page Setup counts as a change even when nothing in it was altered.
    EXPECT_TRUE(window->documentChanged());
    type(*window, QStringLiteral("Table 4"));
    window->runCommand(QStringLiteral("btnSave"));
    const QStringList stored = piece(51);
    EXPECT_TRUE(stored.at(1).contains(QStringLiteral("Table 4")));
    // Page Setup fills the page from sheet 16: its top (1440) and left (1080) margins.
    EXPECT_EQ(stored.mid(2, 6), (QStringList{"15840", "12240", "1440", "720", "1080", "720"}));
    // Index 8, MultiplePerPage, stays -1 and index 9 keeps label 16, so saving does not turn the
    // label into a single page.
    EXPECT_EQ(stored.at(8), QStringLiteral("-1"));
    EXPECT_EQ(stored.at(9), QStringLiteral("16"));
    // The window's own page settings hold the sheet's height, 15840 twips (11 in.), not the
    // label's.
    EXPECT_EQ(window->pageSettings().Height.toTwips(), 15840);
}

// The shipped place card folds: the designer shows its name on the half below the fold. Made a page
// of its own in Page Setup, its words stand at that page's top margin.
TEST_F(DesignerTest, APlaceCardsNameStandsBelowTheFoldOnlyWhileItIsACard)
{
    // Gives piece 51 template 8's document.
    exec(QStringLiteral("UPDATE StationerySetup SET Document = (SELECT Document FROM StationeryTemplates WHERE TemplateID = 8) "
                        "WHERE StationeryID = 51"));
    auto window = open(51, 7, 0);
    const auto firstLineTop = [&window] {
        QTextDocument* document = window->editor().document();
        return document->documentLayout()->blockBoundingRect(document->firstBlock()).top();
    };
    // Clicks the box only when its state differs from the one wanted, so the helper can set either
    // state. The dialog is then confirmed with cmdButton(0).
    const auto pageSetup = [&window](bool severalToASheet) {
        QTimer::singleShot(0, [severalToASheet] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* several = control<QCheckBox>(*dialog, QStringLiteral("chkMultiple"));
            if (several->isChecked() != severalToASheet)
                several->click();
            control<QPushButton>(*dialog, QStringLiteral("cmdButton(0)"))->click();
        });
        window->runCommand(QStringLiteral("btnPageSetup"));
    };
    // While the card is set several to a sheet, its first line starts below half the page height.
    EXPECT_GT(firstLineTop(), window->editor().pageSize().height() / 2);
    pageSetup(false);
    ASSERT_FALSE(window->pageSettings().MultiplePerPage);
    // Set as a page of its own, the first line sits at the top margin, within half a point.
    EXPECT_NEAR(firstLineTop(), window->editor().pageMargins().top(), 0.5);
}

TEST_F(DesignerTest, TickingAnotherTemplateAsksOnClosingAndYesGivesThePieceThatTemplate)
{
    // Template 90, for type 7, has a 4320 by 5760 page, 360-twip margins, MultiplePerPage 0, unit
    // 1 and bin 3. These are the values the saved row must take.
    exec(QStringLiteral("INSERT INTO StationeryTemplates (TemplateID, StationeryTypeID, Style, Document, TopMargin, "
                        "BottomMargin, LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID, Orientation, "
                        "PaperSize, PaperBin, UnitsOfMeasure, PrinterName) VALUES (90, 7, 'Zinnia', "
                        "'{\\rtf1\\ansi Zinnia card\\par}', 360, 360, 360, 360, 4320, 5760, 0, NULL, 2, 1, 3, 1, 'Desk')"));
    // Mode 1 opens with the vsfTemplates list. Row 0 is the stored template and starts current and
    // ticked.
    auto window = open(51, 7, 1);
    auto* list = control<QTableWidget>(*window, QStringLiteral("vsfTemplates"));
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(0, 2)->text(), QStringLiteral("Place Card"));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->item(0, 1)->checkState(), Qt::Checked);

    // The user clicks the other row's tick box: that template is shown and ticked.
    const QRect tick = list->visualItemRect(list->item(1, 1));
    // Clicks the centre of the tick cell, as a user would, instead of setting the check state
    // directly.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, tick.center());
    EXPECT_EQ(list->item(1, 1)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(0, 1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(window->chosenTemplate(), 90);
    EXPECT_TRUE(window->editor().toPlainText().contains(QStringLiteral("Zinnia card")));
    // Choosing a template replaces the text but does not count as an edit. The question at closing
    // comes from the changed template.
    EXPECT_FALSE(window->documentChanged());

    dialogs.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(window->close());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("You have selected a new template.  Any modifications that you have made to your "
                             "Reception Place Cards will be lost.  Do you want to continue?"));
    // The buttons are YesNo, with no Cancel, so this question cannot keep the window open.
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNo);
    const QStringList stored = piece(51);
    // Yes stores template 90, its document and its page, and clears MultiplePerPage to 0.
    EXPECT_EQ(stored.at(0), QStringLiteral("90"));
    EXPECT_TRUE(stored.at(1).contains(QStringLiteral("Zinnia card")));
    EXPECT_EQ(stored.mid(2, 6), (QStringList{"4320", "5760", "360", "360", "360", "360"}));
    EXPECT_EQ(stored.at(8), QStringLiteral("0"));
    // Unit and bin come from the template shown, not 0.
    EXPECT_EQ(stored.at(10), QStringLiteral("1"));
    EXPECT_EQ(stored.at(11), QStringLiteral("3"));
}

TEST_F(DesignerTest, TickingTheStoredTemplateBackAsksNothing)
{
    exec(QStringLiteral("INSERT INTO StationeryTemplates (TemplateID, StationeryTypeID, Style, Document) "
                        "VALUES (90, 7, 'Zinnia', '')"));
    const QStringList before = piece(51);
    auto window = open(51, 7, 1);
    auto* list = control<QTableWidget>(*window, QStringLiteral("vsfTemplates"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1, 1)).center());
    // Ticking template 90 and then the stored one again leaves chosenTemplate at 8, the stored
    // template, so closing asks nothing and the row is unchanged.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0, 1)).center());
    EXPECT_EQ(window->chosenTemplate(), 8);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(piece(51), before);
}

// Restored from maximised and shrunk as far as it goes, the designer keeps its main tools and a
// text area wide enough to edit, with the templates beside it or without; before it shrank to
// a strip of tool bars.
TEST_F(DesignerTest, ShrunkAsFarAsItGoesTheToolsAndTheTextStayUsable)
{
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        auto window = open(50, 1, mode);
        // resize(1, 1) asks for less than the minimum sizes allow. processEvents lets the layout
        // settle before anything is measured.
        window->resize(1, 1);
        QApplication::processEvents();
        EXPECT_GE(window->editor().viewport()->width(), 400);
        EXPECT_GE(window->editor().viewport()->height(), 250);
        QToolBar* standard = window->bars().toolBar(QStringLiteral("barStandard"));
        for (const char* name : {"btnSave", "btnPrint", "btnFind"}) {
            // widgetForAction gives null for a tool that is not on the bar, and a tool that does
            // not fit has its widget hidden. Both checks are therefore needed.
            const QWidget* shown = standard->widgetForAction(window->bars().tool(QStringLiteral("barStandard"), QLatin1String(name)));
            EXPECT_TRUE(shown && shown->isVisible()) << name;
        }
    }
}

TEST_F(DesignerTest, TheEditMenuNamesTheKindOfTheLastEdit)
{
    auto window = open(50, 1, 0);
    // The same QAction is kept to show that its enabled state follows the editor. Its text is read
    // afresh from the menu each time.
    QAction* undo = menuTool(*window, "mnuEdit", "btnUndo");
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo"));
    EXPECT_FALSE(undo->isEnabled());
    type(*window, QStringLiteral("abc"));
    EXPECT_EQ(menuTool(*window, "mnuEdit", "btnUndo")->text(), QStringLiteral("Undo Input"));
    EXPECT_TRUE(undo->isEnabled());
    // Backspace deletes the 'c', so the last edit is a deletion. Undoing it gives back "abc", and
    // Redo then names that deletion.
    QTest::keyClick(&window->editor(), Qt::Key_Backspace);
    EXPECT_EQ(menuTool(*window, "mnuEdit", "btnUndo")->text(), QStringLiteral("Undo Deletion"));
    window->runCommand(QStringLiteral("btnUndo"));
    EXPECT_EQ(menuTool(*window, "mnuEdit", "btnRedo")->text(), QStringLiteral("Redo Deletion"));
    EXPECT_EQ(window->editor().toPlainText(), QStringLiteral("abc"));
    // The tool bar's copies follow the editor as it goes.
    EXPECT_TRUE(window->bars().tool(QStringLiteral("barStandard"), QStringLiteral("btnRedo"))->isEnabled());
    // Cut needs a selection: it is disabled with none and enabled after Select All.
    EXPECT_FALSE(window->bars().tool(QStringLiteral("barStandard"), QStringLiteral("btnCut"))->isEnabled());
    window->runCommand(QStringLiteral("btnSelectAll"));
    EXPECT_TRUE(window->bars().tool(QStringLiteral("barStandard"), QStringLiteral("btnCut"))->isEnabled());
    dialogs.answers = {MsgAnswer::No};
}

TEST_F(DesignerTest, FieldsStayWholeAndTheInsertKeyTogglesOverwriting)
{
    auto window = open(50, 1, 0);
    PagedTextEdit& editor = window->editor();
    type(*window, QStringLiteral("Dear "));
    // btnName inserts the guest-name field at the caret. Its text, <Guest's Name Here>, is 19
    // characters long.
    window->runCommand(QStringLiteral("btnName"));
    const auto fields = rtf::fields(*editor.document());
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].data, QStringLiteral("<Guest's Name Here>"));
    type(*window, QStringLiteral(","));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Dear <Guest's Name Here>,"));
    EXPECT_EQ(rtf::fields(*editor.document())[0].length(), 19); // the comma is not part of it

    // Typing inside the field changes nothing; Backspace removes it whole.
    QTextCursor inside = editor.textCursor();
    // "Dear " is 5 characters, so the field spans positions 5 to 24 and position 10 is inside it.
    inside.setPosition(10);
    editor.setTextCursor(inside);
    QTest::keyClicks(&editor, QStringLiteral("zz"));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Dear <Guest's Name Here>,"));
    // Backspace with the caret inside the field deletes the whole field, not one character.
    QTest::keyClick(&editor, Qt::Key_Backspace);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Dear ,"));
    EXPECT_FALSE(rtf::hasFields(*editor.document()));

    EXPECT_FALSE(editor.overwriteMode());
    QTest::keyClick(&editor, Qt::Key_Insert);
    EXPECT_TRUE(editor.overwriteMode());
    // Shift+Insert and Ctrl+Insert leave overwrite mode as it was; only the plain key toggles it.
    QTest::keyClick(&editor, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(&editor, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_TRUE(editor.overwriteMode());
    QTest::keyClick(&editor, Qt::Key_Insert);
    EXPECT_FALSE(editor.overwriteMode());
    dialogs.answers = {MsgAnswer::No};
}

// Text typed where a field was deleted takes the field's format, however the field went: the
// field stands alone in its paragraph, so no character beside it lends a format.
TEST_F(DesignerTest, TextTypedWhereAFieldWasDeletedTakesTheFieldsFormat)
{
    // The stored document has the guest-name field alone in the first paragraph, in 14 pt DejaVu
    // Serif. The second paragraph holds "welcome" in the same format.
    rtf::Document stored;
    QTextCursor writing(stored.body.get());
    QTextCharFormat large;
    large.setFontFamilies({QStringLiteral("DejaVu Serif")});
    large.setFontPointSize(14);
    writing.setCharFormat(large);
    rtf::insertPlaceholder(writing, rtf::Placeholder::GuestName);
    writing.insertBlock();
    writing.insertText(QStringLiteral("welcome"), large);
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE StationerySetup SET Document = :doc WHERE StationeryID = 50"),
                         {{QStringLiteral(":doc"), rtf::writeStored(stored)}}));

    struct Case {
        const char* how;
        std::function<void(PagedTextEdit&)> remove;
    };
    // Moves the caret without making a selection.
    const auto caretAt = [](PagedTextEdit& editor, int position) {
        QTextCursor caret = editor.textCursor();
        caret.setPosition(position);
        editor.setTextCursor(caret);
    };
    // Each case removes the field a different way. 19 is the field's length, so Backspace there
    // stands just after it. Delete at 0 stands just before it. The click lands on the field's
    // first line, and typing over replaces a selection.
    const Case cases[] = {
        {"Backspace after it", [&](PagedTextEdit& editor) { caretAt(editor, 19); QTest::keyClick(&editor, Qt::Key_Backspace); }},
        {"Delete before it", [&](PagedTextEdit& editor) { caretAt(editor, 0); QTest::keyClick(&editor, Qt::Key_Delete); }},
        {"clicked and deleted", [&](PagedTextEdit& editor) {
             QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::NoModifier,
                               editor.documentToView(editor.document()->documentLayout()->blockBoundingRect(
                                   editor.document()->firstBlock()).topLeft() + QPointF(20, 8)).toPoint());
             // A click on a field must select it whole, or the Delete below would not be removing
             // the field.
             ASSERT_TRUE(editor.textCursor().hasSelection());
             QTest::keyClick(&editor, Qt::Key_Delete);
         }},
        {"typed over", [&](PagedTextEdit& editor) {
             QTextCursor caret = editor.textCursor();
             caret.setPosition(3);
             // With the anchor at 3 and the position at 0, the selection covers only part of the
             // field. As the expected text shows, typing replaces the whole field.
             caret.setPosition(0, QTextCursor::KeepAnchor);
             editor.setTextCursor(caret);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.how);
        auto window = open(50, 1, 0);
        PagedTextEdit& editor = window->editor();
        editor.setFocus();
        test.remove(editor);
        QTest::keyClicks(&editor, QStringLiteral("Anna"));
        EXPECT_EQ(editor.toPlainText(), QStringLiteral("Anna\nwelcome"));
        QTextCursor typed(editor.document());
        // charFormat returns the format of the character before the position, so position 1 reads
        // the typed 'A'.
        typed.setPosition(1);
        const QTextCharFormat format = typed.charFormat();
        EXPECT_EQ(format.font().family(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(format.fontPointSize(), 14);
        EXPECT_FALSE(rtf::isField(format));
        dialogs.answers = {MsgAnswer::No};
        // No discards the edit, so every case starts from the stored document.
        EXPECT_TRUE(window->close());
    }
}

TEST_F(DesignerTest, ColourCancelChangesNothingEvenOnSeveralColours)
{
    // Colour table entry 1 is red and entry 2 blue, so the selection spans two colours.
    exec(QStringLiteral("UPDATE StationerySetup SET Document = '{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;"
                        "\\red0\\green0\\blue255;}\\cf1 red\\cf2 blue\\par}' WHERE StationeryID = 50"));
    auto window = open(50, 1, 0);
    window->runCommand(QStringLiteral("btnSelectAll"));
    // nullopt answers the colour dialog as Cancel.
    dialogs.colors = {std::nullopt};
    window->runCommand(QStringLiteral("btnColor"));
    EXPECT_FALSE(window->documentChanged());
    const QTextBlock block = window->editor().document()->firstBlock();
    EXPECT_EQ(block.begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0));
    // A colour chosen is given to the whole selection.
    dialogs.colors = {QColor(0, 128, 0)};
    window->runCommand(QStringLiteral("btnColor"));
    // The selection made by Select All is still in place, so every fragment of the paragraph must
    // turn green.
    for (auto it = block.begin(); !it.atEnd(); ++it)
        EXPECT_EQ(it.fragment().charFormat().foreground().color(), QColor(0, 128, 0));
    EXPECT_TRUE(window->documentChanged());
    dialogs.answers = {MsgAnswer::No};
}

TEST_F(DesignerTest, PrintSendsEachCopyOfTheRangeToThePageSink)
{
    auto window = open(50, 1, 0);
    // Three pages of text are inserted so that page ranges and copies have pages to choose from.
    std::unique_ptr<QTextDocument> threePages = designertest::pagedDocument(3);
    QTextCursor(window->editor().document()).insertFragment(QTextDocumentFragment(threePages.get()));
    ASSERT_EQ(window->editor().pageCount(), 3);
    // The window owns the sink of each print only while it prints; the test keeps what it saw.
    struct Forwarding : platform::PageSink {
        explicit Forwarding(designertest::RecordingSink& to) : target(to) {}
        bool newPage() override { return target.newPage(); }
        QPainter& painter() override { return target.painter(); }
        bool finish() override { return target.finish(); }
        void abort() override { target.abort(); }
        QString error() const override { return target.error(); }
        designertest::RecordingSink& target;
    };
    std::unique_ptr<designertest::RecordingSink> recorded;
    designertest::RecordingSink* sink = nullptr;
    int failOn = 0;
    // Called once per print job. It makes a fresh RecordingSink with the current failOn, read
    // through the reference capture. The window gets a Forwarding it owns and destroys, while
    // `recorded` keeps the pages for the checks.
    window->setPageSinkFactory([&](QPrinter&) {
        recorded = std::make_unique<designertest::RecordingSink>(failOn);
        sink = recorded.get();
        return std::make_unique<Forwarding>(*recorded);
    });
    struct Case {
        int copies, from, to, failOn;
        std::vector<int> pages;
        int messages;
    };
    // Two copies of all pages (range 0 to 0) give pages 1 2 3 1 2 3. One copy of 2 to 2 gives only
    // page 2. With failOn 2 only page 1 gets through, one message is shown and the sink is
    // aborted.
    const Case cases[] = {
        {2, 0, 0, 0, {1, 2, 3, 1, 2, 3}, 0},
        {1, 2, 2, 0, {2}, 0},
        {2, 0, 0, 2, {1}, 1},
    };
    for (const Case& test : cases) {
        dialogs.copies = test.copies;
        dialogs.from = test.from;
        dialogs.to = test.to;
        // One true answer confirms the print dialog once; the empty list below cancels it.
        dialogs.printAnswers = {true};
        dialogs.messages.clear();
        failOn = test.failOn;
        window->runCommand(QStringLiteral("btnPrint"));
        ASSERT_NE(sink, nullptr);
        EXPECT_EQ(designertest::pagesOf(*sink, *window->editor().document()), test.pages);
        EXPECT_EQ(static_cast<int>(dialogs.messages.size()), test.messages);
        if (test.messages > 0) {
            EXPECT_TRUE(sink->aborted);
            EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("The printer refused a new sheet.")));
        }
    }
    // Cancel in the print dialog prints nothing.
    sink = nullptr;
    dialogs.printAnswers.clear();
    window->runCommand(QStringLiteral("btnPrint"));
    EXPECT_EQ(sink, nullptr);
    dialogs.answers = {MsgAnswer::No};
}

TEST_F(DesignerTest, TheMenusStartAsTheTableSays)
{
    auto window = open(50, 1, 0);
    const stationery::DesignerBars& bars = window->bars();
    // These File entries start disabled, as do Open, Date and Time on the Standard bar.
    for (const char* name : {"btnNew", "btnImport", "btnExport", "btnPrintPreview"})
        EXPECT_FALSE(bars.tool(QStringLiteral("mnuFile"), QLatin1String(name))->isEnabled()) << name;
    for (const char* name : {"btnOpen", "btnInsertDate", "btnInsertTime"})
        EXPECT_FALSE(bars.tool(QStringLiteral("barStandard"), QLatin1String(name))->isEnabled()) << name;
    EXPECT_TRUE(bars.tool(QStringLiteral("mnuView"), QStringLiteral("btnCenteredPageLayout"))->isChecked());
    EXPECT_TRUE(bars.tool(QStringLiteral("smnuZoom"), QStringLiteral("btn100%"))->isChecked());
    // Ctrl+P belongs to the tool bar's Print; the File menu's has no key.
    EXPECT_TRUE(bars.tool(QStringLiteral("mnuFile"), QStringLiteral("btnPrint"))->shortcuts().isEmpty());
    EXPECT_EQ(bars.tool(QStringLiteral("barStandard"), QStringLiteral("btnPrint"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    // The tool bar's Save action carries three shortcuts.
    EXPECT_EQ(bars.tool(QStringLiteral("barStandard"), QStringLiteral("btnSave"))->shortcuts().size(), 3);
    EXPECT_EQ(bars.menu(QStringLiteral("smnuPicture"))->title(), QStringLiteral("&Picture..."));

    // Hiding the Standard bar, then View > Status Bar hides only the status band.
    window->runCommand(QStringLiteral("btnToolBar"));
    window->runCommand(QStringLiteral("btnStatusBar"));
    EXPECT_FALSE(menuTool(*window, "mnuView", "btnStatusBar")->isChecked());
    EXPECT_FALSE(menuTool(*window, "mnuView", "btnToolBar")->isChecked());
    // The ruler's entry is still checked; hiding the two bars changed only their own entries.
    EXPECT_TRUE(menuTool(*window, "mnuView", "btnRuler")->isChecked());
    window->runCommand(QStringLiteral("btnStatusBar"));
    EXPECT_TRUE(menuTool(*window, "mnuView", "btnStatusBar")->isChecked());

    window->runCommand(QStringLiteral("btn75%"));
    EXPECT_EQ(window->editor().zoom(), 75);
    EXPECT_TRUE(menuTool(*window, "smnuZoom", "btn75%")->isChecked());
    EXPECT_FALSE(menuTool(*window, "smnuZoom", "btn100%")->isChecked());
    window->runCommand(QStringLiteral("btnNormal"));
    EXPECT_FALSE(menuTool(*window, "mnuView", "btnHeadersAndFooters")->isEnabled());
}

TEST_F(DesignerTest, TableCommandsWorkOnTheCaretsTable)
{
    auto window = open(50, 1, 0);
    PagedTextEdit& editor = window->editor();
    EXPECT_FALSE(menuTool(*window, "mnuTable", "btnTableProperties")->isEnabled());
    // Confirms the Insert Table dialog with its defaults. The counts below show those defaults
    // make a 2 by 2 table: 3 rows after one row is added, 3 columns after one column.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        control<QPushButton>(*dialog, QStringLiteral("btnOK"))->click();
    });
    window->runCommand(QStringLiteral("btnInsertTable"));
    // The caret is left inside the new table, and every later table command acts on that table.
    QTextTable* table = editor.textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(menuTool(*window, "mnuTable", "btnTableProperties")->isEnabled());
    window->runCommand(QStringLiteral("btnInsertRowBelow"));
    EXPECT_EQ(table->rows(), 3);
    window->runCommand(QStringLiteral("btnInsertColRight"));
    EXPECT_EQ(table->columns(), 3);
    QTest::keyClicks(&editor, QStringLiteral("ab"));
    window->runCommand(QStringLiteral("btnSelectCell"));
    // Select Cell selects only the text of the caret's cell, "ab".
    EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("ab"));
    window->runCommand(QStringLiteral("btnDeleteColumn"));
    EXPECT_EQ(table->columns(), 2);
    window->runCommand(QStringLiteral("btnDeleteTable"));
    EXPECT_EQ(editor.textCursor().currentTable(), nullptr);
    dialogs.answers = {MsgAnswer::No};
}

TEST_F(DesignerTest, ReplaceAllPassesOverFieldsAndPasteNeverMakesOne)
{
    auto window = open(50, 1, 0);
    PagedTextEdit& editor = window->editor();
    type(*window, QStringLiteral("Name: "));
    // The text becomes "Name: <Guest's Name Here> Name", with Name three times, once inside the
    // field.
    window->runCommand(QStringLiteral("btnName"));
    type(*window, QStringLiteral(" Name"));
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Replace"));
        control<QLineEdit>(*dialog, QStringLiteral("txtFind"))->setText(QStringLiteral("Name"));
        control<QLineEdit>(*dialog, QStringLiteral("txtReplace"))->setText(QStringLiteral("Guest"));
        // Replace All reports two replacements: the Name inside the field is passed over, and the
        // field stays a single field.
        control<QPushButton>(*dialog, QStringLiteral("cmdReplaceAll"))->click();
        // Rejecting the dialog ends its modal loop, so runCommand returns.
        dialog->reject();
    });
    window->runCommand(QStringLiteral("btnReplace"));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Guest: <Guest's Name Here> Guest"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("2 occurrence(s) replaced."));
    ASSERT_EQ(rtf::fields(*editor.document()).size(), 1u);

    // Copying the field and pasting it elsewhere gives text, not a second field.
    editor.setTextCursor(rtf::selectField(*editor.document(), rtf::firstFieldId(*editor.document())));
    window->runCommand(QStringLiteral("btnCopy"));
    QTextCursor end = editor.textCursor();
    end.movePosition(QTextCursor::End);
    editor.setTextCursor(end);
    window->runCommand(QStringLiteral("btnPaste"));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Guest: <Guest's Name Here> Guest<Guest's Name Here>"));
    EXPECT_EQ(rtf::fields(*editor.document()).size(), 1u);
    // Pasting inside the field is refused.
    QTextCursor inside = editor.textCursor();
    // "Guest: " is 7 characters, so the field spans 7 to 26 and position 12 lies within it.
    inside.setPosition(12);
    editor.setTextCursor(inside);
    window->runCommand(QStringLiteral("btnPaste"));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Guest: <Guest's Name Here> Guest<Guest's Name Here>"));
    dialogs.answers = {MsgAnswer::No};
}

TEST_F(DesignerTest, AClickLandsOnTheLetterUnderItAtEveryZoomAndView)
{
    auto window = open(50, 1, 0);
    PagedTextEdit& editor = window->editor();
    type(*window, QStringLiteral("Where the caret goes"));
    // Each of the six view and zoom pairs is set fresh, since each one changes where the letters
    // stand on screen.
    for (const char* view : {"btnCenteredPageLayout", "btnNormal"})
        for (const char* zoom : {"btn50%", "btn100%", "btn200%"}) {
            window->runCommand(QLatin1String(view));
            window->runCommand(QLatin1String(zoom));
            QTextCursor at = editor.textCursor();
            at.setPosition(6);
            editor.setTextCursor(at);
            // Lets the editor finish layout and scrolling before cursorRect is read.
            QCoreApplication::processEvents();
            // cursorRect is in viewport coordinates. Adding the scroll offsets gives a document
            // position, which documentToView maps back to the point to click, so the mapping is
            // tested at each zoom.
            const QPointF inDocument = QRectF(editor.cursorRect()).center() +
                                       QPointF(editor.horizontalScrollBar()->value(), editor.verticalScrollBar()->value());
            // The caret is moved away first, so the click itself must bring it back to 6.
            at.setPosition(0);
            editor.setTextCursor(at);
            const QPoint click = editor.documentToView(inDocument).toPoint();
            QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, click);
            EXPECT_EQ(editor.textCursor().position(), 6) << view << " " << zoom;
        }
    dialogs.answers = {MsgAnswer::No};
}

TEST_F(DesignerTest, HeadersAndFootersAreEditedSavedAndPrintedOnEveryPage)
{
    auto window = open(50, 1, 0);
    type(*window, QStringLiteral("Body"));
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Headers and Footers"));
        QTest::keyClicks(control<QTextEdit>(*dialog, QStringLiteral("txtHeader")), QStringLiteral("Smith wedding"));
        control<QPushButton>(*dialog, QStringLiteral("cmdButton(0)"))->click();
    });
    window->runCommand(QStringLiteral("btnHeadersAndFooters"));
    EXPECT_TRUE(window->documentChanged());

    // The header prints in the top margin of the page.
    designertest::RecordingSink withHeader;
    // Prints the same document once with the header drawn and once without. The two single sheets
    // must differ.
    platform::printTextPages(*window->editor().document(), {1, 1, 1}, withHeader,
                             [&](QPainter& painter, int index) { window->editor().drawHeaderFooter(painter, index); });
    designertest::RecordingSink bodyOnly;
    platform::printTextPages(*window->editor().document(), {1, 1, 1}, bodyOnly);
    ASSERT_EQ(withHeader.sheets.size(), 1u);
    EXPECT_NE(withHeader.sheets[0], bodyOnly.sheets[0]);

    window->runCommand(QStringLiteral("btnSave"));
    EXPECT_TRUE(piece(50).at(1).contains(QStringLiteral("Smith wedding")));
    EXPECT_TRUE(window->close());
    // The body reopens as "Body" alone: the header is kept apart from the body text.
    auto again = open(50, 1, 0);
    EXPECT_EQ(again->editor().toPlainText(), QStringLiteral("Body"));
    EXPECT_TRUE(again->close());
    // No message at all: the first close follows a save, and the second window is unchanged.
    EXPECT_EQ(dialogs.messages.size(), 0u);
}

} // namespace

namespace {

// The program's pictures on offer for one test, as the shell offers its own; taken back after.
class OfferedPictures {
public:
    // A picture of a colour of its own for each of `names`.
    explicit OfferedPictures(const QStringList& names)
    {
        for (int i = 0; i < names.size(); ++i) {
            QPixmap picture(16, 16);
            // Hues are spread round the circle by index, so each picture gets its own colour. With
            // the 15 names used below, the second gets hue 1 * 359 / 15 = 23.
            picture.fill(QColor::fromHsv(i * 359 / int(names.size()), 255, 160));
            m_pictures.insert(names[i], QIcon(picture));
        }
        // The lambda captures this, which is why copying is deleted and the destructor clears the
        // hook.
        stationery::offerToolPictures([this](const QString& name) { return m_pictures.value(name); });
    }
    ~OfferedPictures() { stationery::offerToolPictures({}); }
    OfferedPictures(const OfferedPictures&) = delete;
    OfferedPictures& operator=(const OfferedPictures&) = delete;
    // Reads the centre pixel of a 16 by 16 rendering, which is that picture's single fill colour.
    QColor colourOf(const QString& name) const { return m_pictures.value(name).pixmap(16, 16).toImage().pixelColor(8, 8); }

private:
    // Holds the icon for each offered name; a name not in it gives an empty QIcon through value().
    QHash<QString, QIcon> m_pictures;
};

// The topics the help opener was asked for; no opener after.
class RecordedHelp {
public:
    // Records the topic of each help request; the widget and the text argument are ignored.
    RecordedHelp() { platform::setHelpOpener([this](QWidget*, const QString&, int topic) { topics.push_back(topic); }); }
    ~RecordedHelp() { platform::setHelpOpener({}); }
    RecordedHelp(const RecordedHelp&) = delete;
    RecordedHelp& operator=(const RecordedHelp&) = delete;
    std::vector<int> topics;
};

} // namespace

// The Standard tool bar shows the program's own picture of every tool, each with its tip (only Print
// and Help had one, the others showed their captions); and
// Picture, Find Next and Contents do on the tool bar what their menu entries do (they were enabled
// and did nothing): Find Next repeats the last Find, Contents opens the help's contents page, Picture
// asks for a picture as Insert > Picture > At Caret Position does.
TEST_F(DesignerTest, TheStandardToolBarShowsTheProgramsPicturesAndEveryToolWorks)
{
    // Lists each tool, the picture it must show and its tip. Help Contents shows the btnHelp
    // picture.
    const struct {
        const char* tool;
        const char* picture;
        const char* tip;
    } shown[] = {{"btnOpen", "btnOpen", "Open"},
                 {"btnSave", "btnSave", "Save"},
                 {"btnPrint", "btnPrint", "Print"},
                 {"btnUndo", "btnUndo", "Undo"},
                 {"btnRedo", "btnRedo", "Redo"},
                 {"btnCut", "btnCut", "Cut"},
                 {"btnCopy", "btnCopy", "Copy"},
                 {"btnPaste", "btnPaste", "Paste"},
                 {"btnFind", "btnFind", "Find"},
                 {"btnFindNext", "btnFindNext", "Find Next"},
                 {"btnReplace", "btnReplace", "Replace"},
                 {"btnInsertDate", "btnInsertDate", "Date"},
                 {"btnInsertTime", "btnInsertTime", "Time"},
                 {"btnInsertPicture", "btnInsertPicture", "Picture"},
                 {"btnHelpContents", "btnHelp", "Help"}};
    QStringList offered;
    for (const auto& c : shown)
        offered << QLatin1String(c.picture);
    // Both are made before the window, so both are destroyed after it.
    const OfferedPictures pictures(offered);
    const RecordedHelp help;
    auto window = open(50, 1, 0);
    const stationery::DesignerBars& bars = window->bars();
    const auto standard = [&bars](const char* name) { return bars.tool(QStringLiteral("barStandard"), QLatin1String(name)); };
    int tools = 0;
    // Separators are not tools. The count must equal the table's size, so a tool left out of the
    // table fails here.
    for (const QAction* action : bars.toolBar(QStringLiteral("barStandard"))->actions())
        tools += action->isSeparator() ? 0 : 1;
    EXPECT_EQ(tools, int(std::size(shown))) << "every tool of the bar is in the table";
    for (const auto& c : shown) {
        SCOPED_TRACE(c.tool);
        ASSERT_NE(standard(c.tool), nullptr);
        ASSERT_FALSE(standard(c.tool)->icon().isNull());
        // Matching centre colours shows that each tool shows the picture named for it, not
        // another.
        EXPECT_EQ(standard(c.tool)->icon().pixmap(16, 16).toImage().pixelColor(8, 8),
                  pictures.colourOf(QLatin1String(c.picture)));
        EXPECT_EQ(standard(c.tool)->toolTip(), QLatin1String(c.tip));
    }

    type(*window, QStringLiteral("Smith and Smith"));
    QTextCursor start = window->editor().textCursor();
    start.movePosition(QTextCursor::Start);
    window->editor().setTextCursor(start);
    // Find with "smith" in lower case still matches "Smith" at 0.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        control<QLineEdit>(*dialog, QStringLiteral("txtFind"))->setText(QStringLiteral("smith"));
        control<QPushButton>(*dialog, QStringLiteral("cmdFindNext"))->click();
        dialog->reject();
    });
    standard("btnFind")->trigger();
    EXPECT_EQ(window->editor().textCursor().selectionStart(), 0);
    standard("btnFindNext")->trigger();
    // "Smith and " is 10 characters, so the second Smith starts at 10.
    EXPECT_EQ(window->editor().textCursor().selectionStart(), 10) << "Find Next repeats the last find";
    EXPECT_EQ(window->editor().textCursor().selectedText(), QStringLiteral("Smith"));
    bars.tool(QStringLiteral("mnuEdit"), QStringLiteral("btnFindNext"))->trigger();
    EXPECT_EQ(window->editor().textCursor().selectionStart(), 0) << "and goes round to the start";

    standard("btnHelpContents")->trigger();
    bars.tool(QStringLiteral("mnuHelp"), QStringLiteral("btnContents"))->trigger();
    // Both Contents commands ask for topic 0.
    EXPECT_EQ(help.topics, (std::vector<int>{0, 0}));

    // Counts the file requests first, so exactly one more shows that the tool asked for a picture.
    const std::size_t asked = dialogs.fileRequests.size();
    standard("btnInsertPicture")->trigger();
    ASSERT_EQ(dialogs.fileRequests.size(), asked + 1);
    EXPECT_EQ(dialogs.fileRequests.back().caption, QStringLiteral("Insert Image"));
    dialogs.answers = {MsgAnswer::No};
}
