/*
 * Runs the grid helper over a QTableView whose model is a RowsModel of plain rows, and checks the
 * same behaviour as for a QTableWidget: headers from the set-up, a single marker on the current
 * row, shading of read-only cells and refused edits. It also checks the model's edited signal,
 * emitted for edits made through the view but not for the window's own setText and setChecked
 * calls, nor for a text set again unchanged. Cells are read and driven through the gridtest
 * helpers, which go through the model as the view does.
 */
#include "platform/GridHelper.h"
#include "platform/GridRowsModel.h"
#include "platform/GridTestSupport.h"
#include "platform/WidgetTestSupport.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

// Named apart: the unity batch joins this file with the other grid tests.
namespace rowsgridtest {

// Column 0 is the marker column, so data columns start at 1 and the model reports 4 columns.
enum Col { Name = 1, Done, Amount };

// A view over plain rows set up by the grid helper: a name, a done tick and a read-only amount.
class RowsGridFixture : public ::testing::Test {
public:
    QWidget window;
    QTableView* grid = new QTableView(&window);
    grid::RowsModel* rows = new grid::RowsModel(Amount, grid);

    void SetUp() override
    {
        (new QVBoxLayout(&window))->addWidget(grid);
        // Done holds check states instead of text.
        rows->setCheckColumn(Done);
        grid->setModel(rows);
        grid::setup(*grid, {{QStringLiteral("Name"), grid::Editable},
                            {QStringLiteral("Done"), grid::Editable},
                            {QStringLiteral("Amount"), grid::ReadOnly}});
        fill(4);
        showActive(window);
    }

    // Cells go row by row, three per row: the name, a tick that is on for odd rows, and the amount
    // row times 10, so row 2 shows 20.
    void fill(int count)
    {
        std::vector<grid::RowsModel::Cell> cells;
        for (int row = 0; row < count; ++row) {
            cells.push_back({QStringLiteral("name %1").arg(row)});
            cells.push_back({QString(), row % 2 == 1});
            cells.push_back({QString::number(row * 10)});
        }
        // setRows replaces every row at once with the new cells.
        rows->setRows(std::move(cells));
    }

    // The rows whose marker cell shows the marker.
    std::vector<int> markedRows() const
    {
        std::vector<int> marked;
        for (int row = 0; row < rows->rowCount(); ++row)
            if (gridtest::cellText(*grid, row, grid::MarkerColumn) == QStringLiteral(">"))
                marked.push_back(row);
        return marked;
    }
};

TEST_F(RowsGridFixture, HeadsItsColumnsFromTheSetUp)
{
    ASSERT_EQ(rows->columnCount(), 4);
    EXPECT_EQ(rows->headerData(Name, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(rows->headerData(Amount, Qt::Horizontal).toString(), QStringLiteral("Amount"));
    EXPECT_EQ(gridtest::cellText(*grid, 2, Amount), QStringLiteral("20"));
    EXPECT_TRUE(grid::isChecked(*grid, 1, Done));
    EXPECT_FALSE(grid::isChecked(*grid, 2, Done));
}

// One marker at most, always on the current row, whatever happens to the rows around it.
TEST_F(RowsGridFixture, TheMarkerStaysSingleAndOnTheCurrentRow)
{
    // Each step acts on the fixture and names the rows that must show the marker afterwards.
    const struct Step {
        const char* what;
        std::function<void(RowsGridFixture&)> act;
        std::vector<int> marked;
    } steps[] = {
        {"a row made current", [](RowsGridFixture& f) { gridtest::setCurrentCell(*f.grid, 2, Name); }, {2}},
        {"the marker column clicked into", [](RowsGridFixture& f) { gridtest::setCurrentCell(*f.grid, 3, grid::MarkerColumn); }, {3}},
        {"a row above removed", [](RowsGridFixture& f) { f.rows->removeRow(0); }, {2}},
        {"the current row removed", [](RowsGridFixture& f) { f.rows->removeRow(2); }, {}},
        {"another row made current", [](RowsGridFixture& f) { gridtest::setCurrentCell(*f.grid, 1, Name); }, {1}},
        {"the rows replaced", [](RowsGridFixture& f) { f.fill(3); }, {}},
        {"the same row made current again", [](RowsGridFixture& f) { gridtest::setCurrentCell(*f.grid, 1, Name); }, {1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        const int current = gridtest::currentRow(*grid);
        // An empty expectation allows no marker or one on whatever row the view made current,
        // since after a removal or a reset the view may pick a new current row.
        if (step.marked.empty())
            EXPECT_TRUE(markedRows() == std::vector<int>{} || markedRows() == std::vector<int>{current});
        else
            EXPECT_EQ(markedRows(), step.marked);
        // The marker column must never become the current column.
        EXPECT_NE(grid->currentIndex().column(), grid::MarkerColumn);
    }
}

TEST_F(RowsGridFixture, EditsThroughTheViewAreToldAndTheWindowsOwnAreNot)
{
    QSignalSpy edited(rows, &grid::RowsModel::edited);
    // Writes made by the window itself change the cells without emitting edited.
    rows->setText(0, Name, QStringLiteral("set by the window"));
    rows->setChecked(0, Done, true);
    EXPECT_EQ(edited.count(), 0);

    gridtest::editCell(*grid, 1, Name);
    auto* editor = qobject_cast<QLineEdit*>(grid::openEditor(*grid));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("typed"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(rows->text(1, Name), QStringLiteral("typed"));
    ASSERT_EQ(edited.count(), 1);
    // edited carries the row and column of the edited cell.
    EXPECT_EQ(edited.at(0), (QList<QVariant>{1, int(Name)}));

    gridtest::setCurrentCell(*grid, 2, Done);
    // Space flips the current Done cell and reports it like a typed edit.
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_TRUE(rows->isChecked(2, Done));
    ASSERT_EQ(edited.count(), 2);
    EXPECT_EQ(edited.at(1), (QList<QVariant>{2, int(Done)}));

    // The same text again changes nothing and tells nobody.
    rows->setData(gridtest::cell(*grid, 1, Name), QStringLiteral("typed"));
    EXPECT_EQ(edited.count(), 2);
}

TEST_F(RowsGridFixture, ReadOnlyCellsAreShadedAndOpenNoEditor)
{
    gridtest::editCell(*grid, 0, Amount);
    EXPECT_FALSE(grid::isEditing(*grid));
    // A read-only cell gets a brush; an editable one has none.
    EXPECT_NE(grid::cellBrush(*grid, 0, Amount).style(), Qt::NoBrush);
    EXPECT_EQ(grid::cellBrush(*grid, 0, Name).style(), Qt::NoBrush);
}

TEST_F(RowsGridFixture, ARefusedEditKeepsItsEditorAndWritesNothing)
{
    // Texts starting with x are refused and stay in the editor.
    grid::setCellCheck(*grid, [](int, int, const QString& text) {
        return text.startsWith(QLatin1Char('x')) ? grid::Verdict::KeepTyped : grid::Verdict::Accept;
    });
    QSignalSpy edited(rows, &grid::RowsModel::edited);
    gridtest::editCell(*grid, 0, Name);
    auto* editor = qobject_cast<QLineEdit*>(grid::openEditor(*grid));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("xyz"));
    EXPECT_FALSE(grid::finishEdit(*grid));
    EXPECT_TRUE(grid::isEditing(*grid));
    // The model keeps name 0 and emits nothing.
    EXPECT_EQ(rows->text(0, Name), QStringLiteral("name 0"));
    EXPECT_EQ(edited.count(), 0);
}

} // namespace rowsgridtest
