/*
 * Shows a failed composer result as an exclamation message box; a success returns without showing
 * anything.
 */
#include "names/NameErrorMessage.h"

#include "names/NameErrors.h"
#include "platform/DialogSeam.h"

namespace names {

void reportComposerError(QWidget* parent, const DbResult& result)
{
    if (result)
        return;
    platform::msgBox(parent, composerErrorText(result), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
}

} // namespace names
