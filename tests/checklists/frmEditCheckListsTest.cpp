/*
 * Tests the frmEditCheckLists dialog through its blocking Add and Delete entry points. Each test
 * first queues a script with whenShown and then calls the entry point. The script runs inside the
 * dialog's modal loop, drives its controls by object name, and any dialog it leaves open is
 * cancelled. Results are checked three ways: the returned code (0 for nothing, 1 for a checklist,
 * 2 for a task), the values Add writes back into its reference arguments, and rows queried from
 * the fixture's database. The fixture starts with three checklists and two tasks, and most tests
 * end by showing those counts are unchanged when nothing should have been saved.
 */
#include "checklists/ChecklistFixture.h"
#include "checklists/frmEditCheckLists.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

using checklisttest::control;

namespace {

using Script = std::function<void(QWidget& dialog)>;

// Controls are found by the object names the dialog gives them; indexed controls carry their index
// in the name, so OK is button 0 and Cancel is button 1.
QLineEdit* text(QWidget& dialog, const char* name) { return control<QLineEdit>(dialog, QString::fromLatin1(name)); }
QPushButton* ok(QWidget& dialog) { return control<QPushButton>(dialog, QStringLiteral("cmdButton(0)")); }
QPushButton* cancel(QWidget& dialog) { return control<QPushButton>(dialog, QStringLiteral("cmdButton(1)")); }
QRadioButton* option(QWidget& dialog, int i)
{
    return control<QRadioButton>(dialog, QStringLiteral("optCheckList(%1)").arg(i));
}

// Runs `script` on the dialog once it is up. A script that leaves it open gets it cancelled, so a
// failing test never hangs.
void whenShown(Script script)
{
    // A zero-delay single shot runs only once an event loop spins, which first happens inside the
    // modal loop started by Add or Delete. So whenShown must be called before that blocking call,
    // never after it. The script is captured by value so it outlives this function.
    QTimer::singleShot(0, [script] {
        QWidget* dialog = QApplication::activeModalWidget();
        // ASSERT here only leaves the lambda, so a missing or unexpected dialog skips the script
        // and the test fails.
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->objectName(), QStringLiteral("frmEditCheckLists"));
        script(*dialog);
        // The dialog is cancelled only if the script neither closed it nor put another modal
        // window on top of it.
        if (dialog->isVisible() && QApplication::activeModalWidget() == dialog)
            cancel(*dialog)->click();
    });
}

// Two weddings: "Reception" (with "Book the band") and "Ceremony" in the first, "Reception" in
// the second.
class EditDialogTest : public checklisttest::ChecklistFixture {
protected:
    // Three lists in two events give both a same-event name clash (Reception and Ceremony) and a
    // same-name list in another event (the two Receptions).
    EditDialogTest()
    {
        reception = addList(Wedding, QStringLiteral("Reception"));
        ceremony = addList(Wedding, QStringLiteral("Ceremony"));
        otherReception = addList(OtherWedding, QStringLiteral("Reception"));
        addTask(reception, QStringLiteral("Book the band"));
        addTask(ceremony, QStringLiteral("Order flowers"));
    }

    // Mirrors Add's arguments. checklistId and checklistName go in as the current checklist, and
    // Add writes the chosen or new checklist back into them and the task text into item. result
    // stays -1 until Add returns.
    struct AddCall {
        int result = -1;
        qint64 checklistId = 0;
        QString checklistName;
        QString item;
    };
    AddCall add(qint64 eventId, qint64 checklistId, const QString& checklistName, Script script)
    {
        AddCall call{-1, checklistId, checklistName, {}};
        whenShown(std::move(script));
        // Blocks until the dialog closes; the queued script runs during this call.
        call.result = frmEditCheckLists::Add(eventId, call.checklistId, call.checklistName, call.item);
        return call;
    }
    int items() const { return count(QStringLiteral("SELECT count(*) FROM CheckListItems")); }
    int lists() const { return count(QStringLiteral("SELECT count(*) FROM CheckLists")); }

    qint64 reception = 0;
    qint64 ceremony = 0;
    qint64 otherReception = 0;
};

// The duplicate check ignores letter case but is limited to the chosen checklist. The same text in
// another list, or in another event's list of the same name, is accepted and returns 2.
TEST_F(EditDialogTest, TaskTextsTakenInTheChecklistAreRefusedAndOthersAccepted)
{
    const QString taken = QStringLiteral("An item already exists with the same name in the Reception checklist!");
    struct Case {
        const char* what;
        qint64 eventId;
        qint64 listId;
        QString listName;
        QString text;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"same text", Wedding, reception, QStringLiteral("Reception"), QStringLiteral("Book the band"), true},
        {"other letter case", Wedding, reception, QStringLiteral("Reception"), QStringLiteral("BOOK THE BAND"), true},
        {"text of another checklist", Wedding, reception, QStringLiteral("Reception"), QStringLiteral("Order flowers"), false},
        {"same text in the other wedding's list", OtherWedding, otherReception, QStringLiteral("Reception"),
         QStringLiteral("Book the band"), false},
        {"quotes of both kinds", Wedding, reception, QStringLiteral("Reception"),
         QStringLiteral("Ask \"Aunt May\" about Grandma's veil"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = items();
        // Cleared so each case sees only the messages it caused.
        dialogs.messages.clear();
        const AddCall call = add(c.eventId, c.listId, c.listName, [&](QWidget& dialog) {
            EXPECT_TRUE(option(dialog, 0)->isChecked());
            text(dialog, "txtCheckListItem")->setText(c.text);
            ok(dialog)->click();
            // A refused task keeps the dialog open. whenShown then cancels it, which is why a
            // refused case returns 0.
            EXPECT_EQ(dialog.isVisible(), c.refused);
        });
        if (c.refused) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, taken);
            EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Information);
            EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Orvelle"));
            EXPECT_EQ(call.result, 0);
            EXPECT_EQ(items(), before);
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
            EXPECT_EQ(call.result, 2);
            EXPECT_EQ(call.item, c.text);
            EXPECT_EQ(call.checklistId, c.listId);
            // Texts are bound as parameters, so the case with both kinds of quote must match the
            // stored row exactly.
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CheckListItems WHERE CheckListID = :l AND Item = :i"),
                            {{QStringLiteral(":l"), c.listId}, {QStringLiteral(":i"), c.text}}),
                      1);
        }
    }
}

TEST_F(EditDialogTest, ChecklistNamesTakenInTheEventAreRefusedWithTheFocusOnTheName)
{
    const AddCall refused = add(Wedding, reception, QStringLiteral("Reception"), [&](QWidget& dialog) {
        // Option 1 switches to adding a checklist, which disables the task box.
        option(dialog, 1)->click();
        EXPECT_FALSE(text(dialog, "txtCheckListItem")->isEnabled());
        // Lower-case "ceremony" still clashes with "Ceremony" in the same event.
        text(dialog, "txtCheckListName")->setText(QStringLiteral("ceremony"));
        ok(dialog)->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), text(dialog, "txtCheckListName"));
    });
    EXPECT_EQ(refused.result, 0);
    // On refusal Add leaves the current checklist arguments as they were passed.
    EXPECT_EQ(refused.checklistId, reception);
    EXPECT_EQ(refused.checklistName, QStringLiteral("Reception"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("A checklist already exists with the same name!"));
    EXPECT_EQ(lists(), 3);

    // The other wedding has no "Ceremony"; a name with quotes goes in as typed.
    for (const QString& name : {QStringLiteral("Ceremony"), QStringLiteral("Mum's \"little\" jobs")}) {
        SCOPED_TRACE(name.toStdString());
        // No current checklist (id 0, empty name). On success Add returns 1 and writes the new id
        // into checklistId, which the query below looks up within OtherWedding.
        const AddCall added = add(OtherWedding, 0, QString(), [&](QWidget& dialog) {
            text(dialog, "txtCheckListName")->setText(name);
            ok(dialog)->click();
        });
        EXPECT_EQ(added.result, 1);
        EXPECT_EQ(added.checklistName, name);
        EXPECT_EQ(db->value(QStringLiteral("SELECT CheckListName FROM CheckLists WHERE CheckListID = :i AND EventID = :e"),
                            {{QStringLiteral(":i"), added.checklistId}, {QStringLiteral(":e"), OtherWedding}})
                      .toString(),
                  name);
    }
}

TEST_F(EditDialogTest, ATaskIsStoredAsTypedNotDoneAndWithoutWhatWasLeftEmpty)
{
    const AddCall call = add(Wedding, ceremony, QStringLiteral("Ceremony"), [&](QWidget& dialog) {
        QLineEdit* item = text(dialog, "txtCheckListItem");
        // A text of only spaces counts as empty, so OK stays disabled. Text with content is stored
        // untrimmed, as the next expectations show.
        item->setText(QStringLiteral("   "));
        EXPECT_FALSE(ok(dialog)->isEnabled());
        item->setText(QStringLiteral("  Cake tasting  "));
        EXPECT_TRUE(ok(dialog)->isEnabled());
        ok(dialog)->click();
    });
    ASSERT_EQ(call.result, 2);
    EXPECT_EQ(call.item, QStringLiteral("  Cake tasting  "));
    const qint64 id = db->value(QStringLiteral("SELECT max(ItemID) FROM CheckListItems")).toLongLong();
    EXPECT_EQ(field(id, "Item").toString(), QStringLiteral("  Cake tasting  "));
    EXPECT_EQ(field(id, "CheckListID").toLongLong(), ceremony);
    // Date and Time left blank are stored as NULL. AssignedTo is stored as an empty string
    // instead, so the isNull check below is false.
    EXPECT_TRUE(field(id, "Date").isNull());
    EXPECT_TRUE(field(id, "Time").isNull());
    EXPECT_EQ(field(id, "AssignedTo").toString(), QString());
    EXPECT_FALSE(field(id, "AssignedTo").isNull());
    EXPECT_EQ(field(id, "Done").toInt(), 0);
    // A new task starts not done with sort order 0.
    EXPECT_EQ(field(id, "SortOrder").toInt(), 0);
}

TEST_F(EditDialogTest, DateTimeAndAssigneeAreStoredAndABadDateKeepsTheDialogOpen)
{
    // Guests 501 and 502 hold roles in event 1 and guest 503 only in event 2. The assignee list
    // shows two names, so only the dialog event's people are offered.
    db->exec(QStringLiteral("INSERT INTO GuestNames (GuestID, GFName, GLName, GSuffix) VALUES (501, 'Ann', 'Zeller', ''), "
                            "(502, 'Bob', 'Adams', 'Jr.'), (503, 'Cy', 'Other', '')"));
    db->exec(QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) VALUES (1, 501, 'Bride'), (1, 502, 'Groom'), "
                            "(2, 503, 'Bride')"));
    const AddCall call = add(Wedding, ceremony, QStringLiteral("Ceremony"), [&](QWidget& dialog) {
        auto* who = control<QComboBox>(dialog, QStringLiteral("cboAssignedTo"));
        ASSERT_EQ(who->count(), 2);
        // The names are ordered by last name (Adams before Zeller) and shown as first, last and
        // suffix. An empty suffix leaves no trailing space.
        EXPECT_EQ(who->itemText(0), QStringLiteral("Bob Adams Jr."));
        EXPECT_EQ(who->itemText(1), QStringLiteral("Ann Zeller"));
        text(dialog, "txtCheckListItem")->setText(QStringLiteral("Rings"));
        // February 30 is not a real date, so OK shows the invalid-date message and the dialog
        // stays open.
        text(dialog, "dtmDate")->setText(QStringLiteral("02/30/2027"));
        ok(dialog)->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialogs.lastText(), QStringLiteral("You did not enter a valid date.  Please re-enter a valid date."));
        // Dates are read month first: 6/1/2027 is stored as 2027-06-01, and "7:45 pm" is stored as
        // 19:45:00.
        text(dialog, "dtmDate")->setText(QStringLiteral("6/1/2027"));
        text(dialog, "dtmTime")->setText(QStringLiteral("7:45 pm"));
        // The assignee box is editable, so a name not in the list is stored as typed.
        who->setEditText(QStringLiteral("The planner"));
        // A screenshot is saved only when ORV_SHOT_DIR is set.
        if (const QString dir = qEnvironmentVariable("ORV_SHOT_DIR"); !dir.isEmpty())
            dialog.grab().save(dir + QStringLiteral("/edit-checklists.png"));
        ok(dialog)->click();
    });
    ASSERT_EQ(call.result, 2);
    // The single message is the bad-date one; the successful save adds none.
    EXPECT_EQ(dialogs.messages.size(), 1u);
    const qint64 id = db->value(QStringLiteral("SELECT ItemID FROM CheckListItems WHERE Item = 'Rings'")).toLongLong();
    EXPECT_EQ(field(id, "Date").toString(), QStringLiteral("2027-06-01"));
    EXPECT_EQ(field(id, "Time").toString(), QStringLiteral("19:45:00"));
    EXPECT_EQ(field(id, "AssignedTo").toString(), QStringLiteral("The planner"));
}

// Every box of the dialog stops at what its column holds while it is typed into: 300 characters
// typed store the first 255, with no message.
TEST_F(EditDialogTest, OverLongTextsStopAtTheirColumnsAndAreStoredWithoutAMessage)
{
    // 250 'a' then 50 'z' make 300 characters. The first 255 are 250 'a' and 5 'z', so a wrong
    // limit would show in the count of 'z'.
    const QString typed = QString(250, QLatin1Char('a')) + QString(50, QLatin1Char('z'));
    const AddCall task = add(Wedding, ceremony, QStringLiteral("Ceremony"), [&](QWidget& dialog) {
        // Typed key by key, so each box's input limit applies as in real use.
        QTest::keyClicks(text(dialog, "txtCheckListItem"), typed);
        auto* who = control<QComboBox>(dialog, QStringLiteral("cboAssignedTo"));
        QTest::keyClicks(who->lineEdit(), typed);
        ok(dialog)->click();
    });
    ASSERT_EQ(task.result, 2);
    const qint64 id = db->value(QStringLiteral("SELECT max(ItemID) FROM CheckListItems")).toLongLong();
    EXPECT_EQ(field(id, "Item").toString(), typed.left(255));
    EXPECT_EQ(field(id, "AssignedTo").toString(), typed.left(255));

    const AddCall list = add(Wedding, 0, QString(), [&](QWidget& dialog) {
        QTest::keyClicks(text(dialog, "txtCheckListName"), typed);
        ok(dialog)->click();
    });
    ASSERT_EQ(list.result, 1);
    EXPECT_EQ(list.checklistName, typed.left(255));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CheckLists WHERE CheckListName = :n"),
                    {{QStringLiteral(":n"), typed.left(255)}}),
              1);
    // On failure this prints every message text, joined with '/'.
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join(QLatin1Char('/')).toStdString();
}

TEST_F(EditDialogTest, AFailedWriteSaysWhyAndKeepsTheDialogOpen)
{
    // The trigger aborts every insert into CheckLists with its own text, forcing the write to
    // fail.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TRIGGER closed BEFORE INSERT ON CheckLists "
                                        "BEGIN SELECT RAISE(ABORT, 'the lists are closed'); END")));
    const QString name = QStringLiteral("Flowers");
    const AddCall call = add(Wedding, reception, QStringLiteral("Reception"), [&](QWidget& dialog) {
        option(dialog, 1)->click();
        text(dialog, "txtCheckListName")->setText(name);
        ok(dialog)->click();
        EXPECT_TRUE(dialog.isVisible());
        // The typed name is kept so it can be corrected and retried.
        EXPECT_EQ(text(dialog, "txtCheckListName")->text(), name);
    });
    EXPECT_EQ(call.result, 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The failure message has a fixed opening and then includes the database's error text.
    EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("The checklist could not be added.  Nothing was saved.")));
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("the lists are closed")));
    EXPECT_EQ(lists(), 3);
}

// Without a current checklist the task option is disabled, checklist mode is preselected, and OK
// stays disabled until a name is typed.
TEST_F(EditDialogTest, WithoutACurrentChecklistOnlyAChecklistCanBeAdded)
{
    const AddCall call = add(Wedding, 0, QString(), [&](QWidget& dialog) {
        EXPECT_FALSE(option(dialog, 0)->isEnabled());
        EXPECT_TRUE(option(dialog, 1)->isChecked());
        EXPECT_FALSE(text(dialog, "txtCheckListItem")->isEnabled());
        EXPECT_TRUE(text(dialog, "txtCheckListName")->isEnabled());
        EXPECT_FALSE(ok(dialog)->isEnabled());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Checklist or Task"));
    });
    // The script does nothing, so whenShown cancels the dialog and Add returns 0.
    EXPECT_EQ(call.result, 0);
    EXPECT_EQ(lists(), 3);
}

// Delete returns the choice made, 2 for the task or 1 for the checklist, and 0 when the dialog is
// dismissed. With no task shown, the task option is disabled and unchecked, so OK means the
// checklist.
TEST_F(EditDialogTest, DeleteReturnsTheChoiceAndCancelOrTheCloseBoxReturnsNothing)
{
    struct Case {
        const char* what;
        bool itemsExist;
        std::function<void(QWidget&)> act;
        int expected;
    };
    const auto pressOk = [](QWidget& dialog) { ok(dialog)->click(); };
    const std::vector<Case> cases = {
        {"task shown, OK", true, pressOk, 2},
        {"task shown, checklist chosen", true, [&](QWidget& d) { option(d, 1)->click(); ok(d)->click(); }, 1},
        {"no task shown, OK", false, pressOk, 1},
        {"task shown, Cancel", true, [](QWidget& d) { cancel(d)->click(); }, 0},
        {"no task shown, close box", false, [](QWidget& d) { d.close(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Capturing c by reference holds because Delete runs the script before this iteration
        // ends.
        whenShown([&](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Delete Checklist or Task"));
            EXPECT_EQ(option(dialog, 0)->isEnabled(), c.itemsExist);
            EXPECT_EQ(option(dialog, 0)->isChecked(), c.itemsExist);
            EXPECT_EQ(text(dialog, "txtCheckListName")->text(), QStringLiteral("Reception"));
            EXPECT_EQ(text(dialog, "txtCheckListItem")->text(), c.itemsExist ? QStringLiteral("Book the band") : QString());
            // In delete mode every text box only shows values; none can be edited.
            for (const char* box : {"txtCheckListItem", "txtCheckListName", "dtmDate", "dtmTime"})
                EXPECT_FALSE(text(dialog, box)->isEnabled()) << box;
            EXPECT_EQ(text(dialog, "dtmDate")->text(), c.itemsExist ? QStringLiteral("03/15/2005") : QString());
            c.act(dialog);
        });
        const int result = frmEditCheckLists::Delete(
            QStringLiteral("Reception"), c.itemsExist ? QStringLiteral("Book the band") : QString(),
            c.itemsExist ? QStringLiteral("03/15/2005") : QString(), c.itemsExist ? QStringLiteral("7:00 PM") : QString(),
            c.itemsExist ? QStringLiteral("Ann") : QString(), c.itemsExist);
        EXPECT_EQ(result, c.expected);
    }
    // Delete only reports a choice and writes nothing, so the fixture's three lists and two tasks
    // remain.
    EXPECT_EQ(lists(), 3);
    EXPECT_EQ(items(), 2);
}

} // namespace
