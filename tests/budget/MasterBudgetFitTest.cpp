// The master budget as a user sees it inside the main window: every column and heading on screen
// at once, amounts up to $99,999.99 whole, the grid opened at its first row and left edge.
#include "platform/GridTestSupport.h"
#include "platform/Money.h"
#include "platform/PictureLabel.h"
#include "shell/MainWindowFixture.h"
#include "budget/FitChecks.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTableView>

namespace {

constexpr int ColSuggested = 4, ColBudget = 5, ColActual = 6, ColPayments = 7, ColOverUnder = 9;

class MasterBudgetFitTest : public MainWindowFixture, public ::testing::WithParamInterface<QSize> {
protected:
    // The main window at the screen size of the case with the master budget open; its grid.
    QTableView* openBudget()
    {
        shell::registerBuiltInChildWindows();
        frmMDI& w = makeWindow();
        EXPECT_TRUE(w.loadMainWindow()) << qPrintable(dialogs.lastText());
        w.resize(GetParam());
        w.show();
        QApplication::setActiveWindow(&w);
        (void)QTest::qWaitForWindowActive(&w);
        EXPECT_TRUE(openPage(QStringLiteral("btnMasterBudget")));
        EXPECT_EQ(activeName(), QStringLiteral("frmMasterBudget")) << qPrintable(dialogs.lastText());
        return w.activeChild() ? w.activeChild()->findChild<QTableView*>(QStringLiteral("vsfBudget")) : nullptr;
    }
};

TEST_P(MasterBudgetFitTest, EveryColumnShowsItsAmountsWholeWithoutScrolling)
{
    const qint64 eventId = seedWedding();
    // The categories of a new wedding; one of them at the largest amounts of their kind.
    const char* names[] = {"Attire", "Ceremony", "Favors & Gifts", "Flowers", "Miscellaneous", "Music", "Photography",
                           "Reception", "Rings", "Stationery", "Transportation", "Videography", "Wedding Cake"};
    for (const char* name : names) {
        const bool largest = QLatin1String(name) == QLatin1String("Reception");
        const Money amount = largest ? Money::fromCents(9'999'999) : Money::fromCents(123'456);
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO SPCategories (EventID, Category, VendorRequired, ABudget, Budget, "
                                            "Actual, PaymentsMade) VALUES (:e, :n, -1, :a, :b, :c, 0)"),
                             {{":e", eventId},
                              {":n", QString::fromLatin1(name)},
                              {":a", db::money(largest ? amount : Money())},
                              {":b", db::money(largest ? Money() : amount)},
                              {":c", db::money(largest ? amount : Money())}}));
    }
    QTableView* grid = openBudget();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(gridtest::rowCount(*grid), 14);
    ASSERT_EQ(gridtest::cellText(*grid, 7, ColSuggested), Money::fromCents(9'999'999).toCurrencyString());
    ASSERT_EQ(gridtest::cellText(*grid, 7, ColOverUnder), Money::fromCents(9'999'999).toCurrencyString());

    EXPECT_LE(window->activeChild()->parentWidget()->width(), window->findChild<QMdiArea*>()->viewport()->width());
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "the last columns need sideways scrolling";
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
    const int button = platform::cellButtonPicture(false).width();
    const QStringList cut = fitchecks::cutCells(*grid, {ColBudget, ColActual, ColPayments}, button);
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
}

// A new wedding has more categories than the window is tall: the grid scrolls, and still opens at
// its first category and first column with every column whole and every heading on screen.
TEST_P(MasterBudgetFitTest, ANewWeddingOpensAtItsFirstCategoryWithEveryColumnWhole)
{
    seedNewWedding();
    const int categories = static_cast<int>(db->value(QStringLiteral("SELECT count(*) FROM SPCategories")).toLongLong());
    ASSERT_GT(categories, 13);
    QTableView* grid = openBudget();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(gridtest::rowCount(*grid), categories + 1);
    QCoreApplication::processEvents();

    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "the last columns need sideways scrolling";
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0) << "opened below its first category";
    EXPECT_EQ(gridtest::currentRow(*grid), 0);
    EXPECT_EQ(grid->rowAt(0), 0);
    // The headings are the words themselves; the header wraps them (cutCells sees them whole).
    EXPECT_EQ(grid->model()->headerData(ColOverUnder - 1, Qt::Horizontal).toString(), QStringLiteral("Balance Due"));
    EXPECT_EQ(grid->model()->headerData(ColOverUnder, Qt::Horizontal).toString(), QStringLiteral("Amount Over/(Under) Budget"));
    const int button = platform::cellButtonPicture(false).width();
    const QStringList cut = fitchecks::cutCells(*grid, {ColBudget, ColActual, ColPayments}, button);
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (grid->isColumnHidden(column))
            continue;
        const QRect cell(grid->columnViewportPosition(column), 0, grid->columnWidth(column), 1);
        EXPECT_TRUE(grid->viewport()->rect().contains(cell.topLeft()) && grid->viewport()->rect().contains(cell.topRight()))
            << "column " << column << " is not whole on screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MasterBudgetFitTest, ::testing::Values(QSize(1024, 768), QSize(1920, 1080)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width());
                         });

} // namespace
