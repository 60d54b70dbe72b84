// Shows the labels window on the largest party of a generated wedding, its piece printed in a
// serif font shown in the grid, and saves a picture of it.
// Run offscreen: labels_window_screenshot <picture.png>
#include "guests/GeneratedWedding.h"
#include "labels/frmLabels.h"

#include "support/PictureProgram.h"
#include "support/RecordingHost.h"

#include "LabelPiece.h"

int main(int argc, char** argv)
{
    benchsupport::PictureProgram program(argc, argv, "labels_window_screenshot <picture.png>", 1);
    if (!program.argumentsOk())
        return program.refuseArguments();
    GeneratedWedding wedding(60);
    RecordingHost host;
    host.eventId = wedding.eventId;
    host.currentParty = labelledParty();

    frmLabels window;
    window.setEventID(wedding.eventId);
    program.show(window, {1024, 720});
    window.Load();
    program.saveAfter(window, 500);
    return program.run();
}
