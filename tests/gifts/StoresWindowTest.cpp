/*
 * Drives the gift-stores window, with its store list, its name and contact boxes and the add-store
 * dialog, and checks what reaches the Stores table and what the window shows afterwards. Each test
 * seeds stores through the fixture, calls open(), and in some cases selects a store in the list so
 * that the boxes show it. An edit is stored when its box is left with Tab, which leave() does
 * before letting queued events run. Message boxes are answered from dialogs.answers in order, and
 * whenModal callbacks answer the dialog that frmAddStore::Add raises.
 */
#include "gifts/GiftsWindowSupport.h"
#include "gifts/frmAddStore.h"
#include "gifts/frmGiftStores.h"
#include "platform/OpenURL.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTest>

using giftstest::control;
using giftstest::whenModal;
using platform::MsgAnswer;

namespace {

class StoresWindowTest : public giftstest::WindowFixture {
protected:
    // Loads, sizes and shows the window, then makes it active so that QTest key events reach its
    // boxes.
    void open()
    {
        window = std::make_unique<frmGiftStores>();
        window->Load();
        window->resize(1024, 720);
        window->show();
        QApplication::setActiveWindow(window.get());
    }

    QListWidget& list() { return *control<QListWidget>(*window, QStringLiteral("lstStores")); }
    QLineEdit& name() { return *control<QLineEdit>(*window, QStringLiteral("txtStore")); }
    // The txtInfo boxes are indexed. The length test below maps 0 to Contact, 9 to WebAddress and
    // 10 to Notes.
    QLineEdit& info(int i) { return *control<QLineEdit>(*window, QStringLiteral("txtInfo(%1)").arg(i)); }
    QStringList listed()
    {
        QStringList names;
        for (int i = 0; i < list().count(); ++i)
            names << list().item(i)->text();
        return names;
    }
    // An unknown name gives an empty match list, and value(0) then yields a null item.
    void select(const QString& store) { list().setCurrentItem(list().findItems(store, Qt::MatchExactly).value(0)); }
    // Leaves `box` for the contact box, as Tab does.
    void leave(QWidget& box)
    {
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Tab);
        // Lets the events queued by the focus change be handled before the test reads the database
        // or the boxes.
        QCoreApplication::processEvents();
    }
    QString storeName(qint64 id)
    {
        return value(QStringLiteral("SELECT Store FROM Stores WHERE StoreID = :id"), {{QStringLiteral(":id"), id}})
            .toString();
    }

    std::unique_ptr<frmGiftStores> window;
};

TEST_F(StoresWindowTest, RenameToATakenNameIsRefusedAndTheStoredNameComesBack)
{
    addStore(QStringLiteral("Acme"));
    const qint64 bell = addStore(QStringLiteral("Bell"));
    open();
    select(QStringLiteral("Bell"));
    name().setFocus();
    // The rename is checked when the box is left. "ACME" against the stored "Acme" is refused, so
    // the check ignores case.
    name().setText(QStringLiteral("ACME"));
    QTest::keyClick(&name(), Qt::Key_Tab);

    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("You already have a store with this name.")});
    EXPECT_EQ(name().text(), QStringLiteral("Bell"));
    EXPECT_TRUE(name().hasFocus()) << "the focus stays in the name";
    EXPECT_EQ(storeName(bell), QStringLiteral("Bell"));
    EXPECT_EQ(listed(), (QStringList{"Acme", "Bell"}));

    // The blanks around the new name are trimmed before it is stored. The list re-sorts and the
    // same store stays shown.
    name().setText(QStringLiteral("  Zeta "));
    leave(name());
    EXPECT_EQ(storeName(bell), QStringLiteral("Zeta"));
    EXPECT_EQ(listed(), (QStringList{"Acme", "Zeta"}));
    EXPECT_EQ(window->shownStore(), bell);
}

TEST_F(StoresWindowTest, NameRefusedForAnotherReasonIsReportedAndTheStoredNameComesBack)
{
    const qint64 acme = addStore(QStringLiteral("Acme"));
    // A trigger that aborts every update of Store makes the rename fail, and the message quotes
    // the database's error text after the window's own words.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF Store ON Stores "
                                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    open();
    name().setText(QStringLiteral("Acme Home"));
    leave(name());
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("The store's name could not be stored: disk full")});
    EXPECT_EQ(name().text(), QStringLiteral("Acme"));
    EXPECT_EQ(storeName(acme), QStringLiteral("Acme"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Acme")});
}

// As the add dialog does, a rename to nothing, blanks or what shows as nothing is refused: the
// message, the stored name back in the box, the focus kept, nothing stored. The message box runs
// its own loop.
TEST_F(StoresWindowTest, ARenameToNothingOrBlanksIsRefused)
{
    // Records message boxes that run their own loop. This test reads boxes.messages rather than
    // the fixture's dialogs.
    testsupport::NestedLoopDialogs boxes;
    const qint64 acme = addStore(QStringLiteral("Acme"));
    open();
    // A zero-width space or word joiner shows as nothing in the list.
    for (const QString& typed : {QString(), QStringLiteral("   "), QStringLiteral("\u200B"), QStringLiteral(" \u200B\u2060 ")}) {
        // The size is traced because the texts themselves show nothing.
        SCOPED_TRACE(typed.size());
        boxes.messages.clear();
        name().setFocus();
        name().setText(typed);
        QTest::keyClick(&name(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.messageTexts(), QStringList{QStringLiteral("A store name may not be blank.")});
        EXPECT_EQ(name().text(), QStringLiteral("Acme"));
        EXPECT_TRUE(name().hasFocus());
        EXPECT_EQ(storeName(acme), QStringLiteral("Acme"));
        EXPECT_EQ(listed(), QStringList{QStringLiteral("Acme")});
    }
}

// Every box stops at what its column holds while typed into: 300 characters store the first of
// them, with no message. The notes have no width.
TEST_F(StoresWindowTest, OverLongTextsStopAtTheirColumnsAndAreStoredWithoutAMessage)
{
    const qint64 acme = addStore(QStringLiteral("Acme"));
    open();
    // 120 'k's followed by 180 'm's. Cuts at 100 or fewer fall in the 'k's, and longer ones take
    // 'm's as well.
    const QString typed = QString(120, QLatin1Char('k')) + QString(180, QLatin1Char('m'));
    const struct {
        const char* box;
        const char* column;
        int length;
    } cases[] = {
        {"txtStore", "Store", 100},      {"txtInfo(0)", "Contact", 100}, {"txtInfo(1)", "Address", 255},
        {"cboInfo(0)", "City", 255},     {"cboInfo(1)", "State", 255},   {"txtInfo(2)", "PostalCode", 10},
        {"txtInfo(3)", "Country", 50},   {"txtInfo(4)", "Phone", 14},    {"txtInfo(5)", "Fax", 14},
        {"txtInfo(6)", "Mobile", 14},    {"txtInfo(7)", "TollFree", 14}, {"txtInfo(8)", "EMail", 75},
        {"txtInfo(9)", "WebAddress", 100}, {"txtInfo(10)", "Notes", 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        auto* box = control<QWidget>(*window, QString::fromLatin1(c.box));
        box->setFocus();
        // The notes box is a plain-text edit. Its first 100 characters are set directly and the
        // other 200 are typed at the end. The combo boxes are typed into through their line edit.
        if (auto* note = qobject_cast<QPlainTextEdit*>(box)) {
            note->setPlainText(typed.left(100));
            note->moveCursor(QTextCursor::End);
            QTest::keyClicks(note, typed.mid(100));
        } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
            combo->lineEdit()->clear();
            QTest::keyClicks(combo->lineEdit(), typed);
        } else {
            static_cast<QLineEdit*>(box)->clear();
            QTest::keyClicks(box, typed);
        }
        // Leaving the box stores it. Each case expects exactly the first `length` characters, and
        // for Notes that is the whole text.
        leave(*box);
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM Stores WHERE StoreID = :id").arg(QLatin1String(c.column)),
                        {{QStringLiteral(":id"), acme}})
                      .toString(),
                  typed.left(c.length));
    }
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join(QLatin1Char('/')).toStdString();
}

TEST_F(StoresWindowTest, DroppingDownCityRefillsItsListAndKeepsTheTypedCity)
{
    const qint64 acme = addStore(QStringLiteral("Acme"));
    addStore(QStringLiteral("Bell"));
    open();
    // City is changed in the table after open(), so "Zurich" can appear only if dropping down
    // reloads the list from the table.
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE Stores SET City = 'Zurich' WHERE StoreID = :id"),
                         {{QStringLiteral(":id"), acme}}));
    auto& city = *control<QComboBox>(*window, QStringLiteral("cboInfo(0)"));
    city.setEditText(QStringLiteral("Newtown"));
    city.showPopup();
    QStringList entries;
    for (int i = 0; i < city.count(); ++i)
        entries << city.itemText(i);
    city.hidePopup();
    EXPECT_EQ(entries, (QStringList{QString(), QStringLiteral("Zurich")})) << "stores without a city give an empty entry";
    EXPECT_EQ(city.currentText(), QStringLiteral("Newtown"));
}

TEST_F(StoresWindowTest, DeletingAStoreTwoItemsUseClearsThemAndKeepsOtherGiftNames)
{
    // The apostrophes exercise quoting. The OtherGifts row holds the store as free text, written
    // with doubled quotes in the SQL literal.
    const qint64 obrien = addStore(QStringLiteral("O'Brien's"));
    addStore(QStringLiteral("Acme"));
    const qint64 kitchen = addCategory(QStringLiteral("Kitchen"));
    for (const char* item : {"Toaster", "Kettle"})
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Registry (CategoryID, Item, StoreID) VALUES (:c, :i, :s)"),
                             {{QStringLiteral(":c"), kitchen}, {QStringLiteral(":i"), QString::fromLatin1(item)},
                              {QStringLiteral(":s"), obrien}}));
    insert(QStringLiteral("INSERT INTO OtherGifts (Item, Store) VALUES ('Vase', 'O''Brien''s')"));
    open();
    select(QStringLiteral("O'Brien's"));
    EXPECT_EQ(name().text(), QStringLiteral("O'Brien's")) << "found and shown";

    // The first Delete is answered No and keeps the store and both items. The second is answered
    // Yes: both items get StoreID 0, and the OtherGifts text is left as it was.
    dialogs.answers = {MsgAnswer::No, MsgAnswer::Yes};
    window->Delete();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Registry WHERE StoreID = :s"), {{QStringLiteral(":s"), obrien}}), 2);
    window->Delete();
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("You have indicated in your gift registry that some gifts are from O'Brien's.  If you "
                             "delete this store, the store assignment for the gifts from O'Brien's will be removed.  "
                             "Do you want to continue?"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Registry WHERE StoreID = 0")), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT Store FROM OtherGifts")).toString(), QStringLiteral("O'Brien's"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Acme")});
    // The remaining store, Acme, is shown next.
    EXPECT_EQ(name().text(), QStringLiteral("Acme"));
}

TEST_F(StoresWindowTest, FieldsAreStoredTrimmedWhenLeftAndTheLastDeleteEmptiesThem)
{
    const qint64 acme = addStore(QStringLiteral("Acme"));
    open();
    info(0).setText(QStringLiteral("  Ann Lee "));
    leave(info(0));
    auto& city = *control<QComboBox>(*window, QStringLiteral("cboInfo(0)"));
    city.setFocus();
    city.setEditText(QStringLiteral("Springfield "));
    // Tab from the combo stores City. Contact and City are read back trimmed, joined with '|' in
    // one query.
    QTest::keyClick(&city, Qt::Key_Tab);
    EXPECT_EQ(value(QStringLiteral("SELECT Contact || '|' || City FROM Stores WHERE StoreID = :id"),
                    {{QStringLiteral(":id"), acme}})
                  .toString(),
              QStringLiteral("Ann Lee|Springfield"));

    // btnInternet follows the web address box as its text changes, without the box being left.
    // Blanks count as no address.
    info(9).setText(QStringLiteral("   "));
    EXPECT_FALSE(host.tools[QStringLiteral("btnInternet")]) << "blanks are no web site";
    info(9).setText(QStringLiteral("www.acme.example"));
    EXPECT_TRUE(host.tools[QStringLiteral("btnInternet")]);
    platform::RecordingUrlOpener browser;
    window->VisitWebSite();
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened.front().toString(), QStringLiteral("http://www.acme.example"));

    // Deleting the only store leaves none to show: the name box is disabled, the boxes are emptied
    // and Delete turns off.
    window->Delete();
    EXPECT_TRUE(dialogs.messages.empty()) << "a store no item uses goes without a question";
    EXPECT_FALSE(name().isEnabled());
    EXPECT_TRUE(info(0).text().isEmpty());
    EXPECT_TRUE(city.currentText().isEmpty());
    EXPECT_FALSE(host.tools[QStringLiteral("btnDelete")]);
}

TEST_F(StoresWindowTest, AddDialogRefusesATakenNameAndLeavesTheListAsItWas)
{
    addStore(QStringLiteral("Acme"));
    open();
    int seen = 0;
    whenModal<frmAddStore>(
        [&](frmAddStore& dialog) {
            auto* box = control<QLineEdit>(dialog, QStringLiteral("txtStore"));
            auto* ok = control<QPushButton>(dialog, QStringLiteral("cmdButton(0)"));
            // OK starts disabled while the box is empty.
            EXPECT_FALSE(ok->isEnabled());
            QTest::keyClicks(box, QStringLiteral("acme"));
            // Return confirms. The taken name is refused with a message, and the dialog stays open
            // with its box emptied. Escape then closes it.
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(box->text().isEmpty());
            QTest::keyClick(box, Qt::Key_Escape);
        },
        &seen);
    frmAddStore::Add(*window);
    // The dialog was shown exactly once.
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("You already have a store with this name.")});
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Acme")});
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Stores")), 1);
}

// A name that shows nothing cannot be confirmed in the add dialog.
TEST_F(StoresWindowTest, AddDialogTakesNoNameThatShowsNothing)
{
    open();
    int seen = 0;
    whenModal<frmAddStore>(
        [&](frmAddStore& dialog) {
            auto* box = control<QLineEdit>(dialog, QStringLiteral("txtStore"));
            auto* ok = control<QPushButton>(dialog, QStringLiteral("cmdButton(0)"));
            for (const QString& typed : {QStringLiteral("   "), QStringLiteral("\u200B"), QStringLiteral("\u200B \u2060")}) {
                box->setText(typed);
                EXPECT_FALSE(ok->isEnabled()) << typed.size();
            }
            // A zero-width space in front of visible letters still enables OK.
            box->setText(QStringLiteral("\u200BAcme"));
            EXPECT_TRUE(ok->isEnabled());
            QTest::keyClick(box, Qt::Key_Escape);
        },
        &seen);
    frmAddStore::Add(*window);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Stores")), 0);
}

TEST_F(StoresWindowTest, FirstStoreAddedToAnEmptyListIsStoredAsTypedAndShown)
{
    open();
    EXPECT_FALSE(name().isEnabled());
    EXPECT_FALSE(host.tools[QStringLiteral("btnDelete")]);
    whenModal<frmAddStore>([](frmAddStore& dialog) {
        QTest::keyClicks(control<QLineEdit>(dialog, QStringLiteral("txtStore")), QStringLiteral(" Corner Shop "));
        QTest::mouseClick(control<QPushButton>(dialog, QStringLiteral("cmdButton(0)")), Qt::LeftButton);
    });
    frmAddStore::Add(*window);
    // Unlike a rename, an added name keeps its blanks.
    EXPECT_EQ(value(QStringLiteral("SELECT Store FROM Stores")).toString(), QStringLiteral(" Corner Shop "));
    EXPECT_EQ(listed(), QStringList{QStringLiteral(" Corner Shop ")});
    EXPECT_TRUE(name().isEnabled());
    EXPECT_EQ(name().text(), QStringLiteral(" Corner Shop "));
    EXPECT_TRUE(host.tools[QStringLiteral("btnDelete")]);
}

} // namespace
