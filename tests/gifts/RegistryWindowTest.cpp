/*
 * Drives the gift-registry window through its grid, the keyboard and the add dialog, and checks
 * both what the grid shows and what ends up in the Registry and RegistryCategories tables. Each
 * test seeds rows with the fixture's addCategory and addItem helpers and then calls open(); grid()
 * looks the table view up inside the window that open() creates, so it is usable only after that.
 * Modal add dialogs are answered by whenModal callbacks registered before the call that raises
 * them, and message boxes are answered from dialogs.answers in order. Categories start closed and
 * Right opens the current one. A category with no items carries one empty row that is never on
 * show.
 */
#include "gifts/GiftsWindowSupport.h"
#include "platform/GridTestSupport.h"
#include "gifts/frmAddRegistry.h"
#include "gifts/frmRegistry.h"
#include "platform/Money.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using giftstest::control;
using giftstest::whenModal;
using gridtest::cellText;
using gridtest::currentRow;
using gridtest::rowCount;
using gridtest::setCurrentCell;
using platform::MsgAnswer;

namespace {

// Owns the registry window for one test. The WindowFixture base supplies the database helpers
// (addCategory, addItem, number, value) and the recorded dialogs and toolbar state (dialogs, host)
// that the tests read.
class RegistryWindowTest : public giftstest::WindowFixture {
protected:
    // Loads, sizes and shows the window, then makes it the active window so that the key events
    // QTest sends reach its widgets.
    void open()
    {
        window = std::make_unique<frmRegistry>();
        window->Load();
        window->resize(1024, 720);
        window->show();
        QApplication::setActiveWindow(window.get());
    }

    QTableView& grid() { return *control<QTableView>(*window, QStringLiteral("vsfItems")); }

    // The row showing `text` in the item column (a category row shows its name after its arrow).
    int rowOf(const QString& text)
    {
        // The scan covers hidden rows too and returns the first match. mid(2) drops the first two
        // characters of the cell, so a category row matches its bare name. An empty grid or a
        // missing text gives -1.
        for (int row = 0; row < rowCount(grid()); ++row) {
            const QString shown = cellText(grid(), row, frmRegistry::ItemCol);
            if (shown == text || shown.mid(2) == text)
                return row;
        }
        return -1;
    }
    // Opens the window and the first category, with the keys a user presses.
    void openWithFirstCategoryOpen()
    {
        open();
        grid().setFocus();
        QTest::keyClick(&grid(), Qt::Key_Right);
    }
    // Closed categories hide their items and their empty row, so a grid of closed categories shows
    // exactly one row per category; more visible rows mean some category is open.
    int visibleRows()
    {
        int shown = 0;
        for (int row = 0; row < rowCount(grid()); ++row)
            shown += grid().isRowHidden(row) ? 0 : 1;
        return shown;
    }

    // Answers the add dialog: an item (option 0) or a category (option 1) named `name`.
    void answerAdd(int option, const QString& name, int* seen = nullptr)
    {
        // The radio button is clicked only when it is not already checked, at a point 4 pixels in
        // from its left edge and at half its height. The name then goes into the txtAdd box with
        // the same index, and OK (cmdButton(0)) confirms. `seen` is handed on to whenModal
        // unchanged.
        whenModal<frmAddRegistry>(
            [option, name](frmAddRegistry& dialog) {
                auto* choice = control<QRadioButton>(dialog, QStringLiteral("optAdd(%1)").arg(option));
                if (!choice->isChecked())
                    QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(4, choice->height() / 2));
                QTest::keyClicks(control<QLineEdit>(dialog, QStringLiteral("txtAdd(%1)").arg(option)), name);
                QTest::mouseClick(control<QPushButton>(dialog, QStringLiteral("cmdButton(0)")), Qt::LeftButton);
            },
            seen);
    }

    // Returns what giftstest::editCell returns. The numeric test below reads false as a refused
    // value that leaves the cell in editing.
    bool edit(int row, int column, const QString& text) { return giftstest::editCell(grid(), row, column, text); }

    std::unique_ptr<frmRegistry> window;
};

TEST_F(RegistryWindowTest, EmptyRegistryOffersOnlyACategoryAndTheFirstEnablesDelete)
{
    open();
    EXPECT_EQ(rowCount(grid()), 0);
    // With no rows there is nothing to delete, so the Delete tool starts off.
    EXPECT_FALSE(host.tools[QStringLiteral("btnDelete")]);

    // Starts true so that the check further down fails if the dialog callback never runs.
    bool itemOffered = true;
    whenModal<frmAddRegistry>([&](frmAddRegistry& dialog) {
        itemOffered = control<QRadioButton>(dialog, QStringLiteral("optAdd(0)"))->isEnabled();
        auto* ok = control<QPushButton>(dialog, QStringLiteral("cmdButton(0)"));
        // Three blanks alone leave OK disabled. The next keyClicks append to them, so the
        // confirmed category name is "   Kitchen", with the leading blanks kept.
        QTest::keyClicks(control<QLineEdit>(dialog, QStringLiteral("txtAdd(1)")), QStringLiteral("   "));
        EXPECT_FALSE(ok->isEnabled()) << "blanks only cannot be confirmed";
        QTest::keyClicks(control<QLineEdit>(dialog, QStringLiteral("txtAdd(1)")), QStringLiteral("Kitchen"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    // Add() raises the dialog handled above and returns the category name as stored. itemOffered
    // is filled while Add() runs, so it is read only after this call.
    EXPECT_EQ(window->Add(), QStringLiteral("   Kitchen"));
    EXPECT_FALSE(itemOffered);
    EXPECT_EQ(number(QStringLiteral("SELECT EventID FROM RegistryCategories WHERE Category = '   Kitchen'")), 7);
    EXPECT_EQ(rowCount(grid()), 2) << "the category and its empty row";
    EXPECT_EQ(visibleRows(), 1) << "the empty row is never on show";
    EXPECT_TRUE(host.tools[QStringLiteral("btnDelete")]);
}

TEST_F(RegistryWindowTest, DuplicateCategoryIsReportedAndTheDialogKeepsTheName)
{
    addCategory(QStringLiteral("Kitchen"));
    open();
    whenModal<frmAddRegistry>([&](frmAddRegistry& dialog) {
        auto* option = control<QRadioButton>(dialog, QStringLiteral("optAdd(1)"));
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(4, option->height() / 2));
        auto* name = control<QLineEdit>(dialog, QStringLiteral("txtAdd(1)"));
        // Lower-case "kitchen" against the stored "Kitchen" is refused, so the duplicate check
        // ignores case. The message quotes the name as typed.
        QTest::keyClicks(name, QStringLiteral("kitchen"));
        QTest::mouseClick(control<QPushButton>(dialog, QStringLiteral("cmdButton(0)")), Qt::LeftButton);
        EXPECT_EQ(name->text(), QStringLiteral("kitchen"));
        // After OK the dialog is still open with the name kept, so Cancel (cmdButton(1)) is
        // clicked to end it and let Add() return.
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(control<QPushButton>(dialog, QStringLiteral("cmdButton(1)")), Qt::LeftButton);
    });
    // A cancelled dialog makes Add() return an empty string.
    EXPECT_EQ(window->Add(), QString());
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("You already have a category named kitchen.  Duplicates are not allowed."));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RegistryCategories")), 1);
    EXPECT_EQ(rowCount(grid()), 2);
}

TEST_F(RegistryWindowTest, ItemAddedFromTheEmptyCategoryPromptBecomesCurrent)
{
    addCategory(QStringLiteral("Kitchen"));
    open();
    // One Yes is queued for the prompt that opening an empty category raises. answerAdd is
    // registered first because that Yes leads straight into the add dialog.
    dialogs.answers = {MsgAnswer::Yes};
    answerAdd(0, QStringLiteral("Toaster"));
    grid().setFocus();
    // Row 0 is the Kitchen category row. Right on it opens the category, and because the category
    // is empty it asks first.
    setCurrentCell(grid(), 0, frmRegistry::ItemCol);
    QTest::keyClick(&grid(), Qt::Key_Right);

    ASSERT_EQ(dialogs.messageTexts(),
              QStringList{QStringLiteral("There are no gift items in this category.  Would you like to add one?")});
    const qint64 giftId = number(QStringLiteral("SELECT GiftID FROM Registry WHERE Item = 'Toaster'"));
    ASSERT_GT(giftId, 0);
    // The new item is the current row, so the window reports its GiftID.
    EXPECT_EQ(window->currentGiftId(), giftId);
    EXPECT_EQ(rowCount(grid()), 2) << "the empty row made way for the item";
    EXPECT_FALSE(grid().isRowHidden(rowOf(QStringLiteral("Toaster"))));
}

TEST_F(RegistryWindowTest, NoToThePromptLeavesTheCategoryClosed)
{
    addCategory(QStringLiteral("Kitchen"));
    open();
    dialogs.answers = {MsgAnswer::No};
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_Right);
    // Exactly one prompt is shown, and after No only the category row is on show.
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(visibleRows(), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Registry")), 0);
}

TEST_F(RegistryWindowTest, DeletingTheOnlyItemLeavesTheEmptyCategoryWhichGoesWithoutAQuestion)
{
    const qint64 kitchen = addCategory(QStringLiteral("Kitchen"));
    const qint64 toaster = addItem(kitchen, QStringLiteral("Toaster"));
    open();
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_Right);
    setCurrentCell(grid(), rowOf(QStringLiteral("Toaster")), frmRegistry::ItemCol);
    ASSERT_EQ(window->currentGiftId(), toaster);

    // Neither Delete below asks anything. The first removes the item and puts the current row back
    // on the category. The second removes the category, which by then has no items.
    window->Delete();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Registry")), 0);
    EXPECT_EQ(rowCount(grid()), 2) << "the category keeps its empty row";
    EXPECT_EQ(visibleRows(), 1) << "and is closed";
    // With the current row on the category row 0, the next Delete acts on the category.
    EXPECT_EQ(currentRow(grid()), 0);

    window->Delete();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RegistryCategories")), 0);
    EXPECT_EQ(rowCount(grid()), 0);
    EXPECT_FALSE(host.tools[QStringLiteral("btnDelete")]);
}

TEST_F(RegistryWindowTest, CategoryWithItemsAsksBeforeItGoes)
{
    const qint64 kitchen = addCategory(QStringLiteral("Kitchen"));
    addItem(kitchen, QStringLiteral("Toaster"));
    addItem(kitchen, QStringLiteral("Kettle"));
    addCategory(QStringLiteral("Bath"));
    open();
    setCurrentCell(grid(), rowOf(QStringLiteral("Kitchen")), frmRegistry::ItemCol);

    // The first Delete is answered No and keeps the category and both items. The second is
    // answered Yes, and takes Kitchen and both of its items.
    dialogs.answers = {MsgAnswer::No, MsgAnswer::Yes};
    window->Delete();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Registry")), 2);
    window->Delete();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("If you delete the category Kitchen from your gift registry, all items "
                                                 "in the category will also be deleted.  Do you want to continue?"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Registry")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RegistryCategories")), 1);
    // Only Bath is left, with its own hidden empty row.
    EXPECT_EQ(rowCount(grid()), 2) << "Bath and its empty row";
}

TEST_F(RegistryWindowTest, DeleteRightAfterAddingACategoryDeletesThatCategory)
{
    const qint64 kitchen = addCategory(QStringLiteral("Kitchen"));
    addItem(kitchen, QStringLiteral("Toaster"));
    open();
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_Right);
    setCurrentCell(grid(), rowOf(QStringLiteral("Toaster")), frmRegistry::ItemCol);

    // The category is added while an item row is current. "apple" sorts ahead of "Kitchen" even
    // though it is in lower case.
    answerAdd(1, QStringLiteral("apple"));
    EXPECT_EQ(window->Add(), QStringLiteral("apple"));
    EXPECT_EQ(rowOf(QStringLiteral("apple")), 0) << "before Kitchen, without regard to case";
    EXPECT_EQ(visibleRows(), 2) << "every category closed";

    // Delete acts on the category just added. It is empty, so it goes without a question, and
    // Kitchen and its Toaster stay.
    window->Delete();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RegistryCategories WHERE Category = 'apple'")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Registry WHERE Item = 'Toaster'")), 1);
    EXPECT_EQ(rowOf(QStringLiteral("Kitchen")), 0);
    EXPECT_NE(rowOf(QStringLiteral("Toaster")), -1);
}

TEST_F(RegistryWindowTest, EditsAreWrittenAsTypedAndRefusedNumbersKeepTheCell)
{
    const qint64 kitchen = addCategory(QStringLiteral("Kitchen"));
    const qint64 toaster = addItem(kitchen, QStringLiteral("Toaster"));
    const qint64 acme = addStore(QStringLiteral("Acme"));
    open();
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_Right);
    const int row = rowOf(QStringLiteral("Toaster"));
    const SqlParams id = {{QStringLiteral(":id"), toaster}};
    // Reads one field of the Toaster row by name. The double quotes around %1 let a name with a
    // blank, such as "Unit Price", be read.
    const auto column = [&](const char* name) {
        return value(QStringLiteral("SELECT \"%1\" FROM Registry WHERE GiftID = :id").arg(QLatin1String(name)), id);
    };

    // Leading and trailing blanks and double quotes are stored exactly as typed.
    EXPECT_TRUE(edit(row, frmRegistry::DescriptionCol, QStringLiteral(" 4-slice \"chrome\" ")));
    EXPECT_EQ(column("Description").toString(), QStringLiteral(" 4-slice \"chrome\" "));
    EXPECT_TRUE(edit(row, frmRegistry::ManufacturerCol, QStringLiteral("Acme \"Best\"")));
    EXPECT_EQ(column("Manufacturer").toString(), QStringLiteral("Acme \"Best\""));
    EXPECT_EQ(grid::listFor(grid(), row, frmRegistry::ManufacturerCol), QStringList{QStringLiteral("Acme \"Best\"")})
        << "a new manufacturer is offered at once";

    // Rgstrd stores whole numbers: 2.5 becomes 2 and 3.5 becomes 4, which matches rounding halves
    // to the even neighbour. "1,234.50" accepts the thousands separator and is stored as Money's
    // raw value for 123450 cents.
    const struct {
        int column;
        const char* typed;
        const char* field;
        qint64 stored;
    } numbers[] = {{frmRegistry::RegisteredCol, "2.5", "Rgstrd", 2},
                   {frmRegistry::RegisteredCol, "3.5", "Rgstrd", 4},
                   {frmRegistry::UnitPriceCol, "1,234.50", "Unit Price", Money::fromCents(123450).raw()}};
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.typed);
        EXPECT_TRUE(edit(row, c.column, QString::fromLatin1(c.typed)));
        EXPECT_EQ(column(c.field).toLongLong(), c.stored);
    }
    // Each numeric column refuses "abc" with a message. The values stored by the loop above must
    // stay as they were.
    for (const int numeric : {int(frmRegistry::RegisteredCol), int(frmRegistry::UnitPriceCol)}) {
        SCOPED_TRACE(numeric);
        // Cleared first so that lastText can only come from this column's refusal.
        dialogs.messages.clear();
        EXPECT_FALSE(edit(row, numeric, QStringLiteral("abc"))) << "the cell stays in editing";
        EXPECT_EQ(dialogs.lastText(), QStringLiteral("You must enter a numeric value"));
        // Abandons the editor left open by the refused value, so that the next edit starts from a
        // cell that is not editing.
        grid::discardEdit(grid());
    }
    EXPECT_EQ(column("Rgstrd").toLongLong(), 4);
    EXPECT_EQ(column("Unit Price").toLongLong(), Money::fromCents(123450).raw());

    // Choosing a store by name stores its StoreID. A blank choice stores 0 and shows an empty
    // cell.
    EXPECT_TRUE(edit(row, frmRegistry::StoreCol, QStringLiteral("Acme")));
    EXPECT_EQ(column("StoreID").toLongLong(), acme);
    EXPECT_TRUE(edit(row, frmRegistry::StoreCol, QString()));
    EXPECT_EQ(column("StoreID").toLongLong(), 0) << "the blank store is 0";
    EXPECT_EQ(cellText(grid(), row, frmRegistry::StoreCol), QString());
}

// The item, manufacturer and description cells stop at what their columns hold while typed into:
// 300 characters store the first 75 or 255, with no message.
TEST_F(RegistryWindowTest, OverLongTextsStopAtTheirColumnsAndAreStoredWithoutAMessage)
{
    const qint64 kitchen = addCategory(QStringLiteral("Kitchen"));
    const qint64 toaster = addItem(kitchen, QStringLiteral("Toaster"));
    open();
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_Right);
    const int row = rowOf(QStringLiteral("Toaster"));
    // 70 'a's followed by 230 'b's, 300 characters in all. The cut at 75 falls inside the 'b's,
    // which shows that the first characters are the ones kept.
    const QString typed = QString(70, QLatin1Char('a')) + QString(230, QLatin1Char('b'));
    const struct {
        int column;
        const char* field;
        int length;
    } cases[] = {{frmRegistry::ItemCol, "Item", 75},
                 {frmRegistry::ManufacturerCol, "Manufacturer", 255},
                 {frmRegistry::DescriptionCol, "Description", 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_TRUE(edit(row, c.column, typed));
        // The field name goes into the query unquoted, which works because none of these three
        // names has a blank.
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM Registry WHERE GiftID = :id").arg(QLatin1String(c.field)),
                        {{QStringLiteral(":id"), toaster}})
                      .toString(),
                  typed.left(c.length));
        EXPECT_EQ(cellText(grid(), row, c.column), typed.left(c.length));
    }
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join(QLatin1Char('/')).toStdString();
}

// Keys typed right after choosing "Gift Category" go into the category's box.
TEST_F(RegistryWindowTest, TextTypedRightAfterChoosingGiftCategoryNamesTheCategory)
{
    const qint64 kitchen = addCategory(QStringLiteral("Kitchen"));
    addItem(kitchen, QStringLiteral("Toaster"));
    open();
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_Right);
    setCurrentCell(grid(), rowOf(QStringLiteral("Toaster")), frmRegistry::ItemCol);
    whenModal<frmAddRegistry>([](frmAddRegistry& dialog) {
        // The keys go where the focus is once the dialog is the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // The item option starts checked.
        EXPECT_TRUE(control<QRadioButton>(dialog, QStringLiteral("optAdd(0)"))->isChecked());
        auto* category = control<QRadioButton>(dialog, QStringLiteral("optAdd(1)"));
        // After this click the focus is expected to be in the category's box, and the keys are
        // sent to whatever widget holds the focus.
        QTest::mouseClick(category, Qt::LeftButton, {}, QPoint(4, category->height() / 2));
        // If no widget has the focus, nothing is typed and the text check below fails.
        if (QWidget* typing = QApplication::focusWidget())
            QTest::keyClicks(typing, QStringLiteral("Linens"));
        EXPECT_EQ(control<QLineEdit>(dialog, QStringLiteral("txtAdd(1)"))->text(), QStringLiteral("Linens"));
        // OK, or Cancel when nothing was typed, so that a failure never leaves the dialog open.
        const char* button = control<QPushButton>(dialog, QStringLiteral("cmdButton(0)"))->isEnabled() ? "cmdButton(0)"
                                                                                                    : "cmdButton(1)";
        QTest::mouseClick(control<QPushButton>(dialog, QString::fromLatin1(button)), Qt::LeftButton);
    });
    EXPECT_EQ(window->Add(), QStringLiteral("Linens"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RegistryCategories WHERE Category = 'Linens'")), 1);
}

// The current-row marker stands on an item's row and leaves with it; a category row shows none.
TEST_F(RegistryWindowTest, MarkerStandsOnTheCurrentItemAndNeverOnACategory)
{
    const qint64 kitchen = addCategory(QStringLiteral("Kitchen"));
    addItem(kitchen, QStringLiteral("Toaster"));
    openWithFirstCategoryOpen();
    const int toaster = rowOf(QStringLiteral("Toaster"));
    // Reads the text of the grid's marker column for one row.
    const auto marker = [&](int row) { return cellText(grid(), row, grid::MarkerColumn); };

    setCurrentCell(grid(), toaster, frmRegistry::ItemCol);
    EXPECT_FALSE(marker(toaster).isEmpty());
    // Moving to the category row 0 clears the marker from the item row and shows none on the
    // category row.
    setCurrentCell(grid(), 0, frmRegistry::ItemCol);
    EXPECT_EQ(marker(0), QString());
    EXPECT_EQ(marker(toaster), QString());
}

TEST_F(RegistryWindowTest, ReceivedColumnsAndRowsWithoutAnItemCannotBeEdited)
{
    const qint64 kitchen = addCategory(QStringLiteral("Kitchen"));
    addItem(kitchen, QStringLiteral("Toaster"));
    addCategory(QStringLiteral("Bath"));
    open();
    grid().setFocus();
    // Categories sort Bath, then Kitchen, so Down moves to Kitchen and Right opens it.
    QTest::keyClick(&grid(), Qt::Key_Down);
    QTest::keyClick(&grid(), Qt::Key_Right);
    const int toaster = rowOf(QStringLiteral("Toaster"));
    // The cases are the received and return cells of an item, its marker cell, the Bath category
    // row, and row 1, which is the Kitchen category row.
    const std::pair<int, int> cells[] = {{toaster, frmRegistry::ReceivedCol}, {toaster, frmRegistry::ReturnCol},
                                         {toaster, grid::MarkerColumn},      {rowOf(QStringLiteral("Bath")), frmRegistry::ItemCol},
                                         {1, frmRegistry::ItemCol}};
    for (const auto& [row, column] : cells) {
        SCOPED_TRACE(testing::Message() << row << "," << column);
        // Tries to start editing the cell. Every case must leave the grid not editing.
        gridtest::editCell(grid(), row, column);
        EXPECT_FALSE(grid::isEditing(grid()));
    }
}

} // namespace
