// Shows the families window on a generated wedding and saves a picture of it.
// Run under Xvfb: guests_window_screenshot <picture.png>
#include "guests/frmGuests.h"
#include "guests/GeneratedWedding.h"

#include "PictureProgram.h"

#include <QListWidget>

int main(int argc, char** argv)
{
    pictures::PictureProgram program(argc, argv, "guests_window_screenshot <picture.png>", 1);
    if (!program.argumentsOk())
        return program.refuseArguments();
    GeneratedWedding wedding(60);
    frmGuests window;
    window.setEventTypeID(1);
    window.setEventID(wedding.eventId);
    window.Load();
    program.show(window, {1100, 680});
    // A family with a partner and children, further down the list.
    if (auto* list = window.findChild<QListWidget*>(QStringLiteral("lstPGuests")))
        for (int row = 3; row < list->count(); ++row)
            if (list->item(row)->text().contains(QStringLiteral(" and "))) {
                list->setCurrentRow(row);
                break;
            }
    program.saveAfter(window, 800);
    return program.run();
}
