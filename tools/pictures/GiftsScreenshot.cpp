// Shows the gift windows on a generated wedding and saves a picture of each: the registry with its
// first category open, the stores, the gifts a family of the largest party gave, and the registry
// gift selection opened for that family.
// Run offscreen: gifts_window_screenshot <registry.png> <stores.png> <gifts.png> <selection.png>
#include "gifts/frmGiftSelection.h"
#include "gifts/frmGiftStores.h"
#include "gifts/frmGifts.h"
#include "gifts/frmRegistry.h"
#include "guests/GeneratedWedding.h"

#include "PictureProgram.h"
#include "support/RecordingHost.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// `partyGroupId` stays 0 when the queries find nothing, which then matches no family row.
struct GivingFamily {
    QString partyName;
    qint64 partyGroupId = 0;
};

// A family of the largest party that gave a gift.
GivingFamily givingFamily()
{
    CDBConnection db;
    GivingFamily family;
    // The party with the most PartyDetails rows wins; its lowest group id is kept as a fallback in
    // case no family of it gave a gift.
    db.forEachRow(QStringLiteral("SELECT Parties.PartyName, MIN(PartyDetails.PartyGroupID) FROM Parties "
                                 "INNER JOIN PartyDetails ON PartyDetails.PartyID = Parties.PartyID "
                                 "GROUP BY Parties.PartyID ORDER BY COUNT(*) DESC LIMIT 1"),
                  {}, [&family](const QSqlQuery& row) {
                      family = {row.value(0).toString(), row.value(1).toLongLong()};
                  });
    // Prefers the lowest group of that party name with a non-zero GReceived; a NULL minimum leaves
    // the fallback in place.
    const QVariant giver = db.value(QStringLiteral("SELECT MIN(PartyDetails.PartyGroupID) FROM PartyDetails "
                                                   "INNER JOIN Parties ON Parties.PartyID = PartyDetails.PartyID "
                                                   "WHERE Parties.PartyName = :party AND PartyDetails.GReceived <> 0"),
                                    {{QStringLiteral(":party"), family.partyName}});
    if (!giver.isNull())
        family.partyGroupId = giver.toLongLong();
    return family;
}

// Opens the selection from the gifts window, shows the first category's gifts, saves the picture
// and closes the dialog again.
void pictureSelection(pictures::PictureProgram& program, frmGifts& gifts)
{
    // The timer belongs to the application, not to this call, so it keeps polling every 10 ms
    // after the click until the selection becomes the active modal widget.
    auto* waiting = new QTimer(&program.app());
    waiting->setInterval(10);
    QObject::connect(waiting, &QTimer::timeout, [&program, waiting] {
        auto* dialog = qobject_cast<frmGiftSelection*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        waiting->stop();
        auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("vsfRegistry"));
        grid->setFocus();
        // Right on the first row's item cell opens its category, as on the registry grid in main.
        grid->setCurrentCell(0, frmGiftSelection::ItemCol);
        QTest::keyClick(grid, Qt::Key_Right);
        // The 400 ms delay gives the opened category time to paint before the grab; rejecting the
        // dialog then closes it.
        QTimer::singleShot(400, dialog, [&program, dialog] {
            dialog->grab().save(program.argument(3));
            dialog->reject();
        });
    });
    waiting->start();
    gifts.findChild<QPushButton*>(QStringLiteral("cmdRegistry"))->click();
    program.app().quit();
}

} // namespace

int main(int argc, char** argv)
{
    pictures::PictureProgram program(
        argc, argv, "gifts_window_screenshot <registry.png> <stores.png> <gifts.png> <selection.png>", 4);
    if (!program.argumentsOk())
        return program.refuseArguments();
    // The family is looked up only after the wedding is generated, because givingFamily reads the
    // rows it writes.
    GeneratedWedding wedding(60);
    const GivingFamily family = givingFamily();
    RecordingHost host;
    host.eventId = wedding.eventId;
    host.dateFormat = QStringLiteral("MM/dd/yyyy");
    host.currentParty = family.partyName;

    frmRegistry registry;
    frmGiftStores stores;
    frmGifts gifts;
    registry.Load();
    program.show(registry, {1024, 720});
    auto* items = registry.findChild<QTableView*>(QStringLiteral("vsfItems"));
    items->setFocus();
    // Row 0 is opened with Right, then row 1 is made current, so the picture shows the first
    // category open with the cursor just below it.
    items->setCurrentIndex(items->model()->index(0, frmRegistry::ItemCol));
    QTest::keyClick(items, Qt::Key_Right);
    items->setCurrentIndex(items->model()->index(1, frmRegistry::ItemCol));

    // The saves are chained: each callback runs after its window's picture is saved, hides that
    // window and shows the next one. The order is registry (0), stores (1), gifts (2), selection
    // (3).
    program.saveAfter(registry, 500, 0, [&] {
        registry.hide();
        stores.Load();
        program.show(stores, {1024, 720});
        program.saveAfter(stores, 400, 1, [&] {
            stores.hide();
            gifts.setEventID(wedding.eventId);
            gifts.Load();
            program.show(gifts, {1024, 720});
            auto* families = gifts.findChild<QListWidget*>(QStringLiteral("lstInvitees"));
            // The loop runs to the end, so the last row holding the family's group id is the one
            // selected; with no match, this loop selects no row.
            for (int i = 0; i < families->count(); ++i)
                if (families->item(i)->data(Qt::UserRole).toLongLong() == family.partyGroupId)
                    families->setCurrentRow(i);
            program.saveAfter(gifts, 400, 2, [&] { pictureSelection(program, gifts); });
        });
    });
    return program.run();
}
