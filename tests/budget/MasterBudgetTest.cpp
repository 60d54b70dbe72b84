/*
 * Drives the master budget window and the suggested budget dialog through real widgets on a seeded
 * database. It covers keyboard and mouse on the grid, the cell and header buttons, the
 * vendor-required tick, delete, rename, add, and spreading a total by percentages. Message boxes
 * go through a scripted dialog seam that uses its queued answers in order, and whenShown answers a
 * modal dialog from inside that dialog's own event loop. The checks read both the grid's texts and
 * the stored columns.
 */
#include "budget/BudgetTestSupport.h"
#include "budget/frmMasterBudget.h"
#include "budget/frmSuggestedBudget.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "platform/GridTestSupport.h"
#include "platform/MoneyEdit.h"
#include "support/QueryText.h"
#include "support/RecordingHost.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <functional>

namespace {

// Column indexes of the master budget grid used here; column 0 holds the current-row marker.
constexpr int ColVendorRequired = 2, ColCategory = 3, ColSuggested = 4, ColBudget = 5, ColActual = 6;

using testsupport::control;

// Schedules answer for the next turn of the event loop, which is the loop of the modal dialog
// opened right after this call. It must therefore be called before the call that shows the dialog.
// seen, when given, records whether a modal of type T was active then, so a dialog that never
// opened can be told from one that was answered.
template <typename T>
void whenShown(std::function<void(T&)> answer, bool* seen = nullptr)
{
    QTimer::singleShot(0, [answer, seen] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (seen)
            *seen = window != nullptr;
        if (window)
            answer(*window);
    });
}

class MasterBudgetTest : public BudgetFixture {
protected:
    // Cake has a budget (type 0) and an actual-cost (type 1) worksheet; Flowers and Music have
    // only a budget worksheet. The percentages 12.5, 7 and 0 spread a total of 20000 as 2500, 1400
    // and 0, which is 19.5% and 3900 in all.
    void SetUp() override
    {
        BudgetFixture::SetUp();
        // Three categories, listed by name: Cake (no professionals), Flowers and Music (professionals).
        cake = addCategory(QStringLiteral("Cake"), false);
        cakeBudget = addSheet(cake, 0, QStringLiteral("Budget"));
        cakeActual = addSheet(cake, 1, QStringLiteral("Budget"));
        flowers = addCategory(QStringLiteral("Flowers"), true);
        flowersBudget = addSheet(flowers, 0, QStringLiteral("Budget"));
        music = addCategory(QStringLiteral("Music"), true);
        addSheet(music, 0, QStringLiteral("Budget"));
        run(QStringLiteral("UPDATE SPCategories SET PercentBgt = 12.5 WHERE CategoryID = :c"), {{":c", cake}});
        run(QStringLiteral("UPDATE SPCategories SET PercentBgt = 7 WHERE CategoryID = :c"), {{":c", flowers}});
        run(QStringLiteral("UPDATE SPCategories SET PercentBgt = 0 WHERE CategoryID = :c"), {{":c", music}});
    }

    void open()
    {
        // Load runs after show, so the grid lays out at the shown size. The window is made active
        // for the keyboard and pointer events sent later.
        window = std::make_unique<frmMasterBudget>();
        window->setEventID(1);
        window->resize(1024, 720);
        window->show();
        window->Load();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        grid = control<QTableView>(*window, QStringLiteral("vsfBudget"));
    }

    QString currentCategory() const
    {
        const int row = gridtest::currentRow(*grid);
        return row < 0 ? QStringLiteral("<none>") : gridtest::cellText(*grid, row, ColCategory);
    }

    // The point `fromRight` pixels left of the cell's right edge, in the viewport.
    QPoint nearRightEdge(int row, int column, int fromRight) const
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        return {cell.right() - fromRight, cell.center().y()};
    }

    QString column(const char* name, qint64 category) const
    {
        // ifnull makes a Null column read "0". Amounts come back as raw ten-thousandths, so 900000
        // is $90.00.
        return db->value(QStringLiteral("SELECT ifnull(%1, 0) FROM SPCategories WHERE CategoryID = :c").arg(QLatin1String(name)),
                         {{":c", category}})
            .toString();
    }

    qint64 cake = 0, cakeBudget = 0, cakeActual = 0, flowers = 0, flowersBudget = 0, music = 0;
    // host.tools and host.banners are read back for the Delete tool's state and the banner
    // requests. dialogs holds the queued answers and the texts that were shown.
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<frmMasterBudget> window;
    QTableView* grid = nullptr;
};

// The grid holds the three categories and a fourth Totals row, which Down, Ctrl+End and a click
// must all skip. The ">" marker in column 0 follows the current row.
TEST_F(MasterBudgetTest, TheTotalsRowNeverBecomesCurrent)
{
    open();
    ASSERT_EQ(gridtest::rowCount(*grid), 4);
    EXPECT_EQ(gridtest::cellText(*grid, 3, ColCategory), QStringLiteral("Totals:"));
    EXPECT_EQ(currentCategory(), QStringLiteral("Cake"));
    EXPECT_EQ(host.tools[QStringLiteral("btnDelete")], true);

    grid->setFocus();
    gridtest::setCurrentCell(*grid, 2, ColCategory);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(currentCategory(), QStringLiteral("Music")) << "Down reached the totals row";
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(gridtest::currentRow(*grid), 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(3, ColCategory)).center());
    EXPECT_EQ(currentCategory(), QStringLiteral("Music")) << "a click reached the totals row";
    EXPECT_EQ(gridtest::cellText(*grid, 2, 0), QStringLiteral(">"));
}

// The cell buttons sit at the right edge of the Budget and Actual cells: 3 and 10 pixels in are on
// a button, 40 pixels in is beside it. The Suggested heading has its own button, aimed at 4 pixels
// inside its right edge.
TEST_F(MasterBudgetTest, PointerAndTipShowOnlyOverTheButton)
{
    open();
    QWidget* cells = grid->viewport();
    const struct {
        const char* name;
        QWidget* widget;
        QPoint pos;
        bool hand;
        const char* tip;
    } cases[] = {
        {"on the Budget button", cells, nearRightEdge(1, ColBudget, 3), true, "Budget details for Flowers"},
        {"on the Actual button", cells, nearRightEdge(0, ColActual, 10), true, "Actual details for Cake"},
        {"beside the button", cells, nearRightEdge(1, ColBudget, 40), false, ""},
        {"a cell without button", cells, nearRightEdge(1, ColSuggested, 3), false, ""},
        {"the header button", grid->horizontalHeader()->viewport(),
         QPoint(grid->horizontalHeader()->sectionViewportPosition(ColSuggested) + grid->columnWidth(ColSuggested) - 4,
                grid->horizontalHeader()->height() / 2),
         true, "Suggested Budget Worksheet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseMove(c.widget, c.pos);
        // A move event is also sent straight to the widget, so it handles a pointer at exactly
        // this position.
        QMouseEvent move(QEvent::MouseMove, c.pos, c.widget->mapToGlobal(c.pos), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(c.widget, &move);
        EXPECT_EQ(c.widget->cursor().shape() == Qt::PointingHandCursor, c.hand);
        // A tip left from before reads as no tip here.
        QToolTip::showText(c.widget->mapToGlobal(c.pos), QStringLiteral("-"), c.widget);
        QHelpEvent help(QEvent::ToolTip, c.pos, c.widget->mapToGlobal(c.pos));
        QApplication::sendEvent(c.widget, &help);
        // A tip still reading "-" means the widget showed none for this position.
        const QString shown = QToolTip::isVisible() && QToolTip::text() != QLatin1String("-") ? QToolTip::text() : QString();
        EXPECT_EQ(shown, QString::fromUtf8(c.tip));
    }
}

// Flowers has no selected quote. A press beside the button or with the right button opens nothing.
// The left press on the button shows the notice and leaves the stored Actual and PaymentsMade at 5
// and 1.
TEST_F(MasterBudgetTest, ActualWithoutAChosenProfessionalShowsTheNoticeAndChangesNothing)
{
    run(QStringLiteral("UPDATE SPCategories SET Actual = 5, PaymentsMade = 1 WHERE CategoryID = :c"), {{":c", flowers}});
    open();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, nearRightEdge(1, ColActual, 40));
    EXPECT_TRUE(dialogs.messages.empty()) << "a press beside the button opened something";
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, nearRightEdge(1, ColActual, 3));
    EXPECT_TRUE(dialogs.messages.empty()) << "a right press opened something";
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, nearRightEdge(1, ColActual, 3));
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("You must first select a prefered wedding professional for Flowers before you can view "
                             "the actual quote!  To do this, click on the Wedding Professionals icon on the left and "
                             "then select the wedding professional that you will use for this category."));
    EXPECT_EQ(column("Actual", flowers) + QLatin1Char('|') + column("PaymentsMade", flowers), QStringLiteral("5|1"));
    EXPECT_EQ(currentCategory(), QStringLiteral("Flowers"));
}

TEST_F(MasterBudgetTest, SwitchingToTheCoupleCopiesTheBudgetLinesOnce)
{
    // Unticking Flowers copies these lines into one new actual-cost worksheet named Budget. Item,
    // Description and Tax carry over, while the copies read 0 for Price and Qty, Null for PaidBy
    // and 0 for Purchased. Budget is totalled again as 40 x 2 + 10 = 90, with no tax rate set,
    // stored as 900000. Actual and PaymentsMade go to 0.
    addLine(flowersBudget, QStringLiteral("A"), db::money(Money::whole(40)), 2, true);
    addLine(flowersBudget, QStringLiteral("B"), db::money(Money::whole(10)), 1);
    run(QStringLiteral("UPDATE Items SET PaidBy = 'Bride', Purchased = -1, Description = 'roses' WHERE Item = 'A'"));
    open();
    gridtest::setCheckState(*grid, 1, ColVendorRequired, Qt::Unchecked);
    QApplication::processEvents();
    EXPECT_EQ(db->value(QStringLiteral("SELECT group_concat(WorksheetType || ':' || CompanyName, ' ') FROM Vendors "
                                       "WHERE CategoryID = :c AND WorksheetType = 1"),
                        {{":c", flowers}})
                  .toString(),
              QStringLiteral("1:Budget"));
    const QStringList copied = testsupport::rowsText(
        *db,
        QStringLiteral("SELECT i.Item, ifnull(i.Description, ''), i.Price, i.Qty, i.Tax, ifnull(i.PaidBy, '-'), "
                       "i.Purchased FROM Items i JOIN Vendors v ON v.VendorID = i.VendorID "
                       "WHERE v.CategoryID = :c AND v.WorksheetType = 1 ORDER BY i.Item"),
        {{":c", flowers}});
    EXPECT_EQ(copied, (QStringList{QStringLiteral("A|roses|0|0|-1|-|0"), QStringLiteral("B||0|0|0|-|0")}));
    EXPECT_EQ(column("VendorRequired", flowers), QStringLiteral("0"));
    EXPECT_EQ(column("Actual", flowers), QStringLiteral("0"));
    EXPECT_EQ(column("PaymentsMade", flowers), QStringLiteral("0"));
    EXPECT_EQ(column("Budget", flowers), QStringLiteral("900000"));
    EXPECT_EQ(currentCategory(), QStringLiteral("Flowers"));

    // A category without professionals, ticked and unticked: its own worksheet is totalled again.
    run(QStringLiteral("UPDATE Vendors SET Tax = 8.25 WHERE VendorID = :v"), {{":v", cakeActual}});
    addLine(cakeActual, QStringLiteral("Cake"), db::money(money("99.99")), 1, true);
    gridtest::setCheckState(*grid, 0, ColVendorRequired, Qt::Checked);
    QApplication::processEvents();
    gridtest::setCheckState(*grid, 0, ColVendorRequired, Qt::Unchecked);
    QApplication::processEvents();
    EXPECT_EQ(column("Actual", cake), QStringLiteral("1082392"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Vendors WHERE CategoryID = :c AND WorksheetType = 1"),
                    {{":c", cake}}),
              1);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
}

TEST_F(MasterBudgetTest, DeletingLeavesTheNextCategoryCurrent)
{
    // The categories start as Cake, Flowers, Music, Zoo. Removing Flowers (row 1 of 4) leaves
    // Music at row 1. Removing Cake (row 0 of 3) leaves Music at row 0. Removing Zoo, the last of
    // two, leaves the row before it, Music, and removing Music, the only one, leaves none, as
    // rowAfterRemoving gives.
    const qint64 zoo = addCategory(QStringLiteral("Zoo"), true);
    open();
    const struct {
        const char* remove;
        const char* current;
    } cases[] = {{"Flowers", "Music"}, {"Cake", "Music"}, {"Zoo", "Music"}, {"Music", "<none>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remove);
        const int row = gridtest::rowShowing(*grid, ColCategory, QString::fromUtf8(c.remove));
        gridtest::setCurrentCell(*grid, row, ColCategory);
        // Each delete asks its question first, and the queued Yes answers it.
        dialogs.answers.push_back(platform::MsgAnswer::Yes);
        window->Delete();
        EXPECT_EQ(dialogs.lastText(), QStringLiteral("Are you sure that you want to delete the %1?").arg(QString::fromUtf8(c.remove)));
        EXPECT_EQ(currentCategory(), QString::fromUtf8(c.current));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SPCategories")), 0);
    // An empty Vendors table shows that worksheets go with their category. With no categories the
    // grid has no Totals row either, and the Delete tool is off.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Vendors")), 0) << "worksheets outlived their category";
    EXPECT_EQ(gridtest::rowCount(*grid), 0);
    EXPECT_EQ(host.tools[QStringLiteral("btnDelete")], false);
    (void)zoo;
}

// Enter on the question (the seam's unscripted answer) keeps the category: No is the default.
TEST_F(MasterBudgetTest, EnterOnTheDeleteQuestionKeepsTheCategory)
{
    open();
    const int row = gridtest::rowShowing(*grid, ColCategory, QStringLiteral("Flowers"));
    gridtest::setCurrentCell(*grid, row, ColCategory);
    const qint64 before = count(QStringLiteral("SELECT count(*) FROM SPCategories"));
    // No answer is queued, so the seam gives the default button, which must be No.
    window->Delete();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].defaultButton, platform::NoButton);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SPCategories")), before);
    EXPECT_EQ(currentCategory(), QStringLiteral("Flowers"));
}

TEST_F(MasterBudgetTest, SuggestedBudgetSpreadsTheTotalAndKeepsItOnlyAfterYes)
{
    open();
    // Each spread opens the dialog by the Suggested header button, types 20000 and checks the
    // shares. Clearing the total leaves the shares as they were, and setValue puts 20000 back
    // before finish runs.
    const auto spread = [&](std::function<void(QDialog&)> finish) {
        whenShown<frmSuggestedBudget>([finish](frmSuggestedBudget& d) {
            auto* total = control<platform::MoneyEdit>(d, QStringLiteral("cncBudget"));
            auto* rows = control<QTableWidget>(d, QStringLiteral("vsfSuggestedBudget"));
            total->setFocus();
            total->selectAll();
            QTest::keyClicks(total, QStringLiteral("20000"));
            EXPECT_EQ(rows->item(0, 3)->text(), Money::whole(2500).toCurrencyString());
            EXPECT_EQ(rows->item(1, 3)->text(), Money::whole(1400).toCurrencyString());
            EXPECT_EQ(rows->item(3, 1)->text(), QStringLiteral("Totals:"));
            EXPECT_EQ(rows->item(3, 2)->text(), QStringLiteral("19.5"));
            EXPECT_EQ(rows->item(3, 3)->text(), Money::whole(3900).toCurrencyString());
            total->clear();
            EXPECT_EQ(rows->item(0, 3)->text(), Money::whole(2500).toCurrencyString()) << "an empty total spread";
            total->setValue(Money::whole(20000));
            finish(d);
        });
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid->horizontalHeader()->sectionViewportPosition(ColSuggested)
                                     + grid->columnWidth(ColSuggested) - 4,
                                 grid->horizontalHeader()->height() / 2));
    };
    // "0" is what column() reads for the Null ABudget of a category that was never spread.
    const QString none = QStringLiteral("0");
    // OK then No, Cancel and the close box keep what was stored.
    for (const auto answer : {platform::MsgAnswer::Ok, platform::MsgAnswer::No, platform::MsgAnswer::Ok,
                              platform::MsgAnswer::Ok})
        dialogs.answers.push_back(answer);
    // The answers are used in order. Each of the three spreads draws one invalid-total notice,
    // answered Ok, and only the OK button asks the overwrite question, answered No here.
    spread([](QDialog& d) { control<QPushButton>(d, QStringLiteral("cmdOK"))->click(); });
    spread([](QDialog& d) { control<QPushButton>(d, QStringLiteral("cmdCancel"))->click(); });
    spread([](QDialog& d) { d.close(); });
    EXPECT_EQ(column("ABudget", cake), none);
    EXPECT_EQ(dialogs.messageTexts().count(QStringLiteral("You did not enter a valid total.  Please try again.")), 3);
    EXPECT_EQ(dialogs.messageTexts().count(QStringLiteral("Do you want to over write the existing Budget Orvelle values?")), 1);
    EXPECT_EQ(gridtest::cellText(*grid, 0, ColSuggested), Money().toCurrencyString());

    // This time the notice takes Ok and the overwrite question takes Yes, so the shares are
    // stored: 2500 and 1400 as 25000000 and 14000000 ten-thousandths. The grid shows them, with
    // 3900 in the Totals row, without a reload.
    dialogs.answers.push_back(platform::MsgAnswer::Ok);
    dialogs.answers.push_back(platform::MsgAnswer::Yes);
    spread([](QDialog& d) { control<QPushButton>(d, QStringLiteral("cmdOK"))->click(); });
    EXPECT_EQ(column("ABudget", cake), QStringLiteral("25000000"));
    EXPECT_EQ(column("ABudget", flowers), QStringLiteral("14000000"));
    EXPECT_EQ(gridtest::cellText(*grid, 0, ColSuggested), Money::whole(2500).toCurrencyString()) << "no reload after Yes";
    EXPECT_EQ(gridtest::cellText(*grid, 3, ColSuggested), Money::whole(3900).toCurrencyString());
}

// Letters typed into the total get the dialog's own sentence when the box is left; the focus stays
// in the box with the letters and nothing is spread.
TEST_F(MasterBudgetTest, LettersInTheSuggestedTotalAreRefusedWithTheDialogsSentence)
{
    // An ABudget of 10000 is $1.00, which must survive the refused entry.
    run(QStringLiteral("UPDATE SPCategories SET ABudget = 10000 WHERE CategoryID = :c"), {{":c", cake}});
    // refusals collects the messages shown while the dialog runs; the first must be the dialog's
    // refusal.
    testsupport::NestedLoopDialogs refusals;
    bool shown = false;
    whenShown<frmSuggestedBudget>(
        [](frmSuggestedBudget& d) {
            QApplication::setActiveWindow(&d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            auto* total = control<platform::MoneyEdit>(d, QStringLiteral("cncBudget"));
            auto* rows = control<QTableWidget>(d, QStringLiteral("vsfSuggestedBudget"));
            total->setFocus();
            total->selectAll();
            QTest::keyClicks(total, QStringLiteral("abc"));
            // Moving the focus to the shares grid leaves the box, which must be refused: the focus
            // stays and the letters are kept.
            rows->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            EXPECT_TRUE(total->hasFocus());
            EXPECT_EQ(total->text(), QStringLiteral("abc"));
            control<QPushButton>(d, QStringLiteral("cmdCancel"))->click();
        },
        &shown);
    // Edit is called statically and returns false after Cancel; shown proves the dialog actually
    // opened.
    EXPECT_FALSE(frmSuggestedBudget::Edit());
    ASSERT_TRUE(shown);
    ASSERT_FALSE(refusals.messages.empty());
    EXPECT_EQ(refusals.messages[0].text, QStringLiteral("You did not enter a valid total.  Please try again."));
    EXPECT_EQ(column("ABudget", cake), QStringLiteral("10000"));
}

TEST_F(MasterBudgetTest, DeleteWhileTheHeaderRowIsCurrentRemovesNothing)
{
    open();
    whenShown<frmSuggestedBudget>([](frmSuggestedBudget& d) { d.close(); });
    // Clicking the Suggested header button opens the dialog, closed at once here, and leaves the
    // grid with no current row. Delete then asks nothing and removes nothing.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(ColSuggested) + grid->columnWidth(ColSuggested) - 4,
                             grid->horizontalHeader()->height() / 2));
    EXPECT_EQ(gridtest::currentRow(*grid), -1);
    window->Delete();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SPCategories")), 3);
    // A screenshot is saved only when ORV_SCREENSHOTS names a folder.
    if (const QString folder = qEnvironmentVariable("ORV_SCREENSHOTS"); !folder.isEmpty())
        window->grab().save(folder + QStringLiteral("/master-budget.png"));
}

TEST_F(MasterBudgetTest, APercentageEditedRecomputesItsRowAndTheTotalsOnly)
{
    // Only Cake has a stored share, so the dialog opens with the sum $1.00. Music's percentage
    // (row 2) is edited to 10, giving 2000 of the 20000. The totals become 12.5 + 7 + 10 = 29.5%
    // and 2500 + 1400 + 2000 = 5900.
    run(QStringLiteral("UPDATE SPCategories SET ABudget = 10000 WHERE CategoryID = :c"), {{":c", cake}});
    whenShown<frmSuggestedBudget>([](frmSuggestedBudget& d) {
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* total = control<platform::MoneyEdit>(d, QStringLiteral("cncBudget"));
        EXPECT_EQ(total->value(), Money::whole(1)) << "the stored amounts' sum";
        total->setValue(Money::whole(20000));
        auto* rows = control<QTableWidget>(d, QStringLiteral("vsfSuggestedBudget"));
        rows->setFocus();
        rows->setCurrentCell(2, 2);
        rows->editItem(rows->item(2, 2));
        auto* editor = qobject_cast<QLineEdit*>(grid::openEditor(*rows));
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("10"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(rows->item(2, 3)->text(), Money::whole(2000).toCurrencyString());
        EXPECT_EQ(rows->item(3, 1)->text(), QStringLiteral("Totals:"));
        EXPECT_EQ(rows->item(3, 2)->text(), QStringLiteral("29.5"));
        EXPECT_EQ(rows->item(3, 3)->text(), Money::whole(5900).toCurrencyString());
        // Clicks on the category cell, a share cell and the Totals row keep the current cell in
        // the percentage column and off the Totals row.
        for (const auto& [row, column] : {std::pair{0, 1}, std::pair{1, 3}, std::pair{3, 2}}) {
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                              rows->visualRect(rows->model()->index(row, column)).center());
            EXPECT_EQ(rows->currentColumn(), 2) << row << "," << column;
            EXPECT_NE(rows->currentRow(), 3);
        }
        control<QPushButton>(d, QStringLiteral("cmdCancel"))->click();
    });
    // Cancel keeps Music's stored 0% and Cake's stored 10000.
    EXPECT_FALSE(frmSuggestedBudget::Edit());
    EXPECT_EQ(column("PercentBgt", music).toDouble(), 0.0);
    EXPECT_EQ(column("ABudget", cake), QStringLiteral("10000"));
}

TEST_F(MasterBudgetTest, RenameAddAndBanner)
{
    open();
    // Activation asks the host for a banner.
    EXPECT_FALSE(host.banners.empty()) << "no banner asked for on activation";

    // A name the database refuses keeps the old one; a good one is stored as typed.
    const auto rename = [&](int row, const QString& text) {
        grid->setFocus();
        gridtest::setCurrentCell(*grid, row, ColCategory);
        grid->edit(gridtest::cell(*grid, row, ColCategory));
        auto* editor = qobject_cast<QLineEdit*>(grid::openEditor(*grid));
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    };
    // Sixty-one characters is one over the limit, so both the cell and the stored column keep
    // Flowers.
    rename(1, QString(61, QLatin1Char('x')));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("An expense category may have at most 60 characters."));
    EXPECT_EQ(gridtest::cellText(*grid, 1, ColCategory), QStringLiteral("Flowers"));
    EXPECT_EQ(column("Category", flowers), QStringLiteral("Flowers"));
    // The typed text stays for correcting; the database's own refusal gives the old name back.
    run(QStringLiteral("CREATE TRIGGER forced BEFORE UPDATE OF Category ON SPCategories WHEN NEW.Category = 'Bad' "
                       "BEGIN SELECT RAISE(ABORT, 'forced failure'); END"));
    // After the refusal the editor is still open with the typed text, so it is fetched again
    // rather than reopened.
    QWidget* typed = grid::openEditor(*grid);
    ASSERT_NE(typed, nullptr);
    qobject_cast<QLineEdit*>(typed)->setText(QStringLiteral("Bad"));
    QTest::keyClick(typed, Qt::Key_Return);
    QApplication::processEvents();
    // The database's refusal gets the window's sentence with the reason on the following lines,
    // and the cell shows the old name again.
    EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("The category could not be renamed to Bad.\n")));
    EXPECT_EQ(gridtest::cellText(*grid, 1, ColCategory), QStringLiteral("Flowers"));
    // The trailing spaces are stored: the name is kept exactly as typed.
    rename(1, QStringLiteral("Florist  "));
    EXPECT_EQ(column("Category", flowers), QStringLiteral("Florist  "));

    // The add dialog is answered through its name box and its first button. The new category
    // becomes current, and the grid grows to four categories plus Totals.
    whenShown<QDialog>([](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtCtgry"))->setText(QStringLiteral("Bakery"));
        d.findChild<QPushButton*>(QStringLiteral("cmdButton(0)"))->click();
    });
    window->Add();
    EXPECT_EQ(currentCategory(), QStringLiteral("Bakery"));
    EXPECT_EQ(gridtest::rowCount(*grid), 5);
}

// Cells are filled in bulk; a text set afterwards must still reach the grid and be what it shows,
// and setting the same text again changes nothing, as with any cell.
TEST_F(MasterBudgetTest, CellsTakeTextsSetAfterTheFill)
{
    // Setting a cell to the text it already has must send no dataChanged. A new text sends exactly
    // one, reads back in the display and edit roles with its alignment intact, and setting it
    // again sends none.
    open();
    int changes = 0;
    QObject::connect(grid->model(), &QAbstractItemModel::dataChanged, grid, [&] { ++changes; });
    struct Case {
        int row;
        int column;
        QString text;
    };
    const Case cases[] = {
        {1, ColCategory, QStringLiteral("Florist")},
        {0, ColSuggested, QStringLiteral("$1.00")},
        {2, ColBudget, QStringLiteral("$2.00")},
    };
    for (const Case& c : cases) {
        const QModelIndex cell = gridtest::cell(*grid, c.row, c.column);
        const QString before = cell.data().toString();
        const QVariant alignment = cell.data(Qt::TextAlignmentRole);
        grid->model()->setData(cell, before);
        EXPECT_EQ(changes, 0) << c.row << "," << c.column << ": the same text told as a change";
        grid->model()->setData(cell, c.text);
        EXPECT_EQ(changes, 1) << c.row << "," << c.column << ": the grid not told";
        EXPECT_EQ(grid->model()->data(grid->model()->index(c.row, c.column)).toString(), c.text);
        EXPECT_EQ(cell.data(Qt::EditRole).toString(), c.text);
        EXPECT_EQ(cell.data(Qt::TextAlignmentRole), alignment) << "the alignment lost with the text";
        grid->model()->setData(cell, c.text);
        EXPECT_EQ(changes, 1);
        changes = 0;
    }
    // The Budget cell keeps its button picture after its text changed.
    EXPECT_TRUE(grid::hasCellPicture(*grid, 2, ColBudget)) << "the blue button lost with the text";
    EXPECT_EQ(gridtest::cellText(*grid, 3, ColCategory), QStringLiteral("Totals:"));
}

// The window may go while a name is being typed; what was typed is dropped without a word.
TEST_F(MasterBudgetTest, GoesWhileANameIsTyped)
{
    // Closing the window with the category editor open and "Florist" typed must leave the stored
    // name as Flowers and show no message.
    open();
    grid->setFocus();
    gridtest::setCurrentCell(*grid, 1, ColCategory);
    grid->edit(gridtest::cell(*grid, 1, ColCategory));
    auto* editor = qobject_cast<QLineEdit*>(grid::openEditor(*grid));
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->setText(QStringLiteral("Florist"));
    QApplication::processEvents();
    // The window is destroyed while its editor is still open.
    window.reset();
    QApplication::processEvents();
    EXPECT_EQ(column("Category", flowers), QStringLiteral("Flowers"));
    EXPECT_TRUE(dialogs.lastText().isEmpty()) << dialogs.lastText().toStdString();
}

} // namespace
