// Shows the seating window on a generated wedding and saves two pictures of it: a category
// highlighted with some families waiting, and the same after three families were seated.
// Run under Xvfb: seating_window_screenshot <highlighted.png> <after-drops.png>
#include "SeatingWindowSupport.h"
#include "seating/SeatingTree.h"
#include "seating/frmTablesAssign.h"

#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (argc != 3) {
        qWarning("usage: seating_window_screenshot <highlighted.png> <after-drops.png>");
        return 2;
    }
    // A wedding of 120 families, which the window reads through the database once Load is called.
    GeneratedWedding wedding(120);
    PartyHost host;
    const PartyInfo party = largestParty();
    host.party = party.name;
    std::vector<SeatedFamily> waiting;
    // Six families are unseated before the window loads, so the unseated tree shows them waiting;
    // only the first three are dropped later.
    for (int i = 0; i < 6; ++i)
        waiting.push_back(unseatLargestFamily(party.partyId));

    frmTablesAssign window;
    window.setEventID(wedding.eventId);
    window.Load();
    window.resize(1024, 720);
    window.show();
    window.activateWindow();
    // Picks the first highlight entry with text and data 0; without the box or such an entry, the
    // default highlight stays.
    if (auto* box = window.findChild<QComboBox*>(QStringLiteral("cboHighlight")))
        for (int i = 0; i < box->count(); ++i)
            if (!box->itemText(i).isEmpty() && box->itemData(i).toInt() == 0) {
                box->setCurrentIndex(i);
                break;
            }

    const QString first = QString::fromLocal8Bit(argv[1]);
    const QString second = QString::fromLocal8Bit(argv[2]);
    // The 800 ms delay gives the shown window time to paint before the first grab.
    QTimer::singleShot(800, &app, [&] {
        window.grab().save(first);
        // Each drop moves a waiting family back onto the table it sat at before it was unseated.
        for (size_t i = 0; i < 3; ++i)
            window.dropNode(seating::Tree::Unseated, seating::familyKey(waiting[i].groupId), seating::Tree::Seated,
                            seating::tableKey(waiting[i].tableId));
        // Another 400 ms before the second grab, then quit ends app.exec().
        QTimer::singleShot(400, &app, [&] {
            window.grab().save(second);
            app.quit();
        });
    });
    return app.exec();
}
