/*
 * Drives a QTableWidget set up by the grid helper through real clicks, keys and editors, and
 * checks what the helper adds to the view: a marker column at 0 that follows the current row,
 * shading and refused editing for read-only columns and totals rows, combo lists per column or per
 * cell, a cell button that calls back with its cell, date checking, width limits, a window-wide
 * cell check, check cells and combo entries that carry values. Each fixture builds and fills its
 * grid in SetUp and shows the window last. Messages are caught by ScriptedDialogs or
 * NestedLoopDialogs objects so a test can read their texts. A test that commits through the view's
 * own queue calls processEvents after the key.
 */
#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "platform/NullableDateTimeEdit.h"
#include "platform/WidgetTestSupport.h"
#include "support/WindowControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Numbered from 1 because column 0 is the helper's marker column: five set-up columns give a
// column count of 6, as the first test checks.
enum Col { Name = 1, Meal, Amount, Details, Due };

// A budget-like grid: a name, a meal picked from a list, a read-only amount, a details button and a
// due date; the last row is a totals row.
class GridFixture : public ::testing::Test {
protected:
    QWidget window;
    QTableWidget* grid = new QTableWidget(&window);
    QLineEdit* other = new QLineEdit(&window);
    // Each (row, column) the Details cell button reports, in click order.
    std::vector<std::pair<int, int>> buttonClicks;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        // Amount is read-only and so shaded, Details opens a button as its editor and Due a date
        // editor.
        grid::setup(*grid, {{QStringLiteral("Name"), grid::Editable},
                            {QStringLiteral("Meal"), grid::Combo},
                            {QStringLiteral("Amount"), grid::ReadOnly},
                            {QStringLiteral("Details"), grid::Button},
                            {QStringLiteral("Due"), grid::Date}});
        // The Meal combos offer these two texts unless a cell is given its own list.
        grid::setColumnList(*grid, Meal, {QStringLiteral("Beef"), QStringLiteral("Fish")});
        grid::setCellButton(*grid, Details, [this](int row, int column) { buttonClicks.emplace_back(row, column); });
        // Every cell gets a text of the form r<row>c<column>, so a test can tell an untouched
        // cell: row 0 of Due reads r0c5.
        grid->setRowCount(3);
        for (int row = 0; row < 3; ++row)
            for (int col = Name; col <= Due; ++col)
                grid->setItem(row, col, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(row).arg(col)));
        // Row 2, the last, becomes a totals row, read-only and shaded like the Amount column.
        grid::setTotalsRow(*grid, 2, true);
        showActive(window);
    }

    // True while the grid shows a cell editor (closed editors are hidden at once, deleted later).
    bool editing() const
    {
        for (QWidget* child : grid->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                return true;
        return false;
    }
};

TEST_F(GridFixture, MarkerFollowsTheCurrentRowInTheFixedFirstColumn)
{
    EXPECT_EQ(grid->columnCount(), 6);
    grid->setCurrentCell(1, Name);
    EXPECT_EQ(grid->item(1, grid::MarkerColumn)->text(), QStringLiteral(">"));
    grid->setCurrentCell(0, Meal);
    EXPECT_EQ(grid->item(0, grid::MarkerColumn)->text(), QStringLiteral(">"));
    EXPECT_TRUE(grid->item(1, grid::MarkerColumn)->text().isEmpty());

    // Asking for the marker column lands on FirstColumn instead, so the marker cell never becomes
    // current.
    grid->setCurrentCell(1, grid::MarkerColumn);
    EXPECT_EQ(grid->currentColumn(), grid::FirstColumn) << "the marker column is never current";

    // Row 0 goes while row 1 is current; scanning column 0, skipping empty items, must find
    // exactly one marker.
    grid->removeRow(0);
    int markers = 0;
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, 0) && grid->item(row, 0)->text() == QLatin1String(">"))
            ++markers;
    EXPECT_EQ(markers, 1) << "one marker after rows are removed";
}

TEST_F(GridFixture, ReadOnlyColumnsAndTotalsRowsAreShadedAndNotEdited)
{
    // Shading uses the palette's Button brush, so a cell is shaded exactly when its brush equals
    // this one.
    const QBrush face = grid->palette().brush(QPalette::Button);
    // Each entry is row, column and whether the cell is read-only: the marker column, Amount and
    // both totals-row cells are; plain Name and Meal cells are not.
    const std::tuple<int, int, bool> cells[] = {
        {0, grid::MarkerColumn, true}, {0, Amount, true}, {2, Name, true}, {2, Meal, true}, {0, Name, false}, {1, Meal, false},
    };
    for (const auto& [row, column, shaded] : cells) {
        SCOPED_TRACE(testing::Message() << row << "," << column);
        EXPECT_EQ(grid::isReadOnly(*grid, row, column), shaded);
        EXPECT_EQ(grid::cellBrush(*grid, row, column) == face, shaded);
        grid->setCurrentCell(row, column);
        // editItem is asked even of read-only cells; the helper must refuse to open an editor
        // there.
        grid->editItem(grid->item(row, column));
        EXPECT_EQ(editing(), !shaded);
        // Closing the editor and giving focus back to the grid leaves no editor open before the
        // next cell is tried.
        grid->closePersistentEditor(grid->item(row, column));
        grid->setFocus();
    }
    // With the totals row turned off its cells follow their columns again, so row 2's Name becomes
    // editable.
    grid::setTotalsRow(*grid, 2, false);
    EXPECT_FALSE(grid::isReadOnly(*grid, 2, Name));
}

TEST_F(GridFixture, ComboCellsOfferTheCellsOwnListOrTheColumns)
{
    // Row 1 gets its own one-item list; row 0 still uses the column's Beef and Fish.
    grid::setCellList(*grid, 1, Meal, {QStringLiteral("Vegetarian")});
    const std::pair<int, QStringList> cases[] = {
        {0, {QStringLiteral("Beef"), QStringLiteral("Fish")}},
        {1, {QStringLiteral("Vegetarian")}},
    };
    for (const auto& [row, items] : cases) {
        SCOPED_TRACE(row);
        grid->setCurrentCell(row, Meal);
        grid->editItem(grid->item(row, Meal));
        auto* combo = visibleEditor<QComboBox>(grid->viewport());
        ASSERT_NE(combo, nullptr);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        EXPECT_EQ(shown, items);
        // Picking the last entry and pressing Return must write that text into the cell: Fish for
        // row 0, Vegetarian for row 1.
        combo->setCurrentIndex(combo->count() - 1);
        QTest::keyClick(combo, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits a finished edit from its event queue
        EXPECT_EQ(grid->item(row, Meal)->text(), items.last());
    }
}

TEST_F(GridFixture, CellButtonCallsTheWindowWithItsCell)
{
    grid->setCurrentCell(1, Details);
    grid->editItem(grid->item(1, Details));
    // The Details cell's editor is a tool button; clicking it calls the callback given in SetUp.
    auto* button = visibleEditor<QToolButton>(grid->viewport());
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_EQ(buttonClicks.size(), 1u);
    // The callback receives the cell's row and column, here 1 and Details, which is 4.
    EXPECT_EQ(buttonClicks.front(), std::make_pair(1, static_cast<int>(Details)));
}

TEST_F(GridFixture, BadDateInACellShowsTheMessageAndKeepsTheEditor)
{
    // Catches the message box, whose text the test reads back through lastText.
    platform::ScriptedDialogs dialogs;
    grid->setCurrentCell(0, Due);
    grid->editItem(grid->item(0, Due));
    auto* editor = visibleEditor<platform::NullableDateEdit>(grid->viewport());
    ASSERT_NE(editor, nullptr);
    // A day that does not exist in its month: the editor must refuse it with the message, stay
    // open and leave the cell's old text r0c5.
    editor->setText(QStringLiteral("02/30/2027"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("You did not enter a valid date.  Please re-enter a valid date."));
    EXPECT_TRUE(editing());
    EXPECT_EQ(grid->item(0, Due)->text(), QStringLiteral("r0c5"));

    // A month and day typed with one digit each are accepted and stored zero-padded.
    editor->setText(QStringLiteral("6/5/2027"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->item(0, Due)->text(), QStringLiteral("06/05/2027"));

    grid->editItem(grid->item(0, Due));
    editor = visibleEditor<platform::NullableDateEdit>(grid->viewport());
    ASSERT_NE(editor, nullptr);
    // An emptied editor commits an empty text instead of being refused.
    editor->clear();
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid->item(0, Due)->text().isEmpty()) << "an emptied date is allowed";
}

// The edit in progress was never seen: Qt answers isPersistentEditorOpen() for any open editor, so
// finishing an edit (as OK does) skipped its check and committed a refused text.
TEST_F(GridFixture, TheEditInProgressIsSeenCheckedAndFinished)
{
    platform::ScriptedDialogs dialogs;
    // The window-wide check refuses only the text bad, with KeepTyped, which leaves the editor
    // open with the typed text.
    grid::setCellCheck(*grid, [](int, int, const QString& text) {
        return text == QStringLiteral("bad") ? grid::Verdict::KeepTyped : grid::Verdict::Accept;
    });
    // With no editor open, openEditor gives null and finishEdit reports success with nothing to
    // do.
    EXPECT_EQ(grid::openEditor(*grid), nullptr);
    EXPECT_TRUE(grid::finishEdit(*grid)) << "nothing open";

    grid->setCurrentCell(0, Name);
    grid->editItem(grid->item(0, Name));
    auto* editor = visibleEditor<QLineEdit>(grid->viewport());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(grid::openEditor(*grid), editor);
    editor->setText(QStringLiteral("bad"));
    // finishEdit runs the check on the open editor's text and returns false on a refusal, writing
    // nothing to the cell.
    EXPECT_FALSE(grid::finishEdit(*grid));
    EXPECT_TRUE(grid::isEditing(*grid));
    EXPECT_EQ(grid->item(0, Name)->text(), QStringLiteral("r0c1"));

    editor->setText(QStringLiteral("good"));
    EXPECT_TRUE(grid::finishEdit(*grid));
    EXPECT_FALSE(grid::isEditing(*grid));
    EXPECT_EQ(grid->item(0, Name)->text(), QStringLiteral("good"));

    // discardEdit closes the editor and writes nothing, so row 1 keeps r1c1.
    grid->editItem(grid->item(1, Name));
    ASSERT_TRUE(grid::isEditing(*grid));
    grid::discardEdit(*grid);
    EXPECT_FALSE(grid::isEditing(*grid));
    EXPECT_EQ(grid->item(1, Name)->text(), QStringLiteral("r1c1"));
}

// A column of limited width stops the editor at the limit while typing; a longer text that still
// reaches the editor is refused with the limit's own message, before any window check and with
// no cell check of the window at all, and the editor keeps it. A window's own delegate whose
// editor grew over the next cells is checked for the cell it edits.
TEST_F(GridFixture, AColumnOfLimitedWidthTakesNoMoreAndKeepsALongerText)
{
    // Collects the texts of every message shown, so the test can check that only the limit's
    // message appeared.
    testsupport::NestedLoopDialogs dialogs;
    // Name now holds at most 5 characters; the label names the column in the limit's message.
    grid::setColumnLimit(*grid, Name, {5, QStringLiteral("guest name")});
    grid->setCurrentCell(0, Name);
    grid->editItem(grid->item(0, Name));
    auto* editor = qobject_cast<QLineEdit*>(grid::openEditor(*grid));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // Eight typed letters stop after five, leaving abcde.
    QTest::keyClicks(editor, QStringLiteral("abcdefgh"));
    EXPECT_EQ(editor->text(), QStringLiteral("abcde"));

    // A text set past the editor's own limit (a paste into another editor of the cell).
    editor->setMaxLength(100);
    editor->setText(QStringLiteral("abcdefgh"));
    // Return on the eight letters meets the limit check: one message naming the label and the 5,
    // the editor open with the text kept, the cell still r0c1.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("The guest name can hold at most 5 characters.")});
    ASSERT_EQ(grid::openEditor(*grid), editor) << "the editor stays open";
    EXPECT_EQ(editor->text(), QStringLiteral("abcdefgh"));
    EXPECT_EQ(grid->item(0, Name)->text(), QStringLiteral("r0c1"));
    // Cut to three characters, the text passes the limit and finishEdit writes it.
    editor->setText(QStringLiteral("abc"));
    EXPECT_TRUE(grid::finishEdit(*grid));
    EXPECT_EQ(grid->item(0, Name)->text(), QStringLiteral("abc"));

    // A window's own delegate: a long text grows the editor over the next column.
    grid::setColumnLimit(*grid, Name, {100, QStringLiteral("guest name")});
    // Records the column of every cell check call; the limit was raised to 100 first so the 60
    // letters below stay inside it.
    std::vector<int> checked;
    grid::setCellCheck(*grid, [&checked](int, int column, const QString&) {
        checked.push_back(column);
        return grid::Verdict::Accept;
    });
    // setItemDelegateForColumn puts this plain Qt delegate in place of the grid's own for the Name
    // column.
    auto* own = new QStyledItemDelegate(grid);
    grid->setItemDelegateForColumn(Name, own);
    grid->editItem(grid->item(1, Name));
    auto* wide = qobject_cast<QLineEdit*>(grid::openEditor(*grid));
    ASSERT_NE(wide, nullptr);
    // Sixty letters make the editor wider than its column, over the next cell.
    QTest::keyClicks(wide, QString(60, QLatin1Char('W')));
    QCoreApplication::processEvents();
    ASSERT_GT(wide->width(), grid->columnWidth(Name)) << "the editor grew";
    QTest::keyClick(wide, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The check runs once, for the Name column, and not for a column the grown editor now covers.
    EXPECT_EQ(checked, std::vector<int>{Name});
}

} // namespace

namespace {

// The view calls every open editor a persistent one; the helper must still find the edit.
TEST_F(GridFixture, FinishingAndDroppingReachTheOpenEdit)
{
    grid->setCurrentCell(0, Name);
    grid->editItem(grid->item(0, Name));
    auto* editor = qobject_cast<QLineEdit*>(grid::openEditor(*grid));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("typed"));
    // finishEdit must find the editor opened by editItem and commit its text.
    EXPECT_TRUE(grid::finishEdit(*grid));
    EXPECT_FALSE(grid::isEditing(*grid));
    EXPECT_EQ(grid->item(0, Name)->text(), QStringLiteral("typed"));

    grid->editItem(grid->item(0, Name));
    ASSERT_TRUE(grid::isEditing(*grid));
    qobject_cast<QLineEdit*>(grid::openEditor(*grid))->setText(QStringLiteral("dropped"));
    // discardEdit drops the text dropped; the cell keeps typed from the last finish.
    grid::discardEdit(*grid);
    EXPECT_FALSE(grid::isEditing(*grid));
    EXPECT_EQ(grid->item(0, Name)->text(), QStringLiteral("typed"));
}

// Escape drops a bad date quietly, with a cell check in force as in the windows.
TEST_F(GridFixture, EscapeDropsABadDateWithoutAMessage)
{
    platform::ScriptedDialogs dialogs;
    // A cell check that accepts everything is in force, as in the windows; Escape must still close
    // without any check or message.
    grid::setCellCheck(*grid, [](int, int, const QString&) { return grid::Verdict::Accept; });
    // The cell starts from a valid date so that a kept value can be seen.
    grid->item(0, Due)->setText(QStringLiteral("06/05/2027"));
    grid->setCurrentCell(0, Due);
    grid->editItem(grid->item(0, Due));
    auto* editor = visibleEditor<platform::NullableDateEdit>(grid->viewport());
    ASSERT_NE(editor, nullptr);
    // Text that is no date; Escape must drop it with no message, close the editor and leave the
    // earlier value.
    editor->setText(QStringLiteral("soon"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(grid::isEditing(*grid));
    EXPECT_EQ(grid->item(0, Due)->text(), QStringLiteral("06/05/2027"));
}

} // namespace

namespace {

// A Yes/No column and a column of entries standing for ids, two with the same text.
class CheckAndEntryGrid : public ::testing::Test {
protected:
    QWidget window;
    QTableWidget* grid = new QTableWidget(&window);
    // Each (row, column) of an itemChanged outside the marker column, in order.
    std::vector<std::pair<int, int>> changes;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        // Column 1 is a check column and column 2 a combo; column 0 stays the marker.
        grid::setup(*grid, {{QStringLiteral("Attends"), grid::Check}, {QStringLiteral("Meal"), grid::Combo}});
        // Entries pair a shown text with a value: two share the empty text but carry 10 and 12,
        // and Fish carries 11.
        grid::setColumnEntries(*grid, 2, {{QString(), 10}, {QStringLiteral("Fish"), 11}, {QString(), 12}});
        grid->setRowCount(2);
        for (int row = 0; row < 2; ++row) {
            // Every row starts unchecked and with no entry value; these changes come before the
            // connect below and are not recorded.
            grid::setChecked(*grid, row, 1, false);
            grid::setCellValue(*grid, row, 2, QVariant());
        }
        QObject::connect(grid, &QTableWidget::itemChanged, grid,
                         [this](QTableWidgetItem* item) {
                             // Marker-column changes are left out because the marker moves with
                             // the current row, which would add changes no test makes.
                             if (item->column() != grid::MarkerColumn)
                                 changes.emplace_back(item->row(), item->column());
                         });
        showActive(window);
    }
};

TEST_F(CheckAndEntryGrid, AClickAnywhereInACheckCellOrTheSpaceBarFlipsIt)
{
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    // The click lands 3 pixels in from the cell's top-right corner, far from its left edge, and
    // must still flip the cell.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.topRight() + QPoint(-3, 3));
    EXPECT_TRUE(grid::isChecked(*grid, 0, 1));
    grid->setCurrentCell(1, 1);
    // Space on the current check cell flips it each time: on, then off.
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_TRUE(grid::isChecked(*grid, 1, 1));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_FALSE(grid::isChecked(*grid, 1, 1));
    // One change per flip, three in all, and no editor was ever opened.
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_EQ(grid::openEditor(*grid), nullptr);
}

TEST_F(CheckAndEntryGrid, AnEntryKeepsItsValueThoughItsTextRepeats)
{
    grid->setCurrentCell(0, 2);
    grid->editItem(grid->item(0, 2));
    auto* combo = qobject_cast<QComboBox*>(grid::openEditor(*grid));
    ASSERT_NE(combo, nullptr);
    // The combo is not editable, so only the listed entries can be picked.
    EXPECT_FALSE(combo->isEditable());
    // Index 2 is the second empty-text entry; the cell must store its value 12, not the 10 of the
    // first entry with the same text.
    combo->setCurrentIndex(2);
    ASSERT_TRUE(grid::finishEdit(*grid));
    EXPECT_EQ(grid::cellValue(*grid, 0, 2), QVariant(12));
    // Only this one change is recorded, for row 0 and column 2.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 2}}));

    // Reopened, the editor stands on the stored entry, not on the first with its text.
    grid->editItem(grid->item(0, 2));
    combo = qobject_cast<QComboBox*>(grid::openEditor(*grid));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentIndex(), 2);
    // Setting a value shows the text of its entry: 11 shows Fish.
    grid::setCellValue(*grid, 1, 2, 11);
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("Fish"));
}

} // namespace
