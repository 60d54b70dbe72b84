/*
 * Tests ChildrenGrid, a family's children page that either keeps a child count in a spin box or
 * lists named children in an editable grid, switched by two radio buttons. The fixture shows the
 * page in an active window next to a spare line edit that can take the focus. setContext gives it
 * the database, the event, two role names that may each be held by only one person, and a callback
 * that returns the current last-name text. The helpers move the current cell or press F2 to open
 * an editor, type into it and press keys, then process events before checking grid cells, the
 * GuestNames, GroupIDs, Roles and Invitees rows, namesChanged emissions and recorded messages.
 * RefusedCell repeats the refusal cases with a NestedLoopDialogs recorder in place of the
 * fixture's dialogs.
 */
#include "guests/FamilyFixture.h"
#include "guests/ChildrenGrid.h"
#include "guests/FamilyWrites.h"
#include "platform/SaveOnLeave.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

using guests::ChildColumn;

namespace {

class ChildrenPage : public FamilyFixture {
protected:
    QWidget window;
    // The window is the parent and so deletes the page; the raw pointers are never deleted by
    // hand.
    guests::ChildrenGrid* page = new guests::ChildrenGrid(&window);
    QLineEdit* elsewhere = new QLineEdit(&window); // another control of the window
    // The blanks are kept on purpose: in number mode a new child stores " Smith " as is, while a
    // child added from the grid gets "Smith".
    QString lastNameBox = QStringLiteral(" Smith ");
    // Counts namesChanged emissions; cases compare it before and after an edit.
    int changes = 0;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(page);
        layout->addWidget(elsewhere);
        // The callback reads lastNameBox on every call, so a case can clear it partway through.
        page->setContext(*db, EventId, {QStringLiteral("BRIDE"), QStringLiteral("GROOM")}, [this] { return lastNameBox; });
        QObject::connect(page, &guests::ChildrenGrid::namesChanged, [this] { ++changes; });
        window.show();
        // The window must be active for focus changes and key clicks to reach the grid; the
        // assertion ends SetUp if it never becomes active.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    template <typename T>
    T* child(const QString& name)
    {
        return testsupport::control<T>(window, name);
    }
    QTableWidget* grid() { return child<QTableWidget>(QStringLiteral("vsfChildren")); }
    QSpinBox* number() { return child<QSpinBox>(QStringLiteral("lngNumChildren")); }
    QPushButton* addButton() { return child<QPushButton>(QStringLiteral("cmdChild(0)")); }
    QPushButton* deleteButton() { return child<QPushButton>(QStringLiteral("cmdChild(1)")); }

    static void settle()
    {
        // Three passes of processEvents give queued editor opening, commits and focus moves time
        // to run before anything is checked.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QString cell(int row, ChildColumn key)
    {
        const QTableWidgetItem* item = grid()->item(row, guests::childGridColumn(key));
        // A cell that has no item reads as an empty string.
        return item ? item->text() : QString();
    }
    QStringList gridRows()
    {
        QStringList out;
        for (int row = 0; row < grid()->rowCount(); ++row)
            out << QStringList{cell(row, ChildColumn::Title), cell(row, ChildColumn::FirstName),
                               cell(row, ChildColumn::LastName), cell(row, ChildColumn::Age),
                               cell(row, ChildColumn::Role)}
                       .join(u'|');
        return out;
    }

    // The editor open in the grid: a text box, or the line of a title or role list.
    QLineEdit* editor()
    {
        // Only the viewport's visible direct children count, which skips hidden leftover editors;
        // for a combo box its line edit is returned.
        for (QWidget* w : grid()->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible())
                continue;
            if (auto* combo = qobject_cast<QComboBox*>(w))
                return combo->lineEdit();
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                return edit;
        }
        return nullptr;
    }
    // Moves to the cell, which opens its editor, types `text` and presses Enter.
    void type(int row, ChildColumn key, const QString& text)
    {
        grid()->setFocus();
        grid()->setCurrentCell(row, guests::childGridColumn(key));
        settle();
        if (!editor()) { // the cell was current already: the edit key opens it
            QTest::keyClick(grid(), Qt::Key_F2);
            settle();
        }
        QLineEdit* edit = editor();
        ASSERT_NE(edit, nullptr) << "no editor opened";
        // The text replaces the editor's content whole, blanks included.
        edit->setText(text);
        // Return commits through the grid's own key handling, the same path a user's key takes.
        QTest::keyClick(edit, Qt::Key_Return);
        settle();
    }
    void setNumber(int n)
    {
        // setValue alone is not enough: validateField runs the spin box's check, and that is what
        // applies the new count.
        number()->setValue(n);
        platform::validateField(*number());
    }
    QString childFlag(qint64 groupId)
    {
        // value(0) gives an empty string when the family has no row.
        return rows(QStringLiteral("SELECT ChildFlag FROM GroupIDs WHERE GroupID = :g"), {{QStringLiteral(":g"), groupId}}).value(0);
    }
};

} // namespace

TEST_F(ChildrenPage, LoweringRemovesTheHighestNumbersAndRaisingNeverRepeatsOne)
{
    const qint64 family = addFamily(QStringLiteral("John"), QStringLiteral("Smith"));
    for (int n = 1; n <= 12; ++n)
        addPerson(family, 2, QStringLiteral("Child %1").arg(n), QStringLiteral("Smith"), 0);
    // Mode 0 shows the count: the spin box holds 12 and is enabled, while the grid stays empty and
    // it and both buttons are disabled.
    page->showFamily(family, 0);
    EXPECT_EQ(number()->value(), 12);
    EXPECT_TRUE(number()->isEnabled());
    EXPECT_FALSE(grid()->isEnabled());
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_FALSE(addButton()->isEnabled());
    EXPECT_FALSE(deleteButton()->isEnabled());

    QStringList expected;
    for (int n = 1; n <= 10; ++n)
        expected << QStringLiteral("Child %1").arg(n);
    // Lowering to 10 removes Child 11 and Child 12, the highest numbers.
    setNumber(10);
    EXPECT_EQ(childNames(family), expected);
    setNumber(11);
    // Raising to 11 then adds a new "Child 11" taken from the new count, not "Child 13".
    EXPECT_EQ(childNames(family), expected << QStringLiteral("Child 11"));
    // The added child has an empty title, the last-name text as it stands with its blanks, and Age
    // 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT GTitle, GLName, Age FROM GuestNames WHERE GFName = 'Child 11'")),
              QStringList{QStringLiteral("| Smith |0")});
    EXPECT_EQ(number()->value(), 11);
    EXPECT_GT(changes, 0);
}

TEST_F(ChildrenPage, LoweringAsksBeforeAnInvitedChildGoes)
{
    const qint64 party = addParty(QStringLiteral("Reception"));
    const qint64 family = addFamily(QStringLiteral("John"), QStringLiteral("Smith"));
    addPerson(family, 2, QStringLiteral("Child 1"), QStringLiteral("Smith"), 0);
    // Child 2 is invited, so lowering to one child would remove an invited child.
    invite(party, addPerson(family, 2, QStringLiteral("Child 2"), QStringLiteral("Smith"), 0));
    page->showFamily(family, 0);

    dialogs.answers = {platform::MsgAnswer::No};
    setNumber(1);
    EXPECT_EQ(dialogs.lastText(), guests::removeInvitedChildQuestion());
    EXPECT_EQ(childNames(family).size(), 2);
    // After No the spin box goes back to 2, and both children and the invitation remain.
    EXPECT_EQ(number()->value(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Invitees")), 1);

    dialogs.answers = {platform::MsgAnswer::Yes};
    setNumber(1);
    EXPECT_EQ(childNames(family), QStringList{QStringLiteral("Child 1")});
    // After Yes, Child 2 goes along with its Invitees row.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Invitees")), 0);
}

TEST_F(ChildrenPage, SwitchingModesKeepsEveryChild)
{
    const qint64 family = addFamily(QStringLiteral("John"), QStringLiteral("Smith"), 1);
    giveRole(addPerson(family, 2, QStringLiteral("Amy"), QStringLiteral("Smith"), 9), QStringLiteral("Flower girl"));
    addPerson(family, 2, QStringLiteral("Ben"), QStringLiteral("Brown"), 3);
    addPerson(family, 2, QStringLiteral("Child 1"), QStringLiteral("Smith"), 0);
    // Mode 1 shows the names; here the rows come in age order 0, 3, 9 and the role appears in the
    // last column.
    page->showFamily(family, 1);
    const QStringList listed{QStringLiteral("|Child 1|Smith|0|"), QStringLiteral("|Ben|Brown|3|"),
                             QStringLiteral("|Amy|Smith|9|Flower girl")};
    EXPECT_EQ(gridRows(), listed);
    EXPECT_FALSE(number()->isEnabled());
    EXPECT_TRUE(deleteButton()->isEnabled());

    // optChildren(0) switches to the count: 3 children, an empty grid, ChildFlag stored as 0, and
    // no child deleted.
    child<QRadioButton>(QStringLiteral("optChildren(0)"))->click();
    EXPECT_EQ(number()->value(), 3);
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_FALSE(deleteButton()->isEnabled());
    EXPECT_EQ(childFlag(family), QStringLiteral("0"));

    // Switching back shows the same three rows and stores ChildFlag 1.
    child<QRadioButton>(QStringLiteral("optChildren(1)"))->click();
    EXPECT_EQ(gridRows(), listed);
    EXPECT_EQ(childFlag(family), QStringLiteral("1"));
    EXPECT_EQ(childNames(family).size(), 3);
}

// A page not yet seen stores each family's mode as it is shown, and when first seen shows the
// family last shown, not the first one, read then.
TEST_F(ChildrenPage, APageFirstSeenLaterShowsTheLastFamilyShown)
{
    const qint64 named = addFamily(QStringLiteral("Ann"), QStringLiteral("Adams"), 1);
    addPerson(named, 2, QStringLiteral("Amy"), QStringLiteral("Adams"), 9);
    // This family is given ChildFlag -1 and is shown with mode -1 below.
    const qint64 counted = addFamily(QStringLiteral("Bob"), QStringLiteral("Baker"), -1);
    addPerson(counted, 2, QStringLiteral("Child 1"), QStringLiteral("Baker"), 0);
    addPerson(counted, 2, QStringLiteral("Child 2"), QStringLiteral("Baker"), 0);

    struct Case {
        const char* name;
        qint64 last; // 0: the family is cleared after both were shown
        bool namesMode;
        int number;
        int gridRows;
    };
    const Case cases[] = {
        {"the counted family last", counted, false, 2, 0},
        {"the named family last", named, true, 0, 1},
        {"cleared", 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        auto* later = new guests::ChildrenGrid(&host);
        (new QVBoxLayout(&host))->addWidget(later);
        later->setContext(*db, EventId, {}, [] { return QStringLiteral("Smith"); });
        // The other family is shown first, so each case shows both families before the page is
        // ever seen.
        const qint64 first = c.last == counted ? named : counted;
        later->showFamily(first, first == named ? 1 : -1);
        if (c.last != 0)
            later->showFamily(c.last, c.last == named ? 1 : -1);
        else
            later->clearFamily();
        // Showing with -1 stored 0, while the named family stored 1.
        EXPECT_EQ(childFlag(counted), QStringLiteral("0")) << "a flag other than 1 is stored as the number mode";
        EXPECT_EQ(childFlag(named), QStringLiteral("1"));

        // The page is shown only now, so what it displays must follow the last showFamily or
        // clearFamily call.
        host.show();
        auto* number = host.findChild<QSpinBox*>(QStringLiteral("lngNumChildren"));
        auto* table = host.findChild<QTableWidget*>(QStringLiteral("vsfChildren"));
        auto* namesOption = host.findChild<QRadioButton*>(QStringLiteral("optChildren(1)"));
        ASSERT_TRUE(number && table && namesOption);
        EXPECT_TRUE(number->isVisible());
        EXPECT_EQ(namesOption->isChecked(), c.namesMode);
        // The counted family shows 2 with an empty grid, the named one shows 0 with one row, and a
        // cleared page shows 0 in count mode.
        EXPECT_EQ(number->value(), c.number);
        EXPECT_EQ(table->rowCount(), c.gridRows);
        EXPECT_EQ(table->isEnabled(), c.namesMode);
        EXPECT_EQ(childNames(counted).size(), 2) << "showing changes no child";
        // The flag is set back to -1 so that every case starts from the same stored state.
        EXPECT_TRUE(db->exec(QStringLiteral("UPDATE GroupIDs SET ChildFlag = -1 WHERE GroupID = :g"),
                             {{QStringLiteral(":g"), counted}}));
    }
}

TEST_F(ChildrenPage, AddedChildShowsAndStoresTheSameAge)
{
    const qint64 family = addFamily(QStringLiteral("John"), QStringLiteral("Smith"), 1);
    page->showFamily(family, 1);
    // With no children, Delete is off.
    EXPECT_FALSE(deleteButton()->isEnabled());
    addButton()->click();
    settle();
    // A new row gets the title "Mr.", the trimmed last-name text and age 1, and is stored the same
    // way, with one namesChanged.
    EXPECT_EQ(gridRows(), QStringList{QStringLiteral("Mr.||Smith|1|")});
    EXPECT_EQ(rows(QStringLiteral("SELECT GTitle, GFName, GLName, Age FROM GuestNames WHERE \"Type\" = 2")),
              QStringList{QStringLiteral("Mr.||Smith|1")});
    EXPECT_TRUE(deleteButton()->isEnabled());
    EXPECT_EQ(grid()->currentRow(), 0);
    EXPECT_EQ(changes, 1);

    // A last name alone lets another child be added; a row with neither name does not.
    addButton()->click();
    settle();
    EXPECT_EQ(grid()->rowCount(), 2);
    lastNameBox.clear();
    // With the box cleared, the third add makes a row with neither name, and the fourth is refused
    // with a message, so 3 rows remain and the nameless row 2 stays current.
    addButton()->click();
    settle();
    addButton()->click();
    settle();
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM GuestNames WHERE \"Type\" = 2")), 3);
    ASSERT_FALSE(dialogs.messages.empty());
    const platform::MessageRequest& refused = dialogs.messages.back();
    EXPECT_EQ(refused.text, QStringLiteral("You must enter at least a child's first name or last name before you can "
                                           "add another child."));
    EXPECT_EQ(refused.icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(refused.title, QCoreApplication::applicationName());
    EXPECT_EQ(grid()->currentRow(), 2);
}

TEST_F(ChildrenPage, ARefusedNameKeepsTheEditorWithTheOldText)
{
    const qint64 family = addFamily(QStringLiteral("John"), QStringLiteral("Smith"), 1);
    // Amy has no last name, so blanking her first name leaves her with no name at all.
    const qint64 amy = addPerson(family, 2, QStringLiteral("Amy"), QString(), 4);
    page->showFamily(family, 1);

    type(0, ChildColumn::FirstName, QStringLiteral("  "));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("A child must have a first name or a last name."));
    EXPECT_EQ(dialogs.messages.back().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(dialogs.messages.back().title, QStringLiteral("Orvelle"));
    ASSERT_NE(editor(), nullptr);
    // The editor stays open on the first-name column and goes back to the old "Amy".
    EXPECT_EQ(editor()->text(), QStringLiteral("Amy"));
    EXPECT_EQ(grid()->currentColumn(), guests::childGridColumn(ChildColumn::FirstName));
    EXPECT_GT(changes, 0); // a refusal still marks the names for recomposition
    EXPECT_EQ(rows(QStringLiteral("SELECT GFName FROM GuestNames WHERE GuestID = :g"), {{QStringLiteral(":g"), amy}}),
              QStringList{QStringLiteral("Amy")});

    // With a last name the first name may be emptied; the cell keeps the text as typed.
    type(0, ChildColumn::LastName, QStringLiteral(" Brown "));
    // Once a last name exists the first name may be blanked; the cell shows " Brown " as typed,
    // while the row stores "Brown" trimmed and an empty first name.
    type(0, ChildColumn::FirstName, QStringLiteral(" "));
    EXPECT_EQ(cell(0, ChildColumn::LastName), QStringLiteral(" Brown "));
    EXPECT_EQ(rows(QStringLiteral("SELECT GFName, GLName FROM GuestNames WHERE GuestID = :g"), {{QStringLiteral(":g"), amy}}),
              QStringList{QStringLiteral("|Brown")});
}

TEST_F(ChildrenPage, RoleAndAgeCells)
{
    const qint64 family = addFamily(QStringLiteral("John"), QStringLiteral("Smith"), 1);
    const qint64 amy = addPerson(family, 2, QStringLiteral("Amy"), QStringLiteral("Smith"), 4);
    page->showFamily(family, 1);
    const auto roles = [&] {
        return rows(QStringLiteral("SELECT EventID, Role FROM Roles WHERE GuestID = :g"), {{QStringLiteral(":g"), amy}});
    };

    // Compared with the reserved role names without regard to blanks or case; the message echoes
    // the trimmed text "bride", and no Roles row is written.
    type(0, ChildColumn::Role, QStringLiteral(" bride "));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("You can only have one bride per wedding!"));
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), QStringLiteral(" bride ")); // the refused text stays for correcting
    EXPECT_EQ(roles(), QStringList());

    QLineEdit* roleEditor = editor();
    roleEditor->setText(QStringLiteral("Ring bearer"));
    QTest::keyClick(roleEditor, Qt::Key_Return);
    settle();
    // An accepted role writes a Roles row for the event and the child.
    EXPECT_EQ(roles(), QStringList{QStringLiteral("1|Ring bearer")});
    // An empty role removes the row again.
    type(0, ChildColumn::Role, QString());
    EXPECT_EQ(roles(), QStringList());

    const int changesBefore = changes;
    const std::size_t messagesBefore = dialogs.messages.size();
    // Text that is not a number gives one message with no icon, and the editor goes back to the
    // stored "4".
    type(0, ChildColumn::Age, QStringLiteral("abc"));
    ASSERT_EQ(dialogs.messages.size(), messagesBefore + 1);
    EXPECT_EQ(dialogs.messages.back().icon, platform::MsgIcon::None);
    EXPECT_EQ(dialogs.messages.back().title, QCoreApplication::applicationName());
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), QStringLiteral("4"));
    EXPECT_EQ(changes, changesBefore); // a failed value marks nothing

    // The same open editor then takes "200", which is stored with no upper limit checked.
    editor()->setText(QStringLiteral("200"));
    QTest::keyClick(editor(), Qt::Key_Return);
    settle();
    EXPECT_EQ(rows(QStringLiteral("SELECT Age FROM GuestNames WHERE GuestID = :g"), {{QStringLiteral(":g"), amy}}),
              QStringList{QStringLiteral("200")});
}

TEST_F(ChildrenPage, LeavingTheGridNeverRefusesAndDropsARefusedEdit)
{
    const qint64 family = addFamily(QStringLiteral("John"), QStringLiteral("Smith"), 1);
    const qint64 amy = addPerson(family, 2, QStringLiteral("Amy"), QString(), 4);
    page->showFamily(family, 1);
    grid()->setFocus();
    grid()->setCurrentCell(0, guests::childGridColumn(ChildColumn::FirstName));
    settle();
    ASSERT_NE(editor(), nullptr);
    // Blanking the first name and then moving the focus away: the focus still moves and the editor
    // closes, the message is still shown, and both the cell and the row keep "Amy".
    editor()->setText(QString());
    elsewhere->setFocus();
    settle();
    EXPECT_TRUE(elsewhere->hasFocus());
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("A child must have a first name or a last name."));
    EXPECT_EQ(cell(0, ChildColumn::FirstName), QStringLiteral("Amy"));
    EXPECT_EQ(rows(QStringLiteral("SELECT GFName FROM GuestNames WHERE GuestID = :g"), {{QStringLiteral(":g"), amy}}),
              QStringList{QStringLiteral("Amy")});
}

TEST_F(ChildrenPage, DeletingChildrenChoosesTheNextRowAndAsksForInvitedOnes)
{
    const qint64 party = addParty(QStringLiteral("Reception"));
    const qint64 family = addFamily(QStringLiteral("John"), QStringLiteral("Smith"), 1);
    addPerson(family, 2, QStringLiteral("Amy"), QStringLiteral("Smith"), 1);
    const qint64 ben = addPerson(family, 2, QStringLiteral("Ben"), QStringLiteral("Smith"), 2);
    addPerson(family, 2, QStringLiteral("Cy"), QStringLiteral("Smith"), 3);
    addPerson(family, 2, QStringLiteral("Dee"), QStringLiteral("Smith"), 4);
    // Ben is the invited child, so deleting him asks first.
    invite(party, ben, true);
    page->showFamily(family, 1);
    const auto firstNames = [&] {
        QStringList names;
        for (int row = 0; row < grid()->rowCount(); ++row)
            names << cell(row, ChildColumn::FirstName);
        return names;
    };

    // The first: the child that followed becomes current.
    grid()->setCurrentCell(0, guests::childGridColumn(ChildColumn::Title));
    deleteButton()->click();
    settle();
    EXPECT_EQ(firstNames(), (QStringList{QStringLiteral("Ben"), QStringLiteral("Cy"), QStringLiteral("Dee")}));
    EXPECT_EQ(grid()->currentRow(), 0);

    // An invited child: asked, and No keeps it with its invitation.
    dialogs.answers = {platform::MsgAnswer::No};
    // Ben is current and invited, so deleting him asks, and No keeps all three children and the
    // invitation.
    deleteButton()->click();
    settle();
    EXPECT_EQ(dialogs.lastText(), guests::removeInvitedChildQuestion());
    EXPECT_EQ(firstNames().size(), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Invitees")), 1);

    // A middle one: the previous child; the last one: the new last.
    grid()->setCurrentCell(1, guests::childGridColumn(ChildColumn::Title));
    // Cy, in the middle, is deleted and the previous row becomes current; Dee, the last, is then
    // deleted and the new last row, 0, becomes current.
    deleteButton()->click();
    settle();
    EXPECT_EQ(firstNames(), (QStringList{QStringLiteral("Ben"), QStringLiteral("Dee")}));
    EXPECT_EQ(grid()->currentRow(), 0);
    grid()->setCurrentCell(1, guests::childGridColumn(ChildColumn::Title));
    deleteButton()->click();
    settle();
    EXPECT_EQ(grid()->currentRow(), 0);

    dialogs.answers = {platform::MsgAnswer::Yes};
    // Yes deletes Ben and his invitation, which leaves the grid empty and Delete disabled.
    deleteButton()->click();
    settle();
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_FALSE(deleteButton()->isEnabled());
    EXPECT_EQ(childNames(family), QStringList());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Invitees")), 0);
}

namespace {

class RefusedCell : public ChildrenPage {
protected:
    testsupport::NestedLoopDialogs boxes; // installed over the fixture's seam for the whole case
    qint64 family = 0;
    qint64 amy = 0;

    void SetUp() override
    {
        ChildrenPage::SetUp();
        family = addFamily(QStringLiteral("John"), QStringLiteral("Smith"), 1);
        // Amy has no last name while Ben has one, so blanking Amy's first name is always refused.
        amy = addPerson(family, 2, QStringLiteral("Amy"), QString(), 4);
        addPerson(family, 2, QStringLiteral("Ben"), QStringLiteral("Brown"), 6);
        page->showFamily(family, 1);
    }

    // Opens the editor of Amy's cell and types `text` into it.
    QLineEdit* typeInto(ChildColumn key, const QString& text)
    {
        grid()->setFocus();
        grid()->setCurrentCell(0, guests::childGridColumn(key));
        settle();
        if (!editor()) {
            QTest::keyClick(grid(), Qt::Key_F2);
            settle();
        }
        QLineEdit* edit = editor();
        if (edit)
            edit->setText(text);
        return edit;
    }
    QStringList amyStored()
    {
        // The names row followed by any Roles rows: "Amy|<null>" means a null last name and no
        // role.
        return rows(QStringLiteral("SELECT GFName, GLName FROM GuestNames WHERE GuestID = :g"),
                    {{QStringLiteral(":g"), amy}})
            + rows(QStringLiteral("SELECT Role FROM Roles WHERE GuestID = :g"), {{QStringLiteral(":g"), amy}});
    }
    // The cell was refused once: one message, the editor still open on it showing `shown`, nothing written.
    void expectHeld(ChildColumn key, const QString& message, const QString& shown, std::size_t messagesBefore)
    {
        EXPECT_EQ(boxes.messages.size(), messagesBefore + 1) << qPrintable(boxes.messageTexts().join(u'\n'));
        EXPECT_EQ(boxes.lastText(), message);
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(editor()->text(), shown);
        // The refusal also keeps row 0 current, in the same column.
        EXPECT_EQ(grid()->currentRow(), 0);
        EXPECT_EQ(grid()->currentColumn(), guests::childGridColumn(key));
        EXPECT_EQ(amyStored(), QStringList{QStringLiteral("Amy|<null>")});
    }
};

const QString NoName = QStringLiteral("A child must have a first name or a last name.");

} // namespace

TEST_F(RefusedCell, TabAndEnterShowOneMessageAndKeepTheEditor)
{
    // Each key that would leave the cell is tried in turn; Backtab is the shift-tab key.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Backtab}) {
        const std::unique_ptr<char[]> keyName(QTest::toString(key)); // the caller frees it
        SCOPED_TRACE(keyName.get());
        const std::size_t before = boxes.messages.size();
        QLineEdit* edit = typeInto(ChildColumn::FirstName, QString());
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit, key);
        settle();
        expectHeld(ChildColumn::FirstName, NoName, QStringLiteral("Amy"), before);
        // A second try is refused again, once.
        editor()->setText(QStringLiteral(" "));
        QTest::keyClick(editor(), key);
        settle();
        expectHeld(ChildColumn::FirstName, NoName, QStringLiteral("Amy"), before + 1);
        // Escape drops the edit, so the next key starts again from the stored "Amy".
        QTest::keyClick(editor(), Qt::Key_Escape);
        settle();
    }
}

TEST_F(RefusedCell, AUniqueRoleKeepsTheTypedTextWithTabAndEnter)
{
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        const std::unique_ptr<char[]> keyName(QTest::toString(key)); // the caller frees it
        SCOPED_TRACE(keyName.get());
        const std::size_t before = boxes.messages.size();
        // "Bride" matches a reserved role; the message echoes the case as typed, and the editor
        // keeps "Bride".
        QLineEdit* edit = typeInto(ChildColumn::Role, QStringLiteral("Bride"));
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit, key);
        settle();
        expectHeld(ChildColumn::Role, QStringLiteral("You can only have one Bride per wedding!"),
                   QStringLiteral("Bride"), before);
        QTest::keyClick(editor(), Qt::Key_Escape);
        settle();
    }
}

TEST_F(RefusedCell, AClickOnAnotherCellMovesNothing)
{
    const struct {
        const char* name;
        int row;
        ChildColumn key;
    } targets[] = {{"same row", 0, ChildColumn::LastName}, {"other row", 1, ChildColumn::Age}};
    for (const auto& target : targets) {
        SCOPED_TRACE(target.name);
        const std::size_t before = boxes.messages.size();
        ASSERT_NE(typeInto(ChildColumn::FirstName, QString()), nullptr);
        const QRect cellRect =
            grid()->visualRect(grid()->model()->index(target.row, guests::childGridColumn(target.key)));
        // Clicking another cell while the edit is refused moves neither the row nor the column.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellRect.center());
        settle();
        expectHeld(ChildColumn::FirstName, NoName, QStringLiteral("Amy"), before);
        QTest::keyClick(editor(), Qt::Key_Escape);
        settle();
    }
}

TEST_F(RefusedCell, EscapeDropsTheEditAndACorrectedOneIsStored)
{
    QLineEdit* edit = typeInto(ChildColumn::FirstName, QString());
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_Tab);
    settle();
    ASSERT_NE(editor(), nullptr);
    editor()->setText(QString());
    const std::size_t before = boxes.messages.size();
    // Escape after a refusal shows no further message, and the old value stays in the cell and the
    // row.
    QTest::keyClick(editor(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(boxes.messages.size(), before);
    EXPECT_EQ(cell(0, ChildColumn::FirstName), QStringLiteral("Amy"));
    EXPECT_EQ(amyStored(), QStringList{QStringLiteral("Amy|<null>")});

    edit = typeInto(ChildColumn::FirstName, QString());
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_Tab);
    settle();
    ASSERT_NE(editor(), nullptr);
    editor()->setText(QStringLiteral("Ann"));
    // A corrected name is stored on Tab, and the current cell moves on to the last-name column.
    QTest::keyClick(editor(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(amyStored(), QStringList{QStringLiteral("Ann|<null>")});
    EXPECT_EQ(grid()->currentColumn(), guests::childGridColumn(ChildColumn::LastName));
}

TEST_F(RefusedCell, LeavingTheGridAfterARefusalDropsTheEditWithOneMessage)
{
    QLineEdit* edit = typeInto(ChildColumn::FirstName, QString());
    ASSERT_NE(edit, nullptr);
    const std::size_t before = boxes.messages.size();
    // Clicking the other control: exactly one message is shown, the focus moves, the editor
    // closes, and Amy's stored name stays.
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    settle();
    EXPECT_EQ(boxes.messages.size(), before + 1);
    EXPECT_TRUE(elsewhere->hasFocus());
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(cell(0, ChildColumn::FirstName), QStringLiteral("Amy"));
    EXPECT_EQ(amyStored(), QStringList{QStringLiteral("Amy|<null>")});
}
