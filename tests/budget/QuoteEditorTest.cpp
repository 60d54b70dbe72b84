/*
 * Drives the frmQuote editor, and the frmAddItems dialog it opens, as a user would through the
 * blocking frmQuote::Edit call. Edit runs its own modal loop, so each test first queues the user's
 * actions with whenShownAndActive. The queued callback finds the modal window, types into its grid
 * and boxes with typeInto and QTest, and ends it with a cmdButtons press or a close. Only after
 * Edit returns does the test check the result, the Items, Vendors and SPCategories rows, and the
 * messages caught by ScriptedDialogs, ModalMessageBoxes or NestedLoopDialogs.
 */
#include "budget/BudgetTestSupport.h"
#include "budget/frmAddItems.h"
#include "budget/frmQuote.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "platform/HelpSeam.h"
#include "platform/MoneyEdit.h"
#include "platform/NullableDateTimeEdit.h"
#include "platform/RateEdit.h"
#include "support/ModalMessageBoxes.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string_view>

namespace {

using testsupport::control;

QPushButton* button(QWidget& window, int index)
{
    // Indexes as the tests use them: 0 adds a line through frmAddItems, 1 acts on the current line
    // through frmAddItems and is disabled without lines, 2 closes keeping the changes so Edit
    // returns true, 3 closes dropping them so Edit returns false, and 4 opens help.
    return control<QPushButton>(window, QStringLiteral("cmdButtons(%1)").arg(index));
}

// Runs `answer` on the modal window of type T once it is up and active; `seen` tells whether one came.
template <typename T>
void whenShownAndActive(std::function<void(T&)> answer, bool* seen = nullptr)
{
    // A zero timer fires only once an event loop runs, here the modal loop Edit starts. It must
    // therefore be queued before Edit, or before the click that opens a nested dialog; it runs
    // once, against whatever modal window is up then.
    QTimer::singleShot(0, [answer, seen] {
        // With no modal window up, or one of another type, the cast gives null, so seen becomes
        // false and the answer is skipped; the no-chosen-professional test relies on this.
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (seen)
            *seen = window != nullptr;
        if (!window)
            return;
        // Key clicks sent to the window handle reach the focus widget only in the active window,
        // so activation is forced and waited for before answering.
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window))
            ADD_FAILURE() << "the window did not become active";
        answer(*window);
    });
}

// Types `text` into the cell as the user does and leaves it with `key`.
void typeInto(QTableWidget& grid, int row, int column, const QString& text, Qt::Key key = Qt::Key_Return)
{
    // As for a user, the grid holds the focus and the cell is current before editing, so the key
    // that ends the edit acts from this cell.
    grid.setFocus();
    grid.setCurrentCell(row, column);
    grid.editItem(grid.item(row, column));
    auto* editor = qobject_cast<QLineEdit*>(grid::openEditor(grid));
    // An ASSERT in a void helper only returns from the helper; the calling test goes on with the
    // failure recorded.
    ASSERT_NE(editor, nullptr);
    // Selecting all makes the typed text replace the cell's old text. An empty text deletes the
    // selection instead, since typing nothing would leave the old text in place.
    editor->selectAll();
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
    // Return, or the given key, commits the edit and runs the grid's checks. A refused value
    // leaves the editor open, which callers test through grid::openEditor.
    QTest::keyClick(editor, key);
    // Lets the handling queued by the commit run before the caller reads the grid or the totals.
    QApplication::processEvents();
}

class QuoteEditorTest : public BudgetFixture {
protected:
    void SetUp() override
    {
        // Flowers gets a Budget worksheet (type 0) and an Actual Amounts worksheet (type 1). Hall
        // gets a Budget worksheet and two type-2 quotes, of which only Acme is passed true, the
        // mark the no-chosen test clears through Vendors.Selected.
        BudgetFixture::SetUp();
        flowers = addCategory(QStringLiteral("Flowers"), false);
        flowersBudget = addSheet(flowers, 0, QStringLiteral("Budget"));
        flowersActual = addSheet(flowers, 1, QStringLiteral("Actual Amounts"), true);
        hall = addCategory(QStringLiteral("Hall"), true);
        hallBudget = addSheet(hall, 0, QStringLiteral("Budget"));
        acme = addSheet(hall, 2, QStringLiteral("Acme"), true);
        other = addSheet(hall, 2, QStringLiteral("Other Hall"));
    }

    Money stored(const char* column, qint64 category) const
    {
        // The column name is pasted into the SQL text, so only the fixed names these tests use
        // (Budget, Actual, PaymentsMade) go in; the category id is bound.
        return db::toMoney(db->value(QStringLiteral("SELECT %1 FROM SPCategories WHERE CategoryID = :c")
                                         .arg(QLatin1String(column)),
                                     {{":c", category}}));
    }

    qint64 itemsOn(qint64 vendorId) const
    {
        return count(QStringLiteral("SELECT count(*) FROM Items WHERE VendorID = :v"), {{":v", vendorId}});
    }

    // Ids of the rows made in SetUp; zero until then.
    qint64 flowers = 0, flowersBudget = 0, flowersActual = 0, hall = 0, hallBudget = 0, acme = 0, other = 0;
    // Catches every message the editor shows, with its text and icon, and answers questions from
    // its answers list in order.
    platform::ScriptedDialogs dialogs;
};

TEST_F(QuoteEditorTest, TypedLineWithTaxAndTipGivesTheStoredBudget)
{
    addLine(flowersBudget, QStringLiteral("Bouquet"), db::money(Money()), 0);
    whenShownAndActive<frmQuote>([](frmQuote& w) {
        auto* grid = control<QTableWidget>(w, QStringLiteral("vsfItems"));
        // 100 at quantity 2 is a 200 subtotal. With both boxes ticked, 8.25% tax (16.5) and 15%
        // tip (30) make the 46.5 and 246.5 checked below, while column 9 still shows the untaxed
        // 200.
        typeInto(*grid, 0, ColUnitPrice, QStringLiteral("100"));
        typeInto(*grid, 0, ColQty, QStringLiteral("2"));
        grid->item(0, ColTax)->setCheckState(Qt::Checked);
        grid->item(0, ColTip)->setCheckState(Qt::Checked);
        auto* tax = control<platform::RateEdit>(w, QStringLiteral("dblTax"));
        // The tax rate is typed key by key while the tip is set through setValue, so the totals
        // must follow both kinds of change.
        tax->setFocus();
        tax->selectAll();
        QTest::keyClicks(tax, QStringLiteral("8.25"));
        control<platform::RateEdit>(w, QStringLiteral("dblTip"))->setValue(15);
        EXPECT_EQ(control<platform::MoneyEdit>(w, QStringLiteral("cncTaxTip"))->value(), money("46.5"));
        EXPECT_EQ(control<platform::MoneyEdit>(w, QStringLiteral("cncTtl"))->value(), money("246.5"));
        EXPECT_EQ(grid->item(0, 9)->text(), Money::whole(200).toCurrencyString());
        // A screenshot is saved only when ORV_SCREENSHOTS names a folder.
        if (const QString folder = qEnvironmentVariable("ORV_SCREENSHOTS"); !folder.isEmpty())
            w.grab().save(folder + QStringLiteral("/quote-items.png"));
        button(w, 2)->click();
    });
    // Vendor 0 with the key Budget lets the mode choose the worksheet; Edit returns only after the
    // queued callback has pressed button 2.
    EXPECT_TRUE(frmQuote::Edit(QStringLiteral("Flowers"), flowers, 0, QStringLiteral("Budget")));
    EXPECT_EQ(stored("Budget", flowers), money("246.5"));
    EXPECT_EQ(db->value(QStringLiteral("SELECT Tax || '|' || Tip FROM Vendors WHERE VendorID = :v"), {{":v", flowersBudget}})
                  .toString(),
              QStringLiteral("8.25|15.0"));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
}

TEST_F(QuoteEditorTest, EachModeOpensItsWorksheetCaptionAndTabs)
{
    // Each worksheet a mode should open gets one line, so the first grid item shows which
    // worksheet was opened.
    addLine(flowersActual, QStringLiteral("XXX"), db::money(Money::whole(5)), 1);
    addLine(acme, QStringLiteral("Room"), db::money(Money::whole(900)), 1);
    addLine(other, QStringLiteral("Ballroom"), db::money(Money::whole(700)), 1);
    // Flowers has no quotes, so Actual and Payments both open its Actual Amounts worksheet, with
    // the Purchased column and no payments tab. On Hall they open the chosen quote, Acme, with the
    // payments tab, which Payments also makes current. An empty key with a vendor id opens that
    // quote.
    const struct {
        const char* key;
        qint64* category;
        qint64* vendorId;
        const char* caption;
        const char* firstItem;
        bool paymentsTab;
        int currentTab;
        bool purchased;
    } cases[] = {
        {"Budget", &flowers, nullptr, "Budget for Flowers", nullptr, false, 0, false},
        {"Actual", &flowers, nullptr, "Actual Costs for Flowers", "XXX", false, 0, true},
        {"Payments", &flowers, nullptr, "Actual Costs for Flowers", "XXX", false, 0, true},
        {"Actual", &hall, nullptr, "Quote from Acme for Hall", "Room", true, 0, false},
        {"Payments", &hall, nullptr, "Quote from Acme for Hall", "Room", true, 1, false},
        {"", &hall, &other, "Quote from Other Hall for Hall", "Ballroom", true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.caption);
        bool seen = false;
        whenShownAndActive<frmQuote>(
            [&c](frmQuote& w) {
                EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.caption));
                auto* tabs = control<QTabWidget>(w, QStringLiteral("tabQuote"));
                EXPECT_EQ(tabs->tabText(1), QStringLiteral("Delivery and Payment Information"));
                EXPECT_EQ(tabs->isTabEnabled(1), c.paymentsTab);
                EXPECT_EQ(tabs->currentIndex(), c.currentTab);
                auto* grid = control<QTableWidget>(w, QStringLiteral("vsfItems"));
                EXPECT_EQ(!grid->isColumnHidden(ColPurchased), c.purchased);
                EXPECT_EQ(grid->rowCount() > 0 ? grid->item(0, ColItem)->text() : QString(),
                          c.firstItem ? QString::fromUtf8(c.firstItem) : QString());
                // The current-line button is enabled only when the grid has lines, and Flowers'
                // Budget worksheet has none.
                EXPECT_EQ(button(w, 1)->isEnabled(), c.firstItem != nullptr);
                EXPECT_GE(w.width(), w.minimumWidth());
                button(w, 2)->click();
            },
            &seen);
        // Every case closes with button 2, so each pass saves the worksheet it opened and returns
        // true.
        EXPECT_TRUE(frmQuote::Edit(**&c.category == flowers ? QStringLiteral("Flowers") : QStringLiteral("Hall"),
                                   *c.category, c.vendorId ? *c.vendorId : 0, QString::fromUtf8(c.key)));
        EXPECT_TRUE(seen);
    }
    // The XXX line added above must still be there after the passes that saved its worksheet.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Items WHERE Item = 'XXX'")), 1) << "a real XXX line went";
    // The quote that is not the chosen one leaves the category's totals alone; the chosen one sets them.
    EXPECT_EQ(stored("Actual", hall), Money::whole(900));
    // Flowers' Actual is its one line, 5 × 1.
    EXPECT_EQ(stored("Actual", flowers), Money::whole(5));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
}

TEST_F(QuoteEditorTest, NoChosenProfessionalShowsTheNoticeAndWritesNothing)
{
    // With Acme unmarked, Hall has no chosen quote; the stored 77 and 7 show whether Edit touched
    // the totals.
    run(QStringLiteral("UPDATE Vendors SET Selected = 0 WHERE VendorID = :v"), {{":v", acme}});
    run(QStringLiteral("UPDATE SPCategories SET Actual = 77, PaymentsMade = 7 WHERE CategoryID = :c"), {{":c", hall}});
    // seen starts true, so only the callback finding no modal frmQuote can turn it false.
    bool seen = true;
    whenShownAndActive<frmQuote>([](frmQuote& w) { w.close(); }, &seen);
    EXPECT_FALSE(frmQuote::Edit(QStringLiteral("Hall"), hall, 0, QStringLiteral("Actual")));
    // No modal loop ran, so the queued callback runs only here.
    QApplication::processEvents();
    EXPECT_FALSE(seen);
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("You must first select a prefered wedding professional for Hall before you can view the "
                             "actual quote!  To do this, click on the Wedding Professionals icon on the left and then "
                             "select the wedding professional that you will use for this category."));
    EXPECT_EQ(dialogs.messages.back().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(db->value(QStringLiteral("SELECT Actual || '|' || PaymentsMade FROM SPCategories WHERE CategoryID = :c"),
                        {{":c", hall}})
                  .toString(),
              QStringLiteral("77|7"));
}

TEST_F(QuoteEditorTest, LinesAddedToEveryWorksheetGoAgainOnCancelAndTheTotalsAreStillRecomputed)
{
    addLine(hallBudget, QStringLiteral("Room"), db::money(Money::whole(10)), 3);
    // Budget is set to 1 beforehand, so the 30 (10 × 3) found after Cancel can come only from the
    // recompute on closing.
    run(QStringLiteral("UPDATE SPCategories SET Budget = 1 WHERE CategoryID = :c"), {{":c", hall}});
    const qint64 before[] = {itemsOn(hallBudget), itemsOn(acme), itemsOn(other)};
    whenShownAndActive<frmQuote>([this](frmQuote& w) {
        // Queued before button 0 is clicked, so it answers the frmAddItems that click opens;
        // chkAll asks for Chairs on every worksheet of Hall.
        whenShownAndActive<frmAddItems>([](frmAddItems& d) {
            control<QLineEdit>(d, QStringLiteral("txtItem"))->setText(QStringLiteral("Chairs"));
            control<QCheckBox>(d, QStringLiteral("chkAll"))->setChecked(true);
            control<QPushButton>(d, QStringLiteral("cmdButton(0)"))->click();
        });
        button(w, 0)->click();
        auto* grid = control<QTableWidget>(w, QStringLiteral("vsfItems"));
        // The new line is row 0, before Room, and is made current at column 6.
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->currentRow(), 0);
        EXPECT_EQ(grid->item(0, ColItem)->text(), QStringLiteral("Chairs"));
        EXPECT_EQ(grid->currentColumn(), 6);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Items WHERE Item = 'Chairs'")), 0)
            << "the editor's lines were visible before OK";
        button(w, 3)->click();
    });
    // Button 3 drops the additions on every worksheet, so each count returns to its value from
    // before the edit.
    EXPECT_FALSE(frmQuote::Edit(QStringLiteral("Hall"), hall, 0, QStringLiteral("Budget")));
    EXPECT_EQ(itemsOn(hallBudget), before[0]);
    EXPECT_EQ(itemsOn(acme), before[1]);
    EXPECT_EQ(itemsOn(other), before[2]);
    EXPECT_EQ(stored("Budget", hall), Money::whole(30)) << "Cancel skipped the closing recompute";
}

// After Add the focus is where the grid marks the new line: typed text becomes its description,
// and a space no longer presses Add again.
TEST_F(QuoteEditorTest, AfterAddTheTypedTextIsTheNewLinesDescription)
{
    addLine(flowersBudget, QStringLiteral("Bouquet"), db::money(Money::whole(1)), 1);
    whenShownAndActive<frmQuote>([](frmQuote& w) {
        auto* grid = control<QTableWidget>(w, QStringLiteral("vsfItems"));
        whenShownAndActive<frmAddItems>([](frmAddItems& d) {
            QTest::keyClicks(control<QLineEdit>(d, QStringLiteral("txtItem")), QStringLiteral("Corsage"));
            QTest::keyClick(d.windowHandle(), Qt::Key_Return);
        });
        // A real mouse press, unlike click(), moves the focus onto the Add button, so this checks
        // that the editor then puts the focus on the grid.
        QTest::mouseClick(button(w, 0), Qt::LeftButton);
        // The window is active again once the dialog has gone, as the window manager makes it.
        QApplication::setActiveWindow(&w);
        const bool focused = QTest::qWaitFor([grid] { return grid->hasFocus(); });
        EXPECT_TRUE(focused) << "the focus stayed on "
                             << qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                      : QStringLiteral("nothing"));
        EXPECT_EQ(grid->item(grid->currentRow(), ColItem)->text(), QStringLiteral("Corsage"));
        EXPECT_EQ(grid->currentColumn(), ColDescription);
        // Typed only where it cannot press Add again (a second dialog would wait for ever).
        if (focused) {
            // Keys go to the window and so reach whatever holds the focus. In the grid, the first
            // key starts an edit of the description cell, and the space stays in the text.
            for (const char key : std::string_view("Pink roses"))
                QTest::keyClick(w.windowHandle(), key);
            QTest::keyClick(w.windowHandle(), Qt::Key_Return);
            EXPECT_EQ(grid->item(grid->currentRow(), ColDescription)->text(), QStringLiteral("Pink roses"));
        }
        button(w, 2)->click();
    });
    // Button 2 saves, so the description typed into the grid is found on the Corsage row of
    // Flowers' Budget worksheet.
    EXPECT_TRUE(frmQuote::Edit(QStringLiteral("Flowers"), flowers, 0, QStringLiteral("Budget")));
    EXPECT_EQ(db->value(QStringLiteral("SELECT Description FROM Items WHERE VendorID = :v AND Item = 'Corsage'"),
                        {{":v", flowersBudget}})
                  .toString(),
              QStringLiteral("Pink roses"));
}

TEST_F(QuoteEditorTest, TheCloseBoxAsksOnlyAfterAChange)
{
    const QString question =
        QStringLiteral("You have made changes.  Would you like to save the changes that you have made?");
    // Unchanged: no question, nothing kept.
    whenShownAndActive<frmQuote>([](frmQuote& w) { w.close(); });
    EXPECT_FALSE(frmQuote::Edit(QStringLiteral("Hall"), hall, 0, QStringLiteral("Payments")));
    EXPECT_TRUE(dialogs.messages.empty());

    // A note typed, then the close box: No drops it, Yes keeps it.
    for (const auto answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        // The answer is queued before Edit so that the close-box question takes it.
        dialogs.answers.push_back(answer);
        whenShownAndActive<frmQuote>([](frmQuote& w) {
            auto* notes = control<QPlainTextEdit>(w, QStringLiteral("txtGeneral(2)"));
            notes->setFocus();
            // The two spaces check that the note is stored exactly as typed.
            QTest::keyClicks(notes, QStringLiteral(" Call  Tuesday"));
            w.close();
        });
        // No closes without saving, so Edit returns false; Yes saves, so Edit returns true.
        EXPECT_EQ(frmQuote::Edit(QStringLiteral("Hall"), hall, 0, QStringLiteral("Payments")),
                  answer == platform::MsgAnswer::Yes);
        EXPECT_EQ(dialogs.lastText(), question);
        EXPECT_EQ(dialogs.messages.back().icon, platform::MsgIcon::Question);
        EXPECT_EQ(db->value(QStringLiteral("SELECT Notes FROM Vendors WHERE VendorID = :v"), {{":v", acme}}).toString(),
                  answer == platform::MsgAnswer::Yes ? QStringLiteral(" Call  Tuesday") : QString());
    }
}

TEST_F(QuoteEditorTest, GridRefusalsKeepTheStoredLine)
{
    // Roses is 3 × 12 = 36 and Tulips 2 × 10 = 20; each refusal below must leave these lines as
    // stored.
    addLine(flowersActual, QStringLiteral("Roses"), db::money(Money::whole(3)), 12);
    addLine(flowersActual, QStringLiteral("Tulips"), db::money(Money::whole(2)), 10);
    whenShownAndActive<frmQuote>([](frmQuote& w) {
        auto* grid = control<QTableWidget>(w, QStringLiteral("vsfItems"));
        // Text that is no number is refused, and the editor stays open holding it; Escape then
        // drops the edit.
        typeInto(*grid, 0, ColQty, QStringLiteral("two"));
        QWidget* refused = grid::openEditor(*grid);
        ASSERT_NE(refused, nullptr) << "the refused edit closed";
        EXPECT_EQ(qobject_cast<QLineEdit*>(refused)->text(), QStringLiteral("two"));
        QTest::keyClick(refused, Qt::Key_Escape);
        // 76 characters is one past the 75 allowed, which gives the second message.
        typeInto(*grid, 1, ColItem, QString(76, QLatin1Char('t')));
        QTest::keyClick(grid::openEditor(*grid), Qt::Key_Escape);
        // roses matches Roses on row 0 when case is ignored, so the rename is refused and the cell
        // keeps Tulips.
        typeInto(*grid, 1, ColItem, QStringLiteral("roses"));
        EXPECT_EQ(grid->item(1, ColItem)->text(), QStringLiteral("Tulips"));
        // An emptied price is accepted as zero, leaving the subtotal at Tulips' 20.
        typeInto(*grid, 0, ColUnitPrice, QString());
        EXPECT_EQ(control<platform::MoneyEdit>(w, QStringLiteral("cncSubTtl"))->value(), Money::whole(20));
        button(w, 2)->click();
    });
    EXPECT_TRUE(frmQuote::Edit(QStringLiteral("Flowers"), flowers, 0, QStringLiteral("Actual")));
    ASSERT_EQ(dialogs.messages.size(), 3u) << dialogs.messageTexts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("A numeric value is required for this field"));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(dialogs.messages[1].text, QStringLiteral("An expense item may have at most 75 characters."));
    EXPECT_EQ(dialogs.messages[2].text,
              QStringLiteral("This worksheet already has an item named roses.  Please enter another name."));
    // Prices are stored raw at four decimal places, so Tulips' 2 reads 20000 and Roses' emptied
    // price reads 0.
    EXPECT_EQ(db->value(QStringLiteral("SELECT group_concat(Item || ':' || Price || ':' || Qty, ' ') FROM "
                                       "(SELECT * FROM Items WHERE VendorID = :v ORDER BY Item)"),
                        {{":v", flowersActual}})
                  .toString(),
              QStringLiteral("Roses:0:12.0 Tulips:20000:10.0"));
    EXPECT_EQ(stored("Actual", flowers), Money::whole(20));
}

// A price or quantity whose amounts would pass what Money holds is refused in the cell, where the
// typed text stays for correcting; nothing wraps round into the stored totals.
TEST_F(QuoteEditorTest, AmountsPastWhatMoneyHoldsAreRefusedAndNeverWrap)
{
    addLine(flowersBudget, QStringLiteral("Bouquet"), db::money(Money::whole(1)), 1);
    testsupport::NestedLoopDialogs refusals;
    whenShownAndActive<frmQuote>([](frmQuote& w) {
        auto* grid = control<QTableWidget>(w, QStringLiteral("vsfItems"));
        const struct {
            int column;
            const char* typed;
        } refused[] = {
            {ColQty, "1e20"}, {ColQty, "1e15"}, {ColQty, "-1e18"},
        };
        // At the line's price of 1, each of these quantities is refused with the editor still open
        // and the typed text kept.
        for (const auto& c : refused) {
            SCOPED_TRACE(c.typed);
            typeInto(*grid, 0, c.column, QString::fromLatin1(c.typed));
            auto* editor = qobject_cast<QLineEdit*>(grid::openEditor(*grid));
            ASSERT_NE(editor, nullptr) << "the refused edit stays open";
            EXPECT_EQ(editor->text(), QString::fromLatin1(c.typed));
            QTest::keyClick(editor, Qt::Key_Escape);
        }
        // A million of them fits; at 99,999,999,999 each they would not.
        typeInto(*grid, 0, ColQty, QStringLiteral("1000000"));
        // A closed editor means the million was taken; the total is then 1 × 1,000,000.
        EXPECT_EQ(grid::openEditor(*grid), nullptr);
        // 99,999,999,999 at a million each is about 1e17, which is too much; this is the fourth
        // message, the only one naming the unit price.
        typeInto(*grid, 0, ColUnitPrice, QStringLiteral("99999999999"));
        auto* editor = qobject_cast<QLineEdit*>(grid::openEditor(*grid));
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_EQ(control<platform::MoneyEdit>(w, QStringLiteral("cncTtl"))->value(), Money::whole(1000000));
        button(w, 2)->click();
    });
    EXPECT_TRUE(frmQuote::Edit(QStringLiteral("Flowers"), flowers, 0, QStringLiteral("Budget")));
    ASSERT_EQ(refusals.messages.size(), 4u) << refusals.messageTexts().join(QLatin1Char('/')).toStdString();
    for (std::size_t i = 0; i < refusals.messages.size(); ++i) {
        const QString what = i == 3 ? QStringLiteral("unit price") : QStringLiteral("quantity");
        EXPECT_EQ(refusals.messages[i].text,
                  QStringLiteral("The %1 is too large: the amounts of the budget would pass the largest amount it can "
                                 "hold.  Please enter a smaller %1.")
                      .arg(what));
        EXPECT_EQ(refusals.messages[i].icon, platform::MsgIcon::Exclamation);
    }
    // Price 10000 is the line's 1 at four decimal places, and the quantity kept is the accepted
    // million.
    EXPECT_EQ(db->value(QStringLiteral("SELECT Price || ':' || Qty FROM Items WHERE VendorID = :v"), {{":v", flowersBudget}})
                  .toString(),
              QStringLiteral("10000:1000000.0"));
    EXPECT_EQ(stored("Budget", flowers), Money::whole(1000000));
}

// A price with more digits than an amount holds is a number all the same: the refusal says how
// many digits a price may have (it used to say no number was typed); text that is no number still
// says so. The typed text stays in the cell, and a real message box takes the focus meanwhile.
TEST_F(QuoteEditorTest, APriceWithTooManyDigitsIsRefusedWithTheLimit)
{
    addLine(flowersBudget, QStringLiteral("Bouquet"), db::money(Money::whole(1)), 1);
    const QString digits = QStringLiteral("A unit price may have at most 14 digits before the decimal point and 4 after it.");
    // 15 digits before the point, 15 before and 2 after, and 5 after the point each break the
    // 14-and-4 limit; only twelve is no number at all.
    const struct {
        const char* typed;
        QString message;
    } cases[] = {
        {"123456789012345", digits},
        {"999999999999999.99", digits},
        {"12.34567", digits},
        {"twelve", QStringLiteral("A numeric value is required for this field")},
    };
    // Real message boxes are put up and caught here, so the focus leaves the grid while each one
    // is shown.
    testsupport::ModalMessageBoxes boxes;
    whenShownAndActive<frmQuote>([&cases](frmQuote& w) {
        auto* grid = control<QTableWidget>(w, QStringLiteral("vsfItems"));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            typeInto(*grid, 0, ColUnitPrice, QString::fromLatin1(c.typed));
            auto* editor = qobject_cast<QLineEdit*>(grid::openEditor(*grid));
            ASSERT_NE(editor, nullptr) << "the refused edit stays open";
            EXPECT_EQ(editor->text(), QString::fromLatin1(c.typed));
            QTest::keyClick(editor, Qt::Key_Escape);
        }
        button(w, 2)->click();
    });
    EXPECT_TRUE(frmQuote::Edit(QStringLiteral("Flowers"), flowers, 0, QStringLiteral("Budget")));
    ASSERT_EQ(boxes.messages.size(), std::size(cases)) << boxes.messageTexts().join(QLatin1Char('/')).toStdString();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(boxes.messages[i].text, cases[i].message);
        EXPECT_EQ(boxes.messages[i].icon, platform::MsgIcon::Exclamation);
    }
    // No refusal reached the database, so the stored price is still the line's 1.
    EXPECT_EQ(db->value(QStringLiteral("SELECT Price FROM Items WHERE VendorID = :v"), {{":v", flowersBudget}}).toLongLong(),
              Money::whole(1).raw());
}

// 12.345 lies halfway between two cents: every place that shows it rounds it the same way, to the
// even cent, as the sums under the grid always have.
TEST_F(QuoteEditorTest, AHalfCentShowsAlikeInTheGridTheTotalsAndTheMasterBudget)
{
    addLine(flowersBudget, QStringLiteral("Bouquet"), db::money(money("12.345")), 1);
    // 12.345 rounds to the even cent, 12.34, built in the default locale's currency format with
    // two places.
    const QString shown = QLocale().toCurrencyString(12.34, QString(), 2);
    QStringList texts;
    whenShownAndActive<frmQuote>([&texts](frmQuote& w) {
        auto* grid = control<QTableWidget>(w, QStringLiteral("vsfItems"));
        // Column 9 holds the line amount, 12.345 × 1, next to the unit price.
        texts << grid->item(0, ColUnitPrice)->text() << grid->item(0, 9)->text();
        for (const char* box : {"cncSubTtl", "cncTtl"})
            texts << control<platform::MoneyEdit>(w, QString::fromLatin1(box))->text();
        button(w, 2)->click();
    });
    EXPECT_TRUE(frmQuote::Edit(QStringLiteral("Flowers"), flowers, 0, QStringLiteral("Budget")));
    EXPECT_EQ(texts, QStringList(4, shown));
    // The stored Budget keeps the full 12.345; only the shown text is rounded.
    EXPECT_EQ(stored("Budget", flowers), money("12.345"));
    EXPECT_EQ(stored("Budget", flowers).toCurrencyString(), shown) << "as the master budget shows it";
}

TEST_F(QuoteEditorTest, AFailedClosingRecomputeLeavesTheStoredTotals)
{
    addLine(acme, QStringLiteral("Room"), db::money(Money::whole(900)), 1);
    // Known totals are set first, so any write the recompute made would show in them.
    run(QStringLiteral("UPDATE SPCategories SET Budget = 10000, Actual = 20000, PaymentsMade = 30000 "
                       "WHERE CategoryID = :c"),
        {{":c", hall}});
    // The recompute runs on a connection of its own, so the refusal lives in the file.
    run(QStringLiteral("CREATE TRIGGER forced BEFORE UPDATE ON SPCategories "
                       "BEGIN SELECT RAISE(ABORT, 'forced failure'); END"));
    // OK is pressed with nothing changed; the closing recompute still runs and meets the trigger.
    whenShownAndActive<frmQuote>([](frmQuote& w) { button(w, 2)->click(); });
    // The refused recompute does not fail the save: Edit returns true, and a single message says
    // the totals stay as they were.
    EXPECT_TRUE(frmQuote::Edit(QStringLiteral("Hall"), hall, 0, QStringLiteral("Actual")));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.lastText().startsWith(
        QStringLiteral("The totals of Hall could not be brought up to date and stay as they were.\n")));
    EXPECT_EQ(db->value(QStringLiteral("SELECT Budget || '|' || Actual || '|' || PaymentsMade FROM SPCategories "
                                       "WHERE CategoryID = :c"),
                        {{":c", hall}})
                  .toString(),
              QStringLiteral("10000|20000|30000"));
}

TEST_F(QuoteEditorTest, PaymentsFollowTheBalanceRuleAndPaidInstalmentsCount)
{
    // Acme's Room is 1000; the deposit of 250 and first payment of 100 leave a balance of 1000 −
    // 250 − 100 = 650.
    addLine(acme, QStringLiteral("Room"), db::money(Money::whole(1000)), 1);
    whenShownAndActive<frmQuote>([](frmQuote& w) {
        auto* deposit = control<platform::MoneyEdit>(w, QStringLiteral("cncPayment(0)"));
        deposit->setFocus();
        deposit->selectAll();
        // The deposit is typed key by key and the first payment set directly, and only the deposit
        // is marked paid.
        QTest::keyClicks(deposit, QStringLiteral("250"));
        control<platform::MoneyEdit>(w, QStringLiteral("cncPayment(1)"))->setValue(Money::whole(100));
        auto* paid = control<QCheckBox>(w, QStringLiteral("chkPayment(0)"));
        paid->setFocus();
        paid->click();
        auto* due = control<QLineEdit>(w, QStringLiteral("dtmPayment(3)"));
        // The focus moves on from the checkbox before the boxes are read.
        due->setFocus();
        EXPECT_EQ(control<platform::MoneyEdit>(w, QStringLiteral("cncBalance"))->value(), Money::whole(650));
        EXPECT_EQ(control<platform::MoneyEdit>(w, QStringLiteral("cncGTtl"))->value(), Money::whole(1000));
        if (const QString folder = qEnvironmentVariable("ORV_SCREENSHOTS"); !folder.isEmpty())
            w.grab().save(folder + QStringLiteral("/quote-payments.png"));
        button(w, 2)->click();
    });
    EXPECT_TRUE(frmQuote::Edit(QStringLiteral("Hall"), hall, 0, QStringLiteral("Payments")));
    // Amounts are raw at four decimal places (250 gives 2500000), and the ticked DepositPaid is
    // stored as -1.
    EXPECT_EQ(db->value(QStringLiteral("SELECT Deposit || '|' || DepositPaid || '|' || Pay1 || '|' || Balance "
                                       "FROM Vendors WHERE VendorID = :v"),
                        {{":v", acme}})
                  .toString(),
              QStringLiteral("2500000|-1|1000000|6500000"));
    EXPECT_EQ(stored("Actual", hall), Money::whole(1000));
    // Only the deposit was marked paid, so PaymentsMade is 250 though 100 more was entered.
    EXPECT_EQ(stored("PaymentsMade", hall), Money::whole(250));
}

// A write the database refuses (here a trigger, as a full disk or a lock would) is no fault of the
// user's entry: every box says "Error: " with the database's reason and lets the user move on, the
// date boxes too (they blamed the user and kept the focus).
TEST_F(QuoteEditorTest, ADatabaseRefusalIsSaidWithItsReasonAndTheFocusMovesOn)
{
    // Each case pairs a payments-tab box with the Vendors column it writes and a way of entering a
    // value: the dates and time through setDate and setTime, the note by typing.
    const struct {
        const char* box;
        const char* column;
        std::function<void(QWidget&)> enter;
    } cases[] = {
        {"dtmPayment(0)", "DepositDue",
         [](QWidget& box) { static_cast<platform::NullableDateEdit&>(box).setDate(QDate(2027, 6, 1)); }},
        {"dtmDeliveryDate", "DeliveryDate",
         [](QWidget& box) { static_cast<platform::NullableDateEdit&>(box).setDate(QDate(2027, 6, 2)); }},
        {"dtmDeliveryTime", "DeliveryTime",
         [](QWidget& box) { static_cast<platform::NullableTimeEdit&>(box).setTime(QTime(14, 30)); }},
        {"txtGeneral(2)", "Notes", [](QWidget& box) { QTest::keyClicks(&box, QStringLiteral("Call Tuesday")); }},
    };
    testsupport::ModalMessageBoxes boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // The trigger is remade for each case, so only the write of that case's column is refused;
        // a NULL also passes it, since NULL <> '' is never true in SQLite.
        run(QStringLiteral("DROP TRIGGER IF EXISTS refused"));
        // An emptied box is let through, so that a box that keeps the focus can still be left.
        run(QStringLiteral("CREATE TRIGGER refused BEFORE UPDATE OF %1 ON Vendors WHEN NEW.%1 <> '' "
                           "BEGIN SELECT RAISE(ABORT, 'The disk is full.'); END")
                .arg(QLatin1String(c.column)));
        // Messages are cleared per case, so front() is this box's message.
        boxes.messages.clear();
        bool movedOn = false;
        whenShownAndActive<frmQuote>([&c, &movedOn](frmQuote& w) {
            auto* box = control<QWidget>(w, QLatin1String(c.box));
            box->setFocus();
            c.enter(*box);
            // Left for another box with the mouse, as the user moves on.
            auto* other = control<QWidget>(w, QStringLiteral("cncPayment(2)"));
            // The click goes to the window at the other box's centre, so the focus change comes
            // from a real mouse press.
            QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, other->mapTo(&w, other->rect().center()));
            movedOn = QTest::qWaitFor([other] { return other->hasFocus(); });
            // A box that kept the focus is emptied, which the trigger lets through, so button 2
            // can still close the window.
            if (!movedOn) {
                if (auto* line = qobject_cast<QLineEdit*>(box))
                    line->clear();
                if (auto* note = qobject_cast<QPlainTextEdit*>(box))
                    note->clear();
            }
            button(w, 2)->click();
        });
        EXPECT_TRUE(frmQuote::Edit(QStringLiteral("Hall"), hall, 0, QStringLiteral("Payments")));
        EXPECT_TRUE(movedOn) << "the focus stayed in the box";
        ASSERT_FALSE(boxes.messages.empty());
        // The message carries the database's text after Error:, has no icon, and the column stays
        // empty because the write was refused.
        EXPECT_TRUE(boxes.messages.front().text.startsWith(QStringLiteral("Error: The disk is full. - ")))
            << qPrintable(boxes.messages.front().text);
        EXPECT_EQ(boxes.messages.front().icon, platform::MsgIcon::None);
        EXPECT_TRUE(db->value(QStringLiteral("SELECT %1 FROM Vendors WHERE VendorID = :v").arg(QLatin1String(c.column)),
                              {{":v", acme}})
                        .toString()
                        .isEmpty());
    }
}

TEST_F(QuoteEditorTest, TabLeavesTheLastCellForTheTaxRateAndDeletingTheOnlyLineZeroesTheTotals)
{
    addLine(flowersActual, QStringLiteral("Roses"), db::money(Money::whole(3)), 12);
    std::vector<int> topics;
    // The help opener is swapped for one that records topic numbers. It is reset after Edit so
    // that no later test calls a lambda holding this local vector.
    platform::setHelpOpener([&topics](QWidget*, const QString&, int topic) { topics.push_back(topic); });
    whenShownAndActive<frmQuote>([](frmQuote& w) {
        auto* grid = control<QTableWidget>(w, QStringLiteral("vsfItems"));
        grid->setFocus();
        grid->setCurrentCell(0, ColPurchased);
        // Tab in the last column, ColPurchased, leaves the grid for the tax rate box.
        QTest::keyClick(grid, Qt::Key_Tab);
        EXPECT_TRUE(control<platform::RateEdit>(w, QStringLiteral("dblTax"))->hasFocus());
        // Button 4 opens help, so the opener above records topic 1018.
        button(w, 4)->click();

        whenShownAndActive<frmAddItems>([](frmAddItems& d) {
            EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("txtItem"))->text(), QStringLiteral("Roses"));
            control<QPushButton>(d, QStringLiteral("cmdButton(0)"))->click();
        });
        // Button 1 opens frmAddItems holding the current line's name. Confirming it removes the
        // only line, which disables button 1 and zeroes every total.
        button(w, 1)->click();
        EXPECT_EQ(grid->rowCount(), 0);
        EXPECT_FALSE(button(w, 1)->isEnabled());
        for (const char* box : {"cncSubTtl", "cncTtl", "cncGTtl", "cncTaxTip"})
            EXPECT_TRUE(control<platform::MoneyEdit>(w, QString::fromLatin1(box))->value().isZero()) << box;
        // Cancel then drops the deletion: Edit returns false and the Roses line is still stored.
        button(w, 3)->click();
    });
    EXPECT_FALSE(frmQuote::Edit(QStringLiteral("Flowers"), flowers, 0, QStringLiteral("Payments")));
    platform::setHelpOpener({});
    EXPECT_EQ(topics, std::vector<int>{1018});
    EXPECT_EQ(itemsOn(flowersActual), 1) << "Cancel kept the deletion";
}

} // namespace
