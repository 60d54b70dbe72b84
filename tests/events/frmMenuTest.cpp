/*
 * Drives the menu editor dialog on a seeded party and checks what each user action leaves in the
 * Menu, Invitees and Parties tables. MenuEditorTest inserts rows with SQL, opens a fresh frmMenu
 * through open(), reaches its controls by object name and reads results back with queries. Answers
 * in `dialogs` must be queued before the action that asks, and its recorded messages build up
 * until a test clears them. Tests that send real key or mouse input first make the editor the
 * active window, and one swaps in the real message box, then hands questions back to `dialogs`.
 */
#include "events/EditorTestSupport.h"
#include "events/frmEvents.h"
#include "events/frmMenu.h"
#include "events/MenuRules.h"
#include "events/SeedTestSupport.h"
#include "platform/DialogSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using editortest::cancelQuestion;
using testsupport::control;
using platform::MsgAnswer;

namespace {

// Adds helpers on top of the party fixture; every helper that reads the editor looks at the one
// open() created last.
class MenuEditorTest : public editortest::PartyFixture {
protected:
    // Returns the new row's MenuID so tests can point guests at it; a failed insert is reported
    // without stopping the test.
    qint64 addItem(qint64 party, const QString& item)
    {
        EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (:p, :i)"),
                             {{QStringLiteral(":p"), party}, {QStringLiteral(":i"), item}}));
        return db->lastInsertId();
    }

    void open()
    {
        // Replacing the pointer destroys the previous editor, so each open() starts from what the
        // database holds now; the ASSERT ends only this helper, not the calling test.
        editor = std::make_unique<frmMenu>();
        ASSERT_TRUE(editor->load(QStringLiteral("Dinner"), partyId, *db));
        editor->show();
    }

    QTableWidget* grid() { return control<QTableWidget>(*editor, QStringLiteral("vsfMenu")); }
    QCheckBox* required() { return control<QCheckBox>(*editor, QStringLiteral("chkSelectionRequired")); }
    // The helpers below fix the meaning of each index: 0 is Add, 1 Delete, 2 OK, 3 Cancel.
    QPushButton* button(int index) { return control<QPushButton>(*editor, QStringLiteral("cmdButtons%1").arg(index)); }
    void add() { button(0)->click(); }
    void remove() { button(1)->click(); }
    void ok() { button(2)->click(); }
    void cancel() { button(3)->click(); }

    QStringList shownItems()
    {
        QStringList items;
        for (int row = 0; row < grid()->rowCount(); ++row)
            items << grid()->item(row, 1)->text();
        return items;
    }
    // The party's rows as "item|DefaultSelection", placeholders included.
    QStringList menuRows(qint64 party)
    {
        // Ordering by MenuID lists rows in insertion order, and DefaultSelection is included so
        // the placeholders show as "|-1".
        return testsupport::rowsText(*db, QStringLiteral("SELECT MenuItem, DefaultSelection FROM Menu WHERE PartyID = :p ORDER BY MenuID"),
                                  {{QStringLiteral(":p"), party}});
    }
    QString choiceOf(qint64 guest)
    {
        const QVariant v = db->value(QStringLiteral("SELECT MenuID FROM Invitees WHERE GuestID = :g"), {{QStringLiteral(":g"), guest}});
        // "<null>" keeps a missing choice apart from any MenuID in the comparisons.
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    QString requirement()
    {
        return db->value(QStringLiteral("SELECT MenuSelectionRequired FROM Parties WHERE PartyID = :p"),
                         {{QStringLiteral(":p"), partyId}})
            .toString();
    }

    // Opens the editor as a user sees it, presses Add and types `text` where the keys go.
    void addByTyping(const QString& text)
    {
        open();
        QApplication::setActiveWindow(editor.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        // A real mouse click, not click(), so focus moves as it would for a user; processEvents
        // lets the new row's editor open and take focus before focusWidget() is read.
        QTest::mouseClick(button(0), Qt::LeftButton);
        QCoreApplication::processEvents();
        QWidget* typing = QApplication::focusWidget();
        ASSERT_NE(typing, nullptr);
        QTest::keyClicks(typing, text);
    }

    // Answers are used up one per question, in order; each shown message is kept with its text and
    // icon.
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<frmMenu> editor;
};

TEST_F(MenuEditorTest, RequirementAddsTwoHiddenPlaceholdersOnceAndClearingItRemovesThemAndTheirChoices)
{
    addItem(partyId, QStringLiteral("Chicken"));
    const qint64 guest = addGuest(partyId);
    const qint64 otherGuest = addGuest(otherPartyId);

    open();
    EXPECT_FALSE(required()->isChecked());
    required()->setChecked(true);
    ok();
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    // Two placeholders follow the real item, both marked -1: one with an empty text and one named
    // Undecided, and the party's requirement is stored as -1.
    EXPECT_EQ(menuRows(partyId), (QStringList{QStringLiteral("Chicken|0"), QStringLiteral("|-1"), QStringLiteral("Undecided|-1")}));
    EXPECT_EQ(requirement(), QStringLiteral("-1"));

    // Reopened, the placeholders stay hidden and OK adds none.
    open();
    EXPECT_TRUE(required()->isChecked());
    EXPECT_EQ(shownItems(), QStringList{QStringLiteral("Chicken")});
    ok();
    // Still three rows, so a second OK with the box already ticked adds no further placeholders.
    EXPECT_EQ(menuRows(partyId).size(), 3);

    const qint64 undecided = db->value(QStringLiteral("SELECT MenuID FROM Menu WHERE MenuItem = 'Undecided' AND PartyID = :p"),
                                       {{QStringLiteral(":p"), partyId}})
                                 .toLongLong();
    // Points the guest at the Undecided placeholder so that clearing the requirement has a choice
    // to reset.
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE Invitees SET MenuID = :m WHERE GuestID = :g"),
                         {{QStringLiteral(":m"), undecided}, {QStringLiteral(":g"), guest}}));
    open();
    required()->setChecked(false);
    ok();
    EXPECT_EQ(menuRows(partyId), QStringList{QStringLiteral("Chicken|0")});
    EXPECT_EQ(requirement(), QStringLiteral("0"));
    EXPECT_EQ(choiceOf(guest), QStringLiteral("<null>"));
    // No invitee row is ever deleted, and another party's guests are left alone.
    EXPECT_EQ(seedtest::count(*db, QStringLiteral("SELECT COUNT(*) FROM Invitees")), 2);
    EXPECT_EQ(choiceOf(otherGuest), QStringLiteral("<null>"));
    // OK leaves no transaction of its own open.
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(MenuEditorTest, TypedItemsAreStoredAndAnEmptyItemIsNotAddedTwice)
{
    open();
    EXPECT_FALSE(button(1)->isEnabled()) << "Delete without meals";
    add();
    ASSERT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(grid()->currentRow(), 0);
    // The current row carries ">" in column 0.
    EXPECT_EQ(grid()->item(0, 0)->text(), QStringLiteral(">"));
    EXPECT_FALSE(button(2)->isEnabled()) << "OK waits for a text";
    add();
    // While the new item is still empty, Add does not make a second row.
    EXPECT_EQ(grid()->rowCount(), 1) << "a second empty item";

    QLineEdit* cell = editortest::openEditor(*grid());
    ASSERT_NE(cell, nullptr) << "the new item is open for typing";
    // Text made only of spaces counts as empty, so Add and OK stay off.
    cell->setText(QStringLiteral("   "));
    EXPECT_FALSE(button(0)->isEnabled());
    EXPECT_FALSE(button(2)->isEnabled());
    cell->setText(QStringLiteral("Beef Wellington"));
    EXPECT_TRUE(button(0)->isEnabled());
    EXPECT_TRUE(button(2)->isEnabled());
    ok();

    EXPECT_EQ(menuRows(partyId), QStringList{QStringLiteral("Beef Wellington|0")});
    EXPECT_TRUE(menuRows(otherPartyId).isEmpty());
}

TEST_F(MenuEditorTest, DeletingAChosenMealAsksAndOkSetsItsGuestsBackToNoChoice)
{
    const qint64 chicken = addItem(partyId, QStringLiteral("Chicken"));
    const qint64 fish = addItem(partyId, QStringLiteral("Fish"));
    addItem(partyId, QStringLiteral("Pasta"));
    const qint64 fishGuest = addGuest(partyId, fish);
    const qint64 chickenGuest = addGuest(partyId, chicken);

    open();
    // Row 1 is Fish, since rows follow insertion order: Chicken, Fish, Pasta.
    grid()->setCurrentCell(1, 1);
    // Fish has a guest, so Delete asks first; No leaves all three rows.
    dialogs.answers = {MsgAnswer::No};
    remove();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Some of your guests have indicated Fish as their menu selection.  If you delete Fish as a "
                             "menu selection, then their menu selection will be set to undecided.  Do you want to continue?"));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(shownItems().size(), 3) << "No deletes nothing";

    dialogs.answers = {MsgAnswer::Yes};
    remove();
    EXPECT_EQ(shownItems(), (QStringList{QStringLiteral("Chicken"), QStringLiteral("Pasta")}));
    // Deleting row 1 makes row 0 current.
    EXPECT_EQ(grid()->currentRow(), 0) << "the row above the deleted one";
    ok();

    EXPECT_EQ(menuRows(partyId), (QStringList{QStringLiteral("Chicken|0"), QStringLiteral("Pasta|0")}));
    // Only the Fish guest loses the choice, and only once OK has run; the Chicken guest keeps its
    // MenuID.
    EXPECT_EQ(choiceOf(fishGuest), QStringLiteral("<null>"));
    EXPECT_EQ(choiceOf(chickenGuest), QString::number(chicken));
}

TEST_F(MenuEditorTest, CancelAndTheCloseBoxLeaveTheDatabaseAsItWas)
{
    const qint64 fish = addItem(partyId, QStringLiteral("Fish"));
    addItem(partyId, QStringLiteral("Chicken"));
    const qint64 guest = addGuest(partyId, fish);
    const QStringList before = menuRows(partyId);

    using Close = std::function<void(frmMenu&)>;
    // Both ways of closing must ask the same question and, on Yes, undo the same set of changes.
    const std::pair<const char*, Close> closings[] = {
        {"Cancel", [](frmMenu& e) { e.findChild<QPushButton*>(QStringLiteral("cmdButtons3"))->click(); }},
        {"close box", [](frmMenu& e) { e.close(); }},
    };
    for (const auto& [name, close] : closings) {
        SCOPED_TRACE(name);
        open();
        required()->setChecked(true);
        // Row 1 is Chicken, Fish having been inserted first; the edit, the delete of Fish below
        // and the empty added row give the editor several unsaved changes.
        grid()->item(1, 1)->setText(QStringLiteral("Roast Chicken"));
        grid()->setCurrentCell(0, 1);
        dialogs.answers = {MsgAnswer::Yes};
        remove();
        add();
        // Clearing the delete question leaves the closing question as the only message to check.
        dialogs.messages.clear();

        dialogs.answers = {MsgAnswer::No};
        close(*editor);
        EXPECT_EQ(dialogs.lastText(), cancelQuestion);
        EXPECT_TRUE(editor->isVisible()) << "No keeps the editor open";
        EXPECT_EQ(shownItems(), (QStringList{QStringLiteral("Roast Chicken"), QString()}));

        dialogs.answers = {MsgAnswer::Yes};
        close(*editor);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_FALSE(db->inTransaction());
        // Rows, the Fish guest's choice and the requirement are all back to how they were before
        // the editor opened.
        EXPECT_EQ(menuRows(partyId), before);
        EXPECT_EQ(choiceOf(guest), QString::number(fish));
        EXPECT_EQ(requirement(), QStringLiteral("0"));
    }

    // Without changes Cancel asks nothing; the requirement box alone is no change.
    dialogs.messages.clear();
    open();
    // Ticking the box alone gives Cancel nothing to ask about, and nothing of it is stored.
    required()->setChecked(true);
    cancel();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(requirement(), QStringLiteral("0"));
}

// OK used to commit first and run the placeholder, guest and requirement steps one by one after it,
// so a failing step left the others stored.
TEST_F(MenuEditorTest, AFailingStepOfOkStoresNoneOfOkAndKeepsTheEditorOpen)
{
    const qint64 fish = addItem(partyId, QStringLiteral("Fish"));
    const qint64 guest = addGuest(partyId, fish);
    // The temporary trigger refuses any update of Parties, so the requirement write inside OK
    // fails while the placeholder and guest steps are due in the same OK.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TEMP TRIGGER refuseParties BEFORE UPDATE ON Parties "
                                        "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END")));
    open();
    required()->setChecked(true);
    dialogs.answers = {MsgAnswer::Yes};
    remove();
    dialogs.messages.clear();
    ok();

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("refused for the test")));
    EXPECT_TRUE(editor->isVisible());
    // No placeholder stayed behind from the failed OK.
    EXPECT_EQ(seedtest::count(*db, QStringLiteral("SELECT COUNT(*) FROM Menu WHERE DefaultSelection = -1")), 0);
    EXPECT_EQ(choiceOf(guest), QString::number(fish)) << "the guest's choice waits for a successful OK";

    // The deleted Fish is still an unsaved change, so Cancel asks and Yes throws it away.
    dialogs.answers = {MsgAnswer::Yes};
    cancel();
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(menuRows(partyId), QStringList{QStringLiteral("Fish|0")});
}

TEST_F(MenuEditorTest, InsideTheCallersTransactionTheEditorCommitsAndRollsBackWithIt)
{
    // The caller's transaction is open before the editor starts, so the editor's writes must join
    // it rather than commit on their own.
    DbTransaction caller(*db);
    ASSERT_TRUE(caller.active());
    open();
    required()->setChecked(true);
    add();
    editortest::openEditor(*grid())->setText(QStringLiteral("Soup"));
    ok();
    EXPECT_TRUE(db->inTransaction()) << "the caller's transaction goes on";
    // Three rows: Soup plus the two placeholders.
    EXPECT_EQ(menuRows(partyId).size(), 3);
    // Rolling back the caller's transaction removes every write of OK, which shows they were made
    // inside it.
    caller.rollback();
    EXPECT_TRUE(menuRows(partyId).isEmpty());
    EXPECT_EQ(requirement(), QStringLiteral("0"));
}

TEST_F(MenuEditorTest, TheEventsWindowOpensTheEditorForItsSelectedParty)
{
    frmEvents window;
    window.setEventID(1);
    window.Load();
    window.show();
    auto* list = control<QListWidget>(window, QStringLiteral("lstParties"));
    // Selecting the fixture's Dinner party is what MenuSelections() opens the editor for.
    list->setCurrentItem(list->findItems(QStringLiteral("Dinner"), Qt::MatchExactly).value(0));

    bool shown = false;
    QString caption;
    // The callback runs once the editor is shown modally: it records the title, ticks the
    // requirement and presses OK; `shown` tells whether it ran at all.
    editortest::whenModal<frmMenu>(
        [&caption](frmMenu& menu) {
            caption = menu.windowTitle();
            menu.findChild<QCheckBox*>(QStringLiteral("chkSelectionRequired"))->setChecked(true);
            menu.findChild<QPushButton*>(QStringLiteral("cmdButtons2"))->click();
        },
        &shown);
    window.MenuSelections();
    ASSERT_TRUE(shown);
    EXPECT_EQ(caption, QStringLiteral("Edit Menu for Dinner"));
    EXPECT_EQ(requirement(), QStringLiteral("-1"));
    // Two rows, only the placeholders, since Dinner has no items here.
    EXPECT_EQ(menuRows(partyId).size(), 2);
}

} // namespace

// A failed write used to be reported after the cell was written: the old text came back and what
// was typed was lost. The edit is now refused where it stands, also while a real box runs its own
// event loop: one message, the typed text kept in the open editor, nothing stored, and OK stops.
TEST_F(MenuEditorTest, AnItemThatCannotBeStoredKeepsItsEditorOpen)
{
    // Messages shown during this test are collected in `boxes`, which lastText() and messages are
    // read from below.
    testsupport::NestedLoopDialogs boxes;
    addItem(partyId, QStringLiteral("Chicken"));
    // The trigger refuses only the text 'Refused', so renaming the Chicken row to it fails while
    // any other name is stored.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TRIGGER refused BEFORE UPDATE OF MenuItem ON Menu "
                                        "WHEN NEW.MenuItem = 'Refused' BEGIN SELECT RAISE(ABORT, 'no refusals'); END")));
    open();
    QApplication::setActiveWindow(editor.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    const QString tooLong = QStringLiteral("Refused");
    // Return and Tab both end an edit, and each must be refused the same way.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        const std::unique_ptr<char[]> keyName(QTest::toString(key)); // the caller frees it
        SCOPED_TRACE(keyName.get());
        // Counting from the size before each key checks that each refused edit shows exactly one
        // message.
        const std::size_t before = boxes.messages.size();
        QLineEdit* cell = editortest::openEditor(*grid());
        ASSERT_NE(cell, nullptr);
        cell->setText(tooLong);
        QTest::keyClick(cell, key);
        QCoreApplication::processEvents();
        ASSERT_EQ(boxes.messages.size(), before + 1);
        EXPECT_TRUE(boxes.lastText().startsWith(QStringLiteral("The menu item could not be stored.")));
        ASSERT_NE(editortest::openEditor(*grid()), nullptr);
        EXPECT_EQ(editortest::openEditor(*grid())->text(), tooLong);
        // Chicken is still stored unchanged after each refusal.
        EXPECT_EQ(menuRows(partyId), QStringList{QStringLiteral("Chicken|0")});
    }

    ok();
    EXPECT_TRUE(editor->isVisible()) << "OK stops at the refused edit";
    // The editor's transaction is still open while the editor waits on the refused text.
    EXPECT_TRUE(db->inTransaction());
    QLineEdit* cell = editortest::openEditor(*grid());
    ASSERT_NE(cell, nullptr);
    // A name the trigger accepts lets the pending edit be stored and OK close the editor.
    cell->setText(QStringLiteral("Fish"));
    ok();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(menuRows(partyId), QStringList{QStringLiteral("Fish|0")});
}

// The row "Add" makes takes the keys typed next, without a click into it; a text longer than the
// column stops at what it holds.
TEST_F(MenuEditorTest, TheRowAddMakesTakesWhatIsTypedNext)
{
    addItem(partyId, QStringLiteral("Chicken"));
    addByTyping(QStringLiteral("Fish"));
    QLineEdit* cell = editortest::openEditor(*grid());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), QStringLiteral("Fish"));
    // Of 300 more letters only 251 fit: 4 for "Fish" plus 251 makes the 255-character limit the
    // cell enforces.
    QTest::keyClicks(cell, QString(300, u'h'));
    EXPECT_EQ(cell->text().size(), 255);
    ok();
    // If the editor stayed open, the joined message texts show why.
    EXPECT_FALSE(editor->isVisible()) << dialogs.messageTexts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(menuRows(partyId), (QStringList{QStringLiteral("Chicken|0"),
                                              QStringLiteral("Fish") + QString(251, u'h') + QStringLiteral("|0")}));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Enter and Tab end the typing of a new item as a click elsewhere does: the item stays in its row,
// is stored, and Add and OK stay on.
TEST_F(MenuEditorTest, EnterAndTabKeepTheTypedItem)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab}) {
        const std::unique_ptr<char[]> keyName(QTest::toString(key)); // the caller frees it
        SCOPED_TRACE(keyName.get());
        // The editor is reopened on each pass, so Menu is emptied first to make each pass start
        // from Chicken alone.
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Menu")));
        addItem(partyId, QStringLiteral("Chicken"));
        addByTyping(QStringLiteral("Fish"));
        // The focus widget is the open cell editor that received "Fish".
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();

        EXPECT_EQ(shownItems(), (QStringList{QStringLiteral("Chicken"), QStringLiteral("Fish")}));
        EXPECT_TRUE(button(0)->isEnabled()) << "Add";
        EXPECT_TRUE(button(2)->isEnabled()) << "OK";
        ok();
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(menuRows(partyId), (QStringList{QStringLiteral("Chicken|0"), QStringLiteral("Fish|0")}));
    }
}

// The question before Cancel throws work away: Enter on the real box answers No, and the editor
// stays open with what was typed.
TEST_F(MenuEditorTest, EnterOnTheCancelQuestionKeepsTheChanges)
{
    addItem(partyId, QStringLiteral("Chicken"));
    open();
    QApplication::setActiveWindow(editor.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    add();
    QLineEdit* cell = editortest::openEditor(*grid());
    ASSERT_NE(cell, nullptr);
    QTest::keyClicks(cell, QStringLiteral("Fish"));

    // Questions now go to a real modal box, which runs its own event loop inside cancel().
    platform::setDialogs(nullptr); // the real message box; the fixture's seam comes back with it
    QString asked;
    // A zero timer fires inside that loop once the box is up: it reads the question from the box's
    // text label and presses Return on it.
    QTimer::singleShot(0, [&asked] {
        QWidget* box = QApplication::activeModalWidget();
        if (auto* label = box ? box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr)
            asked = label->text();
        if (box)
            QTest::keyClick(box, Qt::Key_Return);
    });
    cancel();
    // Hands questions back to the scripted dialogs.
    platform::setDialogs(&dialogs);

    EXPECT_EQ(asked, cancelQuestion);
    EXPECT_TRUE(editor->isVisible()) << "Enter threw the changes away";
    EXPECT_TRUE(db->inTransaction());
    const QLineEdit* still = editortest::openEditor(*grid());
    // Whether the cell editor is still open or its text has already gone into the cell, "Fish"
    // must still be there.
    EXPECT_EQ(still ? still->text() : grid()->item(1, 1)->text(), QStringLiteral("Fish"));
}
