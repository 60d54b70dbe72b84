/*
 * Tests the Wedding Professionals window on a database seeded with four categories, three of them
 * priced by professionals, and a few quotes. Each test calls open() to build, show and load the
 * window, then drives it the way a user does: clicks on tree nodes, key strokes, focus moves that
 * commit fields, and modal dialogs answered by whenModal timers. Results are read back from the
 * Vendors and SPCategories rows, the comparison grid, the tool states the host records and the
 * messages the scripted dialogs collect. The control pointers cached by open() belong to the
 * current window and must be looked up again after it is reset.
 */
#include "budget/BudgetTestSupport.h"
#include "budget/frmAddSP.h"
#include "budget/frmEditCategories.h"
#include "budget/frmQuote.h"
#include "budget/frmWedPros.h"
#include "platform/DialogSeam.h"
#include "platform/OpenURL.h"
#include "support/RecordingHost.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {

using testsupport::control;

// Runs `act` on the modal dialog of type T once it is on screen.
template <typename T>
void whenModal(std::function<void(T&)> act, int* seen = nullptr)
{
    // The timer has no parent and deletes itself once it has acted. whenModal must be called
    // before the blocking call that opens the dialog (Add, Details), since that call only returns
    // after the dialog is closed.
    auto* timer = new QTimer;
    timer->setInterval(2);
    QObject::connect(timer, &QTimer::timeout, [timer, act, seen] {
        // The cast gives null while no modal is up or while the modal is of another type, so the
        // polling goes on until a T appears.
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopping before acting makes act run once per whenModal call, which is what callers
        // check through `seen`.
        timer->stop();
        timer->deleteLater();
        if (seen)
            ++*seen;
        act(*dialog);
    });
    timer->start();
}

// Lists only the direct children of `parent`, by their text in column 0, in tree order.
QStringList texts(const QTreeWidgetItem* parent)
{
    QStringList out;
    for (int i = 0; i < parent->childCount(); ++i)
        out << parent->child(i)->text(0);
    return out;
}

// Attire, Flowers and Music require professionals; Cake does not. Flowers has three quotes, Rose
// Garden chosen; Lily Lane has one taxed line of 99.99 at 8.25 %, deposit 100 and balance 50 paid,
// payments 1 and 2 of 30 not.
class WedProsWindowTest : public BudgetFixture {
protected:
    // The addLine fourth argument is the quantity: Rose Garden totals 80 + 2 × 12.5 = 105. Bare
    // Stems gets no lines, so it has no comparison column. Cake is added with false and must be
    // left out of the tree.
    void SetUp() override
    {
        BudgetFixture::SetUp();
        music = addCategory(QStringLiteral("Music"), true);
        addSheet(music, 0, QStringLiteral("Budget"));
        flowers = addCategory(QStringLiteral("Flowers"), true);
        addSheet(flowers, 0, QStringLiteral("Budget"));
        rose = addSheet(flowers, 2, QStringLiteral("Rose Garden"), true);
        addLine(rose, QStringLiteral("Bouquet"), db::money(money("80")));
        addLine(rose, QStringLiteral("Corsage"), db::money(money("12.5")), 2);
        lily = addSheet(flowers, 2, QStringLiteral("Lily Lane"));
        addLine(lily, QStringLiteral("Bouquet"), db::money(money("99.99")), 1, true);
        run(QStringLiteral("UPDATE Vendors SET Tax = 8.25, Deposit = :d, DepositPaid = -1, Pay1 = :p, Pay2 = :p, "
                           "Balance = :b, BalancePaid = -1, EMail = ' lily@example.com ', WWW = 'www.lily.example' "
                           "WHERE VendorID = :v"),
            {{":d", db::money(money("100"))}, {":p", db::money(money("30"))}, {":b", db::money(money("50"))}, {":v", lily}});
        bare = addSheet(flowers, 2, QStringLiteral("Bare Stems"));
        // Starts Flowers with the totals of Rose Garden chosen (Actual 105) so the tests can see
        // them rewritten when the choice changes.
        run(QStringLiteral("UPDATE SPCategories SET Actual = :a, PaymentsMade = :p WHERE CategoryID = :c"),
            {{":a", db::money(money("105"))}, {":p", db::money(money("20"))}, {":c", flowers}});
        const qint64 cake = addCategory(QStringLiteral("Cake"), false);
        addSheet(cake, 0, QStringLiteral("Budget"));
        attire = addCategory(QStringLiteral("Attire"), true);
        addSheet(attire, 0, QStringLiteral("Budget"));
        gowns = addSheet(attire, 2, QStringLiteral("Gowns R Us"));
        addLine(gowns, QStringLiteral("Gown"), db::money(money("1200")));
        host.eventId = 1;
    }

    // The window is shown before Load and activated after it; the cached controls are found by
    // object name and are valid only until `window` is reset.
    void open()
    {
        window = std::make_unique<frmWedPros>();
        window->resize(1024, 720);
        window->show();
        window->Load();
        activate();
        tree = control<QTreeWidget>(*window, QStringLiteral("tvwVendors"));
        tabs = control<QTabWidget>(*window, QStringLiteral("vstWeddingPros"));
        compare = control<QTableWidget>(*window, QStringLiteral("vsfCompare"));
        choice = control<QComboBox>(*window, QStringLiteral("cboSelect"));
        contract = control<QCheckBox>(*window, QStringLiteral("chkContractSigned"));
        coName = control<QLineEdit>(*window, QStringLiteral("txtCoName"));
    }

    // Focus moves only inside the active window; a closed dialog leaves none active offscreen.
    void activate()
    {
        // Without an active window, setFocus and key clicks reach no widget, so the tests that
        // move focus to commit a field would write nothing.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Walks every item, categories and professionals alike, comparing the key stored under
    // Qt::UserRole in column 0. A missing key fails the test but goes on with null.
    QTreeWidgetItem* nodeOf(const QString& key) const
    {
        QTreeWidgetItemIterator it(tree);
        for (; *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key)
                return *it;
        ADD_FAILURE() << "no node " << key.toStdString();
        return nullptr;
    }

    // Professional nodes are keyed "V" plus VendorID and category nodes "C" plus CategoryID, for
    // example "V7" for vendor 7.
    QTreeWidgetItem* vendorNode(qint64 id) const { return nodeOf(QStringLiteral("V%1").arg(id)); }
    QTreeWidgetItem* categoryNode(qint64 id) const { return nodeOf(QStringLiteral("C%1").arg(id)); }

    void click(QTreeWidgetItem* node)
    {
        // Scrolling first puts the node inside the viewport, so the click at its visual rect's
        // center lands on it.
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    }

    // The tests use index 3 for the contact, 4 for the mail address, 5 for the web site and 6 for
    // the phone.
    QLineEdit* info(int index) const { return control<QLineEdit>(*window, QStringLiteral("txtSPInfo(%1)").arg(index)); }

    // Types `text` over the box's text, as the user does.
    static void retype(QLineEdit* box, const QString& text)
    {
        // Focus first, then select all and Delete, so the box is empty before typing; keyClicks
        // types one key at a time, so handlers that react to each key run as for a user.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // The Selected flag of each quote of Flowers, by VendorID.
    std::vector<qint64> chosen() const
    {
        // Selected is stored as -1 for true; an empty result means no quote of Flowers is chosen.
        return db->readRows(QStringLiteral("SELECT VendorID FROM Vendors WHERE CategoryID = :c AND Selected = -1"),
                            {{":c", flowers}}, [](const QSqlQuery& r) { return r.value(0).toLongLong(); })
            .rows;
    }

    Money stored(const char* column) const
    {
        // The column name is pasted into the SQL, so only the fixed names the tests pass belong
        // here.
        return db::toMoney(db->value(QStringLiteral("SELECT %1 FROM SPCategories WHERE CategoryID = :c").arg(QLatin1String(column)),
                                     {{":c", flowers}}));
    }

    QString vendorText(const char* column, qint64 vendor) const
    {
        return db->value(QStringLiteral("SELECT %1 FROM Vendors WHERE VendorID = :v").arg(QLatin1String(column)), {{":v", vendor}})
            .toString();
    }

    QStringList headers() const
    {
        QStringList out;
        // Starts at column 1, so column 0's header never takes part; column 1 is "Item" and each
        // later one is a quote.
        for (int c = 1; c < compare->columnCount(); ++c)
            out << compare->horizontalHeaderItem(c)->text();
        return out;
    }

    qint64 music = 0, flowers = 0, rose = 0, lily = 0, bare = 0, attire = 0, gowns = 0;
    // The tests read host.tools for each tool's enabled state, dialogs.answers to script replies
    // and dialogs.messages for what was shown.
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<frmWedPros> window;
    QTreeWidget* tree = nullptr;
    QTabWidget* tabs = nullptr;
    QTableWidget* compare = nullptr;
    QComboBox* choice = nullptr;
    QCheckBox* contract = nullptr;
    QLineEdit* coName = nullptr;
};

TEST_F(WedProsWindowTest, OpensOnTheFirstCategoryWithItsQuotesCompared)
{
    // Set to false before opening, so only the window itself can turn Add on.
    host.tools[QStringLiteral("btnAdd")] = false; // as the window before left it
    open();
    // Cake is not priced by professionals, so three categories remain, sorted by name.
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ((QStringList{tree->topLevelItem(0)->text(0), tree->topLevelItem(1)->text(0), tree->topLevelItem(2)->text(0)}),
              (QStringList{QStringLiteral("Attire"), QStringLiteral("Flowers"), QStringLiteral("Music")}));
    // The professionals by name, not in the order they were added.
    EXPECT_EQ(texts(categoryNode(flowers)),
              (QStringList{QStringLiteral("Bare Stems"), QStringLiteral("Lily Lane"), QStringLiteral("Rose Garden")}));
    EXPECT_TRUE(categoryNode(flowers)->isExpanded());
    EXPECT_TRUE(categoryNode(attire)->isExpanded());
    // The first category by name is current on opening, and its professionals tab stays disabled
    // until a professional is chosen.
    EXPECT_EQ(tree->currentItem(), categoryNode(attire));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_FALSE(tabs->isTabEnabled(1));
    EXPECT_EQ(choice->currentText(), QStringLiteral("Undecided"));
    EXPECT_EQ(headers(), (QStringList{QStringLiteral("Item"), QStringLiteral("Gowns R Us")}));
    EXPECT_TRUE(host.tools[QStringLiteral("btnAdd")]) << "Add stayed dead from the previous window";
    EXPECT_TRUE(host.tools[QStringLiteral("btnDelete")]);
    EXPECT_FALSE(host.tools[QStringLiteral("btnDetail")]);

    click(categoryNode(flowers));
    // Rose Garden was added with its selected flag set, so the list opens on it; the four entries
    // are the three quotes plus one for no choice.
    EXPECT_EQ(choice->currentText(), QStringLiteral("Rose Garden"));
    EXPECT_EQ(choice->count(), 4);
    EXPECT_EQ(headers(), (QStringList{QStringLiteral("Item"), QStringLiteral("Lily Lane"), QStringLiteral("Rose Garden")}))
        << "a quote without lines has no column";
    ASSERT_EQ(compare->rowCount(), 3);
    EXPECT_EQ(compare->item(0, 1)->text(), QStringLiteral("Bouquet"));
    // Lily Lane's one taxed line: 99.99 × 1.0825 = 108.239…, shown as 108.24.
    EXPECT_EQ(compare->item(0, 2)->text(), money("108.24").toCurrencyString());
    EXPECT_EQ(compare->item(1, 2), nullptr) << "Lily Lane quotes no corsage";
    EXPECT_EQ(compare->item(2, 1)->text(), QStringLiteral("Total"));
    // Row 2 holds the totals; Rose Garden's column holds 80 + 2 × 12.5 = 105, bold and not
    // editable.
    EXPECT_EQ(compare->item(2, 3)->text(), money("105").toCurrencyString());
    EXPECT_TRUE(compare->item(2, 3)->font().bold());
    EXPECT_TRUE(grid::isReadOnly(*compare, 2, 3));

    click(vendorNode(lily));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(coName->text(), QStringLiteral("Lily Lane"));
    // Lily Lane is not the chosen quote, so its contract box starts unchecked.
    EXPECT_FALSE(contract->isChecked());
    EXPECT_TRUE(host.tools[QStringLiteral("btnDetail")]);
    // Lily Lane has a web site and a mail address, Bare Stems neither, so Internet and EMail
    // follow the node shown.
    EXPECT_TRUE(host.tools[QStringLiteral("btnInternet")]);
    EXPECT_TRUE(host.tools[QStringLiteral("btnEMail")]);
    click(vendorNode(bare));
    EXPECT_FALSE(host.tools[QStringLiteral("btnInternet")]);
    EXPECT_FALSE(host.tools[QStringLiteral("btnEMail")]);
}

// Professionals an earlier build stored with an em space, a tab or two blanks show as names show in
// the tree, the contract list and the comparison's column heads; what is stored stays.
TEST_F(WedProsWindowTest, ProfessionalsStoredWithOddBlanksShowSingleBlanked)
{
    // An em space, two tabs and two blanks are each shown as one blank.
    run(QStringLiteral("UPDATE Vendors SET CompanyName = :n WHERE VendorID = :v"),
        {{":n", QString::fromUtf16(u"Lily\u2003Lane")}, {":v", lily}});
    run(QStringLiteral("UPDATE Vendors SET CompanyName = :n WHERE VendorID = :v"), {{":n", QStringLiteral("Rose\t\tGarden")}, {":v", rose}});
    run(QStringLiteral("UPDATE Vendors SET CompanyName = :n WHERE VendorID = :v"), {{":n", QStringLiteral("Bare  Stems")}, {":v", bare}});
    open();
    EXPECT_EQ(texts(categoryNode(flowers)),
              (QStringList{QStringLiteral("Bare Stems"), QStringLiteral("Lily Lane"), QStringLiteral("Rose Garden")}));
    click(categoryNode(flowers));
    EXPECT_EQ(choice->currentText(), QStringLiteral("Rose Garden"));
    EXPECT_EQ(headers(), (QStringList{QStringLiteral("Item"), QStringLiteral("Lily Lane"), QStringLiteral("Rose Garden")}));
    // Closing writes the fields being edited, so reading the row after close proves the one-blank
    // display was never stored.
    window->close();
    window.reset();
    EXPECT_EQ(vendorText("CompanyName", rose), QStringLiteral("Rose\t\tGarden"));
}

TEST_F(WedProsWindowTest, ContractSignedByMouseOrKeyboardChoosesTheProfessional)
{
    // A fresh window per pass; each pass begins with Rose Garden chosen.
    for (const bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "space bar" : "mouse");
        open();
        click(vendorNode(lily));
        if (keyboard) {
            contract->setFocus();
            QTest::keyClick(contract, Qt::Key_Space);
        } else {
            QTest::mouseClick(contract, Qt::LeftButton);
        }
        // Checking Lily Lane's contract makes it the only chosen quote, so Rose Garden's flag is
        // cleared.
        EXPECT_EQ(chosen(), std::vector<qint64>{lily});
        EXPECT_EQ(stored("Actual"), money("108.24"));
        // Paid amounts only: deposit 100 + balance 50 = 150; the two payments of 30 are not marked
        // paid.
        EXPECT_EQ(stored("PaymentsMade"), money("150"));

        if (keyboard) {
            QTest::keyClick(contract, Qt::Key_Space);
        } else {
            QTest::mouseClick(contract, Qt::LeftButton);
        }
        // Unchecking leaves no quote chosen and sets both totals to zero.
        EXPECT_TRUE(chosen().empty());
        EXPECT_EQ(stored("Actual"), Money());
        EXPECT_EQ(stored("PaymentsMade"), Money());
        // Puts Rose Garden back as chosen so the second pass starts from the SetUp state.
        ASSERT_TRUE(budget::chooseProfessional(*db, flowers, rose));
        window.reset();
    }
}

TEST_F(WedProsWindowTest, DeletingTheChosenProfessionalZeroesTheTotalsAnotherLeavesThem)
{
    open();
    click(vendorNode(lily));
    // Makes Lily Lane the chosen quote, giving PaymentsMade 150.
    QTest::mouseClick(contract, Qt::LeftButton);
    ASSERT_EQ(stored("PaymentsMade"), money("150"));

    // The answer is used up by the delete question below.
    dialogs.answers = {platform::MsgAnswer::Yes};
    click(vendorNode(bare));
    window->Delete();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Are you sure that you want to delete Bare Stems from the Flowers "
                                                 "category?  You will lose all information about this vendor."));
    // Deleting a quote that is not chosen keeps the category's totals.
    EXPECT_EQ(stored("PaymentsMade"), money("150"));
    EXPECT_EQ(tree->currentItem(), vendorNode(lily)) << "the last one goes: the previous sibling shows";

    dialogs.answers = {platform::MsgAnswer::No};
    // With No, the professional stays.
    window->Delete();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Vendors WHERE VendorID = :v"), {{":v", lily}}), 1);

    // Yes for Rose, then for Lily: No is the questions' default.
    dialogs.answers = {platform::MsgAnswer::Yes, platform::MsgAnswer::Yes};
    click(vendorNode(rose));
    // Makes Rose Garden the chosen quote, so deleting it must zero the totals.
    QTest::mouseClick(contract, Qt::LeftButton);
    click(vendorNode(rose));
    window->Delete();
    EXPECT_EQ(stored("Actual"), Money());
    EXPECT_EQ(stored("PaymentsMade"), Money());
    EXPECT_EQ(tree->currentItem(), vendorNode(lily)) << "the next sibling shows";
    EXPECT_EQ(coName->text(), QStringLiteral("Lily Lane"));

    window->Delete();
    // Both Yes answers are now used. With no professional left under Flowers, the category node is
    // current and the first tab shows.
    EXPECT_EQ(tree->currentItem(), categoryNode(flowers)) << "the only one goes: its category shows";
    EXPECT_EQ(tabs->currentIndex(), 0);

    dialogs.answers = {platform::MsgAnswer::Yes};
    // With a category current, Delete asks about the whole category and removes its row.
    window->Delete();
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("Are you sure that you want to delete the Flowers category? This will remove all wedding "
                             "professionals that you have entered for this category, and remove it from your master "
                             "budget."));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SPCategories WHERE CategoryID = :c"), {{":c", flowers}}), 0);
    // Attire and Music remain, and one of them becomes current.
    EXPECT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_NE(tree->currentItem(), nullptr);
}

TEST_F(WedProsWindowTest, TheSelectionListIsWrittenOnLeavingIt)
{
    open();
    click(categoryNode(flowers));
    // Focus in the list first, so that moving it away is what commits the choice.
    choice->setFocus();
    choice->setCurrentIndex(choice->findText(QStringLiteral("Lily Lane")));
    // Leaving the list by clicking another category writes Lily Lane as chosen, with its totals.
    click(categoryNode(music));
    EXPECT_EQ(chosen(), std::vector<qint64>{lily});
    EXPECT_EQ(stored("Actual"), money("108.24"));
    EXPECT_EQ(stored("PaymentsMade"), money("150"));

    click(categoryNode(flowers));
    EXPECT_EQ(choice->currentText(), QStringLiteral("Lily Lane"));
    choice->setFocus();
    // Entry 0 is the no-choice entry; moving focus to the tree commits it and clears both totals.
    choice->setCurrentIndex(0);
    tree->setFocus();
    EXPECT_TRUE(chosen().empty());
    EXPECT_EQ(stored("Actual"), Money());
    EXPECT_EQ(stored("PaymentsMade"), Money());
}

TEST_F(WedProsWindowTest, ProfessionalsAreFoundByIdNeverByName)
{
    open();
    click(vendorNode(lily));
    // The trailing blank is kept while typing, both in the node text and in the stored name.
    retype(coName, QStringLiteral("Rose Garden "));
    EXPECT_EQ(vendorNode(lily)->text(0), QStringLiteral("Rose Garden ")) << "the node follows each key";
    // Moving into the contact field writes the name; the contact itself is stored trimmed, as
    // "Pat" below.
    retype(info(3), QStringLiteral("  Pat  "));
    EXPECT_EQ(vendorText("CompanyName", lily), QStringLiteral("Rose Garden ")) << "the name is stored as typed";
    // Gives Lily Lane the same name as another professional; the writes must still reach Lily
    // Lane's row alone.
    retype(coName, QStringLiteral("Rose Garden"));
    tree->setFocus();
    EXPECT_EQ(vendorText("Contact", lily), QStringLiteral("Pat"));
    EXPECT_EQ(vendorText("CompanyName", rose), QStringLiteral("Rose Garden"));

    click(categoryNode(flowers));
    // Two columns with the same head show that the comparison keeps both quotes apart.
    EXPECT_EQ(headers(), (QStringList{QStringLiteral("Item"), QStringLiteral("Rose Garden"), QStringLiteral("Rose Garden")}));

    // The quote editor runs while the window has let go of its connection; afterwards the contact
    // fields still write to the professional shown, not the first of the list.
    click(vendorNode(lily));
    int edited = 0;
    // Closes the quote editor at once; `edited` proves it opened exactly once.
    whenModal<frmQuote>([](frmQuote& editor) { editor.close(); }, &edited);
    window->Details();
    EXPECT_EQ(edited, 1);
    // The closed editor leaves no window active, so focus would not work until the window is
    // activated again.
    activate();
    retype(info(6), QStringLiteral("555-0100"));
    tree->setFocus();
    EXPECT_EQ(vendorText("Phone", lily), QStringLiteral("555-0100"));
    // The phone reaches Lily Lane's row, not Rose Garden's, which now has the same name.
    EXPECT_TRUE(vendorText("Phone", rose).isEmpty());
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
}

TEST_F(WedProsWindowTest, AnAddressTooLongIsKeptTheFieldBeingEditedIsWrittenOnClosing)
{
    open();
    click(vendorNode(lily));
    auto* address = control<QPlainTextEdit>(*window, QStringLiteral("txtSPInfo(0)"));
    address->setFocus();
    // 256 characters, longer than the address may be.
    address->setPlainText(QString(256, QLatin1Char('x')));
    tree->setFocus();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    // Leaving a too-long address shows one message, keeps focus in the box and writes nothing.
    EXPECT_TRUE(address->hasFocus()) << "the long address was dropped";
    EXPECT_TRUE(vendorText("Address", lily).isEmpty());
    address->setPlainText(QStringLiteral(" 12 Garden Row "));

    // Closing with focus still in the address writes it, trimmed of its blanks.
    window->close();
    EXPECT_EQ(vendorText("Address", lily), QStringLiteral("12 Garden Row"));
}

TEST_F(WedProsWindowTest, AFailureWhileShowingANodeIsReportedOnce)
{
    open();
    // Renaming a column that the shown fields read makes showing the professional fail.
    run(QStringLiteral("ALTER TABLE Vendors RENAME COLUMN Pager TO PagerGone"));
    click(vendorNode(lily));
    EXPECT_EQ(dialogs.messages.size(), 1u) << dialogs.messageTexts().join(QLatin1Char('\n')).toStdString();
    // The failure shows one message, and the tab and Detail stay off.
    EXPECT_FALSE(tabs->isTabEnabled(1)) << "fields of a professional not shown could be written";
    EXPECT_FALSE(host.tools[QStringLiteral("btnDetail")]);
}

TEST_F(WedProsWindowTest, AddShowsTheNewProfessionalAndCityListsGrow)
{
    open();
    // Collapsed first, so the check at the end sees whether adding expands it again.
    categoryNode(attire)->setExpanded(false);
    // A Flowers professional is current, so Add puts the new one in Flowers.
    click(vendorNode(rose));
    int added = 0;
    whenModal<frmAddSP>([](frmAddSP& dialog) {
        // The blanks around the name are trimmed before it is stored and shown.
        QTest::keyClicks(control<QLineEdit>(dialog, QStringLiteral("txtCompany")), QStringLiteral(" Daisy Days "));
        QTest::mouseClick(control<QPushButton>(dialog, QStringLiteral("cmdButton(0)")), Qt::LeftButton);
    }, &added);
    window->Add();
    ASSERT_EQ(added, 1);
    activate();
    QTreeWidgetItem* flowersNode = categoryNode(flowers);
    // In its place among the others at once.
    EXPECT_EQ(texts(flowersNode), (QStringList{QStringLiteral("Bare Stems"), QStringLiteral("Daisy Days"), QStringLiteral("Lily Lane"),
                                               QStringLiteral("Rose Garden")}));
    // "Daisy Days" sorts second, so the new node is child 1, and it is current.
    EXPECT_EQ(tree->currentItem(), flowersNode->child(1));
    EXPECT_EQ(coName->text(), QStringLiteral("Daisy Days"));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_FALSE(categoryNode(attire)->isExpanded()) << "a collapsed category opened";

    auto* city = control<QComboBox>(*window, QStringLiteral("cboSPInfo(0)"));
    // Typing the city with and without a trailing blank must leave a single trimmed entry.
    for (const char* typed : {"Springfield ", "Springfield"}) {
        city->setFocus();
        city->lineEdit()->selectAll();
        QTest::keyClicks(city, QString::fromLatin1(typed));
        tree->setFocus();
    }
    EXPECT_EQ(city->findText(QStringLiteral("Springfield")), 0);
    EXPECT_EQ(city->count(), 1);
    EXPECT_EQ(db->value(QStringLiteral("SELECT City FROM Vendors WHERE CompanyName = 'Daisy Days'")).toString(),
              QStringLiteral("Springfield"));
}

// The City list is shown sorted: a city typed on a professional joins it at its place in the
// user's alphabetical order at once, not at its end until the window is opened again; the State
// list the same.
TEST_F(WedProsWindowTest, ATypedCityJoinsTheCityListAtItsSortedPlace)
{
    // Accented first letters test the sort order: a plain code-point sort would put Å, É and Ø
    // after Z.
    const std::pair<qint64, const char*> cities[] = {{rose, "Zürich"}, {lily, "Åre"}, {bare, "Échirolles"}, {gowns, "Boston"}};
    for (const auto& [vendor, city] : cities)
        run(QStringLiteral("UPDATE Vendors SET City = :c, State = 'MA' WHERE VendorID = :v"),
            {{":c", QString::fromUtf8(city)}, {":v", vendor}});
    open();
    auto* city = control<QComboBox>(*window, QStringLiteral("cboSPInfo(0)"));
    auto* state = control<QComboBox>(*window, QStringLiteral("cboSPInfo(1)"));
    const auto entries = [](const QComboBox* box) { return testsupport::comboEntries(*box); };
    // The list is in the user's alphabetical order, with Åre before Boston and Échirolles before
    // Zürich.
    ASSERT_EQ(entries(city), (QStringList{"Åre", "Boston", "Échirolles", "Zürich"}));
    click(vendorNode(lily));
    const auto typeAndLeave = [this](QComboBox* box, const QString& text) {
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, text);
        tree->setFocus();
    };
    // Typing into the box and leaving it writes the city and puts it at its sorted place in the
    // list at once.
    typeAndLeave(city, QStringLiteral("Albany"));
    EXPECT_EQ(vendorText("City", lily), QStringLiteral("Albany"));
    EXPECT_EQ(entries(city), (QStringList{"Albany", "Åre", "Boston", "Échirolles", "Zürich"}));
    EXPECT_EQ(city->currentText(), QStringLiteral("Albany"));
    // Its list opens on "Albany", not on the entry chosen before it went in, and Enter keeps it.
    city->setFocus();
    city->showPopup();
    QAbstractItemView* opened = city->view();
    ASSERT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->currentIndex().data().toString(), QStringLiteral("Albany"));
    // Enter in the open list keeps "Albany" current, so leaving writes the same city again.
    QTest::keyClick(opened, Qt::Key_Return);
    EXPECT_EQ(city->currentText(), QStringLiteral("Albany"));
    tree->setFocus();
    EXPECT_EQ(vendorText("City", lily), QStringLiteral("Albany"));
    click(vendorNode(bare));
    // Ørsta sorts between Échirolles and Zürich.
    typeAndLeave(city, QStringLiteral("Ørsta"));
    EXPECT_EQ(entries(city), (QStringList{"Albany", "Åre", "Boston", "Échirolles", "Ørsta", "Zürich"}));
    // The State box follows the same rule: CT goes in before MA.
    typeAndLeave(state, QStringLiteral("CT"));
    EXPECT_EQ(entries(state), (QStringList{"CT", "MA"}));
}

TEST_F(WedProsWindowTest, MailAndWebGoThroughTheCheckedOpener)
{
    open();
    click(vendorNode(lily));
    // Collects the URLs the window asks to open, so the test can check what would have been
    // opened.
    platform::RecordingUrlOpener opener;
    window->email();
    window->VisitWebSite();
    ASSERT_EQ(opener.opened.size(), 2u);
    // The stored mail address has blanks around it; the opened URL is trimmed and prefixed with
    // mailto:.
    EXPECT_EQ(opener.opened[0].toString(), QStringLiteral("mailto:lily@example.com"));
    EXPECT_EQ(opener.opened[1].toString(), QStringLiteral("http://www.lily.example"));

    // A mail address with a query, and a mail address typed into the web box, are both refused.
    retype(info(4), QStringLiteral("a@b.example?cc=x@y.example"));
    retype(info(5), QStringLiteral("lily@example.com"));
    window->email();
    window->VisitWebSite();
    EXPECT_EQ(opener.opened.size(), 2u) << "a mail address with a query, or in the web box, was opened";
    // Each refusal shows one message, and nothing more is opened.
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(WedProsWindowTest, WithoutProfessionalCategoriesTheWindowSaysSoOnce)
{
    // No category is priced by professionals, so the tree is empty.
    run(QStringLiteral("UPDATE SPCategories SET VendorRequired = 0"));
    open();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_FALSE(tabs->isTabEnabled(1));
    EXPECT_FALSE(coName->isEnabled());
    for (const char* tool : {"btnAdd", "btnDelete", "btnDetail", "btnInternet"})
        EXPECT_FALSE(host.tools[QString::fromLatin1(tool)]) << tool;
    // Delete with no node does nothing and shows no further message.
    window->Delete();
    EXPECT_EQ(dialogs.messages.size(), 1u);

    // With no node, Add makes a category; one priced by professionals joins the tree at once.
    int asked = 0;
    whenModal<frmEditCategories>([](frmEditCategories& dialog) {
        QTest::keyClicks(control<QLineEdit>(dialog, QStringLiteral("txtCtgry")), QStringLiteral("Limousine"));
        QTest::mouseClick(control<QPushButton>(dialog, QStringLiteral("cmdButton(0)")), Qt::LeftButton);
    }, &asked);
    // With no node, Add opens the category editor; the new category joins the tree as the current
    // node, and Add and Delete come on.
    window->Add();
    ASSERT_EQ(asked, 1);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Limousine"));
    EXPECT_TRUE(host.tools[QStringLiteral("btnAdd")]);
    EXPECT_TRUE(host.tools[QStringLiteral("btnDelete")]);
}

} // namespace
