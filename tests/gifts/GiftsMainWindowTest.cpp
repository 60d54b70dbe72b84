/*
 * Drives the gift windows through the main MDI window: built-in child windows are registered, the
 * main window loads on a seeded wedding, and the registry, stores and gifts-received pages are
 * opened from the page bar. Toolbar clicks are checked against the database and against the
 * enabled state of the Delete action. Add dialogs are modal, so each is answered by a whenModal
 * timer armed before the tool click that opens it.
 */
#include "gifts/GiftsWindowSupport.h"
#include "gifts/frmAddRegistry.h"
#include "gifts/frmAddStore.h"
#include "shell/MainWindowFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using giftstest::control;
using giftstest::whenModal;

namespace {

class GiftsFromMainWindowTest : public MainWindowFixture {
protected:
    // Registration runs before makeWindow in every test; if loading fails, the last scripted
    // dialog text is printed with the failure.
    frmMDI& loaded()
    {
        // The fixture takes every window away after each test.
        shell::registerBuiltInChildWindows();
        frmMDI& w = makeWindow();
        EXPECT_TRUE(w.loadMainWindow()) << qPrintable(dialogs.lastText());
        return w;
    }
};

TEST_F(GiftsFromMainWindowTest, RegistryAndStoresOpenFromThePageBarAndAnswerTheTools)
{
    const qint64 eventId = seedWedding();
    frmMDI& w = loaded();

    w.ClickSlider(QStringLiteral("btnGiftRegistry"));
    ASSERT_EQ(activeName(), QStringLiteral("frmRegistry"));
    // Armed first because toolClick does not return while the modal dialog runs its own event
    // loop; the timer fires inside that loop, types the category and clicks the first button.
    whenModal<frmAddRegistry>([](frmAddRegistry& dialog) {
        QTest::keyClicks(control<QLineEdit>(dialog, QStringLiteral("txtAdd(1)")), QStringLiteral("Kitchen"));
        QTest::mouseClick(control<QPushButton>(dialog, QStringLiteral("cmdButton(0)")), Qt::LeftButton);
    });
    w.toolClick(QStringLiteral("btnAdd"));
    // The new category belongs to the event seedWedding returned, the event the main window
    // loaded.
    EXPECT_EQ(db->value(QStringLiteral("SELECT EventID FROM RegistryCategories WHERE Category = 'Kitchen'")).toLongLong(),
              eventId);
    EXPECT_TRUE(action(QStringLiteral("btnDelete"))->isEnabled());

    w.ClickSlider(QStringLiteral("btnGiftStores"));
    ASSERT_EQ(activeName(), QStringLiteral("frmGiftStores"));
    whenModal<frmAddStore>([](frmAddStore& dialog) {
        QTest::keyClicks(control<QLineEdit>(dialog, QStringLiteral("txtStore")), QStringLiteral("Acme"));
        QTest::mouseClick(control<QPushButton>(dialog, QStringLiteral("cmdButton(0)")), Qt::LeftButton);
    });
    w.toolClick(QStringLiteral("btnAdd"));
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM Stores WHERE Store = 'Acme'")).toLongLong(), 1);
    // The window's store list must show the one store just added to the table.
    auto* list = w.activeChild()->findChild<QListWidget*>(QStringLiteral("lstStores"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 1);

    // Delete removes the only store, leaving the table empty, and with nothing left to delete the
    // action turns off.
    w.toolClick(QStringLiteral("btnDelete"));
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM Stores")).toLongLong(), 0);
    EXPECT_FALSE(action(QStringLiteral("btnDelete"))->isEnabled());
}

TEST_F(GiftsFromMainWindowTest, GiftsReceivedOpensOnTheWeddingsParty)
{
    seedWedding();
    frmMDI& w = loaded();
    // If the page fails to open, the last dialog text is printed to explain why.
    w.ClickSlider(QStringLiteral("btnGiftsReceived"));
    ASSERT_EQ(activeName(), QStringLiteral("frmGifts")) << qPrintable(dialogs.lastText());
    auto* parties = w.activeChild()->findChild<QComboBox*>(QStringLiteral("cboParties"));
    ASSERT_NE(parties, nullptr);
    EXPECT_EQ(parties->currentText(), QStringLiteral("Ceremony and Reception"));
    // The seeded wedding has no families yet, so the registry button starts disabled.
    EXPECT_FALSE(w.activeChild()->findChild<QWidget*>(QStringLiteral("cmdRegistry"))->isEnabled()) << "no families yet";
}

} // namespace

// The fixture has no .cpp of its own: its meta-object code compiles here, in the batch.
#include "shell/moc_MainWindowFixture.cpp"
