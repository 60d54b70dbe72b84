// Shows the stationery window on a generated wedding with the "Classic" invitation and saves a
// picture of its preview and one of its Mail Merge tab.
// Run under Xvfb: stationery_window_screenshots <preview.png> <mail-merge.png>
#include "guests/GeneratedWedding.h"
#include "stationery/frmStationery.h"

#include "stationery/StationeryGeneratedPiece.h"
#include "PictureProgram.h"

#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>

int main(int argc, char** argv)
{
    pictures::PictureProgram program(argc, argv,
                                         "stationery_window_screenshots <preview.png> <mail-merge.png>", 2);
    if (!program.argumentsOk())
        return program.refuseArguments();
    GeneratedWedding wedding(60);
    const qint64 party = addInvitationPiece();
    frmStationery window;
    window.setEventID(wedding.eventId);
    window.Load();
    auto* parties = window.findChild<QComboBox*>(QStringLiteral("cboParties"));
    const int index = parties->findData(party);
    parties->setCurrentIndex(index);
    emit parties->activated(index);
    window.findChild<QListWidget*>(QStringLiteral("lstStationery"))->setCurrentRow(0);
    program.show(window, {1024, 700});
    program.saveAfter(window, 800, 0, [&program, &window] {
        window.findChild<QTabWidget*>(QStringLiteral("tabPreview"))->setCurrentIndex(1);
        program.saveAfter(window, 500, 1);
    });
    return program.run();
}
