/*
 * Drives the expense category, expense item and wedding professional dialogs through their own
 * modal event loops, and checks both what each dialog shows and what it writes to the database.
 * Each test queues an answer with whenShown and then makes the blocking Add or Delete call, so the
 * answer runs while the dialog is open: it reads and sets controls, then accepts, rejects or
 * closes. Message boxes are recorded by the fixture's ScriptedDialogs member, and the tests read
 * them back through messageTexts, lastText and messages. Triggers that raise an abort force
 * failures part-way through a write, and row counts taken beforehand show that nothing
 * half-written stays behind.
 */
#include "budget/BudgetTestSupport.h"
#include "budget/frmAddItems.h"
#include "budget/frmAddSP.h"
#include "budget/frmEditCategories.h"
#include "platform/DialogSeam.h"
#include "support/QueryText.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Answers the next modal dialog from inside its event loop; each step runs once the dialog is up.
void whenShown(std::function<void(QDialog&)> answer)
{
    // A zero-delay single shot only runs once an event loop processes events, and here that loop
    // is the dialog's own modal loop. whenShown must therefore be called before the call that
    // opens the dialog, not after it.
    QTimer::singleShot(0, [answer] {
        // qobject_cast yields null when no modal widget is up or when the top modal widget is not
        // a QDialog.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // ASSERT_NE returns from this lambda, not from the test, so on failure the answer is
        // skipped.
        ASSERT_NE(dialog, nullptr) << "no modal dialog";
        answer(*dialog);
    });
}

using testsupport::control;

// Buttons are found by object name; the tests below rely on index 0 accepting and index 1
// cancelling.
QPushButton* okOf(QWidget& dialog) { return control<QPushButton>(dialog, QStringLiteral("cmdButton(0)")); }
QPushButton* cancelOf(QWidget& dialog) { return control<QPushButton>(dialog, QStringLiteral("cmdButton(1)")); }

// Adds query helpers and the recorder of message boxes to BudgetFixture; the dialog suites below
// derive from it.
class DialogsTest : public BudgetFixture {
protected:
    // Each row comes back as one string with its columns joined by '|' and NULL shown as <null>,
    // as the expectations below spell out.
    QStringList rows(const QString& sql, const SqlParams& params = {}) const
    {
        return testsupport::rowsText(*db, sql, params);
    }

    // Counts the lines on one worksheet whose name equals item, so a count of 1 means present
    // exactly once.
    qint64 itemsOn(qint64 vendorId, const QString& item) const
    {
        return count(QStringLiteral("SELECT count(*) FROM Items WHERE VendorID = :v AND Item = :i"),
                     {{":v", vendorId}, {":i", item}});
    }

    // A write the database refuses, on this connection only, to force a failure part-way.
    void refuse(const QString& when)
    {
        // A TEMP trigger exists only on this connection and goes when it closes. when supplies the
        // timing, the table and an optional WHEN clause, for example "BEFORE DELETE ON Items WHEN
        // OLD.VendorID = 5". RAISE(ABORT) fails the statement with the text the tests later look
        // for in the notices.
        run(QStringLiteral("CREATE TEMP TRIGGER forced %1 BEGIN SELECT RAISE(ABORT, 'forced failure'); END").arg(when));
    }

    // Collects each message the code under test raises, with its text and icon, so the tests can
    // check them without a real box.
    platform::ScriptedDialogs dialogs;
};

// --- Add expense category ---

TEST_F(DialogsTest, CategoryDialogAddsTrimmedCategoryWithWorksheetsAndRefusesItAgain)
{
    frmEditCategories dialog;
    whenShown([](QDialog& d) {
        auto* name = control<QLineEdit>(d, QStringLiteral("txtCtgry"));
        EXPECT_EQ(name->maxLength(), 60);
        EXPECT_TRUE(control<QCheckBox>(d, QStringLiteral("chkVRqrd"))->isChecked());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Add Expense Category"));
        // Spaces alone count as blank once trimmed. OK then raises the blank-name message and
        // leaves the dialog open.
        name->setText(QStringLiteral("   "));
        okOf(d)->click();
        EXPECT_TRUE(d.isVisible()) << "a blank name closed the dialog";
        name->setText(QStringLiteral(" Flowers "));
        // A screenshot is saved only when ORV_SCREENSHOTS names a folder.
        if (const QString folder = qEnvironmentVariable("ORV_SCREENSHOTS"); !folder.isEmpty())
            d.grab().save(folder + QStringLiteral("/add-category-dialog.png"));
        // With the tick cleared, the category gets both a Budget and an Actual Amounts worksheet,
        // as the Vendors check below shows.
        control<QCheckBox>(d, QStringLiteral("chkVRqrd"))->setChecked(false);
        okOf(d)->click();
    });
    qint64 categoryId = -1;
    // The first argument is stored as the category's EventID (7 here), and the new id comes back
    // through categoryId.
    ASSERT_TRUE(dialog.Add(7, categoryId));
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{QStringLiteral("An expense category may not be blank.  Please enter an expense category or "
                                         "select cancel to stop adding.")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Category, VendorRequired, EventID FROM SPCategories WHERE CategoryID = :c"),
                   {{":c", categoryId}}),
              QStringList{QStringLiteral("Flowers|0|7")});
    // Type 0 is the Budget worksheet and type 1 is Actual Amounts. Only Actual Amounts is stored
    // as selected (-1).
    EXPECT_EQ(rows(QStringLiteral("SELECT WorksheetType, CompanyName, Selected FROM Vendors WHERE CategoryID = :c "
                                  "ORDER BY WorksheetType"),
                   {{":c", categoryId}}),
              (QStringList{QStringLiteral("0|Budget|0"), QStringLiteral("1|Actual Amounts|-1")}));
    // A new category starts with no lines on any of its worksheets.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Items i JOIN Vendors v ON v.VendorID = i.VendorID "
                                   "WHERE v.CategoryID = :c"),
                    {{":c", categoryId}}),
              0);

    // Used again: empty and ticked; the same name in other case is refused, the dialog stays
    // open with the text, and Cancel afterwards writes nothing and leaves the id alone.
    const qint64 categories = count(QStringLiteral("SELECT count(*) FROM SPCategories"));
    // The same dialog object is shown again, and its name and tick must be back at their defaults.
    whenShown([](QDialog& d) {
        auto* name = control<QLineEdit>(d, QStringLiteral("txtCtgry"));
        EXPECT_TRUE(name->text().isEmpty());
        EXPECT_TRUE(control<QCheckBox>(d, QStringLiteral("chkVRqrd"))->isChecked());
        // "flowers" clashes with "Flowers" despite the case, so it is refused and the typed text
        // is kept.
        name->setText(QStringLiteral("flowers"));
        okOf(d)->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(name->text(), QStringLiteral("flowers"));
        // Escape rejects the dialog, so Add returns false and does not write the out parameter,
        // which keeps 42.
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    qint64 untouched = 42;
    EXPECT_FALSE(dialog.Add(7, untouched));
    EXPECT_EQ(untouched, 42);
    // The trailing space is part of the expected refusal text.
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("You already have an expense category named flowers. "));
    EXPECT_EQ(dialogs.messages.back().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SPCategories")), categories);
}

// The category dialog writes on its own connection, so a failure has to be forced by a permanent
// trigger rather than by refuse.
TEST_F(DialogsTest, CategoryDialogKeepsNameWhenTheWriteFailsAndLeavesNoHalfCategory)
{
    // The dialog writes on a connection of its own, so the refusal lives in the file.
    run(QStringLiteral("CREATE TRIGGER forced BEFORE INSERT ON Vendors WHEN NEW.WorksheetType = 1 "
                       "BEGIN SELECT RAISE(ABORT, 'forced failure'); END"));
    // Counts are taken before the attempt so the checks afterwards can show that nothing partial
    // stayed.
    const qint64 categories = count(QStringLiteral("SELECT count(*) FROM SPCategories"));
    const qint64 sheets = count(QStringLiteral("SELECT count(*) FROM Vendors"));
    frmEditCategories dialog;
    whenShown([](QDialog& d) {
        control<QLineEdit>(d, QStringLiteral("txtCtgry"))->setText(QStringLiteral("Favours"));
        control<QCheckBox>(d, QStringLiteral("chkVRqrd"))->setChecked(false);
        // The Actual Amounts insert fails, but the dialog stays open with the typed name so the
        // user can retry or cancel.
        okOf(d)->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("txtCtgry"))->text(), QStringLiteral("Favours"));
        cancelOf(d)->click();
    });
    qint64 categoryId = 0;
    EXPECT_FALSE(dialog.Add(1, categoryId));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The refusal text is an explanation, then a newline, then the database's own error text.
    EXPECT_TRUE(dialogs.lastText().startsWith(
        QStringLiteral("The expense category Favours could not be added, and none of it was saved.\n")));
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("forced failure")));
    // Neither the category nor its Budget worksheet survived the failed Actual Amounts insert.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SPCategories")), categories);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Vendors")), sheets);
}

// --- Add and delete expense item ---

class ItemDialogTest : public DialogsTest {
protected:
    // Cakes gets a Budget worksheet and two professional worksheets (type 2); the bakery already
    // has Cake. The Budget worksheet of Music also has Cake, to show that another category is
    // never touched. The quotes in the bakery's name check that the name reaches the message
    // unchanged.
    void SetUp() override
    {
        DialogsTest::SetUp();
        category = addCategory(QStringLiteral("Cakes"), true);
        budgetSheet = addSheet(category, 0, QStringLiteral("Budget"));
        bakery = addSheet(category, 2, QStringLiteral("Sweet \"Tooth\" Bakery"));
        patisserie = addSheet(category, 2, QStringLiteral("Patisserie"));
        other = addSheet(addCategory(QStringLiteral("Music"), true), 0, QStringLiteral("Budget"));
        addLine(bakery, QStringLiteral("Cake"));
        addLine(other, QStringLiteral("Cake"));
    }

    // Before typing, checks that OK is disabled and that Enter cannot accept a blank name. It then
    // types typed, sets the tick to all and accepts. It returns what Add returns: the trimmed
    // name, even when every worksheet refused it.
    QString addThrough(const QString& typed, bool all)
    {
        whenShown([typed, all](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Add Expense Item"));
            EXPECT_FALSE(okOf(d)->isEnabled());
            auto* name = control<QLineEdit>(d, QStringLiteral("txtItem"));
            name->setText(QStringLiteral("  "));
            EXPECT_FALSE(okOf(d)->isEnabled());
            // Return in the line edit would trigger the default button, so the dialog staying
            // visible shows a blank name cannot be accepted that way.
            QTest::keyClick(name, Qt::Key_Return);
            ASSERT_TRUE(d.isVisible()) << "Enter accepted a blank name";
            name->setText(typed);
            control<QCheckBox>(d, QStringLiteral("chkAll"))->setChecked(all);
            okOf(d)->click();
        });
        frmAddItems dialog;
        // Unlike the category dialog, this one works on the test's connection, so TEMP triggers
        // and an editor's open transaction reach it.
        return dialog.Add(category, budgetSheet, *db);
    }

    qint64 category = 0, budgetSheet = 0, bakery = 0, patisserie = 0, other = 0;
};

TEST_F(ItemDialogTest, AddingToAllWorksheetsSkipsTheOneThatHasTheLineAndNamesIt)
{
    // " Cake " is trimmed. It is added to the Budget and Patisserie worksheets, while the Bakery,
    // which already has Cake, is skipped with a warning.
    EXPECT_EQ(addThrough(QStringLiteral(" Cake "), true), QStringLiteral("Cake"));
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{QStringLiteral("Sweet \"Tooth\" Bakery already has an item named Cake  Duplicates are not "
                                         "aloud, so it will not be added for this vendor.")});
    EXPECT_EQ(dialogs.messages.back().icon, platform::MsgIcon::Exclamation);
    for (qint64 sheet : {budgetSheet, bakery, patisserie})
        EXPECT_EQ(itemsOn(sheet, QStringLiteral("Cake")), 1) << sheet;
    // The Music Budget worksheet still has exactly its own Cake.
    EXPECT_EQ(itemsOn(other, QStringLiteral("Cake")), 1);

    // Unticked: the worksheet being edited only, its own name in the refusal.
    EXPECT_EQ(addThrough(QStringLiteral("Topper"), false), QStringLiteral("Topper"));
    EXPECT_EQ(itemsOn(budgetSheet, QStringLiteral("Topper")), 1);
    EXPECT_EQ(itemsOn(bakery, QStringLiteral("Topper")), 0);
    // The Budget worksheet now has "Cake", so "cake" is refused regardless of case. The refusal
    // names the worksheet (Budget), and the typed name is still returned.
    EXPECT_EQ(addThrough(QStringLiteral("cake"), false), QStringLiteral("cake"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Budget already has an item named cake  Duplicates are not aloud, so "
                                                 "it will not be added for this vendor."));
}

// The editor's transaction is open on the same connection, so the dialog's writes become part of
// it.
TEST_F(ItemDialogTest, TheEditorsRollbackUndoesWhatTheDialogWrote)
{
    const qint64 items = count(QStringLiteral("SELECT count(*) FROM Items"));
    {
        DbTransaction editor(*db);
        ASSERT_TRUE(editor.active());
        EXPECT_EQ(addThrough(QStringLiteral("Stand"), true), QStringLiteral("Stand"));
        // Stand goes onto the Budget, Bakery and Patisserie worksheets, hence three more lines.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Items")), items + 3);
        // Rolling back the editor also removes the three lines the dialog wrote.
        editor.rollback();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Items")), items);
}

TEST_F(ItemDialogTest, DeletingFollowsTheTickAndCancelOrCloseBoxDeletesNothing)
{
    // Together with the Bakery's existing line, all three Cakes worksheets now have Cake.
    for (qint64 sheet : {budgetSheet, patisserie})
        addLine(sheet, QStringLiteral("Cake"));
    // Each call checks the Delete dialog's preset state (name filled in and locked, OK enabled,
    // tick cleared), runs answer, and returns Delete's result.
    const auto deleteThrough = [&](std::function<void(QDialog&)> answer) {
        whenShown([answer](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Delete Expense Item"));
            auto* name = control<QLineEdit>(d, QStringLiteral("txtItem"));
            EXPECT_EQ(name->text(), QStringLiteral("Cake"));
            EXPECT_FALSE(name->isEnabled());
            EXPECT_TRUE(okOf(d)->isEnabled());
            EXPECT_FALSE(control<QCheckBox>(d, QStringLiteral("chkAll"))->isChecked());
            answer(d);
        });
        frmAddItems dialog;
        return dialog.Delete(category, budgetSheet, QStringLiteral("Cake"), *db);
    };

    // Both the close box and Escape reject the dialog, so Delete returns false and no line goes.
    EXPECT_FALSE(deleteThrough([](QDialog& d) { d.close(); }));
    EXPECT_FALSE(deleteThrough([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }));
    EXPECT_EQ(itemsOn(budgetSheet, QStringLiteral("Cake")), 1);

    // With the tick left clear, only the worksheet being edited loses its line.
    EXPECT_TRUE(deleteThrough([](QDialog& d) { okOf(d)->click(); }));
    EXPECT_EQ(itemsOn(budgetSheet, QStringLiteral("Cake")), 0);
    EXPECT_EQ(itemsOn(bakery, QStringLiteral("Cake")), 1);

    // The line is put back on the Budget worksheet so that the ticked delete below has three lines
    // to remove.
    addLine(budgetSheet, QStringLiteral("Cake"));
    EXPECT_TRUE(deleteThrough([](QDialog& d) {
        control<QCheckBox>(d, QStringLiteral("chkAll"))->setChecked(true);
        okOf(d)->click();
    }));
    for (qint64 sheet : {budgetSheet, bakery, patisserie})
        EXPECT_EQ(itemsOn(sheet, QStringLiteral("Cake")), 0) << sheet;
    EXPECT_EQ(itemsOn(other, QStringLiteral("Cake")), 1) << "another category's line went";
    // A successful delete raises no message at all.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ItemDialogTest, ADeleteThatFailsPartWayLeavesEveryWorksheetItsLine)
{
    for (qint64 sheet : {budgetSheet, patisserie})
        addLine(sheet, QStringLiteral("Cake"));
    // The worksheet being edited goes last; its refusal comes after the others lost the line.
    refuse(QStringLiteral("BEFORE DELETE ON Items WHEN OLD.VendorID = %1").arg(budgetSheet));
    // The editor's transaction stays open around the dialog, so the checks below can show that the
    // failure did not end it.
    DbTransaction editor(*db);
    whenShown([](QDialog& d) {
        control<QCheckBox>(d, QStringLiteral("chkAll"))->setChecked(true);
        okOf(d)->click();
    });
    frmAddItems dialog;
    // Delete returns false once the Budget worksheet's delete is refused.
    EXPECT_FALSE(dialog.Delete(category, budgetSheet, QStringLiteral("Cake"), *db));
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("forced failure")));
    // A database error is reported with no icon, unlike the duplicate warnings.
    EXPECT_EQ(dialogs.messages.back().icon, platform::MsgIcon::None);
    // The lines deleted from the other worksheets before the refusal are back.
    for (qint64 sheet : {budgetSheet, bakery, patisserie})
        EXPECT_EQ(itemsOn(sheet, QStringLiteral("Cake")), 1) << sheet;
    // Only the delete's own part was undone, so the editor's transaction is still active.
    EXPECT_TRUE(editor.active());
    EXPECT_TRUE(db->inTransaction()) << "the editor's transaction ended with the dialog's failure";
}

// --- Add wedding professional ---

class ProfessionalDialogTest : public DialogsTest {
protected:
    // Reception Hall gets a Budget worksheet with three lines that differ in price, quantity, tax,
    // tip, payer and purchased flag, and some of them have NULL description or payer.
    void SetUp() override
    {
        DialogsTest::SetUp();
        category = addCategory(QStringLiteral("Reception Hall"), true);
        budgetSheet = addSheet(category, 0, QStringLiteral("Budget"));
        run(QStringLiteral("INSERT INTO Items (VendorID, Item, Description, Price, Qty, Tax, Tip, PaidBy, Purchased) "
                           "VALUES (:v, 'Room', 'Main hall', 15000000, 1, -1, 0, 'Bride', -1), "
                           "(:v, 'Chairs', NULL, 30000, 120, 0, -1, NULL, 0), "
                           "(:v, 'Linen', 'White', 25000, 40, -1, -1, 'Groom', 0)"),
            {{":v", budgetSheet}});
    }

    // The category's name is passed along for the title and for the refusal text.
    QString addThrough(const std::function<void(QDialog&)>& answer)
    {
        whenShown(answer);
        frmAddSP dialog;
        return dialog.Add(category, QStringLiteral("Reception Hall"), *db);
    }

    qint64 category = 0, budgetSheet = 0;
};

TEST_F(ProfessionalDialogTest, AddedQuoteCopiesTheBudgetLinesUnpricedAndDuplicatesAreRefused)
{
    // "budget" clashes with the Budget worksheet's company name regardless of case, so it is
    // refused and the text is kept. The padded name is then accepted.
    const QString added = addThrough([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Add Wedding Professional for Reception Hall"));
        auto* name = control<QLineEdit>(d, QStringLiteral("txtCompany"));
        EXPECT_EQ(name->maxLength(), 100);
        EXPECT_FALSE(okOf(d)->isEnabled());
        name->setText(QStringLiteral("budget"));
        okOf(d)->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(name->text(), QStringLiteral("budget"));
        name->setText(QStringLiteral("  Acme Hall "));
        if (const QString folder = qEnvironmentVariable("ORV_SCREENSHOTS"); !folder.isEmpty())
            d.grab().save(folder + QStringLiteral("/add-professional-dialog.png"));
        okOf(d)->click();
    });
    EXPECT_EQ(added, QStringLiteral("Acme Hall"));
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{QStringLiteral(
                  "You already have a service provider named budget for the Reception Hall expense catgory.")});
    EXPECT_EQ(dialogs.messages.back().icon, platform::MsgIcon::Exclamation);

    // The quote is a type 2 worksheet that starts unselected.
    const QStringList quote = rows(QStringLiteral("SELECT VendorID, WorksheetType, Selected FROM Vendors "
                                                  "WHERE CategoryID = :c AND CompanyName = 'Acme Hall'"),
                                   {{":c", category}});
    ASSERT_EQ(quote.size(), 1);
    EXPECT_TRUE(quote.front().endsWith(QStringLiteral("|2|0")));
    const QString lines = QStringLiteral("SELECT Item, Description, Qty, Tax, Tip, PaidBy, %1 FROM Items "
                                         "WHERE VendorID = :v ORDER BY Item");
    // VendorID is the first field of the joined row.
    const qint64 quoteId = quote.front().section(QLatin1Char('|'), 0, 0).toLongLong();
    // Copied lines keep item, description, quantity, tax, tip and payer, while price and purchased
    // are reset to 0.
    EXPECT_EQ(rows(lines.arg(QStringLiteral("Price, Purchased")), {{":v", quoteId}}),
              (QStringList{QStringLiteral("Chairs|<null>|120|0|-1|<null>|0|0"),
                           QStringLiteral("Linen|White|40|-1|-1|Groom|0|0"),
                           QStringLiteral("Room|Main hall|1|-1|0|Bride|0|0")}));
    // Selecting the constant 1 in place of price and purchased compares only the copied columns of
    // the quote with those of the budget.
    EXPECT_EQ(rows(lines.arg(QStringLiteral("1")), {{":v", quoteId}}),
              rows(lines.arg(QStringLiteral("1")), {{":v", budgetSheet}}));

    // The same company again, in other case, is refused; Cancel afterwards returns nothing.
    const qint64 sheets = count(QStringLiteral("SELECT count(*) FROM Vendors"));
    // "ACME HALL" is refused as the same company in other case. Closing afterwards makes Add
    // return an empty string.
    EXPECT_EQ(addThrough([](QDialog& d) {
                  control<QLineEdit>(d, QStringLiteral("txtCompany"))->setText(QStringLiteral("ACME HALL"));
                  okOf(d)->click();
                  d.close();
              }),
              QString());
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("You already have a service provider named ACME HALL for the Reception Hall expense "
                             "catgory."));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Vendors")), sheets);
}

// Refusing the Linen line makes the copy fail after the quote's worksheet row has been written.
TEST_F(ProfessionalDialogTest, AFailureCopyingTheLinesLeavesNoQuoteBehind)
{
    refuse(QStringLiteral("BEFORE INSERT ON Items WHEN NEW.Item = 'Linen'"));
    const qint64 sheets = count(QStringLiteral("SELECT count(*) FROM Vendors"));
    const qint64 items = count(QStringLiteral("SELECT count(*) FROM Items"));
    EXPECT_EQ(addThrough([](QDialog& d) {
                  control<QLineEdit>(d, QStringLiteral("txtCompany"))->setText(QStringLiteral("Acme Hall"));
                  okOf(d)->click();
                  // After the failure the dialog stays open, and Cancel then ends it with an empty
                  // result.
                  EXPECT_TRUE(d.isVisible());
                  cancelOf(d)->click();
              }),
              QString());
    EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral(
        "The wedding professional Acme Hall could not be added, and none of the quote was saved.\n")));
    // Neither the quote's worksheet nor any of its copied lines stayed.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Vendors")), sheets);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Items")), items);
}

} // namespace
