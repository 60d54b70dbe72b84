/*
 * Tests frmGifts, the per-family gifts window, and frmGiftSelection, the registry picker opened
 * from its cmdRegistry button, against a test database. GiftsWindowTest seeds two parties of event
 * 7 and two families, both named John Smith, one with the suffix Jr., invited to Reception; open()
 * builds and shows the window. Each test then drives it as a user would (choosing a family, typing
 * into boxes and leaving them with Tab, editing grid cells) and checks what PartyDetails,
 * OtherGifts and Registry hold. GiftSelectionTest adds a Kitchen category holding a toaster and
 * answers the modal selection through whenModal, armed before the click that opens it.
 */
#include "gifts/GiftsWindowSupport.h"
#include "gifts/frmGiftSelection.h"
#include "gifts/frmGifts.h"
#include "platform/MoneyEdit.h"
#include "platform/NullableDateTimeEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <vector>

using giftstest::control;
using giftstest::editCell;
using giftstest::whenModal;

namespace {

class GiftsWindowTest : public giftstest::WindowFixture {
protected:
    void SetUp() override
    {
        // The base SetUp must come first: it creates the database the inserts below use.
        WindowFixture::SetUp();
        reception = giftstest::addParty(*db, 7, QStringLiteral("Reception"));
        // Bridal Shower gets no families, giving the tests a party with nothing to edit.
        shower = giftstest::addParty(*db, 7, QStringLiteral("Bridal Shower"));
        junior = giftstest::addFamily(*db, reception, QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("Jr."));
        senior = giftstest::addFamily(*db, reception, QStringLiteral("John"), QStringLiteral("Smith"));
        // The host remembers Reception, so the window opens on that party.
        host.currentParty = QStringLiteral("Reception");
    }

    void open()
    {
        window = std::make_unique<frmGifts>();
        // The event id is set before Load, which fills the window from it.
        window->setEventID(7);
        window->Load();
        window->resize(1024, 720);
        window->show();
        // Activating the window lets focus changes and key clicks behave as for a user, which
        // typeAndLeave depends on.
        QApplication::setActiveWindow(window.get());
    }

    QListWidget& families() { return *control<QListWidget>(*window, QStringLiteral("lstInvitees")); }
    QCheckBox& received() { return *control<QCheckBox>(*window, QStringLiteral("chkGifts(0)")); }
    QPlainTextEdit& text(int i) { return *control<QPlainTextEdit>(*window, QStringLiteral("txtGift(%1)").arg(i)); }
    QTableWidget& others() { return *control<QTableWidget>(*window, QStringLiteral("vsfOtherGifts")); }
    QPushButton& button(int i) { return *control<QPushButton>(*window, QStringLiteral("cmdButton(%1)").arg(i)); }
    // Selects the list row whose UserRole holds the PartyGroupID, then requires the window to have
    // switched to that family.
    void choose(qint64 partyGroupId)
    {
        for (int i = 0; i < families().count(); ++i)
            if (families().item(i)->data(Qt::UserRole).toLongLong() == partyGroupId)
                families().setCurrentRow(i);
        ASSERT_EQ(window->shownFamily(), partyGroupId);
    }
    // Types into `box` and leaves it with Tab, as the user does.
    void typeAndLeave(QWidget& box, const QString& typed)
    {
        // Selecting everything and pressing Delete clears the old value, so the typed text
        // replaces it; Tab then takes the focus away, which is when the tests expect the value to
        // be checked and stored.
        box.setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(&box))
            line->selectAll();
        else
            static_cast<QPlainTextEdit&>(box).selectAll();
        QTest::keyClick(&box, Qt::Key_Delete);
        QTest::keyClicks(&box, typed);
        QTest::keyClick(&box, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    QVariant detail(const char* column, qint64 partyGroupId)
    {
        // The column name is spliced into the SQL text because a bound parameter cannot name a
        // column; only names written in the tests reach it.
        return value(QStringLiteral("SELECT %1 FROM PartyDetails WHERE PartyGroupID = :id").arg(QLatin1String(column)),
                     {{QStringLiteral(":id"), partyGroupId}});
    }
    // Each row reads as "Item/Qty" in insertion order; for example, a new row with no item and Qty
    // 0 reads "/0".
    QStringList otherRows(qint64 partyGroupId)
    {
        QStringList rows;
        db->forEachRow(QStringLiteral("SELECT Item, Qty FROM OtherGifts WHERE PartyGroupID = :id ORDER BY rowid"),
                       {{QStringLiteral(":id"), partyGroupId}}, [&rows](const QSqlQuery& q) {
                           rows << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
                       });
        return rows;
    }

    qint64 reception = 0, shower = 0, junior = 0, senior = 0;
    std::unique_ptr<frmGifts> window;
};

TEST_F(GiftsWindowTest, FamiliesAreListedByPrimaryInviteeOfTheRememberedParty)
{
    open();
    EXPECT_EQ(control<QComboBox>(*window, QStringLiteral("cboParties"))->currentText(), QStringLiteral("Reception"));
    QStringList labels;
    for (int i = 0; i < families().count(); ++i)
        labels << families().item(i)->text();
    // Sorted because the list's order is not under test; labels read "Last Suffix, First".
    labels.sort();
    EXPECT_EQ(labels, (QStringList{"Smith Jr., John", "Smith, John"}));
    // With no choice made, the window shows the first family listed, and the label names it first
    // name first.
    EXPECT_EQ(window->shownFamily(), families().item(0)->data(Qt::UserRole).toLongLong());
    EXPECT_EQ(control<QLabel>(*window, QStringLiteral("lblInvitees"))->text(), QStringLiteral("John Smith"));

    control<QComboBox>(*window, QStringLiteral("cboParties"))->setCurrentText(QStringLiteral("Bridal Shower"));
    // Switching parties in the combo is remembered on the host.
    EXPECT_EQ(host.currentParty, QStringLiteral("Bridal Shower"));
}

TEST_F(GiftsWindowTest, PartyWithoutFamiliesAndEventWithoutPartiesOfferNothingToEdit)
{
    // The first pass opens on a party without families; the second deletes every party first, and
    // open() replaces the window from the first pass.
    for (const bool anyParty : {true, false}) {
        SCOPED_TRACE(anyParty ? "a party without families" : "an event without parties");
        host.currentParty = QStringLiteral("Bridal Shower");
        if (!anyParty) {
            ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Parties")));
        }
        open();
        EXPECT_EQ(families().count(), 0);
        // Every date, text, money, grid, check box and button control must be off when no family
        // is shown.
        for (const char* name : {"dtmGifts(0)", "dtmGifts(1)", "txtGift(0)", "txtGift(1)", "cmdRegistry",
                                 "cncMonetaryGift", "vsfOtherGifts", "chkGifts(0)", "chkGifts(1)", "cmdButton(0)",
                                 "cmdButton(1)"}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(control<QWidget>(*window, QString::fromLatin1(name))->isEnabled());
        }
        EXPECT_TRUE(control<QLabel>(*window, QStringLiteral("lblInvitees"))->text().isEmpty());
        // With no family shown, the shown family id is 0.
        EXPECT_EQ(window->shownFamily(), 0);
    }
}

TEST_F(GiftsWindowTest, MoneyOtherThanZeroAndADescriptionTickGiftReceived)
{
    const struct {
        const char* box;
        const char* typed;
        bool ticks;
    } cases[] = {{"cncMonetaryGift", "0", false}, {"txtGift(0)", "   ", false}, {"txtGift(1)", "lovely", false},
                 {"cncMonetaryGift", "25", true},  {"cncMonetaryGift", "-5", true}, {"txtGift(0)", "A vase", true}};
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << " " << c.typed);
        ASSERT_TRUE(db->exec(QStringLiteral("UPDATE PartyDetails SET GReceived = 0")));
        choose(junior);
        choose(senior);
        typeAndLeave(*control<QWidget>(*window, QString::fromLatin1(c.box)), QString::fromLatin1(c.typed));
        EXPECT_EQ(detail("GReceived", senior).toInt() != 0, c.ticks);
        EXPECT_EQ(received().isChecked(), c.ticks);
    }
    // The last value typed into each box stays: the vase description and the -5 money.
    EXPECT_EQ(detail("GDescription", senior).toString(), QStringLiteral("A vase"));
    // Money is stored in its raw form, so the comparison uses Money's own conversion of -5.
    EXPECT_EQ(detail("MonetaryGift", senior).toLongLong(), Money::whole(-5).raw());
    EXPECT_EQ(detail("GReceived", senior).toInt(), -1) << "Yes is stored as -1";
}

TEST_F(GiftsWindowTest, DatesAreCheckedAndAnEmptiedDateStoresNull)
{
    open();
    choose(senior);
    auto& date = *control<platform::NullableDateEdit>(*window, QStringLiteral("dtmGifts(0)"));
    // Typed in the host's month-first format and stored as an ISO date.
    typeAndLeave(date, QStringLiteral("06/12/2027"));
    EXPECT_EQ(detail("GDateReceived", senior).toString(), QStringLiteral("2027-06-12"));

    // An invalid date brings a message, keeps the focus in the box and leaves the stored date as
    // it was.
    typeAndLeave(date, QStringLiteral("xyz"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("You did not enter a valid date.  Please re-enter a valid date."));
    EXPECT_TRUE(date.hasFocus());
    EXPECT_EQ(detail("GDateReceived", senior).toString(), QStringLiteral("2027-06-12"));

    // Clearing the box stores NULL, not an empty string.
    typeAndLeave(date, QString());
    EXPECT_TRUE(detail("GDateReceived", senior).isNull());
}

TEST_F(GiftsWindowTest, IdenticalOtherGiftsAreEditedAndDeletedOneAtATime)
{
    open();
    choose(senior);
    // Delete starts off while the family has no other gifts.
    EXPECT_FALSE(button(1).isEnabled());
    // Adding the first other gift also ticks gift received and stores the tick at once.
    QTest::mouseClick(&button(0), Qt::LeftButton);
    EXPECT_TRUE(received().isChecked());
    EXPECT_EQ(detail("GReceived", senior).toInt(), -1);
    QTest::mouseClick(&button(0), Qt::LeftButton);
    // Two identical empty rows, so the edits below have to reach the right one by position.
    EXPECT_EQ(otherRows(senior), (QStringList{"/0", "/0"}));

    EXPECT_TRUE(editCell(others(), 1, frmGifts::ItemCol, QStringLiteral("Vase")));
    EXPECT_TRUE(editCell(others(), 1, frmGifts::QtyCol, QStringLiteral("2")));
    // The fractional quantity is refused: the editor stays open, so editCell returns false and a
    // message appears; discardEdit closes the editor before going on.
    EXPECT_FALSE(editCell(others(), 0, frmGifts::QtyCol, QStringLiteral("1.5")));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Please enter a whole number of 0 or more."));
    grid::discardEdit(others());
    // Only the second row took the edits; the refused quantity changed nothing.
    EXPECT_EQ(otherRows(senior), (QStringList{"/0", "Vase/2"}));

    // Row 0 is the empty row, so deleting it must leave the Vase row.
    others().setCurrentCell(0, frmGifts::ItemCol);
    QTest::mouseClick(&button(1), Qt::LeftButton);
    EXPECT_EQ(otherRows(senior), QStringList{QStringLiteral("Vase/2")});
    QTest::mouseClick(&button(1), Qt::LeftButton);
    EXPECT_TRUE(otherRows(senior).isEmpty());
    EXPECT_FALSE(button(1).isEnabled());
    // Deleting every other gift does not take the tick away.
    EXPECT_EQ(detail("GReceived", senior).toInt(), -1) << "deleting keeps the tick";
}

// The other gifts' texts stop at what their columns hold while typed into: 300 characters store
// the first 255, with no message.
TEST_F(GiftsWindowTest, OverLongOtherGiftTextsStopAtTheirColumnsWithoutAMessage)
{
    open();
    choose(senior);
    QTest::mouseClick(&button(0), Qt::LeftButton);
    // 200 v's then 100 w's, so the first 255 characters are all the v's and 55 w's.
    const QString typed = QString(200, QLatin1Char('v')) + QString(100, QLatin1Char('w'));
    for (const int column : {int(frmGifts::ItemCol), int(frmGifts::ManufacturerCol), int(frmGifts::DescriptionCol)}) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(editCell(others(), 0, column, typed));
        EXPECT_EQ(others().item(0, column)->text(), typed.left(255));
    }
    // Joining the three columns with '|' checks all of them in one query.
    EXPECT_EQ(value(QStringLiteral("SELECT Item || '|' || Manufacturer || '|' || Description FROM OtherGifts "
                                   "WHERE PartyGroupID = :id"),
                    {{QStringLiteral(":id"), senior}})
                  .toString(),
              QStringList({typed.left(255), typed.left(255), typed.left(255)}).join(QLatin1Char('|')));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join(QLatin1Char('/')).toStdString();
}

class GiftSelectionTest : public GiftsWindowTest {
protected:
    void SetUp() override
    {
        GiftsWindowTest::SetUp();
        const qint64 kitchen = addCategory(QStringLiteral("Kitchen"));
        toaster = addItem(kitchen, QStringLiteral("Toaster"));
        // Acme and 4-slice are the manufacturer and description the description line later shows.
        ASSERT_TRUE(db->exec(QStringLiteral("UPDATE Registry SET Manufacturer = 'Acme', Description = '4-slice' "
                                            "WHERE GiftID = :g"),
                             {{QStringLiteral(":g"), toaster}}));
    }

    // Opens the selection from the window, gives the toaster, and presses OK.
    void giveToaster(const QString& qty, const QString& returned, const std::function<void(frmGiftSelection&)>& after = {})
    {
        // Counts the dialogs answered, so the check after the click proves the selection really
        // opened.
        int seen = 0;
        whenModal<frmGiftSelection>(
            [&](frmGiftSelection& dialog) {
                auto& grid = *control<QTableWidget>(dialog, QStringLiteral("vsfRegistry"));
                grid.setFocus();
                // Row 0 is the Kitchen category; Right opens it, so the toaster shows in row 1.
                grid.setCurrentCell(0, frmGiftSelection::ItemCol);
                QTest::keyClick(&grid, Qt::Key_Right);
                EXPECT_TRUE(editCell(grid, 1, frmGiftSelection::QtyCol, qty));
                EXPECT_TRUE(editCell(grid, 1, frmGiftSelection::ReturnCol, returned));
                // cmdButtons(0) is OK; `after` runs once that click returns, while the dialog may
                // still be up.
                QTest::mouseClick(control<QPushButton>(dialog, QStringLiteral("cmdButtons(0)")), Qt::LeftButton);
                if (after)
                    after(dialog);
            },
            &seen);
        // The click does not return until the modal selection has closed.
        QTest::mouseClick(control<QPushButton>(*window, QStringLiteral("cmdRegistry")), Qt::LeftButton);
        EXPECT_EQ(seen, 1);
    }
    // Back in the window after the dialog, the user leaves the description box.
    void leaveDescription()
    {
        // The dialog took activation, so the window is made active again before leaving the
        // description box with Tab, which stores it.
        QApplication::setActiveWindow(window.get());
        text(0).setFocus();
        QTest::keyClick(&text(0), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    QString totals()
    {
        // Reads the toaster's totals as "received/returned".
        return value(QStringLiteral("SELECT Rcvd || '/' || ReturnQty FROM Registry WHERE GiftID = :g"),
                     {{QStringLiteral(":g"), toaster}})
            .toString();
    }

    qint64 toaster = 0;
};

TEST_F(GiftSelectionTest, OkWritesTheDescriptionLinesAndTheRegistryTotals)
{
    open();
    choose(senior);
    giveToaster(QStringLiteral("2"), QStringLiteral("1"));
    // A line reads "Category: (qty) Item - Manufacturer Description  (Return n)".
    EXPECT_EQ(text(0).toPlainText().trimmed(), QStringLiteral("Kitchen: (2) Toaster - Acme 4-slice  (Return 1)"));
    EXPECT_EQ(totals(), QStringLiteral("2/1"));
    leaveDescription();
    EXPECT_EQ(detail("GDescription", senior).toString(), QStringLiteral("Kitchen: (2) Toaster - Acme 4-slice  (Return 1)"));
    EXPECT_EQ(detail("GReceived", senior).toInt(), -1);

    choose(junior);
    giveToaster(QStringLiteral("1"), QStringLiteral("0"));
    // The junior family's 1 adds to the senior's 2: 3 received, 1 returned.
    EXPECT_EQ(totals(), QStringLiteral("3/1"));
    choose(senior);
    giveToaster(QStringLiteral("0"), QStringLiteral("0"));
    // Giving 0 again replaces the senior's earlier gift rather than adding to it: 3 - 2 = 1
    // received, 1 - 1 = 0 returned, and the description line goes.
    EXPECT_EQ(totals(), QStringLiteral("1/0"));
    EXPECT_TRUE(text(0).toPlainText().isEmpty());
}

// The manufacturer and description given in the selection are written back to the registry item;
// typed past what its columns hold they stop there, with no message.
TEST_F(GiftSelectionTest, OverLongManufacturerAndDescriptionStopAtTheirColumns)
{
    open();
    choose(senior);
    // 200 p's then 100 q's, so 255 characters keep the p's and 55 q's.
    const QString typed = QString(200, QLatin1Char('p')) + QString(100, QLatin1Char('q'));
    whenModal<frmGiftSelection>([&](frmGiftSelection& dialog) {
        auto& grid = *control<QTableWidget>(dialog, QStringLiteral("vsfRegistry"));
        grid.setFocus();
        grid.setCurrentCell(0, frmGiftSelection::ItemCol);
        QTest::keyClick(&grid, Qt::Key_Right);
        EXPECT_TRUE(editCell(grid, 1, frmGiftSelection::QtyCol, QStringLiteral("1")));
        EXPECT_TRUE(editCell(grid, 1, frmGiftSelection::ManufacturerCol, typed));
        EXPECT_TRUE(editCell(grid, 1, frmGiftSelection::DescriptionCol, typed));
        QTest::mouseClick(control<QPushButton>(dialog, QStringLiteral("cmdButtons(0)")), Qt::LeftButton);
    });
    QTest::mouseClick(control<QPushButton>(*window, QStringLiteral("cmdRegistry")), Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("SELECT Manufacturer || '|' || Description FROM Registry WHERE GiftID = :g"),
                    {{QStringLiteral(":g"), toaster}})
                  .toString(),
              typed.left(255) + QLatin1Char('|') + typed.left(255));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join(QLatin1Char('/')).toStdString();
}

TEST_F(GiftSelectionTest, FailureInOkKeepsTheDialogOpenAndChangesNothing)
{
    open();
    choose(senior);
    // The trigger makes every change to a registry item's manufacturer fail with 'disk full', so
    // OK fails during its writes.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TRIGGER refuse AFTER UPDATE OF Manufacturer ON Registry "
                                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    bool stayedOpen = false;
    giveToaster(QStringLiteral("2"), QStringLiteral("0"), [&](frmGiftSelection& dialog) {
        // Read from inside the answer: after the failed OK the dialog must still be on screen;
        // reject then closes it.
        stayedOpen = dialog.isVisible();
        dialog.reject();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("The gifts could not be saved: disk full"));
    // Neither the totals, nor any GiftsGiven row, nor the description line is left behind by the
    // failed OK.
    EXPECT_EQ(totals(), QStringLiteral("0/0"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM GiftsGiven")), 0);
    EXPECT_TRUE(text(0).toPlainText().isEmpty());
}

TEST_F(GiftSelectionTest, EmptyOrFractionalQuantityIsRefusedAndCancelWritesNothing)
{
    open();
    choose(senior);
    int seen = 0;
    whenModal<frmGiftSelection>(
        [](frmGiftSelection& dialog) {
            auto& grid = *control<QTableWidget>(dialog, QStringLiteral("vsfRegistry"));
            grid.setFocus();
            grid.setCurrentCell(0, frmGiftSelection::ItemCol);
            QTest::keyClick(&grid, Qt::Key_Right);
            // An empty, fractional, negative or non-numeric quantity is each refused with its own
            // message; discardEdit closes the editor left open before the next try.
            for (const char* typed : {"", "1.5", "-1", "two"}) {
                SCOPED_TRACE(typed);
                EXPECT_FALSE(editCell(grid, 1, frmGiftSelection::QtyCol, QString::fromLatin1(typed)));
                grid::discardEdit(grid);
            }
            EXPECT_TRUE(editCell(grid, 1, frmGiftSelection::QtyCol, QStringLiteral("3")));
            // cmdButtons(1) is Cancel, pressed after a valid quantity of 3 was entered.
            QTest::mouseClick(control<QPushButton>(dialog, QStringLiteral("cmdButtons(1)")), Qt::LeftButton);
        },
        &seen);
    // Set before the selection opens, to show that Cancel leaves it alone.
    text(0).setPlainText(QStringLiteral("kept"));
    QTest::mouseClick(control<QPushButton>(*window, QStringLiteral("cmdRegistry")), Qt::LeftButton);
    EXPECT_EQ(seen, 1);
    // Exactly four messages, one per refused quantity.
    EXPECT_EQ(dialogs.messageTexts(), QStringList(4, QStringLiteral("Please enter a whole number of 0 or more.")));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM GiftsGiven")), 0);
    EXPECT_EQ(totals(), QStringLiteral("0/0"));
    EXPECT_EQ(text(0).toPlainText(), QStringLiteral("kept")) << "Cancel leaves the description";
}

// The other gifts' columns get the widths the view's own fitting gives them, measured from each
// column's header and texts (several rows, texts of different lengths, wider than the least widths).
TEST_F(GiftsWindowTest, OtherGiftColumnsTakeTheWidthsOfTheViewsOwnFitting)
{
    // Three rows whose longest text falls in a different row in each column, so a width fitted to
    // one row only would not match.
    const std::vector<std::array<const char*, 4>> gifts{
        {"Crystal cake stand with a silver server", "Waterford", "7", "Bloomingdale's downtown flagship store"},
        {"Vase", "Lenox Corporation of New Jersey", "12345678", "Macy's"},
        {"Two place settings of the everyday china", "Noritake", "1", "The little shop on Main Street"},
    };
    for (const auto& [item, maker, qty, store] : gifts)
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO OtherGifts (PartyGroupID, Item, Manufacturer, Description, Qty, "
                                            "ReturnQty, Store) VALUES (:id, :item, :maker, 'Blue', :qty, 0, :store)"),
                             {{QStringLiteral(":id"), senior},
                              {QStringLiteral(":item"), QString::fromUtf8(item)},
                              {QStringLiteral(":maker"), QString::fromUtf8(maker)},
                              {QStringLiteral(":qty"), QString::fromUtf8(qty).toLongLong()},
                              {QStringLiteral(":store"), QString::fromUtf8(store)}}));
    open();
    choose(senior);
    ASSERT_EQ(others().rowCount(), 3);
    const std::vector<int> columns{frmGifts::ItemCol, frmGifts::ManufacturerCol, frmGifts::QtyCol, frmGifts::ReturnCol,
                                   frmGifts::StoreCol};
    // The widths the window gave are recorded first, then compared with what the view's own
    // fitting produces.
    std::vector<int> shown;
    for (const int column : columns)
        shown.push_back(others().columnWidth(column));
    others().resizeColumnsToContents();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(columns[i]);
        EXPECT_EQ(shown[i], others().columnWidth(columns[i]));
    }
    // The lower bounds show the widths come from the texts, not from the columns' least widths.
    EXPECT_GT(shown[0], 140);
    EXPECT_GT(shown[1], 110);
    EXPECT_GT(shown[4], 110);
}

// Stores an earlier build stored with a tab or two blanks beside one stored plainly are offered once
// in the Store column, as names show; a gift's store shows so, and stays as stored.
TEST_F(GiftsWindowTest, StoresThatReadTheSameAreOfferedOnceAndShowSingleBlanked)
{
    // The tab and double-blank spellings read the same as "Crate Barrel" once blanks are
    // collapsed.
    for (const QString& store : {QStringLiteral("Crate\tBarrel"), QStringLiteral("Macy's"), QStringLiteral("Crate  Barrel"),
                                 QStringLiteral("Crate Barrel")})
        addStore(store);
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO OtherGifts (PartyGroupID, Item, Qty, ReturnQty, Store) "
                                        "VALUES (:id, 'Vase', 1, 0, :store)"),
                         {{QStringLiteral(":id"), senior}, {QStringLiteral(":store"), QStringLiteral("Crate\tBarrel")}}));
    open();
    choose(senior);
    ASSERT_EQ(others().rowCount(), 1);
    // The offered list starts with an empty entry, then one entry for the three Crate Barrel
    // spellings and one for Macy's.
    EXPECT_EQ(grid::listFor(others(), 0, frmGifts::StoreCol), (QStringList{"", "Crate Barrel", "Macy's"}));
    EXPECT_EQ(grid::shownText(others(), 0, frmGifts::StoreCol), QStringLiteral("Crate Barrel"));
    // Closing and destroying the window first lets anything it writes on closing reach the
    // database before the check.
    window->close();
    window.reset();
    EXPECT_EQ(db->value(QStringLiteral("SELECT Store FROM OtherGifts")).toString(), QStringLiteral("Crate\tBarrel"));
}

// The selection's item and manufacturer columns get the widths the view's own fitting gives the
// rows shown (the categories, their items closed), kept at least 220 and 140 wide. A category's
// label spans the row, so a label wider than the item column does not widen it.
TEST_F(GiftSelectionTest, ItemAndManufacturerColumnsTakeTheWidthsOfTheViewsOwnFitting)
{
    // A category label wider than the item column, used to show that the label does not widen it.
    const QString wide = QStringLiteral("Kitchen and dining room things for the new home");
    addItem(addCategory(wide), QStringLiteral("Mixer"));
    addItem(addCategory(QStringLiteral("Bath")), QStringLiteral("Towels"));
    open();
    choose(senior);
    int seen = 0;
    whenModal<frmGiftSelection>(
        [&wide](frmGiftSelection& dialog) {
            auto& grid = *control<QTableWidget>(dialog, QStringLiteral("vsfRegistry"));
            QFont bold = grid.font();
            bold.setBold(true);
            // Measured in bold, the label exceeds 260, so it would widen a 220-wide column if the
            // fitting counted it.
            ASSERT_GT(QFontMetrics(bold).horizontalAdvance(wide), 260);
            const int item = grid.columnWidth(frmGiftSelection::ItemCol);
            const int maker = grid.columnWidth(frmGiftSelection::ManufacturerCol);
            // Fitted only after the widths the dialog set are recorded; each expected width is the
            // fitted one raised to its least width.
            grid.resizeColumnToContents(frmGiftSelection::ItemCol);
            grid.resizeColumnToContents(frmGiftSelection::ManufacturerCol);
            EXPECT_EQ(item, std::max(grid.columnWidth(frmGiftSelection::ItemCol), 220));
            EXPECT_EQ(maker, std::max(grid.columnWidth(frmGiftSelection::ManufacturerCol), 140));
            // Reject closes the selection without writing anything.
            dialog.reject();
        },
        &seen);
    QTest::mouseClick(control<QPushButton>(*window, QStringLiteral("cmdRegistry")), Qt::LeftButton);
    EXPECT_EQ(seen, 1);
}

} // namespace
