/*
 * Checks the Wedding Professionals window as the main window opens it: after each of three other
 * windows, Add is first disabled, the professionals window is opened and its Add must be enabled.
 * Each pass then clicks Add, fills the add dialog from a polling timer, because the click blocks
 * while the dialog is modal, and checks the database row, the tree's current node and the Detail
 * tool.
 */
#include "budget/frmAddSP.h"
#include "shell/MainWindowFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Adds nothing to the fixture; it gives these tests their own name.
class WedProsFromMainWindowTest : public MainWindowFixture {};

// The main window enables no tool for this window, and a tool keeps the state the window before
// left it in: Add must come alive whatever window was open before.
TEST_F(WedProsFromMainWindowTest, AddWorksAfterAnyOtherWindow)
{
    const qint64 eventId = seedWedding();
    // One professional-priced category (VendorRequired -1) is needed for the window to have a node
    // to add under.
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO SPCategories (EventID, Category, VendorRequired) "
                                        "VALUES (:e, 'Photography', -1)"),
                         {{QStringLiteral(":e"), eventId}}));
    shell::registerBuiltInChildWindows();
    frmMDI& w = makeWindow();
    ASSERT_TRUE(w.loadMainWindow()) << qPrintable(dialogs.lastText());

    int added = 0;
    // Each window opened before is a separate case; SCOPED_TRACE names the failing one.
    for (const char* before : {"btnMasterBudget", "btnGiftsReceived", "btnFamilyandFriends"}) {
        SCOPED_TRACE(before);
        w.ClickSlider(QString::fromLatin1(before));
        // Leaves Add disabled, as a window that turns it off would, so the check below sees
        // whether the professionals window turns it back on.
        w.DisableTool(QStringLiteral("btnAdd"));
        w.ClickSlider(QStringLiteral("btnWeddingPros"));
        ASSERT_EQ(activeName(), QStringLiteral("frmWedPros")) << qPrintable(dialogs.lastText());
        ASSERT_TRUE(action(QStringLiteral("btnAdd"))->isEnabled());

        // A distinct name per pass ("Studio 1", "Studio 2", ...) makes the count below match only
        // this pass's row.
        const QString name = QStringLiteral("Studio %1").arg(++added);
        // The timer has no parent and deletes itself once it has acted; it must be started before
        // toolClick, which does not return until the dialog closes.
        auto* timer = new QTimer;
        timer->setInterval(2);
        QObject::connect(timer, &QTimer::timeout, [timer, name] {
            auto* dialog = qobject_cast<frmAddSP*>(QApplication::activeModalWidget());
            // Until the add dialog is the active modal widget, each 2 ms tick does nothing and the
            // timer keeps polling.
            if (!dialog)
                return;
            // Stopping first makes the lambda act once, even if another tick comes before
            // deleteLater takes effect.
            timer->stop();
            timer->deleteLater();
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("txtCompany")), name);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdButton(0)")), Qt::LeftButton);
        });
        timer->start();
        w.toolClick(QStringLiteral("btnAdd"));
        // Exactly one Vendors row with this name and WorksheetType 2 proves the dialog's OK added
        // one professional, not zero or two.
        EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM Vendors WHERE CompanyName = :n AND WorksheetType = 2"),
                            {{QStringLiteral(":n"), name}})
                      .toInt(),
                  1);
        auto* tree = w.activeChild()->findChild<QTreeWidget*>(QStringLiteral("tvwVendors"));
        ASSERT_NE(tree->currentItem(), nullptr);
        EXPECT_EQ(tree->currentItem()->text(0), name);
        EXPECT_TRUE(action(QStringLiteral("btnDetail"))->isEnabled());
    }
}

} // namespace

// The fixture has no .cpp of its own: its meta-object code compiles here, in the batch.
#include "shell/moc_MainWindowFixture.cpp"
