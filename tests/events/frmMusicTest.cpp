/*
 * Drives the music programme editor of one party through its grid and its row of buttons against a
 * test database, and checks both what the grid shows and the rows stored in the Music table. The
 * fixture seeds numbered items, opens the editor on a party, and reads back order numbers or whole
 * rows in rowid order, so insertion order is kept. Scripted message boxes record every question
 * and answer it from a preset list. Modal song pickers are driven by callbacks registered before
 * the press that opens them. The tests cover order numbering, times, song picking, the song-cell
 * button pictures, and when Cancel or the close box asks before throwing changes away.
 */
#include "events/EditorTestSupport.h"
#include "events/frmMusic.h"
#include "events/frmSongs.h"
#include "events/MusicRules.h"
#include "events/SeedTestSupport.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "platform/HelpSeam.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QSet>
#include <QToolButton>
#include <memory>

using editortest::cancelQuestion;
using testsupport::control;
using platform::MsgAnswer;

namespace {

// Fixture shared by every music test; the database and the two party ids it uses (partyId,
// otherPartyId) come from the party fixture it builds on.
class MusicEditorTest : public editortest::PartyFixture {
protected:
    // Inserts `count` items for `party` numbered 1 to count, each with event text "Moment n"; a
    // count of 0 inserts nothing. Song and SungBy are stored as '' rather than null, which is why
    // the stored rows below end in "||".
    void addItems(qint64 party, int count)
    {
        for (int order = 1; order <= count; ++order)
            ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Music (PartyID, EventOrder, Event, Song, SungBy) VALUES (:p, :o, :e, '', '')"),
                                 {{QStringLiteral(":p"), party},
                                  {QStringLiteral(":o"), order},
                                  {QStringLiteral(":e"), QStringLiteral("Moment %1").arg(order)}}));
    }

    // Creates a fresh editor on each call, replacing any earlier one, so tests that loop over
    // cases call it once per case.
    void open()
    {
        editor = std::make_unique<frmMusic>();
        // The time expectations below are written for these two formats; for example, 15:45 in the
        // grid shows as "3:45 PM".
        editor->setTimeFormat(QStringLiteral("h:nn AP"));
        editor->setGridTimeFormat(QStringLiteral("h:mm AMPM"));
        // An ASSERT inside a helper only returns from the helper, so a failed load does not stop
        // the calling test by itself.
        ASSERT_TRUE(editor->load(partyId, QStringLiteral("Dinner"), *db));
        editor->show();
    }

    // Controls are found by object name, so renaming a widget in the editor breaks these helpers.
    QTableWidget* grid() { return control<QTableWidget>(*editor, QStringLiteral("vsfMusic")); }
    // In these tests, cmdButtons0 to 4 act as Add, Delete, OK, Cancel and Help.
    QPushButton* button(int index) { return control<QPushButton>(*editor, QStringLiteral("cmdButtons%1").arg(index)); }

    // Returns order numbers as text in insertion order, so an added item shows up last whatever
    // number it gets.
    QStringList orders(qint64 party)
    {
        return testsupport::rowsText(*db, QStringLiteral("SELECT EventOrder FROM Music WHERE PartyID = :p ORDER BY rowid"),
                                  {{QStringLiteral(":p"), party}});
    }
    // Each row comes back as its five columns joined by "|", with "<null>" for a null time, as the
    // expected strings show.
    QStringList programme()
    {
        return testsupport::rowsText(*db, QStringLiteral("SELECT EventOrder, EventTime, Event, Song, SungBy FROM Music "
                                                      "WHERE PartyID = :p ORDER BY rowid"),
                                  {{QStringLiteral(":p"), partyId}});
    }
    // Types `text` into the grid's editor of the cell and leaves the cell.
    void typeInto(int row, int column, const QString& text)
    {
        grid()->setCurrentCell(row, column);
        grid()->editItem(grid()->item(row, column));
        // openEditor yields the line edit the grid opened, or null when no editor is open.
        QLineEdit* cell = editortest::openEditor(*grid());
        ASSERT_NE(cell, nullptr);
        cell->setText(text);
        // Leaving the cell commits the editor. The move goes to column 5, or to column 3 when
        // column 3 itself was edited, so the current cell always changes.
        grid()->setCurrentCell(row, column == 3 ? 5 : 3);
    }

    // Answers the editor's message boxes from `answers` and keeps each message shown, so tests can
    // read `lastText()` or check that nothing was asked.
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<frmMusic> editor;
};

// A new item used to take the count of rows as its number and could repeat a number left after a
// deletion.
TEST_F(MusicEditorTest, OrderNumbersStayUniqueAfterDeleteAndAdd)
{
    // One numbering scenario: how many items are seeded, an optional row to delete, and the order
    // numbers expected after one Add followed by OK.
    struct Case {
        const char* name;
        int items;
        int deleteRow; // -1 for none
        QStringList expected;
    };
    // For "middle item deleted", items 1, 2 and 3 lose row 1, which leaves 1 and 3. The row count
    // is then 2, yet the added item must get 4, so the stored list is 1, 3, 4. The twelve-item
    // case is checked only for its last number, 13.
    const Case cases[] = {
        {"empty programme", 0, -1, {QStringLiteral("1")}},
        {"twelve items", 12, -1, {}},
        {"middle item deleted", 3, 1, {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Music")));
        addItems(partyId, c.items);
        // Twenty items of another party share the table; they must neither raise this party's
        // numbers nor be touched by OK.
        addItems(otherPartyId, 20);
        open();
        // Delete is enabled only while the programme holds at least one item.
        EXPECT_EQ(button(1)->isEnabled(), c.items > 0);
        if (c.deleteRow >= 0) {
            grid()->setCurrentCell(c.deleteRow, 3);
            button(1)->click();
            EXPECT_EQ(grid()->currentRow(), c.deleteRow) << "the item below takes the marker";
            // After the second row is deleted, the third item, "Moment 3", sits at the deleted
            // row's index.
            EXPECT_EQ(grid()->item(c.deleteRow, 3)->text(), QStringLiteral("Moment 3"));
        }
        button(0)->click();
        // The new item is the last row and becomes current; column 0 carries the ">" marker of the
        // current row.
        const int last = grid()->rowCount() - 1;
        EXPECT_EQ(grid()->currentRow(), last);
        EXPECT_EQ(grid()->item(last, 0)->text(), QStringLiteral(">"));
        // OK writes the programme, and the stored order numbers are read back afterwards.
        button(2)->click();

        QStringList stored = orders(partyId);
        if (c.items == 12) {
            EXPECT_EQ(stored.last(), QStringLiteral("13"));
        } else {
            EXPECT_EQ(stored, c.expected);
        }
        // A set built from the stored numbers has the same size only when no number repeats.
        EXPECT_EQ(QSet<QString>(stored.begin(), stored.end()).size(), stored.size());
        EXPECT_EQ(orders(otherPartyId).size(), 20);
        // Cleared again so the next case starts from an empty table.
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Music")));
    }
}

TEST_F(MusicEditorTest, DeletingTheOnlyItemLeavesNoCurrentRowAndDisablesDelete)
{
    addItems(partyId, 1);
    open();
    // Deleting the last remaining row must leave no current row (-1) and switch Delete off; OK
    // then stores an empty programme for the party.
    button(1)->click();
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(grid()->currentRow(), -1);
    EXPECT_FALSE(button(1)->isEnabled());
    button(2)->click();
    EXPECT_TRUE(orders(partyId).isEmpty());
}

// A time set through the time box used to leave the programme unchanged for Cancel, and an empty
// box read as midnight, so midnight could not be told from no time.
TEST_F(MusicEditorTest, TimesAreStoredThroughTheTimeBoxMidnightAndNoTimeApart)
{
    addItems(partyId, 2);
    open();
    // "12:00 AM" is stored as 00:00:00, a real time, while the emptied box further down stores
    // null.
    typeInto(0, 2, QStringLiteral("12:00 AM"));
    typeInto(1, 2, QStringLiteral("3:45 pm"));
    // Lower-case "pm" is accepted, shown in the grid format as "3:45 PM", and stored as 15:45:00.
    EXPECT_EQ(grid()->item(1, 2)->text(), QStringLiteral("3:45 PM"));
    EXPECT_EQ(programme(), (QStringList{QStringLiteral("1|00:00:00|Moment 1||"), QStringLiteral("2|15:45:00|Moment 2||")}));
    typeInto(1, 2, QString());
    EXPECT_EQ(programme().value(1), QStringLiteral("2|<null>|Moment 2||"));

    // Setting the item text directly, without the editor, still runs the check: an impossible time
    // raises the message and the stored value comes back.
    grid()->item(0, 2)->setText(QStringLiteral("25:99"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("You did not enter a valid time.  Please re-enter a valid time."));
    EXPECT_EQ(grid()->item(0, 2)->text(), QStringLiteral("12:00 AM")) << "the stored time comes back";

    // Yes to the cancel question throws away every time written so far, so both rows return to a
    // null time.
    dialogs.answers = {MsgAnswer::Yes};
    button(3)->click();
    EXPECT_EQ(dialogs.lastText(), cancelQuestion) << "times are changes";
    EXPECT_EQ(programme(), (QStringList{QStringLiteral("1|<null>|Moment 1||"), QStringLiteral("2|<null>|Moment 2||")}));
}

TEST_F(MusicEditorTest, ASongPickedInThePickerLandsInItsRow)
{
    addItems(partyId, 2);
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE Music SET Song = 'Old', SungBy = 'Someone' WHERE EventOrder = 2")));
    open();

    // Opens the editor of the song cell and clicks the cell button shown in it. Among the grid's
    // "cellButton" tool buttons, the visible one is the one kept.
    const auto pressSongButton = [this](int row) {
        grid()->setCurrentCell(row, 4);
        grid()->editItem(grid()->item(row, 4));
        QToolButton* songButton = nullptr;
        for (QToolButton* shown : grid()->findChildren<QToolButton*>(QStringLiteral("cellButton")))
            if (shown->isVisibleTo(grid()))
                songButton = shown;
        ASSERT_NE(songButton, nullptr);
        songButton->click();
    };

    // Closing the picker changes nothing.
    bool shown = false;
    // whenModal runs the callback once the song picker is shown modally and sets `shown`;
    // cmdButton1 closes the picker without a choice.
    editortest::whenModal<frmSongs>([](frmSongs& picker) { picker.findChild<QPushButton*>(QStringLiteral("cmdButton1"))->click(); },
                                    &shown);
    pressSongButton(1);
    ASSERT_TRUE(shown);
    // The second row keeps its seeded song and singer after the picker is closed.
    EXPECT_EQ(programme().value(1), QStringLiteral("2|<null>|Moment 2|Old|Someone"));

    QString caption;
    QString song;
    QString sungBy;
    // Picks row 5 of the picker and records the song and singer it shows there, so the
    // expectations do not depend on the picker's list contents.
    editortest::whenModal<frmSongs>(
        [&](frmSongs& picker) {
            caption = picker.windowTitle();
            auto* songs = picker.findChild<QTableWidget*>(QStringLiteral("vsfSongs"));
            songs->setCurrentCell(5, 1);
            song = songs->item(5, 2)->text();
            sungBy = songs->item(5, 3)->text();
            picker.findChild<QPushButton*>(QStringLiteral("cmdButton0"))->click();
        },
        &shown);
    pressSongButton(1);
    ASSERT_TRUE(shown);
    ASSERT_FALSE(song.isEmpty());
    // The picker's caption names the event of the row whose button was pressed.
    EXPECT_EQ(caption, QStringLiteral("Suggested Songs for the Moment 2"));
    EXPECT_EQ(programme().value(1), QStringLiteral("2|<null>|Moment 2|%1|%2").arg(song, sungBy));
    EXPECT_EQ(grid()->item(1, 4)->text(), song);
    EXPECT_EQ(grid()->item(1, 5)->text(), sungBy);
    // Only the pressed row changes; the first row keeps its empty song and singer.
    EXPECT_EQ(programme().value(0), QStringLiteral("1|<null>|Moment 1||"));

    // A picked song is a change that Cancel asks about.
    dialogs.answers = {MsgAnswer::No};
    button(3)->click();
    EXPECT_EQ(dialogs.lastText(), cancelQuestion);
    ASSERT_TRUE(editor->isVisible());
    button(2)->click();
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(programme().value(1), QStringLiteral("2|<null>|Moment 2|%1|%2").arg(song, sungBy));
}

// The song button is drawn at the right of every song cell, none of them edited, and a press on
// it opens the picker for its row; a press further left is an ordinary click in the cell.
TEST_F(MusicEditorTest, EverySongCellShowsItsButtonAndAPressOnItOpensThePicker)
{
    addItems(partyId, 3);
    open();
    QTableWidget* music = grid();
    // Grabs the rightmost 21 pixels of the row's song cell from the viewport, which is where the
    // button picture is drawn.
    const auto buttonPicture = [music](int row) {
        const QRect cell = music->visualRect(music->model()->index(row, 4));
        return music->viewport()->grab(QRect(cell.right() - 20, cell.top(), 21, cell.height())).toImage();
    };
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        // Every song cell has its picture even though no cell is being edited, and a point 4
        // pixels inside the right edge hits that picture.
        EXPECT_TRUE(grid::hasCellPicture(*music, row, 4));
        const QRect cell = music->visualRect(music->model()->index(row, 4));
        EXPECT_TRUE(grid::pictureAt(*music, QPoint(cell.right() - 4, cell.center().y())).has_value());
        // Comparing each row with row 0 shows that all buttons are drawn alike in their raised
        // state.
        EXPECT_EQ(buttonPicture(row), buttonPicture(0));
    }
    EXPECT_FALSE(grid::isEditing(*music));
    // Kept so the pressed, and later redrawn, button of row 2 can be compared against it.
    const QImage raised = buttonPicture(2);

    bool shown = false;
    editortest::whenModal<frmSongs>(
        [](frmSongs& picker) { picker.findChild<QPushButton*>(QStringLiteral("cmdButton1"))->click(); }, &shown);
    const QRect cell = music->visualRect(music->model()->index(2, 4));
    // A click 4 pixels from the left edge of the same cell lies outside the button; processEvents
    // lets the grid handle the click before the checks.
    QTest::mouseClick(music->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 4, cell.center().y()));
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown) << "left of the button no picker opens";
    EXPECT_EQ(music->currentRow(), 2);

    // Moving the current cell away first shows that a press on the button also makes its row
    // current.
    music->setCurrentCell(0, 1);
    QString caption;
    editortest::whenModal<frmSongs>(
        [&caption](frmSongs& picker) {
            caption = picker.windowTitle();
            picker.findChild<QPushButton*>(QStringLiteral("cmdButton1"))->click();
        },
        &shown);
    QTest::mouseClick(music->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 4, cell.center().y()));
    ASSERT_TRUE(shown);
    EXPECT_EQ(caption, QStringLiteral("Suggested Songs for the Moment 3"));
    EXPECT_EQ(music->currentRow(), 2);
    EXPECT_NE(buttonPicture(2), raised) << "the button stays pressed";

    // Add draws every button afresh, the new row's too.
    button(0)->click();
    // Add rebuilds the rows, so the picture of row 2 is raised again and the new fourth row gets a
    // picture too.
    ASSERT_EQ(music->rowCount(), 4);
    EXPECT_EQ(buttonPicture(2), raised);
    EXPECT_TRUE(grid::hasCellPicture(*music, 3, 4));
}

TEST_F(MusicEditorTest, CancelAndTheCloseBoxRollEverythingBack)
{
    addItems(partyId, 3);
    const QStringList before = programme();
    using Close = std::function<void(frmMusic&)>;
    // The Cancel button and the window's close box must behave alike; each runs in turn against a
    // freshly opened editor.
    const std::pair<const char*, Close> closings[] = {
        {"Cancel", [](frmMusic& e) { e.findChild<QPushButton*>(QStringLiteral("cmdButtons3"))->click(); }},
        {"close box", [](frmMusic& e) { e.close(); }},
    };
    for (const auto& [name, close] : closings) {
        SCOPED_TRACE(name);
        open();
        // One edit of each kind: text typed, row 2 deleted and a row added.
        typeInto(0, 3, QStringLiteral("First Dance"));
        grid()->setCurrentCell(2, 3);
        button(1)->click();
        button(0)->click();
        // Cleared so that lastText below can only be the cancel question.
        dialogs.messages.clear();

        dialogs.answers = {MsgAnswer::No};
        close(*editor);
        EXPECT_EQ(dialogs.lastText(), cancelQuestion);
        EXPECT_TRUE(editor->isVisible());
        // With No, the typed event is already in the table while the editor stays open, so the
        // question guards a rollback of stored rows.
        EXPECT_EQ(programme().value(0), QStringLiteral("1|<null>|First Dance||"));

        dialogs.answers = {MsgAnswer::Yes};
        close(*editor);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_FALSE(db->inTransaction());
        // Yes rolls back every change, the delete and add included, and ends the transaction.
        EXPECT_EQ(programme(), before);
    }

    // Without changes nothing is asked.
    dialogs.messages.clear();
    open();
    // When the editor is opened without edits, Cancel closes it at once and no message is
    // recorded.
    button(3)->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(MusicEditorTest, HelpOpensTheMusicTopic)
{
    std::vector<int> topics;
    // Replaces the help opener with one that records the topic number. An empty opener is set
    // again before any check, so later tests never see this one.
    platform::setHelpOpener([&topics](QWidget*, const QString&, int topic) { topics.push_back(topic); });
    open();
    button(4)->click();
    platform::setHelpOpener({});
    EXPECT_EQ(topics, std::vector<int>{1009});
    // Help leaves the editor open.
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(MusicEditorTest, EveryColumnIsAsWideAsItsHeader)
{
    addItems(partyId, 2);
    open();
    QHeaderView* header = grid()->horizontalHeader();
    for (int column = 0; column < grid()->columnCount(); ++column) {
        SCOPED_TRACE(qPrintable(grid()->horizontalHeaderItem(column)->text()));
        // Each header section must be at least as wide as the size its header text asks for.
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
    }
}

} // namespace

// An order that is no number used to be refused after the cell was written. Now the editor stays on
// what was typed, once per attempt, also while a real box runs its own event loop; Escape drops it.
TEST_F(MusicEditorTest, AnOrderThatIsNoNumberKeepsItsEditorOpen)
{
    testsupport::NestedLoopDialogs boxes;
    addItems(partyId, 2);
    open();
    // Key clicks go to the focused widget of the active window, so the editor's window is made
    // active and the test waits for that first.
    QApplication::setActiveWindow(editor.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    // Return and Tab both try to leave the cell, and each must be refused exactly once.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        const std::unique_ptr<char[]> keyName(QTest::toString(key)); // the caller frees it
        SCOPED_TRACE(keyName.get());
        // Messages are counted before each attempt, so exactly one new box per key can be
        // asserted.
        const std::size_t before = boxes.messages.size();
        grid()->setCurrentCell(1, 1);
        grid()->editItem(grid()->item(1, 1));
        QLineEdit* cell = editortest::openEditor(*grid());
        ASSERT_NE(cell, nullptr);
        cell->setText(QStringLiteral("second"));
        QTest::keyClick(cell, key);
        QCoreApplication::processEvents();
        ASSERT_EQ(boxes.messages.size(), before + 1);
        EXPECT_EQ(boxes.lastText(), QStringLiteral("You did not enter a valid number.  Please re-enter a valid number."));
        ASSERT_NE(editortest::openEditor(*grid()), nullptr);
        EXPECT_EQ(editortest::openEditor(*grid())->text(), QStringLiteral("second"));
        EXPECT_EQ(grid()->currentRow(), 1);
        EXPECT_EQ(orders(partyId), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        // Escape drops the typed text, and the cell shows its stored order, 2, again.
        QTest::keyClick(editortest::openEditor(*grid()), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid()->item(1, 1)->text(), QStringLiteral("2"));
    }

    grid()->editItem(grid()->item(1, 1));
    QLineEdit* cell = editortest::openEditor(*grid());
    ASSERT_NE(cell, nullptr);
    // A number is accepted and stored, so the second item's order becomes 7.
    cell->setText(QStringLiteral("7"));
    QTest::keyClick(cell, Qt::Key_Return);
    QCoreApplication::processEvents(); // the grid commits a Return on its next round
    EXPECT_EQ(orders(partyId), (QStringList{QStringLiteral("1"), QStringLiteral("7")}));
}

// Pressing a song button drew the pressed picture into the song cell, which the grid reported as an
// edit of the cell: Cancel then asked about changes though nothing had changed.
TEST_F(MusicEditorTest, CancelAsksNothingWhereNothingChanged)
{
    addItems(partyId, 3);
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE Music SET Song = 'Old', SungBy = 'Someone' WHERE EventOrder = 2")));
    const auto closePicker = [](frmSongs& picker) { picker.findChild<QPushButton*>(QStringLiteral("cmdButton1"))->click(); };
    // The song at row 5 of the picker, chosen there.
    const auto pickFifth = [](frmSongs& picker) {
        picker.findChild<QTableWidget*>(QStringLiteral("vsfSongs"))->setCurrentCell(5, 1);
        picker.findChild<QPushButton*>(QStringLiteral("cmdButton0"))->click();
    };
    // Clicks 4 pixels inside the right edge of a song cell, on its drawn button, with no editor
    // open.
    const auto pressPicture = [this](int row) {
        const QRect cell = grid()->visualRect(grid()->model()->index(row, 4));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 4, cell.center().y()));
    };
    // Opens the song cell's editor and clicks the visible button inside it, which is the other way
    // to reach the picker.
    const auto pressEditorButton = [this](int row) {
        grid()->setCurrentCell(row, 4);
        grid()->editItem(grid()->item(row, 4));
        for (QToolButton* shown : grid()->findChildren<QToolButton*>(QStringLiteral("cellButton")))
            if (shown->isVisibleTo(grid()))
                shown->click();
    };
    // Row 3 holds the fifth song, as picked and stored before.
    open();
    bool shown = false;
    editortest::whenModal<frmSongs>(pickFifth, &shown);
    pressPicture(2);
    ASSERT_TRUE(shown);
    // OK stores the pick, and `before` is the programme that every case must leave unchanged.
    button(2)->click();
    const QStringList before = programme();

    // Each case shows or presses buttons, or rewrites a value to what it already held, and none of
    // them may leave anything for Cancel to ask about.
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"a song button pressed, the picker closed", [&] {
             editortest::whenModal<frmSongs>(closePicker, &shown);
             pressPicture(1);
         }},
        {"two buttons pressed, each picker closed", [&] {
             editortest::whenModal<frmSongs>(closePicker, &shown);
             pressPicture(0);
             editortest::whenModal<frmSongs>(closePicker, &shown);
             pressPicture(1);
         }},
        {"the button of the cell being edited, the picker closed", [&] {
             editortest::whenModal<frmSongs>(closePicker, &shown);
             pressEditorButton(1);
         }},
        {"the row's own song picked again", [&] {
             editortest::whenModal<frmSongs>(pickFifth, &shown);
             pressPicture(2);
         }},
        {"a cell typed to the text it held", [&] {
             // No picker opens in this case, so `shown` is set by hand to let the shared assertion
             // pass.
             shown = true;
             typeInto(0, 3, QStringLiteral("Moment 1"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh editor and an empty message record.
        open();
        dialogs.messages.clear();
        shown = false;
        c.act();
        ASSERT_TRUE(shown);
        button(3)->click();
        // On failure, the streamed text shows the question that was asked.
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        EXPECT_FALSE(editor->isVisible());
        EXPECT_FALSE(db->inTransaction());
        EXPECT_EQ(programme(), before);
    }
}
