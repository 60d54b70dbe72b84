/*
 * Tests platform::onLeave, which runs a save handler when the focus leaves a field and keeps the
 * focus there when the handler refuses, together with validateFocused and the Alt+Up/Down list
 * navigation. DetailWindow builds one shown window with a name that must not be blank, a city
 * combo saved only when its text changed, a notes field and a three-row list; saves records each
 * accepted save in order. Each test first creates a dialogs object that records the text shown by
 * msgBox or showDbError. The tests move the focus, press keys and click, then check saves, focus,
 * the list row and the messages shown.
 */
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/ListNavigation.h"
#include "platform/SaveOnLeave.h"
#include "platform/WindowKit.h"
#include "platform/WidgetTestSupport.h"
#include "support/WindowControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A detail window: a name field that refuses to be empty, a city combo saved only when changed, a
// notes field, and a list of records.
class DetailWindow {
public:
    // Declared before the widgets so it exists when their initializers give it to them as parent;
    // members are built in declaration order.
    QWidget window;
    QLineEdit* txtName = new QLineEdit(&window);
    QComboBox* cboCity = new QComboBox(&window);
    QLineEdit* txtNotes = new QLineEdit(&window);
    QListWidget* lstRecords = new QListWidget(&window);
    // One "field=value" entry for each save a handler accepts.
    QStringList saves;

    DetailWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{txtName, cboCity, txtNotes, lstRecords})
            layout->addWidget(w);
        cboCity->setEditable(true);
        lstRecords->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // Row 0 is the start for the Alt+Up/Down tests.
        lstRecords->setCurrentRow(0);
        // The name starts valid, so moving the focus off it is accepted and recorded unless a test
        // clears it.
        txtName->setText(QStringLiteral("Smith"));
        // A blank name after trimming shows the message and returns false, which keeps the focus;
        // otherwise the trimmed text is recorded. "  Jones " is saved as "name=Jones".
        platform::onLeave(*txtName, [this] {
            if (txtName->text().trimmed().isEmpty()) {
                platform::msgBox(&window, QStringLiteral("Please enter a name."));
                return false;
            }
            saves << QStringLiteral("name=") + txtName->text().trimmed();
            return true;
        });
        // SaveWhen::Changed runs this handler only when the text differs from what was last saved;
        // leaving without an edit records nothing.
        platform::onLeave(*cboCity, [this] {
            saves << QStringLiteral("city=") + cboCity->currentText();
            return true;
        }, platform::SaveWhen::Changed);
        platform::installListNavigation(window, *lstRecords);
        showActive(window);
    }
};

TEST(SaveOnLeaveTest, LeavingAFieldSavesIt)
{
    platform::ScriptedDialogs dialogs;
    DetailWindow w;
    w.txtName->setFocus();
    // The text changes while the name has the focus, so moving to notes is what runs the handler.
    w.txtName->setText(QStringLiteral("  Jones "));
    w.txtNotes->setFocus();
    EXPECT_EQ(w.saves, QStringList{QStringLiteral("name=Jones")});
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(SaveOnLeaveTest, RefusedLeaveShowsTheMessageAndKeepsTheFocus)
{
    platform::ScriptedDialogs dialogs;
    DetailWindow w;
    w.txtName->setFocus();
    w.txtName->clear();
    // Refused: the handler shows the message and the focus stays on the name.
    w.txtNotes->setFocus();
    EXPECT_TRUE(w.txtName->hasFocus());
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Please enter a name."));
    EXPECT_TRUE(w.saves.isEmpty());
}

TEST(SaveOnLeaveTest, ChangedOnlyFieldSavesOnlyAChangedText)
{
    platform::ScriptedDialogs dialogs;
    DetailWindow w;
    w.cboCity->setFocus();
    // Moving the focus to the city left the name, which saved it.
    w.saves.clear(); // the name, left for the city
    w.txtNotes->setFocus();
    EXPECT_TRUE(w.saves.isEmpty());
    w.cboCity->setFocus();
    w.cboCity->setEditText(QStringLiteral("Boston"));
    w.txtNotes->setFocus();
    EXPECT_EQ(w.saves, QStringList{QStringLiteral("city=Boston")});
    w.cboCity->setFocus();
    // Left again without an edit, so nothing more is saved.
    w.txtNotes->setFocus();
    EXPECT_EQ(w.saves.size(), 1) << "unchanged since the last save";
}

TEST(SaveOnLeaveTest, WindowValidatesTheFocusedFieldBeforeSwitching)
{
    platform::ScriptedDialogs dialogs;
    DetailWindow w;
    w.txtName->setFocus();
    w.txtName->setText(QStringLiteral("Brown"));
    // Runs the focused field's handler without moving the focus and returns its answer.
    EXPECT_TRUE(platform::validateFocused(w.window));
    EXPECT_EQ(w.saves, QStringList{QStringLiteral("name=Brown")});
    EXPECT_TRUE(w.txtName->hasFocus());

    w.txtName->clear();
    EXPECT_FALSE(platform::validateFocused(w.window));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Please enter a name."));

    // The earlier refusal did not move the focus, and this leave is refused too.
    w.txtNotes->setFocus(); // refused again: the focus never left the name
    EXPECT_TRUE(w.txtName->hasFocus());
}

TEST(SaveOnLeaveTest, AltUpAndDownSaveTheFieldThenMoveTheList)
{
    platform::ScriptedDialogs dialogs;
    DetailWindow w;
    w.txtName->setFocus();
    w.txtName->setText(QStringLiteral("Green"));
    // The field is saved first, then the list moves down one row.
    QTest::keyClick(w.txtName, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(w.lstRecords->currentRow(), 1);
    EXPECT_EQ(w.saves, QStringList{QStringLiteral("name=Green")});
    QTest::keyClick(w.txtName, Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(w.txtName, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(w.lstRecords->currentRow(), 0) << "stops at the first row";

    w.txtName->clear();
    // The name is blank, so the save is refused and the list keeps its row.
    QTest::keyClick(w.txtName, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(w.lstRecords->currentRow(), 0) << "a refused field keeps the selection";
}

// The click that leaves a refusing field does nothing else: the list keeps its row, the button is
// not pressed, the tab stays, whether or not the control clicked takes the focus. A field that
// accepts is saved once and the click goes on.
TEST(SaveOnLeaveTest, AClickAnsweredByARefusalDoesNothingElse)
{
    testsupport::NestedLoopDialogs dialogs;
    DetailWindow w;
    auto* button = new QPushButton(QStringLiteral("Add"), &w.window);
    auto* tool = new QPushButton(QStringLiteral("Tool"), &w.window);
    // This button cannot take the focus, so a click on it never leaves the name; the refusal must
    // still stop the click.
    tool->setFocusPolicy(Qt::NoFocus);
    auto* tabs = new QTabBar(&w.window);
    tabs->addTab(QStringLiteral("Travel"));
    tabs->addTab(QStringLiteral("Hotel"));
    for (QWidget* added : std::initializer_list<QWidget*>{button, tool, tabs})
        w.window.layout()->addWidget(added);
    // Lets the layout place the added widgets before clicks aim at their rectangles.
    QCoreApplication::processEvents();
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
    QObject::connect(tool, &QPushButton::clicked, [&pressed] { ++pressed; });

    w.txtName->setFocus();
    w.txtName->clear();
    const auto clickAt = [](QWidget* widget, QPoint at = {}) {
        // With no point given, the click lands in the widget's centre.
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
        QCoreApplication::processEvents();
    };
    clickAt(button);
    clickAt(tool);
    clickAt(tabs, tabs->tabRect(1).center());
    clickAt(w.lstRecords->viewport(), w.lstRecords->visualItemRect(w.lstRecords->item(2)).center());
    // One refusal message for each of the four clicks.
    EXPECT_EQ(dialogs.messages.size(), 4u);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(w.lstRecords->currentRow(), 0);
    EXPECT_TRUE(w.txtName->hasFocus());
    EXPECT_TRUE(w.saves.isEmpty());

    w.txtName->setText(QStringLiteral("Grey"));
    // The name is valid now, so the click saves it once and the button is pressed.
    clickAt(tool);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(w.saves, QStringList{QStringLiteral("name=Grey")}) << "saved once for the click";
    clickAt(tabs, tabs->tabRect(1).center());
    EXPECT_EQ(tabs->currentIndex(), 1);
    clickAt(w.lstRecords->viewport(), w.lstRecords->visualItemRect(w.lstRecords->item(2)).center());
    EXPECT_EQ(w.lstRecords->currentRow(), 2);
    // The accepted clicks show no further message.
    EXPECT_EQ(dialogs.messages.size(), 4u);
}

} // namespace

namespace {

// A field whose save the busy database refused keeps what the user typed and the focus, however
// the user leaves it (Tab, a click, the window's own check before it closes), though its handler,
// as the windows' handlers do, says the failure and lets go; leaving it once the database is free
// saves it. A refusal for another reason lets the field go as its handler says.
TEST(SaveOnLeaveTest, ASaveTheBusyDatabaseRefusedKeepsTheFieldUntilStored)
{
    testsupport::NestedLoopDialogs dialogs;
    QWidget window;
    auto* city = new QComboBox(&window);
    city->setEditable(true);
    auto* notes = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(city);
    layout->addWidget(notes);
    // busy and otherFailure choose what the handler's save returns; a default DbResult counts as
    // success, as the stored check after busy goes false shows.
    bool busy = true;
    DbResult otherFailure;
    QStringList stored;
    // Like the windows' handlers, it reports any failure through showDbError and always returns
    // true.
    platform::onLeave(*city, [&] {
        const DbResult result = busy ? DbResult::failure(databaseInUseText()) : otherFailure;
        if (result)
            stored << city->currentText();
        platform::showDbError(&window, result, QStringLiteral("The change could not be saved.  %1"));
        return true;
    }, platform::SaveWhen::Changed);
    showActive(window);

    city->setFocus();
    city->setEditText(QStringLiteral("Bobbyville"));
    // Three ways to leave: Tab, a click on notes, and the window's own check, each tried on the
    // same changed text.
    const std::function<void()> leaves[] = {
        [&] { QTest::keyClick(city->lineEdit(), Qt::Key_Tab); },
        [&] { QTest::mouseClick(notes, Qt::LeftButton); },
        [&] { EXPECT_FALSE(platform::validateFocused(window)); },
    };
    for (const auto& leave : leaves) {
        leave();
        QCoreApplication::processEvents();
        // The focus may sit on the combo's line edit, a child of the combo.
        EXPECT_TRUE(city->hasFocus() || city->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(city->currentText(), QStringLiteral("Bobbyville"));
    }
    // One message for each of the three leaves.
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("The change could not be saved.  ") + databaseInUseText());
    EXPECT_TRUE(stored.isEmpty());

    busy = false;
    // The text is still unsaved, so this leave stores it and lets the focus go.
    QTest::keyClick(city->lineEdit(), Qt::Key_Tab);
    EXPECT_TRUE(notes->hasFocus());
    EXPECT_EQ(stored, QStringList{QStringLiteral("Bobbyville")}) << "the changed text is saved on the next leave";

    city->setFocus();
    city->setEditText(QStringLiteral("Oslo"));
    // A failure other than busy: the field goes as the handler says.
    otherFailure = DbResult::failure(QStringLiteral("disk I/O error"), QStringLiteral("10"));
    QTest::keyClick(city->lineEdit(), Qt::Key_Tab);
    EXPECT_TRUE(notes->hasFocus()) << "only a busy database holds the field";
}

} // namespace
