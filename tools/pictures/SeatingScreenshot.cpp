// Shows the seating window on a generated wedding and saves two pictures of it: a category
// highlighted with some families waiting, and the same after three families were seated.
// Run under Xvfb: seating_window_screenshot <highlighted.png> <after-drops.png>
#include "seating/SeatingWindowSupport.h"
#include "seating/SeatingTree.h"
#include "seating/frmTablesAssign.h"

#include "PictureProgram.h"

#include <QComboBox>

int main(int argc, char** argv)
{
    pictures::PictureProgram program(argc, argv, "seating_window_screenshot <highlighted.png> <after-drops.png>",
                                         2);
    if (!program.argumentsOk())
        return program.refuseArguments();
    GeneratedWedding wedding(120);
    RecordingHost host;
    const PartyInfo party = largestParty();
    nameParty(host, party.name);
    std::vector<SeatedFamily> waiting;
    for (int i = 0; i < 6; ++i)
        waiting.push_back(unseatLargestFamily(party.partyId));

    frmTablesAssign window;
    window.setEventID(wedding.eventId);
    window.Load();
    program.show(window, {1024, 720});
    if (auto* box = window.findChild<QComboBox*>(QStringLiteral("cboHighlight")))
        for (int i = 0; i < box->count(); ++i)
            if (!box->itemText(i).isEmpty() && box->itemData(i).toInt() == 0) {
                box->setCurrentIndex(i);
                break;
            }

    program.saveAfter(window, 800, 0, [&] {
        for (size_t i = 0; i < 3; ++i)
            window.dropNode(seating::Tree::Unseated, seating::familyKey(waiting[i].groupId), seating::Tree::Seated,
                            seating::tableKey(waiting[i].tableId));
        program.saveAfter(window, 400, 1);
    });
    return program.run();
}
