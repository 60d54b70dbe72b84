// The budget's dialogs as they open: amounts up to $99,999.99 whole in the worksheet editor's
// grid and boxes, every category and the totals of the suggested budget on screen at once.
#include "budget/BudgetTestSupport.h"
#include "budget/FitChecks.h"
#include "budget/frmQuote.h"
#include "budget/frmSuggestedBudget.h"
#include "platform/DialogSeam.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using testsupport::control;

// Runs `look` on the modal dialog once it is on screen, then closes it with `closeButton`.
void whenShown(const QString& closeButton, std::function<void(QWidget&)> look, bool* seen)
{
    // A zero-delay timer runs only once the event loop turns, which happens inside the modal exec
    // that the following Edit call opens, so this must be called before that call.
    QTimer::singleShot(0, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        *seen = dialog != nullptr;
        if (!dialog)
            return;
        // Lets pending layout and painting settle before anything is measured.
        QApplication::processEvents();
        look(*dialog);
        // Clicking the close button ends the modal exec, so the Edit call under test returns.
        control<QPushButton>(*dialog, closeButton)->click();
    });
}

class BudgetDialogsFitTest : public BudgetFixture {
protected:
    platform::ScriptedDialogs dialogs;
};

// At the size it opens with, on either tab and on the actual costs with their Purchased column.
TEST_F(BudgetDialogsFitTest, TheWorksheetEditorShowsEveryAmountWhole)
{
    const qint64 hall = addCategory(QStringLiteral("Reception"), false);
    const qint64 budgetSheet = addSheet(hall, 0, QStringLiteral("Budget"));
    addSheet(hall, 1, QStringLiteral("Budget"));
    // 9,999,999 cents is $99,999.99, the widest amount checked; a quantity of 1 keeps the total
    // equal to the unit price, which the two text checks below rely on.
    addLine(budgetSheet, QStringLiteral("Site Rental"), db::money(Money::fromCents(9'999'999)), 1);
    addLine(budgetSheet, QStringLiteral("Dinner"), db::money(Money::fromCents(10'935)), 102);
    // Deposit and both payments take the same widest amount, so the boxes on the tabs are checked
    // at full width.
    run(QStringLiteral("UPDATE Vendors SET Deposit = :a, Pay1 = :a, Pay2 = :a WHERE VendorID = :v"),
        {{":a", db::money(Money::fromCents(9'999'999))}, {":v", budgetSheet}});
    const QString widest = Money::fromCents(9'999'999).toCurrencyString();
    for (const char* key : {"Budget", "Actual"}) {
        SCOPED_TRACE(key);
        bool seen = false;
        whenShown(QStringLiteral("cmdButtons(3)"), [&](QWidget& dialog) {
            auto* grid = control<QTableWidget>(dialog, QStringLiteral("vsfItems"));
            // Only the Budget key has the rental line, so only it checks the grid's texts.
            if (QLatin1String(key) == QLatin1String("Budget")) {
                const auto rental = grid->findItems(QStringLiteral("Site Rental"), Qt::MatchExactly);
                ASSERT_EQ(rental.size(), 1);
                ASSERT_EQ(grid->item(rental.front()->row(), ColUnitPrice)->text(), widest);
                ASSERT_EQ(grid->item(rental.front()->row(), ColTotal)->text(), widest);
            }
            const QStringList cut = fitchecks::cutCells(*grid);
            EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
            EXPECT_TRUE(fitchecks::cutAmounts(dialog).isEmpty())
                << qPrintable(fitchecks::cutAmounts(dialog).join(QLatin1Char('\n')));
            auto* tabs = control<QTabWidget>(dialog, QStringLiteral("tabQuote"));
            // The second tab is checked only when it is enabled, since it cannot be opened
            // otherwise.
            if (tabs->isTabEnabled(1)) {
                tabs->setCurrentIndex(1);
                QApplication::processEvents();
                EXPECT_TRUE(fitchecks::cutAmounts(dialog).isEmpty())
                    << qPrintable(fitchecks::cutAmounts(dialog).join(QLatin1Char('\n')));
            }
        }, &seen);
        // This call blocks until the timer's click closes the dialog.
        frmQuote::Edit(QStringLiteral("Reception"), hall, 0, QString::fromLatin1(key));
        EXPECT_TRUE(seen);
    }
}

// The thirteen categories of a new wedding and the totals row below them, without scrolling.
TEST_F(BudgetDialogsFitTest, TheSuggestedBudgetShowsItsTotalsRowWithoutScrolling)
{
    for (const char* name : {"Attire", "Ceremony", "Favors & Gifts", "Flowers", "Miscellaneous", "Music", "Photography",
                             "Reception", "Rings", "Stationery", "Transportation", "Videography", "Wedding Cake"})
        addCategory(QString::fromLatin1(name), false);
    bool seen = false;
    whenShown(QStringLiteral("cmdCancel"), [](QWidget& dialog) {
        auto* grid = control<QTableWidget>(dialog, QStringLiteral("vsfSuggestedBudget"));
        // 13 categories plus the totals row give 14 rows; row 13 is the totals.
        ASSERT_EQ(grid->rowCount(), 14);
        // A scroll bar maximum of 0 means every row fits in the viewport.
        EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0) << "the totals row needs scrolling";
        const QRect totals = grid->visualItemRect(grid->item(13, 1));
        EXPECT_TRUE(grid->viewport()->rect().contains(totals)) << "the totals row is not wholly on screen";
        // The whole dialog frame must also fit the screen's available height.
        EXPECT_LE(dialog.frameGeometry().height(), dialog.screen()->availableGeometry().height());
    }, &seen);
    frmSuggestedBudget::Edit(nullptr);
    EXPECT_TRUE(seen);
}

} // namespace
