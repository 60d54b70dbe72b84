#pragma once
#include "platform/CDBConnection.h"

class QWidget;

// The message of a name composer's failure, apart from the rules in NameErrors.h because it goes
// through the dialog seam.
namespace names {

// Shows a composer's failure through the dialog seam: composerErrorText, the exclamation icon and
// the product name as title. Nothing is shown for a success.
void reportComposerError(QWidget* parent, const DbResult& result);

} // namespace names
