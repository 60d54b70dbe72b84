// Shows the labels window on the largest party of a generated wedding, its piece printed in a
// serif font shown in the grid, then the envelopes window on the same party with its return
// address, and saves a picture of each.
// Run offscreen: labels_window_screenshot <labels.png> <envelopes.png>
#include "guests/GeneratedWedding.h"
#include "labels/frmEnvelopes.h"
#include "labels/frmLabels.h"

#include "PictureProgram.h"
#include "support/RecordingHost.h"

#include "labels/LabelPiece.h"

int main(int argc, char** argv)
{
    pictures::PictureProgram program(argc, argv, "labels_window_screenshot <labels.png> <envelopes.png>", 2);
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
    frmEnvelopes envelopes;
    program.saveAfter(window, 500, 0, [&] {
        window.hide();
        envelopes.setEventID(wedding.eventId);
        program.show(envelopes, {1024, 720});
        envelopes.Load();
        program.saveAfter(envelopes, 500, 1);
    });
    return program.run();
}
