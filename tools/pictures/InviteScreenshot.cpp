// Shows the invitation window on a generated wedding, whose first party has some families
// invited, and saves a picture of it. Run under Xvfb or offscreen: invite_window_screenshot <picture.png>
#include "guests/GeneratedWedding.h"
#include "invitations/frmInvite.h"

#include "PictureProgram.h"

int main(int argc, char** argv)
{
    pictures::PictureProgram program(argc, argv, "invite_window_screenshot <picture.png>", 1);
    if (!program.argumentsOk())
        return program.refuseArguments();
    GeneratedWedding wedding(60);
    frmInvite window;
    window.setEventID(wedding.eventId);
    window.Load();
    program.show(window, {1024, 720});
    program.saveAfter(window, 500);
    return program.run();
}
